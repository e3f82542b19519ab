/*
 * Edits the quantity of one production line while showing what its materials need against stock,
 * and writes the result to one of three places. Prepare loads the product, the needs and the unit
 * cost; each usable quantity typed then passes through Edit1Change, which updates needs_ and
 * rewrites the requirement table behind the grid. BitBtn1Click refuses zero and short materials
 * before writeLine picks the target by LineMode. The free functions at the end set the dialog up
 * for a new or an existing line, and do the write for a pending order.
 */
#include "production/scjgxgsp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <cmath>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/workingtables.h"
#include "db/error.h"
#include "purchasing/linedialog.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"
#include "ui/typingfocus.h"

namespace {

const QString kShort = QStringLiteral("此产品配料库存不足，不能加工生产！");

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    l->setMinimumWidth(160);
    return l;
}

// The typed quantity; nothing for a text that is no number.
std::optional<double> quantityOf(const QString& text) {
    const auto parsed = money::Decimal::parse(text.trimmed());
    if (!parsed) return std::nullopt;
    const double q = parsed->toDouble();
    // A number too large for a double would come out as infinity, which must not reach the
    // requirement.
    if (!std::isfinite(q)) return std::nullopt;
    return q;
}

}  // namespace

TscjgxgspForm::TscjgxgspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("scjgxgspForm"));
    setWindowTitle(QStringLiteral("产品信息"));
    auto* group = new QGroupBox(QStringLiteral("产品添加"), this);
    Label11 = valueLabel(group, "Label11");
    Label12 = valueLabel(group, "Label12");
    Label13 = valueLabel(group, "Label13");
    Label14 = valueLabel(group, "Label14");
    Label15 = valueLabel(group, "Label15");
    Label16 = valueLabel(group, "Label16");
    Label17 = valueLabel(group, "Label17");
    Label18 = valueLabel(group, "Label18");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), group);
    // Set before textChanged is connected, so Edit1Change does not run while the dialog still has
    // no grid.
    Edit1->setText(QStringLiteral("1"));
    ui::NumericKeyFilter::install(Edit1);
    ui::markNotNegative(Edit1);
    auto* grid = new QGridLayout(group);
    const std::pair<const char*, QWidget*> rows[] = {
        {"商品编号：", Label11}, {"商品名称：", Label12}, {"规格型号：", Label13}, {"单    位：", Label14},
        {"生产厂商：", Label15}, {"颜    色：", Label16}, {"当前库存：", Label17}, {"备    注：", Label18},
        {"生产数量：", Edit1}};
    for (const auto& [caption, control] : rows) ui::addFieldRow(grid, QString::fromUtf8(caption), control);

    GroupBox2 = ui::named(new QGroupBox(QStringLiteral("该产品包含配料信息"), this), "GroupBox2");
    DBGrid1 = ui::documentGrid(GroupBox2, "DBGrid1");
    DBGrid1->setToolTip(QStringLiteral("红色为库存不足"));
    // Judges each row by MaterialNeed's own test, so the meaning of "short" is not defined a
    // second time here. A dataset lacking either column keeps the default colours.
    DBGrid1->setColourRule([](const db::Dataset& ds, int row, int) {
        ui::CellColours c;
        const int need = ds.fieldIndex(QStringLiteral("需求量"));
        const int stock = ds.fieldIndex(QStringLiteral("库存量"));
        if (need < 0 || stock < 0) return c;
        MaterialNeed n;
        n.need = ds.value(row, need).toDouble();
        n.stock = ds.value(row, stock).toDouble();
        if (n.short_()) c.text = Qt::red;
        return c;
    });
    auto* inner = new QVBoxLayout(GroupBox2);
    inner->addWidget(DBGrid1);

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    top->addWidget(group);
    top->addWidget(GroupBox2, 1);
    layout->addLayout(top);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2}));
    resize(820, 360);

    ui::on(Edit1, &QLineEdit::textChanged, this, &TscjgxgspForm::Edit1Change);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TscjgxgspForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TscjgxgspForm::BitBtn2Click);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] { BitBtn2Click(); });
}

bool TscjgxgspForm::Prepare(const QString& product, std::vector<MaterialNeed> needs, double unitCost,
                            const QString& quantityText) {
    // Checked before anything is changed: a missing product leaves the labels and needs_ as they
    // were.
    const auto p = ReadLineProduct(product);
    if (!p) return false;
    Label11->setText(p->code);
    Label12->setText(p->name);
    Label13->setText(p->model);
    Label14->setText(p->unit);
    Label15->setText(p->manufacturer);
    Label16->setText(p->colour);
    Label17->setText(FormatGeneral(p->totalStock));
    Label18->setText(p->remark);
    needs_ = std::move(needs);
    UnitProductionCost = unitCost;
    {
        // Putting the line's own quantity in is no change: the requirement stays as the rule made it.
        const QSignalBlocker quiet(Edit1);
        Edit1->setText(quantityText);
    }
    // The quantity is what the operator came to type.
    ui::openOn(Edit1);
    // May throw db::Error, which is left to the caller; both callers run Prepare inside a try and
    // return without showing the dialog.
    showNeeds();
    return true;
}

// Writes needs_ to the requirement table and shows it. The dataset is closed before the rows are
// replaced and opened after, so that the grid reads the new ones.
void TscjgxgspForm::showNeeds() {
    auto& dm = korvexsDMForm();
    dm.ADODS_plxq.close();
    WriteMaterialNeeds(dm.mainADOC, needs_);
    dm.ADODS_plxq.open();
    DBGrid1->setDataset(&dm.ADODS_plxq);
    ui::setColumnWidths(DBGrid1, {60, 80, 50, 60, 55, 60, 55, 60});
}

void TscjgxgspForm::Edit1Change() {
    if (Edit1->text().isEmpty()) {
        Edit1->setText(QStringLiteral("1"));   // comes back here with the "1"
        return;
    }
    const auto q = quantityOf(Edit1->text());
    // "." while typing ".5": the requirement waits for a number; one that 确定 refuses (negative, past
    // the bound) shows no requirement
    if (!q || *q < 0 || !ui::withinBound(*q)) return;
    // needs_ changes in memory first, and the table is written from it. For a text that returned
    // above, needs_ still stands for the last usable quantity.
    ChangeNeedQuantity(needs_, *q);
    try {
        showNeeds();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

void TscjgxgspForm::BitBtn1Click() {
    const auto q = ReadLineQuantity(Edit1, QStringLiteral("生产数量"), ui::NumberSign::NotNegative);
    if (!q) return;
    // an order line of nothing produces nothing, as no other document takes a line of 0
    if (*q == 0) {
        ui::refuse(Edit1, QStringLiteral("生产数量必须大于0！"));
        Edit1->selectAll();
        return;
    }
    // Prepare or Edit1Change has set needs_ for the number now in the box, so the shortage tested
    // is that of the quantity about to be written.
    if (FirstShortMaterial(needs_)) {
        ui::warn(kShort);
        return;
    }
    try {
        writeLine(ProductionLineFigures(*q, UnitProductionCost));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Closed once the write has succeeded; after an error the requirement stays visible for
    // another try.
    korvexsDMForm().ADODS_plxq.close();
    accept();
}

void TscjgxgspForm::writeLine(const LineFigures& f) {
    auto& dm = korvexsDMForm();
    // Changes quantity and total on the list's current row and leaves its unit cost column alone;
    // an empty list is left as it is. On failure the edit is cancelled, so the dataset does not
    // stay in edit state, and the error goes on to BitBtn1Click, which shows it.
    auto change = [&f](db::Dataset& lines, const char* quantity, const char* total) {
        if (!lines.isOpen()) lines.open();
        if (lines.isEmpty()) return;
        lines.edit();
        try {
            lines.setField(QString::fromUtf8(quantity), f.quantity);
            lines.setField(QString::fromUtf8(total), f.total);
            lines.post();
        } catch (const db::Error&) {
            lines.cancel();
            throw;
        }
    };
    switch (LineMode) {
    case kProductionPickLine:
        if (IsNew) {
            // The row is added through the connection, not the dataset, so the list is closed
            // around the insert and reopened to pick it up; last() then leaves the cursor at the
            // end.
            dm.ADODS_tmpxzscd.close();
            AppendWorkingRow(dm.mainADOC, WorkingTable::ProductionBasket,
                             {{"产品编号", Label11->text()},
                              {"产品名称", Label12->text()},
                              {"单位", Label14->text()},
                              {"规格", Label13->text()},
                              {"颜色", Label16->text()},
                              {"生产数量", f.quantity},
                              {"生产成本", f.unitCost},
                              {"产品总成本", f.total}});
            dm.ADODS_tmpxzscd.open();
            dm.ADODS_tmpxzscd.last();
        } else {
            change(dm.ADODS_tmpxzscd, "生产数量", "产品总成本");
        }
        break;
    case kProductionWorkingLine: change(dm.ADODS_tmpscd, "生产数量", "产品总成本"); break;
    case kProductionPendingLine:
        // Neither Prepare nor OpenProductionLine sets PendingOrder and PendingLineId; the caller
        // must, or the values of an earlier use still apply.
        ChangePendingProductionLine(dm.mainADOC, PendingOrder, PendingLineId, f);
        break;
    default: break;
    }
}

void TscjgxgspForm::BitBtn2Click() { reject(); }

// Qt sends Esc through reject() as well, so closing the list here covers it along with the cancel
// button.
void TscjgxgspForm::reject() {
    korvexsDMForm().ADODS_plxq.close();
    QDialog::reject();
}

void AddProductionPickLine(const QString& product) {
    if (product.isEmpty()) {
        ui::error(QStringLiteral("请先选择加工产品！"));
        return;
    }
    auto& c = korvexsDMForm().mainADOC;
    const auto bill = ReadBillOfMaterials(product);
    auto& d = forms::get<TscjgxgspForm>();
    try {
        if (!d.Prepare(product, MaterialNeeds(c, bill, 1, NeedRule::NewLine), UnitProductionCost(c, bill),
                       QStringLiteral("1")))
            return;
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Set on each use, as the dialog may still carry the mode of its last one. The caption has to
    // wait for Prepare, which fills Label12.
    d.LineMode = kProductionPickLine;
    d.IsNew = true;
    d.setWindowTitle(QStringLiteral("（%1）的产品添加").arg(d.Label12->text()));
    ui::showModal(&d);
}

// Returns true when the dialog was shown, whether the operator then confirmed or cancelled, so the
// result must not be read as "line changed".
bool OpenProductionLine(const QString& product, const std::vector<BomLine>& materials, double quantity, int mode) {
    auto& c = korvexsDMForm().mainADOC;
    auto& d = forms::get<TscjgxgspForm>();
    try {
        if (!d.Prepare(product, MaterialNeeds(c, materials, quantity, NeedRule::ExistingLine),
                       UnitProductionCost(c, materials), FormatGeneral(quantity)))
            return false;
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    d.LineMode = mode;
    d.IsNew = false;
    d.setWindowTitle(QStringLiteral("（%1）的产品修改").arg(d.Label12->text()));
    ui::showModal(&d);
    return true;
}

void ChangePendingProductionLine(db::Connection& c, const QString& order, qint64 lineId, const LineFigures& f) {
    db::Transaction t(c);
    RequirePendingOrder(c, order);
    // Matching on the order as well as the line means that an id from another order changes no
    // row; a count other than 1 throws before the commit.
    if (c.execute(QStringLiteral("update [生产单明细] set [数量]=:sl,[总成本]=:zcb where [编号]=:bh and [单据号]=:djh"),
                  {{"sl", f.quantity}, {"zcb", f.total}, {"bh", lineId}, {"djh", order}}) != 1)
        throw db::Error(QStringLiteral("该商品已不在生产单“%1”中！").arg(order));
    // Each material row takes the quantity of the product, not an amount of material. The number
    // of rows is not checked, so a line without materials passes.
    c.execute(QStringLiteral("update [生产单配料明细] set [生产数量]=:scsl where [上级编号]=:sjbh"),
              {{"scsl", f.quantity}, {"sjbh", lineId}});
    RecomputeOrderTotals(c, order);
    t.commit();
}
