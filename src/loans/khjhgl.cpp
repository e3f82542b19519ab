/*
 * Shows loans in three tabs, each with an upper list and a detail grid that follows its selected
 * row. The grids read data sets of the shared data module, which OpenLoans opens and CloseViews
 * closes on either way out. A query reopens the upper set for the tab's period, filters it, goes
 * to the first row and calls the tab's Show method, which reopens the detail set for that row.
 * Show methods let db::Error through, and their callers report it. Lending, returns, sales and the
 * advanced search are handed to other windows.
 */
#include "loans/fixedwindow.h"
#include "loans/khjhgl.h"

#include <QAction>
#include <QCursor>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "loans/jhgjcx.h"
#include "loans/jhzxs.h"
#include "loans/khhh.h"
#include "loans/khjh.h"
#include "loans/khjhreport.h"
#include "loans/loancodes.h"
#include "loans/loanlists.h"
#include "master/xzkh.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Bound as customer name or product number when no row is selected. The detail query can then
// still be opened, and finds nothing as long as no record bears this text.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
// Used as both ends of the period for views that are opened before the operator has asked for
// anything in them.
const QString kPlaceholderDate = QStringLiteral("2010-01-01");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

void setWidths(ui::DataGrid* g, std::initializer_list<std::pair<const char*, int>> widths) {
    for (const auto& [column, width] : widths) g->setColumnWidth(QString::fromUtf8(column), width);
}

// A loan-line grid: the key hidden, the columns of a line at readable widths.
void layoutLoanLines(ui::DataGrid* g) {
    // Hidden rather than left out, so the key of the selected line can still be read from the data
    // set.
    g->setColumnHidden(QStringLiteral("编号"));
    setWidths(g, {{"客户名称", 120}, {"借出日期", 80}, {"单据号", 100}, {"商品编号", 70}, {"商品名称", 120},
                  {"单位", 40}, {"单价", 60}, {"借出数量", 60}, {"总金额", 70}, {"出货仓库", 70}, {"经办人", 60},
                  {"操作员", 60}, {"备注", 100}, {"规格型号", 70}, {"颜色", 50}});
}

// The period row of a tab: "查询时间：" from … "至" to.
QHBoxLayout* periodRow(QWidget* parent, ui::DateEdit* from, ui::DateEdit* to, const QString& caption, QLineEdit* text,
                       QPushButton* picker, QPushButton* query) {
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("查询时间："), parent));
    row->addWidget(from);
    row->addWidget(new QLabel(QStringLiteral("至"), parent));
    row->addWidget(to);
    row->addSpacing(16);
    row->addWidget(new QLabel(caption, parent));
    row->addWidget(text);
    // The product tab passes null here, as its search text is typed only and has no picker.
    if (picker) row->addWidget(picker);
    row->addWidget(query);
    row->addStretch(1);
    return row;
}

// The lower half of a tab: its caption, the label naming the selected upper row and the detail grid.
QWidget* lowerPane(QWidget* parent, const QString& caption, QLabel* label, ui::DataGrid* details) {
    auto* pane = new QWidget(parent);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(caption, pane));
    row->addWidget(label, 1);
    auto* l = new QVBoxLayout(pane);
    l->setContentsMargins(0, 0, 0, 0);
    l->addLayout(row);
    l->addWidget(details, 1);
    return pane;
}

// Despite the name, the set is left closed: this only closes it and binds the two dates. The
// caller binds what else the query needs and then calls open(). Closing comes first so that the
// next open() runs the query with the new values.
void openPeriod(db::Dataset& ds, const QString& from, const QString& to) {
    ds.close();
    ds.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to);
}

}  // namespace

// Builds the three tabs from the same pieces: buttons, a period row, and a splitter with the upper
// grid above the detail grid. The grids have no data until OpenLoans attaches the data sets.
TkhjhglForm::TkhjhglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khjhglForm"));
    setWindowTitle(QStringLiteral("客户借货查询"));
    FixWindowFrame(*this, 980, 620);

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = ui::named(new QWidget(PageControl1), "TabSheet2");
    TabSheet3 = ui::named(new QWidget(PageControl1), "TabSheet3");
    PageControl1->addTab(TabSheet1, QStringLiteral("借货列表"));
    PageControl1->addTab(TabSheet2, QStringLiteral("按客户显示"));
    PageControl1->addTab(TabSheet3, QStringLiteral("按商品显示"));

    // ---- 借货列表
    QWidget* t1 = TabSheet1;
    SpeedButton1 = button(t1, "SpeedButton1", QStringLiteral("客户借货"));
    SpeedButton2 = button(t1, "SpeedButton2", QStringLiteral("客户还货"));
    SpeedButton3 = button(t1, "SpeedButton3", QStringLiteral("借转销售"));
    SpeedButton4 = button(t1, "SpeedButton4", QStringLiteral("高级查询"));
    SpeedButton5 = button(t1, "SpeedButton5", QStringLiteral("查看单据"));
    SpeedButton6 = button(t1, "SpeedButton6", QStringLiteral("打印"));
    SpeedButton7 = button(t1, "SpeedButton7", QStringLiteral("退出"));
    DateEdit1 = ui::named(new ui::DateEdit(t1), "DateEdit1");
    DateEdit2 = ui::named(new ui::DateEdit(t1), "DateEdit2");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), t1);
    SpeedButton8 = button(t1, "SpeedButton8", QStringLiteral("..."));
    SpeedButton8->setFixedWidth(32);
    BitBtn2 = button(t1, "BitBtn2", QStringLiteral("查询"));
    DBGrid1 = ui::documentGrid(t1, "DBGrid1");
    layoutLoanLines(DBGrid1);
    Label4 = ui::named(new QLabel(t1), "Label4");
    DBGrid2 = ui::documentGrid(t1, "DBGrid2");
    setWidths(DBGrid2, {{"客户名称", 120}, {"单据号", 100}, {"还货日期", 80}, {"商品编号", 70}, {"商品名称", 120},
                        {"单位", 40}, {"单价", 60}, {"数量", 60}, {"总金额", 70}, {"经办人", 60}, {"操作员", 60},
                        {"备注", 100}, {"规格型号", 70}, {"颜色", 50}});

    // ---- 按客户显示
    QWidget* t2 = TabSheet2;
    SpeedButton10 = button(t2, "SpeedButton10", QStringLiteral("查看单据"));
    SpeedButton11 = button(t2, "SpeedButton11", QStringLiteral("打印"));
    SpeedButton12 = button(t2, "SpeedButton12", QStringLiteral("退出"));
    DateEdit3 = ui::named(new ui::DateEdit(t2), "DateEdit3");
    DateEdit4 = ui::named(new ui::DateEdit(t2), "DateEdit4");
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), t2);
    SpeedButton16 = button(t2, "SpeedButton16", QStringLiteral("..."));
    SpeedButton16->setFixedWidth(32);
    BitBtn1 = button(t2, "BitBtn1", QStringLiteral("查询"));
    DBGrid3 = ui::documentGrid(t2, "DBGrid3");
    setWidths(DBGrid3, {{"客户名称", 230}, {"联系人", 150}, {"借货数量", 150}, {"借货金额", 150}, {"往来金额", 150}});
    DBGrid3->setColumnHidden(QStringLiteral("联系电话"));
    Label10 = ui::named(new QLabel(t2), "Label10");
    DBGrid4 = ui::documentGrid(t2, "DBGrid4");
    layoutLoanLines(DBGrid4);
    // The label above this grid already names the customer, and all its rows belong to that
    // customer.
    DBGrid4->setColumnHidden(QStringLiteral("客户名称"));

    // ---- 按商品显示
    QWidget* t3 = TabSheet3;
    SpeedButton14 = button(t3, "SpeedButton14", QStringLiteral("查看单据"));
    SpeedButton15 = button(t3, "SpeedButton15", QStringLiteral("打印"));
    SpeedButton17 = button(t3, "SpeedButton17", QStringLiteral("退出"));
    DateEdit5 = ui::named(new ui::DateEdit(t3), "DateEdit5");
    DateEdit6 = ui::named(new ui::DateEdit(t3), "DateEdit6");
    Edit3 = ui::namedLineEdit(QStringLiteral("Edit3"), t3);
    BitBtn3 = button(t3, "BitBtn3", QStringLiteral("查询"));
    DBGrid5 = ui::documentGrid(t3, "DBGrid5");
    setWidths(DBGrid5, {{"商品编号", 120}, {"商品名称", 230}, {"单位", 120}, {"规格型号", 120}, {"颜色", 120},
                        {"借货数量", 120}});
    Label15 = ui::named(new QLabel(t3), "Label15");
    DBGrid6 = ui::documentGrid(t3, "DBGrid6");
    layoutLoanLines(DBGrid6);
    // These rows all belong to the product selected above, so its number would repeat on each of
    // them.
    DBGrid6->setColumnHidden(QStringLiteral("商品编号"));

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("客户借货列表"));
    N2 = PopupMenu1->addAction(QStringLiteral("客户借货明细"));
    PopupMenu2 = new QMenu(this);
    N3 = PopupMenu2->addAction(QStringLiteral("商品借货列表"));
    N4 = PopupMenu2->addAction(QStringLiteral("商品借货明细"));

    // Holds what differs between the tabs, so that one loop can lay them out alike. It is used
    // only during construction; the widgets themselves are owned by their Qt parents.
    struct TabParts {
        QWidget* tab;
        std::vector<QPushButton*> buttons;
        QHBoxLayout* period;
        ui::DataGrid* upper;
        QWidget* lower;
    };
    // The period rows and lower panes are created while this array is initialised, so the fields,
    // labels and grids they take must exist by now.
    const TabParts parts[] = {
        {t1, {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5, SpeedButton6, SpeedButton7},
         periodRow(t1, DateEdit1, DateEdit2, QStringLiteral("客户名称："), Edit1, SpeedButton8, BitBtn2), DBGrid1,
         lowerPane(t1, QStringLiteral("商品还货明细："), Label4, DBGrid2)},
        {t2, {SpeedButton10, SpeedButton11, SpeedButton12},
         periodRow(t2, DateEdit3, DateEdit4, QStringLiteral("客户名称："), Edit2, SpeedButton16, BitBtn1), DBGrid3,
         lowerPane(t2, QStringLiteral("客户借货明细："), Label10, DBGrid4)},
        {t3, {SpeedButton14, SpeedButton15, SpeedButton17},
         periodRow(t3, DateEdit5, DateEdit6, QStringLiteral("商品名称："), Edit3, nullptr, BitBtn3), DBGrid5,
         lowerPane(t3, QStringLiteral("商品借货明细："), Label15, DBGrid6)},
    };
    for (const TabParts& p : parts) {
        auto* buttons = new QHBoxLayout;
        for (QPushButton* b : p.buttons) buttons->addWidget(b);
        buttons->addStretch(1);
        // The splitter becomes the parent of the two widgets added to it and lets the user share
        // the height between list and details.
        auto* divider = new QSplitter(Qt::Vertical, p.tab);
        divider->addWidget(p.upper);
        divider->addWidget(p.lower);
        auto* l = new QVBoxLayout(p.tab);
        l->addLayout(buttons);
        l->addLayout(p.period);
        l->addWidget(divider, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    ui::on(BitBtn2, &QPushButton::clicked, this, &TkhjhglForm::BitBtn2Click);
    // The detail grids follow a click in the upper grid. The handlers take no cell position; they
    // read the current row of the data set.
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this] { DBGrid1CellClick(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkhjhglForm::BitBtn1Click);
    ui::on(DBGrid3, &ui::DataGrid::cellClicked, this, [this] { DBGrid3CellClick(); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &TkhjhglForm::BitBtn3Click);
    ui::on(DBGrid5, &ui::DataGrid::cellClicked, this, [this] { DBGrid5CellClick(); });
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton8Click);
    ui::on(SpeedButton16, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton16Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton4Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton5Click);
    ui::on(SpeedButton10, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton10Click);
    ui::on(SpeedButton14, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton14Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton6Click);
    ui::on(SpeedButton11, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton11Click);
    ui::on(SpeedButton15, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton15Click);
    ui::on(N1, &QAction::triggered, this, [this] { N1Click(); });
    ui::on(N2, &QAction::triggered, this, [this] { N2Click(); });
    ui::on(N3, &QAction::triggered, this, [this] { N3Click(); });
    ui::on(N4, &QAction::triggered, this, [this] { N4Click(); });
    // The exit buttons of all tabs share one handler, because leaving closes the views of the
    // whole window.
    for (QPushButton* b : {SpeedButton7, SpeedButton12, SpeedButton17})
        ui::on(b, &QPushButton::clicked, this, &TkhjhglForm::SpeedButton7Click);
}

// Resets the window and opens all its views before showing it. Only the loan lines are queried for
// the real period; the others start with placeholder values, which gives their grids an open data
// set without running the wider queries.
void TkhjhglForm::OpenLoans() {
    auto& dm = korvexsDMForm();
    Edit1->clear();
    Edit2->clear();
    Edit3->clear();
    const QDate today = QDate::currentDate();
    // The period runs from the first of the current month to today: opened on 17 March, each tab
    // starts with 1 March to 17 March.
    const QDate first(today.year(), today.month(), 1);
    for (ui::DateEdit* from : {DateEdit1, DateEdit3, DateEdit5}) from->setDate(first);
    for (ui::DateEdit* to : {DateEdit2, DateEdit4, DateEdit6}) to->setDate(today);
    Label4->clear();
    Label10->clear();
    Label15->clear();
    try {
        // These upper views are the ones that get filters. One left from earlier use would hide
        // rows of the new result.
        for (db::Dataset* view : {&dm.ADOQ_khjhdmx, &dm.ADOQ_jhdkhhz, &dm.ADOQ_jhdsphz}) view->clearFilter();
        openPeriod(dm.ADOQ_khjhdmx, DateEdit1->dateText(), DateEdit2->dateText());
        dm.ADOQ_khjhdmx.open();
        openPeriod(dm.ADOQ_khhhdmx, kPlaceholderDate, kPlaceholderDate);
        // The returns start with placeholders although the list above may have rows; they appear
        // after a click on a line or a query.
        dm.ADOQ_khhhdmx.param(QStringLiteral("khmc"), kPlaceholder).param(QStringLiteral("spbh"), kPlaceholder).open();
        openPeriod(dm.ADOQ_jhdkhhz, kPlaceholderDate, kPlaceholderDate);
        dm.ADOQ_jhdkhhz.open();
        openPeriod(dm.ADOQ_jhdkhhzmx, kPlaceholderDate, kPlaceholderDate);
        dm.ADOQ_jhdkhhzmx.param(QStringLiteral("khmc"), kPlaceholder).open();
        openPeriod(dm.ADOQ_jhdsphz, kPlaceholderDate, kPlaceholderDate);
        dm.ADOQ_jhdsphz.open();
        openPeriod(dm.ADOQ_jhdsphzmx, kPlaceholderDate, kPlaceholderDate);
        dm.ADOQ_jhdsphzmx.param(QStringLiteral("spbh"), kPlaceholder).open();
    } catch (const db::Error& e) {
        // A failure may come after some views have opened. All are closed again, and the window is
        // not shown.
        CloseViews();
        ui::error(e.text());
        return;
    }
    // Attached only after every view has opened, so that a failed opening does not reach the
    // grids.
    DBGrid1->setDataset(&dm.ADOQ_khjhdmx);
    DBGrid2->setDataset(&dm.ADOQ_khhhdmx);
    DBGrid3->setDataset(&dm.ADOQ_jhdkhhz);
    DBGrid4->setDataset(&dm.ADOQ_jhdkhhzmx);
    DBGrid5->setDataset(&dm.ADOQ_jhdsphz);
    DBGrid6->setDataset(&dm.ADOQ_jhdsphzmx);
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// ---- 借货列表

void TkhjhglForm::ShowLineReturns() {
    // Loads the returns that go with the selected loan line. It must be called after the list has
    // been opened, filtered and positioned, because it reads the current row.
    auto& dm = korvexsDMForm();
    auto& lines = dm.ADOQ_khjhdmx;
    const bool any = lines.isOpen() && !lines.isEmpty();
    // The label joins customer and product, such as 普通客户：茶杯, and is empty when the list has no
    // row.
    Label4->setText(any ? lines.fieldText(QStringLiteral("客户名称")) + u"：" + lines.fieldText(QStringLiteral("商品名称"))
                        : QString());
    openPeriod(dm.ADOQ_khhhdmx, DateEdit1->dateText(), DateEdit2->dateText());
    // Returns are looked up by customer, product and period, not by loan document. If a customer
    // borrowed the same product under two numbers, selecting either line therefore shows the same
    // returns.
    dm.ADOQ_khhhdmx.param(QStringLiteral("khmc"), any ? lines.fieldText(QStringLiteral("客户名称")) : kPlaceholder)
        .param(QStringLiteral("spbh"), any ? lines.fieldText(QStringLiteral("商品编号")) : kPlaceholder)
        .open();
}

// Reads the list again for the period in the date fields. Unlike BitBtn2Click it leaves the
// customer filter off, even when Edit1 holds text, and does not move to the first row itself.
void TkhjhglForm::ReopenLoanLines() {
    auto& lines = korvexsDMForm().ADOQ_khjhdmx;
    try {
        lines.clearFilter();
        openPeriod(lines, DateEdit1->dateText(), DateEdit2->dateText());
        lines.open();
        ShowLineReturns();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TkhjhglForm::BitBtn2Click() {
    auto& lines = korvexsDMForm().ADOQ_khjhdmx;
    try {
        // The old filter goes before the reopening, so that an empty search text really shows the
        // whole period.
        lines.clearFilter();
        openPeriod(lines, DateEdit1->dateText(), DateEdit2->dateText());
        lines.open();
        const QString t = Edit1->text().trimmed();
        // The text may be any part of the customer name. It narrows the rows already fetched for
        // the period and is not a parameter of the query.
        if (!t.isEmpty()) lines.setFilter(db::contains(QStringLiteral("客户名称"), t));
        // Must come after the filter and before ShowLineReturns, so that the returns belong to the
        // first row still visible.
        lines.first();
        ShowLineReturns();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TkhjhglForm::DBGrid1CellClick() {
    try {
        ShowLineReturns();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// ---- 按客户显示

void TkhjhglForm::ShowCustomerLines() {
    // Loads the loan lines of the customer selected in the summary, for the dates of this tab. The
    // dates are read from the fields at each call, so a changed date affects the details from the
    // next click on.
    auto& dm = korvexsDMForm();
    auto& summary = dm.ADOQ_jhdkhhz;
    const bool any = summary.isOpen() && !summary.isEmpty();
    const QString customer = any ? summary.fieldText(QStringLiteral("客户名称")) : QString();
    Label10->setText(customer);
    openPeriod(dm.ADOQ_jhdkhhzmx, DateEdit3->dateText(), DateEdit4->dateText());
    // With no row selected the label is empty, but the query gets the placeholder instead of an
    // empty name, so the two values differ on purpose.
    dm.ADOQ_jhdkhhzmx.param(QStringLiteral("khmc"), any ? customer : kPlaceholder).open();
}

void TkhjhglForm::BitBtn1Click() {
    // Lives until the method returns, whichever way it does, so no path has to reset the cursor.
    ui::BusyCursor busy;
    auto& summary = korvexsDMForm().ADOQ_jhdkhhz;
    try {
        summary.clearFilter();
        openPeriod(summary, DateEdit3->dateText(), DateEdit4->dateText());
        summary.open();
        const QString t = Edit2->text().trimmed();
        if (!t.isEmpty()) summary.setFilter(db::contains(QStringLiteral("客户名称"), t));
        // The summary is positioned before its details are loaded; otherwise the lower grid could
        // describe a row other than the first.
        summary.first();
        ShowCustomerLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TkhjhglForm::DBGrid3CellClick() {
    try {
        ShowCustomerLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// ---- 按商品显示

void TkhjhglForm::ShowProductLines() {
    auto& dm = korvexsDMForm();
    auto& summary = dm.ADOQ_jhdsphz;
    const bool any = summary.isOpen() && !summary.isEmpty();
    // The label shows the product name, but the query below uses the product number, so products
    // that share a name are kept apart.
    Label15->setText(any ? summary.fieldText(QStringLiteral("商品名称")) : QString());
    openPeriod(dm.ADOQ_jhdsphzmx, DateEdit5->dateText(), DateEdit6->dateText());
    dm.ADOQ_jhdsphzmx.param(QStringLiteral("spbh"), any ? summary.fieldText(QStringLiteral("商品编号")) : kPlaceholder)
        .open();
}

void TkhjhglForm::BitBtn3Click() {
    ui::BusyCursor busy;
    auto& summary = korvexsDMForm().ADOQ_jhdsphz;
    try {
        summary.clearFilter();
        openPeriod(summary, DateEdit5->dateText(), DateEdit6->dateText());
        summary.open();
        // Products whose loans of the period are all back are not listed.
        db::Filter f = db::notEquals(QStringLiteral("借货数量"), 0);
        const QString t = Edit3->text().trimmed();
        // Added to the quantity condition, not put in its place. Searching for 杯 lists products
        // with 杯 in the name whose quantity is not 0; a matching product with quantity 0 stays
        // hidden.
        if (!t.isEmpty()) f = f && db::contains(QStringLiteral("商品名称"), t);
        // Set even when the search text is empty, unlike on the other tabs, because the quantity
        // condition applies to each query.
        summary.setFilter(f);
        summary.first();
        ShowProductLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TkhjhglForm::DBGrid5CellClick() {
    try {
        ShowProductLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// ---- the pickers, lending and leaving

void TkhjhglForm::SpeedButton8Click() { forms::get<TxzkhForm>().OpenPartyPicker(kKhjhglListCustomerCaller); }

// The caller code differs from that of SpeedButton8, since both buttons open the same picker but
// serve different fields, Edit2 here and Edit1 there.
void TkhjhglForm::SpeedButton16Click() { forms::get<TxzkhForm>().OpenPartyPicker(kKhjhglSumCustomerCaller); }

void TkhjhglForm::SpeedButton1Click() { forms::get<TkhjhForm>().OpenLoan(); }

// The return window receives this window so that it can work on the selected loan line. Lending
// needs no selection, so OpenLoan takes no argument.
void TkhjhglForm::SpeedButton2Click() { forms::get<TkhhhForm>().OpenTakeBack(*this); }

void TkhjhglForm::SpeedButton3Click() { forms::get<TjhzxsForm>().OpenConversion(*this); }

void TkhjhglForm::SpeedButton4Click() { forms::get<TjhgjcxForm>().OpenSearch(*this); }

// ---- printing

void TkhjhglForm::ShowLoanDocument(const db::Dataset& lines) {
    // Without a current row there is no document to show, so the button does nothing.
    if (!lines.isOpen() || lines.isEmpty()) return;
    auto& dm = korvexsDMForm();
    LoanPrintout p;
    // The heading is taken from the selected row, while the lines are fetched again by document
    // number. The note therefore does not depend on what the list shows: with a filter or period
    // that leaves one line visible, the query still asks for the whole document.
    p.number = lines.fieldText(QStringLiteral("单据号"));
    p.warehouse = lines.fieldText(QStringLiteral("出货仓库"));
    p.date = lines.fieldText(QStringLiteral("借出日期"));
    p.customer = lines.fieldText(QStringLiteral("客户名称"));
    p.remark = lines.fieldText(QStringLiteral("备注"));
    p.handler = lines.fieldText(QStringLiteral("经办人"));
    p.operatorName = lines.fieldText(QStringLiteral("操作员"));
    // Must name the quantity column as it is called in ADOQ_khjhdjh, from which the lines are
    // printed.
    p.quantityColumn = QStringLiteral("借出数量");
    try {
        // Still open from the previous note, if there was one; it is closed so that the new number
        // takes effect.
        dm.ADOQ_khjhdjh.close();
        dm.ADOQ_khjhdjh.param(QStringLiteral("djh"), p.number).open();
        PrintLoanNote(p, dm.ADOQ_khjhdjh);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TkhjhglForm::SpeedButton5Click() { ShowLoanDocument(korvexsDMForm().ADOQ_khjhdmx); }
// Works on the lower grid of its tab, because a summary row covers many loans and has no single
// document number. The product tab does the same.
void TkhjhglForm::SpeedButton10Click() { ShowLoanDocument(korvexsDMForm().ADOQ_jhdkhhzmx); }
void TkhjhglForm::SpeedButton14Click() { ShowLoanDocument(korvexsDMForm().ADOQ_jhdsphzmx); }

namespace {

// Prints the rows of a view that is already open, with the period from the tab's date fields as
// heading text. A closed view is skipped silently, but an open one without rows is still passed
// on.
void printList(LoanList kind, ui::DateEdit* from, ui::DateEdit* to, const db::Dataset& rows) {
    if (!rows.isOpen()) return;
    try {
        PrintLoanList(kind, LoanListPeriod(from->dateText(), to->dateText()), rows);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

}  // namespace

void TkhjhglForm::SpeedButton6Click() {
    printList(LoanList::Lines, DateEdit1, DateEdit2, korvexsDMForm().ADOQ_khjhdmx);
}
// popup returns at once; the printing starts later, when an entry of the menu is triggered and
// N1Click or N2Click runs.
void TkhjhglForm::SpeedButton11Click() { PopupMenu1->popup(QCursor::pos()); }
void TkhjhglForm::SpeedButton15Click() { PopupMenu2->popup(QCursor::pos()); }
void TkhjhglForm::N1Click() { printList(LoanList::Customers, DateEdit3, DateEdit4, korvexsDMForm().ADOQ_jhdkhhz); }
// The detail rows are loan lines like those of the first tab, so they use the same list kind; only
// the summaries have kinds of their own.
void TkhjhglForm::N2Click() { printList(LoanList::Lines, DateEdit3, DateEdit4, korvexsDMForm().ADOQ_jhdkhhzmx); }
void TkhjhglForm::N3Click() { printList(LoanList::Products, DateEdit5, DateEdit6, korvexsDMForm().ADOQ_jhdsphz); }
void TkhjhglForm::N4Click() { printList(LoanList::Lines, DateEdit5, DateEdit6, korvexsDMForm().ADOQ_jhdsphzmx); }

// Releases the views on the shared data module, which outlives this call. It also serves OpenLoans
// after a failure, when some views may not have been opened.
void TkhjhglForm::CloseViews() {
    auto& dm = korvexsDMForm();
    // The filters are removed as well as the rows, so that the next user of these sets does not
    // inherit a search from here.
    for (db::Dataset* view : {&dm.ADOQ_khjhdmx, &dm.ADOQ_jhdkhhz, &dm.ADOQ_jhdsphz}) view->clearFilter();
    for (db::Dataset* view : {&dm.ADOQ_khjhdmx, &dm.ADOQ_khhhdmx, &dm.ADOQ_jhdkhhz, &dm.ADOQ_jhdkhhzmx, &dm.ADOQ_jhdsphz,
                              &dm.ADOQ_jhdsphzmx})
        view->close();
}

void TkhjhglForm::SpeedButton7Click() {
    CloseViews();
    accept();
}

// Esc and the close box end a QDialog through reject, not through the exit button, so the views
// have to be closed here too.
void TkhjhglForm::reject() {
    CloseViews();
    QDialog::reject();
}

// Lets other code open the window without including its class; the form itself comes from
// forms::get.
void OpenKhjhgl() { forms::get<TkhjhglForm>().OpenLoans(); }
