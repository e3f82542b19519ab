#include "purchasing/cgthgjcx.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "db/dataset.h"
#include "db/error.h"
#include "master/xzghs.h"
#include "purchasing/registration.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kAllWarehouses = QStringLiteral("所有仓库");
const QString kAllOperators = QStringLiteral("所有操作员");

void fillWithFirst(QComboBox* box, const QString& first, const QString& sql) {
    FillChoices(box, sql);
    box->insertItem(0, first);
    box->setCurrentIndex(0);
}

}  // namespace

ui::HandBack<const FindCriteria&>& FindTargets() {
    static ui::HandBack<const FindCriteria&> targets(QStringLiteral("TcgthgjcxForm"));
    return targets;
}

void ApplyFindCriteria(db::Dataset& list, const FindCriteria& c) {
    list.close();
    list.setFilter(c.filter);   // before the reading: the grid over it fills once
    list.param(QStringLiteral("time1"), c.from).param(QStringLiteral("time2"), c.to).open();
}

TcgthgjcxForm::TcgthgjcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cgthgjcxForm"));
    setWindowTitle(QStringLiteral("查找"));

    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    SpeedButton1 = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton1"), this, ui::kNoAutoDefault);
    SpeedButton1->setFixedWidth(32);
    DateEdit1 = ui::named(new ui::DateEdit(this), "DateEdit1");
    DateEdit2 = ui::named(new ui::DateEdit(this), "DateEdit2");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox2 = ui::named(new QComboBox(this), "ComboBox2");
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(QStringLiteral("供 货 商："), this), 0, 0);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(Edit1, 1);
    supplier->addWidget(SpeedButton1);
    grid->addLayout(supplier, 0, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("开单日期："), this), 1, 0);
    grid->addWidget(DateEdit1, 1, 1);
    grid->addWidget(new QLabel(QStringLiteral("至"), this), 1, 2);
    grid->addWidget(DateEdit2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("仓库名称："), this), 2, 0);
    grid->addWidget(ComboBox1, 2, 1, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("操 作 员："), this), 3, 0);
    grid->addWidget(ComboBox2, 3, 1, 1, 3);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));

    ui::on(SpeedButton1, &QPushButton::clicked, this, &TcgthgjcxForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TcgthgjcxForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcgthgjcxForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); }, [this] { BitBtn2Click(); });
}

void TcgthgjcxForm::OpenFind(int callerCode) {
    fillWithFirst(ComboBox1, kAllWarehouses, QStringLiteral("select [仓库名称] from [仓库]"));
    fillWithFirst(ComboBox2, kAllOperators, QStringLiteral("select [操作人员] from [操作人员]"));
    Edit1->clear();
    DateEdit1->setDate(QDate::currentDate().addDays(-30));
    DateEdit2->setDate(QDate::currentDate());
    FindCallerCode = callerCode;
    ui::showModal(this);
}

FindCriteria TcgthgjcxForm::Criteria() const {
    FindCriteria c;
    c.from = DateEdit1->dateText();
    c.to = DateEdit2->dateText();
    const QString t = Edit1->text().trimmed();
    if (!t.isEmpty()) c.filter = c.filter && db::contains(QStringLiteral("供货商名称"), t);
    if (ComboBox1->currentIndex() > 0)
        c.filter = c.filter && db::equals(QStringLiteral("仓库名称"), ComboBox1->currentText());
    if (ComboBox2->currentIndex() > 0)
        c.filter = c.filter && db::equals(QStringLiteral("操作员"), ComboBox2->currentText());
    return c;
}

void TcgthgjcxForm::SpeedButton1Click() { forms::get<TxzghsForm>().OpenPartyPicker(kFindSupplierCaller); }

void TcgthgjcxForm::BitBtn1Click() {
    try {
        FindTargets().deliver(FindCallerCode, Criteria());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}

void TcgthgjcxForm::BitBtn2Click() { reject(); }
