/*
 * Runs the dialog that records money paid to a supplier or received from a customer without any
 * goods. OpenPaymentDialog prepares the form for one party, with the balance as the suggested
 * amount, and shows it modally. From there 打印 previews a slip from the fields, while 确定 checks
 * them, builds a trade header and passes it to SaveTradeDocument. PaymentSide selects the party
 * table, the numbering family and the kind of document, so it has to be set before a number is
 * proposed or anything is saved.
 */
#include "accounts/wffk.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/wffkreport.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/numbering.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "master/spjbxx.h"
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

namespace {

using ui::named;

const QString kConfirmSave = QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

// Any side other than 2 counts as a supplier, the member's initial 0 included; partyBalance splits
// the sides the same way.
DocumentFamily familyOf(int side) {
    return side == 2 ? DocumentFamily::CustomerReceipt : DocumentFamily::SupplierPayment;
}

double partyBalance(int side, const QString& party) {
    const QString sql = side == 2 ? QStringLiteral("select [我方应收金额] from [客户] where [客户名称]=:mc")
                                  : QStringLiteral("select [我方应付金额] from [供货商] where [供货商名称]=:mc");
    const auto row = korvexsDMForm().mainADOC.readRow(sql, {{"mc", party}});
    // A party with no row gives 0, so the dialog still opens, with a zero amount.
    return row ? (*row)[0].toDouble() : 0.0;
}

}  // namespace

TwffkForm::TwffkForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("wffkForm"));
    setWindowTitle(QStringLiteral("付款单（供货商）"));
    Label2 = named(new QLabel(QStringLiteral("供货商名称："), this), "Label2");
    Label9 = named(new QLabel(this), "Label9");
    Label9->setStyleSheet(QStringLiteral("color: blue; font-weight: bold;"));
    Label10 = named(new QLabel(this), "Label10");
    Label10->setStyleSheet(QStringLiteral("color: red;"));
    Label11 = named(new QLabel(this), "Label11");
    Label11->setStyleSheet(QStringLiteral("color: red;"));
    CurrencyEdit1 = named(new ui::CurrencyEdit(this, 2), "CurrencyEdit1");
    DateEdit1 = named(new ui::DateEdit(this), "DateEdit1");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    SpeedButton1 = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton1"), this,
                                   ui::kNoAutoDefault | ui::kFlat);
    SpeedButton1->setToolTip(QStringLiteral("付款方式设置"));
    SpeedButton1->setFixedWidth(28);
    ComboBox2 = named(new QComboBox(this), "ComboBox2");
    Edit1 = named(new QLineEdit(this), "Edit1");
    // A push button in a QDialog is an auto default one unless told otherwise, and Enter in a
    // field would then click it; here Enter is left to EnterAsTab.
    BitBtn1 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);

    auto* grid = new QGridLayout;
    grid->addWidget(Label2, 0, 0);
    grid->addWidget(Label9, 0, 1);
    grid->addWidget(new QLabel(QStringLiteral("欠款金额："), this), 1, 0);
    grid->addWidget(Label10, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("单    号："), this), 2, 0);
    grid->addWidget(Label11, 2, 1);
    ui::addFieldRow(grid, QStringLiteral("付款金额："), CurrencyEdit1);
    ui::addFieldRow(grid, QStringLiteral("付款日期："), DateEdit1);
    auto* method = new QWidget(this);
    auto* ml = new QHBoxLayout(method);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(ComboBox1, 1);
    ml->addWidget(SpeedButton1);
    ui::addFieldRow(grid, QStringLiteral("付款方式："), method);
    ui::addFieldRow(grid, QStringLiteral("经 办 人："), ComboBox2);
    ui::addFieldRow(grid, QStringLiteral("附加说明："), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::buttonRow({BitBtn1, ui::stretch, BitBtn2, BitBtn3}));
    setFixedSize(360, 300);

    // Connected to the date's change signal, so setting the date from code also proposes a number
    // unless the signals are blocked.
    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &TwffkForm::DateEdit1Change);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TwffkForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TwffkForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TwffkForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TwffkForm::BitBtn3Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn3Click(); });
}

// The number depends on the side and the chosen date, so it is worked out again whenever the date
// changes.
void TwffkForm::ShowNumber() {
    Label11->setText(NextDocumentNumber(korvexsDMForm().mainADOC, familyOf(PaymentSide), DateEdit1->date()));
}

void TwffkForm::DateEdit1Change() { ShowNumber(); }

// With select false, chosen is ignored and the selection is whatever the refill leaves.
void TwffkForm::ReloadMethods(const QString& chosen, bool select) {
    FillBasicListBox(ComboBox1, kPaymentMethodList);
    if (select) SelectBasicListValue(ComboBox1, chosen);
}

void TwffkForm::SpeedButton1Click() {
    auto& list = forms::get<TspjbxxForm>();
    list.Open(kPaymentMethodList);
}

// Copies the fields as they stand, without the checks of BitBtn2Click, and writes nothing to the
// database.
void TwffkForm::BitBtn1Click() {
    PaymentSlip slip;
    slip.paymentSide = PaymentSide;
    slip.date = DateEdit1->dateText();
    slip.number = Label11->text();
    slip.party = Label9->text();
    slip.amount = CurrencyEdit1->value();
    slip.method = ComboBox1->currentText();
    slip.remark = Edit1->text();
    slip.handler = ComboBox2->currentText();
    slip.operatorName = app::currentOperator();
    PrintPaymentSlip(slip);
}

// Checks run from the handler to the amount to its sign, and the confirmation comes last, so the
// user is asked only about a document that can be tried. Each refusal returns before anything is
// written and keeps the dialog open with its input.
void TwffkForm::BitBtn2Click() {
    const QString handler = ComboBox2->currentText().trimmed();
    if (handler.isEmpty()) {
        ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
        return;
    }
    double amount = 0;
    // The read fails on text that isn't a number, so the message quotes the text itself; amount
    // can be used only after it succeeds.
    if (!CurrencyEdit1->read(&amount)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("付款金额“%1”不正确！").arg(CurrencyEdit1->text()));
        return;
    }
    // A negative amount would raise the balance and take money the wrong way.
    if (!ui::checkNumber(CurrencyEdit1, QStringLiteral("付款金额"), amount, ui::NumberSign::NotNegative)) return;
    if (!ui::confirm(kConfirmSave)) return;
    TradeHeader h = makeTradeHeader(PaymentSide == 2 ? TradeKind::CustomerReceipt : TradeKind::SupplierPayment);
    h.date = DateEdit1->dateText();
    h.party = Label9->text();
    h.warehouse.clear();
    // No goods are involved, so nothing falls due and the whole sum reduces the debt: paying 200
    // gives due 0, paid 200 and debt -200, which lowers the party's balance by 200.
    h.due = 0;
    h.paid = amount;
    h.debt = -amount;
    h.discount = 0;
    h.handler = handler;
    h.operatorName = app::currentOperator();
    h.originalNumber.clear();
    h.remark = Edit1->text().trimmed();
    h.returned = false;
    h.description = ComboBox1->currentText();
    // The number, the document, the balance and the cash row commit together; a party that is gone or a
    // refused cash row leaves nothing written and the dialog open.
    try {
        // The empty list means a document without goods lines. Label11's number isn't copied into
        // the header, as it is only a proposal that another document may take first.
        SaveTradeDocument(korvexsDMForm().mainADOC, h, {});
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}

void TwffkForm::BitBtn3Click() { reject(); }

// Sets every input again, because the form comes from forms::get and could still hold the previous
// party's entries.
void OpenPaymentDialog(int paymentSide, const QString& party) {
    auto& d = forms::get<TwffkForm>();
    FillChoices(d.ComboBox1, QStringLiteral("select [付款方式] from [付款方式]"));
    d.ComboBox1->setCurrentIndex(d.ComboBox1->count() > 0 ? 0 : -1);
    FillEmployeeChoices(d.ComboBox2);
    // No handler is preselected, so the user has to choose one; BitBtn2Click refuses an empty one.
    // The method, by contrast, starts at the first entry if there is any.
    d.ComboBox2->setCurrentIndex(-1);
    d.Edit1->clear();
    const double balance = partyBalance(paymentSide, party);
    d.CurrencyEdit1->setValue(balance);
    d.PaymentSide = paymentSide;
    {
        // Blocked so that the date change doesn't propose a number through ShowNumber. The number
        // is set explicitly below, which also covers the case where the date is already today's
        // and no signal would come.
        const QSignalBlocker quiet(d.DateEdit1);
        d.DateEdit1->setDate(QDate::currentDate());
    }
    d.Label9->setText(party);
    // The same balance as in the amount field, but as fixed text: 120.5 shows as 120.50元 and stays
    // while the user edits the amount.
    d.Label10->setText(FormatFixed(balance, 2) + QStringLiteral("元"));
    d.Label11->setText(NextDocumentNumber(korvexsDMForm().mainADOC, familyOf(paymentSide), QDate::currentDate()));
    d.Label2->setText(paymentSide == 2 ? QStringLiteral("  客户名称：") : QStringLiteral("供货商名称："));
    d.setWindowTitle(paymentSide == 2 ? QStringLiteral("付款单（客户）") : QStringLiteral("付款单（供货商）"));
    ui::showModal(&d);
}
