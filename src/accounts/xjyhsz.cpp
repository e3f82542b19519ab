/*
 * Edits one bank account and writes it to the account store. The caller sets IsNew, EditRecordId
 * and the fields before showing the dialog, as nothing here loads them. A confirmed click checks
 * the input, closes the two open datasets, writes, and has both account lists reloaded before the
 * dialog is accepted.
 */
#include "accounts/xjyhsz.h"

#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "accounts/qcjz.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

TxjyhszForm::TxjyhszForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xjyhszForm"));
    setWindowTitle(QStringLiteral("银行设置"));
    Edit1 = named(new QLineEdit(this), "Edit1");
    CurrencyEdit1 = named(new ui::CurrencyEdit(this, 2), "CurrencyEdit1");
    Edit2 = named(new QLineEdit(this), "Edit2");
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    Edit1->setMinimumWidth(200);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("银行名称："), Edit1);
    ui::addFieldRow(fields, QStringLiteral("期初金额："), CurrencyEdit1);
    ui::addFieldRow(fields, QStringLiteral("备    注："), Edit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TxjyhszForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TxjyhszForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void TxjyhszForm::BitBtn1Click() {
    auto& dm = korvexsDMForm();
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::refuse(Edit1, QStringLiteral("银行名称不能为空！"));
        return;
    }
    // Looked up for a new account only: a changed one is already stored under its name, so the
    // same lookup would refuse to save it with the name kept.
    if (IsNew == 1 && cashbook::AccountExists(dm.mainADOC, name)) {
        ui::refuse(Edit1, QStringLiteral("银行名称不能重复！"));
        return;
    }
    double amount = 0;
    // Text that cannot be read as an amount stops here; a readable value still has to pass
    // checkNumber below before anything is closed or written.
    if (!CurrencyEdit1->read(&amount)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("期初金额“%1”不正确！").arg(CurrencyEdit1->text()));
        return;
    }
    if (!ui::checkNumber(CurrencyEdit1, QStringLiteral("期初金额"), amount)) return;
    const QString remark = Edit2->text().trimmed();
    dm.ADODS_xjyhqc.close();
    dm.ADODS_zhxx.close();
    try {
        if (IsNew == 1)
            cashbook::AddAccount(dm.mainADOC, name, amount, remark,
                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        else
            cashbook::ChangeAccount(dm.mainADOC, EditRecordId, name, amount, remark);
    } catch (const db::Error& e) {
        // The datasets were closed above, so the lists are reopened after a failed write as well,
        // before the message is shown. The dialog stays open with the typed values for another
        // try.
        forms::get<TqcjzForm>().ReopenList();
        forms::get<TcwzhglForm>().RefreshAccountList();
        ui::error(e.text());
        return;
    }
    forms::get<TqcjzForm>().ReopenList();
    forms::get<TcwzhglForm>().RefreshAccountList();
    accept();
}

void TxjyhszForm::BitBtn2Click() { reject(); }
