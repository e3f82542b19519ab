#pragma once

// The caller codes the relationship windows register their hand-back targets under (registration.cpp).
inline constexpr int kCustomerManagementCaller = 8;   // TkhglForm.Edit1 (customer picker; its edit window 9)
inline constexpr int kSupplierManagementCaller = 9;   // TgysglForm.Edit1 (supplier picker; its edit window 10)
inline constexpr int kContractCustomerCaller = 9;     // ThtglForm.Edit2 on the customer tab (edit window 10)
inline constexpr int kContractSupplierCaller = 10;    // ThtglForm.Edit2 on the supplier tab (edit window 11)
