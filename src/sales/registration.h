#pragma once

// The caller codes sales registers its hand-back targets under (registration.cpp).

// The customer picker writes into the sales window's customer field.
inline constexpr int kSpxsCustomerCaller = 1;
// The customer picker writes into the retail window's customer field.
inline constexpr int kPosxsCustomerCaller = 2;
// ... into the customer return's customer field, and into its find dialog's.
inline constexpr int kGkthCustomerCaller = 3;
inline constexpr int kFindCustomerCaller = 4;

// The customer-side find dialog's SearchTarget: the list it narrows.
inline constexpr int kFindCustomerReturnsTarget = 1;   // the customer return window's list of returns
inline constexpr int kFindSalesQueryTarget = 2;        // the sales query's document list

// The line import's mode of the sales window (销售单导入).
inline constexpr int kSaleImportMode = 2;
