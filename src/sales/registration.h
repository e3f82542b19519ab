#pragma once

// The caller codes sales registers its hand-back targets under (registration.cpp).

// The customer picker writes into the sales window's customer field.
inline constexpr int kSpxsCustomerCaller = 1;
// The customer picker writes into the retail window's customer field.
inline constexpr int kPosxsCustomerCaller = 2;

// The line import's mode of the sales window (销售单导入).
inline constexpr int kSaleImportMode = 2;
