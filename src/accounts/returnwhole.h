#pragma once
#include <QString>
#include <functional>

class AccountsWindow;

// 整单退货 from the accounts windows: the right of the return command first, then the refusals of a
// document that is not a receipt (sale) or was returned whole already, then the return window loaded
// with the whole document and shown modally. Nothing is written here; the return window's save posts.
void ReturnWholeReceipt(AccountsWindow& w);   // into 采购退货 (TcgthForm)
void ReturnWholeSale(AccountsWindow& w);      // into 顾客退货

// The customer-return window's loader of a whole sale (checked, unreturned), shown modally; the
// tests put one in its place. Unset: the customer-return window's own loader.
std::function<void(const QString& saleNumber)>& WholeSaleReturnLoader();
