/*
 * Records goods brought back from one loan line, in full or in part. The base class loads the line
 * in PrepareFor, which has to succeed before the quantity is prefilled and the window shown. On
 * saving, the line is read again by its key and the quantity is checked against that fresh state
 * before the confirmation and SaveLoanReturn.
 */
#include "loans/khhh.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TkhhhForm::TkhhhForm(QWidget* parent)
    : LoanSettleWindow(parent, "khhhForm", QStringLiteral("新增还货"), QStringLiteral("客户还货"),
                       QStringLiteral("还货日期："), DocumentFamily::LoanReturn) {
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), this);
    ui::SignedNumericKeyFilter::install(Edit2);
    ui::EmptyEditDefault::install(Edit2, QStringLiteral("0"));
    fieldRows()->addWidget(new QLabel(QStringLiteral("还货数量："), this), 0, 0);
    fieldRows()->addWidget(Edit2, 0, 1);
    fieldRows()->setColumnStretch(2, 1);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkhhhForm::BitBtn1Click);
    ui::EnterAsTab::install(this);
}

void TkhhhForm::OpenTakeBack(TkhjhglForm& list) {
    if (!PrepareFor(list)) return;
    // The proposal is a return of everything still out; for a partial return the operator
    // overwrites it.
    Edit2->setText(Label20->text());
    ShowPrepared();
}

void TkhhhForm::BitBtn1Click() {
    if (!HandlerGiven()) return;
    const QString quantity = Edit2->text().trimmed();
    // Tested before the database is touched, so an empty field gets its own message rather than
    // the one LoanReturnRefusal would choose.
    if (quantity.isEmpty()) {
        ui::refuse(Edit2, QStringLiteral("还货数量不能为空！"));
        return;
    }
    auto& c = korvexsDMForm().mainADOC;
    try {
        // Checked against the line as it is stored now, not as it was shown.
        const auto stored = ReadOpenLoanLine(c, line_.key);
        // A line that is no longer found counts as having 0 outstanding, so the quantity is judged
        // against nothing left to return.
        if (const auto refusal = LoanReturnRefusal(quantity, stored ? stored->outstanding : 0)) {
            ui::refuse(Edit2, *refusal);
            Edit2->selectAll();
            return;
        }
        if (!ui::confirm(QStringLiteral("单据保存后不能再修改，是否确认保存！"))) return;
        LoanReturnEntry e;
        e.key = line_.key;
        e.date = DateEdit1->dateText();
        // Passed on as the trimmed text that was checked, with no conversion to a floating-point
        // number in between.
        e.quantity = quantity;
        e.handler = ComboBox1->currentText().trimmed();
        e.operatorName = app::currentOperator();
        e.remark = Edit1->text();
        SaveLoanReturn(c, e);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    Settled();
}
