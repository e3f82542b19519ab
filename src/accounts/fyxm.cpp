/*
 * Maintains the item types of expenses or income, with ItemKind choosing both the dataset and the
 * table. OpenFor sets the kind and shows the list; adding and deleting each close the dataset, run
 * a statement on the main connection and reopen the list, after an error as well. Leaving by 退出
 * also refreshes the item list of the matching entry dialog.
 */
#include "accounts/fyxm.h"

#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "accounts/fysz.h"
#include "accounts/srsz.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/datagrid.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

TfyxmForm::TfyxmForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("fyxmForm"));
    setWindowTitle(QStringLiteral("类型"));
    BitBtn1 = ui::namedButton(QStringLiteral("增加"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    Edit1 = named(new QLineEdit(this), "Edit1");
    Edit2 = named(new QLineEdit(this), "Edit2");
    DBGrid1 = ui::documentGrid(this, "DBGrid1");
    // Column 0 is the 编号 that BitBtn2Click deletes by: hidden from the user, but it has to stay
    // the first field.
    DBGrid1->setColumnHidden(0);
    ui::setColumnWidths(DBGrid1, {100, 150}, 1);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("类型名称："), Edit1);
    ui::addFieldRow(fields, QStringLiteral("附加说明："), Edit2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2, BitBtn3, ui::stretch}));
    layout->addLayout(fields);
    layout->addWidget(DBGrid1, 1);
    setFixedSize(320, 360);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TfyxmForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TfyxmForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TfyxmForm::BitBtn3Click);
    // Esc and the close box leave without reloading the caller's list.
    ui::ExitGuard::install(this, [this] { reject(); });
}

// Gives null for a kind other than 1 or 2; the callers test for that before they touch the dataset
// or the table.
db::Dataset* TfyxmForm::list() const {
    auto& dm = korvexsDMForm();
    if (ItemKind == 1) return &dm.ADODS_fyxm;
    if (ItemKind == 2) return &dm.ADODS_srxm;
    return nullptr;
}

// Has no case for "none": whatever is not 1 names 收入项目, so list() has to be checked first.
QString TfyxmForm::table() const {
    return ItemKind == 1 ? QStringLiteral("[费用项目]") : QStringLiteral("[收入项目]");
}

void TfyxmForm::openList() {
    db::Dataset* ds = list();
    if (!ds) return;
    // Closing first makes open() run the query again, so rows just added or deleted show up.
    ds->close();
    ds->open();
    DBGrid1->setDataset(ds);
}

void TfyxmForm::OpenFor(int itemKind) {
    ItemKind = itemKind;
    openList();
    Edit1->clear();
    Edit2->clear();
    ui::showModal(this);
}

void TfyxmForm::BitBtn1Click() {
    if (!list()) return;
    const QString name = Edit1->text().trimmed();
    if (name.isEmpty()) {
        ui::refuse(Edit1, QStringLiteral("类型名称不能为空！"));
        return;
    }
    auto& c = korvexsDMForm().mainADOC;
    try {
        // The name is compared after trimming, as it will be stored. The check comes before the
        // list is closed, so a duplicate can return with the grid still filled and the typed name
        // ready to change.
        if (c.readRow(QStringLiteral("select 1 from %1 where [类型名称]=:lxmc").arg(table()), {{"lxmc", name}})) {
            ui::messageBox(QStringLiteral("该类型名称已存在！"), ui::Icon::Error);
            Edit1->setFocus();
            return;
        }
        list()->close();
        c.execute(QStringLiteral("insert into %1 ([类型名称],[附加说明]) values(:lxmc,:fjsm)").arg(table()),
                  {{"lxmc", name}, {"fjsm", Edit2->text().trimmed()}});
    } catch (const db::Error& e) {
        openList();
        ui::error(e.text());
        return;
    }
    openList();
    Edit1->clear();
    Edit2->clear();
    Edit1->setFocus();
}

void TfyxmForm::BitBtn2Click() {
    db::Dataset* ds = list();
    if (!ds || !ds->isOpen() || ds->isEmpty()) return;
    if (!ui::confirm(QStringLiteral("是否要删除该类型信息？"))) return;
    // The key is read while the dataset is still open, since the current row is gone once it is
    // closed.
    const qint64 id = ds->field(0).toLongLong();
    try {
        ds->close();
        korvexsDMForm().mainADOC.execute(QStringLiteral("delete from %1 where [编号]=:bh").arg(table()), {{"bh", id}});
    } catch (const db::Error& e) {
        openList();
        ui::error(e.text());
        return;
    }
    openList();
}

// ReloadItems chooses the first item again, so an item picked in the entry dialog before the
// editor was opened is not kept.
void TfyxmForm::BitBtn3Click() {
    if (ItemKind == 1) forms::get<TfyszForm>().ReloadItems();
    if (ItemKind == 2) forms::get<TsrszForm>().ReloadItems();
    accept();
}

// QDialog's accept() and reject() both pass through done(), so the datasets are closed here
// whichever way the dialog ends.
void TfyxmForm::done(int result) {
    auto& dm = korvexsDMForm();
    dm.ADODS_fyxm.close();
    dm.ADODS_srxm.close();
    QDialog::done(result);
}
