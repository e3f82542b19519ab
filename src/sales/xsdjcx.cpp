/*
 * Fits the shared document query window to sales. salesQuery() describes the window's datasets,
 * captions and column widths once, at construction, and DocumentQueryForm works from that
 * description. The overrides supply what differs for sales: previewing one stored document,
 * printing the current view as a list, opening the find dialog and loading a sale into the return
 * window. Datasets are reached through the data module, and layout is left to the report
 * functions.
 */
#include "sales/xsdjcx.h"

#include "data/tradedoc.h"
#include "sales/gkth.h"
#include "sales/gkthgjcx.h"
#include "sales/registration.h"
#include "sales/spxsreport.h"
#include "sales/wlzwkhreport.h"
#include "sales/xsdhzreport.h"
#include "sales/xsdmxreport.h"
#include "ui/forms.h"

namespace {

// The datasets are given as pointers to members, so the setup is tied to no particular data module
// instance.
DocumentQuerySetup salesQuery() {
    DocumentQuerySetup s;
    s.caption = QStringLiteral("销售单据查询");
    s.searchCaption = QStringLiteral("按客户/单据号查询：");
    s.productCaption = QStringLiteral("商品销售明细：");
    s.partyColumn = QStringLiteral("客户名称");
    s.documents = &TkorvexsDMForm::ADOQ_yshxsd;
    s.lines = &TkorvexsDMForm::ADOQ_djmxdjh;
    s.summary = &TkorvexsDMForm::ADOQ_xsdhz;
    s.partySummary = &TkorvexsDMForm::ADOQ_xsdhzX;
    s.productLines = &TkorvexsDMForm::ADOQ_xsdhzmx;
    s.allLines = &TkorvexsDMForm::ADOQ_xsdmx;
    s.openAllLines = &TkorvexsDMForm::OpenSaleLines;
    s.hiddenLineColumns = {QStringLiteral("编号"), QStringLiteral("单据号")};
    s.columnWidths = {{
        {90, 70, 110, 60, 60, 60, 60, 60, 60, 70, 60, 60, 150},                  // sales
        {40, 90, 100, 145, 100, 80, 80, 80, 80, 80, 80},                         // their lines
        {80, 100, 60, 70, 80, 60, 80, 60, 100, 135},                             // by product
        {125, 100, 100, 80, 80, 80, 80, 100, 80},                                // that product's sales
        {70, 90, 80, 80, 100, 60, 60, 70, 70, 60, 80, 60, 60, 60, 100},          // every line with its profit
    }};
    s.reentryRefusal = QStringLiteral("本退货窗口是从销售单据查询中打开的，请关闭本窗口后在销售单据查询中选择要退货的单据！");
    return s;
}

}  // namespace

TxsdjcxForm::TxsdjcxForm(QWidget* parent) : DocumentQueryForm(salesQuery(), parent) {
    setObjectName(QStringLiteral("xsdjcxForm"));
}

void TxsdjcxForm::PreviewSaleDocument(const QString& number) {
    auto& dm = korvexsDMForm();
    // An unknown number ends here, before the header is read, the line dataset is reopened or a
    // preview appears.
    if (!dm.mainADOC.readRow(QStringLiteral("select [单据号] from [单据汇总] where [单据号]=:djh"), {{"djh", number}}))
        return;
    const SalePrintout p = SalePrintoutOf(ReadTradeHeader(dm.mainADOC, number));
    auto& lines = dm.ADOQ_djmxdjh1;
    // Closed first, so that the lines are fetched again for the new number. ADOQ_djmxdjh1 is
    // separate from the ADOQ_djmxdjh set up as the window's lines, which therefore stay where they
    // are.
    lines.close();
    lines.param(QStringLiteral("djh"), number).open();
    PrintSaleDocument(p, lines);
}

void TxsdjcxForm::PrintView(View view, const db::Dataset& rows, const QString& heading) {
    switch (view) {
    case Documents:
        PrintCustomerDocumentList(QStringLiteral("商品销售单据表"), heading,
                                  {QStringLiteral("开单日期"), QStringLiteral("客户名称"), QStringLiteral("单据号"),
                                   QStringLiteral("单据类型")},
                                  rows);
        break;
    case Summary: PrintSalesSummaryList(heading, rows); break;
    case Detail: PrintSalesLineList(heading, rows); break;
    }
}

void TxsdjcxForm::OpenFind() { forms::get<TgkthgjcxForm>().OpenFind(kFindSalesQueryTarget); }

bool TxsdjcxForm::LoadForReturn(const QString& number, bool showReturnWindow) {
    return LoadSaleForReturn(number, showReturnWindow ? ReturnLoad::ShowWindow : ReturnLoad::IntoOpenWindow);
}

void OpenXsdjcx() { forms::get<TxsdjcxForm>().OpenQuery(2); }
