/*
 * Asks for a period, contract name, party and handler and turns them into a filter on one side's
 * contract list. OpenSearch fills the choices for the given side, resets the fields and shows the
 * dialog modally. BitBtn1Click builds the filter, sets it on the shared dataset and tells the
 * contract window to follow the narrowed list. PartySide links the two steps, so both work on the
 * same side.
 */
#include "relations/htglcx.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/filter.h"
#include "relations/htgl.h"
#include "relations/relationsside.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {
// Stands for no restriction on the handler. OpenSearch inserts it and BitBtn1Click compares
// against it, so both must use this one text.
const QString kAllEmployees = QStringLiteral("所有员工");
}

ThtglcxForm::ThtglcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("htglcxForm"));
    setWindowTitle(QStringLiteral("合同高级查询"));
    setFixedSize(320, 240);
    DateTimePicker1 = ui::named(new ui::DateEdit(this), "DateTimePicker1");
    DateTimePicker2 = ui::named(new ui::DateEdit(this), "DateTimePicker2");
    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox2 = ui::named(new QComboBox(this), "ComboBox2");
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("开始日期："), DateTimePicker1);
    ui::addFieldRow(fields, QStringLiteral("结束日期："), DateTimePicker2);
    ui::addFieldRow(fields, QStringLiteral("合同名称："), Edit1);
    PartyLabel = ui::addFieldRow(fields, QStringLiteral("供 货 商："), ComboBox1);
    ui::addFieldRow(fields, QStringLiteral("经 办 人："), ComboBox2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addStretch(1);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(BitBtn1, &QPushButton::clicked, this, &ThtglcxForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &ThtglcxForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    // Both exits the guard handles go through BitBtn2Click, so leaving the dialog that way sets no
    // filter.
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] { BitBtn2Click(); });
}

void ThtglcxForm::OpenSearch(int partySide) {
    // 2 means customers and any other value suppliers; BitBtn1Click must map PartySide the same
    // way.
    const RelationsSide& side = partySide == 2 ? RelationsSide::Customer() : RelationsSide::Supplier();
    FillChoices(ComboBox1, QStringLiteral("select [%1] from [%2] order by [编号]").arg(side.partyColumn, side.partyTable));
    // The entry for all parties goes in after the names are filled, which puts it at index 0,
    // where the selection below expects it.
    ComboBox1->insertItem(0, side.allParties);
    PartySide = partySide;
    PartyLabel->setText(side.contractPartyCaption);
    FillEmployeeChoices(ComboBox2);
    ComboBox2->insertItem(0, kAllEmployees);
    Edit1->clear();
    ComboBox1->setCurrentIndex(0);
    ComboBox2->setCurrentIndex(0);
    const QDate today = QDate::currentDate();
    // The period offered runs from the first of the current month to today: opened on the 17th, it
    // covers the 1st to the 17th.
    DateTimePicker1->setDate(QDate(today.year(), today.month(), 1));
    DateTimePicker2->setDate(today);
    ui::showModal(this);
}

void ThtglcxForm::BitBtn1Click() {
    const RelationsSide& side = PartySide == 2 ? RelationsSide::Customer() : RelationsSide::Supplier();
    const QString period = QStringLiteral("签订时间");
    // Both ends belong to the period, and this condition is always part of the filter; the others
    // are joined with "and" only when the user narrowed them.
    db::Filter f = db::greaterOrEqual(period, DateTimePicker1->dateText()) &&
                   db::lessOrEqual(period, DateTimePicker2->dateText());
    const QString name = Edit1->text().trimmed();
    // A name matches anywhere within the contract name, while party and handler below must be
    // equal to the chosen text.
    if (!name.isEmpty()) f = f && db::contains(QStringLiteral("合同名称"), name);
    // The choice is recognised by its text, not its index, so it must be the same side.allParties
    // that OpenSearch inserted.
    if (ComboBox1->currentText() != side.allParties) f = f && db::equals(side.partyColumn, ComboBox1->currentText());
    if (ComboBox2->currentText() != kAllEmployees) f = f && db::equals(QStringLiteral("经办人"), ComboBox2->currentText());
    auto& list = side.allContracts();
    // The filter is built anew from the fields, not added to that of an earlier search. It must be
    // set before SearchApplied, which loads the panel from the list's current row.
    list.setFilter(f);
    forms::get<ThtglForm>().SearchApplied();
    accept();
}

// Leaves the list and any filter already on it as they were.
void ThtglcxForm::BitBtn2Click() { reject(); }
