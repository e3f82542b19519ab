#pragma once

// The caller codes purchasing registers its hand-back targets under (registration.cpp). The product edit
// window's codes are that window's own list (master/spxxszs.h: kPurchaseAddItemsCaller, kPurchaseReceiptCaller).

// The supplier picker writes into the receipt's supplier field.
inline constexpr int kCgjhSupplierCaller = 1;
// ... into the purchase return's supplier field, and into the find dialog's.
inline constexpr int kCgthSupplierCaller = 2;
inline constexpr int kFindSupplierCaller = 3;

// The find dialog's FindCallerCode: the list it narrows.
inline constexpr int kFindReturnsCaller = 1;         // the purchase return window's list of returns
inline constexpr int kFindPurchaseQueryCaller = 2;   // the purchase query's document list

// The line import's mode of the purchase receipt (app/importmodes.h).
inline constexpr int kReceiptImportMode = 1;
