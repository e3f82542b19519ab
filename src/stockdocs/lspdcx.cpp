/*
 * Queries past stocktaking lines and prints them, working on one dataset, ADOQ_lspdcx, that lives
 * in the data module. The period goes in as query parameters, so a new period needs a close and
 * reopen, while warehouse and product name are a filter laid over the rows already open. Grid and
 * printout read that same dataset. OpenHistory resets the fields and the filter before the first
 * query, and reject clears and closes the dataset when the window is left.
 */
#include "stockdocs/lspdcx.h"

#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockdocs/pdreports.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

namespace {

const QString kAllWarehouses = QStringLiteral("所有仓库");

// An empty Filter stands for no condition. It is returned for the 所有仓库 entry and also for an empty
// text, which is what the combo holds while its list is cleared; any other text must equal 仓库名称.
db::Filter warehouseFilter(const QString& warehouse) {
    if (warehouse == kAllWarehouses || warehouse.isEmpty()) return {};
    return db::equals(QStringLiteral("仓库名称"), warehouse);
}

}  // namespace

TlspdcxForm::TlspdcxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lspdcxForm"));
    setWindowTitle(QStringLiteral("历史盘点查询"));
    resize(900, 520);
    SpeedButton1 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("SpeedButton1"), this, ui::kNoAutoDefault);
    SpeedButton3 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("SpeedButton3"), this, ui::kNoAutoDefault);
    DateEdit1 = named(new ui::DateEdit(this), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(this), "DateEdit2");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(110);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    BitBtn2 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    DBGrid1 = ui::documentGrid(this, "DBGrid1");
    // Widths are keyed by column name, not position. They add up to 823, which fits the 900 wide
    // window.
    const std::pair<const char*, int> widths[] = {
        {"盘点单号", 90}, {"盘点时间", 70}, {"商品编号", 80}, {"商品名称", 123}, {"单位", 50}, {"规格型号", 80},
        {"颜色", 50},     {"盘点数量", 70}, {"库存数量", 70}, {"数量差值", 70},  {"仓库名称", 70}};
    for (const auto& [column, width] : widths) DBGrid1->setColumnWidth(QString::fromUtf8(column), width);
    DBGrid1->setColumnHidden(QStringLiteral("盘点"));

    auto* filters = new QHBoxLayout;
    filters->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    filters->addWidget(DateEdit1);
    filters->addWidget(new QLabel(QStringLiteral("至"), this));
    filters->addWidget(DateEdit2);
    filters->addWidget(new QLabel(QStringLiteral("仓库名称："), this));
    filters->addWidget(ComboBox1);
    filters->addWidget(new QLabel(QStringLiteral("商品名称："), this));
    filters->addWidget(Edit1, 1);
    filters->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({SpeedButton1, SpeedButton3, ui::stretch}));
    layout->addLayout(filters);
    layout->addWidget(DBGrid1, 1);

    ui::on(SpeedButton1, &QPushButton::clicked, this, &TlspdcxForm::SpeedButton1Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TlspdcxForm::SpeedButton3Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TlspdcxForm::BitBtn2Click);
    // The signal also fires when code changes the selection, as OpenHistory does while refilling
    // the list; the isOpen check in ComboBox1Change makes that harmless on a closed dataset.
    ui::on(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ui::ExitGuard::install(this, [this] { SpeedButton3Click(); });
}

// The dataset is closed first so that the new parameters apply to a fresh open. A db::Error is not
// caught here but passes to the caller.
void TlspdcxForm::OpenPeriod(const QString& from, const QString& to) {
    auto& rows = korvexsDMForm().ADOQ_lspdcx;
    rows.close();
    rows.param(QStringLiteral("time1"), from).param(QStringLiteral("time2"), to).open();
    DBGrid1->setDataset(&rows);
}

void TlspdcxForm::OpenHistory() {
    ComboBox1->clear();
    ComboBox1->addItem(kAllWarehouses);
    // The warehouses are filled into a scratch combo and copied over, so 所有仓库 stays at index 0
    // whatever the fill does to the items of its target.
    QComboBox warehouses;
    FillWarehouseChoices(&warehouses);
    for (int i = 0; i < warehouses.count(); ++i) ComboBox1->addItem(warehouses.itemText(i));
    ComboBox1->setCurrentIndex(0);
    Edit1->clear();
    const QDate today = QDate::currentDate();
    // The period starts at the first of the current month: opened on the 15th, it runs from the
    // 1st to the 15th.
    DateEdit1->setDate(QDate(today.year(), today.month(), 1));
    DateEdit2->setDate(today);
    auto& rows = korvexsDMForm().ADOQ_lspdcx;
    rows.clearFilter();
    OpenPeriod(DateEdit1->dateText(), DateEdit2->dateText());
    ui::showModal(this);
}

void TlspdcxForm::BitBtn2Click() {
    auto& rows = korvexsDMForm().ADOQ_lspdcx;
    try {
        OpenPeriod(DateEdit1->dateText(), DateEdit2->dateText());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // The filter is rebuilt from nothing on each query. With 所有仓库 chosen and a name typed only the
    // name condition narrows the rows; with both empty every row of the period shows.
    db::Filter f = warehouseFilter(ComboBox1->currentText());
    const QString name = Edit1->text().trimmed();
    if (!name.isEmpty()) f = f && db::contains(QStringLiteral("商品名称"), name);
    rows.setFilter(f);
}

// Replaces the whole filter, so a name condition from the last query is dropped until 查询 is
// pressed again. Nothing is reopened: edited dates take effect with the next query.
void TlspdcxForm::ComboBox1Change() {
    auto& rows = korvexsDMForm().ADOQ_lspdcx;
    if (!rows.isOpen()) return;
    rows.setFilter(warehouseFilter(ComboBox1->currentText()));
}

void TlspdcxForm::SpeedButton1Click() {
    auto& rows = korvexsDMForm().ADOQ_lspdcx;
    if (!rows.isOpen()) return;
    ShowReportPreview(forms::get<TlspdcxreportForm>().Render(
        DateEdit1->dateText() + QStringLiteral(" 至 ") + DateEdit2->dateText(), ComboBox1->currentText(), rows));
}

void TlspdcxForm::SpeedButton3Click() { reject(); }

// The exit button, Esc and the close box all end here, since QDialog turns the last two into
// reject. The filter must not outlive the window because the dataset does.
void TlspdcxForm::reject() {
    auto& rows = korvexsDMForm().ADOQ_lspdcx;
    rows.clearFilter();
    rows.close();
    QDialog::reject();
}
