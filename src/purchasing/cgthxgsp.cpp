#include "purchasing/cgthxgsp.h"

#include "data/korvexsDM.h"
#include "data/money.h"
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

}  // namespace

TcgthxgspForm::TcgthxgspForm(QWidget* parent) : LineDialog(returnLine(), parent) {
    setObjectName(QStringLiteral("cgthxgspForm"));
}

void TcgthxgspForm::writeLine(const Values& v) {
    auto& dm = korvexsDMForm();
    switch (LineMode) {
    case kReturnBasketLine: writeWorkingRow(dm.ADODS_tmpxzdj, v); break;
    case kReturnWorkingLine: {
        auto& lines = dm.ADODS_tmpdj;
        if (!lines.isOpen() || lines.isEmpty()) return;
        IsNew = 0;   // this mode only changes the current line, whatever it was told
        writeWorkingRow(lines, v);
        forms::get<TcgthForm>().LinesChanged(MoneySub(v.amount, OldLineAmount));
        break;
    }
    default: break;
    }
}
