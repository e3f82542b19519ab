/*
 * Shows the stock movements of one product over a period, above its stock in each warehouse.
 * Opening fills the warehouse choice and the stock rows, then Rebuild refills the ledger table and
 * opens it in the upper grid. The query button rebuilds for the same product with the dates now
 * entered, while the document-kind menu only filters rows already there. The warehouse choice and
 * the kind menu set the same dataset filter, so one replaces the other. Every way of closing the
 * window also closes both datasets.
 */
#include "stockquery/kcbdmx.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QCursor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

#include "app/docwindow.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockquery/ledgerdocument.h"
#include "stockquery/movementledger.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

using ui::named;

// Stands at index 0 of the warehouse list, and BitBtn1Click takes index 0 as no warehouse filter.
const QString kAllWarehouses = QStringLiteral("所有仓库");

ui::DataGrid* listGrid(QWidget* parent, const char* name) {
    auto* g = named(new ui::DataGrid(parent), name);
    g->setRowSelect(true);
    g->setReadOnly(true);
    g->setTitlesCentred(true);
    return g;
}

}  // namespace

TkcbdmxForm::TkcbdmxForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("kcbdmxForm"));
    setFixedSize(892, 560);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);

    SpeedButton1 = ui::namedButton(QStringLiteral("单据过滤"), QStringLiteral("SpeedButton1"), this, ui::kNoAutoDefault);
    SpeedButton2 = ui::namedButton(QStringLiteral("查看单据"), QStringLiteral("SpeedButton2"), this, ui::kNoAutoDefault);
    SpeedButton4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("SpeedButton4"), this, ui::kNoAutoDefault);
    DateEdit1 = named(new ui::DateEdit(this), "DateEdit1");
    DateEdit2 = named(new ui::DateEdit(this), "DateEdit2");
    ComboBox1 = named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(110);
    BitBtn1 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);

    auto* split = new QSplitter(Qt::Vertical, this);
    DBGrid1 = listGrid(split, "DBGrid1");
    auto* stock = new QWidget(split);
    DBGrid2 = listGrid(stock, "DBGrid2");
    auto* ls = new QVBoxLayout(stock);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->addWidget(new QLabel(QStringLiteral("  仓库库存明细："), stock));
    ls->addWidget(DBGrid2, 1);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);

    auto* period = new QHBoxLayout;
    period->addWidget(new QLabel(QStringLiteral("查询日期："), this));
    period->addWidget(DateEdit1);
    period->addWidget(new QLabel(QStringLiteral("至"), this));
    period->addWidget(DateEdit2);
    period->addWidget(new QLabel(QStringLiteral("所在仓库："), this));
    period->addWidget(ComboBox1);
    period->addWidget(BitBtn1);
    period->addStretch(1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(ui::buttonRow({SpeedButton1, SpeedButton2, SpeedButton4, ui::stretch}));
    layout->addLayout(period);
    layout->addWidget(split, 1);

    // the kinds in the menu's order, each by the prefix of its numbers
    PopupMenu1 = named(new QMenu(this), "PopupMenu1");
    // The two arrays run in parallel, so an entry must be added or moved in both. The object names
    // do not follow the position: index 6 is N12 with prefix LT and caption 领料退料单. The empty
    // prefix of N1 makes FilterByKind show every row.
    const std::pair<const char*, const char*> kinds[] = {
        {"N1", ""},   {"N2", "CJ"},  {"N3", "CT"}, {"N4", "XS"}, {"N5", "XT"},  {"N6", "DB"},
        {"N12", "LT"}, {"N7", "BS"}, {"N8", "BY"}, {"N9", "CF"}, {"N10", "KB"}, {"N11", "JG"}};
    const char* const captions[] = {"所有单据",   "进货入库单", "退货出库单", "销售出库单", "销售退货单", "库存调拨单",
                                    "领料退料单", "商品报损单", "商品报溢单", "商品拆分单", "商品捆绑单", "生产加工单"};
    for (size_t i = 0; i < std::size(kinds); ++i) {
        QAction* a = PopupMenu1->addAction(QString::fromUtf8(captions[i]));
        a->setObjectName(QString::fromUtf8(kinds[i].first));
        // A copy for each pass of the loop, captured by value, because the action fires long after
        // the constructor has returned.
        const QString prefix = QString::fromUtf8(kinds[i].second);
        ui::on(a, &QAction::triggered, this, [this, prefix] { FilterByKind(prefix); });
    }

    ui::on(SpeedButton1, &QPushButton::clicked, this, &TkcbdmxForm::SpeedButton1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TkcbdmxForm::SpeedButton2Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton2Click(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkcbdmxForm::BitBtn1Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TkcbdmxForm::SpeedButton4Click);
    ui::ExitGuard::install(this, [this] { SpeedButton4Click(); });
}

// Empties and refills the table, then shows it from the newest day; false (grid left empty) on an error.
bool TkcbdmxForm::Rebuild(const QString& code, const QString& from, const QString& to) {
    auto& dm = korvexsDMForm();
    // The ledger is closed while its table is rewritten. A filter left from an earlier kind or
    // warehouse choice is dropped before it opens again, so a rebuild starts with all rows of the
    // period.
    dm.ADODS_kcbdmx.close();
    const ui::BusyCursor busy;
    try {
        BuildMovementLedger(dm.mainADOC, code, from, to);
        dm.ADODS_kcbdmx.clearFilter();
        dm.ADODS_kcbdmx.open();
    } catch (const db::Error& e) {
        dm.ADODS_kcbdmx.close();
        ui::error(e.text());
        return false;
    }
    DBGrid1->setDataset(&dm.ADODS_kcbdmx);
    ui::setColumnWidths(DBGrid1, {70, 80, 60, 100, 60, 60, 60, 60, 60, 60, 60});
    return true;
}

void TkcbdmxForm::ShowLedger(const QString& code, const QString& name, const QString& from, const QString& to) {
    auto& dm = korvexsDMForm();
    try {
        // Keeps the combo box from sending signals while its entries are replaced and the first
        // one is selected.
        const QSignalBlocker quiet(ComboBox1);
        FillChoices(ComboBox1, QStringLiteral("select [仓库名称] from [仓库]"));
        ComboBox1->insertItem(0, kAllWarehouses);
        ComboBox1->setCurrentIndex(0);
        DateEdit1->setDateText(from);
        DateEdit2->setDateText(to);
        // The query is closed and opened again so that it runs with the new product code.
        dm.ADOQ_ckkcmx.close();
        dm.ADOQ_ckkcmx.param(QStringLiteral("spbh"), code).open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    DBGrid2->setDataset(&dm.ADOQ_ckkcmx);
    ui::setColumnWidths(DBGrid2, {100, 172, 100, 100, 80, 100, 80});
    // On failure Rebuild has already shown its message, and the product code, the title and the
    // window are left alone.
    if (!Rebuild(code, from, to)) return;
    // Kept because the query button can change the dates and the warehouse but has no product
    // field to read.
    LedgerProductCode = code;
    setWindowTitle(QStringLiteral("商品库存明细表（") + name + QStringLiteral("）"));
    ui::showModal(this);
}

void TkcbdmxForm::BitBtn1Click() {
    // The rebuild has to come first: it clears the filter, so a warehouse filter set before it
    // would be lost. After a failure the ledger is closed and no filter is set.
    if (!Rebuild(LedgerProductCode, DateEdit1->dateText(), DateEdit2->dateText())) return;
    // a transfer or requisition shows only under the warehouse the goods left
    if (ComboBox1->currentIndex() > 0)
        korvexsDMForm().ADODS_kcbdmx.setFilter(db::equals(QStringLiteral("仓库"), ComboBox1->currentText()));
}

void TkcbdmxForm::SpeedButton1Click() { PopupMenu1->popup(QCursor::pos()); }

void TkcbdmxForm::FilterByKind(const QString& prefix) {
    auto& ledger = korvexsDMForm().ADODS_kcbdmx;
    // With prefix "XS" only rows whose 单据号 starts with XS remain. The table is not rebuilt, so the
    // period stays that of the last rebuild.
    ledger.clearFilter();
    if (!prefix.isEmpty()) ledger.setFilter(db::startsWith(QStringLiteral("单据号"), prefix));
}

void TkcbdmxForm::SpeedButton2Click() {
    const auto& ledger = korvexsDMForm().ADODS_kcbdmx;
    // The button and the double click both come here, possibly with no rows on show, so there must
    // be a current row before its number is read.
    if (!ledger.isOpen() || ledger.isEmpty()) return;
    ShowLedgerDocument(ledger.fieldText(QStringLiteral("单据号")));
}

// Clears the filter as well as closing, so the next opening does not start with this one's choice.
void TkcbdmxForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    dm.ADODS_kcbdmx.clearFilter();
    dm.ADODS_kcbdmx.close();
    dm.ADOQ_ckkcmx.close();
}

// accept() does not pass through reject(), so the datasets have to be closed here too.
void TkcbdmxForm::SpeedButton4Click() {
    CloseDatasets();
    accept();
}

// QDialog turns the close box into reject(), so closing the datasets here covers that way out.
void TkcbdmxForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

// Takes the window from forms::get and hands over the caller's product and period; ShowLedger
// returns once the modal window is closed, or at once if loading fails.
void OpenMovementLedger(const QString& code, const QString& name, const QString& from, const QString& to) {
    forms::get<TkcbdmxForm>().ShowLedger(code, name, from, to);
}
