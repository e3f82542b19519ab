/*
 * Builds two fixed descriptions, one for suppliers and one for customers, that let a single
 * accounts window serve both. Two builder functions fill in captions, SQL pieces, column widths,
 * control names and callbacks; each result is made on first use and then shared read-only. The
 * methods derive the list statement, the document filters and the printout title from those
 * fields. Datasets and report forms are reached through callbacks, so they are looked up when
 * used, not when a description is built. Several fields are parallel lists whose positions must
 * stay in step.
 */
#include "accounts/accountsside.h"

#include "data/korvexsDM.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "accounts/statisticsreports.h"
#include "purchasing/cgjhhzreport.h"
#include "purchasing/cgjhmxreport.h"
#include "purchasing/wlzwghsreport.h"
#include "sales/wlzwkhreport.h"
#include "ui/forms.h"

namespace {

// Ends in an open comparison, so a side must append its 客户对象 value: 1 for suppliers, 2 for
// customers. Both dates are inclusive, and only documents with status 已审核 are listed. As a
// namespace-scope object it may not exist yet while another file's statics are initialised, so
// Supplier() and Customer() must not be called that early.
const QString kWhereTail = QStringLiteral(
    " from [单据汇总] where [开单日期]>=:time1 and [开单日期]<=:time2 and [状态]='已审核' and [客户对象]=");

// The printouts of the statistics views, each one report made once and retitled per print.
template <class Form>
std::shared_ptr<const report::Document> renderOn(const QString& title, const QString& heading, const db::Dataset& rows) {
    return forms::get<Form>().Render(title, heading, rows);
}

std::function<std::shared_ptr<const report::Document>(const QString&, const QString&, const db::Dataset&)>
returnsFlowOn(const QString& party) {
    // TghsthmxreportForm also wants the name of the party column, which the three-argument render
    // slot cannot pass. The name is captured by value because the closure outlives the argument.
    return [party](const QString& title, const QString& heading, const db::Dataset& rows) {
        return forms::get<TghsthmxreportForm>().Render(title, heading, party, rows);
    };
}

// The party, paymentSide, paymentFamily, picker codes and control-name pointers have no default in
// AccountsSide, so each builder must assign them; a forgotten one would hold an indeterminate
// value, while a forgotten text would merely be empty.
AccountsSide makeSupplier() {
    AccountsSide s;
    s.party = PartyKind::Supplier;
    s.paymentSide = 1;
    s.accountsRight = QStringLiteral("供货商往来帐务");
    s.statisticsRight = QStringLiteral("供货商统计");
    s.accountsCaption = QStringLiteral("往来帐务（供货商）");
    s.statisticsCaption = QStringLiteral("供应商供货统计");
    s.allParties = QStringLiteral("全部供货商");
    s.tabCaptions = {QStringLiteral("供货商所有单据"), QStringLiteral("供货商供货情况表"), QStringLiteral("供货商退货情况表"),
                     QStringLiteral("供货商帐务")};
    s.partyCaption = QStringLiteral("供货商名称：");
    s.payCaption = QStringLiteral("我方付款");
    s.partyColumn = QStringLiteral("供货商名称");
    s.partyTable = QStringLiteral("供货商");
    s.partyNameColumn = QStringLiteral("供货商名称");
    s.balanceColumn = QStringLiteral("我方应付金额");
    s.paymentFamily = DocumentFamily::SupplierPayment;
    // 欠款金额 and 优惠金额 keep their names on both sides because filterEntry tests them by name. Twelve
    // columns are selected but listWidths has 11 entries: 仓库名称 comes last and is hidden.
    s.listSelect = QStringLiteral("select [客户名称] as [供货商名称],[开单日期] as [日期],[单据号] as [单号],"
                                  "[单据说明] as [类型],[应付金额],[实付金额],[欠款金额],[优惠金额],[经办人],[操作员],"
                                  "[备注],[仓库名称]");
    s.listWhere = kWhereTail + QStringLiteral("1");
    s.listWidths = {100, 70, 90, 60, 60, 60, 60, 60, 60, 60, 140};
    s.lineColumns = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("规格型号"), QStringLiteral("颜色"),
                     QStringLiteral("单位"),     QStringLiteral("单价"),     QStringLiteral("数量"),     QStringLiteral("总金额")};
    s.lineWidths = {110, 155, 110, 90, 90, 90, 90, 90};
    s.colouring = DocTypeColouring::SupplierAccounts;
    s.firstFilterEntry = QStringLiteral("进货单");
    s.thirdFilterEntry = QStringLiteral("付款单");
    s.pickerCodes = {4, 5, 6, 7};
    s.partyEditNames = {"Edit1", "Edit2", "Edit3", "Edit4"};
    s.fromDateNames = {"DateEdit1", "DateEdit3", "DateEdit5", "DateEdit7"};
    s.toDateNames = {"DateEdit2", "DateEdit4", "DateEdit6", "DateEdit8"};
    s.pickerButtonNames = {"SpeedButton9", "SpeedButton14", "SpeedButton19", "SpeedButton24"};
    // These must be aliases from listSelect, in the order date, party, number, kind.
    s.reportColumns = {QStringLiteral("日期"), QStringLiteral("供货商名称"), QStringLiteral("单号"), QStringLiteral("类型")};
    // The return type is spelled out because a plain lambda would deduce a value and try to copy
    // the dataset.
    s.list = [] () -> db::Dataset& { return korvexsDMForm().ADOQ_ghsdjhz; };
    s.statisticsGridNames = {"DBGrid3", "DBGrid4", "DBGrid5", "DBGrid6", "DBGrid7"};
    s.statisticsViews = {{
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_ghsghhz; }, QStringLiteral("供货商"),
         {80, 100, 50, 50, 60, 60, 80, 60, 120, 160}, QStringLiteral("供货商供货汇总表"), RenderPurchaseSummaryList},
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_ghsghmx; }, QStringLiteral("供货商名称"),
         {90, 70, 80, 100, 50, 50, 60, 50, 70, 50, 60, 60, 100, 150}, QStringLiteral("供货商供货明细表"),
         [](const QString& title, const QString& heading, const db::Dataset& rows) {
             return RenderPurchaseLineList(title, heading, QStringLiteral(" 单据号"), QStringLiteral("开单日期"), rows);
         }},
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_ghsthhz; }, QStringLiteral("供货商"),
         {80, 120, 50, 60, 70, 60, 80, 50, 100, 150}, QStringLiteral("供货商退货汇总表"), renderOn<TghsthhzreportForm>},
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_ghsthmx; }, QStringLiteral("供货商名称"),
         {90, 70, 80, 100, 60, 60, 60, 50, 80, 50, 60, 60, 100, 150}, QStringLiteral("供货商退货明细表"),
         returnsFlowOn(QStringLiteral("供货商名称"))},
    }};
    s.choosePartyText = QStringLiteral("请选择供货商名称！");
    s.advancedCaptions = {QStringLiteral("供货情况高级查询"), QStringLiteral("退货情况高级查询")};
    s.accountsPrintTitle = QStringLiteral("供货商财务表");
    s.renderAccounts = renderOn<TghscwreportForm>;
    s.renderList = RenderSupplierDocumentList;
    s.openPicker = [](int code) { forms::get<TxzghsForm>().OpenPartyPicker(code); };
    return s;
}

AccountsSide makeCustomer() {
    AccountsSide s;
    s.party = PartyKind::Customer;
    s.paymentSide = 2;
    s.accountsRight = QStringLiteral("客户往来帐务");
    s.statisticsRight = QStringLiteral("客户销售统计");
    s.accountsCaption = QStringLiteral("往来帐务（客户）");
    s.statisticsCaption = QStringLiteral("客户销售统计");
    s.allParties = QStringLiteral("全部客户");
    s.tabCaptions = {QStringLiteral("客户所有单据"), QStringLiteral("客户消费情况表"), QStringLiteral("客户退货情况表"),
                     QStringLiteral("客户帐务信息")};
    s.partyCaption = QStringLiteral("客户名称：");
    s.payCaption = QStringLiteral("我方收款");
    s.partyColumn = QStringLiteral("客户名称");
    s.partyTable = QStringLiteral("客户");
    s.partyNameColumn = QStringLiteral("客户名称");
    s.balanceColumn = QStringLiteral("我方应收金额");
    s.paymentFamily = DocumentFamily::CustomerReceipt;
    s.listSelect = QStringLiteral("select [客户名称],[开单日期] as [日期],[单据号] as [单号],[销售类型] as [类型],"
                                  "[应付金额] as [应收金额],[实付金额] as [实收金额],[欠款金额],[优惠金额],[经办人],"
                                  "[操作员],[备注],[仓库名称]");
    s.listWhere = kWhereTail + QStringLiteral("2");
    s.listWidths = {100, 70, 90, 90, 60, 60, 60, 60, 60, 60, 110};
    s.lineColumns = {QStringLiteral("商品编号"), QStringLiteral("商品名称"), QStringLiteral("规格型号"),
                     QStringLiteral("颜色"),     QStringLiteral("单位"),     QStringLiteral("单价"),
                     QStringLiteral("折扣率"),   QStringLiteral("数量"),     QStringLiteral("总金额")};
    s.lineWidths = {100, 145, 100, 80, 80, 80, 80, 80, 80};
    s.colouring = DocTypeColouring::CustomerAccounts;
    s.firstFilterEntry = QStringLiteral("销售单");
    s.thirdFilterEntry = QStringLiteral("收款单");
    s.pickerCodes = {5, 6, 17, 7};
    // Tabs 3 and 4 are crossed here: index 2 (returns) uses Edit4 and index 3 (accounts) uses
    // Edit3, and the dates and buttons follow the same swap. Putting the names in running order
    // would tie each of these tabs to the other's controls.
    s.partyEditNames = {"Edit1", "Edit2", "Edit4", "Edit3"};
    s.fromDateNames = {"DateEdit1", "DateEdit3", "DateEdit7", "DateEdit5"};
    s.toDateNames = {"DateEdit2", "DateEdit4", "DateEdit8", "DateEdit6"};
    s.pickerButtonNames = {"SpeedButton9", "SpeedButton14", "SpeedButton23", "SpeedButton18"};
    s.reportColumns = {QStringLiteral("日期"), QStringLiteral("客户名称"), QStringLiteral("单号"), QStringLiteral("类型")};
    s.list = [] () -> db::Dataset& { return korvexsDMForm().ADOQ_khdjhz; };
    s.statisticsGridNames = {"DBGrid3", "DBGrid5", "DBGrid7", "DBGrid8", "DBGrid6"};
    s.productLines = true;
    s.statisticsViews = {{
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_khxfhz; }, QStringLiteral("客户名称"),
         {80, 100, 60, 70, 80, 70, 80, 60, 100, 120}, QStringLiteral("客户消费汇总表"), renderOn<TspxshzreportForm>},
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_khxfmx; }, QStringLiteral("客户名称"),
         {90, 70, 80, 100, 60, 60, 70, 60, 50, 70, 50, 60, 60, 100, 150}, QStringLiteral("客户消费明细表"), renderOn<TspxsmxreportForm>},
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_khthhz; }, QStringLiteral("客户名称"),
         {80, 100, 60, 70, 80, 70, 80, 60, 100, 120}, QStringLiteral("客户退货汇总表"), renderOn<TghsthhzreportForm>},
        {[]() -> db::Dataset& { return korvexsDMForm().ADOQ_khthmx; }, QStringLiteral("客户名称"),
         {90, 70, 80, 100, 60, 60, 60, 50, 70, 50, 60, 60, 100, 150}, QStringLiteral("客户退货明细表"),
         returnsFlowOn(QStringLiteral("客户名称"))},
    }};
    s.choosePartyText = QStringLiteral("请选择客户名称！");
    s.advancedCaptions = {QStringLiteral("消费情况高级查询"), QStringLiteral("退货情况高级查询")};
    s.accountsPrintTitle = QStringLiteral("客户财务表");
    s.renderAccounts = renderOn<TkhcwreportForm>;
    s.renderList = RenderCustomerDocumentList;
    s.openPicker = [](int code) { forms::get<TxzkhForm>().OpenPartyPicker(code); };
    return s;
}

}  // namespace

// The local static is built once, on the first call, and lives until the program ends, so callers
// may keep the reference.
const AccountsSide& AccountsSide::Supplier() {
    static const AccountsSide s = makeSupplier();
    return s;
}

const AccountsSide& AccountsSide::Customer() {
    static const AccountsSide s = makeCustomer();
    return s;
}

// The order uses columns of 单据汇总 rather than the aliases, so one text serves both sides. The
// result still holds :time1 and :time2, which the caller must bind, and it does not narrow by
// party.
QString AccountsSide::listSql(bool byKind) const {
    return listSelect + listWhere +
           (byKind ? QStringLiteral(" order by [单据说明] DESC,[单据号] DESC")
                   : QStringLiteral(" order by [开单日期] DESC,[单据号] DESC"));
}

// The position in this list is the entry number that filterEntry switches on, so the two must
// change together.
QStringList AccountsSide::filterEntries() const {
    return {QStringLiteral("所有单据"), firstFilterEntry,         QStringLiteral("退货单"),
            thirdFilterEntry,           QStringLiteral("欠款单据查询"), QStringLiteral("优惠单据查询")};
}

// Entry 3 is the exact opposite of entries 1 and 2 together, so no document falls between them: a
// payment whose method happens to read like firstKind fails entry 1 through goods and passes entry
// 3 through !goods.
db::Filter AccountsSide::filterEntry(int entry) const {
    const QString kind = colouring.kindColumn;
    // a payment is listed under its method's name, which is no goods document whatever it reads
    const db::Filter goods = !colouring.paymentRows();
    switch (entry) {
    case 1: return db::equals(kind, colouring.firstKind) && goods;
    case 2: return db::equals(kind, colouring.secondKind) && goods;
    // an empty kind (a customer's opening receivable) counts as neither
    case 3: return !(db::equals(kind, colouring.firstKind) || db::equals(kind, colouring.secondKind)) || !goods;
    case 4: return db::notEquals(QStringLiteral("欠款金额"), 0);
    case 5: return db::notEquals(QStringLiteral("优惠金额"), 0);
    // Entry 0 lands here, and so does a number outside the list, such as the -1 of a combo box
    // with nothing chosen; an empty filter stands for 所有单据.
    default: return {};
    }
}

// Only the side's own wording counts: for suppliers 全部供货商 with blanks around it is true, while
// 全部客户 is taken as a party's name.
bool AccountsSide::meansAll(const QString& partyText) const {
    const QString t = partyText.trimmed();
    return t.isEmpty() || t == allParties;
}

// For suppliers an empty text gives （全部供货商）往来帐务, and 甲 with blanks around it gives （甲）往来帐务.
QString AccountsSide::listTitle(const QString& partyText) const {
    return QStringLiteral("（") + (meansAll(partyText) ? allParties : partyText.trimmed()) + QStringLiteral("）往来帐务");
}
