/*
 * Shows one product with its two preset prices and lets the user enter the quoted price. The
 * caller sets LineMode and IsNew and calls Fill; BitBtn1Click then checks the entry and hands it
 * to WritePrice, which posts it to the dataset LineMode selects. The dialog accepts only after the
 * write has returned without a database error. The datasets are shared with the windows that
 * opened them, so the row changed is whichever one is current there.
 */
#include "relations/bjspxx.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "relations/quotationside.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"
#include "ui/typingfocus.h"

using ui::named;

TbjspxxForm::TbjspxxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bjspxxForm"));
    setWindowTitle(QStringLiteral("报价商品信息"));
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    Label5 = named(new QLabel(group), "Label5");
    Label6 = named(new QLabel(group), "Label6");
    Label7 = named(new QLabel(group), "Label7");
    Label8 = named(new QLabel(group), "Label8");
    for (QLabel* l : {Label5, Label6, Label7, Label8}) l->setMinimumWidth(200);
    Label9 = named(new QLabel(group), "Label9");
    CurrencyEdit1 = named(new ui::CurrencyEdit(group, 3), "CurrencyEdit1");
    // The sign is restricted on the field here and checked again in BitBtn1Click before anything
    // is written.
    ui::markNotNegative(CurrencyEdit1);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* fields = new QGridLayout(group);
    ui::addFieldRow(fields, QStringLiteral("商品编号："), Label5);
    ui::addFieldRow(fields, QStringLiteral("商品名称："), Label6);
    ui::addFieldRow(fields, QStringLiteral("预设进价："), Label7);
    ui::addFieldRow(fields, QStringLiteral("预设售价："), Label8);
    const int row = fields->rowCount();
    fields->addWidget(Label9, row, 0);
    fields->addWidget(CurrencyEdit1, row, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TbjspxxForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TbjspxxForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void TbjspxxForm::Fill(const QString& code, const QString& name, double purchasePrice, double salePrice,
                       const QString& priceCaption, double price) {
    Label5->setText(code);
    Label6->setText(name);
    Label7->setText(FormatGeneral(purchasePrice));
    Label8->setText(FormatGeneral(salePrice));
    Label9->setText(priceCaption);
    CurrencyEdit1->setValue(price);
    ui::openOn(CurrencyEdit1);
}

void TbjspxxForm::BitBtn1Click() {
    // With LineMode 0 the price is neither checked nor written; the caller only gets the accepted
    // result.
    if (LineMode == 0) {
        accept();
        return;
    }
    double price = 0;
    // Text that cannot be read as a number is refused first, quoting what was typed; only a number
    // that was read goes on to the sign check. Both refusals leave the dialog open.
    if (!CurrencyEdit1->read(&price)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("“%1”不是有效的报价！").arg(CurrencyEdit1->text()));
        return;
    }
    if (!ui::checkNumber(CurrencyEdit1, QStringLiteral("报价"), price, ui::NumberSign::NotNegative)) return;
    try {
        WritePrice(price);
    } catch (const db::Error& e) {
        // The dialog stays open with the entered price, so the user can try again or leave.
        ui::error(e.text());
        return;
    }
    accept();
}

// Picks the dataset and its price column from LineMode, then adds or edits one row. IsNew counts
// only for LineMode 1; the list modes always edit the current row. A LineMode that matches no
// target writes nothing.
void TbjspxxForm::WritePrice(double price) {
    auto& dm = korvexsDMForm();
    db::Dataset* target = nullptr;
    QString column;
    if (LineMode == 1) {
        target = &dm.ADODS_tmpbjd;
        column = QStringLiteral("报价");
    } else if (const QuotationSide* side = QuotationSide::OfLineMode(LineMode)) {
        target = &side->list();
        column = side->priceColumn;
    }
    if (!target) return;
    db::Dataset& ds = *target;
    if (!ds.isOpen()) ds.open();
    if (LineMode == 1 && IsNew == 1) {
        // The number is taken before append so that the new row is not counted: with 3 working
        // lines the next one gets 4.
        const int serial = ds.recordCount() + 1;
        ds.append();
        ds.setField(QStringLiteral("序号"), serial);
        // Code and name are taken from the labels, so Fill must have run before a line is added.
        ds.setField(QStringLiteral("商品编号"), Label5->text());
        ds.setField(QStringLiteral("商品名称"), Label6->text());
    } else {
        if (ds.isEmpty()) return;   // the list emptied under the dialog: nothing to change
        ds.edit();
    }
    try {
        ds.setField(column, price);
        ds.post();
    } catch (const db::Error&) {
        // Cancelling drops the half-finished row, so the shared dataset does not stay in edit or
        // insert state; the error goes on to BitBtn1Click, which shows it.
        ds.cancel();
        throw;
    }
}

void TbjspxxForm::BitBtn2Click() { reject(); }
