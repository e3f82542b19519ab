/*
 * Sets up the shared line dialog for sales and routes a confirmed line to the table that LineMode
 * names. The two Show functions fill the shared dialog, set LineMode, OldLineTotal and IsNew, and
 * then show it; writeLine later reads the mode and the old amount. Totals kept elsewhere are moved
 * by the difference between new and old amount.
 */
#include "sales/spxsxgsp.h"

#include <QLabel>
#include <QLineEdit>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "sales/spxs.h"
#include "sales/spxsdjsh.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

LineDialogSetup saleLine() {
    LineDialogSetup s;
    s.priceCaption = QStringLiteral("参考售价：");
    s.quantityCaption = QStringLiteral("数量：");
    s.discount = true;
    s.historyCaption = QStringLiteral("客户消费该商品记录");
    s.history = &TkorvexsDMForm::ADOQ_xsspjl;
    s.historyWidths = {80, 80, 80, 70, 80};
    s.large = QSize(520, 454);
    s.small = QSize(400, 282);
    return s;
}

}  // namespace

// The static is created on the first call and stays empty until a follower is assigned. Calling an
// empty std::function throws, so callers test it first.
std::function<void(double)>& RetailTotalFollower() {
    static std::function<void(double)> follower;
    return follower;
}

TspxsxgspForm::TspxsxgspForm(QWidget* parent) : LineDialog(saleLine(), parent) {
    setObjectName(QStringLiteral("spxsxgspForm"));
}

void TspxsxgspForm::writeLine(const Values& v) {
    auto& dm = korvexsDMForm();
    switch (LineMode) {
    case kSaleBasketLine: writeWorkingRow(dm.ADODS_tmpxzxsd, v); break;
    case kSaleWorkingLine:
        writeWorkingRow(dm.ADODS_tmpxsd, v);
        // Only the difference is passed on: a line changed from 200 to 250 raises the amount due
        // by 50.
        forms::get<TspxsForm>().LinesChanged(MoneySub(v.amount, OldLineTotal));
        break;
    case kPendingSaleLine:
        StorePendingLine(dm.mainADOC, dm.ADOQ_djmxdjh, dm.ADODS_dshxsd, kPendingSaleFields, v, true, OldLineTotal);
        break;
    case kRetailLine:
        writeWorkingRow(dm.ADODS_tmpxsd, v);
        if (RetailTotalFollower()) RetailTotalFollower()(MoneySub(v.amount, OldLineTotal));
        break;
    default: break;
    }
}

void ShowNewSaleLine(const LineProduct& product, double stock, double price) {
    auto& d = forms::get<TspxsxgspForm>();
    d.Fill(product, FormatGeneral(stock), price, QStringLiteral("1"), 1);
    d.ShowHistory(true);
    // This and the mode must be set before the dialog is shown, since the shared instance still
    // holds the values of its last use.
    d.OldLineTotal = 0;
    d.LineMode = kSaleBasketLine;
    d.IsNew = 1;
    ui::showModal(&d);
}

void ShowChangeSaleLine(db::Dataset& lines, int lineMode) {
    if (!lines.isOpen() || lines.isEmpty()) return;
    const auto product = ReadLineProduct(lines.fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    auto& d = forms::get<TspxsxgspForm>();
    const double amount = lines.field(QStringLiteral("总金额")).toDouble();
    // Price, quantity and rate come from the line itself, so an agreed price survives; only the
    // product details and stock are read afresh.
    d.Fill(*product, FormatGeneral(product->totalStock), lines.field(QStringLiteral("单价")).toDouble(),
           FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()),
           lines.field(QStringLiteral("折扣率")).toDouble());
    d.Label23->setText(FormatGeneral(amount) + u"元");   // the stored amount until the operator types
    // A basket line counts towards no total yet, and writeLine uses no difference for it, so its
    // old amount is 0.
    d.OldLineTotal = lineMode == kSaleBasketLine ? 0 : amount;
    d.LineMode = lineMode;
    d.IsNew = 0;
    d.ShowHistory(false);
    ui::showModal(&d);
}
