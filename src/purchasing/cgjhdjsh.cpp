#include "purchasing/cgjhdjsh.h"

#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/numbering.h"
#include "data/posting.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "purchasing/cgjh.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

QString today() { return dateText(QDate::currentDate()); }

// Turns the pending receipt into an audited one and posts it. The state is changed only while it is still
// pending, so a receipt can never post twice.
void AuditReceipt(db::Connection& c, const QString& number, double paid, double debt, double discount,
                  const QString& day) {
    db::Transaction t(c);
    const int changed = c.execute(QStringLiteral("update [单据汇总] set [状态]='已审核',[实付金额]=:sfje,[欠款金额]=:qkje,"
                                                    "[优惠金额]=:yhje where [单据号]=:djh and [状态]='待审核'"),
                                     {{"sfje", paid}, {"qkje", debt}, {"yhje", discount}, {"djh", number}});
    if (changed != 1) throw db::Error(QStringLiteral("单据“%1”已不是待审核的单据，不能审核！").arg(number));
    const TradeHeader h = ReadTradeHeader(c, number);
    PostTradeDocument(c, TradeKind::PurchaseReceipt, h, ReadTradeLines(c, number), day);
    t.commit();
}

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    l->setMinimumWidth(200);
    return l;
}

}  // namespace

TcgjhdjshForm::TcgjhdjshForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cgjhdjshForm"));
    setWindowTitle(QStringLiteral("单据审核确认"));

    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("待审核单据信息"), this), "GroupBox1");
    Label11 = valueLabel(GroupBox1, "Label11");
    Label12 = valueLabel(GroupBox1, "Label12");
    Label13 = valueLabel(GroupBox1, "Label13");
    Label14 = valueLabel(GroupBox1, "Label14");
    Label15 = valueLabel(GroupBox1, "Label15");
    Label16 = valueLabel(GroupBox1, "Label16");
    Label17 = valueLabel(GroupBox1, "Label17");
    Label18 = valueLabel(GroupBox1, "Label18");
    Label19 = valueLabel(GroupBox1, "Label19");
    CurrencyEdit1 = ui::named(new ui::CurrencyEdit(GroupBox1, 2), "CurrencyEdit1");
    auto* grid = new QGridLayout(GroupBox1);
    const std::pair<const char*, QWidget*> rows[] = {
        {"单据编号：", Label11}, {"供 货 商：", Label12}, {"开单日期：", Label13}, {"仓库名称：", Label14},
        {"经 办 人：", Label15}, {"操 作 员：", Label16}, {"原始单号：", Label17}, {"备    注：", Label18},
        {"应付金额：", Label19}, {"实付金额：", CurrencyEdit1}};
    for (const auto& [caption, control] : rows) ui::addFieldRow(grid, QString::fromUtf8(caption), control);

    BitBtn1 = ui::namedButton(QStringLiteral("审核通过"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* buttons = ui::okCancelRow(BitBtn1, BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TcgjhdjshForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcgjhdjshForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void TcgjhdjshForm::OpenAudit() {
    auto& pending = korvexsDMForm().ADODS_dshjhd;
    if (!pending.isOpen() || pending.isEmpty()) return;
    Label11->setText(pending.fieldText(QStringLiteral("单据号")));
    Label12->setText(pending.fieldText(QStringLiteral("供货商")));
    Label13->setText(pending.fieldText(QStringLiteral("开单日期")).left(10));
    Label14->setText(pending.fieldText(QStringLiteral("仓库名称")));
    Label15->setText(pending.fieldText(QStringLiteral("经办人")));
    Label16->setText(pending.fieldText(QStringLiteral("操作员")));
    Label17->setText(pending.fieldText(QStringLiteral("原始单号")));
    Label18->setText(pending.fieldText(QStringLiteral("备注")));
    due_ = pending.field(QStringLiteral("应付金额")).toDouble();
    Label19->setText(FormatGeneral(due_) + u"元");
    CurrencyEdit1->setValue(pending.field(QStringLiteral("实付金额")).toDouble());
    ui::showModal(this);
}

void TcgjhdjshForm::BitBtn1Click() {
    double paid = 0;
    if (!CurrencyEdit1->read(&paid)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("实付金额“%1”不正确！").arg(CurrencyEdit1->text()));
        return;
    }
    if (!ui::checkNumber(CurrencyEdit1, QStringLiteral("实付金额"), paid, ui::NumberSign::NotNegative)) return;
    double debt = 0, discount = 0;
    if (dialogs::amountsDiffer(due_, paid)) {
        const int answer = dialogs::askDifference(dialogs::kPurchaseDifference, due_, paid);
        if (answer == dialogs::kClosed) return;
        (answer == dialogs::kDebt ? debt : discount) = MoneySub(due_, paid);
    }
    auto& receipt = forms::get<TcgjhForm>();
    try {
        AuditReceipt(korvexsDMForm().mainADOC, Label11->text(), paid, debt, discount, today());
    } catch (const db::Error& e) {
        ui::error(e.text());
        receipt.ReopenPendingList();
        return;
    }
    receipt.ReopenPendingList();
    ui::warn(QStringLiteral("单据审核完成！"));
    accept();
}

void TcgjhdjshForm::BitBtn2Click() { reject(); }
