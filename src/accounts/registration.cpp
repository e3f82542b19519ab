// What accounts and finance register: the accounts windows' four commands and the finance window's, the party
// pickers' hand-backs into their tabs and the payment-method list's into the payment dialog.
#include "accounts/registration.h"

#include <QLineEdit>

#include "accounts/accountswindow.h"
#include "accounts/cwzhgl.h"
#include "accounts/wffk.h"
#include "app/commands.h"
#include "app/openers.h"
#include "master/spjbxx.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "ui/forms.h"

namespace {

// The forms are fetched inside the inner lambdas, so registering creates no window; a form is
// first asked for when its command or hand-back runs.
app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kFinance, [] { OpenCwzhgl(); });
    app::registerOpener(cmd::kSupplierAccounts,
                        [] { OpenSupplierAccountsWindow(AccountsSide::Supplier().accountsCaption); });
    // Accounts and statistics share one opener per side; the caption passed tells it which is
    // wanted.
    app::registerOpener(cmd::kSupplierStatistics,
                        [] { OpenSupplierAccountsWindow(AccountsSide::Supplier().statisticsCaption); });
    app::registerOpener(cmd::kCustomerAccounts,
                        [] { OpenCustomerAccountsWindow(AccountsSide::Customer().accountsCaption); });
    app::registerOpener(cmd::kCustomerStatistics,
                        [] { OpenCustomerAccountsWindow(AccountsSide::Customer().statisticsCaption); });

    // The index is both the caller's place in the code arrays and the tab's place in PartyEdit,
    // and is captured by value because the loop ends before a pick arrives. For t = 2, supplier
    // code 6 and customer code 17 each fill PartyEdit[2] of their own window.
    for (int t = 0; t < 4; ++t) {
        SupplierPickerTargets().add(kSupplierAccountsCallers[t], [t](const QString& name) {
            forms::get<TwlzwghsForm>().PartyEdit[t]->setText(name);
        });
        CustomerPickerTargets().add(kCustomerAccountsCallers[t], [t](const QString& name) {
            forms::get<TwlzwkhForm>().PartyEdit[t]->setText(name);
        });
    }
    BasicListTargets().add(kPaymentMethodList, [](const BasicListClosing& closing) {
        forms::get<TwffkForm>().ReloadMethods(closing.chosen, closing.select);
    });
});

}  // namespace
