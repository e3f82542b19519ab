// What statistics registers: the statistics tab's 销售营业分析.
#include "app/commands.h"
#include "app/openers.h"
#include "statistics/xsyyfx.h"

namespace {

app::RegisterOpeners reg([] { app::registerOpener(cmd::kSalesAnalysis, [] { OpenXsyyfx(); }); });

}  // namespace
