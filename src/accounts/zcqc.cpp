/*
 * Sets the opening amount of the fixed assets. OpenFor loads the stored opening into the fields,
 * keeps the finance window's period and totals, and shows the dialog. A confirmed click stores the
 * amount and remark dated today, then sends the new totals to the finance window; after a refused
 * store nothing is refreshed and the dialog stays open.
 */
#include "accounts/zcqc.h"

#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/assetbook.h"
#include "accounts/cashmove.h"
#include "accounts/cwzhgl.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

TzcqcForm::TzcqcForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("zcqcForm"));
    setWindowTitle(QStringLiteral("固定资产期初设定"));
    CurrencyEdit1 = named(new ui::CurrencyEdit(this, 2), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    Edit1 = named(new QLineEdit(this), "Edit1");
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    Edit1->setMinimumWidth(200);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("期初金额："), CurrencyEdit1);
    ui::addFieldRow(fields, QStringLiteral("附加说明："), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    setFixedSize(sizeHint());

    ui::on(BitBtn1, &QPushButton::clicked, this, &TzcqcForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TzcqcForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void TzcqcForm::OpenFor(const QString& periodStart, const QString& periodEnd, double assetTotal,
                        double openingAssets) {
    // The opening is read from the store at each opening of the dialog, so the fields show what is
    // saved now and not what was typed and cancelled earlier.
    const assetbook::Opening opening = assetbook::ReadOpening(korvexsDMForm().mainADOC);
    IsNew = opening.exists ? 0 : 1;
    Edit1->setText(opening.remark);
    CurrencyEdit1->setValue(opening.amount);
    // These are held only to be handed to RefreshAssets after a save; the two totals are replaced
    // there by the amount typed.
    PeriodStart = periodStart;
    PeriodEnd = periodEnd;
    AssetTotal = assetTotal;
    OpeningAssets = openingAssets;
    ui::showModal(this);
}

void TzcqcForm::BitBtn1Click() {
    double amount = 0;
    if (!ReadMoveAmount(CurrencyEdit1, QStringLiteral("期初金额"), &amount)) return;
    try {
        // The store refuses too, should an increase have been saved since the dialog opened.
        assetbook::SetOpening(korvexsDMForm().mainADOC, amount, Edit1->text().trimmed(),
                              QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // An opening can be stored only while there are no increases or decreases, so the total is the
    // opening itself: an opening of 5000 makes both values 5000. Both are set after the store
    // succeeded, so a refusal leaves them as they were.
    AssetTotal = amount;
    OpeningAssets = amount;
    forms::get<TcwzhglForm>().RefreshAssets(PeriodStart, PeriodEnd, AssetTotal, OpeningAssets);
    accept();
}

void TzcqcForm::BitBtn2Click() { reject(); }
