/*
 * Edits the name and price of the row that ADOQ_spsj currently stands on. The price list fills the
 * two fields before showing the dialog. 确定 checks the name, then that the price can be read, then
 * that it is not negative, and writes both fields in one post. Each failed check returns with the
 * dialog still open, so the input can be corrected.
 */
#include "master/spsjxg.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

TspsjxgForm::TspsjxgForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spsjxgForm"));
    setWindowTitle(QStringLiteral("修改售价"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    CurrencyEdit1 = new ui::CurrencyEdit(this, 2);
    ui::markNotNegative(CurrencyEdit1);
    CurrencyEdit1->setObjectName(QStringLiteral("CurrencyEdit1"));
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* layout = new QGridLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("名称："), this), 0, 0, Qt::AlignRight);
    layout->addWidget(Edit1, 0, 1);
    layout->addWidget(new QLabel(QStringLiteral("售价："), this), 1, 0, Qt::AlignRight);
    layout->addWidget(CurrencyEdit1, 1, 1);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    layout->addLayout(buttons, 2, 0, 1, 2);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TspsjxgForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TspsjxgForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void TspsjxgForm::BitBtn1Click() {
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::error(QStringLiteral("售价名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    double price = 0;
    // read() reports failure when the text gives no number, so the message quotes the raw text and
    // price stays unused.
    if (!CurrencyEdit1->read(&price)) {
        ui::error(QStringLiteral("售价“%1”不是有效的数值！").arg(CurrencyEdit1->text()));
        CurrencyEdit1->setFocus();
        return;
    }
    // a price list's price becomes a line's price: no use for a sign
    if (!ui::checkNumber(CurrencyEdit1, QStringLiteral("售价"), price, ui::NumberSign::NotNegative)) return;
    db::Dataset& prices = korvexsDMForm().ADOQ_spsj;
    // Without a current row there is nothing to write to, so the dialog ends as if cancelled.
    if (!prices.isOpen() || prices.isEmpty()) {
        reject();
        return;
    }
    try {
        prices.edit();
        prices.setField(QStringLiteral("售价列表"), name);
        prices.setField(QStringLiteral("售价"), price);
        prices.post();
    } catch (const db::Error& e) {
        // Takes the row out of its edit state and drops both new values; the typed ones stay in
        // the fields for another try.
        prices.cancel();
        ui::error(e.text());
        return;
    }
    accept();
}

void TspsjxgForm::BitBtn2Click() { reject(); }
