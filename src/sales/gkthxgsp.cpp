/*
 * Configures the line dialog of a customer return and ties it to the return window.
 */
#include "sales/gkthxgsp.h"

#include "sales/gkth.h"
#include "ui/forms.h"

namespace {

LineDialogSetup customerReturnLine() {
    LineDialogSetup s;
    s.priceCaption = QStringLiteral("退货单价：");
    s.quantityCaption = QStringLiteral("数    量：");
    s.quantitySign = ui::NumberSign::NotNegative;
    s.historyCaption = QStringLiteral("客户消费该商品记录");
    s.history = &TkorvexsDMForm::ADOQ_xsspjl;
    s.historyWidths = {80, 80, 80, 70, 80};
    s.large = QSize(520, 420);
    s.small = QSize(360, 256);
    return s;
}

// Passed to the base class as a function, so this constructor does not itself fetch the window.
// The quantity's sign rule in the setup lets 0 through but no negative number.
ReturnWindow& customerReturnWindow() { return forms::get<TgkthForm>(); }

}  // namespace

TgkthxgspForm::TgkthxgspForm(QWidget* parent)
    : ReturnLineDialog(customerReturnLine(), &customerReturnWindow, parent) {
    setObjectName(QStringLiteral("gkthxgspForm"));
}
