/*
 * Lets the user change one product's lower stock limit. The caller runs Fill with the alert row,
 * sets AlertWindow and shows the dialog modally. Confirming checks the number, updates the product
 * table and has the alert window read its list again before the dialog closes; cancelling writes
 * nothing.
 */
#include "stockquery/kcbjxgsp.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockquery/kcbj.h"
#include "stockquery/numberfield.h"
#include "ui/typingfocus.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TkcbjxgspForm::TkcbjxgspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("kcbjxgspForm"));
    setWindowTitle(QStringLiteral("修改商品库存下限"));
    setFixedSize(442, 300);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    // The three arrays run in parallel: entry i gives the member to set, its caption and its
    // object name. A new label needs an entry in each, and the loop's bound of 9 raised.
    QLabel** values[] = {&Label11, &Label12, &Label13, &Label14, &Label15, &Label16, &Label17, &Label18, &Label10};
    const char* captions[] = {"商品编号：", "商品名称：", "规格型号：", "单    位：", "当前库存：",
                              "颜    色：", "生产厂商：", "备    注：", "库存下限："};
    const char* names[] = {"Label11", "Label12", "Label13", "Label14", "Label15", "Label16", "Label17", "Label18",
                           "Label10"};
    auto* grid = new QGridLayout(group);
    // Two caption and value pairs go on each grid row: i = 3 lands in row 1, columns 2 and 3, and
    // i = 8 stands alone in row 4, columns 0 and 1.
    for (int i = 0; i < 9; ++i) {
        *values[i] = ui::named(new QLabel(group), names[i]);
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), group), i / 2, (i % 2) * 2);
        grid->addWidget(*values[i], i / 2, (i % 2) * 2 + 1);
    }
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    ui::markNotNegative(Edit1);
    ui::NumericKeyFilter::install(Edit1);
    ui::EmptyEditDefault::install(Edit1, QStringLiteral("0"));
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* bevel = new QFrame(this);
    bevel->setFrameShape(QFrame::HLine);
    auto* limit = new QHBoxLayout;
    limit->addWidget(new QLabel(QStringLiteral("新库存下限："), this));
    limit->addWidget(Edit1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addWidget(bevel);
    layout->addLayout(limit);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkcbjxgspForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { reject(); }, [this] { reject(); });
}

// Overwrites every label and the edit field, so nothing remains of a product shown before. The
// present limit goes both into Label10, for comparison, and into Edit1 as the starting value.
void TkcbjxgspForm::Fill(const db::Dataset& row, const QString& maker, const QString& remark) {
    const QString limit = row.fieldText(QStringLiteral("最低库存"));
    Label10->setText(limit);
    Edit1->setText(limit);
    // BitBtn1Click reads this label's text back as the key of the update, so it must hold the bare
    // code without any decoration.
    Label11->setText(row.fieldText(QStringLiteral("商品编号")));
    Label12->setText(row.fieldText(QStringLiteral("商品名称")));
    Label13->setText(row.fieldText(QStringLiteral("规格型号")));
    Label14->setText(row.fieldText(QStringLiteral("单位")));
    Label15->setText(row.fieldText(QStringLiteral("当前库存")));
    Label16->setText(row.fieldText(QStringLiteral("颜色")));
    Label17->setText(maker);
    Label18->setText(remark);
    ui::openOn(Edit1);
}

// A limit that is no number is refused before the list is closed or anything is written.
void TkcbjxgspForm::BitBtn1Click() {
    double limit = 0;
    // ReadTypedNumber has already told the user what is wrong; returning here keeps the dialog
    // open for a correction.
    if (!ReadTypedNumber(Edit1, QStringLiteral("新库存下限"), &limit)) return;
    try {
        // The limit is stored with the product and not with a warehouse's stock, so one update
        // changes it for all of the product's rows in the list.
        korvexsDMForm().mainADOC.execute("update [商品信息] set [最低库存]=:zdkc where [商品编号]=:spbh",
                                         {{QStringLiteral("zdkc"), limit}, {QStringLiteral("spbh"), Label11->text()}});
        // Runs after the update, so the list is read with the new limit. If the update throws,
        // this is skipped and the dialog stays open with the typed value.
        if (AlertWindow) AlertWindow->RereadAlertList();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}
