/*
 * Hands the number of an accounts window's current document to the matching return loader; without
 * a current document nothing happens.
 */
#include "accounts/returnwhole.h"

#include "accounts/accountswindow.h"
#include "purchasing/cgth.h"
#include "sales/gkth.h"

void ReturnWholeReceipt(AccountsWindow& w) {
    if (const auto doc = w.CurrentDocument()) LoadReceiptForReturn(doc->number, ReturnLoad::ShowWindow);
}

void ReturnWholeSale(AccountsWindow& w) {
    if (const auto doc = w.CurrentDocument()) LoadSaleForReturn(doc->number, ReturnLoad::ShowWindow);
}
