/*
 * Edits the bill of materials of one product in a modal window. OpenEditor loads the product's
 * stored lines into a working copy, the lists and the search box on the left choose a material,
 * and the buttons add, change or remove lines in that copy; only SaveBill writes it back as the
 * product's bill. The lists and the copy are datasets of the shared data module, so they are
 * opened on entry and closed on leaving. Labels carry state: Label11 holds the product name that
 * the save checks, Label15 the code of the material to be added.
 */
#include "production/plnr.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "db/nocase.h"
#include "master/producttables.h"
#include "production/bom.h"
#include "production/cppl.h"
#include "production/pltj.h"
#include "purchasing/additems.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kInstructions = QStringLiteral(
    "操作说明：\n\n"
    "1、在“商品编号”中输入编号，或点击放大镜按钮，在弹出的商品列表中选中要配料的产品后点“确定”，"
    "右边即列出该产品已有的配料。\n\n"
    "2、在“选择配料”或“配料分类”中查找并点击配料，再点“加入配料清单”（或双击该配料），"
    "选择配料所在仓库并输入生产一个单位产品所需的配料数量。\n\n"
    "3、已有配料可以“修改配料”或“删除配料”，同一种配料只保留一项。\n\n"
    "4、全部配料加入后点“保存配料单”，配料单才会保存。");


// The minimum width keeps a label from collapsing while it is empty, as all of them are until
// something is loaded.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setMinimumWidth(120);
    return l;
}

void setWidths(ui::DataGrid* grid, std::initializer_list<std::pair<const char*, int>> widths) {
    for (const auto& [column, width] : widths) grid->setColumnWidth(QString::fromUtf8(column), width);
}

// For a product named A this gives （A）的已有配料.
QString workingCaption(const QString& name) { return QStringLiteral("（") + name + QStringLiteral("）的已有配料"); }

}  // namespace

// Builds the widgets and their connections only. No dataset is touched here; OpenEditor binds the
// grids and loads the data.
TplnrForm::TplnrForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("plnrForm"));
    setWindowTitle(QStringLiteral("配料内容"));
    resize(900, 600);

    // ---- 商品信息
    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("商品信息"), this), "GroupBox1");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), GroupBox1);
    // In a QDialog, Enter pressed in a text box would trigger an auto-default button, so the
    // buttons of this window are created without that role.
    SpeedButton1 = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton1"), GroupBox1, ui::kNoAutoDefault);
    SpeedButton1->setToolTip(QStringLiteral("选择商品"));
    SpeedButton1->setFixedWidth(32);
    Label11 = valueLabel(GroupBox1, "Label11");
    Label12 = valueLabel(GroupBox1, "Label12");
    Label13 = valueLabel(GroupBox1, "Label13");
    Label14 = valueLabel(GroupBox1, "Label14");
    auto* productGrid = new QGridLayout(GroupBox1);
    auto* codeRow = new QHBoxLayout;
    codeRow->addWidget(Edit1, 1);
    codeRow->addWidget(SpeedButton1);
    productGrid->addWidget(new QLabel(QStringLiteral("商品编号："), GroupBox1), 0, 0);
    productGrid->addLayout(codeRow, 0, 1);
    productGrid->addWidget(new QLabel(QStringLiteral("商品名称："), GroupBox1), 0, 2);
    productGrid->addWidget(Label11, 0, 3);
    productGrid->addWidget(new QLabel(QStringLiteral("单    位："), GroupBox1), 1, 0);
    productGrid->addWidget(Label12, 1, 1);
    productGrid->addWidget(new QLabel(QStringLiteral("型号规格："), GroupBox1), 1, 2);
    productGrid->addWidget(Label13, 1, 3);
    productGrid->addWidget(new QLabel(QStringLiteral("备注信息："), GroupBox1), 2, 0);
    productGrid->addWidget(Label14, 2, 1, 1, 3);
    productGrid->setColumnStretch(1, 1);
    productGrid->setColumnStretch(3, 1);

    // ---- 详细配料信息
    GroupBox2 = ui::named(new QGroupBox(QStringLiteral("详细配料信息"), this), "GroupBox2");
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), GroupBox2);
    BitBtn1 = ui::namedButton(QStringLiteral("加入配料清单"), QStringLiteral("BitBtn1"), GroupBox2, ui::kNoAutoDefault);
    Label15 = valueLabel(GroupBox2, "Label15");
    Label16 = valueLabel(GroupBox2, "Label16");
    Label17 = valueLabel(GroupBox2, "Label17");
    Label18 = valueLabel(GroupBox2, "Label18");
    auto* materialGrid = new QGridLayout(GroupBox2);
    materialGrid->addWidget(new QLabel(QStringLiteral("查找配料："), GroupBox2), 0, 0);
    materialGrid->addWidget(Edit2, 0, 1);
    materialGrid->addWidget(BitBtn1, 0, 2, 1, 2);
    materialGrid->addWidget(new QLabel(QStringLiteral("配料编号："), GroupBox2), 1, 0);
    materialGrid->addWidget(Label15, 1, 1);
    materialGrid->addWidget(new QLabel(QStringLiteral("配料名称："), GroupBox2), 1, 2);
    materialGrid->addWidget(Label16, 1, 3);
    materialGrid->addWidget(new QLabel(QStringLiteral("单    位："), GroupBox2), 2, 0);
    materialGrid->addWidget(Label17, 2, 1);
    materialGrid->addWidget(new QLabel(QStringLiteral("规格型号："), GroupBox2), 2, 2);
    materialGrid->addWidget(Label18, 2, 3);
    materialGrid->setColumnStretch(1, 1);
    materialGrid->setColumnStretch(3, 1);

    BitBtn2 = ui::namedButton(QStringLiteral("修改配料"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("删除配料"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("保存配料单"), QStringLiteral("BitBtn4"), this, ui::kNoAutoDefault);
    BitBtn5 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn5"), this, ui::kNoAutoDefault);

    // ---- the tabs on the left
    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new QWidget(PageControl1), "TabSheet1");
    DBGrid1 = ui::documentGrid(TabSheet1, "DBGrid1");
    setWidths(DBGrid1, {{"配料编号", 90}, {"配料名称", 130}, {"规格", 90}, {"配料类型", 70}});
    auto* t1 = new QVBoxLayout(TabSheet1);
    t1->setContentsMargins(0, 0, 0, 0);
    t1->addWidget(DBGrid1);
    PageControl1->addTab(TabSheet1, QStringLiteral("选择配料"));

    TabSheet2 = ui::named(new QWidget(PageControl1), "TabSheet2");
    auto* split = new QSplitter(TabSheet2);
    TreeView1 = ui::named(new ui::CategoryTree(split), "TreeView1");
    DBGrid2 = ui::documentGrid(split, "DBGrid2");
    DBGrid2->setColumnHidden(QStringLiteral("类别编号"));
    setWidths(DBGrid2, {{"配料编号", 90}, {"配料名称", 130}, {"规格", 90}});
    split->addWidget(TreeView1);
    split->addWidget(DBGrid2);
    split->setStretchFactor(1, 1);
    auto* t2 = new QVBoxLayout(TabSheet2);
    t2->setContentsMargins(0, 0, 0, 0);
    t2->addWidget(split);
    PageControl1->addTab(TabSheet2, QStringLiteral("配料分类"));

    TabSheet3 = ui::named(new QWidget(PageControl1), "TabSheet3");
    Memo1 = ui::named(new QPlainTextEdit(kInstructions, TabSheet3), "Memo1");
    Memo1->setReadOnly(true);
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit { color: lime; background: black; }"));
    auto* t3 = new QVBoxLayout(TabSheet3);
    t3->setContentsMargins(0, 0, 0, 0);
    t3->addWidget(Memo1);
    PageControl1->addTab(TabSheet3, QStringLiteral("操作说明"));

    // ---- the working copy on the right
    GroupBox3 = ui::named(new QGroupBox(QStringLiteral("已有配料"), this), "GroupBox3");
    DBGrid3 = ui::documentGrid(GroupBox3, "DBGrid3");
    setWidths(DBGrid3, {{"配料编号", 80}, {"配料名称", 120}, {"配料类型", 60}, {"数量", 60}, {"仓库", 80}});
    auto* g3 = new QVBoxLayout(GroupBox3);
    g3->addWidget(DBGrid3);

    auto* top = new QHBoxLayout;
    top->addWidget(GroupBox1, 1);
    top->addWidget(GroupBox2, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(PageControl1, 1);
    middle->addWidget(GroupBox3, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(middle, 1);
    layout->addLayout(ui::buttonRow({BitBtn2, BitBtn3, ui::stretch, BitBtn4, BitBtn5}));

    // ---- the product picker, laid over the window under the code box
    Panel1 = ui::named(new QFrame(this), "Panel1");
    // No layout manages this panel, so placePicker has to set its position and size.
    Panel1->setFrameShape(QFrame::StyledPanel);
    // A child widget paints no background of its own by default; without this the controls
    // underneath would show through.
    Panel1->setAutoFillBackground(true);
    Edit3 = ui::namedLineEdit(QStringLiteral("Edit3"), Panel1);
    DBGrid4 = ui::documentGrid(Panel1, "DBGrid4");
    setWidths(DBGrid4, {{"商品编号", 80}, {"商品名称", 140}, {"单位", 50}, {"规格", 80}, {"类型", 60}});
    BitBtn6 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn6"), Panel1, ui::kNoAutoDefault);
    BitBtn7 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn7"), Panel1, ui::kNoAutoDefault);
    auto* p = new QVBoxLayout(Panel1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找商品："), Panel1));
    searchRow->addWidget(Edit3, 1);
    p->addLayout(searchRow);
    p->addWidget(DBGrid4, 1);
    p->addLayout(ui::buttonRow({ui::stretch, BitBtn6, BitBtn7}));
    Panel1->hide();

    // textChanged also fires when code sets the text, so methods that fill these boxes themselves
    // block the signal first.
    ui::on(Edit1, &QLineEdit::textChanged, this, &TplnrForm::Edit1Change);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TplnrForm::SpeedButton1Click);
    ui::on(Edit3, &QLineEdit::textChanged, this, &TplnrForm::Edit3Change);
    ui::on(BitBtn6, &QPushButton::clicked, this, &TplnrForm::BitBtn6Click);
    // The row and column are ignored because BitBtn6Click reads the picker's current row.
    ui::on(DBGrid4, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn6Click(); });
    ui::on(BitBtn7, &QPushButton::clicked, this, &TplnrForm::BitBtn7Click);
    ui::on(Edit2, &QLineEdit::textChanged, this, &TplnrForm::Edit2Change);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid1CellClick(); });
    ui::on(DBGrid2, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid2CellClick(); });
    // BitBtn1Click takes the material from Label15, not from the row, so a double click relies on
    // the click handlers above having filled that label.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn1Click(); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn1Click(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TplnrForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TplnrForm::BitBtn2Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &TplnrForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    ui::on(BitBtn5, &QPushButton::clicked, this, &TplnrForm::BitBtn5Click);
    // Mouse events of a scrolling view go to its viewport, so a filter on the tree itself would
    // not see the presses.
    TreeView1->viewport()->installEventFilter(this);
    // Esc hides the picker, never the editor; the close box leaves as 退出, with its question.
    ui::ExitGuard::install(this, [this] { BitBtn5Click(); }, [this] {
        if (Panel1->isVisible()) BitBtn7Click();
    });
}

// The press is only observed: the event then goes on to the base class and the tree still selects
// and expands as usual.
bool TplnrForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched == TreeView1->viewport())
        TreeView1MouseDown(static_cast<QMouseEvent*>(event)->position().toPoint());
    return QDialog::eventFilter(watched, event);
}

// ---- opening and loading

void TplnrForm::OpenEditor(const QString& productCode) {
    // Fills everything before the window appears. The inner block ends the busy cursor before
    // showModal, which otherwise would keep it on for as long as the window is open.
    auto& dm = korvexsDMForm();
    {
        ui::BusyCursor busy;
        setCodeText(QString());
        {
            // Clearing the boxes must not run Edit2Change and Edit3Change, which would filter
            // lists that are about to be reopened anyway.
            const QSignalBlocker quiet2(Edit2), quiet3(Edit3);
            Edit2->clear();
            Edit3->clear();
        }
        for (QLabel* l : {Label11, Label12, Label13, Label14, Label15, Label16, Label17, Label18}) l->clear();

        FillCategoryTree(TreeView1);
        // The lists are shared and live longer than one visit, so each is closed, freed of any old
        // filter and opened again to show current data.
        for (db::Dataset* list : {&dm.ADODS_xzpl, &dm.ADODS_plfl, &dm.ADODS_xzcp}) {
            list->close();
            list->clearFilter();
            list->open();
        }
        DBGrid1->setDataset(&dm.ADODS_xzpl);
        DBGrid2->setDataset(&dm.ADODS_plfl);
        DBGrid4->setDataset(&dm.ADODS_xzcp);

        // The working copy holds the product's stored lines (emptied first).
        dm.ADODS_tmppld.close();
        // The dataset is closed while the table beneath it is refilled and opened afterwards, so
        // that it reads the new rows. BitBtn6Click keeps the same order.
        LoadWorkingBill(productCode);
        dm.ADODS_tmppld.open();
        DBGrid3->setDataset(&dm.ADODS_tmppld);

        setCodeText(productCode);
        showProduct(productCode);
        // Needs showProduct to have run, since the name comes from Label11. A code without a
        // product leaves the brackets empty.
        GroupBox3->setTitle(workingCaption(Label11->text()));
        // Starts with the first material chosen, so 加入配料清单 has something to work on at once. With
        // an empty list the labels stay blank.
        if (!dm.ADODS_xzpl.isEmpty())
            chooseMaterial(dm.ADODS_xzpl.value(0, dm.ADODS_xzpl.fieldIndex(QStringLiteral("配料编号"))).toString(), true);

        showPicker(false);
        PageControl1->setCurrentIndex(0);
    }
    ui::showModal(this);
}

void TplnrForm::setCodeText(const QString& code) {
    const QSignalBlocker quiet(Edit1);   // only typing calls up the picker
    Edit1->setText(code);
}

// An unknown code blanks all four labels, and the blank name in turn makes SaveBill refuse. The
// query is shared with chooseMaterial, so each of them closes it before and after use.
void TplnrForm::showProduct(const QString& code) {
    auto& q = korvexsDMForm().ADOQ_spbhxx;
    q.close();
    q.param(QStringLiteral("spbh"), code).open();
    const bool found = !q.isEmpty();
    Label11->setText(found ? q.fieldText(QStringLiteral("商品名称")) : QString());
    Label12->setText(found ? q.fieldText(QStringLiteral("单位")) : QString());
    Label13->setText(found ? q.fieldText(QStringLiteral("规格型号")) : QString());
    Label14->setText(found ? q.fieldText(QStringLiteral("备注")) : QString());
    q.close();
}

// The flag decides what a failed lookup does: a search blanks the labels so that no stale material
// can be added, while a click in a list keeps the material chosen before.
void TplnrForm::chooseMaterial(const QString& code, bool blankWhenMissing) {
    auto& q = korvexsDMForm().ADOQ_spbhxx;
    q.close();
    // An empty code leaves the query closed, and the isOpen test below then counts it as not
    // found.
    if (!code.isEmpty()) q.param(QStringLiteral("spbh"), code).open();
    const bool found = q.isOpen() && !q.isEmpty();
    if (found || blankWhenMissing) {
        Label15->setText(found ? q.fieldText(QStringLiteral("商品编号")) : QString());
        Label16->setText(found ? q.fieldText(QStringLiteral("商品名称")) : QString());
        Label17->setText(found ? q.fieldText(QStringLiteral("单位")) : QString());
        Label18->setText(found ? q.fieldText(QStringLiteral("规格型号")) : QString());
    }
    q.close();
}

// ---- the product picker

void TplnrForm::showPicker(bool on) {
    // The position is worked out on each showing, because resizeEvent skips a hidden panel and the
    // window may have changed size since. raise puts it above its sibling widgets.
    if (on) {
        placePicker();
        Panel1->raise();
    }
    Panel1->setVisible(on);
}

// Prefers 480 by 320 but keeps 8 pixels clear of the right and bottom edges. With the code box
// starting at x 100, a window 900 wide allows 480, and one 400 wide allows 292. The floor of 200
// by 120 wins over the margin in a very small window.
void TplnrForm::placePicker() {
    const QPoint at = Edit1->mapTo(this, QPoint(0, Edit1->height()));
    const int width = std::min(480, this->width() - at.x() - 8);
    const int height = std::min(320, this->height() - at.y() - 8);
    Panel1->setGeometry(at.x(), at.y(), std::max(width, 200), std::max(height, 120));
}

void TplnrForm::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    if (Panel1->isVisible()) placePicker();
}

// Typing only narrows the picker. The product labels and the working copy stay with the product
// loaded last until a pick is confirmed in BitBtn6Click, and SaveBill checks for that difference.
void TplnrForm::Edit1Change() {
    showPicker(true);
    FilterProductList(korvexsDMForm().ADODS_xzcp, Edit1->text());
}

// Works as a toggle: a second press hides the picker again.
void TplnrForm::SpeedButton1Click() {
    if (Panel1->isVisible()) {
        showPicker(false);
        return;
    }
    {
        const QSignalBlocker quiet(Edit3);
        Edit3->clear();
    }
    // Cleared explicitly, because typing in Edit1 filters this same list and emptying Edit3 runs
    // no handler here.
    korvexsDMForm().ADODS_xzcp.clearFilter();
    showPicker(true);
    Edit3->setFocus();   // the search box, for the keyboard
}

void TplnrForm::Edit3Change() { FilterProductList(korvexsDMForm().ADODS_xzcp, Edit3->text()); }

void TplnrForm::BitBtn6Click() {
    auto& dm = korvexsDMForm();
    auto& picker = dm.ADODS_xzcp;
    if (!picker.isOpen() || picker.isEmpty()) return;
    // Code and name are copied first, since clearing the filter further down changes the rows the
    // picker shows.
    const QString code = picker.fieldText(QStringLiteral("商品编号"));
    const QString name = picker.fieldText(QStringLiteral("商品名称"));
    // Loading comes before any change to the code box, caption or labels, so a failed load leaves
    // them on the previous product.
    try {
        dm.ADODS_tmppld.close();
        LoadWorkingBill(code);
        dm.ADODS_tmppld.open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        // Opened again so the grid shows what the working table holds after the failure.
        dm.ADODS_tmppld.open();
        return;
    }
    setCodeText(code);
    GroupBox3->setTitle(workingCaption(name));
    showProduct(code);
    picker.clearFilter();
    showPicker(false);
}

// Leaves the typed code and the filter alone; the next opening through SpeedButton1Click clears
// the filter.
void TplnrForm::BitBtn7Click() { showPicker(false); }

// ---- choosing materials

void TplnrForm::Edit2Change() {
    auto& list = korvexsDMForm().ADODS_xzpl;
    // The filter goes first, so a search of nothing but blanks brings back the full list.
    list.clearFilter();
    const QString t = Edit2->text().trimmed();
    if (!t.isEmpty())
        list.setFilter(db::contains(QStringLiteral("配料编号"), t) || db::contains(QStringLiteral("配料名称"), t));
    // The first match becomes the chosen material without a click. No match gives an empty code,
    // which blanks the labels, and BitBtn1Click then asks for a choice.
    const QString first =
        list.isOpen() && !list.isEmpty() ? list.value(0, list.fieldIndex(QStringLiteral("配料编号"))).toString() : QString();
    chooseMaterial(first, true);
}

// Passes false, so a row whose product can no longer be found leaves the labels as they were.
void TplnrForm::DBGrid1CellClick() {
    auto& list = korvexsDMForm().ADODS_xzpl;
    if (list.isOpen() && !list.isEmpty()) chooseMaterial(list.fieldText(QStringLiteral("配料编号")), false);
}

void TplnrForm::DBGrid2CellClick() {
    auto& list = korvexsDMForm().ADODS_plfl;
    if (list.isOpen() && !list.isEmpty()) chooseMaterial(list.fieldText(QStringLiteral("配料编号")), false);
}

// The clicked position is passed on because the filter sees the press before the tree does, when
// its current item is still the old one.
void TplnrForm::TreeView1MouseDown(const QPoint& viewportPos) {
    FilterByCategoryNode(korvexsDMForm().ADODS_plfl, *TreeView1, viewportPos);
}

// ---- the working copy

void TplnrForm::BitBtn1Click() {
    // The chosen material is whatever Label15 shows, whichever list or search put it there.
    const QString code = Label15->text();
    if (code.isEmpty()) {
        ui::warn(QStringLiteral("请选择要添加的配料！"));
        return;
    }
    auto& lines = korvexsDMForm().ADODS_tmppld;
    if (!lines.isOpen()) return;
    // The working copy holds each material once: a second choice changes the line it has.
    const int column = lines.fieldIndex(QStringLiteral("配料编号"));
    int found = -1;
    // Stops at the first match. Codes are compared without regard to case, so ab1 finds an
    // existing AB1 and leads to a change, not a second line.
    for (int r = 0; r < lines.recordCount() && found < 0; ++r)
        if (db::equalsNoCase(lines.value(r, column).toString(), code)) found = r;
    const QString product = Label11->text();
    if (found >= 0) {
        if (!ui::confirm(QStringLiteral("已经有此项配料，要修改吗？"))) return;
        // The warehouse and quantity passed below are read from the current row, so the match must
        // be made current first.
        lines.setCurrentRow(found);
        ShowBomLineDialog(kWorkingBomLine, 0, QStringLiteral("（") + product + QStringLiteral("）的配料修改"), code,
                          lines.fieldText(QStringLiteral("仓库")), false,
                          FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()));
    } else {
        // The mode is 1 for adding and 0 for changing. A new line starts with no warehouse and a
        // quantity of 1, while a change starts from the values the line has.
        ShowBomLineDialog(kWorkingBomLine, 1, QStringLiteral("（") + product + QStringLiteral("）的配料添加"), code,
                          QString(), true, QStringLiteral("1"));
    }
}

// Acts on the current row of the working copy, whatever material is chosen on the left.
void TplnrForm::BitBtn2Click() {
    auto& lines = korvexsDMForm().ADODS_tmppld;
    if (!lines.isOpen() || lines.isEmpty()) return;
    ShowBomLineDialog(kWorkingBomLine, 0, QStringLiteral("（") + Label11->text() + QStringLiteral("）的配料修改"),
                      lines.fieldText(QStringLiteral("配料编号")), lines.fieldText(QStringLiteral("仓库")), false,
                      FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()));
}

void TplnrForm::BitBtn3Click() {
    auto& lines = korvexsDMForm().ADODS_tmppld;
    if (!lines.isOpen() || lines.isEmpty()) return;
    if (!ui::confirm(QStringLiteral("是否要删除（") + lines.fieldText(QStringLiteral("配料名称")) +
                     QStringLiteral("）配料信息？")))
        return;
    try {
        // Removes the line from the working copy only; the stored bill keeps it until SaveBill
        // runs.
        lines.remove();
    } catch (const db::Error& e) {
        ui::error(e.text());
        // After a failed removal the dataset is read again, so the grid matches the table.
        lines.refresh();
    }
}

// ---- saving and leaving

bool TplnrForm::SaveBill() {
    // Returns true only once the bill is stored. Both the save button and the question on leaving
    // depend on this result to decide whether the window may close.
    const QString code = Edit1->text().trimmed();
    if (code.isEmpty()) return ui::refuse(Edit1, QStringLiteral("商品编号不能为空！"));
    const QString name = Label11->text();
    // An empty label means the last product lookup found nothing.
    if (name.isEmpty()) return ui::refuse(Edit1, QStringLiteral("商品名称不能为空！"));
    try {
        // A code typed without picking the product must belong to the product whose name is shown.
        const auto product = korvexsDMForm().mainADOC.readRow(
            QStringLiteral("select 1 from [商品信息] where [商品编号]=:spbh and [商品名称]=:spmc"),
            {{QStringLiteral("spbh"), code}, {QStringLiteral("spmc"), name}});
        // Suppose P1, a chair, was picked and P2, a table, is then typed over it: the label still
        // says chair, no row matches P2 with that name, and the save stops. Otherwise the lines
        // loaded for P1 would be stored under P2.
        if (!product) return ui::refuse(nullptr, QStringLiteral("主商品信息有误或不存在！请确认后再配料！"));
        // The lines are read from the working table, not from the grid, and stored under the
        // trimmed code.
        StoreBillOfMaterials(code, ReadWorkingBill());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    // The product list window is refreshed only if it already exists; saving should not bring one
    // into being.
    if (forms::exists<TcpplForm>()) forms::get<TcpplForm>().ShowMaterialLines();
    return true;
}

// A refused or failed save returns before anything is closed, so the window and its working copy
// stay usable.
bool TplnrForm::BitBtn4Click() {
    if (!SaveBill()) return false;
    closeLists();
    accept();
    return true;
}

void TplnrForm::BitBtn5Click() {
    // The question comes whether or not the copy was changed.
    if (LeaveWithUnsavedLines(true, dialogs::kUnsavedRecipe, [this] { return SaveBill(); })) {
        closeLists();
        accept();
    }
}

// Filters are removed as well as the datasets closed, because other users of the shared data
// module would otherwise inherit them. The grids stay bound, and OpenEditor reopens the datasets
// on the next visit.
void TplnrForm::closeLists() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* list : {&dm.ADODS_xzpl, &dm.ADODS_plfl, &dm.ADODS_xzcp}) {
        list->clearFilter();
        list->close();
    }
    dm.ADODS_tmppld.close();
}

// Leaves without asking or saving, but still releases the shared datasets as the other ways out
// do.
void TplnrForm::reject() {
    closeLists();
    QDialog::reject();
}
