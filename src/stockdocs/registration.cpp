// What the stock documents register: their commands.
#include "app/commands.h"
#include "app/openers.h"
#include "stockdocs/bsby.h"

namespace {

app::RegisterOpeners reg([] {
    // the production tab and the stock tab open the same window, each under its own right
    app::registerOpener(cmd::kProductionLossGain, [] { OpenBsby(); });
    app::registerOpener(cmd::kStockLossGain, [] { OpenBsby(); });
});

}  // namespace
