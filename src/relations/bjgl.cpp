/*
 * Manages price quotations to customers and from suppliers in one dialog whose two tabs run the
 * same code. A QuotationSide supplies what differs, such as the dataset, captions, column names
 * and picker, and tab(side) gives the widgets that go with it. Opening resets both tabs and loads
 * their lists; a query reloads one list for its dates and then filters it by text. Changing and
 * deleting work on the current record of the side's list. Both ways out clear the filters and
 * close the lists.
 */
#include "relations/bjgl.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "relations/bjreport.h"
#include "relations/bjspxx.h"
#include "relations/quotationentry.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using db::contains;

namespace {

// The open state is tested first, so a closed dataset is never asked whether it is empty.
bool hasRows(const db::Dataset& list) { return list.isOpen() && !list.isEmpty(); }

QPushButton* button(QWidget* parent, int number, const QString& caption) {
    return ui::namedButton(caption, QStringLiteral("SpeedButton%1").arg(number), parent, ui::kNoAutoDefault);
}

}  // namespace

// One pass of the loop builds a whole tab, so a change to it reaches both sides. The handlers
// capture the pointer s by value and use it long after the loop, which requires the two
// QuotationSide objects to outlive the dialog.
TbjglForm::TbjglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bjglForm"));
    setWindowTitle(QStringLiteral("报价管理"));
    resize(900, 560);

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    for (const QuotationSide* s : {&QuotationSide::Customer(), &QuotationSide::Supplier()}) {
        const QuotationSide& side = *s;
        Tab& t = tab(side);
        const int b = side.tab * 6;   // SpeedButton1–6 on the first tab, 7–12 on the second
        const int e = side.tab * 2;   // Edit1–2, Edit3–4; DateEdit1–2, DateEdit3–4
        t.sheet = new QWidget(PageControl1);
        t.sheet->setObjectName(QStringLiteral("TabSheet%1").arg(side.tab + 1));
        t.add = button(t.sheet, b + 1, QStringLiteral("增加报价"));
        t.change = button(t.sheet, b + 2, QStringLiteral("修改报价"));
        t.remove = button(t.sheet, b + 3, QStringLiteral("删除报价"));
        t.print = button(t.sheet, b + 4, QStringLiteral("打印"));
        t.exit = button(t.sheet, b + 5, QStringLiteral("退出"));
        t.from = new ui::DateEdit(t.sheet);
        t.from->setObjectName(QStringLiteral("DateEdit%1").arg(e + 1));
        t.to = new ui::DateEdit(t.sheet);
        t.to->setObjectName(QStringLiteral("DateEdit%1").arg(e + 2));
        t.name = ui::namedLineEdit(QStringLiteral("Edit%1").arg(e + 1), t.sheet);
        t.picker = button(t.sheet, b + 6, QStringLiteral("..."));
        t.picker->setFixedWidth(32);
        t.product = ui::namedLineEdit(QStringLiteral("Edit%1").arg(e + 2), t.sheet);
        t.query = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn%1").arg(side.tab + 1), t.sheet,
                                  ui::kNoAutoDefault);
        t.grid = ui::documentGrid(t.sheet, side.tab == 0 ? "DBGrid1" : "DBGrid2");
        t.grid->setColumnHidden(0);
        ui::setColumnWidths(t.grid, {130, 70, 120, 40, 80, 50, 80, 70, 60, 60}, 1);
        t.grid->setDataset(&side.list());

        auto* query = new QHBoxLayout;
        query->addWidget(new QLabel(QStringLiteral("查询日期："), t.sheet));
        query->addWidget(t.from);
        query->addWidget(new QLabel(QStringLiteral("至"), t.sheet));
        query->addWidget(t.to);
        query->addSpacing(12);
        query->addWidget(new QLabel(side.searchCaption, t.sheet));
        query->addWidget(t.name, 1);
        query->addWidget(t.picker);
        query->addSpacing(12);
        query->addWidget(new QLabel(QStringLiteral("按商品信息："), t.sheet));
        query->addWidget(t.product, 1);
        query->addWidget(t.query);
        auto* l = new QVBoxLayout(t.sheet);
        l->addLayout(ui::buttonRow({t.add, t.change, t.remove, t.print, t.exit, ui::stretch}));
        l->addLayout(query);
        l->addWidget(t.grid, 1);
        PageControl1->addTab(t.sheet, side.tabCaption);

        ui::on(t.add, &QPushButton::clicked, this, [this, s] { AddQuotation(*s); });
        ui::on(t.change, &QPushButton::clicked, this, [this, s] { ChangeQuotation(*s); });
        ui::on(t.grid, &ui::DataGrid::cellDoubleClicked, this, [this, s](int, int) { ChangeQuotation(*s); });
        ui::on(t.remove, &QPushButton::clicked, this, [this, s] { DeleteQuotation(*s); });
        ui::on(t.print, &QPushButton::clicked, this, [this, s] { Print(*s); });
        ui::on(t.exit, &QPushButton::clicked, this, &TbjglForm::Exit);
        ui::on(t.picker, &QPushButton::clicked, this, [this, s] { PickParty(*s); });
        ui::on(t.query, &QPushButton::clicked, this, [this, s] { Query(*s); });
    }
    // These are second names for widgets owned by the tabs, so they can be set only after the loop
    // has created them.
    Edit1 = Tabs[0].name;
    Edit2 = Tabs[0].product;
    Edit3 = Tabs[1].name;
    Edit4 = Tabs[1].product;
    DBGrid1 = Tabs[0].grid;
    DBGrid2 = Tabs[1].grid;

    (new QVBoxLayout(this))->addWidget(PageControl1);
    ui::ExitGuard::install(this, [this] { Exit(); });
}

// Both lists are loaded before the window shows, whichever tab the user will need. The inner block
// ends the busy cursor before the modal dialog starts.
void TbjglForm::OpenQuotations() {
    {
        ui::BusyCursor busy;
        const QDate today = QDate::currentDate();
        for (const QuotationSide* s : {&QuotationSide::Customer(), &QuotationSide::Supplier()}) {
            Tab& t = tab(*s);
            // The dates must be set before ReloadList, because OpenList takes the period from
            // these fields. On 31 March the period starts on 1 March.
            t.from->setDate(today.addDays(-30));
            t.to->setDate(today);
            t.name->clear();
            t.product->clear();
            ReloadList(*s);
        }
        PageControl1->setCurrentIndex(0);
    }
    ui::showModal(this);
}

// Closing first makes the query run again with the new period. The filter is left alone here:
// ReloadList clears it beforehand and Query sets it afterwards.
void TbjglForm::OpenList(const QuotationSide& side) {
    db::Dataset& list = side.list();
    list.close();
    list.param(QStringLiteral("time1"), tab(side).from->dateText())
        .param(QStringLiteral("time2"), tab(side).to->dateText())
        .open();
}

// Brings back all quotations of the period by dropping the filter, though the search fields keep
// their text. The hidden column and centred titles are applied again after the list is reopened.
void TbjglForm::ReloadList(const QuotationSide& side) {
    side.list().clearFilter();
    OpenList(side);
    tab(side).grid->setColumnHidden(0);
    tab(side).grid->setTitlesCentred(true);
}

void TbjglForm::AddQuotation(const QuotationSide& side) { QuotationEntryOf(side).OpenEntry(); }

// Reached by the button and by a double-click in the grid; does nothing without a row. Customer
// and supplier quotations use the same dialog, so the price caption, price column and line mode of
// the side have to be set each time before it shows.
void TbjglForm::ChangeQuotation(const QuotationSide& side) {
    const db::Dataset& list = side.list();
    if (!hasRows(list)) return;
    auto& d = forms::get<TbjspxxForm>();
    d.Fill(list.fieldText(QStringLiteral("商品编号")), list.fieldText(QStringLiteral("商品名称")),
           list.fieldNumber(QStringLiteral("预设进价")), list.fieldNumber(QStringLiteral("预设售价")), side.priceCaption,
           list.fieldNumber(side.priceColumn));
    d.IsNew = 0;
    d.LineMode = side.changeLineMode;
    ui::showModal(&d);
}

void TbjglForm::DeleteQuotation(const QuotationSide& side) {
    db::Dataset& list = side.list();
    if (!hasRows(list)) return;
    if (!ui::confirm(QStringLiteral("是否要删除该商品信息？"))) return;
    try {
        list.remove();
    } catch (const db::Error& e) {
        // Reloads the list after a failed deletion, before the message appears, so the grid shows
        // the rows the database holds.
        list.refresh();
        ui::error(e.text());
    }
}

void TbjglForm::PickParty(const QuotationSide& side) { side.openPicker(side.listPickerCode); }

// The dates go into the query itself, while the two texts only filter the loaded rows. A row must
// match both texts if both are given; with neither, the empty filter replaces the one from an
// earlier search.
void TbjglForm::Query(const QuotationSide& side) {
    Tab& t = tab(side);
    OpenList(side);
    const QString name = t.name->text().trimmed();
    const QString product = t.product->text().trimmed();
    db::Filter f;
    if (!name.isEmpty()) f = contains(side.partyColumn, name);
    // When only the product is given, f is still a default Filter here, so this relies on such a
    // filter adding no condition to the join.
    if (!product.isEmpty()) f = f && contains(QStringLiteral("商品名称"), product);
    side.list().setFilter(f);
}

// Name and period are taken from the fields as they stand at the moment of printing; the product
// text is not passed on.
void TbjglForm::Print(const QuotationSide& side) {
    const Tab& t = tab(side);
    PrintQuotationList(side, t.name->text(), t.from->dateText(), t.to->dateText());
}

// The filter is cleared as well as the list closed, so a search made here does not carry over to
// the next use of the dataset.
void TbjglForm::CloseLists() {
    for (const QuotationSide* s : {&QuotationSide::Customer(), &QuotationSide::Supplier()}) {
        s->list().clearFilter();
        s->list().close();
    }
}

void TbjglForm::Exit() {
    CloseLists();
    accept();
}

// QDialog sends Esc here, while Exit ends in accept(), so the lists are closed in both places.
void TbjglForm::reject() {
    ui::guarded([this] { CloseLists(); });
    QDialog::reject();
}

void OpenBjgl() { forms::get<TbjglForm>().OpenQuotations(); }
