// What the statistics register: their openers.
#include "app/commands.h"
#include "app/openers.h"
#include "statistics/xsspph.h"

namespace {

app::RegisterOpeners reg([] { app::registerOpener(cmd::kSalesRanking, [] { OpenXsspph(); }); });

}  // namespace
