// What production registers: its commands, where the product edit window hands back to it, the
// requisition as a caller of the stock picker and the requisition's line import.
#include "app/commands.h"
#include "app/importmodes.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "loans/khjhzjsp.h"
#include "master/spxxszs.h"
#include "production/cppl.h"
#include "production/lltl.h"
#include "production/sccx.h"
#include "production/scjg.h"
#include "ui/forms.h"

namespace {

lineimport::Mode RequisitionImportMode() {
    using namespace lineimport;
    Mode m;
    m.table = WorkingTable::LoanLines;
    m.columns = {Code("商品编号"), Text("商品名称"), Text("单位"), Text("规格型号"), Text("颜色"), Number("数量")};
    m.linesAppended = [] {
        auto& lines = korvexsDMForm().ADODS_tmpjhd;
        if (lines.isOpen()) lines.refresh();
    };
    return m;
}

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kRecipe, [] { OpenCppl(); });
    app::registerOpener(cmd::kProduction, [] { OpenScjg(); });
    app::registerOpener(cmd::kProductionQuery, [] { OpenSccx(); });
    app::registerOpener(cmd::kRequisition, [] { OpenLltl(); });
    RegisterStockPickerCaller(kRequisitionPickerCaller,
                              {QStringLiteral("领料仓库不能为空！"), QStringLiteral("增加商品（领料退料）")});
    lineimport::Modes().add(kRequisitionImportMode, RequisitionImportMode());

    // A product saved for the bill-of-materials window refreshes it.
    ProductEditTargets().add(kBillOfMaterialsCaller,
                             [](const SavedProduct&) { forms::get<TcpplForm>().ProductSaved(); });
});

}  // namespace
