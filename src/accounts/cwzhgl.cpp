/*
 * Builds the finance window and loads, filters and prints its lists of expenses and income,
 * accounts and fixed assets. OpenFinance resets every field and list through PrepareFinance and
 * then shows the window modally. The lists come from datasets held by the data module, not by the
 * window, so Quit and reject both close them on leaving. Buttons open entry dialogs, and the
 * public refresh methods let a dialog bring a page up to date after saving. The asset totals and
 * the name of the listed account are kept in members between clicks.
 */
#include "accounts/cwzhgl.h"

#include <QComboBox>
#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/assetbook.h"
#include "accounts/ck.h"
#include "accounts/fysrhzreport.h"
#include "accounts/fysrmxreport.h"
#include "accounts/fysz.h"
#include "accounts/gdzcmxreport.h"
#include "accounts/jk.h"
#include "accounts/qcjz.h"
#include "accounts/srsz.h"
#include "accounts/xjyhhzreport.h"
#include "accounts/xjyhmxreport.h"
#include "accounts/yhzz.h"
#include "accounts/zcjs.h"
#include "accounts/zcqc.h"
#include "accounts/zczj.h"
#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

using ui::named;

// Stands for an item or account when none is chosen, so a detail query can open with its columns
// and no matching rows.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
const QString kPlaceholderDate = QStringLiteral("2010-01-01");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

// Year first with fixed width, so comparing these texts in SQL orders them as dates.
QString dayText(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

// A period: "从" the first date "至" the second, then its 查询 button.
QHBoxLayout* periodRow(QWidget* page, ui::DateEdit* from, ui::DateEdit* to, QPushButton* query) {
    // The places matter to callers: the query button is item 4 and the stretch item 5. A widget
    // inserted at 5 lands right after the button, and one added at the end sits beyond the stretch
    // at the right edge.
    return ui::buttonRow({new QLabel(QStringLiteral("从"), page), from, new QLabel(QStringLiteral("至"), page), to,
                          query, ui::stretch});
}

// A handler filter: none for 所有员工, else the handler's rows alone.
void applyHandlerFilter(db::Dataset& ds, QComboBox* box) {
    // The old filter is removed first, so choosing 所有员工 shows every row again. The dataset may be
    // open or closed.
    ds.clearFilter();
    if (box->currentText() != kAllEmployees) ds.setFilter(db::equals(QStringLiteral("经办人"), box->currentText()));
}

void fillEmployeeFilter(QComboBox* box) {
    FillEmployeeChoices(box);
    // Inserted after the employees are filled in, so it stands at index 0, which PrepareFinance
    // selects as the starting choice.
    box->insertItem(0, kAllEmployees);
}

}  // namespace

// Only builds the controls and connects them; the lists get their rows in PrepareFinance. Pages
// are created in the order of the indexes that ShowPage takes.
TcwzhglForm::TcwzhglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cwzhglForm"));
    setWindowTitle(QStringLiteral("财务报表管理"));
    resize(900, 620);

    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("费用及收入"));
    SpeedButton2 = button(this, "SpeedButton2", QStringLiteral("现金银行"));
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("固定资产"));
    SpeedButton4 = button(this, "SpeedButton4", QStringLiteral("财务报表"));
    PageControl1 = named(new QTabWidget(this), "PageControl1");
    // With the tabs hidden, the four side buttons are the way to change page.
    PageControl1->tabBar()->hide();
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    TabSheet3 = named(new QWidget(PageControl1), "TabSheet3");
    TabSheet4 = named(new QWidget(PageControl1), "TabSheet4");
    PageControl1->addTab(TabSheet1, QStringLiteral("费用及收入"));
    PageControl1->addTab(TabSheet2, QStringLiteral("现金银行"));
    PageControl1->addTab(TabSheet3, QStringLiteral("固定资产"));
    PageControl1->addTab(TabSheet4, QStringLiteral("财务报表"));

    // ---- page 0
    QWidget* p0 = TabSheet1;
    BitBtn1 = button(p0, "BitBtn1", QStringLiteral("增加费用"));
    BitBtn2 = button(p0, "BitBtn2", QStringLiteral("增加收入"));
    BitBtn3 = button(p0, "BitBtn3", QStringLiteral("打印"));
    BitBtn4 = button(p0, "BitBtn4", QStringLiteral("退出"));
    DateEdit1 = named(new ui::DateEdit(p0), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(p0), "DateEdit2");
    ComboBox1 = named(new QComboBox(p0), "ComboBox1");
    // These texts are passed on as the kind to RebuildExpenseIncomeSummary, which compares them
    // with kAllItems and 项目类型. Changing the wording here changes what is found.
    ComboBox1->addItems({kAllItems, QStringLiteral("费用"), QStringLiteral("收入")});
    BitBtn5 = button(p0, "BitBtn5", QStringLiteral("查询"));
    DBGrid1 = ui::documentGrid(p0, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {150, 100, 100, 252});
    Label1 = named(new QLabel(p0), "Label1");
    ComboBox2 = named(new QComboBox(p0), "ComboBox2");
    BitBtn6 = button(p0, "BitBtn6", QStringLiteral("查询"));
    DBGrid2 = ui::documentGrid(p0, "DBGrid2");
    ui::setColumnWidths(DBGrid2, {100, 100, 100, 100, 200});
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("费用及收入统计表"));
    N2 = PopupMenu1->addAction(QStringLiteral("费用及收入明细表"));
    auto* l0 = new QVBoxLayout(p0);
    l0->addLayout(ui::buttonRow({BitBtn1, BitBtn2, BitBtn3, BitBtn4, ui::stretch}));
    auto* period0 = periodRow(p0, DateEdit1, DateEdit2, BitBtn5);
    // Position 5 is between the query button and the stretch, so the kind box stays on the left.
    period0->insertWidget(5, ComboBox1);
    l0->addLayout(period0);
    l0->addWidget(DBGrid1, 1);
    l0->addLayout(ui::buttonRow({Label1, ui::stretch, new QLabel(QStringLiteral("业务员名称："), p0), ComboBox2, BitBtn6}));
    l0->addWidget(DBGrid2, 1);

    // ---- page 1
    QWidget* p1 = TabSheet2;
    BitBtn7 = button(p1, "BitBtn7", QStringLiteral("出款"));
    BitBtn8 = button(p1, "BitBtn8", QStringLiteral("进款"));
    BitBtn9 = button(p1, "BitBtn9", QStringLiteral("期初建帐"));
    BitBtn10 = button(p1, "BitBtn10", QStringLiteral("银行转帐"));
    BitBtn11 = button(p1, "BitBtn11", QStringLiteral("打印"));
    BitBtn12 = button(p1, "BitBtn12", QStringLiteral("退出"));
    DBGrid3 = ui::documentGrid(p1, "DBGrid3");
    DBGrid3->setColumnHidden(QStringLiteral("编号"));
    DBGrid3->setColumnWidth(QStringLiteral("科目名称"), 202);
    DBGrid3->setColumnWidth(QStringLiteral("累计余额"), 150);
    DBGrid3->setColumnWidth(QStringLiteral("附加说明"), 250);
    DateEdit3 = named(new ui::DateEdit(p1), "DateEdit3");
    DateEdit4 = named(new ui::DateEdit(p1), "DateEdit4");
    BitBtn13 = button(p1, "BitBtn13", QStringLiteral("查询"));
    ComboBox3 = named(new QComboBox(p1), "ComboBox3");
    BitBtn14 = button(p1, "BitBtn14", QStringLiteral("打印明细"));
    DBGrid4 = ui::documentGrid(p1, "DBGrid4");
    DBGrid4->setColumnHidden(0);
    DBGrid4->setColumnHidden(QStringLiteral("科目名称"));
    DBGrid4->setColumnWidth(QStringLiteral("日期"), 70);
    DBGrid4->setColumnWidth(QStringLiteral("单据号"), 80);
    DBGrid4->setColumnFitsValues(QStringLiteral("单据号"));   // a document number shows whole
    DBGrid4->setColumnWidth(QStringLiteral("单据类型"), 80);
    DBGrid4->setColumnWidth(QStringLiteral("金额"), 70);
    DBGrid4->setColumnWidth(QStringLiteral("经办人"), 70);
    DBGrid4->setColumnWidth(QStringLiteral("供货商/客户"), 100);
    DBGrid4->setColumnWidth(QStringLiteral("备注"), 128);
    auto* l1 = new QVBoxLayout(p1);
    l1->addLayout(ui::buttonRow({BitBtn7, BitBtn8, BitBtn9, BitBtn10, BitBtn11, BitBtn12, ui::stretch}));
    l1->addWidget(DBGrid3, 1);
    auto* period1 = periodRow(p1, DateEdit3, DateEdit4, BitBtn13);
    // The label takes position 5 and the box 6, both ahead of the stretch. BitBtn14 is added after
    // it and so stands at the right.
    period1->insertWidget(5, new QLabel(QStringLiteral("经办人："), p1));
    period1->insertWidget(6, ComboBox3);
    period1->addWidget(BitBtn14);
    l1->addLayout(period1);
    l1->addWidget(DBGrid4, 1);

    // ---- page 2
    QWidget* p2 = TabSheet3;
    BitBtn15 = button(p2, "BitBtn15", QStringLiteral("资产增加"));
    BitBtn16 = button(p2, "BitBtn16", QStringLiteral("资产减少"));
    BitBtn17 = button(p2, "BitBtn17", QStringLiteral("期初建帐"));
    BitBtn18 = button(p2, "BitBtn18", QStringLiteral("打印"));
    BitBtn19 = button(p2, "BitBtn19", QStringLiteral("退出"));
    DateEdit5 = named(new ui::DateEdit(p2), "DateEdit5");
    DateEdit6 = named(new ui::DateEdit(p2), "DateEdit6");
    BitBtn20 = button(p2, "BitBtn20", QStringLiteral("查询"));
    Label7 = named(new QLabel(p2), "Label7");
    DBGrid5 = ui::documentGrid(p2, "DBGrid5");
    DBGrid5->setColumnHidden(0);
    ui::setColumnWidths(DBGrid5, {100, 90, 90, 90, 230}, 1);
    auto* l2 = new QVBoxLayout(p2);
    l2->addLayout(ui::buttonRow({BitBtn15, BitBtn16, BitBtn17, BitBtn18, BitBtn19, ui::stretch}));
    auto* period2 = periodRow(p2, DateEdit5, DateEdit6, BitBtn20);
    period2->addWidget(Label7);
    l2->addLayout(period2);
    l2->addWidget(DBGrid5, 1);

    // ---- page 3
    buildStatementPages();

    auto* left = new QVBoxLayout;
    for (QPushButton* b : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4}) {
        b->setMinimumHeight(48);
        left->addWidget(b);
    }
    left->addStretch(1);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left);
    layout->addWidget(PageControl1, 1);

    ui::on(SpeedButton1, &QPushButton::clicked, this, [this] { ShowPage(0); });
    ui::on(SpeedButton2, &QPushButton::clicked, this, [this] { ShowPage(1); });
    ui::on(SpeedButton3, &QPushButton::clicked, this, [this] { ShowPage(2); });
    ui::on(SpeedButton4, &QPushButton::clicked, this, [this] { ShowPage(3); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TcwzhglForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcwzhglForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TcwzhglForm::BitBtn3Click);
    ui::on(N1, &QAction::triggered, this, &TcwzhglForm::N1Click);
    ui::on(N2, &QAction::triggered, this, &TcwzhglForm::N2Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TcwzhglForm::BitBtn5Click);
    // Choosing a kind runs the full query again, since the summary is grouped and stored for one
    // kind. The handler box below only filters rows that are already loaded.
    ui::on(ComboBox1, &QComboBox::activated, this, &TcwzhglForm::BitBtn5Click);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid1Click(); });
    ui::on(ComboBox2, &QComboBox::activated, this, &TcwzhglForm::ComboBox2Change);
    ui::on(BitBtn6, &QPushButton::clicked, this, &TcwzhglForm::ComboBox2Change);
    ui::on(BitBtn7, &QPushButton::clicked, this, &TcwzhglForm::BitBtn7Click);
    ui::on(BitBtn8, &QPushButton::clicked, this, &TcwzhglForm::BitBtn8Click);
    ui::on(BitBtn9, &QPushButton::clicked, this, &TcwzhglForm::BitBtn9Click);
    ui::on(BitBtn10, &QPushButton::clicked, this, &TcwzhglForm::BitBtn10Click);
    ui::on(BitBtn11, &QPushButton::clicked, this, &TcwzhglForm::BitBtn11Click);
    // Clicking an account loads its movements through the same method as the query button.
    ui::on(DBGrid3, &ui::DataGrid::cellClicked, this, [this](int, int) { LoadMovements(); });
    ui::on(BitBtn13, &QPushButton::clicked, this, &TcwzhglForm::LoadMovements);
    ui::on(ComboBox3, &QComboBox::activated, this, &TcwzhglForm::ComboBox3Change);
    ui::on(BitBtn14, &QPushButton::clicked, this, &TcwzhglForm::BitBtn14Click);
    ui::on(BitBtn15, &QPushButton::clicked, this, &TcwzhglForm::BitBtn15Click);
    ui::on(BitBtn16, &QPushButton::clicked, this, &TcwzhglForm::BitBtn16Click);
    ui::on(BitBtn17, &QPushButton::clicked, this, &TcwzhglForm::BitBtn17Click);
    ui::on(BitBtn18, &QPushButton::clicked, this, &TcwzhglForm::BitBtn18Click);
    ui::on(BitBtn20, &QPushButton::clicked, this, &TcwzhglForm::BitBtn20Click);
    // Each page has its own exit button. BitBtn22 is created in buildStatementPages, which has
    // already run.
    for (QPushButton* b : {BitBtn4, BitBtn12, BitBtn19, BitBtn22}) ui::on(b, &QPushButton::clicked, this, &TcwzhglForm::Quit);
    ui::ExitGuard::install(this, [this] { Quit(); });
}

// ---- opening

void TcwzhglForm::PrepareFinance() {
    auto& dm = korvexsDMForm();
    const QDate today = QDate::currentDate();
    // The period starts as the current month so far: opened on the 17th, it runs from the 1st to
    // the 17th.
    const QDate first(today.year(), today.month(), 1);
    for (ui::DateEdit* d : {DateEdit1, DateEdit3, DateEdit5, DateEdit7, DateEdit9}) d->setDate(first);
    for (ui::DateEdit* d : {DateEdit2, DateEdit4, DateEdit6, DateEdit8, DateEdit10}) d->setDate(today);
    Label20->setText(dayText(today));
    Edit1->clear();

    fillEmployeeFilter(ComboBox2);
    fillEmployeeFilter(ComboBox3);
    // Setting the index from code does not emit `activated`, so no handler runs here and the lists
    // are loaded once, below.
    for (QComboBox* b : {ComboBox1, ComboBox2, ComboBox3, ComboBox4}) b->setCurrentIndex(0);

    // The summary table is refilled for the new period and all kinds before its dataset is opened
    // on it.
    RebuildExpenseIncomeSummary(dm.mainADOC, dayText(first), dayText(today), kAllItems);
    dm.ADODS_fysrhz.close();
    dm.ADODS_fysrhz.open();
    DBGrid1->setDataset(&dm.ADODS_fysrhz);
    Label1->clear();
    // The dataset outlives the window, so a handler filter from an earlier opening could still be
    // set. The placeholders then open the list without rows until a summary row is clicked.
    dm.ADOQ_fysrmx.clearFilter();
    dm.ADOQ_fysrmx.close();
    dm.ADOQ_fysrmx.param("time1", kPlaceholderDate)
        .param("time2", kPlaceholderDate)
        .param("xmmc", kPlaceholder)
        .param("xmlx", kPlaceholder)
        .open();
    DBGrid2->setDataset(&dm.ADOQ_fysrmx);

    RefreshAccountList();
    dm.ADOQ_xjyhmx.clearFilter();
    dm.ADOQ_xjyhmx.close();
    dm.ADOQ_xjyhmx.param("time1", kPlaceholderDate).param("time2", kPlaceholderDate).param("kmmc", kPlaceholder).open();
    DBGrid4->setDataset(&dm.ADOQ_xjyhmx);
    // Forgets the account of an earlier opening, because the movement list is empty again.
    movementsAccount_.clear();

    // The total and the opening amount cover all asset rows; only the list below them is limited
    // to the period.
    RefreshAssets(dayText(first), dayText(today), assetbook::AssetTotal(dm.mainADOC),
                  assetbook::ReadOpening(dm.mainADOC).amount);

    PrepareStatements();
    ShowPage(0);
    PageControl2->setCurrentIndex(0);
}

void TcwzhglForm::OpenFinance() {
    {
        // The inner block ends the busy cursor before the modal window takes over; otherwise it
        // would last as long as the window stays open.
        ui::BusyCursor busy;
        PrepareFinance();
    }
    ui::showModal(this);
}

void TcwzhglForm::ShowPage(int page) { PageControl1->setCurrentIndex(page); }

// ---- the refresh interface

void TcwzhglForm::RefreshAccountList() {
    // Reloads the accounts with their balances after a posting. The movement list is left alone
    // and shows the new row only after LoadMovements runs again.
    auto& accounts = korvexsDMForm().ADODS_zhxx;
    accounts.close();
    accounts.open();
    DBGrid3->setDataset(&accounts);
}

void TcwzhglForm::RefreshExpensePage(const QString& periodStart, const QString& periodEnd) {
    // The page's kind, so the list still matches the filter it shows.
    auto& dm = korvexsDMForm();
    // Closed before the rebuild empties and refills its table, then opened on the new rows.
    dm.ADODS_fysrhz.close();
    RebuildExpenseIncomeSummary(dm.mainADOC, periodStart, periodEnd, ComboBox1->currentText());
    dm.ADODS_fysrhz.open();
    DBGrid1->setDataset(&dm.ADODS_fysrhz);
    // Comes last because it takes the item and kind from the current row of the summary just
    // reopened.
    LoadItemDetail(periodStart, periodEnd);
}

// The caller supplies both totals, so a dialog that has saved must pass the new ones. They are
// kept because the three asset dialogs are given them when they open.
void TcwzhglForm::RefreshAssets(const QString& periodStart, const QString& periodEnd, double assetTotal,
                                double openingAssets) {
    auto& assets = korvexsDMForm().ADOQ_gdzc;
    assets.close();
    assets.param("time1", periodStart).param("time2", periodEnd).open();
    DBGrid5->setDataset(&assets);
    AssetTotal = assetTotal;
    OpeningAssets = openingAssets;
    Label7->setText(AssetLineText(AssetTotal, OpeningAssets));
}

// ---- page 0

void TcwzhglForm::BitBtn1Click() {
    forms::get<TfyszForm>().OpenFor(DateEdit1->dateText(), DateEdit2->dateText());
}

void TcwzhglForm::BitBtn2Click() {
    forms::get<TsrszForm>().OpenFor(DateEdit1->dateText(), DateEdit2->dateText());
}

// Printing offers two reports, so the button opens a menu at the mouse pointer and N1Click or
// N2Click does the work.
void TcwzhglForm::BitBtn3Click() { PopupMenu1->popup(QCursor::pos()); }

void TcwzhglForm::N1Click() {
    auto& summary = korvexsDMForm().ADODS_fysrhz;
    // An open summary is enough here, even without rows. The detail report below also needs a
    // current row, because it is given that row's item name.
    if (!summary.isOpen()) return;
    PrintExpenseIncomeSummary(DateEdit1->dateText(), DateEdit2->dateText(), summary);
}

void TcwzhglForm::N2Click() {
    auto& dm = korvexsDMForm();
    if (!dm.ADODS_fysrhz.isOpen() || dm.ADODS_fysrhz.isEmpty()) return;
    PrintExpenseIncomeDetail(DateEdit1->dateText(), DateEdit2->dateText(),
                             dm.ADODS_fysrhz.fieldText(QStringLiteral("项目名称")), dm.ADOQ_fysrmx);
}

void TcwzhglForm::BitBtn5Click() { RefreshExpensePage(DateEdit1->dateText(), DateEdit2->dateText()); }

void TcwzhglForm::DBGrid1Click() { LoadItemDetail(DateEdit1->dateText(), DateEdit2->dateText()); }

// The entries of the current summary row, of its own kind; the handler filter stays applied.
void TcwzhglForm::LoadItemDetail(const QString& periodStart, const QString& periodEnd) {
    auto& dm = korvexsDMForm();
    // Without a summary row both the item and the kind become placeholders, so the detail list
    // opens empty and its heading is cleared.
    const bool any = dm.ADODS_fysrhz.isOpen() && !dm.ADODS_fysrhz.isEmpty();
    const QString item = any ? dm.ADODS_fysrhz.fieldText(QStringLiteral("项目名称")) : kPlaceholder;
    const QString kind = any ? dm.ADODS_fysrhz.fieldText(QStringLiteral("项目类型")) : kPlaceholder;
    // An item named 房租 gives the heading [房租]明细.
    Label1->setText(any ? QStringLiteral("[") + item + QStringLiteral("]明细") : QString());
    dm.ADOQ_fysrmx.close();
    dm.ADOQ_fysrmx.param("time1", periodStart)
        .param("time2", periodEnd)
        .param("xmmc", item)
        .param("xmlx", kind)
        .open();
    DBGrid2->setDataset(&dm.ADOQ_fysrmx);
}

// Filters the loaded entries without a new query. LoadItemDetail does not touch the filter, so the
// choice also holds for the next item.
void TcwzhglForm::ComboBox2Change() { applyHandlerFilter(korvexsDMForm().ADOQ_fysrmx, ComboBox2); }

// ---- page 1

bool TcwzhglForm::hasAccount() const {
    // Callers check this before reading the account name, since a closed or empty list has no
    // current row to read.
    const auto& accounts = korvexsDMForm().ADODS_zhxx;
    return accounts.isOpen() && !accounts.isEmpty();
}

void TcwzhglForm::BitBtn7Click() {
    if (!hasAccount()) return;
    forms::get<TckForm>().OpenFor(korvexsDMForm().ADODS_zhxx.fieldText(QStringLiteral("科目名称")));
}

void TcwzhglForm::BitBtn8Click() {
    if (!hasAccount()) return;
    forms::get<TjkForm>().OpenFor(korvexsDMForm().ADODS_zhxx.fieldText(QStringLiteral("科目名称")));
}

// Unlike its neighbours it does not ask for an account first, so it can be opened while the
// account list is still empty.
void TcwzhglForm::BitBtn9Click() { forms::get<TqcjzForm>().OpenOpeningBalances(); }

void TcwzhglForm::BitBtn10Click() {
    if (!hasAccount()) return;
    forms::get<TyhzzForm>().OpenFor(korvexsDMForm().ADODS_zhxx.fieldText(QStringLiteral("科目名称")));
}

void TcwzhglForm::BitBtn11Click() {
    if (!hasAccount()) return;
    PrintAccountSummary(korvexsDMForm().ADODS_zhxx);
}

void TcwzhglForm::LoadMovements() {
    // Without an account the list and the remembered name stay as they are.
    if (!hasAccount()) return;
    auto& dm = korvexsDMForm();
    // Remembered so that BitBtn14Click can name the account these rows belong to.
    movementsAccount_ = dm.ADODS_zhxx.fieldText(QStringLiteral("科目名称"));
    // The filter is set while the list is closed (it stays across the reopening), so the grid lays out the
    // rows once rather than again for every change.
    dm.ADOQ_xjyhmx.close();
    applyHandlerFilter(dm.ADOQ_xjyhmx, ComboBox3);
    // PrepareFinance has normally attached the dataset already; attaching it again would make the
    // grid lay itself out once more.
    if (DBGrid4->dataset() != &dm.ADOQ_xjyhmx) DBGrid4->setDataset(&dm.ADOQ_xjyhmx);
    dm.ADOQ_xjyhmx.param("time1", DateEdit3->dateText())
        .param("time2", DateEdit4->dateText())
        .param("kmmc", movementsAccount_)
        .open();
}

void TcwzhglForm::ComboBox3Change() { applyHandlerFilter(korvexsDMForm().ADOQ_xjyhmx, ComboBox3); }

// The remembered name is empty only until the first LoadMovements after the window opens. Until
// then the current account is named.
void TcwzhglForm::BitBtn14Click() {
    if (!hasAccount()) return;
    // The account named is the one whose movements are listed, even when another row is current now.
    const QString account = movementsAccount_.isEmpty()
                                ? korvexsDMForm().ADODS_zhxx.fieldText(QStringLiteral("科目名称"))
                                : movementsAccount_;
    PrintAccountMovements(DateEdit3->dateText(), DateEdit4->dateText(), account, korvexsDMForm().ADOQ_xjyhmx);
}

// ---- page 2

void TcwzhglForm::BitBtn15Click() {
    // The totals are those of the last RefreshAssets call, not sums taken anew at the click.
    forms::get<TzczjForm>().OpenFor(DateEdit5->dateText(), DateEdit6->dateText(), AssetTotal, OpeningAssets);
}

void TcwzhglForm::BitBtn16Click() {
    forms::get<TzcjsForm>().OpenFor(DateEdit5->dateText(), DateEdit6->dateText(), AssetTotal, OpeningAssets);
}

void TcwzhglForm::BitBtn17Click() {
    // Asked of the database at each click, so a movement posted a moment ago counts. SetOpening
    // refuses the same case, but checking here tells the operator before anything is typed.
    if (assetbook::HasMovements(korvexsDMForm().mainADOC)) {
        ui::warn(QStringLiteral("固定资产已经存在资产增加或减少，不能再建期初帐！"));
        return;
    }
    forms::get<TzcqcForm>().OpenFor(DateEdit5->dateText(), DateEdit6->dateText(), AssetTotal, OpeningAssets);
}

void TcwzhglForm::BitBtn18Click() {
    auto& assets = korvexsDMForm().ADOQ_gdzc;
    if (!assets.isOpen()) return;
    // The totals line is printed as it reads in Label7, so the paper agrees with the screen.
    PrintAssetList(DateEdit5->dateText(), DateEdit6->dateText(), Label7->text(), assets);
}

void TcwzhglForm::BitBtn20Click() {
    auto& assets = korvexsDMForm().ADOQ_gdzc;
    // Only the rows are read again. The totals and Label7 do not depend on the period, so they
    // need no update here.
    assets.close();
    assets.param("time1", DateEdit5->dateText()).param("time2", DateEdit6->dateText()).open();
    DBGrid5->setDataset(&assets);
}

// ---- leaving

void TcwzhglForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    // A filter stays on a dataset after it is closed and would still hide rows at the next
    // opening, so the four datasets that can carry one are cleared first.
    for (db::Dataset* ds : {&dm.ADOQ_fysrmx, &dm.ADOQ_xjyhmx, &dm.ADODS_ysyfhz, &dm.ADOQ_ysyfmx}) ds->clearFilter();
    // A dataset newly shown in this window has to be added to this list, or it stays open after
    // the window is left.
    for (db::Dataset* ds : {&dm.ADOQ_fysrxx, &dm.ADOQ_fysrhzxx, &dm.ADODS_fysrhz, &dm.ADOQ_fysrmx, &dm.ADODS_zhxx,
                            &dm.ADOQ_xjyhmx, &dm.ADOQ_gdzc, &dm.ADODS_xjyhqc, &dm.ADODS_fyxm, &dm.ADODS_srxm,
                            &dm.ADODS_ysyfhz, &dm.ADOQ_ysyfmx, &dm.ADODS_jyqk, &dm.ADOQ_jyqkmx, &dm.ADOQ_fysrjysrmx,
                            &dm.ADOQ_fysrjyfymx, &dm.ADOQ_fysrsrmx, &dm.ADOQ_fysrfymx, &dm.ADODS_zcfz})
        ds->close();
}

// Leaves with accept(), which does not pass through reject(), so each of the two has to close the
// datasets itself.
void TcwzhglForm::Quit() {
    CloseDatasets();
    accept();
}

// QDialog comes here on Escape and when the window is closed from its frame, so those ways out
// release the datasets too.
void TcwzhglForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

// ---- shared

void RebuildExpenseIncomeSummary(db::Connection& c, const QString& periodStart, const QString& periodEnd,
                                 const QString& kind) {
    // One row per item name and kind, in the order the entries are met newest first; whole cents are
    // summed as integers, so the total is the exact decimal sum. The description comes from the kind's
    // own type list.
    const bool all = kind == kAllItems;
    // Each amount is rounded to whole cents before summing: 0.10 and 0.20 become 10 and 20, and
    // 30/100.0 gives 0.3. Dividing by 100.0 matters, since integer division would turn 1999 into
    // 19 and lose the cents. Both period ends are included. `limit 1` takes the first type when a
    // name occurs twice, and coalesce stores empty text when no type matches. The order is by
    // latest date, then by highest rowid.
    const QString sql = QStringLiteral(
        "insert into [费用收入汇总] ([项目名称],[总金额],[项目类型],[附加说明]) "
        "select g.xmmc, g.fen/100.0, g.xmlx, coalesce(case when g.xmlx='费用' "
        "then (select [附加说明] from [费用项目] where [类型名称]=g.xmmc order by [编号] limit 1) "
        "else (select [附加说明] from [收入项目] where [类型名称]=g.xmmc order by [编号] limit 1) end, '') "
        "from (select [项目名称] as xmmc, [项目类型] as xmlx, sum(cast(round([金额]*100) as integer)) as fen, "
        "max([日期]) as rq, max(rowid) as xh from [费用收入] where [日期]>=:time1 and [日期]<=:time2 %1"
        "group by [项目名称],[项目类型]) g order by g.rq desc, g.xh desc")
                            .arg(all ? QString() : QStringLiteral("and [项目类型]=:xmlx "));
    db::Params params{{"time1", periodStart}, {"time2", periodEnd}};
    // `:xmlx` is in the statement only when a single kind is asked for, so its value is added
    // under the same condition.
    if (!all) params.push_back({"xmlx", kind});
    // Emptying and refilling form one transaction, so if the insert fails the previous summary
    // remains.
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [费用收入汇总]"));
    c.execute(sql, params);
    t.commit();
}

// Builds the line shown in Label7; BitBtn18Click passes the same text to the printed list.
QString AssetLineText(double assetTotal, double openingAssets) {
    return QStringLiteral("资产总额：") + FormatGeneral(assetTotal) + QStringLiteral("元  期初金额：") +
           FormatGeneral(openingAssets) + QStringLiteral("元");
}

// Uses the window that forms::get supplies, which is also how CashMoveForm reaches it for its
// refresh. OpenFinance resets it, so nothing chosen in an earlier opening carries over.
void OpenCwzhgl() { forms::get<TcwzhglForm>().OpenFinance(); }
