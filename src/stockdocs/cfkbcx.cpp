/*
 * Lists the stored splits or bundles of a period, shows the lines of the current document and
 * hands it on for reprinting. typeOf supplies the datasets and names for the chosen type, so both
 * types share the same handlers: BitBtn7Click reopens the document list, filters it by product and
 * lets ShowCurrentLines reopen the lines by number. The dialog only builds a filter and returns it
 * through Apply, which narrows rows already read. The datasets live in korvexsDMForm, outside the
 * tab, so Reset and CloseDatasets clear what an earlier use left in them.
 */
#include "stockdocs/cfkbcx.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "stockdocs/cfkbreport.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

namespace {

// Used as the document number when there is none, so the line dataset can still be opened and the
// grid keeps its columns.
const QString kNothing = QStringLiteral("XXXYYYZZZ");

// What differs between the two types: the header list, the line list, the parameter that takes the
// number in the line query and the header column it is read from. The pointers refer to members of
// the data module, so nothing here is to be deleted.
struct QueryType {
    db::Dataset* documents;
    db::Dataset* lines;
    QString numberParam, numberColumn;
};

QueryType typeOf(bool bundle) {
    auto& dm = korvexsDMForm();
    if (bundle) return {&dm.ADOQ_kbd, &dm.ADOQ_kbdmxQ, QStringLiteral("kbdh"), QStringLiteral("捆绑单号")};
    return {&dm.ADOQ_cfd, &dm.ADOQ_cfdmxQ, QStringLiteral("cfdh"), QStringLiteral("拆分单号")};
}

// Widths go by position, not by name, so the split and bundle queries must keep the same column
// order.
void setDocumentColumns(ui::DataGrid* g) { ui::setColumnWidths(g, {80, 70, 70, 70, 90, 60, 60, 70, 70, 70, 150}); }
void setLineColumns(ui::DataGrid* g) {
    // Column 0 is hidden and the widths start at column 1, so the nine values reach columns 1 to
    // 9.
    g->setColumnHidden(0);
    ui::setColumnWidths(g, {80, 80, 105, 60, 60, 70, 60, 70, 60}, 1);
}

}  // namespace

// ---- the dialog

TcfkbcxForm::TcfkbcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cfkbcxForm"));
    setWindowTitle(QStringLiteral("拆分/捆绑查询"));
    Label1 = named(new QLabel(QStringLiteral("仓库名称："), this), "Label1");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Label2 = named(new QLabel(QStringLiteral("经 办 人："), this), "Label2");
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    for (QComboBox* b : {ComboBox1, ComboBox2}) b->setMinimumWidth(140);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    auto* grid = new QGridLayout;
    grid->addWidget(Label1, 0, 0);
    grid->addWidget(ComboBox1, 0, 1);
    grid->addWidget(Label2, 1, 0);
    grid->addWidget(ComboBox2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    dialogs::fixDialogFrame(*this);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TcfkbcxForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcfkbcxForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void TcfkbcxForm::BitBtn1Click() {
    if (QueryKind == 1 || QueryKind == 2) {
        db::Filter f;
        // Index 0 is the 所有 entry and -1 an empty box; neither adds a condition. With a warehouse
        // and a handler chosen, a row must match both. With both boxes at 0 the filter stays empty
        // and the whole list remains.
        if (ComboBox1->currentIndex() > 0) f = db::equals(QStringLiteral("仓库名称"), ComboBox1->currentText());
        if (ComboBox2->currentIndex() > 0) f = f && db::equals(QStringLiteral("经办人"), ComboBox2->currentText());
        // Calling an empty std::function throws, hence the test. The list is narrowed before the
        // dialog closes.
        if (Apply) Apply(QueryKind, f);
    }
    accept();
}

void TcfkbcxForm::BitBtn2Click() { reject(); }

// ---- the tab

SplitBundleQuery::SplitBundleQuery(QWidget* parent) : QWidget(parent) {
    SpeedButton3 = ui::namedButton(QStringLiteral("高级查询"), QStringLiteral("SpeedButton3"), this, ui::kNoAutoDefault);
    SpeedButton4 = ui::namedButton(QStringLiteral("查看单据"), QStringLiteral("SpeedButton4"), this, ui::kNoAutoDefault);
    SpeedButton5 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("SpeedButton5"), this, ui::kNoAutoDefault);
    Label47 = named(new QLabel(QStringLiteral("拆分时间："), this), "Label47");
    DateEdit3 = named(new ui::DateEdit(this), "DateEdit3");
    DateEdit4 = named(new ui::DateEdit(this), "DateEdit4");
    ComboBox5 = named(new QComboBox(this), "ComboBox5");
    ComboBox5->addItems({QStringLiteral("商品拆分"), QStringLiteral("商品捆绑")});
    Edit7 = ui::namedLineEdit(QStringLiteral("Edit7"), this);
    BitBtn7 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn7"), this, ui::kNoAutoDefault);
    GroupBox3 = named(new QGroupBox(QStringLiteral("商品拆分单列表"), this), "GroupBox3");
    DBGrid3 = ui::documentGrid(GroupBox3, "DBGrid3");
    Label52 = named(new QLabel(GroupBox3), "Label52");
    Label52->setStyleSheet(QStringLiteral("color: red"));
    DBGrid4 = ui::documentGrid(GroupBox3, "DBGrid4");

    auto* bar = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{SpeedButton3, SpeedButton4, SpeedButton5, Label47, DateEdit3})
        bar->addWidget(w);
    bar->addWidget(new QLabel(QStringLiteral("至"), this));
    bar->addWidget(DateEdit4);
    bar->addWidget(new QLabel(QStringLiteral("单据类型："), this));
    bar->addWidget(ComboBox5);
    bar->addWidget(new QLabel(QStringLiteral("商品名称："), this));
    bar->addWidget(Edit7, 1);
    bar->addWidget(BitBtn7);
    auto* lower = new QWidget(GroupBox3);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    auto* caption = new QHBoxLayout;
    caption->addWidget(new QLabel(QStringLiteral("单据的详细信息："), lower));
    caption->addWidget(Label52, 1);
    lowerLayout->addLayout(caption);
    lowerLayout->addWidget(DBGrid4, 1);
    auto* split = new QSplitter(Qt::Vertical, GroupBox3);
    split->addWidget(DBGrid3);
    split->addWidget(lower);
    auto* inGroup = new QVBoxLayout(GroupBox3);
    inGroup->addWidget(split);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(GroupBox3, 1);

    // Connected after addItems, because adding the first item moves the index from -1 to 0 and
    // would otherwise start a query during construction.
    ui::on(ComboBox5, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox5Change(); });
    ui::on(BitBtn7, &QPushButton::clicked, this, &SplitBundleQuery::BitBtn7Click);
    ui::on(DBGrid3, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid3CellClick(); });
    ui::on(SpeedButton4, &QPushButton::clicked, this, &SplitBundleQuery::SpeedButton4Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton4Click(); });
    ui::on(SpeedButton3, &QPushButton::clicked, this, &SplitBundleQuery::SpeedButton3Click);
}

// Rests on the order of the items added in the constructor: 0 is 商品拆分, 1 is 商品捆绑.
bool SplitBundleQuery::bundle() const { return ComboBox5->currentIndex() == 1; }

void SplitBundleQuery::Reset() {
    // Closes both types first, since the last use may have ended on bundles with a filter still
    // set.
    CloseDatasets();
    {
        // Going back to index 0 would otherwise run ComboBox5Change and its query. The captions
        // that handler sets are therefore written by hand below.
        const QSignalBlocker quiet(ComboBox5);
        ComboBox5->setCurrentIndex(0);
    }
    const QDate today = QDate::currentDate();
    // From the first of the month to today: opened on 17 May, the period is 1 May to 17 May.
    DateEdit3->setDate(QDate(today.year(), today.month(), 1));
    DateEdit4->setDate(today);
    Edit7->clear();
    Label47->setText(QStringLiteral("拆分时间："));
    GroupBox3->setTitle(QStringLiteral("商品拆分单列表"));
    Label52->clear();
    auto& dm = korvexsDMForm();
    const QString nothingDay = QStringLiteral("2010-01-01");
    // Both ends get the same fixed day, not the dates shown above. Opening gives the grid its
    // columns, while this month's documents wait for 查询 or a change of type.
    dm.ADOQ_cfd.param(QStringLiteral("time1"), nothingDay).param(QStringLiteral("time2"), nothingDay).open();
    DBGrid3->setDataset(&dm.ADOQ_cfd);
    setDocumentColumns(DBGrid3);
    dm.ADOQ_cfdmxQ.param(QStringLiteral("cfdh"), kNothing).open();
    DBGrid4->setDataset(&dm.ADOQ_cfdmxQ);
    setLineColumns(DBGrid4);
}

void SplitBundleQuery::ComboBox5Change() {
    Label47->setText(bundle() ? QStringLiteral("捆绑时间：") : QStringLiteral("拆分时间："));
    GroupBox3->setTitle(bundle() ? QStringLiteral("商品捆绑单列表") : QStringLiteral("商品拆分单列表"));
    // A change of type queries at once, with the dates and product text already entered.
    BitBtn7Click();
}

void SplitBundleQuery::ShowCurrentLines() {
    const QueryType t = typeOf(bundle());
    // isOpen is tested first, so a closed dataset is not asked for its rows. An open list filtered
    // down to nothing counts as having no document too.
    const bool has = t.documents->isOpen() && !t.documents->isEmpty();
    const QString number = has ? t.documents->fieldText(t.numberColumn) : kNothing;
    Label52->setText(has ? number : QString());
    try {
        // The query takes its new number only on a fresh open, so the dataset is closed before the
        // parameter is set.
        t.lines->close();
        t.lines->param(t.numberParam, number).open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Bound again each time because a change of type swaps the dataset behind the grid; the widths
    // are then set anew.
    DBGrid4->setDataset(t.lines);
    setLineColumns(DBGrid4);
}

void SplitBundleQuery::BitBtn7Click() {
    const ui::BusyCursor busy;
    Label52->clear();
    const QueryType t = typeOf(bundle());
    try {
        t.documents->close();
        t.documents->param(QStringLiteral("time1"), DateEdit3->dateText())
            .param(QStringLiteral("time2"), DateEdit4->dateText())
            .open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Drops the product or dialog filter of an earlier search, so an empty product box shows the
    // whole period.
    t.documents->clearFilter();
    // the header product: the one taken apart or made, not the products on the lines
    const QString text = Edit7->text().trimmed();
    // Either column may match: with "A1" entered, a document stays if its product code or its
    // product name contains A1.
    if (!text.isEmpty())
        t.documents->setFilter(db::contains(QStringLiteral("商品编号"), text) ||
                               db::contains(QStringLiteral("商品名称"), text));
    DBGrid3->setDataset(t.documents);
    setDocumentColumns(DBGrid3);
    // The new list has a new current row, so the lines and the number in Label52 are brought into
    // step with it.
    ShowCurrentLines();
}

void SplitBundleQuery::DBGrid3CellClick() { ShowCurrentLines(); }

void SplitBundleQuery::SpeedButton4Click() {
    const QueryType t = typeOf(bundle());
    db::Dataset& docs = *t.documents;
    if (!docs.isOpen() || docs.isEmpty()) return;
    try {
        // This closes and reopens the line dataset that DBGrid4 is bound to, on the number of the
        // current document.
        PrintStoredSplitBundle(bundle() ? StockKind::Bundle : StockKind::Split, docs.fieldText(t.numberColumn));
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void SplitBundleQuery::SpeedButton3Click() {
    auto& d = forms::get<TcfkbcxForm>();
    d.ComboBox1->clear();
    d.ComboBox2->clear();
    // The two fill functions take a combo box, so these local boxes collect the names, which are
    // then copied in behind the leading 所有 entry.
    QComboBox warehouses, employees;
    FillWarehouseChoices(&warehouses);
    FillEmployeeChoices(&employees);
    d.ComboBox1->addItem(QStringLiteral("所有仓库"));
    for (int i = 0; i < warehouses.count(); ++i) d.ComboBox1->addItem(warehouses.itemText(i));
    d.ComboBox2->addItem(QStringLiteral("所有经办人"));
    for (int i = 0; i < employees.count(); ++i) d.ComboBox2->addItem(employees.itemText(i));
    d.ComboBox1->setCurrentIndex(0);
    d.ComboBox2->setCurrentIndex(0);
    // The same codes are tested in BitBtn1Click and ApplyAdvanced: 1 for splits, 2 for bundles.
    d.QueryKind = bundle() ? 2 : 1;
    d.Label1->setText(bundle() ? QStringLiteral("捆绑仓库：") : QStringLiteral("拆分仓库："));
    // Set on each opening together with QueryKind, so the filter comes back to this tab and to the
    // type it was asked for.
    d.Apply = [this](int kind, const db::Filter& f) { ApplyAdvanced(kind, f); };
    ui::showModal(&d);
}

void SplitBundleQuery::ApplyAdvanced(int queryKind, const db::Filter& f) {
    Label52->clear();
    // The type comes from the dialog's kind, not from ComboBox5.
    const QueryType t = typeOf(queryKind == 2);
    if (!t.documents->isOpen()) return;
    // replaces the product filter of the last 查询
    t.documents->clearFilter();
    t.documents->setFilter(f);
    // The filter may have removed the current document, so the lines are read again. If the tab
    // shows the other type, its lines are left alone.
    if (bundle() == (queryKind == 2)) ShowCurrentLines();
}

void SplitBundleQuery::CloseDatasets() {
    auto& dm = korvexsDMForm();
    // Both types are closed whichever one is shown, since the user may have switched between them.
    for (db::Dataset* d : {&dm.ADOQ_cfd, &dm.ADOQ_kbd}) {
        d->clearFilter();
        d->close();
    }
    dm.ADOQ_cfdmxQ.close();
    dm.ADOQ_kbdmxQ.close();
}
