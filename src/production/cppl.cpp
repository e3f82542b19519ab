/*
 * Runs the modal window that shows products in an upper grid and the stored bill of the current
 * one in a lower grid. Both grids display datasets of the data module, so the window holds no copy
 * of the data and has to put the shared filter back when it leaves. A change of product, of kind
 * or of the list itself ends in ShowMaterialLines, which runs the lower query again for the
 * product now current. Adding and changing products or lines is handed to other windows, while
 * deletions are done from here. Database errors during a deletion are caught and shown in the
 * window.
 */
#include "production/cppl.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "master/spxxszs.h"
#include "production/bom.h"
#include "production/plnr.h"
#include "production/pltj.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Bound in place of a product code when there is no current product, so that the lower query can
// still be opened. It gives an empty grid as long as no product carries this code.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
const QString kLinesCaption = QStringLiteral("原材料信息");

db::Dataset& products() { return korvexsDMForm().ADODS_cp; }
db::Dataset& lines() { return korvexsDMForm().ADOQ_cppl; }

}  // namespace

TcpplForm::TcpplForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cpplForm"));
    setWindowTitle(QStringLiteral("产品配料"));
    resize(760, 600);

    SpeedButton1 = ui::namedButton(QStringLiteral("添加产品"), QStringLiteral("SpeedButton1"), this, ui::kNoAutoDefault);
    SpeedButton2 = ui::namedButton(QStringLiteral("修改产品"), QStringLiteral("SpeedButton2"), this, ui::kNoAutoDefault);
    SpeedButton3 = ui::namedButton(QStringLiteral("删除产品"), QStringLiteral("SpeedButton3"), this, ui::kNoAutoDefault);
    SpeedButton4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("SpeedButton4"), this, ui::kNoAutoDefault);

    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("成品半成品信息"), this), "GroupBox1");
    RadioButton1 = ui::named(new QRadioButton(QStringLiteral("全部产品"), GroupBox1), "RadioButton1");
    RadioButton2 = ui::named(new QRadioButton(QStringLiteral("成品"), GroupBox1), "RadioButton2");
    RadioButton3 = ui::named(new QRadioButton(QStringLiteral("半成品"), GroupBox1), "RadioButton3");
    DBGrid1 = ui::documentGrid(GroupBox1, "DBGrid1");
    auto* kinds = new QHBoxLayout;
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3}) kinds->addWidget(r);
    kinds->addStretch(1);
    auto* g1 = new QVBoxLayout(GroupBox1);
    g1->addLayout(kinds);
    g1->addWidget(DBGrid1, 1);

    BitBtn1 = ui::namedButton(QStringLiteral("添加配料"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("修改配料"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("删除配料"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    GroupBox2 = ui::named(new QGroupBox(kLinesCaption, this), "GroupBox2");
    DBGrid2 = ui::documentGrid(GroupBox2, "DBGrid2");
    auto* g2 = new QVBoxLayout(GroupBox2);
    g2->addWidget(DBGrid2);
    layOutGrids();

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, ui::stretch}));
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2, BitBtn3, ui::stretch}));
    layout->addWidget(GroupBox2, 1);

    ui::on(SpeedButton1, &QPushButton::clicked, this, &TcpplForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TcpplForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TcpplForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TcpplForm::SpeedButton4Click);
    // The radio buttons are connected by clicked, which setChecked() does not emit, so OpenWindow
    // can check the first one without running setKinds.
    ui::on(RadioButton1, &QRadioButton::clicked, this, &TcpplForm::RadioButton1Click);
    ui::on(RadioButton2, &QRadioButton::clicked, this, &TcpplForm::RadioButton2Click);
    ui::on(RadioButton3, &QRadioButton::clicked, this, &TcpplForm::RadioButton3Click);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid1CellClick(); });
    // "添加配料" and "删除产品" act on the current product, so the lines follow it however it moves.
    ui::on(DBGrid1, &ui::DataGrid::currentRowChanged, this, [this](int) { ShowMaterialLines(); });
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn1Click(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TcpplForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcpplForm::BitBtn2Click);
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &TcpplForm::BitBtn3Click);
}

// Applies to the columns as they stand, so it is called again from ProductSaved after the lists
// were reopened.
void TcpplForm::layOutGrids() {
    ui::setColumnWidths(DBGrid1, {175, 177, 175, 175});
    DBGrid2->setColumnHidden(0);   // 产品编号
    ui::setColumnWidths(DBGrid2, {140, 140, 140, 140, 140}, 1);
    DBGrid1->setTitlesCentred(true);
    DBGrid2->setTitlesCentred(true);
}

// The guard for reading the product list: the two functions below return an empty text when it
// fails, and the button handlers do nothing.
bool TcpplForm::HasCurrentProduct() const { return products().isOpen() && !products().isEmpty(); }

QString TcpplForm::CurrentProductCode() const {
    return HasCurrentProduct() ? products().fieldText(QStringLiteral("商品编号")) : QString();
}

QString TcpplForm::CurrentProductName() const {
    return HasCurrentProduct() ? products().fieldText(QStringLiteral("商品名称")) : QString();
}

// ---- opening and the two halves

void TcpplForm::OpenWindow() {
    products().close();
    // Starts from all kinds whatever filter the shared dataset had before; the radio button is set
    // to match further down.
    products().setFilter(BomKindFilter(BomKinds::All));
    products().open();
    DBGrid1->setDataset(&products());
    ShowMaterialLines();
    RadioButton1->setChecked(true);
    ui::showModal(this);
}

// Brings caption and lines into step with the current product. For a product named 木箱 the caption
// becomes "（木箱）原材料信息"; without a product it is the plain caption and the placeholder is bound.
void TcpplForm::ShowMaterialLines() {
    const bool any = HasCurrentProduct();
    GroupBox2->setTitle(any ? QStringLiteral("（") + CurrentProductName() + QStringLiteral("）") + kLinesCaption
                            : kLinesCaption);
    // The query has to be closed before it is given another product code, because the new value
    // takes effect when it is opened.
    lines().close();
    lines().param(QStringLiteral("cpbh"), any ? CurrentProductCode() : kPlaceholder).open();
    DBGrid2->setDataset(&lines());
    // Hidden again each time a dataset is set, so that the product code, the same on each line,
    // does not come back into view.
    DBGrid2->setColumnHidden(0);
}

// The radio buttons need no change, since the filter they stand for is kept.
void TcpplForm::ProductSaved() {
    products().close();   // the kind filter stays
    products().open();
    DBGrid1->setDataset(&products());
    ShowMaterialLines();
    layOutGrids();
}

// `kinds` is a BomKinds value passed as int, because the header does not include the enum's
// declaration; pass nothing but a converted BomKinds.
void TcpplForm::setKinds(int kinds) {
    products().setFilter(BomKindFilter(BomKinds(kinds)));
    if (products().isOpen() && !products().isEmpty()) products().first();
    // Called directly and not left to currentRowChanged: the row number may be the same before and
    // after, for example 0, while the product behind it is another one. It also covers a filter
    // that leaves no product.
    ShowMaterialLines();
}

void TcpplForm::RadioButton1Click() { setKinds(int(BomKinds::All)); }
void TcpplForm::RadioButton2Click() { setKinds(int(BomKinds::Finished)); }
void TcpplForm::RadioButton3Click() { setKinds(int(BomKinds::SemiFinished)); }

void TcpplForm::DBGrid1CellClick() { ShowMaterialLines(); }

// ---- products

void TcpplForm::SpeedButton1Click() { forms::get<TspxxszsForm>().OpenForNewProduct(kBillOfMaterialsCaller); }

void TcpplForm::SpeedButton2Click() {
    if (!HasCurrentProduct()) return;
    auto& row = korvexsDMForm().ADOQ_spbhxx;
    row.close();
    // The product is read again by its code, so the edit window starts from the stored row and not
    // from the list, which may be older.
    row.param(QStringLiteral("spbh"), CurrentProductCode()).open();
    if (row.isEmpty()) {   // gone meanwhile: nothing to change
        row.close();
        return;
    }
    forms::get<TspxxszsForm>().OpenForExistingProduct(row, kBillOfMaterialsCaller);
    // The row is closed as soon as the call returns, so OpenForExistingProduct must have finished
    // with it by then.
    row.close();
}

void TcpplForm::SpeedButton3Click() {
    if (!HasCurrentProduct()) return;
    if (!ui::confirm(QStringLiteral("删除该产品其配料单将一并删除，确定删除吗？"))) return;
    // Code and row number are taken now, because the list is closed and read again after the
    // deletion and its position is lost.
    const QString code = CurrentProductCode();
    const int row = products().currentRow();
    try {
        // The check and the deletion share one try block: an error in either is shown and leaves
        // the list as it is, without a reload.
        const QString used = FindBomProductReference(code);
        if (!used.isEmpty()) {
            ui::warn(QStringLiteral("该产品已在“%1”中使用，不能删除！").arg(used));
            return;
        }
        DeleteBomProduct(code);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    products().close();
    products().open();
    // Stays at the same place in the list, which now holds the next product. Deleting row 4, the
    // last of five, leaves four records, so min(4, 3) selects row 3. The guard is needed because
    // an empty list would give -1.
    if (!products().isEmpty()) products().setCurrentRow(std::min(row, products().recordCount() - 1));
    ShowMaterialLines();
}

void TcpplForm::SpeedButton4Click() { reject(); }

// ---- lines

void TcpplForm::BitBtn1Click() {
    if (!HasCurrentProduct()) return;
    forms::get<TplnrForm>().OpenEditor(CurrentProductCode());
}

void TcpplForm::BitBtn2Click() {
    if (!lines().isOpen() || lines().isEmpty()) return;
    // The dialog starts from what the current line holds; the quantity is turned from a number
    // into text for it.
    ShowBomLineDialog(kStoredBomLine, 0, QStringLiteral("（") + CurrentProductName() + QStringLiteral("）的配料修改"),
                      lines().fieldText(QStringLiteral("配料编号")), lines().fieldText(QStringLiteral("仓库")), false,
                      FormatGeneral(lines().field(QStringLiteral("数量")).toDouble()));
}

void TcpplForm::BitBtn3Click() {
    if (!lines().isOpen() || lines().isEmpty()) return;
    if (!ui::confirm(QStringLiteral("是否要删除（") + lines().fieldText(QStringLiteral("配料名称")) +
                     QStringLiteral("）配料信息？")))
        return;
    try {
        lines().remove();
    } catch (const db::Error& e) {
        ui::error(e.text());
        // After a failed deletion the lines are read again, so that the grid shows what is really
        // stored.
        lines().refresh();
    }
}

// ---- leaving

void TcpplForm::FormClose() {
    // The dataset belongs to the data module, so a filter left on it would also limit the next
    // user of the product list.
    products().clearFilter();
    products().close();
    lines().close();
}

// The exit button calls this too, and QDialog sends Escape and the close box here, so the cleanup
// has one place.
void TcpplForm::reject() {
    FormClose();
    QDialog::reject();
}

void OpenCppl() { forms::get<TcpplForm>().OpenWindow(); }
