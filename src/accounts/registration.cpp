// What accounts and finance registers: its commands.
#include "accounts/cwzhgl.h"
#include "app/commands.h"
#include "app/openers.h"

namespace {

app::RegisterOpeners reg([] { app::registerOpener(cmd::kFinance, [] { OpenCwzhgl(); }); });

}  // namespace
