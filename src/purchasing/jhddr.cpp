/*
 * Describes to the line import how a purchase receipt takes its rows, and what to update once they
 * are in.
 */
#include "purchasing/jhddr.h"

#include "data/korvexsDM.h"
#include "purchasing/cgjh.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

lineimport::Mode ReceiptImportMode() {
    using namespace lineimport;
    Mode m;
    m.table = WorkingTable::Lines;
    m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"), Text("规格型号"), Text("颜色"),
                 Number("单价"),   Number("数量"),   Amount("总金额")};
    m.linesAppended = [] {
        auto& lines = korvexsDMForm().ADODS_tmpdj;
        if (lines.isOpen()) lines.refresh();
    };
    m.handBack = [](double total) {
        TcgjhForm& receipt = forms::get<TcgjhForm>();
        // The second edit copies what the first one holds, not the raw total, so the two amounts
        // agree.
        receipt.CurrencyEdit1->setValue(total);
        receipt.CurrencyEdit2->setValue(receipt.CurrencyEdit1->value());
    };
    return m;
}
