#include "accounts/returnwhole.h"

#include "accounts/accountswindow.h"
#include "app/checkright.h"
#include "app/commands.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "purchasing/cgth.h"
#include "sales/gkth.h"
#include "ui/seams.h"

namespace {

const QString kReturnedAlready = QStringLiteral("该单据已经进行过整单退货，不能重复退货！");

}  // namespace

std::function<void(const QString&)>& WholeSaleReturnLoader() {
    static std::function<void(const QString&)> loader;
    return loader;
}

void ReturnWholeReceipt(AccountsWindow& w) {
    const auto doc = w.CurrentDocument();
    if (!doc) return;
    // The loader checks the return right, the kind and the mark, in that order, and shows the window.
    LoadReceiptForReturn(doc->number, ReturnLoad::ShowWindow);
}

void ReturnWholeSale(AccountsWindow& w) {
    const auto doc = w.CurrentDocument();
    if (!doc) return;
    if (!CheckRight(cmd::kCustomerReturn)) return;
    if (doc->kind != QStringLiteral("商品销售付款")) {
        ui::warn(QStringLiteral("该单据不能退货，只有以“XS”开头的单据才能退货！"));
        return;
    }
    auto& c = korvexsDMForm().mainADOC;
    try {
        if (!c.readRow("select 1 from [单据汇总] where [单据号]=:djh", {{"djh", doc->number}})) return;
        if (ReadTradeHeader(c, doc->number).returned) {
            ui::warn(kReturnedAlready);
            return;
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    if (WholeSaleReturnLoader())
        WholeSaleReturnLoader()(doc->number);
    else
        LoadSaleForReturn(doc->number, ReturnLoad::ShowWindow);
}
