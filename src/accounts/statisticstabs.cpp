/*
 * Fills, filters and prints the goods and returns tabs of an accounts window, supplier or
 * customer, and prints its account summary tab. A query reads the tab's dates and party text,
 * reopens the view's dataset for that period, then filters it by party and hands it to the grid.
 * The window's side supplies datasets, column widths, captions and renderers, so the same code
 * serves both windows. The index s (0 or 1) picks a pair of views, while the date and party fields
 * go by tab, s + 1. The product lines take their keys from the summary's current row, so the
 * summary has to be opened first.
 */
#include "accounts/statisticstabs.h"

#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "accounts/accountsummary.h"
#include "accounts/accountswindow.h"
#include "accounts/viewdocument.h"
#include "accounts/wlzwgjcx.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/dataset.h"
#include "report/report.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

const QString kPlaceholderDate = QStringLiteral("2010-01-01");
const QString kPlaceholderCode = QStringLiteral("XXXYYYZZZ");
// Dynamic properties of the window that keep the period of the last goods query, apart from the
// date fields, which the user may have edited since.
const char* const kQueriedFrom = "goodsQueriedFrom";
const char* const kQueriedTo = "goodsQueriedTo";

using View = AccountsSide::StatisticsView;

// The side's views lie in pairs, summary then flow: s = 1 with flow gives 2 * 1 + 1 = 3, the
// returns flow.
const View& viewOf(const AccountsWindow& w, int s, bool flow) { return w.side().statisticsViews[2 * s + (flow ? 1 : 0)]; }

ui::DataGrid* gridOf(AccountsWindow& w, int s, bool flow) { return flow ? w.LinesGrid[s] : w.SummaryGrid[s]; }

void openView(AccountsWindow& w, int s, bool flow, const QString& from, const QString& to, const QString& party) {
    const View& v = viewOf(w, s, flow);
    db::Dataset& rows = v.rows();
    rows.close();
    // The old filter goes before the reopening, so that a party from an earlier query can't hide
    // rows of this one; an empty party leaves the view unfiltered.
    rows.clearFilter();
    rows.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
    if (!party.isEmpty()) rows.setFilter(db::contains(v.partyColumn, party));
    ui::DataGrid* grid = gridOf(w, s, flow);
    grid->setDataset(&rows);
    int c = 0;
    for (int width : v.widths) grid->setColumnWidth(c++, width);
}

void openProductLines(AccountsWindow& w, const QString& from, const QString& to) {
    if (!w.ProductLinesGrid) return;
    db::Dataset& summary = viewOf(w, 0, false).rows();
    // With no summary row the caption is blank and both keys take kPlaceholderCode, so the query
    // still reopens and the previous product's lines don't stay in the grid.
    const bool any = summary.isOpen() && !summary.isEmpty();
    w.Label10->setText(any ? summary.fieldText(QStringLiteral("商品名称")) : QString());
    auto& lines = korvexsDMForm().ADOQ_khxfhzmx;
    lines.close();
    lines.param(QStringLiteral("time1"), from)
        .param(QStringLiteral("time2"), to)
        .param(QStringLiteral("spbh"), any ? summary.fieldText(QStringLiteral("商品编号")) : kPlaceholderCode)
        .param(QStringLiteral("khmc"), any ? summary.fieldText(QStringLiteral("客户名称")) : kPlaceholderCode)
        .open();
    w.ProductLinesGrid->setDataset(&lines);
    int c = 0;
    for (int width : {120, 100, 100, 80, 80, 80, 80, 100, 80}) w.ProductLinesGrid->setColumnWidth(c++, width);
}

void prepare(AccountsWindow& w) {
    for (int s = 0; s < 2; ++s)
        for (bool flow : {false, true}) openView(w, s, flow, kPlaceholderDate, kPlaceholderDate, {});
    // Stored here as well, so that a click on the summary before the first 查询 finds a period to
    // use.
    w.setProperty(kQueriedFrom, kPlaceholderDate);
    w.setProperty(kQueriedTo, kPlaceholderDate);
    openProductLines(w, kPlaceholderDate, kPlaceholderDate);
    ClearAccountSummary(w);
}

void close(AccountsWindow& w) {
    for (const View& v : w.side().statisticsViews) {
        v.rows().clearFilter();
        v.rows().close();
    }
    korvexsDMForm().ADOQ_khxfhzmx.close();
}

// The number of the current row of a line list, when it has one.
void reprintFrom(const db::Dataset* rows) {
    if (!rows || !rows->isOpen() || rows->isEmpty()) return;
    ReprintSalesDocument(rows->fieldText(QStringLiteral("单据号")));
}

QString periodCaption(const AccountsWindow& w, int tab) {
    return QStringLiteral("查询日期：") + w.FromDate[tab]->dateText() + QStringLiteral("至") + w.ToDate[tab]->dateText();
}

}  // namespace

void QueryStatistics(AccountsWindow& w, int s) {
    ui::BusyCursor busy;
    const int tab = s + 1;
    const QString from = w.FromDate[tab]->dateText(), to = w.ToDate[tab]->dateText();
    const QString party = w.PartyEdit[tab]->text().trimmed();
    openView(w, s, false, from, to, party);
    // Product lines belong to the goods summary alone. They open after openView has filtered it,
    // because the filter decides which row is current.
    if (s == 0) {
        w.setProperty(kQueriedFrom, from);
        w.setProperty(kQueriedTo, to);
        openProductLines(w, from, to);
    }
    openView(w, s, true, from, to, party);
}

void FollowSummaryProduct(AccountsWindow& w) {
    // the period of the tab's last 查询, which the summary shows
    openProductLines(w, w.property(kQueriedFrom).toString(), w.property(kQueriedTo).toString());
}

void AdvancedStatisticsQuery(AccountsWindow& w, int s) {
    const int tab = s + 1;
    const QString party = w.PartyEdit[tab]->text().trimmed();
    if (party.isEmpty()) {
        ui::warn(w.side().choosePartyText);
        w.PartyEdit[tab]->setFocus();
        return;
    }
    // The cast gives both arms of the conditional the common base type; the two dialogs are
    // otherwise different classes.
    AccountsAdvancedQuery& d = w.side().party == PartyKind::Supplier
                                   ? static_cast<AccountsAdvancedQuery&>(forms::get<TwlzwghsgjcxForm>())
                                   : forms::get<TwlzwkhgjcxForm>();
    d.Edit1->clear();
    d.Label3->setText(w.FromDate[tab]->dateText() + QStringLiteral(" 至 ") + w.ToDate[tab]->dateText());
    d.Label5->setText(party);
    d.QueryKind = tab;
    d.setWindowTitle(w.side().advancedCaptions[s]);
    ui::showModal(&d);
}

std::shared_ptr<const report::Document> RenderStatistics(AccountsWindow& w, int s) {
    // The 打印 choice selects the view, and the renderer gets the dataset behind that grid rather
    // than a new query.
    const View& v = viewOf(w, s, w.LinesChoice[s]->isChecked());
    return v.render(v.printTitle, periodCaption(w, s + 1), v.rows());
}

std::shared_ptr<const report::Document> RenderAccountSummary(AccountsWindow& w) {
    const AccountsSide& side = w.side();
    db::Dataset& rows = side.party == PartyKind::Supplier ? korvexsDMForm().ADODS_ghszw : korvexsDMForm().ADODS_khzw;
    return side.renderAccounts(side.accountsPrintTitle, periodCaption(w, 3), rows);
}

void AttachStatisticsTabs(AccountsWindow& w) {
    // Call once per window: a second call would add every callback and connection again.
    w.OnPrepare.push_back([&w] { prepare(w); });
    w.OnClose.push_back([&w] { close(w); });
    for (int s = 0; s < 2; ++s) {
        ui::on(w.QueryButton[s + 1], &QPushButton::clicked, &w, [&w, s] { QueryStatistics(w, s); });
        ui::on(w.AdvancedQueryButton[s], &QPushButton::clicked, &w, [&w, s] { AdvancedStatisticsQuery(w, s); });
        ui::on(w.PrintButton[s + 1], &QPushButton::clicked, &w, [&w, s] { ShowReportPreview(RenderStatistics(w, s)); });
    }
    ui::on(w.QueryButton[3], &QPushButton::clicked, &w, [&w] { BuildAccountSummary(w); });
    ui::on(w.PrintButton[3], &QPushButton::clicked, &w, [&w] { ShowReportPreview(RenderAccountSummary(w)); });
    // Tested while wiring, so the window must have created its grids by now. A window without the
    // product grid gets neither the row following nor the double clicks.
    if (w.ProductLinesGrid) {
        ui::on(w.SummaryGrid[0], &ui::DataGrid::cellClicked, &w, [&w](int, int) { FollowSummaryProduct(w); });
        for (ui::DataGrid* g : {w.ProductLinesGrid, w.LinesGrid[0], w.LinesGrid[1]})
            ui::on(g, &ui::DataGrid::cellDoubleClicked, &w, [g](int, int) { reprintFrom(g->dataset()); });
    }
}
