/*
 * Runs the modal dialog that lists the held retail sales and hands one back to the retail window
 * or deletes it. OpenHeldSales has the list rebuilt through mainADOC and opens ADODS_tmpgzd, which
 * the grid shows and whose current row the button handlers act on. Taking a sale up reads its
 * stored lines and passes them to TposxsForm::TakeUpHeldSale; a database error on that path is
 * reported and leaves the dialog open.
 */
#include "sales/jg.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "sales/posxs.h"
#include "sales/retailsale.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"


TjgForm::TjgForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jgForm"));
    setWindowTitle(QStringLiteral("解挂"));
    GroupBox1 = ui::named(new QGroupBox(QStringLiteral("请选择要解挂的销售单"), this), "GroupBox1");
    DBGrid1 = ui::documentGrid(GroupBox1, "DBGrid1");
    DBGrid1->setMinimumSize(560, 300);
    DBGrid1->setTabKeyNavigation(false);
    ui::setColumnWidths(DBGrid1, {110, 320, 110});
    BitBtn1 = ui::namedButton(QStringLiteral("选中"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);

    auto* box = new QVBoxLayout(GroupBox1);
    box->addWidget(DBGrid1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2, BitBtn3}));

    ui::on(BitBtn1, &QPushButton::clicked, this, &TjgForm::BitBtn1Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn1Click(); });
    ui::on(BitBtn2, &QPushButton::clicked, this, &TjgForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TjgForm::BitBtn3Click);
    ui::ExitGuard::install(this, [this] { BitBtn3Click(); }, [this] { BitBtn3Click(); });
    dialogs::fixDialogFrame(*this);
}

void TjgForm::OpenHeldSales() {
    auto& dm = korvexsDMForm();
    // The dataset is closed while its rows are rebuilt. If that fails it stays closed and the
    // dialog is not shown.
    dm.ADODS_tmpgzd.close();
    try {
        ListHeldSales(dm.mainADOC);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    dm.ADODS_tmpgzd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpgzd);
    ui::showModal(this);
}

void TjgForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    DBGrid1->setFocus();
}

// Guards both row handlers. isOpen() is tested first, so a closed list is not asked whether it is
// empty.
bool TjgForm::hasRow() const {
    const auto& list = korvexsDMForm().ADODS_tmpgzd;
    return list.isOpen() && !list.isEmpty();
}

void TjgForm::BitBtn1Click() {
    if (!hasRow()) return;
    auto& dm = korvexsDMForm();
    const QString number = dm.ADODS_tmpgzd.fieldText(QStringLiteral("单据号"));
    const QString remark = dm.ADODS_tmpgzd.fieldText(QStringLiteral("备注"));
    try {
        // HeldSaleLines runs before TakeUpHeldSale is entered, so a failed read leaves the retail
        // window's lines untouched.
        forms::get<TposxsForm>().TakeUpHeldSale(number, remark, HeldSaleLines(dm.mainADOC, number));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    dm.ADODS_tmpgzd.close();
    accept();
}

void TjgForm::BitBtn2Click() {
    if (!hasRow()) return;
    if (!ui::confirm(QStringLiteral("确定要删除该挂帐单据吗？"))) return;
    auto& dm = korvexsDMForm();
    auto& list = dm.ADODS_tmpgzd;
    try {
        // One commit covers the stored sale and its row in the list. The number is read before
        // remove(), while the row is still current. After an error, refresh() reads the list again
        // once the Transaction object has been destroyed.
        db::Transaction t(dm.mainADOC);
        DeleteHeldSale(dm.mainADOC, list.fieldText(QStringLiteral("单据号")));
        list.remove();
        t.commit();
    } catch (const db::Error& e) {
        ui::error(e.text());
        list.refresh();
    }
}

void TjgForm::BitBtn3Click() {
    korvexsDMForm().ADODS_tmpgzd.close();
    reject();
}
