/*
 * Runs the modal window for slips that move goods from one warehouse to another, with a second
 * page that queries stored slips. The lines of the slip being entered live in a working table
 * shown through ADODS_tmpjhd, while warehouses, handler, date and remark live in the controls.
 * OpenRequisition empties both before the window is shown; the picker and the import window are
 * opened from here, and SaveSlip joins the two halves into one Requisition. Saving is reached from
 * the save button and from the question asked on leaving. Printing has two paths, one from the
 * controls and working lines, the other from the stored slip, and both end in PrintMovementSlip.
 */
#include "production/lltl.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/periodquery.h"
#include "app/session.h"
#include "app/sjdr.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "loans/khjhzjsp.h"
#include "production/lltldoc.h"
#include "production/lltlreport.h"
#include "purchasing/additems.h"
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

// Columns are addressed by their titles, so their order in the query does not matter. The product
// code is hidden but stays in the dataset. It has to be called again after the dataset is set or
// reopened.
void setLineColumns(ui::DataGrid* grid) {
    const std::pair<const char*, int> widths[] = {{"序号", 50}, {"商品名称", 180}, {"单位", 80},
                                                  {"规格型号", 130}, {"颜色", 80}, {"数量", 80}};
    for (const auto& [column, width] : widths) grid->setColumnWidth(QString::fromUtf8(column), width);
    grid->setColumnHidden(QStringLiteral("商品编号"));
}

// The entries are matched by position, so their order must follow PeriodQueryType. The datasets
// are passed as pointers into the data module, which keeps owning them.
PeriodQueryType queryType() {
    auto& dm = korvexsDMForm();
    return {QStringLiteral("领料退料"), QStringLiteral("领退时间："), QStringLiteral("领退单号"), QStringLiteral("ltdh"),
            &dm.ADOQ_ltd, &dm.ADOQ_ltdmxQ, &dm.ADOQ_ltdhz, &dm.ADOQ_ltdhzmx, &dm.ADOQ_ltdmx};
}

}  // namespace

TlltlForm::TlltlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("lltlForm"));
    setWindowTitle(QStringLiteral("领料退料"));
    setFixedSize(712, 526);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new StockPeriodQuery(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("领料退料单"));
    PageControl1->addTab(TabSheet2, QStringLiteral("领料退料情况"));

    QWidget* t1 = TabSheet1;
    Label1 = named(new QLabel(QStringLiteral("领料退料"), t1), "Label1");
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = named(new QLabel(kNumberCaption, t1), "Label2");
    QFont bold = Label2->font();
    bold.setBold(true);
    Label2->setFont(bold);
    Label2->setStyleSheet(QStringLiteral("color: red"));
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    ComboBox1->setMinimumWidth(110);
    ComboBox2 = named(new QComboBox(t1), "ComboBox2");
    ComboBox2->setMinimumWidth(110);
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    BitBtn1 = ui::namedButton(QStringLiteral("添加商品"), QStringLiteral("BitBtn1"), t1, ui::kNoAutoDefault);
    BitBtn9 = ui::namedButton(QStringLiteral("数据导入"), QStringLiteral("BitBtn9"), t1, ui::kNoAutoDefault);
    SpeedButton1 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("SpeedButton1"), t1, ui::kNoAutoDefault);
    SpeedButton5 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("SpeedButton5"), t1, ui::kNoAutoDefault);
    SpeedButton6 = ui::namedButton(QStringLiteral("打印"), QStringLiteral("SpeedButton6"), t1, ui::kNoAutoDefault);
    DBGrid1 = named(new ui::DataGrid(t1), "DBGrid1");
    DBGrid1->setRowSelect(true);
    // Lines cannot be typed into the grid; they change through the buttons and a double click,
    // which opens the same line editing as SpeedButton1.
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
    head->addWidget(new QLabel(QStringLiteral("领退日期："), t1), 0, 4);
    head->addWidget(DateEdit1, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("领出仓库："), t1), 1, 0);
    head->addWidget(ComboBox1, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("领入仓库："), t1), 1, 2);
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
    l1->addLayout(ui::buttonRow({BitBtn1, BitBtn9, SpeedButton1, SpeedButton5, SpeedButton6, ui::stretch}));
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(foot);
    l1->addLayout(ui::buttonRow({ui::stretch, BitBtn3, BitBtn4}));
    (new QVBoxLayout(this))->addWidget(PageControl1, 1);

    TabSheet2->setTypes({queryType()});
    TabSheet2->Label13->setText(QStringLiteral("商品领退明细："));
    TabSheet2->setColumnWidths(2, {80, 80, 80, 80, 80, 80, 160});
    TabSheet2->setColumnWidths(3, {-1, 80, 80, 80, 120, 60, 80, 80, 60});
    TabSheet2->setColumnWidths(4, {100, 143, 100, 100, 100, 100});
    TabSheet2->setColumnWidths(5, {80, 80, 50, 60, 60, 70, 60, 60, 120});
    TabSheet2->setColumnWidths(6, {70, 80, 70, 100, 60, 60, 60, 60, 60, 250});
    // The query page hands over a slip number and leaves the printing to this window. Capturing
    // `this` is sound because the page is a descendant of the window and is destroyed with it.
    TabSheet2->Print = [this](const QString& number) { PrintStored(number); };

    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &TlltlForm::DateEdit1Change);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TlltlForm::BitBtn1Click);
    ui::on(BitBtn9, &QPushButton::clicked, this, &TlltlForm::BitBtn9Click);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TlltlForm::SpeedButton1Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton1Click(); });
    ui::on(SpeedButton5, &QPushButton::clicked, this, &TlltlForm::SpeedButton5Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TlltlForm::SpeedButton6Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TlltlForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TlltlForm::BitBtn4Click);
    ui::on(TabSheet2->SpeedButton4, &QPushButton::clicked, this, [this] {
        CloseDatasets();
        accept();
    });
    // the close box leaves as "退出" does, with its question about unsaved lines
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
    ui::EnterAsTab::install(this);
}

void TlltlForm::OpenRequisition() {
    auto& dm = korvexsDMForm();
    FillWarehouseChoices(ComboBox1);
    FillWarehouseChoices(ComboBox2);
    FillEmployeeChoices(ComboBox3);
    // Index -1 leaves currentText() empty, so the checks before saving insist on a deliberate
    // choice instead of accepting the first entry of each list.
    ComboBox1->setCurrentIndex(-1);
    ComboBox2->setCurrentIndex(-1);
    ComboBox3->setCurrentIndex(-1);
    Edit1->clear();
    {
        // Without the blocker a changed date would run DateEdit1Change in the middle of the
        // preparation. An unchanged date would emit nothing at all, so the number is asked for
        // explicitly below in either case.
        const QSignalBlocker quietDate(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    TabSheet2->Reset();
    ShowNextNumber();
    // The dataset is closed while its table is emptied and opened afterwards, so the grid starts
    // without lines that an earlier slip left behind.
    dm.ADODS_tmpjhd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
    dm.ADODS_tmpjhd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpjhd);
    setLineColumns(DBGrid1);
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The number depends on the chosen date, so it is determined again when the date changes. It
// serves display and the printout of an unsaved slip: SaveSlip does not pass it on to
// SaveRequisition.
void TlltlForm::ShowNextNumber() { ShowDocumentNumber(Label2, DocumentFamily::Requisition, DateEdit1); }

void TlltlForm::DateEdit1Change() { ShowNextNumber(); }

void TlltlForm::BitBtn1Click() { OpenStockPicker(kRequisitionPickerCaller, ComboBox1); }

void TlltlForm::BitBtn9Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpjhd;
    const int count = lines.isOpen() ? lines.recordCount() : 0;
    // The last argument is the number following the existing lines: three lines give 4, an empty
    // or closed list gives 1.
    forms::get<TsjdrForm>().OpenForMode(kRequisitionImportMode, QStringLiteral("领料单导入"), count + 1);
}

void TlltlForm::SpeedButton1Click() { EditStockLine(korvexsDMForm().ADODS_tmpjhd); }

void TlltlForm::SpeedButton5Click() {
    auto& lines = korvexsDMForm().ADODS_tmpjhd;
    try {
        DeleteWorkingLine(lines);
    } catch (const db::Error& e) {
        // Read again before the message appears, so the grid behind it already shows what the
        // table holds.
        lines.refresh();
        ui::error(e.text());
    }
}

// Prints the slip as it stands on the screen, saved or not. Both warehouses are required, but
// unlike in SaveSlip the handler may be empty and the lines are not checked.
void TlltlForm::SpeedButton6Click() {
    const QString from = ComboBox1->currentText().trimmed();
    const QString to = ComboBox2->currentText().trimmed();
    if (from.isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("领出仓库不能为空！"));
        return;
    }
    if (to.isEmpty()) {
        ui::refuse(ComboBox2, QStringLiteral("领入仓库不能为空！"));
        return;
    }
    auto& lines = korvexsDMForm().ADODS_tmpjhd;
    if (!lines.isOpen()) lines.open();
    MovementSlip s;
    s.kind = MovementSlipKind::Requisition;
    s.fromWarehouse = from;
    s.toWarehouse = to;
    s.handler = ComboBox3->currentText().trimmed();
    // Taken from the label, so the paper carries the number that was on display at the time of
    // printing.
    s.number = NumberOfLabel(Label2);
    s.date = DateEdit1->dateText();
    s.operatorName = app::currentOperator();
    s.remark = Edit1->text().trimmed();   // as typed: the composed remark exists only once saved
    PrintMovementSlip(s, lines);
}

// Checks run from cheap to costly: the controls first, then the lines in the database, and last
// the question to the user. A refusal, a "no" or a database error ends the attempt with the
// controls and working lines untouched, so the user can correct the slip and try again.
bool TlltlForm::SaveSlip() {
    auto& dm = korvexsDMForm();
    const QString from = ComboBox1->currentText().trimmed();
    const QString to = ComboBox2->currentText().trimmed();
    const QString handler = ComboBox3->currentText().trimmed();
    if (from.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("领出仓库不能为空！"));
    if (to.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("领入仓库不能为空！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox3, QStringLiteral("经办人不能为空！"));
    Requisition r;
    try {
        // Lines are read from the working table and not from the grid's dataset, so what is
        // checked is what will be saved.
        r.lines = ReadRequisitionLines(dm.mainADOC);
        const QString refusal = RequisitionLineRefusal(dm.mainADOC, r.lines);
        if (!refusal.isEmpty()) {
            ui::warn(refusal);
            return false;
        }
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    // Asked after the line check, so the user is not made to confirm a slip that would then be
    // refused.
    if (!ui::confirm(kConfirmSave)) return false;
    r.date = DateEdit1->dateText();
    r.fromWarehouse = from;
    r.toWarehouse = to;
    r.handler = handler;
    r.operatorName = app::currentOperator();
    // The stored remark is composed from both warehouses and the typed text. A printout made
    // before saving therefore shows a different remark from one made later by PrintStored.
    r.remark = RequisitionRemark(ComboBox1->currentText(), ComboBox2->currentText(), Edit1->text());
    try {
        SaveRequisition(dm.mainADOC, r);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

// The grid keeps its dataset here, so unlike in OpenRequisition it needs no new setDataset, only
// its column settings once more.
void TlltlForm::EmptyWorkingLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpjhd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
    dm.ADODS_tmpjhd.open();
    setLineColumns(DBGrid1);
}

void TlltlForm::BitBtn3Click() {
    // The first callback saves, the second prepares the next slip. The number is asked for after
    // saving so that it can take the slip just stored into account. Warehouses, handler and date
    // keep their values for the next slip.
    SaveAndStartAnother(korvexsDMForm().ADODS_tmpjhd, [this] { return SaveSlip(); }, [this] {
        ShowNextNumber();
        Edit1->clear();
        EmptyWorkingLines();
    });
}

void TlltlForm::BitBtn4Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpjhd;
    // Unsaved work means lines in the working list: a chosen warehouse or a typed remark alone
    // does not raise the question. A false result keeps the window open with its datasets as they
    // are.
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedDocument,
                               [this] { return SaveSlip(); }))
        return;
    CloseDatasets();
    accept();
}

// Prints from the stored rows alone, so an unsaved slip on the first page has no influence. A
// number without a stored header is passed over silently.
void TlltlForm::PrintStored(const QString& number) {
    auto& dm = korvexsDMForm();
    const auto header = dm.mainADOC.readRow(
        QStringLiteral("select [领退单号],[领退日期],[领出仓库],[领入仓库],[经办人],[操作员],[备注] from [领退单] "
                       "where [领退单号]=:ltdh"),
        {{"ltdh", number}});
    if (!header) return;
    // This dataset serves the printing alone and remains open afterwards, until the next printout
    // or CloseDatasets closes it.
    dm.ADOQ_ltdmxxx.close();
    dm.ADOQ_ltdmxxx.param(QStringLiteral("ltdh"), number).open();
    MovementSlip s;
    s.kind = MovementSlipKind::Requisition;
    // Header values are read by position, so the indexes 0 to 6 must follow the column order of
    // the select above.
    s.number = (*header)[0].toString();
    s.date = (*header)[1].toString();
    s.fromWarehouse = (*header)[2].toString();
    s.toWarehouse = (*header)[3].toString();
    s.handler = (*header)[4].toString();
    s.operatorName = (*header)[5].toString();
    s.remark = (*header)[6].toString();
    PrintMovementSlip(s, dm.ADOQ_ltdmxxx);
}

// Closes the views but leaves the rows in the working table; they are removed when the window is
// next opened through OpenRequisition.
void TlltlForm::CloseDatasets() {
    korvexsDMForm().ADODS_tmpjhd.close();
    TabSheet2->CloseDatasets();
    korvexsDMForm().ADOQ_ltdmxxx.close();
}

// Asks nothing about unsaved lines: that question belongs to BitBtn4Click. The datasets are closed
// here too, so a rejected dialog leaves none of them open.
void TlltlForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

void OpenLltl() { forms::get<TlltlForm>().OpenRequisition(); }
