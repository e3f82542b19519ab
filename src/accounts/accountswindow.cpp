/*
 * Builds the accounts window for either side and runs its document tab. The constructor lays out
 * four tabs from the texts, names and widths of an AccountsSide, then lets the statistics code
 * attach to the finished widgets. On tab 1 a query opens the side's list, filters it by party and
 * then loads the lines of the current document; later actions start from that current row. The
 * list and lines datasets belong to the side and the data module, not to the window, so closing
 * must drop the filter and close them. Prepare has to run before each showing, because the same
 * window object is used again.
 */
#include "accounts/accountswindow.h"

#include <QCursor>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/deletedocument.h"
#include "accounts/returnwhole.h"
#include "accounts/statisticstabs.h"
#include "accounts/viewdocument.h"
#include "accounts/wffk.h"
#include "app/checkright.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/dataset.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kPlaceholderDate = QStringLiteral("2010-01-01");
// Bound when there is no current document, so the lines query still opens and gives the grid its
// columns.
const QString kPlaceholderNumber = QStringLiteral("XXXYYYZZZ");

using ui::named;

// Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a party field
// could then click one.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption) {
    return ui::namedButton(caption, name, parent, ui::kNoAutoDefault);
}

// On the 17th this gives day 1 of the same month, written in the date fields' own format so that
// setDateText can take it.
QString firstOfMonth() {
    const QDate t = QDate::currentDate();
    return QDate(t.year(), t.month(), 1).toString(ui::DateEdit::kFormat);
}

}  // namespace

// The side is kept by reference and read again by the click handlers, so it must outlive the
// window.
AccountsWindow::AccountsWindow(const AccountsSide& side, QWidget* parent) : QDialog(parent), side_(side) {
    setWindowTitle(side.accountsCaption);
    // This replaces the whole flag set: only the hints named here remain, which leaves out the
    // minimize and maximize buttons.
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setFixedSize(892, 586);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // Counted up across tabs 2 to 4: SpeedButton30 to 32 on tab 2, 33 to 35 on tab 3, 36 and 37 on
    // tab 4. A button added in between shifts the names after it.
    int next = 30;   // names of the later tabs' buttons, clear of the pickers' own
    for (int t = 0; t < 4; ++t) {
        QWidget* sheet = new QWidget(PageControl1);
        sheet->setObjectName(QStringLiteral("TabSheet%1").arg(t + 1));
        TabSheet[t] = sheet;
        PageControl1->addTab(sheet, side.tabCaptions[t]);
        PartyEdit[t] = new QLineEdit(sheet);
        PartyEdit[t]->setObjectName(QString::fromUtf8(side.partyEditNames[t]));
        FromDate[t] = new ui::DateEdit(sheet);
        FromDate[t]->setObjectName(QString::fromUtf8(side.fromDateNames[t]));
        ToDate[t] = new ui::DateEdit(sheet);
        ToDate[t]->setObjectName(QString::fromUtf8(side.toDateNames[t]));
        PickerButton[t] = button(sheet, QString::fromUtf8(side.pickerButtonNames[t]), QStringLiteral("..."));
        PickerButton[t]->setFixedWidth(28);
        // The tip is the caption without its last character, so a caption such as 客户： would give
        // 客户.
        PickerButton[t]->setToolTip(side.partyCaption.trimmed().chopped(1));
        QueryButton[t] = button(sheet, QStringLiteral("BitBtn%1").arg(t + 1), QStringLiteral("查询"));
    }

    // ---- tab 1
    QWidget* t1 = TabSheet[0];
    SpeedButton1 = button(t1, "SpeedButton1", side.payCaption);
    SpeedButton2 = button(t1, "SpeedButton2", QStringLiteral("查看单据"));
    SpeedButton3 = button(t1, "SpeedButton3", QStringLiteral("删除单据"));
    SpeedButton4 = button(t1, "SpeedButton4", QStringLiteral("整单退货"));
    SpeedButton5 = button(t1, "SpeedButton5", QStringLiteral("单据过滤"));
    PrintButton[0] = button(t1, "SpeedButton7", QStringLiteral("打印"));
    ExitButton[0] = button(t1, "SpeedButton8", QStringLiteral("退出"));
    RadioButton1 = named(new QRadioButton(QStringLiteral("按日期排序"), t1), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("按类型排序"), t1), "RadioButton2");
    RadioButton1->setChecked(true);
    GroupBox1 = named(new QGroupBox(QStringLiteral("往来帐务列表"), t1), "GroupBox1");
    DBGrid1 = ui::documentGrid(GroupBox1, "DBGrid1");
    {
        int c = 0;
        for (int w : side.listWidths) DBGrid1->setColumnWidth(c++, w);
        // Hidden from view only; CurrentDocument still reads this field from the dataset.
        DBGrid1->setColumnHidden(QStringLiteral("仓库名称"));
        // a twelve-character number shows whole in this font, whatever width it was drawn for
        DBGrid1->setColumnFitsValues(QStringLiteral("单号"));
    }
    DBGrid1->setColourRule(PaintRowByDocType(side.colouring));
    Label5 = named(new QLabel(t1), "Label5");
    Label5->setStyleSheet(QStringLiteral("color: red;"));
    DBGrid2 = ui::documentGrid(t1, "DBGrid2");
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    const QStringList entries = side.filterEntries();
    // The position in the menu is the entry number handed to FilterEntryClick, so the side's
    // entries and its filterEntry must keep the same order. Object names count from one: entry 0
    // is N1.
    for (int i = 0; i < entries.size(); ++i) {
        QAction* a = PopupMenu1->addAction(entries[i]);
        a->setObjectName(QStringLiteral("N%1").arg(i + 1));
        ui::on(a, &QAction::triggered, this, [this, i] { FilterEntryClick(i); });
    }

    // Makes one tab's row of period, party, picker and query button; the party field takes the
    // spare width. The widgets must exist already, and extra may be null, as on tab 4. The row has
    // no parent until addLayout takes it over.
    auto queryBar = [&](int t, const QString& periodCaption, QWidget* extra) {
        auto* row = new QHBoxLayout;
        row->addWidget(new QLabel(periodCaption, TabSheet[t]));
        row->addWidget(FromDate[t]);
        row->addWidget(new QLabel(QStringLiteral("至"), TabSheet[t]));
        row->addWidget(ToDate[t]);
        row->addWidget(new QLabel(side.partyCaption, TabSheet[t]));
        row->addWidget(PartyEdit[t], 1);
        row->addWidget(PickerButton[t]);
        row->addWidget(QueryButton[t]);
        if (extra) row->addWidget(extra);
        return row;
    };
    // The layout moves both radio buttons into this widget. Radio buttons exclude each other among
    // siblings, so the pair needs a parent of its own.
    auto* sortChoice = new QWidget(t1);
    {
        auto* l = new QHBoxLayout(sortChoice);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(RadioButton1);
        l->addWidget(RadioButton2);
    }
    auto* l1 = new QVBoxLayout(t1);
    l1->addLayout(ui::buttonRow({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, PrintButton[0],
                                 ExitButton[0], ui::stretch}));
    l1->addLayout(queryBar(0, QStringLiteral("往来时间："), sortChoice));
    auto* g = new QVBoxLayout(GroupBox1);
    g->setContentsMargins(2, 2, 2, 2);
    g->addWidget(DBGrid1);
    auto* lower = new QWidget(t1);
    auto* ll = new QVBoxLayout(lower);
    ll->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QHBoxLayout;
    caption->addWidget(named(new QLabel(QStringLiteral("单据的详细信息："), lower), "Label4"));
    caption->addWidget(Label5, 1);
    ll->addLayout(caption);
    ll->addWidget(DBGrid2, 1);
    auto* splitter = new QSplitter(Qt::Vertical, t1);
    splitter->addWidget(GroupBox1);
    splitter->addWidget(lower);
    splitter->setSizes({300, 160});
    l1->addWidget(splitter, 1);

    // ---- tabs 2 and 3
    for (int s = 0; s < 2; ++s) {
        // s indexes the two-element arrays of the statistics tabs, t the four-element arrays of
        // all tabs: s = 1 is t = 2, the sheet named TabSheet3.
        const int t = s + 1;
        QWidget* sheet = TabSheet[t];
        AdvancedQueryButton[s] = button(sheet, QStringLiteral("SpeedButton%1").arg(next++), QStringLiteral("高级查询"));
        PrintButton[t] = button(sheet, QStringLiteral("SpeedButton%1").arg(next++), QStringLiteral("打印"));
        ExitButton[t] = button(sheet, QStringLiteral("SpeedButton%1").arg(next++), QStringLiteral("退出"));
        SummaryChoice[s] = new QRadioButton(QStringLiteral("汇总表"), sheet);
        // Tab 2 gets RadioButton3 and RadioButton4, tab 3 gets RadioButton5 and RadioButton6.
        SummaryChoice[s]->setObjectName(QStringLiteral("RadioButton%1").arg(3 + 2 * s));
        LinesChoice[s] = new QRadioButton(QStringLiteral("流水表"), sheet);
        LinesChoice[s]->setObjectName(QStringLiteral("RadioButton%1").arg(4 + 2 * s));
        SummaryChoice[s]->setChecked(true);
        StatisticsPages[s] = new QStackedWidget(sheet);
        // Grid names are taken in pairs: 0 and 1 for tab 2, 2 and 3 for tab 3. Name 4 is left for
        // the grid of tab 4.
        SummaryGrid[s] = ui::documentGrid(StatisticsPages[s], side.statisticsGridNames[2 * s]);
        LinesGrid[s] = ui::documentGrid(StatisticsPages[s], side.statisticsGridNames[2 * s + 1]);
        // Label10 and ProductLinesGrid are created only in this branch and stay null for a side
        // without productLines, so code using them must check first.
        if (s == 0 && side.productLines) {
            // the customer's summary with the lines of its current product beneath
            auto* page = new QSplitter(Qt::Vertical, StatisticsPages[s]);
            page->addWidget(SummaryGrid[s]);
            auto* lower = new QWidget(page);
            auto* ll = new QVBoxLayout(lower);
            ll->setContentsMargins(0, 0, 0, 0);
            Label10 = named(new QLabel(lower), "Label10");
            Label10->setStyleSheet(QStringLiteral("color: red;"));
            ProductLinesGrid = ui::documentGrid(lower, "DBGrid4");
            auto* caption = new QHBoxLayout;
            caption->addWidget(new QLabel(QStringLiteral("商品销售明细："), lower));
            caption->addWidget(Label10, 1);
            ll->addLayout(caption);
            ll->addWidget(ProductLinesGrid, 1);
            page->addWidget(lower);
            page->setSizes({260, 160});
            StatisticsPages[s]->addWidget(page);
        } else {
            StatisticsPages[s]->addWidget(SummaryGrid[s]);
        }
        // Added second on purpose: the toggle below relies on page 0 being the summary, alone or
        // in its splitter, and page 1 the lines.
        StatisticsPages[s]->addWidget(LinesGrid[s]);
        // The null check is for ProductLinesGrid. Where it exists, the pass for tab 3 sets the
        // same column again, which changes nothing.
        for (ui::DataGrid* g : {SummaryGrid[s], LinesGrid[s], ProductLinesGrid})
            if (g) g->setColumnFitsValues(QStringLiteral("单据号"));
        // One connection serves both choices, because checking 流水表 unchecks 汇总表 and so fires this
        // with on = false.
        ui::on(SummaryChoice[s], &QRadioButton::toggled, this,
               [this, s](bool on) { StatisticsPages[s]->setCurrentIndex(on ? 0 : 1); });
        auto* choice = new QWidget(sheet);
        auto* cl = new QHBoxLayout(choice);
        cl->setContentsMargins(0, 0, 0, 0);
        cl->addWidget(SummaryChoice[s]);
        cl->addWidget(LinesChoice[s]);
        auto* l = new QVBoxLayout(sheet);
        l->addLayout(ui::buttonRow({AdvancedQueryButton[s], PrintButton[t], ExitButton[t], ui::stretch}));
        l->addLayout(queryBar(t, QStringLiteral("查询时间："), choice));
        l->addWidget(StatisticsPages[s], 1);
    }
    // ---- tab 4
    {
        QWidget* sheet = TabSheet[3];
        PrintButton[3] = button(sheet, QStringLiteral("SpeedButton%1").arg(next++), QStringLiteral("打印"));
        ExitButton[3] = button(sheet, QStringLiteral("SpeedButton%1").arg(next++), QStringLiteral("退出"));
        AccountGrid = ui::documentGrid(sheet, side.statisticsGridNames[4]);
        auto* l = new QVBoxLayout(sheet);
        l->addLayout(ui::buttonRow({PrintButton[3], ExitButton[3], ui::stretch}));
        l->addLayout(queryBar(3, QStringLiteral("查询时间："), nullptr));
        l->addWidget(AccountGrid, 1);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(PageControl1);

    // Called after all four tabs are built, since it receives the window and may reach for any of
    // their widgets.
    AttachStatisticsTabs(*this);
    // These three are plain function members, so they can be replaced from outside. The click
    // handlers test them for being set before calling.
    ViewDocument = [this] { ViewAccountsDocument(*this); };
    DeleteDocument = [this] { DeleteAccountsDocument(*this); };
    ReturnWholeDocument = [this] {
        if (side_.party == PartyKind::Supplier)
            ReturnWholeReceipt(*this);
        else
            ReturnWholeSale(*this);
    };

    // Of the query and print buttons only those of tab 1 are connected in this constructor; the
    // loop below connects picker and exit for all four tabs.
    ui::on(QueryButton[0], &QPushButton::clicked, this, &AccountsWindow::BitBtn1Click);
    // The cell position is dropped in both handlers: they work from the current row of the list
    // dataset.
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid1CellClick(); });
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton2Click(); });
    ui::on(SpeedButton1, &QPushButton::clicked, this, &AccountsWindow::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &AccountsWindow::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &AccountsWindow::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &AccountsWindow::SpeedButton4Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &AccountsWindow::SpeedButton5Click);
    ui::on(PrintButton[0], &QPushButton::clicked, this, &AccountsWindow::SpeedButton7Click);
    for (int t = 0; t < 4; ++t) {
        ui::on(PickerButton[t], &QPushButton::clicked, this, [this, t] { PickerClick(t); });
        ui::on(ExitButton[t], &QPushButton::clicked, this, &AccountsWindow::ExitClick);
    }
}

// ---- opening and closing

void AccountsWindow::Prepare() {
    // Tabs 1 and 4 start with the side's text for all parties, tabs 2 and 3 with an empty field.
    // The period runs from the first of the month to today.
    for (int t = 0; t < 4; ++t) {
        PartyEdit[t]->setText(t == 0 || t == 3 ? side_.allParties : QString());
        FromDate[t]->setDateText(firstOfMonth());
        ToDate[t]->setDate(QDate::currentDate());
    }
    for (QRadioButton* r : SummaryChoice) r->setChecked(true);
    RadioButton1->setChecked(true);
    Label5->clear();
    // Both ends of the period are the placeholder day, so the list opens with its columns but
    // without the rows of the period shown in the fields. Those wait for 查询.
    OpenDocumentList(kPlaceholderDate, kPlaceholderDate, false);
    RefreshDocumentLines();
    // The hooks run in the order they were added, after the shared fields are reset, so they see
    // the fresh period and party texts.
    for (const auto& f : OnPrepare) f();
    PageControl1->setCurrentIndex(0);
    // Set explicitly because a choice that was already checked emits no toggled signal and would
    // leave the page as it was.
    for (QStackedWidget* p : StatisticsPages) p->setCurrentIndex(0);
}

// The caption comes after Prepare and replaces the one from the constructor, since one window
// serves more than one command.
void AccountsWindow::Open(const QString& caption) {
    Prepare();
    setWindowTitle(caption);
    ui::showModal(this);
}

// The list's filter is dropped before closing so that the next opening does not inherit it. The
// hooks of the other tabs run last, and an exception from an earlier step skips them.
void AccountsWindow::CloseDatasets() {
    auto& list = side_.list();
    list.clearFilter();
    list.close();
    korvexsDMForm().ADOQ_djmxdjh.close();
    for (const auto& f : OnClose) f();
}

// Ends with accept, which does not pass through reject, so the datasets are closed once. If
// closing them throws, the window stays open.
void AccountsWindow::ExitClick() {
    CloseDatasets();
    accept();
}

// Qt calls this itself for the close box and Escape, not through ui::on, so CloseDatasets is put
// under ui::guarded here.
void AccountsWindow::reject() {
    ui::guarded([this] { CloseDatasets(); });
    QDialog::reject();
}

// ---- tab 1

void AccountsWindow::OpenDocumentList(const QString& from, const QString& to, bool byKind) {
    // The list is closed before its filter and SQL change, so neither acts on open rows. The SQL
    // goes in before time1 and time2, which are parameters of that text; byKind selects the
    // variant of it.
    auto& list = side_.list();
    list.close();
    list.clearFilter();
    list.setSql(side_.listSql(byKind));
    list.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
    DBGrid1->setDataset(&list);
}

bool AccountsWindow::HasDocumentRow() const {
    const auto& list = side_.list();
    return list.isOpen() && !list.isEmpty();
}

// Gives the row's texts in strings of their own, so the result stays usable after the list moves,
// is refiltered or closes. The party's field name depends on the side.
std::optional<AccountsWindow::Document> AccountsWindow::CurrentDocument() const {
    if (!HasDocumentRow()) return std::nullopt;
    const auto& list = side_.list();
    return Document{list.fieldText(QStringLiteral("单号")), list.fieldText(side_.partyColumn),
                    list.fieldText(QStringLiteral("类型")), list.fieldText(QStringLiteral("仓库名称"))};
}

void AccountsWindow::BitBtn1Click() {
    ui::BusyCursor busy;
    OpenDocumentList(FromDate[0]->dateText(), ToDate[0]->dateText(), RadioButton2->isChecked());
    const QString party = PartyEdit[0]->text().trimmed();
    // The filter must follow OpenDocumentList, which clears it. It matches part of a name, so
    // typing 张 keeps each party whose name contains it, unlike the account summary, which wants
    // the exact name.
    if (!side_.meansAll(party)) side_.list().setFilter(db::contains(side_.partyColumn, party));
    RefreshDocumentLines();
}

// Must be called after anything that changes the list's rows, filter or current row, or the label
// and the lines would belong to another document. The lines query is closed, given the number and
// opened again.
void AccountsWindow::RefreshDocumentLines() {
    auto& lines = korvexsDMForm().ADOQ_djmxdjh;
    const auto doc = CurrentDocument();
    Label5->setText(doc ? doc->number + QStringLiteral("  ") + doc->party : QString());
    lines.close();
    lines.param(QStringLiteral("djh"), doc ? doc->number : kPlaceholderNumber).open();
    DBGrid2->setDataset(&lines);
    // Comes after opening, because the layout goes through the fields of the open query.
    LayOutLines();
}

void AccountsWindow::LayOutLines() {
    const auto& lines = korvexsDMForm().ADOQ_djmxdjh;
    for (const QString& name : lines.fieldNames()) {
        // lineColumns and lineWidths run in parallel: a field at position 2 of the first takes
        // width 2 of the second. A field that is not listed gives -1 and is hidden, so a new field
        // of the query stays out of sight until both lists name it.
        const int i = side_.lineColumns.indexOf(name);
        DBGrid2->setColumnHidden(name, i < 0);
        if (i >= 0) DBGrid2->setColumnWidth(name, side_.lineWidths[i]);
    }
}

void AccountsWindow::DBGrid1CellClick() { RefreshDocumentLines(); }

void AccountsWindow::DocumentRemoved() {
    auto& list = side_.list();
    // A closed list is not reopened; CurrentDocument then gives nothing, and the label and lines
    // become empty.
    if (list.isOpen()) list.refresh();
    RefreshDocumentLines();
}

bool AccountsWindow::MayChangeAccounts() const { return CheckRight(side_.accountsRight); }

void AccountsWindow::SpeedButton1Click() {
    const auto doc = CurrentDocument();
    // The row is tested before the right, so a click on an empty list ends quietly without asking
    // for the right.
    if (!doc || !MayChangeAccounts()) return;
    OpenPaymentDialog(side_.paymentSide, doc->party);
}

// Viewing asks for no accounts right, unlike payment, deletion and whole return.
void AccountsWindow::SpeedButton2Click() {
    if (HasDocumentRow() && ViewDocument) ViewDocument();
}

void AccountsWindow::SpeedButton3Click() {
    // The order of the tests matters: the right is asked only when there is a row, and the action
    // runs only after it is granted.
    if (HasDocumentRow() && MayChangeAccounts() && DeleteDocument) DeleteDocument();
}

void AccountsWindow::SpeedButton4Click() {
    if (HasDocumentRow() && MayChangeAccounts() && ReturnWholeDocument) ReturnWholeDocument();
}

void AccountsWindow::SpeedButton5Click() { PopupMenu1->popup(QCursor::pos()); }

// The entry's filter replaces the one in force, including the party filter set by 查询, while the
// period stays because it is part of the SQL. An entry with an empty filter, once the old one is
// cleared, shows the whole period.
void AccountsWindow::FilterEntryClick(int entry) {
    auto& list = side_.list();
    if (!list.isOpen()) return;
    list.clearFilter();
    const db::Filter f = side_.filterEntry(entry);
    if (!f.isEmpty()) list.setFilter(f);
    RefreshDocumentLines();
}

// Title and heading are built from the fields of tab 1, while the rows come from the list dataset
// itself.
void AccountsWindow::SpeedButton7Click() {
    const QString heading = QStringLiteral("统计日期：") + FromDate[0]->dateText() + QStringLiteral(" 至 ") +
                            ToDate[0]->dateText();
    ShowReportPreview(side_.renderList(side_.listTitle(PartyEdit[0]->text()), heading, side_.reportColumns, side_.list()));
}

// pickerCodes has one code for each tab, in the order of PartyEdit.
void AccountsWindow::PickerClick(int tab) { side_.openPicker(side_.pickerCodes[tab]); }

// ---- the two windows

TwlzwghsForm::TwlzwghsForm(QWidget* parent) : AccountsWindow(AccountsSide::Supplier(), parent) {
    setObjectName(QStringLiteral("wlzwghsForm"));
}

TwlzwkhForm::TwlzwkhForm(QWidget* parent) : AccountsWindow(AccountsSide::Customer(), parent) {
    setObjectName(QStringLiteral("wlzwkhForm"));
}

// Resets the window without showing it, for callers that show it themselves; Open runs the same
// Prepare on its own.
void PrepareSupplierAccountsWindow() { forms::get<TwlzwghsForm>().Prepare(); }
void PrepareCustomerAccountsWindow() { forms::get<TwlzwkhForm>().Prepare(); }

void OpenSupplierAccountsWindow(const QString& caption) { forms::get<TwlzwghsForm>().Open(caption); }
void OpenCustomerAccountsWindow(const QString& caption) { forms::get<TwlzwkhForm>().Open(caption); }
