// What customer loans registers: its command, where the customer picker hands back, and the lending window
// as a caller of the stock picker.
#include <QLineEdit>

#include "app/commands.h"
#include "app/openers.h"
#include "loans/jhgjcx.h"
#include "loans/khjh.h"
#include "loans/khjhgl.h"
#include "loans/khjhzjsp.h"
#include "loans/loancodes.h"
#include "master/xzkh.h"
#include "ui/forms.h"

namespace {

app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kCustomerLoans, [] { OpenKhjhgl(); });

    CustomerPickerTargets().add(kKhjhCustomerCaller,
                                [](const QString& name) { forms::get<TkhjhForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kKhjhglListCustomerCaller,
                                [](const QString& name) { forms::get<TkhjhglForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kKhjhglSumCustomerCaller,
                                [](const QString& name) { forms::get<TkhjhglForm>().Edit2->setText(name); });
    CustomerPickerTargets().add(kJhgjcxCustomerCaller,
                                [](const QString& name) { forms::get<TjhgjcxForm>().Edit1->setText(name); });
    RegisterStockPickerCaller(kLoanPickerCaller, {QStringLiteral("借货仓库不能为空！"), QStringLiteral("增加商品（客户借货）")});
});

}  // namespace
