#pragma once

// The caller codes purchasing registers its hand-back targets under (registration.cpp). The product edit
// window's codes are that window's own list (master/spxxszs.h: kPurchaseAddItemsCaller, kPurchaseReceiptCaller).

// The supplier picker writes into the receipt's supplier field.
inline constexpr int kCgjhSupplierCaller = 1;

// The line import's mode of the purchase receipt (app/importmodes.h).
inline constexpr int kReceiptImportMode = 1;
