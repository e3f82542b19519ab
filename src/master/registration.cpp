// What master data registers: the 系统设置 tab's commands. The pickers' and edit windows' hand-back lists
// live with those windows (xzghs.h, xzkh.h, xzyg.h, spxxszs.h, spjbxx.h); their callers register there.
#include "app/commands.h"
#include "app/openers.h"
#include "master/cksz.h"
#include "master/ghssz.h"
#include "master/khsz.h"
#include "master/spxxsz.h"
#include "master/ygsz.h"

namespace {

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kProducts, [] { OpenSpxxsz(); });
    app::registerOpener(cmd::kWarehouses, [] { OpenCksz(); });
    app::registerOpener(cmd::kSuppliers, [] { OpenGhssz(); });
    app::registerOpener(cmd::kCustomers, [] { OpenKhsz(); });
    app::registerOpener(cmd::kEmployees, [] { OpenYgsz(); });
});

}  // namespace
