// What statistics registers: the salesperson statistics, sales ranking and analysis commands, and the party
// pickers' hand-backs into their find dialogs.
#include "statistics/registration.h"

#include <QLineEdit>

#include "app/commands.h"
#include "app/openers.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "statistics/xsspph.h"
#include "statistics/xsyyfx.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxstj.h"
#include "ui/forms.h"

namespace {

// Each form is fetched with forms::get inside its hand-back, when a picked name arrives, and not
// while the targets are being added. The caller code ties a picker to its dialog: 13 sends a
// supplier's name to TywycgcxForm, 16 a customer's to TywyxscxForm. setText replaces what the
// field held, so a picked name overwrites typed text.
app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kSalespersonStatistics, [] { PrepareSalespersonSalesWindow(); });
    app::registerOpener(cmd::kBuyerStatistics, [] { PrepareSalespersonPurchaseWindow(); });
    app::registerOpener(cmd::kSalesRanking, [] { OpenXsspph(); });
    app::registerOpener(cmd::kSalesAnalysis, [] { OpenXsyyfx(); });
    SupplierPickerTargets().add(kSalespersonFindSupplierCaller,
                                [](const QString& name) { forms::get<TywycgcxForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kSalespersonFindCustomerCaller,
                                [](const QString& name) { forms::get<TywyxscxForm>().Edit1->setText(name); });
});

}  // namespace
