#pragma once

// The caller codes accounts registers its hand-back targets under (registration.cpp): the party pickers
// write into the party field of each tab of the accounts windows (tabs 1 to 4).
inline constexpr int kSupplierAccountsCallers[4] = {4, 5, 6, 7};
inline constexpr int kCustomerAccountsCallers[4] = {5, 6, 17, 7};
