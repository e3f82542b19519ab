/*
 * Runs a two-tab window: one tab enters a loss or overflow document, the other queries stored
 * ones. OpenWriteOff resets the inputs, empties the working table and shows the window modally.
 * While it is open, the lines live in the shared dataset ADODS_tmpbsd, which the grid shows and
 * the edit, delete and print buttons use. SaveDocument reads the lines back from the table and
 * passes them with the header inputs to SaveStockDocument. ComboBox1 decides between loss and
 * overflow on the entry tab, and the number, captions and printout follow it.
 */
#include "stockdocs/bsby.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "purchasing/additems.h"
#include "purchasing/cgjhxgsp.h"
#include "stockdocs/bsbyreport.h"
#include "stockdocs/bsbyxgsp.h"
#include "stockdocs/bsbyzjsp.h"
#include "app/periodquery.h"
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

// Columns are addressed by title, not by position. 商品编号 is hidden but must stay in the dataset,
// because SpeedButton1Click reads it to look up the product.
void setLineColumns(ui::DataGrid* grid) {
    const std::pair<const char*, int> widths[] = {{"序号", 40}, {"商品名称", 120}, {"单位", 60}, {"规格型号", 80},
                                                  {"颜色", 60}, {"数量", 60},     {"备注", 180}};
    for (const auto& [column, width] : widths) grid->setColumnWidth(QString::fromUtf8(column), width);
    grid->setColumnHidden(QStringLiteral("商品编号"));
}

// Bundles what the query tab needs for one kind: captions, the name of the number and five
// datasets. The members are filled by position, so both branches must list the datasets in the
// same order.
PeriodQueryType queryType(bool overflow) {
    auto& dm = korvexsDMForm();
    if (!overflow)
        return {QStringLiteral("商品报损"), QStringLiteral("报损时间："), QStringLiteral("报损单号"), QStringLiteral("bsdh"),
                &dm.ADOQ_bsd, &dm.ADOQ_bsdmxQ, &dm.ADOQ_bsdhz, &dm.ADOQ_bsdhzmx, &dm.ADOQ_bsdmx};
    return {QStringLiteral("商品报溢"), QStringLiteral("报溢时间："), QStringLiteral("报溢单号"), QStringLiteral("bydh"),
            &dm.ADOQ_byd, &dm.ADOQ_bydmxQ, &dm.ADOQ_bydhz, &dm.ADOQ_bydhzmx, &dm.ADOQ_bydmx};
}

}  // namespace

TbsbyForm::TbsbyForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("bsbyForm"));
    setWindowTitle(QStringLiteral("商品报损/报溢"));
    resize(760, 560);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new StockPeriodQuery(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("报损/报溢"));
    PageControl1->addTab(TabSheet2, QStringLiteral("报损/报溢查询"));

    QWidget* t1 = TabSheet1;
    Label1 = named(new QLabel(QStringLiteral("商品报损"), t1), "Label1");
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = named(new QLabel(kNumberCaption, t1), "Label2");
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    ComboBox1->addItems({QStringLiteral("商品报损"), QStringLiteral("商品报溢")});
    ComboBox2 = named(new QComboBox(t1), "ComboBox2");
    ComboBox2->setMinimumWidth(110);
    Label5 = named(new QLabel(QStringLiteral("报损日期："), t1), "Label5");
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    BitBtn1 = ui::namedButton(QStringLiteral("添加商品"), QStringLiteral("BitBtn1"), t1, ui::kNoAutoDefault);
    SpeedButton1 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("SpeedButton1"), t1, ui::kNoAutoDefault);
    SpeedButton2 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("SpeedButton2"), t1, ui::kNoAutoDefault);
    SpeedButton5 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("SpeedButton5"), t1, ui::kNoAutoDefault);
    DBGrid1 = named(new ui::DataGrid(t1), "DBGrid1");
    DBGrid1->setRowSelect(true);
    DBGrid1->setReadOnly(true);
    DBGrid1->setTitlesCentred(true);
    setLineColumns(DBGrid1);
    ComboBox3 = named(new QComboBox(t1), "ComboBox3");
    ComboBox3->setMinimumWidth(110);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), t1);
    BitBtn3 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn3"), t1, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), t1, ui::kNoAutoDefault);

    auto* head = new QGridLayout;
    head->addWidget(Label2, 0, 0, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("单据类型："), t1), 0, 2);
    head->addWidget(ComboBox1, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("仓库名称："), t1), 1, 0);
    head->addWidget(ComboBox2, 1, 1);
    head->addWidget(Label5, 1, 2);
    head->addWidget(DateEdit1, 1, 3);
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办人："), t1), 0, 0);
    foot->addWidget(ComboBox3, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), t1), 0, 2);
    foot->addWidget(Edit1, 0, 3);
    foot->setColumnStretch(3, 1);
    auto* l1 = new QVBoxLayout(t1);
    l1->addWidget(Label1, 0, Qt::AlignHCenter);
    l1->addLayout(head);
    l1->addLayout(ui::buttonRow({BitBtn1, SpeedButton1, SpeedButton2, SpeedButton5, ui::stretch}));
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(foot);
    l1->addLayout(ui::buttonRow({ui::stretch, BitBtn3, BitBtn4}));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    // The order fixes the type index, 0 for loss and 1 for overflow; PrintStored relies on it to
    // turn typeIndex() back into a kind.
    TabSheet2->setTypes({queryType(false), queryType(true)});
    TabSheet2->setColumnWidths(2, {80, 80, 80, 80, 80, 240});
    TabSheet2->setColumnWidths(3, {-1, 70, 100, 50, 50, 60, 50, 70, 50, 138});
    TabSheet2->setColumnWidths(4, {100, 140, 100, 100, 100, 100});
    TabSheet2->setColumnWidths(5, {80, 70, 70, 70, 70, 70, 70, 140});
    TabSheet2->setColumnWidths(6, {70, 80, 70, 100, 60, 60, 60, 60, 200});
    TabSheet2->Print = [this](const QString& number) { PrintStored(number); };

    ui::on(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &TbsbyForm::DateEdit1Change);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TbsbyForm::BitBtn1Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TbsbyForm::SpeedButton1Click);
    // A double click on any cell edits the current row, so the cell position is not needed.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton1Click(); });
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TbsbyForm::SpeedButton2Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TbsbyForm::SpeedButton5Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TbsbyForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TbsbyForm::BitBtn4Click);
    // Leaving from the query tab does not go through BitBtn4Click, so there is no question about
    // unsaved lines; the datasets are closed and the dialog ends.
    ui::on(TabSheet2->SpeedButton4, &QPushButton::clicked, this, [this] {
        CloseDatasets();
        accept();
    });
    ui::EnterAsTab::install(this);
    // An exit caught by the guard takes the same way as the 退出 button, including its check for
    // unsaved lines.
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

// Any index other than 1 counts as a loss, including -1 when nothing is selected.
StockKind TbsbyForm::kind() const { return ComboBox1->currentIndex() == 1 ? StockKind::Overflow : StockKind::Loss; }

void TbsbyForm::OpenWriteOff() {
    auto& dm = korvexsDMForm();
    FillWarehouseChoices(ComboBox2);
    FillEmployeeChoices(ComboBox3);
    // Index -1 leaves warehouse and handler unselected, so SaveDocument refuses until the operator
    // has chosen both.
    ComboBox2->setCurrentIndex(-1);
    ComboBox3->setCurrentIndex(-1);
    Edit1->clear();
    {
        // Either change signal would run ShowNextNumber through its handler. Blocking both means
        // the number is fetched just once below, when kind and date are final. ComboBox1Change
        // does not run either, which is why Label1 and Label5 are set by hand further down.
        const QSignalBlocker quietKind(ComboBox1);
        const QSignalBlocker quietDate(DateEdit1);
        ComboBox1->setCurrentIndex(0);
        DateEdit1->setDate(QDate::currentDate());
    }
    TabSheet2->Reset();
    Label2->setText(kNumberCaption);
    ShowNextNumber();
    // The rows are removed through the connection, not through the dataset. It is closed first and
    // opened again afterwards so that it loads the emptied table instead of holding on to old
    // rows.
    dm.ADODS_tmpbsd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::LossGainLines);
    dm.ADODS_tmpbsd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpbsd);
    Label1->setText(QStringLiteral("商品报损"));
    Label5->setText(QStringLiteral("报损日期："));
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The number depends on the family of the current kind and on the date in DateEdit1, so this has
// to run again whenever either changes, and after a save.
void TbsbyForm::ShowNextNumber() { ShowDocumentNumber(Label2, stockKindInfo(kind()).family, DateEdit1); }

// Keeps the heading and date caption in step with the kind, and renews the number because its
// family is taken from the kind.
void TbsbyForm::ComboBox1Change() {
    const bool overflow = kind() == StockKind::Overflow;
    Label1->setText(overflow ? QStringLiteral("商品报溢") : QStringLiteral("商品报损"));
    Label5->setText(overflow ? QStringLiteral("报溢日期：") : QStringLiteral("报损日期："));
    ShowNextNumber();
}

void TbsbyForm::DateEdit1Change() { ShowNextNumber(); }

// The warehouse has to be chosen first, because it is handed on to the next window together with
// the kind.
void TbsbyForm::BitBtn1Click() {
    const QString warehouse = ComboBox2->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox2, QStringLiteral("仓库名称不能为空！"));
        return;
    }
    forms::get<TbsbyzjspForm>().OpenForWriteOff(warehouse, kind());
}

// Looks the product up again by its code, so the dialog shows the product data and total stock
// from that lookup, while quantity and remark come from the current line. If the dataset is closed
// or empty, or the lookup gives no product, nothing opens.
void TbsbyForm::SpeedButton1Click() {
    auto& lines = korvexsDMForm().ADODS_tmpbsd;
    if (!lines.isOpen() || lines.isEmpty()) return;
    const auto product = ReadLineProduct(lines.fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    auto& d = forms::get<TbsbyxgspForm>();
    d.Fill(*product, FormatGeneral(product->totalStock), FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()),
           lines.fieldText(QStringLiteral("备注")));
    // The dialog also serves picked lines, so the mode must be set before it is shown. This value
    // makes its writeLine edit the current row of ADODS_tmpbsd.
    d.LineMode = kWorkingWriteOffLine;
    d.IsNew = false;
    d.setWindowTitle(QStringLiteral("修改商品信息"));
    ui::showModal(&d);
}

void TbsbyForm::SpeedButton2Click() {
    auto& lines = korvexsDMForm().ADODS_tmpbsd;
    try {
        DeleteWorkingLine(lines);
    } catch (const db::Error& e) {
        // After a failed delete the dataset is reloaded before the message appears, so the grid
        // behind it shows the rows as they are stored.
        lines.refresh();
        ui::error(e.text());
    }
}

// Prints the document as it stands in the window, saved or not, from the working lines. Only the
// warehouse is required; a missing handler or remark is passed on as empty text. The number is
// read back from the caption in Label2, so the slip carries the one on screen.
void TbsbyForm::SpeedButton5Click() {
    const QString warehouse = ComboBox2->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox2, QStringLiteral("仓库名称不能为空！"));
        return;
    }
    WriteOffPrintout p;
    p.kind = kind();
    p.warehouse = warehouse;
    p.handler = ComboBox3->currentText().trimmed();
    p.number = NumberOfLabel(Label2);
    p.date = DateEdit1->dateText();
    p.operatorName = app::currentOperator();
    p.remark = Edit1->text().trimmed();
    PrintWriteOff(p, korvexsDMForm().ADODS_tmpbsd);
}

// The checks come before the question, so the operator is not asked to confirm a document that
// lacks a warehouse or handler. Reading the lines and saving share one try block: a database error
// in either is shown and gives false, and the working lines are not cleared here, so the save can
// be tried again.
bool TbsbyForm::SaveDocument() {
    auto& dm = korvexsDMForm();
    const QString warehouse = ComboBox2->currentText().trimmed();
    const QString handler = ComboBox3->currentText().trimmed();
    if (warehouse.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("仓库名称不能为空！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox3, QStringLiteral("经办人不能为空！"));
    if (!ui::confirm(kConfirmSave)) return false;
    StockDocument d;
    d.kind = kind();
    d.date = DateEdit1->dateText();
    d.warehouse = warehouse;
    d.handler = handler;
    d.operatorName = app::currentOperator();
    d.remark = Edit1->text().trimmed();
    try {
        // Read from the working table through the connection and not from the grid, so what counts
        // is what has been posted there.
        d.lines = ReadStockLines(dm.mainADOC, WorkingTable::LossGainLines);
        SaveStockDocument(dm.mainADOC, d);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

// Follows the same order of closing, emptying and opening as OpenWriteOff, then applies the column
// widths and the hidden column again.
void TbsbyForm::EmptyWorkingLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpbsd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::LossGainLines);
    dm.ADODS_tmpbsd.open();
    setLineColumns(DBGrid1);
}

// Hands over two steps: the save, whose result tells whether it succeeded, and the reset for the
// next document. The reset renews the number, remark and lines but keeps kind, date, warehouse and
// handler, so several documents for one warehouse can be entered in a row.
void TbsbyForm::BitBtn3Click() {
    SaveAndStartAnother(korvexsDMForm().ADODS_tmpbsd, [this] { return SaveDocument(); }, [this] {
        ShowNextNumber();
        Edit1->clear();
        EmptyWorkingLines();
    });
}

// Rows in the open working dataset count as unsaved, since the reset after 保存 empties the table.
// When LeaveWithUnsavedLines gives false, the window and its datasets stay open.
void TbsbyForm::BitBtn4Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpbsd;
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedDocument,
                               [this] { return SaveDocument(); }))
        return;
    CloseDatasets();
    accept();
}

// Every view prints the document's own stored remark, not a selected line's.
void TbsbyForm::PrintStored(const QString& number) {
    // The kind comes from the query tab and not from ComboBox1, as the two tabs can stand on
    // different kinds. The local variable hides the method kind() here.
    const StockKind kind = TabSheet2->typeIndex() == 1 ? StockKind::Overflow : StockKind::Loss;
    PrintStoredWriteOff(kind, number);
}

// Must be called on each way out, because ADODS_tmpbsd belongs to the shared data module and does
// not close with this window.
void TbsbyForm::CloseDatasets() {
    korvexsDMForm().ADODS_tmpbsd.close();
    TabSheet2->CloseDatasets();
}

// QDialog's own close handling ends in reject(), so the datasets are closed here too. The other
// exits leave through accept() and call CloseDatasets themselves.
void TbsbyForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void OpenBsby() { forms::get<TbsbyForm>().OpenWriteOff(); }
