/*
 * Edits the quantity and remark of one loss or overflow line next to read-only product data. The
 * caller runs Fill and sets LineMode and IsNew before showing the dialog, because writeLine uses
 * them to choose the shared dataset and to decide between adding and changing a row. 确定 checks the
 * quantity and calls writeLine, which writes straight into that dataset, so the caller has no
 * values to collect. A database error keeps the dialog open.
 */
#include "stockdocs/bsbyxgsp.h"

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

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setMinimumWidth(180);
    return l;
}

}  // namespace

TbsbyxgspForm::TbsbyxgspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bsbyxgspForm"));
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
    auto* labels = new QGridLayout(group);
    const std::pair<const char*, QWidget*> rows[] = {
        {"商品编号：", Label11}, {"商品名称：", Label12}, {"规格型号：", Label13}, {"单    位：", Label14},
        {"生产厂商：", Label15}, {"颜    色：", Label16}, {"当前库存：", Label17}, {"备    注：", Label18}};
    for (const auto& [caption, control] : rows) ui::addFieldRow(labels, QString::fromUtf8(caption), control);

    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    ui::NumericKeyFilter::install(Edit1);
    ui::EmptyEditDefault::install(Edit1, QStringLiteral("0"));
    // Goes with NumberSign::NotNegative in BitBtn1Click; the two have to change together.
    ui::markNotNegative(Edit1);
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), this);
    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("数    量："), Edit1);
    ui::addFieldRow(fields, QStringLiteral("备注："), Edit2);

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(rule);
    layout->addLayout(fields);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2}));
    dialogs::fixDialogFrame(*this);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TbsbyxgspForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TbsbyxgspForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

// Stock and quantity arrive as finished text, so the caller chooses the number format. There are
// two remarks: p.remark belongs to the product and is only shown, while remark belongs to the line
// and can be edited.
void TbsbyxgspForm::Fill(const LineProduct& p, const QString& stockText, const QString& quantityText,
                         const QString& remark) {
    Label11->setText(p.code);
    Label12->setText(p.name);
    Label13->setText(p.model);
    Label14->setText(p.unit);
    Label15->setText(p.manufacturer);
    Label16->setText(p.colour);
    Label17->setText(stockText);
    Label18->setText(p.remark);
    Edit1->setText(quantityText);
    Edit2->setText(remark);
    // The quantity is what the operator came to type.
    ui::openOn(Edit1);
}

void TbsbyxgspForm::BitBtn1Click() {
    // the document's kind says loss or overflow; the quantity has no sign of its own
    const auto quantity = ReadLineQuantity(Edit1, QStringLiteral("数量"), ui::NumberSign::NotNegative);
    // Without a valid quantity nothing is written and the dialog stays open.
    if (!quantity) return;
    try {
        writeLine(*quantity, Edit2->text().trimmed());
    } catch (const db::Error& e) {
        // Returning before accept() keeps the typed quantity and remark in place for another try.
        ui::error(e.text());
        return;
    }
    accept();
}

// Chooses the dataset by LineMode, appends or edits a row, then sets quantity and remark and
// posts. An unknown LineMode, or an empty dataset when a row should be changed, ends it without
// writing.
void TbsbyxgspForm::writeLine(double quantity, const QString& remark) {
    auto& dm = korvexsDMForm();
    db::Dataset* lines = LineMode == kPickedWriteOffLine ? &dm.ADODS_tmpxzbsd
                         : LineMode == kWorkingWriteOffLine ? &dm.ADODS_tmpbsd
                                                            : nullptr;
    if (!lines) return;
    if (!lines->isOpen()) lines->open();
    // Only a picked line can be added. With kWorkingWriteOffLine the current row is edited even if
    // IsNew is true.
    const bool append = LineMode == kPickedWriteOffLine && IsNew;
    if (!append && lines->isEmpty()) return;
    if (append) {
        // Counted before append so that the new row is not included: three existing rows give
        // serial 4.
        const int serial = lines->recordCount() + 1;
        lines->append();
        lines->setField(QStringLiteral("序号"), serial);
        // The product values are copied from the labels, so Fill must have run for this product
        // beforehand.
        lines->setField(QStringLiteral("商品名称"), Label12->text());
        lines->setField(QStringLiteral("单位"), Label14->text());
        lines->setField(QStringLiteral("规格型号"), Label13->text());
        lines->setField(QStringLiteral("颜色"), Label16->text());
        lines->setField(QStringLiteral("商品编号"), Label11->text());
    } else {
        // Works on the dataset's current row; serial and product columns keep their values, and
        // only quantity and remark change.
        lines->edit();
    }
    try {
        lines->setField(QStringLiteral("数量"), quantity);
        lines->setField(QStringLiteral("备注"), remark);
        lines->post();
    } catch (const db::Error&) {
        // a half-written row left in the grid would be written again by a retry
        lines->cancel();
        // Passed on so that BitBtn1Click shows the error and does not accept the dialog.
        throw;
    }
}

void TbsbyxgspForm::BitBtn2Click() { reject(); }
