#include "purchasing/cgjhxgsp.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>

#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "master/spxxszs.h"
#include "purchasing/cgjh.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/enterastab.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

QLabel* valueLabel(QWidget* parent, const char* name) {
    auto* l = ui::named(new QLabel(parent), name);
    l->setMinimumWidth(160);
    return l;
}

// A plain decimal as typed ("1", "2.5", "-3"); nothing for text that is no number.
std::optional<double> parseNumber(const QString& text) {
    const auto d = money::Decimal::parse(text);
    if (!d) return std::nullopt;
    return d->toDouble();
}

}  // namespace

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
    q.close();
    return p;
}

TcgjhxgspForm::TcgjhxgspForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cgjhxgspForm"));
    setWindowTitle(QStringLiteral("商品信息"));

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = ui::named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("商品信息"));
    PageControl1->addTab(TabSheet2, QStringLiteral("进货该商品记录"));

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

    auto* grid = new QGridLayout(TabSheet1);
    const std::pair<const char*, QWidget*> rows[] = {
        {"商品编号：", Label11}, {"商品名称：", Label12}, {"规格型号：", Label13}, {"单    位：", Label14},
        {"生产厂商：", Label15}, {"颜    色：", Label16}, {"当前库存：", Label17}, {"备    注：", Label18},
        {"参考进价：", CurrencyEdit1}, {"数    量：", Edit1}};
    for (const auto& [caption, control] : rows) ui::addFieldRow(grid, QString::fromUtf8(caption), control);

    DBGrid1 = ui::documentGrid(TabSheet2, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {80, 80, 70, 70, 70});
    auto* history = new QVBoxLayout(TabSheet2);
    history->addWidget(DBGrid1);

    BitBtn1 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), this);
    auto* buttons = ui::okCancelRow(BitBtn1, BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    layout->addLayout(buttons);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TcgjhxgspForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcgjhxgspForm::BitBtn2Click);
    ui::EnterAsTab::install(this);
}

void TcgjhxgspForm::Fill(const LineProduct& p, const QString& stockText, double price, const QString& quantityText) {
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
}

void TcgjhxgspForm::ShowHistory(bool on) {
    auto& h = korvexsDMForm().ADOQ_jhspjl;
    h.close();
    if (on) {
        h.param(QStringLiteral("spbh"), Label11->text()).open();
        DBGrid1->setDataset(&h);
    }
    PageControl1->setTabVisible(1, on);
    PageControl1->setCurrentIndex(0);
    resize(on ? QSize(520, 420) : QSize(360, 360));
}

void TcgjhxgspForm::BitBtn1Click() {
    QString quantityText = Edit1->text().trimmed();
    if (quantityText.isEmpty()) quantityText = QStringLiteral("0");
    const auto quantity = parseNumber(quantityText);
    if (!quantity) {
        ui::refuse(Edit1, QStringLiteral("“%1”不是有效的数量！").arg(Edit1->text()));
        return;
    }
    double price = 0;
    if (!CurrencyEdit1->read(&price)) {
        ui::refuse(CurrencyEdit1, QStringLiteral("“%1”不是有效的单价！").arg(CurrencyEdit1->text()));
        return;
    }
    const double amount = LineAmount(price, *quantity);
    if (!std::isfinite(amount)) {
        ui::refuse(Edit1, QStringLiteral("单价与数量的乘积过大，无法计算金额！"));
        return;
    }
    try {
        writeLine(price, *quantity, amount);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    accept();
}

void TcgjhxgspForm::writeLine(double price, double quantity, double amount) {
    auto& dm = korvexsDMForm();
    auto writeWorking = [&](db::Dataset& lines) {
        if (!lines.isOpen()) lines.open();
        if (IsNew == 1) {
            const int serial = lines.recordCount() + 1;
            lines.append();
            lines.setField(QStringLiteral("序号"), serial);
            lines.setField(QStringLiteral("商品名称"), Label12->text());
            lines.setField(QStringLiteral("单位"), Label14->text());
            lines.setField(QStringLiteral("规格型号"), Label13->text());
            lines.setField(QStringLiteral("颜色"), Label16->text());
            lines.setField(QStringLiteral("商品编号"), Label11->text());
        } else {
            lines.edit();
        }
        try {
            lines.setField(QStringLiteral("单价"), price);
            lines.setField(QStringLiteral("数量"), quantity);
            lines.setField(QStringLiteral("总金额"), amount);
            lines.post();
        } catch (const db::Error&) {
            // The dialog keeps the typed values for a retry; a half-written row left in the grid would be
            // written as a second line by that retry.
            lines.cancel();
            throw;
        }
    };
    switch (LineMode) {
    case kBasketLine: writeWorking(dm.ADODS_tmpxzdj); break;
    case kWorkingLine:
        writeWorking(dm.ADODS_tmpdj);
        forms::get<TcgjhForm>().LinesChanged(MoneySub(amount, OldLineAmount));
        break;
    case kPendingLine: {
        auto& line = dm.ADOQ_djmxdjh;
        auto& pending = dm.ADODS_dshjhd;
        if (!line.isOpen() || line.isEmpty() || !pending.isOpen() || pending.isEmpty()) return;
        // The line and the receipt's amounts change together or not at all.
        try {
            db::Transaction t(dm.mainADOC);
            line.edit();
            line.setField(QStringLiteral("单价"), price);
            line.setField(QStringLiteral("数量"), quantity);
            line.setField(QStringLiteral("总金额"), amount);
            line.post();
            const double delta = MoneySub(amount, OldLineAmount);
            pending.edit();
            pending.setField(QStringLiteral("应付金额"), MoneyAdd(pending.field(QStringLiteral("应付金额")).toDouble(), delta));
            pending.setField(QStringLiteral("实付金额"), MoneyAdd(pending.field(QStringLiteral("实付金额")).toDouble(), delta));
            pending.post();
            t.commit();
        } catch (const db::Error&) {
            line.refresh();
            pending.refresh();
            throw;
        }
        break;
    }
    default: break;
    }
}

void TcgjhxgspForm::BitBtn2Click() { reject(); }

void TcgjhxgspForm::done(int result) {
    korvexsDMForm().ADOQ_jhspjl.close();
    QDialog::done(result);
}

void ShowLineDialogForNewProduct(int lineMode, const QString& code, const QString& stockText, double price) {
    const auto product = ReadLineProduct(code);
    if (!product) return;
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(*product, stockText, price, QStringLiteral("1"));
    d.OldLineAmount = 0;
    d.LineMode = lineMode;
    d.IsNew = 1;
    d.ShowHistory(true);
    ui::showModal(&d);
}
