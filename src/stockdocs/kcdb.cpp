/*
 * Enters transfers of stock from one warehouse to another and looks up stored ones on a second
 * tab. The lines being entered live in the LoanLines working table, shown through ADODS_tmpjhd,
 * and are filled by the stock picker or by an import. OpenTransfer resets the entry tab and
 * empties that table before showing the dialog. Saving checks header and lines, asks for
 * confirmation and stores the document, after which the dialog is ready for another. Leaving asks
 * about unsaved lines first and closes the datasets afterwards.
 */
#include "stockdocs/kcdb.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "app/sjdr.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "loans/khjhzjsp.h"
#include "production/lltlreport.h"
#include "purchasing/additems.h"
#include "app/periodquery.h"
#include "stockdocs/stockdoc.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kConfirmSave = QStringLiteral("单据保存后不能再修改，是否确认保存！");

using ui::named;

// Works by column name and is applied again after the dataset is reopened. The product code is
// hidden but stays in the data, where saving checks it.
void setLineColumns(ui::DataGrid* grid) {
    const std::pair<const char*, int> widths[] = {{"序号", 50}, {"商品名称", 180}, {"单位", 80},
                                                  {"规格型号", 130}, {"颜色", 80}, {"数量", 80}};
    for (const auto& [column, width] : widths) grid->setColumnWidth(QString::fromUtf8(column), width);
    grid->setColumnHidden(QStringLiteral("商品编号"));
}

// Describes transfers to the query tab. The entries are told apart by position, so the order of
// the texts and of the five datasets matters.
PeriodQueryType queryType() {
    auto& dm = korvexsDMForm();
    return {QStringLiteral("库存调拨"), QStringLiteral("调拨时间："), QStringLiteral("调拨单号"), QStringLiteral("dbdh"),
            &dm.ADOQ_dbd, &dm.ADOQ_dbdmxQ, &dm.ADOQ_dbdhz, &dm.ADOQ_dbdhzmx, &dm.ADOQ_dbdmx};
}

// The selected value is irrelevant; what counts is whether a row comes back.
bool productExists(db::Connection& c, const QString& code) {
    return c.readRow(QStringLiteral("select 1 from [商品信息] where [商品编号]=:spbh"), {{"spbh", code}}).has_value();
}

}  // namespace

TkcdbForm::TkcdbForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("kcdbForm"));
    setWindowTitle(QStringLiteral("库存调拨"));
    setFixedSize(712, 526);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new StockPeriodQuery(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("库存调拨单"));
    PageControl1->addTab(TabSheet2, QStringLiteral("库存调拨情况"));

    QWidget* t1 = TabSheet1;
    Label1 = named(new QLabel(QStringLiteral("库存调拨"), t1), "Label1");
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = named(new QLabel(kNumberCaption, t1), "Label2");
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    ComboBox1->setMinimumWidth(110);
    ComboBox2 = named(new QComboBox(t1), "ComboBox2");
    ComboBox2->setMinimumWidth(110);
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    BitBtn1 = ui::namedButton(QStringLiteral("添加商品"), QStringLiteral("BitBtn1"), t1, ui::kNoAutoDefault);
    BitBtn5 = ui::namedButton(QStringLiteral("数据导入"), QStringLiteral("BitBtn5"), t1, ui::kNoAutoDefault);
    SpeedButton8 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("SpeedButton8"), t1, ui::kNoAutoDefault);
    SpeedButton9 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("SpeedButton9"), t1, ui::kNoAutoDefault);
    SpeedButton10 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("SpeedButton10"), t1, ui::kNoAutoDefault);
    DBGrid1 = named(new ui::DataGrid(t1), "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesCentred(true);
    setLineColumns(DBGrid1);
    ComboBox3 = named(new QComboBox(t1), "ComboBox3");
    ComboBox3->setMinimumWidth(110);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), t1);
    // Save and exit belong to the dialog rather than to the first tab, so they stay visible on
    // both tabs.
    BitBtn3 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), this, ui::kNoAutoDefault);

    auto* head = new QGridLayout;
    head->addWidget(Label2, 0, 0, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("调拨日期："), t1), 0, 4);
    head->addWidget(DateEdit1, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("调出仓库："), t1), 1, 0);
    head->addWidget(ComboBox1, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("调入仓库："), t1), 1, 2);
    head->addWidget(ComboBox2, 1, 3);
    head->setColumnStretch(6, 1);
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办人："), t1), 0, 0);
    foot->addWidget(ComboBox3, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), t1), 0, 2);
    foot->addWidget(Edit1, 0, 3);
    foot->setColumnStretch(3, 1);
    auto* l1 = new QVBoxLayout(t1);
    l1->addWidget(Label1, 0, Qt::AlignHCenter);
    l1->addLayout(head);
    l1->addLayout(ui::buttonRow({BitBtn1, BitBtn5, SpeedButton8, SpeedButton9, SpeedButton10, ui::stretch}));
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(foot);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1, 1);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn3, BitBtn4}));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    TabSheet2->setTypes({queryType()});
    TabSheet2->setColumnWidths(2, {80, 80, 80, 80, 80, 80, 160});
    TabSheet2->setColumnWidths(3, {-1, 80, 80, 80, 120, 60, 80, 80, 60});
    TabSheet2->setColumnWidths(4, {100, 143, 100, 100, 100, 100});
    TabSheet2->setColumnWidths(5, {80, 80, 50, 60, 60, 70, 60, 60, 120});
    TabSheet2->setColumnWidths(6, {70, 80, 70, 100, 60, 60, 60, 60, 60, 250});
    // The query tab knows just the document number; this callback ties it to the transfer slip.
    TabSheet2->Print = [this](const QString& number) { PrintStored(number); };

    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &TkcdbForm::DateEdit1Change);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkcdbForm::BitBtn1Click);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TkcdbForm::BitBtn5Click);
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TkcdbForm::SpeedButton8Click);
    // A double click on a line edits it, like the change button.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton8Click(); });
    ui::on(SpeedButton9, &QPushButton::clicked, this, &TkcdbForm::SpeedButton9Click);
    ui::on(SpeedButton10, &QPushButton::clicked, this, &TkcdbForm::SpeedButton10Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TkcdbForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TkcdbForm::BitBtn4Click);
    ui::on(TabSheet2->SpeedButton4, &QPushButton::clicked, this, [this] {
        CloseDatasets();
        accept();
    });
    // the close box leaves as "退出" does, with its question about unsaved lines
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
    ui::EnterAsTab::install(this);
}

// Prepares a fresh transfer, then shows the dialog. Entries left from an earlier opening would
// otherwise still be there.
void TkcdbForm::OpenTransfer() {
    auto& dm = korvexsDMForm();
    FillWarehouseChoices(ComboBox1);
    FillWarehouseChoices(ComboBox2);
    FillEmployeeChoices(ComboBox3);
    // Neither warehouse nor handler is proposed, so the user must choose all three: SaveDocument
    // refuses empty ones.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
    ComboBox3->setCurrentIndex(-1);
    Edit1->clear();
    {
        // Keeps DateEdit1Change from fetching a number here; ShowNextNumber does it below, once
        // the date is set.
        const QSignalBlocker quietDate(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    TabSheet2->Reset();
    Label2->setText(kNumberCaption);
    ShowNextNumber();
    // The dataset is closed while its table is emptied through the connection, then opened again
    // so the grid starts without rows.
    dm.ADODS_tmpjhd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
    dm.ADODS_tmpjhd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpjhd);
    setLineColumns(DBGrid1);
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

void TkcdbForm::ShowNextNumber() { ShowDocumentNumber(Label2, stockKindInfo(StockKind::Transfer).family, DateEdit1); }

void TkcdbForm::DateEdit1Change() { ShowNextNumber(); }

// The picker gets the box of the outgoing warehouse, as that is where the goods are taken from.
void TkcdbForm::BitBtn1Click() { OpenStockPicker(kTransferPickerCaller, ComboBox1); }

void TkcdbForm::BitBtn5Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpjhd;
    // Tells the import where to go on: with 3 lines present it passes 4, and with none, or with
    // the dataset closed, 1.
    const int count = lines.isOpen() ? lines.recordCount() : 0;
    forms::get<TsjdrForm>().OpenForMode(kTransferImportMode, QStringLiteral("调拨单导入"), count + 1);
}

void TkcdbForm::SpeedButton8Click() { EditStockLine(korvexsDMForm().ADODS_tmpjhd); }

void TkcdbForm::SpeedButton9Click() {
    auto& lines = korvexsDMForm().ADODS_tmpjhd;
    try {
        DeleteWorkingLine(lines);
    } catch (const db::Error& e) {
        // Reads the rows again after a failed delete, so the grid matches the table.
        lines.refresh();
        ui::error(e.text());
    }
}

// Prints the transfer as entered, before any save. Both warehouses must be chosen because the slip
// names them; a missing handler doesn't stop it.
void TkcdbForm::SpeedButton10Click() {
    const QString from = ComboBox1->currentText().trimmed();
    const QString to = ComboBox2->currentText().trimmed();
    if (from.isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("调出仓库不能为空！"));
        return;
    }
    if (to.isEmpty()) {
        ui::refuse(ComboBox2, QStringLiteral("调入仓库不能为空！"));
        return;
    }
    MovementSlip s;
    s.kind = MovementSlipKind::Transfer;
    s.fromWarehouse = from;
    s.toWarehouse = to;
    s.handler = ComboBox3->currentText().trimmed();
    s.number = NumberOfLabel(Label2);
    s.date = DateEdit1->dateText();
    s.operatorName = app::currentOperator();
    s.remark = Edit1->text().trimmed();   // as typed: the composed remark exists only once saved
    PrintMovementSlip(s, korvexsDMForm().ADODS_tmpjhd);
}

// Checks the header, then the lines, and writes nothing until the user has confirmed. Each refusal
// or error returns false, which leaves the entries in place for correction.
bool TkcdbForm::SaveDocument() {
    auto& dm = korvexsDMForm();
    const QString from = ComboBox1->currentText().trimmed();
    const QString to = ComboBox2->currentText().trimmed();
    const QString handler = ComboBox3->currentText().trimmed();
    if (from.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("调出仓库不能为空！"));
    if (to.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("调入仓库不能为空！"));
    // a transfer within one warehouse moves nothing yet would stand in the ledger as a movement
    if (from == to) return ui::refuse(ComboBox2, QStringLiteral("调出仓库和调入仓库不能相同！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox3, QStringLiteral("经办人不能为空！"));
    StockDocument d;
    d.kind = StockKind::Transfer;
    try {
        // The lines are read once, and this same list is checked below and then saved, so what is
        // stored is exactly what passed the checks.
        d.lines = ReadStockLines(dm.mainADOC, WorkingTable::LoanLines);
        for (size_t i = 0; i < d.lines.size(); ++i) {
            const StockLine& l = d.lines[i];
            // Stops at the first bad line. A code made of blanks counts as empty.
            if (l.code.trimmed().isEmpty()) {
                ui::warn(QStringLiteral("该行商品编号为空，请核查！"));
                return false;
            }
            // One query for each line, since an unknown code would otherwise reach the stored
            // document.
            if (!productExists(dm.mainADOC, l.code.trimmed())) {
                ui::warn(QStringLiteral("该行商品编号不正确，请核查！"));
                return false;
            }
            // only an imported sheet can bring one; it would move stock backwards
            if (l.quantity < 0) {
                ui::warn(QStringLiteral("第%1行商品的数量不能为负数，请核查！").arg(i + 1));
                return false;
            }
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    if (!ui::confirm(kConfirmSave)) return false;
    d.date = DateEdit1->dateText();
    d.warehouse = from;
    d.toWarehouse = to;
    d.handler = handler;
    d.operatorName = app::currentOperator();
    // Builds the stored remark from both warehouse names and the typed text, so it differs from
    // the remark on a slip printed before saving.
    d.remark = TransferRemark(ComboBox1->currentText(), ComboBox2->currentText(), Edit1->text());
    try {
        SaveStockDocument(dm.mainADOC, d);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

// Same close, empty, open order as in OpenTransfer, but the grid keeps the dataset it already has,
// so just the columns are set again.
void TkcdbForm::EmptyWorkingLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpjhd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
    dm.ADODS_tmpjhd.open();
    setLineColumns(DBGrid1);
}

void TkcdbForm::BitBtn3Click() {
    // The second function prepares the next transfer: new number, no remark, no lines. It leaves
    // date, warehouses and handler alone, so a series between the same warehouses needs no new
    // choice.
    SaveAndStartAnother(korvexsDMForm().ADODS_tmpjhd, [this] { return SaveDocument(); }, [this] {
        ShowNextNumber();
        Edit1->clear();
        EmptyWorkingLines();
    });
}

void TkcdbForm::BitBtn4Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpjhd;
    // A closed dataset counts as having no unsaved lines. SaveDocument is passed along so the user
    // can save on the way out; a false result keeps the dialog open.
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedDocument,
                               [this] { return SaveDocument(); }))
        return;
    // Closed after the question, because a user who decides to stay needs the lines still open in
    // the grid.
    CloseDatasets();
    accept();
}

// Every view prints the transfer's own stored remark.
void TkcdbForm::PrintStored(const QString& number) {
    PrintStoredMovementSlip(MovementSlipKind::Transfer, number);
}

// Covers the entry lines and the query tab's datasets together, so each way out that calls it
// releases both.
void TkcdbForm::CloseDatasets() {
    korvexsDMForm().ADODS_tmpjhd.close();
    TabSheet2->CloseDatasets();
}

// Closes the datasets when the dialog ends through reject() too, as the exit button does before
// accept().
void TkcdbForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void OpenKcdb() { forms::get<TkcdbForm>().OpenTransfer(); }
