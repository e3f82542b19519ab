/*
 * Lets the operator enter the price, quantity and optional discount rate of one product line, and
 * passes the checked values to a derived dialog for writing. ReadLineProduct supplies the product,
 * Fill puts it on the form, and ShowHistory then uses the product code shown there. Typing only
 * updates the displayed amounts; 确定 parses the edits afresh in readValues before writeLine is
 * called. A derived dialog can write through writeWorkingRow, which takes the product's texts from
 * the labels, so Fill has to come before it.
 */
#include "purchasing/linedialog.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <stdexcept>

#include "data/money.h"
#include "db/error.h"
#include "master/photo.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"
#include "ui/typingfocus.h"

namespace {

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    l->setMinimumWidth(160);
    return l;
}

// A plain decimal as typed ("1", "2.5"); nothing for text that is no number. Empty reads as 0.
std::optional<money::Decimal> parseDecimal(const QString& text) {
    const QString t = text.trimmed();
    if (t.isEmpty()) return money::Decimal::fromInt(0);
    return money::Decimal::parse(t);
}

}  // namespace

// Parsing and range are checked separately so that each gets its own message. An empty field
// passes the first check as 0, and the sign rule then decides whether it is accepted.
std::optional<double> ReadLineQuantity(QLineEdit* field, const QString& caption, ui::NumberSign sign) {
    const auto parsed = parseDecimal(field->text());
    if (!parsed) {
        ui::refuse(field, QStringLiteral("“%1”不是有效的%2！").arg(field->text(), caption));
        ui::openOn(field);
        return std::nullopt;
    }
    const double quantity = parsed->toDouble();
    if (!ui::checkNumber(field, caption, quantity, sign)) return std::nullopt;
    return quantity;
}

// Reads through a query of the data module and closes it on both the found and the not-found path.
// The values are copied into the result first, so the caller does not depend on the query staying
// open. A code without a row gives nothing.
std::optional<LineProduct> ReadLineProduct(const QString& code) {
    auto& q = korvexsDMForm().ADOQ_spbhxx;
    q.close();
    q.param(QStringLiteral("spbh"), code).open();
    if (q.isEmpty()) {
        q.close();
        return std::nullopt;
    }
    LineProduct p;
    p.code = q.fieldText(QStringLiteral("商品编号"));
    p.name = q.fieldText(QStringLiteral("商品名称"));
    p.model = q.fieldText(QStringLiteral("规格型号"));
    p.unit = q.fieldText(QStringLiteral("单位"));
    p.manufacturer = q.fieldText(QStringLiteral("生产厂商"));
    p.colour = q.fieldText(QStringLiteral("颜色"));
    p.remark = q.fieldText(QStringLiteral("备注"));
    p.totalStock = q.field(QStringLiteral("库存数量")).toDouble();
    p.lastPrice = q.field(QStringLiteral("最近进价")).toDouble();
    p.picture = q.fieldText(QStringLiteral("商品图片"));
    q.close();
    return p;
}

LineDialog::LineDialog(const LineDialogSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup) {
    setWindowTitle(QStringLiteral("商品信息"));

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = ui::named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("商品信息"));
    PageControl1->addTab(TabSheet2, setup_.historyCaption);

    Label11 = valueLabel(TabSheet1, "Label11");
    Label12 = valueLabel(TabSheet1, "Label12");
    Label13 = valueLabel(TabSheet1, "Label13");
    Label14 = valueLabel(TabSheet1, "Label14");
    Label15 = valueLabel(TabSheet1, "Label15");
    Label16 = valueLabel(TabSheet1, "Label16");
    Label17 = valueLabel(TabSheet1, "Label17");
    Label18 = valueLabel(TabSheet1, "Label18");
    CurrencyEdit1 = ui::named(new ui::CurrencyEdit(TabSheet1, 3), "CurrencyEdit1");
    Edit1 = ui::named(new QLineEdit(QStringLiteral("1"), TabSheet1), "Edit1");
    ui::NumericKeyFilter::install(Edit1);
    ui::EmptyEditDefault::install(Edit1, QStringLiteral("0"));
    ui::markNotNegative(CurrencyEdit1);
    if (setup_.quantitySign == ui::NumberSign::NotNegative) ui::markNotNegative(Edit1);

    auto* grid = new QGridLayout(TabSheet1);
    const std::pair<const char*, QWidget*> rows[] = {
        {"商品编号：", Label11}, {"商品名称：", Label12}, {"规格型号：", Label13}, {"单    位：", Label14},
        {"生产厂商：", Label15}, {"颜    色：", Label16}, {"当前库存：", Label17}, {"备    注：", Label18}};
    for (const auto& [caption, control] : rows) ui::addFieldRow(grid, QString::fromUtf8(caption), control);
    ui::addFieldRow(grid, setup_.priceCaption, CurrencyEdit1);
    ui::addFieldRow(grid, setup_.quantityCaption, Edit1);
    // Without a discount these controls are never created and their pointers stay null. Other
    // methods test Edit2 or Label22 to learn which kind of dialog this is, so the controls have to
    // be created together.
    if (setup_.discount) {
        Edit2 = ui::named(new QLineEdit(QStringLiteral("1.00"), TabSheet1), "Edit2");
        ui::NumericKeyFilter::install(Edit2);
        ui::EmptyEditDefault::install(Edit2, QStringLiteral("0.00"));
        ui::markNotNegative(Edit2);
        Label22 = valueLabel(TabSheet1, "Label22");
        Label23 = valueLabel(TabSheet1, "Label23");
        ui::addFieldRow(grid, QStringLiteral("打折率："), Edit2);
        ui::addFieldRow(grid, QStringLiteral("折后单价："), Label22);
        ui::addFieldRow(grid, QStringLiteral("总  计："), Label23);
        SpeedButton6 = ui::namedButton(QStringLiteral("商品图片"), QStringLiteral("SpeedButton6"), TabSheet1,
                                       ui::kNoAutoDefault);
        grid->addWidget(SpeedButton6, grid->rowCount(), 1, Qt::AlignLeft);
        ui::on(SpeedButton6, &QPushButton::clicked, this, &LineDialog::SpeedButton6Click);
        ui::on(CurrencyEdit1, &QLineEdit::textChanged, this, &LineDialog::ShowDisplayAmounts);
        ui::on(Edit1, &QLineEdit::textChanged, this, &LineDialog::ShowDisplayAmounts);
        ui::on(Edit2, &QLineEdit::textChanged, this, &LineDialog::ShowDisplayAmounts);
    }

    DBGrid1 = ui::documentGrid(TabSheet2, "DBGrid1");
    for (size_t i = 0; i < setup_.historyWidths.size(); ++i) DBGrid1->setColumnWidth(int(i), setup_.historyWidths[i]);
    auto* history = new QVBoxLayout(TabSheet2);
    history->addWidget(DBGrid1);

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* buttons = ui::okCancelRow(BitBtn1, BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &LineDialog::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &LineDialog::BitBtn2Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn2Click(); });
}

void LineDialog::Fill(const LineProduct& p, const QString& stockText, double price, const QString& quantityText,
                      double rate) {
    Label11->setText(p.code);
    Label12->setText(p.name);
    Label13->setText(p.model);
    Label14->setText(p.unit);
    Label15->setText(p.manufacturer);
    Label16->setText(p.colour);
    Label17->setText(stockText);
    Label18->setText(p.remark);
    CurrencyEdit1->setValue(price);
    Edit1->setText(quantityText);
    if (Edit2) Edit2->setText(FormatFixed(rate, 2));
    // textChanged is not emitted when an edit is given the text it already has, and the edits
    // above change one at a time. This last call makes the amounts match the complete set of
    // values.
    ShowDisplayAmounts();
    // The quantity is what the operator came to type.
    ui::openOn(Edit1);
}

// Call it after Fill, since the product code is read from Label11. A setup without a history turns
// the request off, which also keeps the null member pointer from being used. The dataset is closed
// first so that the new product code applies when it is opened, and the dialog returns to the
// first tab either way.
void LineDialog::ShowHistory(bool on) {
    if (!setup_.history) on = false;
    if (setup_.history) (korvexsDMForm().*setup_.history).close();
    if (on) {
        auto& h = korvexsDMForm().*setup_.history;
        h.param(QStringLiteral("spbh"), Label11->text()).open();
        DBGrid1->setDataset(&h);
    }
    PageControl1->setTabVisible(1, on);
    PageControl1->setCurrentIndex(0);
    resize(on ? setup_.large : setup_.small);
}

// Works for display only; the amount written to the line comes from readValues. For price 10,
// quantity 3 and rate 0.85 the labels show 8.5 as the discounted price and 25.5 as the total.
void LineDialog::ShowDisplayAmounts() {
    if (!Label22) return;
    double price = 0;
    const auto q = parseDecimal(Edit1->text());
    const auto d = parseDecimal(Edit2->text());
    // Half-typed text such as "." is normal while the operator types, so it blanks both labels
    // without a message. The refusal waits for 确定.
    if (!CurrencyEdit1->read(&price) || !std::isfinite(price) || !q || !d) {
        Label22->clear();
        Label23->clear();
        return;
    }
    try {
        const money::Decimal p = money::Decimal::fromDouble(price);
        Label22->setText(FormatGeneral((p * *d).toDouble()) + u"元");
        Label23->setText(FormatGeneral((*d * (p * *q)).toDouble()) + u"元");
    } catch (const std::exception&) {   // beyond the exact range: the display falls back to doubles
        Label22->setText(FormatGeneral(price * d->toDouble()) + u"元");
        Label23->setText(FormatGeneral(d->toDouble() * price * q->toDouble()) + u"元");
    }
}

// Checks quantity, then rate, then price, then their product, and stops at the first failure, so
// the operator sees one message at a time. Without a discount field the rate keeps its default of
// 1.
std::optional<LineDialog::Values> LineDialog::readValues() {
    Values v;
    const auto quantity = ReadLineQuantity(Edit1, QStringLiteral("数量"), setup_.quantitySign);
    if (!quantity) return std::nullopt;
    v.quantity = *quantity;
    if (Edit2) {
        const auto rate = parseDecimal(Edit2->text());
        if (!rate) {
            ui::refuse(Edit2, QStringLiteral("“%1”不是有效的打折率！").arg(Edit2->text()));
            return std::nullopt;
        }
        v.rate = rate->toDouble();
        // a rate is a share of the price: "85" for 八五折 would charge 85 times it
        if (const QString refusal = ui::rateRefusal(QStringLiteral("打折率"), v.rate); !refusal.isEmpty()) {
            ui::refuse(Edit2, refusal);
            Edit2->selectAll();
            return std::nullopt;
        }
    }
    if (!CurrencyEdit1->read(&v.price)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("“%1”不是有效的单价！").arg(CurrencyEdit1->text()));
        return std::nullopt;
    }
    if (!ui::checkNumber(CurrencyEdit1, QStringLiteral("单价"), v.price, ui::NumberSign::NotNegative)) return std::nullopt;
    v.amount = LineAmount(v.price, v.quantity, v.rate);
    // Price and quantity can each be within bounds while their product is not, so the amount needs
    // a check of its own. The quantity field is the one marked.
    if (!ui::withinBound(v.amount)) {
        ui::refuse(Edit1, QStringLiteral("单价与数量的乘积过大，无法计算金额！"));
        return std::nullopt;
    }
    return v;
}

// Accepts only once the line is written. After a refused value or a database error the dialog
// stays open with everything typed still in place.
void LineDialog::BitBtn1Click() {
    const auto v = readValues();
    if (!v) return;
    try {
        writeLine(*v);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}

void LineDialog::writeWorkingRow(db::Dataset& lines, const Values& v) {
    if (!lines.isOpen()) lines.open();
    if (IsNew == 1) {
        // Counted before the append, so that the new row is not included: with three lines present
        // the new one gets 序号 4.
        const int serial = lines.recordCount() + 1;
        lines.append();
        lines.setField(QStringLiteral("序号"), serial);
        lines.setField(QStringLiteral("商品名称"), Label12->text());
        lines.setField(QStringLiteral("单位"), Label14->text());
        lines.setField(QStringLiteral("规格型号"), Label13->text());
        lines.setField(QStringLiteral("颜色"), Label16->text());
        lines.setField(QStringLiteral("商品编号"), Label11->text());
    } else {
        // Changing a line leaves its number and product fields alone; only the price, rate,
        // quantity and amount below are rewritten on the current row.
        lines.edit();
    }
    try {
        lines.setField(QStringLiteral("单价"), v.price);
        if (Edit2) lines.setField(QStringLiteral("折扣率"), v.rate);
        lines.setField(QStringLiteral("数量"), v.quantity);
        lines.setField(QStringLiteral("总金额"), v.amount);
        lines.post();
    } catch (const db::Error&) {
        // The pending row is dropped before the error goes on to the caller, where BitBtn1Click
        // shows its message.
        lines.cancel();
        throw;
    }
}

void LineDialog::BitBtn2Click() { reject(); }

// The labels do not hold the picture path, so the product is read again by its code. If it no
// longer exists, an empty path is passed on.
void LineDialog::SpeedButton6Click() {
    if (Label11->text().isEmpty()) return;
    const auto product = ReadLineProduct(Label11->text());
    ShowProductPicture(product ? product->picture : QString());
}

// Both accept and reject end here, so the history dataset is closed however the dialog is left.
void LineDialog::done(int result) {
    if (setup_.history) (korvexsDMForm().*setup_.history).close();
    QDialog::done(result);
}
