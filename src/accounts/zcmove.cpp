/*
 * Runs the dialog behind both kinds of asset movement, with captions, stored kind and sign taken
 * from a Shape. OpenFor takes over the finance window's period and totals and shows the dialog. A
 * confirmed click posts one signed row, brings the total up to date and hands period and totals
 * back to the finance window.
 */
#include "accounts/zcmove.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/assetbook.h"
#include "accounts/cashmove.h"
#include "accounts/cwzhgl.h"
#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "data/money.h"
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

// The derived constructors pass a temporary Shape, so shape_ keeps its own copy for use at the
// later click.
AssetMoveForm::AssetMoveForm(const Shape& shape, QWidget* parent) : QDialog(parent), shape_(shape) {
    setObjectName(QString::fromUtf8(shape.objectName));
    setWindowTitle(shape.title);
    CurrencyEdit1 = named(new ui::CurrencyEdit(this, 2), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    Edit1 = named(new QLineEdit(this), "Edit1");
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    ComboBox1->setMinimumWidth(180);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, shape.amountCaption, CurrencyEdit1);
    ui::addFieldRow(fields, QStringLiteral("经办人："), ComboBox1);
    ui::addFieldRow(fields, QStringLiteral("附加说明："), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    // The size is fixed only once the layout holds all its rows, since sizeHint is computed from
    // them.
    setFixedSize(sizeHint());

    ui::on(BitBtn1, &QPushButton::clicked, this, &AssetMoveForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &AssetMoveForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void AssetMoveForm::OpenFor(const QString& periodStart, const QString& periodEnd, double assetTotal,
                            double openingAssets) {
    FillEmployeeChoices(ComboBox1);
    ComboBox1->setCurrentIndex(-1);
    Edit1->clear();
    CurrencyEdit1->setValue(0);
    PeriodStart = periodStart;
    PeriodEnd = periodEnd;
    AssetTotal = assetTotal;
    OpeningAssets = openingAssets;
    ui::showModal(this);
}

void AssetMoveForm::BitBtn1Click() {
    double amount = 0;
    // chopped(1) drops the caption's closing colon, so "增加金额：" names the field as "增加金额" when the
    // amount is checked.
    if (!ReadMoveAmount(CurrencyEdit1, shape_.amountCaption.chopped(1), &amount)) return;
    if (!HandlerChosen(ComboBox1)) return;
    try {
        // The user types an amount without a sign and the shape supplies it: 500 is posted as 500
        // for an increase and as -500 for a decrease.
        assetbook::PostAssetMovement(korvexsDMForm().mainADOC, shape_.kind, shape_.sign * amount,
                                     ComboBox1->currentText(), Edit1->text().trimmed(),
                                     QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Reached only after the row is stored, so a failed post leaves the total as it was. A total
    // of 2000 and a decrease of 500 give 1500; OpeningAssets is passed on unchanged.
    AssetTotal = MoneyAdd(AssetTotal, shape_.sign * amount);
    forms::get<TcwzhglForm>().RefreshAssets(PeriodStart, PeriodEnd, AssetTotal, OpeningAssets);
    accept();
}

void AssetMoveForm::BitBtn2Click() { reject(); }
