/*
 * Edits the price and quantity of one purchase line and writes the result to the place LineMode
 * names. Callers fill the dialog and set OldLineAmount, LineMode and IsNew before showing it,
 * because writeLine relies on the first two.
 */
#include "purchasing/cgjhxgsp.h"

#include <QLabel>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhdjsh.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

LineDialogSetup purchaseLine() {
    LineDialogSetup s;
    s.priceCaption = QStringLiteral("参考进价：");
    s.quantityCaption = QStringLiteral("数    量：");
    s.historyCaption = QStringLiteral("进货该商品记录");
    s.history = &TkorvexsDMForm::ADOQ_jhspjl;
    s.historyWidths = {80, 80, 70, 70, 70};
    s.large = QSize(520, 420);
    s.small = QSize(360, 360);
    return s;
}

}  // namespace

TcgjhxgspForm::TcgjhxgspForm(QWidget* parent) : LineDialog(purchaseLine(), parent) {
    setObjectName(QStringLiteral("cgjhxgspForm"));
}

// Only the change in amount is passed on for a working line: raising it from 100 to 130 reports
// 30, and a new line, with an old amount of 0, reports all of it. Basket lines leave the receipt's
// totals alone until they are transferred.
void TcgjhxgspForm::writeLine(const Values& v) {
    auto& dm = korvexsDMForm();
    switch (LineMode) {
    case kBasketLine: writeWorkingRow(dm.ADODS_tmpxzdj, v); break;
    case kWorkingLine:
        writeWorkingRow(dm.ADODS_tmpdj, v);
        forms::get<TcgjhForm>().LinesChanged(MoneySub(v.amount, OldLineAmount));
        break;
    case kPendingLine:
        StorePendingLine(dm.mainADOC, dm.ADOQ_djmxdjh, dm.ADODS_dshjhd, kPendingReceiptFields, v, false, OldLineAmount);
        break;
    default: break;
    }
}

// An unknown product code returns without showing anything.
void ShowLineDialogForNewProduct(int lineMode, const QString& code, const QString& stockText, double price) {
    const auto product = ReadLineProduct(code);
    if (!product) return;
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(*product, stockText, price, QStringLiteral("1"));
    d.OldLineAmount = 0;
    d.LineMode = lineMode;
    d.IsNew = 1;
    d.ShowHistory(true);
    ui::showModal(&d);
}
