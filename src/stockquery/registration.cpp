// What the stock enquiry registers: the four openers of the current-stock window.
#include "app/commands.h"
#include "app/openers.h"
#include "stockquery/dqkccx.h"
#include "stockquery/kcbdmx.h"
#include "stockquery/jthck.h"
#include "stockquery/kcbj.h"

namespace {

const QString kCurrentStock = QStringLiteral("当前库存查询");
const QString kStockMovement = QStringLiteral("库存商品变动查询");

app::RegisterOpeners reg([] {
    // each under its own right; the purchasing and sales buttons differ only in that
    app::registerOpener(cmd::kPurchaseStockQuery, [] { OpenDqkccx(kCurrentStock); });
    app::registerOpener(cmd::kSalesStockQuery, [] { OpenDqkccx(kCurrentStock); });
    app::registerOpener(cmd::kStockMovement, [] { OpenDqkccx(kStockMovement); });
    app::registerOpener(cmd::kStockMovementTable, [] { OpenDqkccx(kStockMovement); });
    app::registerOpener(cmd::kStockAlarm, [] { OpenKcbj(); });
    stockHubLinks().showDetail = [](const StockListRow& row, const QString& from, const QString& to) {
        OpenMovementLedger(row.code, row.name, from, to);
    };
    stockHubLinks().openReferenceLists = OpenReferenceLists;
});

}  // namespace
