/*
 * Shows the stock rows that have run short and, for the selected one, its purchases and sales in a
 * period. Both grids read datasets held by the data module, so the window keeps no rows itself and
 * has to open, filter and close those datasets in step. OpenAlert resets everything and then shows
 * the window; a row click, a filter change or the period query leads to Detail, which refills the
 * detail table. The limit dialog calls back into RereadAlertList, and leaving by button or close
 * box passes through CloseDatasets.
 */
#include "stockquery/kcbj.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockquery/dqkccx.h"
#include "stockquery/kcbjreport.h"
#include "stockquery/kcbjxgsp.h"
#include "stockquery/movementledger.h"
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

const QString kAllWarehouses = QStringLiteral("所有仓库");

// In a QDialog a push button is auto-default unless told otherwise, and Enter in the name or date
// fields would then press one of them.
QPushButton* toolButton(const char* text, const char* name, QWidget* parent) {
    return ui::namedButton(QString::fromUtf8(text), QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

ui::DataGrid* listGrid(QWidget* parent, const char* name) {
    auto* g = named(new ui::DataGrid(parent), name);
    g->setRowSelect(true);
    g->setReadOnly(true);
    g->setTitlesCentred(true);
    return g;
}

// The link is a callback set elsewhere at registration; while it is unset the two reference
// buttons do nothing.
void openReferenceLists(int tab) {
    if (stockHubLinks().openReferenceLists) stockHubLinks().openReferenceLists(tab);
}

}  // namespace

TkcbjForm::TkcbjForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("kcbjForm"));
    setWindowTitle(QStringLiteral("库存报警查询"));
    setFixedSize(886, 586);
    // CustomizeWindowHint drops the default frame hints, so just the title, system menu and close
    // button named here are asked for.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    SpeedButton1 = toolButton("修改商品", "SpeedButton1", this);
    SpeedButton2 = toolButton("打印", "SpeedButton2", this);
    SpeedButton3 = toolButton("进货参考", "SpeedButton3", this);
    SpeedButton4 = toolButton("退货参考", "SpeedButton4", this);
    SpeedButton6 = toolButton("退出", "SpeedButton6", this);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(110);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    BitBtn2 = toolButton("查询", "BitBtn2", this);

    auto* split = new QSplitter(Qt::Vertical, this);
    DBGrid1 = listGrid(split, "DBGrid1");
    auto* panel = new QWidget(split);
    Label2 = named(new QLabel(panel), "Label2");
    DateEdit1 = named(new ui::DateEdit(panel), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(panel), "DateEdit2");
    BitBtn1 = toolButton("查询", "BitBtn1", panel);
    DBGrid2 = listGrid(panel, "DBGrid2");
    auto* detailBar = new QHBoxLayout;
    detailBar->addWidget(new QLabel(QStringLiteral("进货销售明细："), panel));
    detailBar->addWidget(Label2);
    detailBar->addStretch(1);
    detailBar->addWidget(new QLabel(QStringLiteral("查询日期："), panel));
    detailBar->addWidget(DateEdit1);
    detailBar->addWidget(new QLabel(QStringLiteral("至"), panel));
    detailBar->addWidget(DateEdit2);
    detailBar->addWidget(BitBtn1);
    auto* lp = new QVBoxLayout(panel);
    lp->setContentsMargins(0, 0, 0, 0);
    lp->addLayout(detailBar);
    lp->addWidget(DBGrid2, 1);
    split->setStretchFactor(0, 1);
    split->setSizes({360, 200});

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("当前仓库："), this));
    filters->addWidget(ComboBox1);
    filters->addWidget(new QLabel(QStringLiteral("输入商品名称进行查询："), this));
    filters->addWidget(Edit1);
    filters->addWidget(BitBtn2);
    filters->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, ui::stretch}));
    layout->addLayout(filters);
    layout->addWidget(split, 1);

    // Programmatic index changes fire this too, not just the user's choice, which is why OpenAlert
    // blocks the signal while it fills the box.
    ui::on(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ui::on(BitBtn2, &QPushButton::clicked, this, &TkcbjForm::BitBtn2Click);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { Detail(); });
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton1Click(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkcbjForm::Detail);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TkcbjForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TkcbjForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, [] { openReferenceLists(0); });
    ui::on(SpeedButton4, &QPushButton::clicked, this, [] { openReferenceLists(1); });
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TkcbjForm::SpeedButton6Click);
    ui::ExitGuard::install(this, [this] { SpeedButton6Click(); });
}

// Resets the whole window before showing it, so filters, dates and detail rows of an earlier use
// do not reappear.
void TkcbjForm::OpenAlert() {
    auto& dm = korvexsDMForm();
    try {
        {
            // Without the blocker, filling the box would run ComboBox1Change and with it Detail,
            // before the dates are set and the list is opened afresh.
            const QSignalBlocker quiet(ComboBox1);
            FillChoices(ComboBox1, QStringLiteral("select [仓库名称] from [仓库]"));
            // The entry for all warehouses must stay at index 0: both filter methods take an index
            // above 0 to mean a real warehouse.
            ComboBox1->insertItem(0, kAllWarehouses);
            ComboBox1->setCurrentIndex(0);
        }
        Edit1->clear();
        const QDate today = QDate::currentDate();
        // The period starts as the current month so far: opened on the 17th, it runs from the 1st
        // to the 17th.
        DateEdit1->setDate(QDate(today.year(), today.month(), 1));
        DateEdit2->setDate(today);
        Label2->clear();
        dm.ADODS_kcbj.close();
        dm.ADODS_kcbj.clearFilter();
        dm.ADODS_kcbj.open();
        SetUpAlertGrid();
        dm.ADODS_kcbdmx.close();
        dm.ADODS_kcbdmx.clearFilter();
        // The table still holds the last product's rebuild, so it is emptied while its dataset is
        // closed and the detail opens without rows.
        dm.mainADOC.execute("delete from [库存变动明细]");
        dm.ADODS_kcbdmx.open();
        DBGrid2->setDataset(&dm.ADODS_kcbdmx);
        ui::setColumnWidths(DBGrid2, {70, 80, 80, 110, 70, 70, 70, 70, 70, 70, 70});
    } catch (const db::Error& e) {
        // A database error ends the opening here; the window is not shown over half-opened
        // datasets.
        ui::error(e.text());
        return;
    }
    ui::showModal(this);
}

void TkcbjForm::SetUpAlertGrid() {
    DBGrid1->setDataset(&korvexsDMForm().ADODS_kcbj);
    ui::setColumnWidths(DBGrid1, {100, 172, 80, 100, 80, 100, 100, 100});
}

void TkcbjForm::ComboBox1Change() {
    auto& list = korvexsDMForm().ADODS_kcbj;
    // The old filter goes first, so index 0 leaves the list unfiltered. Text in Edit1 stays
    // visible but has no effect until BitBtn2 is pressed.
    list.clearFilter();
    if (ComboBox1->currentIndex() > 0) list.setFilter(db::equals(QStringLiteral("仓库名称"), ComboBox1->currentText()));
    Detail();
}

void TkcbjForm::BitBtn2Click() {
    auto& list = korvexsDMForm().ADODS_kcbj;
    list.clearFilter();
    // Both conditions are gathered in one filter and set once. With all warehouses and a blank
    // name f stays empty, and the list keeps the cleared state, showing every row.
    db::Filter f;
    if (ComboBox1->currentIndex() > 0) f = db::equals(QStringLiteral("仓库名称"), ComboBox1->currentText());
    const QString name = Edit1->text().trimmed();
    if (!name.isEmpty()) f = f && db::contains(QStringLiteral("商品名称"), name);
    if (!f.isEmpty()) list.setFilter(f);
    Detail();
}

// Leaves an empty but open detail, so the grid has a dataset to show even when Detail stops early.
void TkcbjForm::ClearDetail() {
    auto& dm = korvexsDMForm();
    Label2->clear();
    dm.ADODS_kcbdmx.clearFilter();
    dm.ADODS_kcbdmx.close();
    dm.mainADOC.execute("delete from [库存变动明细]");
    dm.ADODS_kcbdmx.open();
    DBGrid2->setDataset(&dm.ADODS_kcbdmx);
}

void TkcbjForm::Detail() {
    auto& dm = korvexsDMForm();
    // Clearing comes before the check below, so a filter that matches nothing also removes the
    // previous product's name and rows.
    ClearDetail();
    const db::Dataset& list = dm.ADODS_kcbj;
    if (!list.isOpen() || list.isEmpty()) return;
    const ui::BusyCursor busy;
    Label2->setText(list.fieldText(QStringLiteral("商品名称")));
    // ClearDetail has just reopened this dataset; it is closed again for the rebuild so that the
    // open below reads the new rows.
    dm.ADODS_kcbdmx.close();
    // Only the product code and the two dates are passed on. The detail therefore covers every
    // warehouse, even when the list is filtered to one.
    BuildPurchaseSalesDetail(dm.mainADOC, list.fieldText(QStringLiteral("商品编号")), DateEdit1->dateText(),
                             DateEdit2->dateText());
    dm.ADODS_kcbdmx.open();
    DBGrid2->setDataset(&dm.ADODS_kcbdmx);
}

void TkcbjForm::SpeedButton1Click() {
    auto& dm = korvexsDMForm();
    const db::Dataset& list = dm.ADODS_kcbj;
    if (!list.isOpen() || list.isEmpty()) return;
    // Maker and remark are read from the product table by code; the other values shown come from
    // the list's current row. If the product is gone, the dialog does not open.
    const auto product = dm.mainADOC.readRow("select [生产厂商],[备注] from [商品信息] where [商品编号]=:spbh",
                                             {{QStringLiteral("spbh"), list.fieldText(QStringLiteral("商品编号"))}});
    if (!product) return;
    auto& d = forms::get<TkcbjxgspForm>();
    d.Fill(list, (*product)[0].toString(), (*product)[1].toString());
    // Must be set before the dialog runs, as its confirm button uses it to have this list read
    // again.
    d.AlertWindow = this;
    ui::showModal(&d);
}

// Called while the limit dialog is still open. A row can leave the list through the update: with
// stock 5, lowering the limit from 10 to 5 means 5 is no longer strictly below it. The cursor
// therefore goes to the first row, and Detail follows so that both grids show the same product.
void TkcbjForm::RereadAlertList() {
    auto& list = korvexsDMForm().ADODS_kcbj;
    list.close();
    list.open();   // the filter in force stays
    SetUpAlertGrid();
    list.first();
    Detail();
}

void TkcbjForm::SpeedButton2Click() { PrintAlertList(korvexsDMForm().ADODS_kcbj); }

// The datasets belong to the data module and outlive this window's use of them, so the filters are
// dropped as well as the rows.
void TkcbjForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* ds : {&dm.ADODS_kcbj, &dm.ADODS_kcbdmx}) {
        ds->clearFilter();
        ds->close();
    }
}

void TkcbjForm::SpeedButton6Click() {
    CloseDatasets();
    accept();
}

// QDialog sends the close box and Escape here, while accept() does not pass through reject(); each
// path therefore has to close the datasets itself.
void TkcbjForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void OpenKcbj() { forms::get<TkcbjForm>().OpenAlert(); }
