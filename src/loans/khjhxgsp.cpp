/*
 * Asks for the quantity of one product and writes it to a line of a working table. A caller fills
 * the dialog through FillFromProduct, sets LineMode and IsNew, and then shows it; those two
 * settings decide which dataset is written and whether a row is added or changed. 确定 checks the
 * number, writes the line and closes the dialog only when no database error came up. The labels
 * are more than display, as a new line takes its product fields from them.
 */
#include "loans/khjhxgsp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "purchasing/cgjhxgsp.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/typingfocus.h"

namespace {

// The minimum width keeps the value column from shrinking to nothing while the labels are still
// empty.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setMinimumWidth(160);
    return l;
}

}  // namespace

TkhjhxgspForm::TkhjhxgspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khjhxgspForm"));
    setWindowTitle(QStringLiteral("商品信息"));
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    Label11 = valueLabel(group, "Label11");
    Label12 = valueLabel(group, "Label12");
    Label13 = valueLabel(group, "Label13");
    Label14 = valueLabel(group, "Label14");
    Label15 = valueLabel(group, "Label15");
    Label16 = valueLabel(group, "Label16");
    Label17 = valueLabel(group, "Label17");
    Label18 = valueLabel(group, "Label18");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), group);
    Edit1->setText(QStringLiteral("1"));
    ui::NumericKeyFilter::install(Edit1);
    ui::EmptyEditDefault::install(Edit1, QStringLiteral("0"));
    ui::markNotNegative(Edit1);

    auto* grid = new QGridLayout(group);
    const std::pair<const char*, QWidget*> rows[] = {
        {"商品编号：", Label11}, {"商品名称：", Label12}, {"规格型号：", Label13}, {"单    位：", Label14},
        {"生产厂商：", Label15}, {"颜    色：", Label16}, {"当前库存：", Label17}, {"备    注：", Label18},
        {"数    量：", Edit1}};
    for (const auto& [caption, control] : rows) ui::addFieldRow(grid, QString::fromUtf8(caption), control);

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2}));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TkhjhxgspForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TkhjhxgspForm::BitBtn2Click);
    dialogs::fixDialogFrame(*this);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

// The product is read before any label is touched, so on false the dialog still shows its former
// contents and the caller must not open it. LineMode, IsNew and WorkingLines are not set here; the
// caller sets them before showing.
bool TkhjhxgspForm::FillFromProduct(const QString& code, const QString& stockText, const QString& quantityText) {
    const auto p = ReadLineProduct(code);
    if (!p) return false;
    Label11->setText(p->code);
    Label12->setText(p->name);
    Label13->setText(p->model);
    Label14->setText(p->unit);
    Label15->setText(p->manufacturer);
    Label16->setText(p->colour);
    Label17->setText(stockText);
    Label18->setText(p->remark);
    Edit1->setText(quantityText);
    // The quantity is what the operator came to type.
    ui::openOn(Edit1);
    return true;
}

void TkhjhxgspForm::BitBtn1Click() {
    // a loan, requisition or transfer line moves goods one way only
    const auto quantity = ReadLineQuantity(Edit1, QStringLiteral("数量"), ui::NumberSign::NotNegative);
    // Without a usable quantity the dialog stays open and nothing is written.
    if (!quantity) return;
    try {
        writeLine(*quantity);
    } catch (const db::Error& e) {
        // After a failed write the dialog stays open with the typed quantity, so the user can try
        // again or cancel.
        ui::error(e.text());
        return;
    }
    accept();
}

// Adds a basket line or changes the current row of the chosen dataset. When changing, only 数量 is
// written; the product fields stay as they are.
void TkhjhxgspForm::writeLine(double quantity) {
    auto& dm = korvexsDMForm();
    db::Dataset* target = nullptr;
    if (LineMode == kStockBasketLine) target = &dm.ADODS_tmpxzjhd;
    else if (LineMode == kStockWorkingLine) target = WorkingLines ? WorkingLines : &dm.ADODS_tmpjhd;
    if (!target) return;
    db::Dataset& lines = *target;
    if (!lines.isOpen()) lines.open();
    // IsNew counts only for the basket. Working lines of the document are edited in place whatever
    // it says.
    const bool append = LineMode == kStockBasketLine && IsNew;
    // Editing needs a current row, which an empty dataset does not have.
    if (!append && lines.isEmpty()) return;
    if (append) {
        // Counted before append, so the new row is not included: with three lines in the basket
        // the next one gets 4.
        const int serial = lines.recordCount() + 1;
        lines.append();
        lines.setField(QStringLiteral("序号"), serial);
        // Taken from the labels, so the stored line matches the product data the user saw when
        // confirming.
        lines.setField(QStringLiteral("商品名称"), Label12->text());
        lines.setField(QStringLiteral("单位"), Label14->text());
        lines.setField(QStringLiteral("规格型号"), Label13->text());
        lines.setField(QStringLiteral("颜色"), Label16->text());
        lines.setField(QStringLiteral("商品编号"), Label11->text());
    } else {
        lines.edit();
    }
    try {
        lines.setField(QStringLiteral("数量"), quantity);
        lines.post();
    } catch (const db::Error&) {
        // A half-written row left in the grid would be written again by a retry.
        lines.cancel();
        // Passed on so that BitBtn1Click shows the message and does not reach accept.
        throw;
    }
}

void TkhjhxgspForm::BitBtn2Click() { reject(); }
