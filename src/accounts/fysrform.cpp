/*
 * Runs the dialog for one expense or income entry; the Shape handed in by the subclass supplies
 * the captions, the item table, the entry kind and the sign. OpenFor refills the lists, stores the
 * finance page's period and shows the dialog. From there the fields go two ways: Voucher copies
 * them for printing, while BitBtn2Click checks them, posts them through cashbook and refreshes the
 * finance window. That refresh uses the stored period, so a save relies on OpenFor having run.
 */
#include "accounts/fysrform.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/cashbook.h"
#include "accounts/cashmove.h"
#include "accounts/cwzhgl.h"
#include "accounts/fysrreport.h"
#include "accounts/fyxm.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

ExpenseIncomeForm::ExpenseIncomeForm(const Shape& shape, QWidget* parent) : QDialog(parent), shape_(shape) {
    setObjectName(QString::fromUtf8(shape.objectName));
    setWindowTitle(shape.title);
    DateEdit1 = named(new ui::DateEdit(this), "DateEdit1");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    SpeedButton1 = ui::namedButton(QStringLiteral("…"), QStringLiteral("SpeedButton1"), this, ui::kNoAutoDefault);
    SpeedButton1->setFixedWidth(28);
    SpeedButton1->setToolTip(QStringLiteral("类型"));
    CurrencyEdit1 = named(new ui::CurrencyEdit(this, 2), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    ComboBox3 = named(new QComboBox(this), "ComboBox3");
    Edit1 = named(new QLineEdit(this), "Edit1");
    BitBtn1 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    ComboBox1->setMinimumWidth(180);

    // The list and its "…" button share one host widget because a field row takes a single widget;
    // zero margins keep it in line with the other rows.
    auto* item = new QWidget(this);
    auto* itemRow = new QHBoxLayout(item);
    itemRow->setContentsMargins(0, 0, 0, 0);
    itemRow->addWidget(ComboBox1, 1);
    itemRow->addWidget(SpeedButton1);
    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("日期："), DateEdit1);
    ui::addFieldRow(fields, QStringLiteral("名称："), item);
    ui::addFieldRow(fields, shape.amountCaption, CurrencyEdit1);
    ui::addFieldRow(fields, QStringLiteral("经办人："), ComboBox2);
    ui::addFieldRow(fields, shape.accountCaption, ComboBox3);
    ui::addFieldRow(fields, QStringLiteral("备注："), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2, BitBtn3}));
    setTabOrder(DateEdit1, ComboBox1);
    setTabOrder(ComboBox1, SpeedButton1);
    setTabOrder(SpeedButton1, CurrencyEdit1);
    setTabOrder(CurrencyEdit1, ComboBox2);
    setTabOrder(ComboBox2, ComboBox3);
    setTabOrder(ComboBox3, Edit1);

    ui::on(SpeedButton1, &QPushButton::clicked, this, &ExpenseIncomeForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &ExpenseIncomeForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &ExpenseIncomeForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &ExpenseIncomeForm::BitBtn3Click);
    ui::EnterAsTab::install(this);
    // The guard and the 退出 button share one handler, so both ways out end in reject().
    ui::ExitGuard::install(this, [this] { BitBtn3Click(); });
}

// Runs on opening and again when the type editor is left by 退出. The table name comes from the
// Shape and is put in as text because an identifier cannot be bound. The earlier choice is not
// kept: the first item is chosen, or -1 on an empty table, which BitBtn2Click then refuses.
void ExpenseIncomeForm::ReloadItems() {
    FillChoices(ComboBox1, QStringLiteral("select [类型名称] from [%1] order by [编号]").arg(shape_.itemTable));
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
}

// The lists are read again on each opening, so items, employees and accounts added meanwhile
// appear. The period has to be stored before showModal, since a save can follow as soon as the
// dialog is up.
void ExpenseIncomeForm::OpenFor(const QString& periodStart, const QString& periodEnd) {
    ReloadItems();
    FillEmployeeChoices(ComboBox2);
    ComboBox2->setCurrentIndex(ComboBox2->count() > 0 ? 0 : -1);
    FillChoices(ComboBox3, QStringLiteral("select [现金及银行] from [帐户信息] order by [编号]"));
    ComboBox3->setCurrentIndex(ComboBox3->count() > 0 ? 0 : -1);
    Edit1->clear();
    CurrencyEdit1->setValue(0);
    PeriodStart = periodStart;
    PeriodEnd = periodEnd;
    DateEdit1->setDate(QDate::currentDate());
    ui::showModal(this);
}

// With itemKind 1 the editor works on 费用项目, and its 退出 calls ReloadItems on the expense dialog.
void ExpenseIncomeForm::SpeedButton1Click() { forms::get<TfyxmForm>().OpenFor(shape_.itemKind); }

// Nothing is refused here, unlike in a save: an amount that cannot be read becomes 0. The amount
// keeps the sign it was entered with, and `income` carries the direction.
ExpenseIncomeVoucher ExpenseIncomeForm::Voucher() const {
    ExpenseIncomeVoucher v;
    v.income = shape_.sign > 0;
    v.date = DateEdit1->dateText();
    v.item = ComboBox1->currentText();
    v.account = ComboBox3->currentText();
    double amount = 0;
    v.amount = CurrencyEdit1->read(&amount) ? amount : 0;
    v.remark = Edit1->text().trimmed();
    v.handler = ComboBox2->currentText();
    v.operatorName = app::currentOperator();
    return v;
}

void ExpenseIncomeForm::BitBtn1Click() { PrintExpenseIncomeVoucher(Voucher()); }

// All checks come before the account dataset is closed or anything is posted, so a refusal leaves
// only the dialog to correct. A db::Error also keeps the dialog open with its fields; only a
// completed post reaches accept().
void ExpenseIncomeForm::BitBtn2Click() {
    double amount = 0;
    // chopped(1) drops the caption's closing colon for the message: "费用金额：" becomes "费用金额". A
    // caption in a Shape therefore has to end in one such character.
    if (!ReadMoveAmount(CurrencyEdit1, shape_.amountCaption.chopped(1), &amount)) return;
    // Without an item or an account the money would move no balance while the statements count it.
    if (ComboBox1->currentIndex() < 0 || ComboBox1->currentText().trimmed().isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("请选择%1名称！").arg(shape_.entryKind));
        return;
    }
    if (ComboBox3->currentIndex() < 0 || ComboBox3->currentText().trimmed().isEmpty()) {
        ui::refuse(ComboBox3, QStringLiteral("请选择%1！").arg(shape_.accountCaption.chopped(1)));
        return;
    }
    cashbook::ExpenseIncomeEntry e;
    e.date = DateEdit1->dateText();
    e.item = ComboBox1->currentText();
    e.kind = shape_.entryKind;
    // The sign turns the entered figure into a movement: 50 is posted as -50 for an expense and as
    // 50 for income.
    e.amount = shape_.sign * amount;
    e.handler = ComboBox2->currentText();
    e.operatorName = app::currentOperator();
    e.account = ComboBox3->currentText();
    e.remark = Edit1->text().trimmed();
    auto& dm = korvexsDMForm();
    auto& finance = forms::get<TcwzhglForm>();
    // Closed for the time of the posting; the error path and the normal path both call
    // RefreshAccountList afterwards, and a new way out of this method would need that call too.
    dm.ADODS_zhxx.close();
    try {
        cashbook::PostExpenseIncome(dm.mainADOC, e);
    } catch (const db::Error& err) {
        finance.RefreshAccountList();
        ui::error(err.text());
        return;
    }
    finance.RefreshAccountList();
    {
        ui::BusyCursor busy;
        // The period is the one given to OpenFor, not one derived from the entry's date.
        finance.RefreshExpensePage(PeriodStart, PeriodEnd);
    }
    accept();
}

void ExpenseIncomeForm::BitBtn3Click() { reject(); }
