/*
 * Lets the operator set the source warehouse and the quantity for one material line of a bill of
 * materials. ShowBomLineDialog takes the form from the forms registry, has Prepare load the
 * material and the input fields, sets IsNew and LineMode and then runs the dialog modally. On
 * confirmation BitBtn1Click checks both inputs and passes them to writeLine, which picks the
 * dataset by LineMode and appends or edits there. A database error leaves the dialog open with the
 * typed values, and cancelling writes nothing.
 */
#include "production/pltj.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "purchasing/linedialog.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"
#include "ui/typingfocus.h"

namespace {

// The minimum width keeps the value column from collapsing while a label has no text, as after a
// material that was not found.
QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromUtf8(name));
    l->setMinimumWidth(180);
    return l;
}

}  // namespace

TpltjForm::TpltjForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pltjForm"));

    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    group->setObjectName(QStringLiteral("GroupBox1"));
    Label11 = valueLabel(group, "Label11");
    Label12 = valueLabel(group, "Label12");
    Label13 = valueLabel(group, "Label13");
    Label14 = valueLabel(group, "Label14");
    Label15 = valueLabel(group, "Label15");
    Label16 = valueLabel(group, "Label16");
    Label17 = valueLabel(group, "Label17");
    Label18 = valueLabel(group, "Label18");
    auto* values = new QGridLayout(group);
    const std::pair<const char*, QLabel*> rows[] = {
        {"商品编号：", Label11}, {"商品名称：", Label12}, {"规格型号：", Label13}, {"单    位：", Label14},
        {"生产厂商：", Label15}, {"颜    色：", Label16}, {"商品类型：", Label17}, {"备    注：", Label18}};
    for (const auto& [caption, label] : rows) ui::addFieldRow(values, QString::fromUtf8(caption), label);

    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    // With free typing off, currentText() is either a listed warehouse or empty, so the empty test
    // in BitBtn1Click is enough to catch a missing choice.
    ComboBox1->setEditable(false);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    Edit1->setText(QStringLiteral("1"));
    ui::NumericKeyFilter::install(Edit1);
    ui::EmptyEditDefault::install(Edit1, QStringLiteral("1"));
    ui::markNotNegative(Edit1);
    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("配料所在仓库："), ComboBox1);
    ui::addFieldRow(fields, QStringLiteral("配料数量："), Edit1);
    auto* note = new QLabel(QStringLiteral("注：配料所在仓库选择后，生产产品时配料数量将从选择的仓库中减去！"), this);
    note->setWordWrap(true);
    QPalette red = note->palette();
    red.setColor(QPalette::WindowText, Qt::red);
    note->setPalette(red);

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(fields);
    layout->addWidget(note);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TpltjForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TpltjForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

// The labels filled here are more than display: when writeLine appends a line it copies code, name
// and type from Label11, Label12 and Label17. Prepare therefore has to run for the right material
// before the dialog can be confirmed.
void TpltjForm::Prepare(const QString& material, const QString& warehouse, bool firstWarehouse,
                        const QString& quantityText) {
    auto& dm = korvexsDMForm();
    auto& q = dm.ADOQ_spbhxx;
    q.close();
    q.param(QStringLiteral("spbh"), material).open();
    const bool found = !q.isEmpty();
    const std::pair<QLabel*, const char*> values[] = {
        {Label11, "商品编号"}, {Label12, "商品名称"}, {Label13, "规格型号"}, {Label14, "单位"},
        {Label15, "生产厂商"}, {Label16, "颜色"},     {Label17, "商品类型"}, {Label18, "备注"}};
    // A missing material blanks each label, so nothing from the previous opening stays on screen.
    for (const auto& [label, column] : values) label->setText(found ? q.fieldText(QString::fromUtf8(column)) : QString());
    q.close();

    FillWarehouseChoices(ComboBox1);
    // Index -1 means no selection. It results from an empty list with firstWarehouse, or from
    // findText when the warehouse is not listed, and BitBtn1Click then refuses until one is
    // chosen.
    ComboBox1->setCurrentIndex(firstWarehouse ? (ComboBox1->count() > 0 ? 0 : -1) : ComboBox1->findText(warehouse));

    Edit1->setText(quantityText);
    // The quantity is what the operator came to type.
    ui::openOn(Edit1);
}

void TpltjForm::BitBtn1Click() {
    const QString warehouse = ComboBox1->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("配料所在仓库不能为空！"));
        return;
    }
    // An empty quantity counts as 1. It is put into the field before the reading, so the operator
    // sees the same number that is written.
    if (Edit1->text().trimmed().isEmpty()) Edit1->setText(QStringLiteral("1"));
    // what one unit of the product takes from the warehouse: no sign of its own
    const auto quantity = ReadLineQuantity(Edit1, QStringLiteral("配料数量"), ui::NumberSign::NotNegative);
    // Without a usable number the dialog stays open and nothing is written.
    if (!quantity) return;
    try {
        writeLine(warehouse, *quantity);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Reached only when writeLine came back without an error, so a failed write cannot close the
    // dialog.
    accept();
}

void TpltjForm::writeLine(const QString& warehouse, double quantity) {
    auto& dm = korvexsDMForm();
    // Appending fills in the material's identity as well; editing touches only quantity and
    // warehouse and leaves the line's code, name and type as they are.
    auto write = [&](db::Dataset& lines, bool append) {
        if (append) {
            lines.append();
            lines.setField(QStringLiteral("配料编号"), Label11->text());
            lines.setField(QStringLiteral("配料名称"), Label12->text());
            lines.setField(QStringLiteral("配料类型"), Label17->text());
        } else {
            lines.edit();
        }
        try {
            lines.setField(QStringLiteral("数量"), quantity);
            lines.setField(QStringLiteral("仓库"), warehouse);
            lines.post();
        } catch (const db::Error&) {
            // The typed values stay in the dialog for a retry; a half-written row left in the grid would
            // come back as a second line.
            lines.cancel();
            // Passed on so that BitBtn1Click shows the message and skips accept().
            throw;
        }
    };
    if (LineMode == kWorkingBomLine) {
        auto& lines = dm.ADODS_tmppld;
        if (!lines.isOpen()) lines.open();
        // Editing needs a current line, so an empty working copy ends the call here; appending
        // works on an empty one too.
        if (IsNew != 1 && lines.isEmpty()) return;
        write(lines, IsNew == 1);
    } else if (LineMode == kStoredBomLine) {
        auto& line = dm.ADOQ_cppl;
        // The line to change is the row the query stands on, so the query is not opened here: a
        // fresh opening could stand on a different row. IsNew has no effect in this mode.
        if (!line.isOpen() || line.isEmpty()) return;
        write(line, false);
    }
}

void TpltjForm::BitBtn2Click() { reject(); }

void ShowBomLineDialog(int lineMode, int isNew, const QString& caption, const QString& material,
                       const QString& warehouse, bool firstWarehouse, const QString& quantityText) {
    auto& d = forms::get<TpltjForm>();
    d.Prepare(material, warehouse, firstWarehouse, quantityText);
    d.setWindowTitle(caption);
    // Both values are read only by writeLine, so they may follow Prepare but must be set before
    // the modal loop starts.
    d.IsNew = isNew;
    d.LineMode = lineMode;
    ui::showModal(&d);
}
