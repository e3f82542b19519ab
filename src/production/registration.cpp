// What production registers: its commands and where the product edit window hands back to it.
#include "app/commands.h"
#include "app/openers.h"
#include "master/spxxszs.h"
#include "production/cppl.h"
#include "production/sccx.h"
#include "production/scjg.h"
#include "ui/forms.h"

namespace {

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kRecipe, [] { OpenCppl(); });
    app::registerOpener(cmd::kProduction, [] { OpenScjg(); });
    app::registerOpener(cmd::kProductionQuery, [] { OpenSccx(); });

    // A product saved for the bill-of-materials window refreshes it.
    ProductEditTargets().add(kBillOfMaterialsCaller,
                             [](const SavedProduct&) { forms::get<TcpplForm>().ProductSaved(); });
});

}  // namespace
