#pragma once

// The caller codes the relationship windows register their hand-back targets under (registration.cpp).
inline constexpr int kCustomerManagementCaller = 8;   // TkhglForm.Edit1 (customer picker; its edit window 9)
inline constexpr int kSupplierManagementCaller = 9;   // TgysglForm.Edit1 (supplier picker; its edit window 10)
inline constexpr int kContractCustomerCaller = 9;     // ThtglForm.Edit2 on the customer tab (edit window 10)
inline constexpr int kContractSupplierCaller = 10;    // ThtglForm.Edit2 on the supplier tab (edit window 11)
inline constexpr int kQuotationSupplierCaller = 11;        // TbjglForm.Edit3, tab 供货商报价 (edit window 12)
inline constexpr int kQuotationEntrySupplierCaller = 12;   // TghsbjForm.Edit2 (edit window 13)
inline constexpr int kQuotationEntryCustomerCaller = 14;   // TtjbjspForm.Edit2 (edit window 15)
inline constexpr int kQuotationCustomerCaller = 15;        // TbjglForm.Edit1, tab 我方报价 (edit window 16)
