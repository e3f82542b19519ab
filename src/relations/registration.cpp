// What relationship management registers: the 日常管理 tab's 供应商管理, 客户综合管理, 合同管理, 业务员管理 and
// 报价管理, and the pickers' hand-backs into the management windows' name fields, the contract window's party
// field and the quotation windows' party fields.
#include "relations/registration.h"

#include <QLineEdit>

#include "app/commands.h"
#include "app/openers.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "master/xzyg.h"
#include "relations/bjgl.h"
#include "relations/contractpanel.h"
#include "relations/htgl.h"
#include "relations/partymanagement.h"
#include "relations/quotationentry.h"
#include "relations/ywygl.h"
#include "ui/forms.h"

namespace {

// The inner lambdas look their window up only when they run, so registering them creates no
// window.
app::RegisterOpeners reg([] {
    app::registerOpener(cmd::kSupplierManagement, [] { OpenGysgl(); });
    app::registerOpener(cmd::kCustomerManagement, [] { OpenKhgl(); });
    app::registerOpener(cmd::kContracts, [] { OpenHtgl(); });
    app::registerOpener(cmd::kSalespersonManagement, [] { OpenYwygl(); });
    app::registerOpener(cmd::kQuotations, [] { OpenBjgl(); });

    // Supplier and customer pickers keep separate target lists, so a code has to be unique only
    // within its own picker: 9 means this window here and the contract window's customer tab in
    // the other list. The code passed to OpenPartyPicker must be the one registered here.
    SupplierPickerTargets().add(kSupplierManagementCaller,
                                [](const QString& name) { forms::get<TgysglForm>().Edit1->setText(name); });
    CustomerPickerTargets().add(kCustomerManagementCaller,
                                [](const QString& name) { forms::get<TkhglForm>().Edit1->setText(name); });
    // Both contract targets write the same Edit2 of the one panel; only the picker and its code
    // differ, 10 for suppliers and 9 for customers.
    SupplierPickerTargets().add(kContractSupplierCaller,
                                [](const QString& name) { forms::get<ThtglForm>().Panel->Edit2->setText(name); });
    CustomerPickerTargets().add(kContractCustomerCaller,
                                [](const QString& name) { forms::get<ThtglForm>().Panel->Edit2->setText(name); });
    // The quotation management window has a name field per tab, so customers go to Edit1 and
    // suppliers to Edit3.
    CustomerPickerTargets().add(kQuotationCustomerCaller,
                                [](const QString& name) { forms::get<TbjglForm>().Edit1->setText(name); });
    SupplierPickerTargets().add(kQuotationSupplierCaller,
                                [](const QString& name) { forms::get<TbjglForm>().Edit3->setText(name); });
    // The entry windows are two classes, so the two Edit2 fields below belong to different
    // windows.
    CustomerPickerTargets().add(kQuotationEntryCustomerCaller,
                                [](const QString& name) { forms::get<TtjbjspForm>().Edit2->setText(name); });
    SupplierPickerTargets().add(kQuotationEntrySupplierCaller,
                                [](const QString& name) { forms::get<TghsbjForm>().Edit2->setText(name); });
    // The whole choice is handed back, not just the name, because TakeSalesperson also shows post,
    // phone and address.
    SalespersonPickerTargets().add(kSalespersonPickerCaller,
                                   [](const SalespersonChoice& c) { forms::get<TywyglForm>().TakeSalesperson(c); });
});

}  // namespace
