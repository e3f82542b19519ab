/*
 * Lets the user set price and quantity of one split or bundle line, with LineMode choosing which
 * of three datasets receives the row, so callers must set it before showing the dialog.
 */
#include "stockdocs/cfkbxgsp.h"

#include "data/korvexsDM.h"
#include "data/money.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

LineDialogSetup splitBundleLine() {
    LineDialogSetup s;
    s.priceCaption = QStringLiteral("成本价：");
    s.quantityCaption = QStringLiteral("数量：");
    s.quantitySign = ui::NumberSign::NotNegative;
    s.large = QSize(360, 360);
    s.small = QSize(360, 360);
    return s;
}

}  // namespace

TcfkbxgspForm::TcfkbxgspForm(QWidget* parent) : LineDialog(splitBundleLine(), parent) {
    setObjectName(QStringLiteral("cfkbxgspForm"));
    CurrencyEdit1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);   // this dialog's price reads from the left
    ShowHistory(false);
}

// The mode, not the dataset the values came from, decides the target; an unknown mode writes
// nothing.
void TcfkbxgspForm::writeLine(const Values& v) {
    auto& dm = korvexsDMForm();
    switch (LineMode) {
    case kSplitBundleBasketLine: writeWorkingRow(dm.ADODS_tmpxzdj, v); break;
    case kSplitLine: writeWorkingRow(dm.ADODS_tmpcfd, v); break;
    case kBundleLine: writeWorkingRow(dm.ADODS_tmpkbd, v); break;
    default: break;
    }
}

void ChangeSplitBundleLine(db::Dataset& lines, int lineMode) {
    if (!lines.isOpen() || lines.isEmpty()) return;
    const auto product = ReadLineProduct(lines.fieldText(QStringLiteral("商品编号")));
    // Without a product there is nothing to fill the dialog with, so it isn't opened.
    if (!product) return;
    auto& d = forms::get<TcfkbxgspForm>();
    d.Fill(*product, FormatGeneral(product->totalStock), lines.fieldNumber(QStringLiteral("单价")),
           FormatGeneral(lines.fieldNumber(QStringLiteral("数量"))));
    d.LineMode = lineMode;
    d.IsNew = 0;
    // The amount the row holds before the change, read while the row is still untouched.
    d.OldLineAmount = lines.fieldNumber(QStringLiteral("总金额"));
    ui::showModal(&d);
}
