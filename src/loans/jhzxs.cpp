/*
 * Sells the outstanding quantity of one loan line at a price the operator enters. PrepareFor must
 * succeed before anything here reads line_, and ShowPrepared comes last, once the price and
 * amounts are filled in. A change of price recalculates both amounts. Saving passes the key of the
 * line, the price and the amount paid to SaveLoanSale, and Settled is reached only when that call
 * has not thrown.
 */
#include "loans/jhzxs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TjhzxsForm::TjhzxsForm(QWidget* parent)
    : LoanSettleWindow(parent, "jhzxsForm", QStringLiteral("新增借货转销售"), QStringLiteral("借货转销售"),
                       QStringLiteral("销售日期："), DocumentFamily::Sale) {
    CurrencyEdit1 = ui::named(new ui::CurrencyEdit(this, 3), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    CurrencyEdit1->setStyleSheet(QStringLiteral("color: red;"));
    CurrencyEdit2 = ui::named(new ui::CurrencyEdit(this, 2), "CurrencyEdit2");
    CurrencyEdit2->setReadOnly(true);
    CurrencyEdit3 = ui::named(new ui::CurrencyEdit(this, 2), "CurrencyEdit3");
    ui::markNotNegative(CurrencyEdit3);
    QGridLayout* rows = fieldRows();
    rows->addWidget(new QLabel(QStringLiteral("销售单价："), this), 0, 0);
    rows->addWidget(CurrencyEdit1, 0, 1);
    rows->addWidget(new QLabel(QStringLiteral("应付金额："), this), 0, 2);
    rows->addWidget(CurrencyEdit2, 0, 3);
    rows->addWidget(new QLabel(QStringLiteral("实付金额："), this), 1, 0);
    rows->addWidget(CurrencyEdit3, 1, 1);
    auto* note = new QLabel(QStringLiteral("转销售时当前的借货商品须全部销售"), this);
    note->setStyleSheet(QStringLiteral("color: blue;"));
    rows->addWidget(note, 2, 0, 1, 2);
    rows->addWidget(new QLabel(QStringLiteral("（销售数量等于借货数量）"), this), 2, 2, 1, 2);
    ui::on(CurrencyEdit1, &ui::CurrencyEdit::valueChanged, this, [this] { CurrencyEdit1Change(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TjhzxsForm::BitBtn1Click);
    ui::EnterAsTab::install(this);
}

void TjhzxsForm::OpenConversion(TkhjhglForm& list) {
    if (!PrepareFor(list)) return;
    double price = 0;
    try {
        // A product without a row leaves the price at 0 and the window still opens, so the
        // operator has to enter the price. A failed query is different: it is reported and the
        // window is not shown.
        if (const auto p = korvexsDMForm().mainADOC.readRow(
                QStringLiteral("select [预设售价] from [商品信息] where [商品编号]=:spbh"), {{"spbh", line_.productCode}}))
            price = (*p)[0].toDouble();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    CurrencyEdit1->setValue(price);
    // Called directly, so that the amounts fit this line's quantity even if the field reports no
    // change, for instance when the price equals the one left from the previous opening.
    CurrencyEdit1Change();
    ShowPrepared();
}

void TjhzxsForm::CurrencyEdit1Change() {
    double price = 0;
    // While the text cannot be read as a number, or lies at or beyond the limit on either side,
    // both amounts keep their last values. No message appears here, because this runs during
    // typing; BitBtn1Click does the refusing.
    if (!CurrencyEdit1->read(&price) || price >= ui::kLargestNumber || price <= -ui::kLargestNumber) return;
    const double due = LoanSaleDue(line_.outstanding, price);
    CurrencyEdit2->setValue(due);
    // The proposal is payment in full. The operator may lower it afterwards, but must set the
    // price first, since a later price change overwrites the amount paid.
    CurrencyEdit3->setValue(due);
}

void TjhzxsForm::BitBtn1Click() {
    // Handler, price and amount paid are checked in this order, and the first failure returns. The
    // confirmation comes after them, so it is asked only for an entry that has passed.
    if (!HandlerGiven()) return;
    double price = 0, paid = 0;
    if (!CurrencyEdit1->read(&price)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("销售单价不正确，请重新输入！"));
        return;
    }
    if (!ui::checkNumber(CurrencyEdit1, QStringLiteral("销售单价"), price, ui::NumberSign::NotNegative)) return;
    if (!CurrencyEdit3->read(&paid)) {
        ui::refuse(CurrencyEdit3, QStringLiteral("实付金额不正确，请重新输入！"));
        return;
    }
    if (!ui::checkNumber(CurrencyEdit3, QStringLiteral("实付金额"), paid, ui::NumberSign::NotNegative)) return;
    if (!ui::confirm(QStringLiteral("单据保存后不能再修改，是否确认保存！"))) return;
    LoanSaleEntry e;
    // The line is identified by its key alone. Neither the outstanding quantity nor the amount due
    // shown in the window is put into the entry.
    e.key = line_.key;
    e.date = DateEdit1->dateText();
    e.price = price;
    e.paid = paid;
    e.handler = ComboBox1->currentText().trimmed();
    e.operatorName = app::currentOperator();
    e.remark = Edit1->text();
    try {
        SaveLoanSale(korvexsDMForm().mainADOC, e);
    } catch (const db::Error& e) {
        // Settled is skipped on a failed save, so the entered values stay in the fields for
        // another attempt.
        ui::error(e.text());
        return;
    }
    Settled();
}
