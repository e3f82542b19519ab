/*
 * Fits the general document query window to purchase receipts by handing it a table of captions,
 * datasets and column widths, and by overriding the few steps that differ. Previewing reads one
 * stored receipt by its number, first the header and then the lines, and passes both to the shared
 * printout. The list views are printed from the rows the base window supplies.
 */
#include "purchasing/cgdjcx.h"

#include "purchasing/cgjhhzreport.h"
#include "purchasing/cgjhmxreport.h"
#include "purchasing/cgjhreport.h"
#include "purchasing/cgth.h"
#include "purchasing/cgthgjcx.h"
#include "purchasing/registration.h"
#include "purchasing/wlzwghsreport.h"
#include "ui/forms.h"

namespace {

// The datasets are given as pointers to members of the data module, so building the setup needs no
// module object and opens nothing.
DocumentQuerySetup purchaseQuery() {
    DocumentQuerySetup s;
    s.caption = QStringLiteral("采购单据查询");
    s.searchCaption = QStringLiteral("按供货商/单据号查询：");
    s.productCaption = QStringLiteral("商品采购明细：");
    s.partyColumn = QStringLiteral("供货商名称");
    s.documents = &TkorvexsDMForm::ADOQ_yshjhd;
    s.lines = &TkorvexsDMForm::ADOQ_djmxdjh;
    s.summary = &TkorvexsDMForm::ADOQ_jhdhz;
    s.partySummary = &TkorvexsDMForm::ADOQ_jhdhzX;
    s.productLines = &TkorvexsDMForm::ADOQ_jhdhzmx;
    s.allLines = &TkorvexsDMForm::ADOQ_jhdmx;
    s.openSummary = &TkorvexsDMForm::OpenReceiptSummary;
    s.hiddenLineColumns = {QStringLiteral("编号"), QStringLiteral("单据号"), QStringLiteral("折扣率")};
    // Widths go by position, one row for each grid, so a changed column order in a query means
    // changing its row here too.
    s.columnWidths = {{
        {100, 80, 140, 80, 70, 70, 70, 70, 60, 90, 60, 60, 120},   // receipts
        {40, 100, 90, 150, 90, 50, 40, 60, 40, 60, 70},             // their lines
        {90, 150, 40, 60, 70, 60, 90, 50, 100, 100},                 // by product
        {140, 80, 100, 60, 60, 70, 40, 90, 50, 70, 60},              // that product's purchases
        {80, 100, 90, 150, 60, 60, 70, 40, 90, 50, 70, 60, 140},     // every line
    }};
    s.reentryRefusal = QStringLiteral("本退货窗口是从采购单据查询中打开的，请关闭本窗口后在采购单据查询中选择要退货的单据！");
    return s;
}

}  // namespace

TcgdjcxForm::TcgdjcxForm(QWidget* parent) : DocumentQueryForm(purchaseQuery(), parent) {
    setObjectName(QStringLiteral("cgdjcxForm"));
}

void TcgdjcxForm::PreviewPurchaseDocument(const QString& number) {
    auto& dm = korvexsDMForm();
    // The header query is closed before its number is bound, since an earlier preview may have
    // used it.
    auto& header = dm.ADOQ_djhzdjh;
    header.close();
    header.param(QStringLiteral("djh"), number).open();
    // An unknown number prints nothing and shows no message.
    if (header.isEmpty()) {
        header.close();
        return;
    }
    TradePrintout p;
    p.kind = TradePrintout::Kind::PurchaseReceipt;
    p.number = number;
    p.warehouse = header.fieldText(QStringLiteral("仓库名称"));
    p.handler = header.fieldText(QStringLiteral("经办人"));
    p.date = header.fieldText(QStringLiteral("开单日期"));
    p.party = header.fieldText(QStringLiteral("客户名称"));
    p.note = TradeDocumentNote(header.field(QStringLiteral("欠款金额")).toDouble(),
                               header.field(QStringLiteral("优惠金额")).toDouble());
    p.due = header.field(QStringLiteral("应付金额")).toDouble();
    p.paid = header.field(QStringLiteral("实付金额")).toDouble();
    p.operatorName = header.fieldText(QStringLiteral("操作员"));
    p.remark = header.fieldText(QStringLiteral("备注"));
    header.close();
    // These lines come from ADOQ_djmxdjh1, not from ADOQ_djmxdjh, which feeds the query window's
    // own line list, so a preview leaves that list as it was.
    auto& lines = dm.ADOQ_djmxdjh1;
    lines.close();
    lines.param(QStringLiteral("djh"), number).open();
    PrintTradeDocument(p, lines);
}

void TcgdjcxForm::PrintView(View view, const db::Dataset& rows, const QString& heading) {
    // Summary and detail have fixed layouts of their own; the document list is told which four
    // text columns to print, and these names must match the fields in the rows.
    switch (view) {
    case Documents:
        PrintSupplierDocumentList(QStringLiteral("采购进货单据表"), heading,
                                  {QStringLiteral("开单日期"), QStringLiteral("供货商名称"), QStringLiteral("单据号"),
                                   QStringLiteral("单据类型")},
                                  rows);
        break;
    case Summary: PrintPurchaseSummaryList(QStringLiteral("采购进货汇总表"), heading, rows); break;
    case Detail:
        PrintPurchaseLineList(QStringLiteral("采购进货明细表"), heading, QStringLiteral("进货单号"),
                              QStringLiteral("开单日期"), rows);
        break;
    }
}

// The constant tells the find dialog which window asked for it.
void TcgdjcxForm::OpenFind() { forms::get<TcgthgjcxForm>().OpenFind(kFindPurchaseQueryCaller); }

bool TcgdjcxForm::LoadForReturn(const QString& number, bool showReturnWindow) {
    // The flag picks between bringing up the return window and filling one that is already open.
    return LoadReceiptForReturn(number, showReturnWindow ? ReturnLoad::ShowWindow : ReturnLoad::IntoOpenWindow);
}

void OpenCgdjcx() { forms::get<TcgdjcxForm>().OpenQuery(2); }
