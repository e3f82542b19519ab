// Everything customer loans adds to earlier subsystems: the main window's command, the customer picker's
// targets and the stock picker's lending caller.
#include "app/openers.h"
#include "loans/khjh.h"
#include "loans/khjhgl.h"
#include "loans/khjhzjsp.h"
#include "loans/loancodes.h"
#include "master/xzkh.h"
#include "ui/forms.h"

namespace {

[[maybe_unused]] app::RegisterOpeners reg([] { app::registerOpener(kLoanManagementCommand, [] { OpenKhjhgl(); }); });

[[maybe_unused]] const bool registered = [] {
    CustomerPickerTargets().add(kLendingCustomerCaller,
                                [](const QString& name) { forms::get<TkhjhForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kLoanListCustomerCaller,
                                [](const QString& name) { forms::get<TkhjhglForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kLoanSummaryCustomerCaller,
                                [](const QString& name) { forms::get<TkhjhglForm>().Edit2->setText(name); });
    RegisterStockPickerCaller(kLoanPickerCaller,
                              {QStringLiteral("借货仓库不能为空！"), QStringLiteral("增加商品（客户借货）"), {}});
    return true;
}();

}  // namespace
