// What the stock documents register: their commands, the transfer as a caller of the stock picker and
// the transfer's line import.
#include "app/commands.h"
#include "app/importmodes.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "loans/khjhzjsp.h"
#include "stockdocs/bsby.h"
#include "stockdocs/kcdb.h"
#include "stockdocs/sppd.h"

namespace {

lineimport::Mode TransferImportMode() {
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
    // the production tab and the stock tab open the same window, each under its own right
    app::registerOpener(cmd::kProductionLossGain, [] { OpenBsby(); });
    app::registerOpener(cmd::kStockLossGain, [] { OpenBsby(); });
    app::registerOpener(cmd::kStockTransfer, [] { OpenKcdb(); });
    app::registerOpener(cmd::kStocktaking, [] { OpenSppd(); });
    RegisterStockPickerCaller(kTransferPickerCaller,
                              {QStringLiteral("调出仓库不能为空！"), QStringLiteral("增加商品（库存调拨）")});
    lineimport::Modes().add(kTransferImportMode, TransferImportMode());
});

}  // namespace
