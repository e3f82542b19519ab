#pragma once
#include <QString>

class AccountsWindow;

// 查看单据 and the document list's double click: the current row printed again in its own form, every
// field set from that row at each use. Supplier side: a receipt or purchase return on 采购进货单 (a
// return titled 采购退货单, its amounts, note and lines turned positive), a payment or opening payable
// on the payment slip. Customer side: a sale on 商品销售单, a customer return on the trade form titled
// 顾客退货单, a receipt or opening receivable on the slip. Nothing is written; nothing happens on a closed
// or empty list.
void ViewAccountsDocument(AccountsWindow& w);
void ViewSupplierDocument();
void ViewCustomerDocument();

// A stored sale ("XS…") or customer return ("XT…") printed again from its number and previewed, for
// any list that shows document numbers (the statistics tabs and windows). Any other number, or one
// whose header is gone, prints nothing.
void ReprintSalesDocument(const QString& number);
