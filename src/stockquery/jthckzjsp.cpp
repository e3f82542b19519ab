/*
 * Lets the user pick products for a reference list by sales in a period and by stock. Opening
 * empties the work table 进退货商品; each query then refills it from products, categories and
 * documents, and the grid shows it through the dataset ADODS_jthsp. Adding a product copies the
 * current grid row into the quantity dialog, which does the actual writing to the list. The
 * purchase and return pickers share all of this and differ only in the setup they pass: texts and
 * a lineMode that selects the rule in Rebuild.
 */
#include "stockquery/jthckzjsp.h"

#include <QDate>
#include <QEvent>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "master/producttables.h"
#include "stockquery/jthckxgsp.h"
#include "stockquery/numberfield.h"
#include "ui/typingfocus.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

using ui::named;

// Every product with its category's name, its net sales in the period (audited sales less customer
// returns, in one grouped pass) and its total stock, in code order; `where` narrows the products.
QString pickerRows(const QString& where) {
    // The left joins keep products that have no category or no sales, and coalesce turns those
    // gaps into '' and 0. The inner sum adds 数量 of both document kinds as stored, so the net
    // depends on return lines holding negative quantities. Both ends of the period are included.
    // `where` comes after the joins, so it may use s.net as well as the columns of p.
    return QStringLiteral(
               "insert into [进退货商品] ([商品编号],[商品名称],[所属类别],[单位],[规格型号],[颜色],[销售数量],[库存数量]) "
               "select p.[商品编号],p.[商品名称],coalesce(t.[商品类型],''),p.[单位],p.[规格型号],p.[颜色],"
               "coalesce(s.net,0),p.[库存数量] from [商品信息] p "
               "left join [商品类型] t on t.[编号]=p.[类别编号] "
               "left join (select d.[商品编号] as code,total(d.[数量]) as net from [单据汇总] h "
               "join [单据明细] d on d.[单据号]=h.[单据号] where h.[开单日期]>=:time1 and h.[开单日期]<=:time2 "
               "and h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') group by d.[商品编号] collate nocase) s "
               "on s.code=p.[商品编号] ") +
           where + QStringLiteral(" order by p.[商品编号]");
}

}  // namespace

ReferencePicker::ReferencePicker(const ReferencePickerSetup& setup, QWidget* parent)
    : QDialog(parent), setup_(setup) {
    setWindowTitle(setup.caption);
    setFixedSize(692, 486);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* group = new QGroupBox(QStringLiteral("查询库存商品"), this);
    DateEdit1 = named(new ui::DateEdit(group), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(group), "DateEdit2");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), group);
    Edit1->setReadOnly(true);
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), group);
    Edit3 = ui::namedLineEdit(QStringLiteral("Edit3"), group);
    for (QLineEdit* e : {Edit2, Edit3}) {
        ui::NumericKeyFilter::install(e);
        ui::markNotNegative(e);
        ui::EmptyEditDefault::install(e, QStringLiteral("0"));
    }
    BitBtn1 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn1"), group, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("全部"), QStringLiteral("BitBtn2"), group, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(setup.addCaption, QStringLiteral("BitBtn3"), group, ui::kNoAutoDefault);
    auto* first = new QHBoxLayout;
    first->addWidget(new QLabel(QStringLiteral("查询条件："), group));
    first->addWidget(new QLabel(QStringLiteral("起始日期从："), group));
    first->addWidget(DateEdit1);
    first->addWidget(new QLabel(QStringLiteral("至"), group));
    first->addWidget(DateEdit2);
    first->addWidget(new QLabel(QStringLiteral("商品类别为："), group));
    first->addWidget(Edit1, 1);
    auto* second = new QHBoxLayout;
    second->addWidget(new QLabel(setup.firstThreshold, group));
    second->addWidget(Edit2);
    second->addWidget(new QLabel(setup.secondThreshold, group));
    second->addWidget(Edit3);
    second->addWidget(BitBtn1);
    second->addWidget(BitBtn2);
    second->addWidget(BitBtn3);
    auto* lg = new QVBoxLayout(group);
    lg->addLayout(first);
    lg->addLayout(second);
    DBGrid1 = named(new ui::DataGrid(this), "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesCentred(true);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(DBGrid1, 1);

    // The chooser is a child of the dialog but in no layout, so it can float over the grid. That
    // is why it needs its own size and a filled background; without the fill the grid would show
    // through.
    Panel7 = named(new QFrame(this), "Panel7");
    static_cast<QFrame*>(Panel7)->setFrameShape(QFrame::Box);
    Panel7->setAutoFillBackground(true);
    TreeView1 = named(new ui::CategoryTree(Panel7), "TreeView1");
    BitBtn4 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn4"), Panel7, ui::kNoAutoDefault);
    BitBtn5 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn5"), Panel7, ui::kNoAutoDefault);
    auto* lp = new QVBoxLayout(Panel7);
    lp->addWidget(TreeView1, 1);
    lp->addLayout(ui::buttonRow({ui::stretch, BitBtn4, BitBtn5}));
    Panel7->resize(220, 300);
    Panel7->hide();

    ui::on(BitBtn1, &QPushButton::clicked, this, &ReferencePicker::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &ReferencePicker::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &ReferencePicker::BitBtn3Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn3Click(); });
    ui::on(BitBtn4, &QPushButton::clicked, this, &ReferencePicker::BitBtn4Click);
    ui::on(TreeView1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem*, int) { BitBtn4Click(); });
    ui::on(BitBtn5, &QPushButton::clicked, Panel7, &QWidget::hide);
    // QLineEdit has no clicked signal, so the mouse press is caught through an event filter.
    Edit1->installEventFilter(this);
    // The second callback closes just the category chooser and leaves the picker itself open.
    ui::ExitGuard::install(this, [this] { reject(); }, [this] {
        if (!Panel7->isHidden()) Panel7->hide();
    });
}

// The press is passed on after the chooser opens, so the field still handles it in the usual way.
bool ReferencePicker::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::MouseButtonPress) Edit1Click();
    return QDialog::eventFilter(watched, event);
}

// Resets the picker to its defaults and empties the work table, so rows of an earlier opening do
// not appear. With both ends counted, the default period spans 31 days. If a database step fails,
// the message is shown and the window does not open.
void ReferencePicker::OpenPicker() {
    auto& dm = korvexsDMForm();
    Edit1->setText(kAllCategories);
    Edit2->setText(QStringLiteral("1"));
    Edit3->setText(QStringLiteral("1"));
    DateEdit1->setDate(QDate::currentDate().addDays(-30));
    DateEdit2->setDate(QDate::currentDate());
    try {
        dm.ADODS_jthsp.close();
        dm.ADODS_jthsp.clearFilter();
        dm.mainADOC.execute("delete from [进退货商品]");
        dm.ADODS_jthsp.open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    DBGrid1->setDataset(&dm.ADODS_jthsp);
    ui::setColumnWidths(DBGrid1, {80, 120, 80, 60, 80, 60, 75, 75});
    // Must agree with the kAllCategories text set above, since Rebuild goes by this id and not by
    // the field's text.
    PickCategoryId = 0;
    Panel7->hide();
    ui::showModal(this);
}

// `selected`: 查询 (category and the two thresholds, both strict); else 全部 (only the period counts).
void ReferencePicker::Rebuild(bool selected) {
    auto& dm = korvexsDMForm();
    double x = 0, y = 0;
    // The thresholds are read before anything is closed, so a rejected entry leaves the present
    // rows on show. 全部 skips them and ignores whatever the two fields hold.
    if (selected && (!ReadTypedNumber(Edit2, setup_.firstThreshold, &x) || !ReadTypedNumber(Edit3, setup_.secondThreshold, &y)))
        return;
    const ui::BusyCursor busy;
    dm.ADODS_jthsp.close();
    db::Params params = {{QStringLiteral("time1"), DateEdit1->dateText()}, {QStringLiteral("time2"), DateEdit2->dateText()}};
    QString where;
    // With x = 10 and y = 5 the purchase rule takes a product that sold 12 or has 3 in stock, but
    // not one with exactly 10 and 5; the return rule takes one that sold 4 and has 8 in stock. The
    // brackets matter for the purchase rule: without them the category condition added below would
    // bind only to the stock half of the "or". Each parameter is added along with the condition
    // that names it.
    if (selected) {
        where = setup_.lineMode == 1
                    ? QStringLiteral("where (coalesce(s.net,0)>:x or coalesce(p.[库存数量],0)<:y)")
                    : QStringLiteral("where (coalesce(s.net,0)<:x and coalesce(p.[库存数量],0)>:y)");
        params.push_back({QStringLiteral("x"), x});
        params.push_back({QStringLiteral("y"), y});
        if (PickCategoryId != 0) {
            where += QStringLiteral(" and p.[类别编号]=:lb");
            params.push_back({QStringLiteral("lb"), PickCategoryId});
        }
    }
    {
        // Emptying and refilling are committed together, and the inner block ends the transaction
        // before the dataset opens on the new rows.
        db::Transaction t(dm.mainADOC);
        dm.mainADOC.execute("delete from [进退货商品]");
        dm.mainADOC.execute(pickerRows(where), params);
        t.commit();
    }
    dm.ADODS_jthsp.open();
    DBGrid1->setDataset(&dm.ADODS_jthsp);
}

void ReferencePicker::BitBtn1Click() { Rebuild(true); }
void ReferencePicker::BitBtn2Click() { Rebuild(false); }

void ReferencePicker::Edit1Click() {
    // A second click while the chooser is open does nothing, so the tree is not refilled under the
    // user's selection.
    if (!Panel7->isHidden()) return;
    FillCategoryTree(TreeView1);
    // Panel7 is placed in the dialog's coordinates, so the point below the field has to be mapped
    // from Edit1 to the dialog. It is raised to lie above the grid.
    Panel7->move(Edit1->mapTo(this, QPoint(0, Edit1->height())));
    Panel7->show();
    Panel7->raise();
}

void ReferencePicker::BitBtn4Click() {
    QTreeWidgetItem* node = TreeView1->currentItem();
    // A tree can have a current item that is not selected; that does not count as a choice.
    if (!node || !node->isSelected()) return;
    // Below the top level only leaves can be taken; a category with children is ignored and the
    // chooser stays open. A top-level node is accepted and gives id 0, which means no category
    // condition.
    if (node->parent() && node->childCount() > 0) return;
    PickCategoryId = node->parent() ? ui::CategoryTree::nodeId(node) : 0;
    Edit1->setText(ui::CategoryTree::nodeName(node));
    Panel7->hide();
}

// Serves the add button and a double click alike. The picker stays open after the quantity dialog
// closes, so several products can be added in a row.
void ReferencePicker::BitBtn3Click() {
    auto& dm = korvexsDMForm();
    const db::Dataset& rows = dm.ADODS_jthsp;
    if (!rows.isOpen() || rows.isEmpty()) return;
    // The work table has no maker or remark, so these two come from the product record. If that
    // record is no longer there, nothing opens.
    const auto product = dm.mainADOC.readRow("select [生产厂商],[备注] from [商品信息] where [商品编号]=:spbh",
                                             {{QStringLiteral("spbh"), rows.fieldText(QStringLiteral("商品编号"))}});
    if (!product) return;
    auto& d = forms::get<TjthckxgspForm>();
    d.Label11->setText(rows.fieldText(QStringLiteral("商品编号")));
    d.Label12->setText(rows.fieldText(QStringLiteral("商品名称")));
    d.Label13->setText(rows.fieldText(QStringLiteral("规格型号")));
    d.Label14->setText(rows.fieldText(QStringLiteral("单位")));
    d.Label15->setText(rows.fieldText(QStringLiteral("库存数量")));
    d.Label16->setText(rows.fieldText(QStringLiteral("颜色")));
    d.Label17->setText((*product)[0].toString());
    d.Label18->setText((*product)[1].toString());
    d.Edit1->clear();
    // LineMode and IsNew must be set before the dialog is shown: its confirm handler uses them to
    // choose the list and to go the way of a new entry.
    d.LineMode = setup_.lineMode;
    d.IsNew = true;
    const QString word = setup_.lineMode == 1 ? QStringLiteral("进货") : QStringLiteral("退货");
    d.Label9->setText(QStringLiteral("参考%1数量：").arg(word));
    d.setWindowTitle(QStringLiteral("输入参考%1数量").arg(word));
    ui::openOn(d.Edit1);
    ui::showModal(&d);
}

// Clears what the next opening should not inherit: the filter, the open dataset and a chooser left
// on show.
void ReferencePicker::reject() {
    auto& list = korvexsDMForm().ADODS_jthsp;
    list.clearFilter();
    list.close();
    Panel7->hide();
    QDialog::reject();
}

// The texts state the rule Rebuild applies for lineMode 1 (sales above, or stock below), so text
// and rule have to change together.
TjhckzjspForm::TjhckzjspForm(QWidget* parent)
    : ReferencePicker({QStringLiteral("添加参考进货商品"), QStringLiteral("销售量大于"), QStringLiteral("或库存小于"),
                       QStringLiteral("添加到参考进货"), 1},
                      parent) {
    setObjectName(QStringLiteral("jhckzjspForm"));
}

// Here the texts state the rule for lineMode 2: sales below and stock above, both required.
TthckzjspForm::TthckzjspForm(QWidget* parent)
    : ReferencePicker({QStringLiteral("添加退货参考商品"), QStringLiteral("销售量小于"), QStringLiteral("且库存大于"),
                       QStringLiteral("添加到参考退货"), 2},
                      parent) {
    setObjectName(QStringLiteral("thckzjspForm"));
}
