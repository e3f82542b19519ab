#pragma once

// The caller codes statistics registers its hand-back targets under (registration.cpp): the party
// pickers write into the party field of the find dialogs.
inline constexpr int kSalespersonFindSupplierCaller = 13;   // TywycgcxForm.Edit1 (its edit window 14)
inline constexpr int kSalespersonFindCustomerCaller = 16;   // TywyxscxForm.Edit1 (its edit window 17)
