/*
 * Holds the supplier and customer descriptions from which the relationship windows take their
 * captions, table and column names, picker codes, datasets and actions. The values are filled in
 * by position, so a field added to the struct needs a value at the same place in both; two
 * neighbouring strings swapped by mistake would still compile. Datasets, pickers and accounts
 * windows are wrapped in functions and so are looked up at the time of the call.
 */
#include "relations/relationsside.h"

#include "accounts/accountsside.h"
#include "accounts/accountswindow.h"
#include "app/commands.h"
#include "data/korvexsDM.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "relations/registration.h"
#include "ui/forms.h"

// Two texts look alike but do different work: 供货商联系记录 is the log table that relationbook puts into
// its SQL, 供应商联系记录 is only the log dialog's caption. Likewise 供货商帐务 appears once as a caption and
// once as the summary table, so rewording a caption must not touch the table name.
const RelationsSide& RelationsSide::Supplier() {
    // The second 1, after 我方应付金额, is the value of 单据汇总.客户对象 for supplier documents, the same value
    // TywyglForm::ShowTotals adds up as purchases.
    static const RelationsSide s{
        1,
        QStringLiteral("供货商管理"),
        QStringLiteral("输入供货商名称或编号："),
        QStringLiteral("请点击查询按钮选择供货商"),
        QStringLiteral("供货商信息"),
        QStringLiteral("供货商帐务"),
        {QStringLiteral("供货商名称："), QStringLiteral("联 系 人："), QStringLiteral("联系电话："),
         QStringLiteral("供货商地址："), QStringLiteral("我方应付："), QStringLiteral("我方实付："),
         QStringLiteral("未付金额：")},
        QStringLiteral("供货商供货情况"),
        QStringLiteral("采购/退货/付款记录"),
        QStringLiteral("应付金额"),
        QStringLiteral("实付金额"),
        QStringLiteral("供货商"),
        QStringLiteral("供货商名称"),
        QStringLiteral("我方应付金额"),
        1,
        QStringLiteral("供货商联系记录"),
        QStringLiteral("供货商合同"),
        QStringLiteral("供应商联系记录"),
        QStringLiteral("请先选择供货商！"),
        QStringLiteral("是否要删除该供货商联系记录？"),
        QStringLiteral("该供货商不存在，备注未保存！"),
        QStringLiteral("供 货 商："),
        QStringLiteral("供货商名称不能为空！"),
        QStringLiteral("所有供货商"),
        cmd::kSuppliers,
        QStringLiteral("供货商往来帐务"),
        QStringLiteral("供货商帐务"),
        kSupplierManagementCaller,
        kContractSupplierCaller,
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_ghqk; },
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_ghslxjl; },
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_ghsht; },
        [] () -> db::Dataset& { return korvexsDMForm().ADODS_ghshthz; },
        QStringLiteral("ghs"),
        QStringLiteral("ghs"),
        [](int code) { forms::get<TxzghsForm>().OpenPartyPicker(code); },
        [] { OpenSupplierAccountsWindow(AccountsSide::Supplier().accountsCaption); },
    };
    // The object is built once and lives until the program ends, so callers may keep the
    // reference.
    return s;
}

// Here the log table and the log caption read the same, yet they remain two separate fields as on
// the supplier side.
const RelationsSide& RelationsSide::Customer() {
    // The seven captions follow the supplier's order, with the amount due fifth, the amount paid
    // sixth and the outstanding amount seventh, so a window can use the same index for both sides.
    static const RelationsSide s{
        2,
        QStringLiteral("客户管理"),
        QStringLiteral("输入客户编号或名称："),
        QStringLiteral("请点击查询按钮选择客户"),
        QStringLiteral("客户信息"),
        QStringLiteral("客户帐务"),
        {QStringLiteral("客户名称："), QStringLiteral("联 系 人："), QStringLiteral("联系电话："),
         QStringLiteral("客户地址："), QStringLiteral("应收金额："), QStringLiteral("实收金额："),
         QStringLiteral("未收金额：")},
        QStringLiteral("客户销售情况"),
        QStringLiteral("销售/退货/付款记录"),
        QStringLiteral("应收金额"),
        QStringLiteral("实收金额"),
        QStringLiteral("客户"),
        QStringLiteral("客户名称"),
        QStringLiteral("我方应收金额"),
        2,
        QStringLiteral("客户联系记录"),
        QStringLiteral("客户合同"),
        QStringLiteral("客户联系记录"),
        QStringLiteral("请先选择客户！"),
        QStringLiteral("是否要删除该客户联系记录？"),
        QStringLiteral("该客户不存在，备注未保存！"),
        QStringLiteral("客户名称："),
        QStringLiteral("客户名称不能为空！"),
        QStringLiteral("所有客户"),
        cmd::kCustomers,
        QStringLiteral("客户往来帐务"),
        QStringLiteral("客户帐务"),
        kCustomerManagementCaller,
        kContractCustomerCaller,
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_xsqk; },
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_khlxjl; },
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_khht; },
        [] () -> db::Dataset& { return korvexsDMForm().ADODS_khhthz; },
        QStringLiteral("khmc"),
        QStringLiteral("khmc"),
        [](int code) { forms::get<TxzkhForm>().OpenPartyPicker(code); },
        [] { OpenCustomerAccountsWindow(AccountsSide::Customer().accountsCaption); },
    };
    return s;
}
