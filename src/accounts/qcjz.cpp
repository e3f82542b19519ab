/*
 * Runs the dialog that lists cash and bank accounts with their opening amounts. The rows come from
 * the dataset ADODS_xjyhqc in korvexsDMForm, which ReopenList queries again and both ways of
 * leaving the dialog close. Changing and deleting work on the dataset's current row and first ask
 * cashbook for the state of that account's opening. Adding and changing prepare TxjyhszForm and
 * show it modally.
 */
#include "accounts/qcjz.h"

#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "accounts/xjyhsz.h"
#include "data/korvexsDM.h"
#include "data/posting.h"
#include "db/error.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Why an account's opening is fixed, for a refused change (`deleting` false) or deletion. The data cleanup
// empties the movements and keeps the balance: the account then has no row, yet what it holds stays.
QString fixedAccountText(cashbook::OpeningState state, bool deleting) {
    // Every state but HasMovements gets the cleanup wording, so callers must first let through the
    // states they accept.
    if (state == cashbook::OpeningState::HasMovements)
        return deleting ? QStringLiteral("该银行帐户已有业务发生，不能删除！") : QStringLiteral("该银行帐户已有业务发生，不能修改！");
    return deleting ? QStringLiteral("该银行帐户的明细已被数据清理，帐户尚有余额，不能删除！")
                    : QStringLiteral("该银行帐户的明细已被数据清理，期初金额不能再修改！");
}

}  // namespace

TqcjzForm::TqcjzForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("qcjzForm"));
    setWindowTitle(QStringLiteral("现金银行期初建帐"));
    setFixedSize(440, 320);
    BitBtn1 = ui::namedButton(QStringLiteral("增加银行"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), this, ui::kNoAutoDefault);
    DBGrid1 = ui::documentGrid(this, "DBGrid1");
    DBGrid1->setColumnHidden(0);
    ui::setColumnWidths(DBGrid1, {120, 100, 160}, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2, BitBtn3, BitBtn4, ui::stretch}));
    layout->addWidget(DBGrid1, 1);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TqcjzForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TqcjzForm::BitBtn2Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn2Click(); });
    ui::on(BitBtn3, &QPushButton::clicked, this, &TqcjzForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TqcjzForm::BitBtn4Click);
}

void TqcjzForm::OpenOpeningBalances() {
    // The list is loaded before the modal window appears, so the grid has its rows from the start.
    ReopenList();
    ui::showModal(this);
}

void TqcjzForm::ReopenList() {
    auto& list = korvexsDMForm().ADODS_xjyhqc;
    // Closing first makes open run the query again, so rows written meanwhile show up.
    list.close();
    list.open();
    DBGrid1->setDataset(&list);
}

bool TqcjzForm::hasRow() const {
    const auto& list = korvexsDMForm().ADODS_xjyhqc;
    // The open test comes first, so a closed dataset is never asked whether it is empty.
    return list.isOpen() && !list.isEmpty();
}

void TqcjzForm::BitBtn1Click() {
    auto& d = forms::get<TxjyhszForm>();
    d.Edit1->clear();
    d.Edit2->clear();
    d.CurrencyEdit1->setValue(0);
    // BitBtn2Click leaves this field read-only on the form, so adding has to unlock it again.
    d.Edit1->setReadOnly(false);
    d.IsNew = 1;
    ui::showModal(&d);
}

void TqcjzForm::BitBtn2Click() {
    if (!hasRow()) return;
    auto& list = korvexsDMForm().ADODS_xjyhqc;
    const QString name = list.fieldText(QStringLiteral("现金及银行"));
    // The state is read from the database at the click, not from the list, which may be older than
    // the last movement.
    const auto state = cashbook::AccountOpeningState(korvexsDMForm().mainADOC, name);
    // Stricter than deletion: NoOpeningRow is refused here too, as there is no opening entry to
    // change.
    if (state != cashbook::OpeningState::OnlyItsOpening) {
        ui::warn(fixedAccountText(state, false));
        return;
    }
    auto& d = forms::get<TxjyhszForm>();
    d.Edit1->setText(name);
    d.Edit2->setText(list.fieldText(QStringLiteral("备注")));
    d.CurrencyEdit1->setValue(list.field(QStringLiteral("期初金额")).toDouble());
    // The account name is locked during a change; cashbook looks accounts up by that name.
    d.Edit1->setReadOnly(true);
    d.EditRecordId = list.field(QStringLiteral("编号")).toLongLong();
    d.IsNew = 0;
    ui::showModal(&d);
}

void TqcjzForm::BitBtn3Click() {
    if (!hasRow()) return;
    auto& dm = korvexsDMForm();
    const QString name = dm.ADODS_xjyhqc.fieldText(QStringLiteral("现金及银行"));
    // The cash account is turned down before its state is even looked up.
    if (name == kCashAccount) {
        ui::warn(QStringLiteral("“现金”不能被删除！"));
        return;
    }
    const auto state = cashbook::AccountOpeningState(dm.mainADOC, name);
    if (state != cashbook::OpeningState::OnlyItsOpening && state != cashbook::OpeningState::NoOpeningRow) {
        ui::warn(fixedAccountText(state, true));
        return;
    }
    if (!ui::confirm(QStringLiteral("是否要删除该银行帐户？"))) return;
    // A failed deletion is reported and the code carries on, so the list and the finance window's
    // account list are refreshed either way and show what the database holds.
    try {
        cashbook::DeleteAccount(dm.mainADOC, name);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    ReopenList();
    forms::get<TcwzhglForm>().RefreshAccountList();
}

void TqcjzForm::BitBtn4Click() {
    korvexsDMForm().ADODS_xjyhqc.close();
    accept();
}

// Escape and the title bar's close button end here rather than in BitBtn4Click, so the dataset has
// to be closed in both places.
void TqcjzForm::reject() {
    korvexsDMForm().ADODS_xjyhqc.close();
    QDialog::reject();
}
