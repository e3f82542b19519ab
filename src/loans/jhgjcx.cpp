/*
 * The search dialog for lent goods: it collects a customer, a date range, a warehouse and an
 * employee and turns them into one filter on the shared loan lines. OpenSearch remembers the list
 * window, resets the fields and shows the dialog; confirming sets the filter, has that list window
 * refresh through ShowLineReturns and closes. Cancelling closes without touching the filter.
 */
#include "loans/jhgjcx.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "db/filter.h"
#include "loans/fixedwindow.h"
#include "loans/khjhgl.h"
#include "loans/loancodes.h"
#include "master/xzkh.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Serves both as the combo entry and as the value BitBtn1Click compares with to leave the
// condition out, so the two must stay the same text.
const QString kAllWarehouses = QStringLiteral("所有仓库");
const QString kAllEmployees = QStringLiteral("所有员工");

// The entry for all goes in after the fill, which puts it at index 0 ahead of the real names, and
// is then selected as the default.
void fillWithAll(QComboBox* box, const QString& all, void (*fill)(QComboBox*)) {
    fill(box);
    box->insertItem(0, all);
    box->setCurrentIndex(0);
}

}  // namespace

TjhgjcxForm::TjhgjcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jhgjcxForm"));
    setWindowTitle(QStringLiteral("借货高级查询"));
    FixWindowFrame(*this, 380, 240);

    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    SpeedButton8 = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton8"), this, ui::kNoAutoDefault);
    SpeedButton8->setToolTip(QStringLiteral("选择客户"));
    SpeedButton8->setFixedWidth(32);
    DateEdit1 = ui::named(new ui::DateEdit(this), "DateEdit1");
    DateEdit2 = ui::named(new ui::DateEdit(this), "DateEdit2");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox2 = ui::named(new QComboBox(this), "ComboBox2");
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* grid = new QGridLayout;
    auto* customer = new QHBoxLayout;
    customer->addWidget(Edit1, 1);
    customer->addWidget(SpeedButton8);
    grid->addWidget(new QLabel(QStringLiteral("客户名称："), this), 0, 0);
    grid->addLayout(customer, 0, 1);
    const std::pair<const char*, QWidget*> rows[] = {{"开始日期：", DateEdit1},
                                                     {"结束日期：", DateEdit2},
                                                     {"出货仓库：", ComboBox1},
                                                     {"经 办 人：", ComboBox2}};
    // Row 0 already holds the customer field with its picker button.
    int r = 1;
    for (const auto& [caption, field] : rows) {
        grid->addWidget(new QLabel(QString::fromUtf8(caption), this), r, 0);
        // r moves on only here, after the caption has used it, so caption and field share a row.
        grid->addWidget(field, r++, 1);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2}));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TjhgjcxForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TjhgjcxForm::BitBtn2Click);
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TjhgjcxForm::SpeedButton8Click);
    ui::EnterAsTab::install(this);
    // Leaving through the guard runs the same handler as the cancel button.
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void TjhgjcxForm::OpenSearch(TkhjhglForm& list) {
    // Only the address is kept, so the list window must outlive its use by BitBtn1Click.
    list_ = &list;
    fillWithAll(ComboBox1, kAllWarehouses, &FillWarehouseChoices);
    fillWithAll(ComboBox2, kAllEmployees, &FillEmployeeChoices);
    Edit1->clear();
    const QDate today = QDate::currentDate();
    // The range runs from the first of the current month to today: opened on 17 May, it offers 1
    // May to 17 May. Each opening starts afresh, with no customer and both combos on their entry
    // for all.
    DateEdit1->setDate(QDate(today.year(), today.month(), 1));
    DateEdit2->setDate(today);
    ui::showModal(this);
}

void TjhgjcxForm::BitBtn1Click() {
    auto& lines = korvexsDMForm().ADOQ_khjhdmx;
    // Both ends are included, and a start later than the end matches no line. The conditions that
    // follow only narrow this range; with a customer typed and both combos left alone, the filter
    // has three parts.
    db::Filter f = db::greaterOrEqual(QStringLiteral("借出日期"), DateEdit1->dateText()) &&
                   db::lessOrEqual(QStringLiteral("借出日期"), DateEdit2->dateText());
    const QString customer = Edit1->text().trimmed();
    // A blank name adds no condition; otherwise any customer whose name contains the typed text
    // matches.
    if (!customer.isEmpty()) f = f && db::contains(QStringLiteral("客户名称"), customer);
    if (ComboBox1->currentText() != kAllWarehouses)
        f = f && db::equals(QStringLiteral("出货仓库"), ComboBox1->currentText());
    if (ComboBox2->currentText() != kAllEmployees)
        f = f && db::equals(QStringLiteral("经办人"), ComboBox2->currentText());
    try {
        // One rebuild: the new filter replaces any earlier one.
        if (lines.isOpen()) lines.setFilter(f);
        // Called after the filter is set, so the list window works from the narrowed lines. It is
        // called even when the dataset is closed and no filter was set.
        if (list_) list_->ShowLineReturns();
    } catch (const db::Error& e) {
        ui::error(e.text());
        // Returning before accept() keeps the dialog open with its entries, so the user can change
        // them and try again.
        return;
    }
    accept();
}

void TjhgjcxForm::BitBtn2Click() { reject(); }

// Passes the constant for this dialog to the customer picker. Nothing is read back here, and Edit1
// is not changed by this method itself.
void TjhgjcxForm::SpeedButton8Click() { forms::get<TxzkhForm>().OpenPartyPicker(kJhgjcxCustomerCaller); }
