/*
 * Sets up the salesperson purchase window and its find dialog by filling two setup structures with
 * captions, datasets and column names. The shared base classes SalespersonStatsForm and
 * SalespersonFindForm take these and supply the behaviour. The window overrides two hooks: RunFind
 * opens the purchase dialog, and PrintPage sends the rows of a page to the matching report form.
 * PrepareSalespersonPurchaseWindow is the way in and loads the data before it shows the window.
 */
#include "statistics/ywycgtj.h"

#include "accounts/viewdocument.h"
#include "db/error.h"
#include "master/xzghs.h"
#include "statistics/registration.h"
#include "statistics/ywycgreport.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

// Column names in this setup are the ones the purchase queries return, so renaming a column in a
// query means changing it here and in the report forms too.
SalespersonStatsSetup purchaseStatistics() {
    SalespersonStatsSetup s;
    s.caption = QStringLiteral("业务员采购统计");
    s.size = QSize(815, 586);
    s.periodCaption = QStringLiteral("采购日期：");
    s.queryCaption = QStringLiteral("统计");
    s.findCaption = QStringLiteral("查询");
    s.pages = {QStringLiteral("业务员采购单据表"), QStringLiteral("商品采购汇总表"), QStringLiteral("商品采购明细表")};
    s.documents = &TkorvexsDMForm::ADOQ_ywycgdj;
    s.lines = &TkorvexsDMForm::ADOQ_djmxdjh;
    s.summary = &TkorvexsDMForm::ADOQ_ywycghz;
    s.personSummary = &TkorvexsDMForm::ADOQ_ywycghzX;
    s.allLines = &TkorvexsDMForm::ADOQ_ywycgmx;
    s.numberColumn = QStringLiteral("单号");
    s.personColumn = QStringLiteral("业务员");
    s.partyColumn = QStringLiteral("供货商");
    s.warehouseColumn = QStringLiteral("仓库");
    // The line list has its own set of names because its columns differ from the document list:
    // the person is 经办人 there, not 业务员.
    s.lineNumberColumn = QStringLiteral("单号");
    s.lineHandlerColumn = QStringLiteral("经办人");
    s.linePartyColumn = QStringLiteral("供货商");
    s.lineWarehouseColumn = QStringLiteral("仓库");
    s.kindColumn = QStringLiteral("业务类型");
    s.firstKind = QStringLiteral("采购进货");
    s.secondKind = QStringLiteral("采购退货");
    // Purchases keep the document kind and the payment kind in one column, 业务类型; the sales setup
    // uses two different columns.
    s.paymentColumn = QStringLiteral("业务类型");
    s.paymentKind = QStringLiteral("现金");
    s.colouring = DocTypeColouring::SalespersonPurchases;
    s.hiddenLineColumns = {QStringLiteral("编号"), QStringLiteral("单据号"), QStringLiteral("折扣率")};
    // Five width tables in the order documents, lines of a document, summary, product lines, all
    // lines. The fourth is empty because this setup names no productLines dataset.
    s.widths = {{
        {{"开单日期", 70}, {"业务员", 60}, {"业务类型", 60}, {"单号", 80}, {"应付金额", 60}, {"实付金额", 60},
         {"仓库", 60}, {"供货商", 100}, {"操作员", 60}, {"备注", 140}},
        {{"商品编号", 100}, {"商品名称", 143}, {"规格型号", 100}, {"颜色", 80}, {"单位", 80}, {"单价", 80},
         {"数量", 80}, {"总金额", 90}},
        {{"商品编号", 90}, {"商品名称", 136}, {"单位", 70}, {"规格型号", 90}, {"颜色", 70}, {"数量", 70},
         {"总金额", 90}, {"供货商名称", 136}},
        {},
        {{"单号", 80}, {"日期", 70}, {"供货商", 100}, {"商品编号", 80}, {"商品名称", 100}, {"仓库", 60},
         {"单位", 60}, {"单价", 60}, {"数量", 60}, {"总金额", 70}, {"规格", 70}, {"颜色", 60}, {"经办人", 60}},
    }};
    // The lambda captures nothing, so it stays valid after this local setup is gone.
    s.reprint = [](const QString& number) { ReprintPurchaseDocument(number); };
    return s;
}

SalespersonFindSetup purchaseFind() {
    SalespersonFindSetup s;
    s.partyCaption = QStringLiteral("供货商：");
    s.warehouseCaption = QStringLiteral("仓  库：");
    s.personCaption = QStringLiteral("业务员：");
    s.typeCaption = QStringLiteral("单  据：");
    s.types = {QStringLiteral("所有单据"), QStringLiteral("进货单"), QStringLiteral("退货单"), QStringLiteral("付款单")};
    s.okCaption = QStringLiteral("确定");
    s.size = QSize(250, 200);
    // The picker form is fetched when the lambda runs, not when the setup is built. The constant
    // tells OpenPartyPicker which dialog is asking.
    s.openPartyPicker = [] { forms::get<TxzghsForm>().OpenPartyPicker(kSalespersonFindSupplierCaller); };
    return s;
}

}  // namespace

TywycgcxForm::TywycgcxForm(QWidget* parent) : SalespersonFindForm(purchaseFind(), parent) {
    setObjectName(QStringLiteral("ywycgcxForm"));
}

TywycgtjForm::TywycgtjForm(QWidget* parent) : SalespersonStatsForm(purchaseStatistics(), parent) {
    setObjectName(QStringLiteral("ywycgtjForm"));
}

std::optional<SalespersonFindTerms> TywycgtjForm::RunFind() { return forms::get<TywycgcxForm>().RunFind(); }

// The rows come from the caller and PeriodHeading supplies the line under the title. There is no
// default branch, so a page other than these three prints nothing.
void TywycgtjForm::PrintPage(Page page, const db::Dataset& rows) {
    switch (page) {
    case Documents: forms::get<TywycgdjreportForm>().Print(QStringLiteral("业务员采购单据表"), PeriodHeading(), rows); break;
    case Summary: forms::get<TywycghzreportForm>().Print(QStringLiteral("业务员采购汇总表"), PeriodHeading(), rows); break;
    case Lines: forms::get<TywycgmxreportForm>().Print(QStringLiteral("业务员采购商品明细表"), PeriodHeading(), rows); break;
    }
}

// A database error while preparing is shown as a message and the window does not open. Other
// exceptions pass on to the caller.
void PrepareSalespersonPurchaseWindow() {
    auto& w = forms::get<TywycgtjForm>();
    try {
        w.PrepareStatistics();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Shown after the try block, so errors raised while the window is in use are not caught here.
    ui::showModal(&w);
}
