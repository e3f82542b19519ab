/*
 * Sets up the dialog for one purchase return line, giving ReturnLineDialog its captions, number
 * sign, history list and sizes.
 */
#include "purchasing/cgthxgsp.h"

#include "purchasing/cgth.h"
#include "ui/forms.h"

namespace {

LineDialogSetup returnLine() {
    LineDialogSetup s;
    s.priceCaption = QStringLiteral("单价：");
    s.quantityCaption = QStringLiteral("数量：");
    s.quantitySign = ui::NumberSign::NotNegative;
    s.historyCaption = QStringLiteral("进货该商品记录");
    s.history = &TkorvexsDMForm::ADOQ_jhspjl;
    s.historyWidths = {80, 80, 70, 70, 70};
    s.large = QSize(520, 420);
    s.small = QSize(360, 360);
    return s;
}

// Passed to the base as a function, which leaves it to the base when the return window is fetched.
ReturnWindow& purchaseReturnWindow() { return forms::get<TcgthForm>(); }

}  // namespace

TcgthxgspForm::TcgthxgspForm(QWidget* parent) : ReturnLineDialog(returnLine(), &purchaseReturnWindow, parent) {
    setObjectName(QStringLiteral("cgthxgspForm"));
}
