/*
 * Takes one new name for a vocabulary and appends it to the dataset the list window has open. The
 * caller sets the texts through SetKind() and the target through ListKind, then shows the dialog.
 * 确定 trims and checks the name, posts it and accepts, while a refused name or a failed post leaves
 * the dialog open with the text kept.
 */
#include "master/spjbxxs.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "data/tradedoc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "master/spjbxx.h"
#include "ui/enterastab.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

TspjbxxsForm::TspjbxxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spjbxxsForm"));
    setWindowTitle(QStringLiteral("基本信息"));
    Label1 = new QLabel(QStringLiteral("规格型号："), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);

    auto* field = new QHBoxLayout;
    field->addWidget(Label1);
    field->addWidget(Edit1, 1);
    auto* buttons = ui::buttonRow({ui::stretch, BitBtn1, BitBtn2});
    auto* layout = new QGridLayout(this);
    layout->addLayout(field, 0, 0);
    layout->addLayout(buttons, 1, 0);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TspjbxxsForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TspjbxxsForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void TspjbxxsForm::SetKind(int listKind) {
    const QString table = BasicListTable(listKind);
    // The table name is empty just for a kind outside 1 to 4, so it serves as the range check.
    if (table.isEmpty()) return;
    Label1->setText(BasicListEntryLabel(listKind));
    setWindowTitle(table);
}

void TspjbxxsForm::BitBtn1Click() {
    const QString text = Edit1->text().trimmed();
    if (text.isEmpty()) {
        ui::error(QStringLiteral("项目名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    // The accounts lists read a payment's method as its document's kind.
    if (ListKind == kPaymentMethodList && IsDocumentKindName(text)) {
        ui::error(QStringLiteral("“%1”是单据类型的名称，不能作为付款方式！").arg(text));
        Edit1->setFocus();
        return;
    }
    db::Dataset* ds = BasicListDataset(ListKind);
    if (ds && ds->isOpen()) {
        try {
            ds->append();
            // Field 1 is the value column the list shows and hands back.
            ds->setField(1, text);
            ds->post();
        } catch (const db::Error& e) {
            // Drops the unposted row. Left in the Insert state, it would be posted again by
            // TspjbxxForm::leave when the list closes.
            ds->cancel();
            ui::error(e.text());
            return;
        }
    }
    accept();
}

void TspjbxxsForm::BitBtn2Click() { reject(); }
