// Where production plugs into the earlier subsystems: its main-window commands and the hand-back of the
// product edit window.
#include "app/openers.h"
#include "master/spxxszs.h"
#include "production/commands.h"
#include "production/cppl.h"
#include "ui/forms.h"

namespace {

[[maybe_unused]] app::RegisterOpeners openers([] { app::registerOpener(kCommandCppl, [] { OpenCppl(); }); });

// A product saved for the bill-of-materials window refreshes it.
[[maybe_unused]] const bool productEditTarget = [] {
    ProductEditTargets().add(kBillOfMaterialsCaller, [](const SavedProduct&) { forms::get<TcpplForm>().ProductSaved(); });
    return true;
}();

}  // namespace
