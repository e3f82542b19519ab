#include "purchasing/jhddr.h"

#include "app/importmodes.h"
#include "data/korvexsDM.h"
#include "purchasing/cgjh.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

namespace {

lineimport::Mode receiptMode() {
    using namespace lineimport;
    Mode m;
    m.workingTable = QStringLiteral("临时单据");
    m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"), Text("规格型号"), Text("颜色"),
                 Number("单价"),   Number("数量"),   Amount("总金额")};
    m.linesAppended = [] {
        auto& lines = korvexsDMForm().ADODS_tmpdj;
        if (lines.isOpen()) lines.refresh();
    };
    m.handBack = [](double total) {
        TcgjhForm& receipt = forms::get<TcgjhForm>();
        receipt.CurrencyEdit1->setValue(total);
        receipt.CurrencyEdit2->setValue(receipt.CurrencyEdit1->value());
    };
    return m;
}

[[maybe_unused]] const lineimport::RegisterMode registration(kReceiptImportMode, receiptMode());

}  // namespace
