/*
 * Builds a quotation for one party: products are searched on the left, by text or category, and
 * gathered as working lines on the right. Choosing a product or changing a line goes through the
 * TbjspxxForm dialog, while 确定 hands the working table to quotationbook::SaveQuotation. OpenEntry
 * resets the shared datasets and the working table before each showing, and CloseLists closes the
 * datasets again on the way out. A QuotationSide tells the supplier and customer windows apart,
 * down to whether ComboBox1 exists.
 */
#include "relations/quotationentry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "data/workingtables.h"
#include "db/error.h"
#include "master/producttables.h"
#include "purchasing/additems.h"
#include "relations/bjgl.h"
#include "relations/bjspxx.h"
#include "relations/quotationbook.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// The product grids: code, name, the preset prices, unit, size (规格); what is not shown hidden.
ui::DataGrid* productGrid(QWidget* parent, const char* name) {
    ui::DataGrid* g = ui::documentGrid(parent, name);
    g->setColumnHidden(QStringLiteral("颜色"));
    g->setColumnHidden(QStringLiteral("类别编号"));
    ui::setColumnWidths(g, {70, 130, 60, 60, 40, 70});
    return g;
}

// A closed dataset counts as having no rows, so the handlers need no separate test for it.
bool hasRows(const db::Dataset& list) { return list.isOpen() && !list.isEmpty(); }

}  // namespace

// The side is held by reference, and ComboBox1 is built only if it has a quoter; otherwise the
// pointer stays null, which is why each use below tests it first.
QuotationEntryWindow::QuotationEntryWindow(const QuotationSide& side, QWidget* parent) : QDialog(parent), side_(side) {
    setWindowTitle(QStringLiteral("添加报价商品"));
    resize(940, 560);
    auto& dm = korvexsDMForm();

    auto* left = ui::named(new QGroupBox(QStringLiteral("查询商品列表"), this), "GroupBox1");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), left);
    BitBtn1 = ui::namedButton(QStringLiteral("加入所选商品"), QStringLiteral("BitBtn1"), left, ui::kNoAutoDefault);
    PageControl1 = ui::named(new QTabWidget(left), "PageControl1");
    DBGrid1 = productGrid(PageControl1, "DBGrid1");
    PageControl1->addTab(DBGrid1, QStringLiteral("商品清单"));
    auto* treeTab = new QSplitter(PageControl1);
    TreeView1 = ui::named(new ui::CategoryTree(treeTab), "TreeView1");
    DBGrid2 = productGrid(treeTab, "DBGrid2");
    treeTab->addWidget(TreeView1);
    treeTab->addWidget(DBGrid2);
    treeTab->setStretchFactor(1, 1);
    PageControl1->addTab(treeTab, QStringLiteral("商品列表"));
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称查询商品，查询到商品后添加到右边所选商品"), left));
    leftLayout->addWidget(new QLabel(QStringLiteral("输入商品编号或名称查询商品："), left));
    leftLayout->addLayout(ui::buttonRow({Edit1, BitBtn1}));
    leftLayout->addWidget(PageControl1, 1);

    auto* right = ui::named(new QGroupBox(QStringLiteral("所选商品"), this), "GroupBox2");
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), right);
    SpeedButton1 = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton1"), right, ui::kNoAutoDefault);
    SpeedButton1->setFixedWidth(32);
    // Made in the order they are laid out, which is the order Tab walks them.
    if (side_.hasQuoter) ComboBox1 = ui::named(new QComboBox(right), "ComboBox1");
    Edit3 = ui::namedLineEdit(QStringLiteral("Edit3"), right);
    BitBtn2 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), right, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn3"), right, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn4"), right, ui::kNoAutoDefault);
    BitBtn5 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn5"), right, ui::kNoAutoDefault);
    DBGrid3 = ui::documentGrid(right, "DBGrid3");
    ui::setColumnWidths(DBGrid3, {40, 70, 130, 70});
    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(side_.partyCaption, right), 0, 0);
    fields->addLayout(ui::buttonRow({Edit2, SpeedButton1}), 0, 1);
    if (ComboBox1) ui::addFieldRow(fields, QStringLiteral("报 价 人："), ComboBox1);
    ui::addFieldRow(fields, QStringLiteral("备    注："), Edit3);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->addLayout(fields);
    rightLayout->addLayout(ui::buttonRow({BitBtn2, BitBtn3, BitBtn4, BitBtn5}));
    rightLayout->addWidget(DBGrid3, 1);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(left, 3);
    layout->addWidget(right, 2);

    DBGrid1->setDataset(&dm.ADODS_bjspqd);
    DBGrid2->setDataset(&dm.ADODS_bjsplb);
    DBGrid3->setDataset(&dm.ADODS_tmpbjd);

    ui::on(Edit1, &QLineEdit::textChanged, this, &QuotationEntryWindow::Edit1Change);
    ui::on(BitBtn1, &QPushButton::clicked, this, &QuotationEntryWindow::BitBtn1Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { ChooseFrom(korvexsDMForm().ADODS_bjspqd); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { ChooseFrom(korvexsDMForm().ADODS_bjsplb); });
    ui::on(SpeedButton1, &QPushButton::clicked, this, &QuotationEntryWindow::SpeedButton1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QuotationEntryWindow::BitBtn2Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &QuotationEntryWindow::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &QuotationEntryWindow::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &QuotationEntryWindow::BitBtn5Click);
    // An item view gets its mouse events on the viewport, so the filter has to sit there and not
    // on the tree.
    TreeView1->viewport()->installEventFilter(this);
    ui::ExitGuard::install(this, [this] { BitBtn5Click(); });   // the close box leaves as 取消, asking first
}

// Reacts to a button release and still passes the event on, so the tree's own handling goes ahead.
// The position is already in viewport coordinates, as TreeView1Click expects.
bool QuotationEntryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease && watched == TreeView1->viewport())
        ui::guarded([&] { TreeView1Click(static_cast<QMouseEvent*>(event)->position().toPoint()); });
    return QDialog::eventFilter(watched, event);
}

void QuotationEntryWindow::OpenEntry() {
    auto& dm = korvexsDMForm();
    {
        // The inner block ends before showModal, so the busy cursor is gone while the user works.
        ui::BusyCursor busy;
        FillCategoryTree(TreeView1);
        for (db::Dataset* list : {&dm.ADODS_bjspqd, &dm.ADODS_bjsplb}) {
            list->close();
            list->clearFilter();
            list->open();
        }
        // The working table is emptied between close and open, so DBGrid3 starts without lines
        // left from an earlier entry.
        dm.ADODS_tmpbjd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::QuotationLines);
        dm.ADODS_tmpbjd.open();
        if (ComboBox1) {
            FillEmployeeChoices(ComboBox1);
            ComboBox1->setCurrentIndex(-1);
        }
        // If Edit1 still held text, clearing it fires Edit1Change, which filters both product
        // lists with an empty text; they are open again by now.
        Edit1->clear();
        Edit2->clear();
        Edit3->clear();
        PageControl1->setCurrentIndex(0);
    }
    ui::showModal(this);
}

// Both lists are filtered whichever tab is in front, so switching tabs keeps the search.
void QuotationEntryWindow::Edit1Change() {
    auto& dm = korvexsDMForm();
    FilterProductList(dm.ADODS_bjspqd, Edit1->text());
    FilterProductList(dm.ADODS_bjsplb, Edit1->text());
}

// Only the list beside the tree is narrowed by category; the one on the first tab is left alone.
void QuotationEntryWindow::TreeView1Click(const QPoint& viewportPos) {
    FilterByCategoryNode(korvexsDMForm().ADODS_bjsplb, *TreeView1, viewportPos);
}

void QuotationEntryWindow::BitBtn1Click() {
    auto& dm = korvexsDMForm();
    ChooseFrom(PageControl1->currentIndex() == 0 ? dm.ADODS_bjspqd : dm.ADODS_bjsplb);
}

// Copies the list's current row into the dialog; Fill and the two flags come before the modal
// show. IsNew is 1 here for a product being added, against 0 in BitBtn2Click, and the offered
// price comes from the column the side names.
void QuotationEntryWindow::ChooseFrom(db::Dataset& list) {
    if (!hasRows(list)) return;
    auto& d = forms::get<TbjspxxForm>();
    d.Fill(list.fieldText(QStringLiteral("商品编号")), list.fieldText(QStringLiteral("商品名称")),
           list.fieldNumber(QStringLiteral("预设进价")), list.fieldNumber(QStringLiteral("预设售价")), side_.priceCaption,
           list.fieldNumber(side_.offeredPriceColumn));
    d.IsNew = 1;
    d.LineMode = 1;
    ui::showModal(&d);
}

void QuotationEntryWindow::SpeedButton1Click() { side_.openPicker(side_.entryPickerCode); }

// The preset prices are read afresh from 商品信息, while the quoted price is the one in the working
// line. If the product is gone, nothing opens.
void QuotationEntryWindow::BitBtn2Click() {
    auto& lines = korvexsDMForm().ADODS_tmpbjd;
    if (!hasRows(lines)) return;
    const QString code = lines.fieldText(QStringLiteral("商品编号"));
    const auto product = korvexsDMForm().mainADOC.readRow(
        QStringLiteral("select [预设进价],[预设售价] from [商品信息] where [商品编号]=:spbh"), {{"spbh", code}});
    if (!product) return;
    auto& d = forms::get<TbjspxxForm>();
    d.Fill(code, lines.fieldText(QStringLiteral("商品名称")), (*product)[0].toDouble(), (*product)[1].toDouble(),
           side_.priceCaption, lines.fieldNumber(QStringLiteral("报价")));
    d.IsNew = 0;
    d.LineMode = 1;
    ui::showModal(&d);
}

void QuotationEntryWindow::BitBtn3Click() {
    auto& lines = korvexsDMForm().ADODS_tmpbjd;
    try {
        DeleteWorkingLine(lines);
    } catch (const db::Error& e) {
        // After a failed delete the list is read again before the message, so the grid behind it
        // shows the lines as stored.
        lines.refresh();
        ui::error(e.text());
    }
}

// Returns true only once the quotation is stored, so callers may close the window on it. The party
// and then the quoter are tested before the database is touched; the products are checked inside
// SaveQuotation.
bool QuotationEntryWindow::Save() {
    auto& dm = korvexsDMForm();
    const QString party = Edit2->text().trimmed();
    if (party.isEmpty()) return ui::refuse(Edit2, side_.partyEmpty);
    const QString quoter = ComboBox1 ? ComboBox1->currentText().trimmed() : QString();
    if (ComboBox1 && quoter.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("报价人不能为空！"));
    try {
        const int missing = quotationbook::SaveQuotation(dm.mainADOC, side_, {party, quoter, Edit3->text().trimmed()},
                                                         quotationbook::ReadWorkingLines(dm.mainADOC));
        if (missing != 0) {
            // If the product of the line with serial 3 is missing, SaveQuotation returns 3; the
            // list moves to the row whose 序号 is 3 and the refusal points at the grid, with no row
            // stored.
            dm.ADODS_tmpbjd.locate(QStringLiteral("序号"), missing);
            return ui::refuse(DBGrid3, QStringLiteral("该行商品编号不正确，请核查！"));
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    forms::get<TbjglForm>().ReloadList(side_);
    return true;
}

void QuotationEntryWindow::BitBtn4Click() {
    if (Save()) Leave();
}

// Leave follows only on a true result. Save is passed along so that the lines can still be stored
// from the question, and the flag tells whether there are lines at all.
void QuotationEntryWindow::BitBtn5Click() {
    if (LeaveWithUnsavedLines(hasRows(korvexsDMForm().ADODS_tmpbjd), dialogs::kUnsavedProducts, [this] { return Save(); }))
        Leave();
}

// The datasets belong to the data module and both entry windows use them, so the filters are
// removed here and not left for the next user.
void QuotationEntryWindow::CloseLists() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* list : {&dm.ADODS_bjspqd, &dm.ADODS_bjsplb}) {
        list->clearFilter();
        list->close();
    }
    dm.ADODS_tmpbjd.close();
}

// The accepting path closes the lists in Leave, so this override does it for a rejected dialog.
void QuotationEntryWindow::reject() {
    ui::guarded([this] { CloseLists(); });
    QDialog::reject();
}

void QuotationEntryWindow::Leave() {
    CloseLists();
    accept();
}

TtjbjspForm::TtjbjspForm(QWidget* parent) : QuotationEntryWindow(QuotationSide::Customer(), parent) {
    setObjectName(QStringLiteral("tjbjspForm"));
}

TghsbjForm::TghsbjForm(QWidget* parent) : QuotationEntryWindow(QuotationSide::Supplier(), parent) {
    setObjectName(QStringLiteral("ghsbjForm"));
}

// Compares addresses, not contents: side has to be the very object QuotationSide::Customer()
// returns. A copy of it would get the supplier window.
QuotationEntryWindow& QuotationEntryOf(const QuotationSide& side) {
    if (&side == &QuotationSide::Customer()) return forms::get<TtjbjspForm>();
    return forms::get<TghsbjForm>();
}
