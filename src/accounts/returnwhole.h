#pragma once

class AccountsWindow;

// 整单退货 from the accounts windows: the current document handed to the return window's own loader,
// which checks the return command's right first, then refuses a document that is not an audited receipt
// (sale) or was returned whole already, and otherwise shows the return window modally with the whole
// document loaded. Nothing is written here; the return window's save posts and marks the origin.
void ReturnWholeReceipt(AccountsWindow& w);   // into 采购退货 (TcgthForm)
void ReturnWholeSale(AccountsWindow& w);      // into 顾客退货 (TgkthForm)
