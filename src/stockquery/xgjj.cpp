/*
 * Lets the operator replace one product's cost price. Fill must run first: it shows the product's
 * row and leaves the code in Label7, from which the update later takes its key. Confirming reads
 * and checks the typed cost, rounds it, writes it to 商品信息, has the stock window read its list
 * again and closes the dialog as accepted. Unreadable input, a failed check or a database error
 * leaves the dialog open.
 */
#include "stockquery/xgjj.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "stockquery/dqkccx.h"
#include "ui/typingfocus.h"
#include "ui/currencyedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kCostCaption = QStringLiteral("新成本价");

// Kept to three decimals, as the moving average is.
double storedCost(double typed) {
    try {
        // A typed 2.34567 is stored as 2.346.
        return money::Decimal::fromDouble(typed).rounded(3, money::Decimal::Half::AwayFromZero).toDouble();
    } catch (const std::exception&) {
        // Reached when the decimal conversion throws; the same three places are then worked out in
        // floating point: 2345.67 becomes 2346, then 2.346.
        return Round(typed * 1000) / 1000;
    }
}

}  // namespace

TxgjjForm::TxgjjForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("xgjjForm"));
    setWindowTitle(QStringLiteral("修改商品成本价"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Label7 = ui::named(new QLabel(this), "Label7");
    Label8 = ui::named(new QLabel(this), "Label8");
    Label9 = ui::named(new QLabel(this), "Label9");
    Label10 = ui::named(new QLabel(this), "Label10");
    Label11 = ui::named(new QLabel(this), "Label11");
    CurrencyEdit1 = ui::named(new ui::CurrencyEdit(this, 3), "CurrencyEdit1");
    ui::markNotNegative(CurrencyEdit1);
    // Replaces the right alignment the edit's constructor sets, so the field lines up with the
    // labels above it.
    CurrencyEdit1->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout;
    const std::pair<const char*, QWidget*> rows[] = {{"商品编号：", Label7}, {"商品名称：", Label8},
                                                     {"单    位：", Label9}, {"规格型号：", Label10},
                                                     {"成本均价：", Label11}, {"新成本价：", CurrencyEdit1}};
    int r = 0;
    for (const auto& [caption, value] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        grid->addWidget(value, r++, 1);
    }
    grid->setColumnStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(new QLabel(QStringLiteral("（注意：因为成本均价是由软件累计计算得到，在计算销售利润时会\n"
                                                "用到。所以，商品成本均价不建议经常手动修改。）"),
                                 this));
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    // The dialog keeps to its layout's size hint, so it grows with a long product name and cannot
    // be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TxgjjForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TxgjjForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    // Both callbacks end in the cancel path, so leaving through the guard writes nothing.
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] { BitBtn2Click(); });
}

void TxgjjForm::Fill(const StockListRow& row) {
    Label7->setText(row.code);
    Label8->setText(row.name);
    Label9->setText(row.unit);
    Label10->setText(row.model);
    // The label shows two decimals and the edit three: a cost of 1.239 reads 1.24 here and 1.239
    // below.
    Label11->setText(FormatFixed(row.cost, 2));
    // The edit keeps the exact cost while its text is untouched. Confirming 1.23456 unchanged
    // therefore still stores 1.235, through storedCost.
    CurrencyEdit1->setValue(row.cost);
    ui::openOn(CurrencyEdit1);
}

void TxgjjForm::BitBtn1Click() {
    double typed = 0;
    // An empty field reads as 0 and passes this test; text such as "2-5" does not.
    if (!CurrencyEdit1->read(&typed)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("新成本价必须是数字！"));
        return;
    }
    if (!ui::checkNumber(CurrencyEdit1, kCostCaption, typed, ui::NumberSign::NotNegative)) return;
    try {
        korvexsDMForm().mainADOC.execute(QStringLiteral("update [商品信息] set [成本价]=:cbj where [商品编号]=:spbh"),
                                         {{"cbj", storedCost(typed)}, {"spbh", Label7->text()}});
        // Inside the try block, so a database error while the list is read again is shown in the
        // same way as one from the update.
        if (StockWindow) StockWindow->RereadStockList(CostEditMode, CostEditWarehouse);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}

void TxgjjForm::BitBtn2Click() { reject(); }
