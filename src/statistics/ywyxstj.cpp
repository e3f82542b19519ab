/*
 * Sets up the salesperson sales window and its find dialog on the same base classes as the
 * purchase window, with sales captions, datasets and column names. It adds a second outer page,
 * SalespersonPerformancePage, which is built in the constructor and follows the window through
 * PrepareMore and CloseMore. RunFind and PrintPage supply the sales dialog and the sales reports.
 * PrepareSalespersonSalesWindow loads the data first and then shows the window modally.
 */
#include "statistics/ywyxstj.h"

#include <QComboBox>
#include <QVBoxLayout>

#include "accounts/viewdocument.h"
#include "db/error.h"
#include "master/xzkh.h"
#include "purchasing/cgjhmxreport.h"
#include "statistics/registration.h"
#include "statistics/ywyxsreport.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/windowparts.h"

namespace {

// Beyond what the purchase setup fills in, this one names an outer page, a second page and a
// productLines dataset with its caption.
SalespersonStatsSetup salesStatistics() {
    SalespersonStatsSetup s;
    s.caption = QStringLiteral("业务员销售统计");
    s.size = QSize(892, 586);
    s.outerPage = QStringLiteral("业务员销售明细");
    s.secondPage = QStringLiteral("业务业绩统计");
    s.periodCaption = QStringLiteral("查询日期：");
    s.queryCaption = QStringLiteral("查询");
    s.findCaption = QStringLiteral("查找");
    s.pages = {QStringLiteral("销售单据表"), QStringLiteral("销售商品汇总"), QStringLiteral("销售商品明细")};
    s.productCaption = QStringLiteral("商品销售明细：");
    s.documents = &TkorvexsDMForm::ADOQ_ywyxsdj;
    s.lines = &TkorvexsDMForm::ADOQ_djmxdjh;
    s.summary = &TkorvexsDMForm::ADOQ_ywyxshz;
    s.personSummary = &TkorvexsDMForm::ADOQ_ywyxshzX;
    s.productLines = &TkorvexsDMForm::ADOQ_ywyxshzmx;
    s.allLines = &TkorvexsDMForm::ADOQ_ywyxsmx;
    s.numberColumn = QStringLiteral("单据号");
    s.personColumn = QStringLiteral("业务员");
    s.partyColumn = QStringLiteral("客户名称");
    // The warehouse is called 仓库名称 in the document list but 仓库 in the list of all lines, hence the
    // separate lineWarehouseColumn below.
    s.warehouseColumn = QStringLiteral("仓库名称");
    s.lineNumberColumn = QStringLiteral("单据号");
    s.lineHandlerColumn = QStringLiteral("经办人");
    s.linePartyColumn = QStringLiteral("客户名称");
    s.lineWarehouseColumn = QStringLiteral("仓库");
    // The document kind stands in 单据说明, while the payment kind is looked up in 业务类型. The purchase
    // setup has both in one column.
    s.kindColumn = QStringLiteral("单据说明");
    s.firstKind = QStringLiteral("销售付款");
    s.secondKind = QStringLiteral("退货支出");
    s.paymentColumn = QStringLiteral("业务类型");
    s.paymentKind = QStringLiteral("现金");
    s.colouring = DocTypeColouring::SalespersonSales;
    // 业务类型 is kept out of the user's sight but is still named as paymentColumn above, so the query
    // has to go on returning it.
    s.hiddenDocumentColumns = {QStringLiteral("业务类型")};
    s.hiddenLineColumns = {QStringLiteral("编号"), QStringLiteral("单据号"), QStringLiteral("商品编号")};
    // The order is documents, lines of a document, summary, product lines, all lines. The second
    // table leaves out 商品编号, which hiddenLineColumns hides, and the fourth is filled here because
    // productLines is set.
    s.widths = {{
        {{"单据号", 80}, {"开单日期", 70}, {"业务员", 70}, {"仓库名称", 70}, {"单据说明", 70}, {"应收金额", 70},
         {"实收金额", 70}, {"操作员", 70}, {"客户名称", 100}, {"备注", 148}},
        {{"商品名称", 100}, {"规格型号", 140}, {"颜色", 100}, {"单位", 80}, {"单价", 80}, {"折扣率", 80},
         {"数量", 80}, {"总金额", 80}},
        {{"商品编号", 80}, {"商品名称", 100}, {"单位", 50}, {"销售数量", 60}, {"销售总金额", 70}, {"利润", 60},
         {"库存数量", 60}, {"规格型号", 70}, {"颜色", 50}, {"生产厂商", 100}, {"备注", 118}},
        {{"单据号", 90}, {"开单日期", 80}, {"业务员", 80}, {"单位", 60}, {"单价", 60}, {"数量", 60},
         {"总金额", 80}, {"利润", 68}, {"规格型号", 80}, {"颜色", 60}, {"客户名称", 100}},
        {{"单据号", 90}, {"销售日期", 70}, {"商品编号", 70}, {"商品名称", 100}, {"单价", 50}, {"数量", 50},
         {"总金额", 60}, {"利润", 60}, {"客户名称", 100}, {"单位", 50}, {"规格型号", 70}, {"颜色", 50},
         {"仓库", 60}, {"经办人", 60}},
    }};
    s.reprint = [](const QString& number) { ReprintSalesDocument(number); };
    return s;
}

// No size is given, so the dialog keeps the default of SalespersonFindSetup, unlike the purchase
// dialog with its 250 × 200.
SalespersonFindSetup salesFind() {
    SalespersonFindSetup s;
    s.partyCaption = QStringLiteral("客户名称：");
    s.warehouseCaption = QStringLiteral("仓库名称：");
    s.personCaption = QStringLiteral("业 务 员：");
    s.typeCaption = QStringLiteral("单据类型：");
    s.types = {QStringLiteral("所有单据"), QStringLiteral("销售单"), QStringLiteral("退货单"), QStringLiteral("付款单")};
    s.okCaption = QStringLiteral("查询");
    // Customers are picked in TxzkhForm, under a caller constant of this dialog's own; the
    // purchase dialog asks TxzghsForm for suppliers.
    s.openPartyPicker = [] { forms::get<TxzkhForm>().OpenPartyPicker(kSalespersonFindCustomerCaller); };
    return s;
}

}  // namespace

TywyxscxForm::TywyxscxForm(QWidget* parent) : SalespersonFindForm(salesFind(), parent) {
    setObjectName(QStringLiteral("ywyxscxForm"));
}

// The base constructor runs first and has to have created TabSheet2, since the performance page
// and its layout are placed on it here.
TywyxstjForm::TywyxstjForm(QWidget* parent) : SalespersonStatsForm(salesStatistics(), parent) {
    setObjectName(QStringLiteral("ywyxstjForm"));
    Performance = ui::named(new SalespersonPerformancePage(TabSheet2), "Performance");
    auto* layout = new QVBoxLayout(TabSheet2);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Performance);
    // The page knows nothing of the window around it, so its 退出 button is routed through this
    // callback to the window's own exit handler.
    Performance->onExit = [this] { SpeedButton4Click(); };
}

// the performance page starts empty
void TywyxstjForm::PrepareMore() { Performance->Prepare(); }

// Counterpart of PrepareMore: the page closes its two datasets and clears its chart, and the next
// Prepare opens them again.
void TywyxstjForm::CloseMore() { Performance->Close(); }

std::optional<SalespersonFindTerms> TywyxstjForm::RunFind() { return forms::get<TywyxscxForm>().RunFind(); }

// Titles name the salesperson of the main list, whatever the find dialog chose.
void TywyxstjForm::PrintPage(Page page, const db::Dataset& rows) {
    // A blank combo box counts as everyone, so the document page is then titled （所有业务员）销售明细单据表.
    const QString person = ComboBox1->currentText().trimmed().isEmpty() ? QStringLiteral("所有业务员")
                                                                         : ComboBox1->currentText().trimmed();
    const QString title = QStringLiteral("（") + person + QStringLiteral("）");
    switch (page) {
    case Documents:
        forms::get<TywyxsdjreportForm>().Print(title + QStringLiteral("销售明细单据表"), PeriodHeading(), rows);
        break;
    case Summary:
        forms::get<TywyxshzreportForm>().Print(title + QStringLiteral("商品销售汇总表"), PeriodHeading(), rows);
        break;
    case Lines:
        // The line page reuses the purchase line list and passes its own headings for the number
        // and date columns, 销售单号 and 销售日期.
        PrintPurchaseLineList(title + QStringLiteral("商品销售明细表"), PeriodHeading(), QStringLiteral("销售单号"),
                              QStringLiteral("销售日期"), rows);
        break;
    }
}

// Preparing also empties the table 业务员业绩, so performance figures from an earlier opening are gone.
// If a db::Error occurs, its text is shown and the window stays closed.
void PrepareSalespersonSalesWindow() {
    auto& w = forms::get<TywyxstjForm>();
    try {
        w.PrepareStatistics();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    ui::showModal(&w);
}
