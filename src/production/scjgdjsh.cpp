/*
 * Shows the order that the pending list ADODS_dshscd stands on and audits it once the operator
 * confirms. OpenAudit copies the current row into the labels and runs the dialog modally; the
 * audit then works from those labels. Success and refusal both reopen the pending list through
 * TscjgForm, but success alone closes the dialog.
 */
#include "production/scjgdjsh.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "production/scd.h"
#include "production/scjg.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kConfirmAudit =
    QStringLiteral("单据审核后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    l->setMinimumWidth(200);
    return l;
}

}  // namespace

TscjgdjshForm::TscjgdjshForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("scjgdjshForm"));
    setWindowTitle(QStringLiteral("加工单审核确认"));
    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("待审核单据信息"), this), "GroupBox1");
    Label11 = valueLabel(GroupBox1, "Label11");
    Label12 = valueLabel(GroupBox1, "Label12");
    Label13 = valueLabel(GroupBox1, "Label13");
    Label14 = valueLabel(GroupBox1, "Label14");
    Label15 = valueLabel(GroupBox1, "Label15");
    Label16 = valueLabel(GroupBox1, "Label16");
    Label17 = valueLabel(GroupBox1, "Label17");
    Label18 = valueLabel(GroupBox1, "Label18");
    auto* grid = new QGridLayout(GroupBox1);
    const std::pair<const char*, QLabel*> rows[] = {
        {"单据编号：", Label11}, {"开单日期：", Label12}, {"仓库名称：", Label13}, {"经 办 人：", Label14},
        {"操 作 员：", Label15}, {"备    注：", Label16}, {"总数量：", Label17},   {"总成本：", Label18}};
    for (const auto& [caption, value] : rows) ui::addFieldRow(grid, QString::fromUtf8(caption), value);
    BitBtn1 = ui::namedButton(QStringLiteral("审核通过"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    // The dialog keeps to its layout's size hint and cannot be resized, so the labels' minimum
    // width gives it a floor while the values are short.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TscjgdjshForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TscjgdjshForm::BitBtn2Click);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void TscjgdjshForm::OpenAudit() {
    const auto& pending = korvexsDMForm().ADODS_dshscd;
    // The list is read as it stands, without a refresh; without this test the labels would be
    // filled from a row that is not there.
    if (!pending.isOpen() || pending.isEmpty()) return;
    Label11->setText(pending.fieldText(QStringLiteral("单据号")));
    // Keeps the date part: "2024-05-01 13:20:00" becomes "2024-05-01".
    Label12->setText(pending.fieldText(QStringLiteral("开单日期")).left(10));
    Label13->setText(pending.fieldText(QStringLiteral("仓库名称")));
    Label14->setText(pending.fieldText(QStringLiteral("经办人")));
    Label15->setText(pending.fieldText(QStringLiteral("操作员")));
    Label16->setText(pending.fieldText(QStringLiteral("备注")));
    Label17->setText(FormatGeneral(pending.fieldNumber(QStringLiteral("总数量"))));
    // Two decimals whatever is stored, so 12.5 shows as "12.50元".
    Label18->setText(QString::number(pending.fieldNumber(QStringLiteral("总成本")), 'f', 2) + QStringLiteral("元"));
    ui::showModal(this);
}

void TscjgdjshForm::BitBtn1Click() {
    if (!ui::confirm(kConfirmAudit)) return;
    auto& owner = forms::get<TscjgForm>();
    try {
        // The number comes from the label, not from the list's current row, so the order audited
        // is the one the operator was shown even if the list has moved since.
        AuditProductionOrder(korvexsDMForm().mainADOC, Label11->text());
    } catch (const db::Error& e) {
        ui::error(e.text());
        // After a refusal the list is read again too, so it shows the orders as they now stand;
        // the labels keep the values they had.
        owner.ReopenPendingList();
        return;
    }
    owner.ReopenPendingList();
    ui::warn(QStringLiteral("单据审核完成！"));
    accept();
}

void TscjgdjshForm::BitBtn2Click() { reject(); }
