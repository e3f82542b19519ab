/*
 * Takes the counted quantity of one product and stores it in the working table. The opener calls
 * Fill and sets IsNew, which decides between insert and update and which Fill leaves alone. On 确定
 * the entry is checked, ADODS_tmppdsp is closed, the line is written through mainADOC, and the
 * dataset is reopened on that line. Only then is counted emitted and the dialog accepted; a
 * refused entry or a database error leaves it open.
 */
#include "stockdocs/pdspsl.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/dialogtexts.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"
#include "ui/typingfocus.h"

using ui::named;

TpdspslForm::TpdspslForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("pdspslForm"));
    setWindowTitle(QStringLiteral("盘点数量"));
    Label5 = named(new QLabel(this), "Label5");
    Label6 = named(new QLabel(this), "Label6");
    Label7 = named(new QLabel(this), "Label7");
    // The labels are empty until Fill runs, so the minimum width reserves their room in the
    // layout.
    for (QLabel* l : {Label5, Label6, Label7}) l->setMinimumWidth(180);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    ui::SignedNumericKeyFilter::install(Edit1);
    ui::EmptyEditDefault::install(Edit1, QStringLiteral("0"));
    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);

    auto* fields = new QGridLayout;
    ui::addFieldRow(fields, QStringLiteral("商品编号："), Label5);
    ui::addFieldRow(fields, QStringLiteral("商品名称："), Label6);
    ui::addFieldRow(fields, QStringLiteral("库存数量："), Label7);
    ui::addFieldRow(fields, QStringLiteral("盘点数量："), Edit1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(ui::okCancelRow(BitBtn1, BitBtn2));
    dialogs::fixDialogFrame(*this);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TpdspslForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TpdspslForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

// The book quantity is kept as a number beside its label, so the insert stores the value given and
// not the formatted text. The product code is read back from Label5, whose text therefore has to
// stay the bare code.
void TpdspslForm::Fill(const QString& code, const QString& name, double bookQuantity, double proposed) {
    bookQuantity_ = bookQuantity;
    Label5->setText(code);
    Label6->setText(name);
    Label7->setText(FormatGeneral(bookQuantity));
    Edit1->setText(FormatGeneral(proposed));
    ui::openOn(Edit1);
}

void TpdspslForm::BitBtn1Click() {
    if (Edit1->text().trimmed().isEmpty()) Edit1->setText(QStringLiteral("0"));
    // A blank entry has become 0 by now. Text that does not parse, or a value too large for a
    // finite double, is refused and selected for retyping.
    const auto count = money::Decimal::parse(Edit1->text().trimmed());
    if (!count || !std::isfinite(count->toDouble())) {
        ui::error(QStringLiteral("“%1”不是有效的盘点数量！").arg(Edit1->text()));
        Edit1->setFocus();
        Edit1->selectAll();
        return;
    }
    const double quantity = count->toDouble();
    if (!ui::checkNumber(Edit1, QStringLiteral("盘点数量"), quantity)) return;
    auto& dm = korvexsDMForm();
    const QString code = Label5->text();
    try {
        // Unit, specification and colour are read from the product record and used by position: 0,
        // 1 and 2 in the order of the select. This comes before the close, so a missing product
        // returns with the working dataset untouched.
        const auto product = dm.mainADOC.readRow(
            QStringLiteral("select [单位],[规格型号],[颜色] from [商品信息] where [商品编号]=:spbh"), {{"spbh", code}});
        if (!product) return;
        dm.ADODS_tmppdsp.close();
        // The insert carries the book quantity along; the update changes the count alone. A line
        // with book quantity 10 and count 8, recounted as 9, keeps its 10.
        if (IsNew)
            dm.mainADOC.execute(QStringLiteral("insert into [临时盘点商品] ([商品编号],[商品名称],[单位],[库存数量],[盘点数量],"
                                         "[规格型号],[颜色]) values(:spbh,:spmc,:dw,:kcsl,:pdsl,:ggxh,:ys)"),
                {{"spbh", code},
                 {"spmc", Label6->text()},
                 {"dw", (*product)[0]},
                 {"kcsl", bookQuantity_},
                 {"pdsl", quantity},
                 {"ggxh", (*product)[1]},
                 {"ys", (*product)[2]}});
        else
            dm.mainADOC.execute(QStringLiteral("update [临时盘点商品] set [盘点数量]=:pdsl where [商品编号]=:spbh"),
                {{"pdsl", quantity}, {"spbh", code}});
        // Reopening loads the written line, and locate puts the cursor on it, as a reopened
        // dataset does not keep the earlier position.
        dm.ADODS_tmppdsp.open();
        dm.ADODS_tmppdsp.locate(QStringLiteral("商品编号"), code);
    } catch (const db::Error& e) {
        // The error may come before or after the close above, so the dataset is reopened only if
        // it is closed; its users then have their rows again.
        if (!dm.ADODS_tmppdsp.isOpen()) dm.ADODS_tmppdsp.open();
        ui::error(e.text());
        return;
    }
    Q_EMIT counted();
    accept();
}

void TpdspslForm::BitBtn2Click() { reject(); }
