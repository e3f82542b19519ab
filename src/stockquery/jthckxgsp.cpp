/*
 * Takes the noted quantity of one product and stores it in a purchase or return reference list.
 * The caller fills the labels and sets LineMode and IsNew before showing the dialog, because the
 * confirm handler reads its input from them. That handler either overwrites the current row, adds
 * to a row the product already has, or inserts a new row and has the list window read itself
 * again. The dialog closes as accepted only once the write has gone through.
 */
#include "stockquery/jthckxgsp.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockquery/jthck.h"
#include "stockquery/numberfield.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

TjthckxgspForm::TjthckxgspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("jthckxgspForm"));
    setFixedSize(442, 276);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    Label9 = ui::named(new QLabel(this), "Label9");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    ui::markNotNegative(Edit1);
    ui::NumericKeyFilter::install(Edit1);
    ui::EmptyEditDefault::install(Edit1, QStringLiteral("0"));
    auto* group = new QGroupBox(QStringLiteral("商品信息"), this);
    // Entry i of this table belongs to caption i and becomes Label(11+i), so the two arrays must
    // keep the same order.
    QLabel** values[] = {&Label11, &Label12, &Label13, &Label14, &Label15, &Label16, &Label17, &Label18};
    const char* captions[] = {"商品编号：", "商品名称：", "规格型号：", "单    位：",
                              "当前库存：", "颜    色：", "生产厂商：", "备    注："};
    auto* grid = new QGridLayout(group);
    for (int i = 0; i < 8; ++i) {
        *values[i] = ui::named(new QLabel(group), QStringLiteral("Label%1").arg(11 + i).toUtf8().constData());
        // Two caption and value pairs share a grid row: i = 5 (颜色) gives row 2, caption in column
        // 2, value in column 3.
        grid->addWidget(new QLabel(QString::fromUtf8(captions[i]), group), i / 2, (i % 2) * 2);
        grid->addWidget(*values[i], i / 2, (i % 2) * 2 + 1);
    }
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* quantity = new QHBoxLayout;
    quantity->addWidget(Label9);
    quantity->addWidget(Edit1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(quantity);
    layout->addWidget(new QLabel(QStringLiteral("（数量只作为一个进货或退货的参考，不修改实际库存）"), this));
    layout->addWidget(group);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    ui::on(BitBtn1, &QPushButton::clicked, this, &TjthckxgspForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { reject(); }, [this] { reject(); });
}

void TjthckxgspForm::BitBtn1Click() {
    const ReferenceList list = referenceList(LineMode);
    double quantity = 0;
    if (!ReadTypedNumber(Edit1, list.quantity, &quantity)) return;
    double stock = 0;
    if (IsNew) {
        bool ok = false;
        stock = Label15->text().toDouble(&ok);
        if (!ok && !Label15->text().trimmed().isEmpty()) {
            ui::error(QStringLiteral("当前库存不是数字，不能加入参考列表！"));
            return;
        }
    }
    db::Dataset& rows = list.rows;
    try {
        if (!IsNew) {
            // A change works on whatever row the list stands on, so the caller must have left it
            // on the product. The typed number replaces the old one.
            rows.edit();
            rows.setField(list.quantity, quantity);
            rows.post();
            accept();
            return;
        }
        const QString code = Label11->text();
        // locate also moves the list onto the product's row, which the edit below depends on. With
        // 5 noted and 3 typed the row ends at 8; its stored stock stays as it was. Declining the
        // question returns to the open dialog.
        if (rows.isOpen() && rows.locate(QStringLiteral("商品编号"), code)) {
            if (!ui::confirm(QStringLiteral("参考%1中已经存在该商品，是否累加数量？").arg(list.word))) return;
            rows.edit();
            rows.setField(list.quantity, rows.field(list.quantity).toDouble() + quantity);
            rows.post();
            accept();
            return;
        }
        // The insert goes straight to the table and not through the dataset, so the list is closed
        // first and ReopenList reads it again with the new row.
        rows.close();
        // Table and column names cannot be bound as SQL parameters, so they are put into the text
        // from referenceList; the values are bound.
        korvexsDMForm().mainADOC.execute(
            QStringLiteral("insert into [%1] ([商品编号],[商品名称],[单位],[规格型号],[颜色],[供货商],[%2],[当前库存数量]) "
                           "values(:spbh,:spmc,:dw,:ggxh,:ys,:ghs,:sl,:kcsl)")
                .arg(list.table, list.quantity),
            {{QStringLiteral("spbh"), code}, {QStringLiteral("spmc"), Label12->text()},
             {QStringLiteral("dw"), Label14->text()}, {QStringLiteral("ggxh"), Label13->text()},
             {QStringLiteral("ys"), Label16->text()}, {QStringLiteral("ghs"), Label17->text()},
             {QStringLiteral("sl"), quantity}, {QStringLiteral("kcsl"), stock}});
        forms::get<TjthckForm>().ReopenList(LineMode);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}
