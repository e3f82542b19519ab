#include "purchasing/cgjhzjsp.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/posting.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "master/producttables.h"
#include "master/spxxszs.h"
#include "purchasing/additems.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhxgsp.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

QLabel* clickableLabel(QWidget* parent, const char* name, const QString& text) {
    auto* l = ui::named(new QLabel(text, parent), name);
    l->setCursor(Qt::PointingHandCursor);
    QPalette blue = l->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    l->setPalette(blue);
    return l;
}

}  // namespace

TcgjhzjspForm::TcgjhzjspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cgjhzjspForm"));
    setWindowTitle(QStringLiteral("增加商品（采购进货）"));
    resize(900, 560);

    auto* searchCaption = new QLabel(QStringLiteral("输入商品编号或名称查询商品："), this);
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    CheckBox1 = ui::named(new QCheckBox(QStringLiteral("只显示所选仓库商品信息"), this), "CheckBox1");
    BitBtn1 = ui::namedButton(QStringLiteral("加入所选商品"), QStringLiteral("BitBtn1"), this);
    Label5 = clickableLabel(this, "Label5", QStringLiteral("添加新商品"));
    Label7 = clickableLabel(this, "Label7", QStringLiteral("刷新商品库"));

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    DBGrid1 = ui::documentGrid(PageControl1, "DBGrid1");
    PageControl1->addTab(DBGrid1, QStringLiteral("商品清单"));
    auto* treeTab = new QSplitter(PageControl1);
    TreeView1 = ui::named(new ui::CategoryTree(treeTab), "TreeView1");
    DBGrid2 = ui::documentGrid(treeTab, "DBGrid2");
    DBGrid2->setColumnHidden(QStringLiteral("类别编号"));
    treeTab->addWidget(TreeView1);
    treeTab->addWidget(DBGrid2);
    treeTab->setStretchFactor(1, 1);
    PageControl1->addTab(treeTab, QStringLiteral("商品列表"));
    DBGrid3 = ui::documentGrid(PageControl1, "DBGrid3");
    DBGrid3->setColumnHidden(7);   // the second 库存数量
    PageControl1->addTab(DBGrid3, QStringLiteral("最近进货"));

    DBGrid4 = ui::documentGrid(this, "DBGrid4");
    for (const char* hidden : {"序号", "规格型号", "颜色", "商品编号"}) DBGrid4->setColumnHidden(QString::fromUtf8(hidden));
    const std::pair<const char*, int> basketWidths[] = {{"商品名称", 110}, {"单位", 40}, {"单价", 60}, {"数量", 50}, {"总金额", 60}};
    for (const auto& [column, width] : basketWidths) DBGrid4->setColumnWidth(QString::fromUtf8(column), width);
    BitBtn2 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), this);
    BitBtn3 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn3"), this);
    BitBtn4 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn4"), this);
    BitBtn5 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn5"), this);
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5}) b->setAutoDefault(false);

    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel(QStringLiteral("步骤一："), this));
    left->addWidget(new QLabel(QStringLiteral("请输入商品编号或名称查询商品，查询到商品后添加到右边所选商品"), this));
    left->addWidget(searchCaption);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit1, 1);
    searchRow->addWidget(CheckBox1);
    searchRow->addWidget(BitBtn1);
    left->addLayout(searchRow);
    left->addWidget(PageControl1, 1);
    auto* stepTwo = new QHBoxLayout;
    stepTwo->addWidget(new QLabel(QStringLiteral("步骤二："), this));
    stepTwo->addWidget(new QLabel(QStringLiteral("如果是新的商品项目，即商品名称不在列表中，请点"), this));
    stepTwo->addWidget(Label5);
    stepTwo->addStretch(1);
    stepTwo->addWidget(Label7);
    left->addLayout(stepTwo);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel(QStringLiteral("所选商品"), this));
    right->addWidget(DBGrid4, 1);
    auto* basketButtons = new QGridLayout;
    basketButtons->addWidget(BitBtn2, 0, 0);
    basketButtons->addWidget(BitBtn3, 0, 1);
    basketButtons->addWidget(BitBtn4, 1, 0);
    basketButtons->addWidget(BitBtn5, 1, 1);
    right->addLayout(basketButtons);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    ui::on(Edit1, &QLineEdit::textChanged, this, &TcgjhzjspForm::Edit1Change);
    ui::on(CheckBox1, &QCheckBox::clicked, this, &TcgjhzjspForm::CheckBox1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn4Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TcgjhzjspForm::BitBtn5Click);
    for (ui::DataGrid* g : {DBGrid1, DBGrid2, DBGrid3})
        ui::on(g, &ui::DataGrid::cellDoubleClicked, this, [this, g](int, int) { ListDblClick(g); });
    ui::on(DBGrid4, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    TreeView1->viewport()->installEventFilter(this);
    Label5->installEventFilter(this);
    Label7->installEventFilter(this);
}

bool TcgjhzjspForm::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* me = static_cast<QMouseEvent*>(event);
        if (watched == TreeView1->viewport()) TreeView1Click(me->position().toPoint());
        else if (watched == Label5) Label5Click();
        else if (watched == Label7) CheckBox1Click();
    }
    return QDialog::eventFilter(watched, event);
}

db::Dataset& TcgjhzjspForm::productList() {
    auto& dm = korvexsDMForm();
    return CheckBox1->isChecked() ? dm.ADOQ_spqdjjck : dm.ADODS_spqdjj;
}

db::Dataset& TcgjhzjspForm::categoryList() {
    auto& dm = korvexsDMForm();
    return CheckBox1->isChecked() ? dm.ADOQ_splbjjck : dm.ADODS_splbjj;
}

void TcgjhzjspForm::OpenAddItems(int target, const QString& warehouse) {
    auto& dm = korvexsDMForm();
    {
        ui::BusyCursor busy;
        FillCategoryTree(TreeView1);
        dm.ADODS_spqdjj.close();
        dm.ADODS_spqdjj.setSql(kPurchaseProductList);
        dm.ADODS_spqdjj.open();
        dm.ADODS_splbjj.close();
        dm.ADODS_splbjj.setSql(kPurchaseProductTree);
        dm.ADODS_splbjj.open();
        DBGrid1->setDataset(&dm.ADODS_spqdjj);
        DBGrid2->setDataset(&dm.ADODS_splbjj);
        dm.ADODS_zjjh.close();
        dm.ADODS_zjjh.open();
        DBGrid3->setDataset(&dm.ADODS_zjjh);

        dm.ADODS_tmpxzdj.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::Basket);
        dm.ADODS_tmpxzdj.open();
        DBGrid4->setDataset(&dm.ADODS_tmpxzdj);

        PickWarehouse = warehouse;
        CheckBox1->setChecked(false);
        Edit1->clear();
        PageControl1->setCurrentIndex(0);
        AddItemsTarget = target;
        setWindowTitle(QStringLiteral("增加商品（采购进货）"));
    }
    ui::showModal(this);
}

void TcgjhzjspForm::Edit1Change() {
    FilterProductList(productList(), Edit1->text());
    FilterProductList(categoryList(), Edit1->text());
}

void TcgjhzjspForm::CheckBox1Click() {
    auto& dm = korvexsDMForm();
    if (CheckBox1->isChecked()) {
        for (db::Dataset* list : {&dm.ADOQ_spqdjjck, &dm.ADOQ_splbjjck}) {
            list->close();
            list->param(QStringLiteral("shck"), PickWarehouse).open();
            FilterProductList(*list, Edit1->text());
        }
        DBGrid1->setDataset(&dm.ADOQ_spqdjjck);
        DBGrid2->setDataset(&dm.ADOQ_splbjjck);
    } else {
        DBGrid1->setDataset(&dm.ADODS_spqdjj);
        DBGrid2->setDataset(&dm.ADODS_splbjj);
        FilterProductList(dm.ADODS_spqdjj, Edit1->text());
        FilterProductList(dm.ADODS_splbjj, Edit1->text());
    }
    DBGrid2->setColumnHidden(QStringLiteral("类别编号"));
}

void TcgjhzjspForm::TreeView1Click(const QPoint& viewportPos) {
    FilterByCategoryNode(categoryList(), *TreeView1, viewportPos);
}

void TcgjhzjspForm::BitBtn1Click() {
    switch (PageControl1->currentIndex()) {
    case 0: ChooseFrom(productList(), false); break;
    case 1: ChooseFrom(categoryList(), false); break;
    default: ChooseFrom(korvexsDMForm().ADODS_zjjh, true); break;
    }
}

void TcgjhzjspForm::ListDblClick(ui::DataGrid* grid) {
    if (grid->dataset()) ChooseFrom(*grid->dataset(), grid == DBGrid3);
}

void TcgjhzjspForm::ChooseFrom(db::Dataset& list, bool recent) {
    if (!list.isOpen() || list.isEmpty()) return;
    const QString code = list.fieldText(QStringLiteral("商品编号"));
    const double price = list.field(recent ? QStringLiteral("单价") : QStringLiteral("参考进价")).toDouble();
    const double stock = list.field(recent ? QStringLiteral("库存数量") : QStringLiteral("库存数")).toDouble();
    const auto product = ReadLineProduct(code);
    if (!product) return;
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(*product, FormatGeneral(stock), price, QStringLiteral("1"));
    d.ShowHistory(true);
    d.OldLineAmount = 0;
    d.LineMode = kBasketLine;
    d.IsNew = 1;
    ui::showModal(&d);
}

void TcgjhzjspForm::Label5Click() { forms::get<TspxxszsForm>().OpenForNewProduct(kPurchaseAddItemsCaller); }

void TcgjhzjspForm::BitBtn2Click() {
    auto& basket = korvexsDMForm().ADODS_tmpxzdj;
    if (!basket.isOpen() || basket.isEmpty()) return;
    const auto product = ReadLineProduct(basket.fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(*product, FormatGeneral(product->totalStock), basket.field(QStringLiteral("单价")).toDouble(),
           FormatGeneral(basket.field(QStringLiteral("数量")).toDouble()));
    d.OldLineAmount = 0;
    d.LineMode = kBasketLine;
    d.IsNew = 0;
    d.ShowHistory(false);
    ui::showModal(&d);
}

void TcgjhzjspForm::BitBtn3Click() {
    try {
        DeleteWorkingLine(korvexsDMForm().ADODS_tmpxzdj);
    } catch (const db::Error& e) {
        korvexsDMForm().ADODS_tmpxzdj.refresh();
        ui::error(e.text());
    }
}

void TcgjhzjspForm::BitBtn4Click() {
    try {
        TransferBasket();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    CloseLists();
    accept();
}

void TcgjhzjspForm::BitBtn5Click() {
    auto& basket = korvexsDMForm().ADODS_tmpxzdj;
    if (!basket.isOpen() || basket.isEmpty()) {
        CloseLists();
        accept();
        return;
    }
    switch (dialogs::askUnsavedLines(dialogs::kUnsavedProducts)) {
    case dialogs::kSave: BitBtn4Click(); break;
    case dialogs::kDiscard:
        CloseLists();
        accept();
        break;
    default: break;
    }
}

void TcgjhzjspForm::reject() {
    CloseLists();
    QDialog::reject();
}

void TcgjhzjspForm::TransferBasket() {
    auto& dm = korvexsDMForm();
    auto& basket = dm.ADODS_tmpxzdj;
    if (!basket.isOpen()) basket.open();
    auto& receipt = forms::get<TcgjhForm>();
    const std::vector<WorkingLine> lines = ReadWorkingLines(dm.mainADOC, WorkingTable::Basket);
    double sum = 0;
    if (AddItemsTarget == kIntoWorkingLines) {
        auto& working = dm.ADODS_tmpdj;
        // after the receipt's own lines, the basket's serials going on from theirs
        CopyBasketIntoLines(dm.mainADOC, WorkingTable::Basket, WorkingTable::Lines);
        for (const WorkingLine& l : lines) sum = MoneyAdd(sum, l.amount);
        working.close();
        working.open();
        receipt.LinesChanged(sum);
    } else if (AddItemsTarget == kIntoPendingReceipt) {
        auto& pending = dm.ADODS_dshjhd;
        if (!pending.isOpen() || pending.isEmpty()) return;
        const QString number = pending.fieldText(QStringLiteral("单据号"));
        try {
            db::Transaction t(dm.mainADOC);
            for (TradeLine l : TradeLinesFromWorking(lines, number)) {
                InsertTradeLine(dm.mainADOC, l);
                sum = MoneyAdd(sum, l.amount);
            }
            pending.edit();
            pending.setField(QStringLiteral("应付金额"), MoneyAdd(pending.field(QStringLiteral("应付金额")).toDouble(), sum));
            pending.setField(QStringLiteral("实付金额"), MoneyAdd(pending.field(QStringLiteral("实付金额")).toDouble(), sum));
            pending.post();
            t.commit();
        } catch (const db::Error&) {
            pending.refresh();
            throw;
        }
        receipt.RefreshPendingLines();
    }
}

void TcgjhzjspForm::CloseLists() {
    auto& dm = korvexsDMForm();
    for (db::Dataset* list : {&dm.ADODS_spqdjj, &dm.ADODS_splbjj, &dm.ADOQ_spqdjjck, &dm.ADOQ_splbjjck}) {
        list->clearFilter();
        list->close();
    }
    dm.ADODS_zjjh.close();
    dm.ADODS_tmpxzdj.close();
}
