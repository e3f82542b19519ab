// What sales registers: its commands and where the pickers hand back.
#include "sales/registration.h"

#include <QLineEdit>

#include "app/commands.h"
#include "app/openers.h"
#include "master/xzkh.h"
#include "sales/spxs.h"
#include "ui/forms.h"

namespace {

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kSale, [] { OpenSpxs(); });

    CustomerPickerTargets().add(kSpxsCustomerCaller,
                                [](const QString& name) { forms::get<TspxsForm>().Edit1->setText(name); });
});

}  // namespace
