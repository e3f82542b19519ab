/*
 * Describes the sales window's line import: target table, sheet columns in order, and two
 * callbacks that refresh the working lines and hand back the total.
 */
#include "sales/xsddr.h"

#include "data/korvexsDM.h"
#include "sales/spxs.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

lineimport::Mode SaleImportMode() {
    using namespace lineimport;
    Mode m;
    m.table = WorkingTable::SaleLines;
    m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"),   Text("规格型号"), Text("颜色"),
                 Number("单价"),   Rate("折扣率"),   Number("数量"), Amount("总金额")};
    m.linesAppended = [] {
        auto& lines = korvexsDMForm().ADODS_tmpxsd;
        if (lines.isOpen()) lines.refresh();
    };
    m.handBack = [](double total) {
        TspxsForm& sale = forms::get<TspxsForm>();
        sale.CurrencyEdit1->setValue(total);
        // Read back from the due field, so both fields hold the same value.
        sale.CurrencyEdit2->setValue(sale.CurrencyEdit1->value());
    };
    return m;
}
