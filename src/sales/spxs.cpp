/*
 * Runs the sales window's two pages, one for entering a new sale and one for working on pending
 * sales. New lines sit in a working table behind ADODS_tmpxsd until TspxsForm::SaveSale has
 * checked the input, asked for the document state and any difference, and passed everything to the
 * free ::SaveSale. The pending page shows the headers in ADODS_dshxsd and the lines of the current
 * header in ADOQ_djmxdjh, so a change of row, filter or list has to be followed by
 * RefreshPendingLines. These datasets live in the shared korvexsDMForm: OpenSale prepares them
 * before showing the window, and CloseDatasets releases them on leaving.
 */
#include "sales/spxs.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "app/sjdr.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "master/xzkh.h"
#include "purchasing/additems.h"
#include "purchasing/cgjhreport.h"
#include "sales/registration.h"
#include "sales/salesave.h"
#include "sales/spxsdjsh.h"
#include "sales/spxsreport.h"
#include "sales/spxsxgsp.h"
#include "sales/spxszjsp.h"
#include "sales/wlzwkhreport.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Used as the document number when no pending row is current, so that the line query still opens
// and gives DBGrid3 its columns, but without lines as long as no document bears this number.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
const QString kConfirmSave = QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

using ui::named;

// The value travels as a bound parameter, so a quote typed into a customer name cannot break the
// SQL. param must match the placeholder in sql without its colon.
bool exists(const QString& sql, const QString& param, const QString& value) {
    return korvexsDMForm().mainADOC.readRow(sql, {{param, value}}).has_value();
}

}  // namespace

// Builds both pages and connects the handlers last, so that setting up the widgets triggers none
// of them. No data is loaded here; that is left to OpenSale, which runs for each visit.
TspxsForm::TspxsForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("spxsForm"));
    setWindowTitle(QStringLiteral("商品销售"));
    resize(860, 600);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("商品销售"));
    PageControl1->addTab(TabSheet2, QStringLiteral("待审核销售单(订单)"));

    // ---- 商品销售
    QWidget* t1 = TabSheet1;
    Label1 = named(new QLabel(QStringLiteral("商品销售"), t1), "Label1");
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = named(new QLabel(kNumberCaption, t1), "Label2");
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    Edit1 = named(new QLineEdit(t1), "Edit1");
    SpeedButton1 = button(t1, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("选择客户"));
    SpeedButton1->setFixedWidth(32);
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    DBGrid1 = ui::documentGrid(t1, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {40, 150, 50, 100, 50, 50, 50, 50, 60});
    // Only hidden from view: the code stays in the dataset, where SaveSale reads it to check each
    // line.
    DBGrid1->setColumnHidden(QStringLiteral("商品编号"));
    BitBtn1 = button(t1, "BitBtn1", QStringLiteral("添加商品"));
    BitBtn2 = button(t1, "BitBtn2", QStringLiteral("数据导入"));
    SpeedButton8 = button(t1, "SpeedButton8", QStringLiteral("修改"));
    SpeedButton9 = button(t1, "SpeedButton9", QStringLiteral("删除"));
    SpeedButton10 = button(t1, "SpeedButton10", QStringLiteral("打印"));
    CurrencyEdit1 = named(new ui::CurrencyEdit(t1, 2), "CurrencyEdit1");
    // The amount due follows the lines through LinesChanged and cannot be typed. The received
    // amount beside it stays editable.
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit2 = named(new ui::CurrencyEdit(t1, 2), "CurrencyEdit2");
    ui::markNotNegative(CurrencyEdit2);
    ComboBox2 = named(new QComboBox(t1), "ComboBox2");
    ComboBox2->setMinimumWidth(110);
    Edit2 = named(new QLineEdit(t1), "Edit2");
    Edit3 = named(new QLineEdit(t1), "Edit3");
    BitBtn3 = button(t1, "BitBtn3", QStringLiteral("保存"));
    BitBtn4 = button(t1, "BitBtn4", QStringLiteral("退出"));

    auto* head = new QGridLayout;
    head->addWidget(Label1, 0, 0, 1, 4, Qt::AlignHCenter);
    head->addWidget(new QLabel(QStringLiteral("销售日期："), t1), 1, 0);
    head->addWidget(DateEdit1, 1, 1);
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    head->addWidget(new QLabel(QStringLiteral("客户名称："), t1), 2, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(Edit1, 1);
    customer->addWidget(SpeedButton1);
    head->addLayout(customer, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("出货仓库："), t1), 2, 2);
    head->addWidget(ComboBox1, 2, 3);
    auto* lineButtons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2}) lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    for (QPushButton* b : {SpeedButton8, SpeedButton9, SpeedButton10}) lineButtons->addWidget(b);
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("应收金额："), t1), 0, 0);
    foot->addWidget(CurrencyEdit1, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("实收金额："), t1), 0, 2);
    foot->addWidget(CurrencyEdit2, 0, 3);
    foot->addWidget(new QLabel(QStringLiteral("经办人："), t1), 0, 4);
    foot->addWidget(ComboBox2, 0, 5);
    foot->addWidget(new QLabel(QStringLiteral("原始单号："), t1), 1, 0);
    foot->addWidget(Edit2, 1, 1);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), t1), 1, 2);
    foot->addWidget(Edit3, 1, 3, 1, 3);
    auto* saveButtons = ui::buttonRow({ui::stretch, BitBtn3, BitBtn4});
    auto* l1 = new QVBoxLayout(t1);
    l1->addLayout(head);
    l1->addLayout(lineButtons);
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(foot);
    l1->addLayout(saveButtons);

    // ---- 待审核销售单(订单)
    QWidget* t2 = TabSheet2;
    SpeedButton2 = button(t2, "SpeedButton2", QStringLiteral("查看单据"));
    SpeedButton3 = button(t2, "SpeedButton3", QStringLiteral("删除单据"));
    SpeedButton4 = button(t2, "SpeedButton4", QStringLiteral("单据审核"));
    SpeedButton6 = button(t2, "SpeedButton6", QStringLiteral("打印"));
    SpeedButton7 = button(t2, "SpeedButton7", QStringLiteral("退出"));
    Edit4 = named(new QLineEdit(t2), "Edit4");
    BitBtn5 = button(t2, "BitBtn5", QStringLiteral("查询"));
    DBGrid2 = ui::documentGrid(t2, "DBGrid2");
    ui::setColumnWidths(DBGrid2, {90, 70, 100, 60, 60, 60, 60, 60, 60, 60, 50, 70, 150});
    // Finds the column by field name at each call, so the red text stays on 状态 even if the query's
    // column order changes.
    DBGrid2->setColourRule([](const db::Dataset& ds, int, int column) {
        ui::CellColours c;
        if (column == ds.fieldIndex(QStringLiteral("状态"))) c.text = Qt::red;
        return c;
    });
    Label21 = named(new QLabel(t2), "Label21");
    SpeedButton11 = button(t2, "SpeedButton11", QStringLiteral("新增商品"));
    SpeedButton12 = button(t2, "SpeedButton12", QStringLiteral("修改商品"));
    SpeedButton13 = button(t2, "SpeedButton13", QStringLiteral("删除商品"));
    DBGrid3 = ui::documentGrid(t2, "DBGrid3");
    // Columns 0 and 5 are hidden, so the widths are set in two runs: four from column 1 (1 to 4)
    // and five from column 6 (6 to 10). A column added to the query shifts these positions.
    DBGrid3->setColumnHidden(0);
    DBGrid3->setColumnHidden(5);
    ui::setColumnWidths(DBGrid3, {90, 80, 100, 70}, 1);
    ui::setColumnWidths(DBGrid3, {60, 60, 60, 60, 70}, 6);

    auto* topButtons = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, SpeedButton7}) topButtons->addWidget(b);
    topButtons->addStretch(1);
    auto* note = new QLabel(QStringLiteral("说明：\n“待审核”的销售单只有变成“已审核”状态后，\n"
                                           "才会使库存量、帐务等信息发生变化。“已审核”状态\n"
                                           "的单据不允许再修改，“待审核”的允许修改。"),
                            t2);
    auto* search = new QVBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("请输入单据相关信息进行查询："), t2));
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(Edit4, 1);
    searchRow->addWidget(BitBtn5);
    search->addLayout(searchRow);
    auto* info = new QHBoxLayout;
    info->addWidget(note);
    info->addStretch(1);
    info->addLayout(search);
    auto* lower = new QWidget(t2);
    auto* lowerButtons = new QHBoxLayout;
    lowerButtons->addWidget(new QLabel(QStringLiteral("客户名称："), lower));
    lowerButtons->addWidget(Label21, 1);
    for (QPushButton* b : {SpeedButton11, SpeedButton12, SpeedButton13}) lowerButtons->addWidget(b);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(lowerButtons);
    lowerLayout->addWidget(DBGrid3, 1);
    auto* splitter = new QSplitter(Qt::Vertical, t2);
    splitter->addWidget(DBGrid2);
    splitter->addWidget(lower);
    auto* l2 = new QVBoxLayout(t2);
    l2->addLayout(topButtons);
    l2->addLayout(info);
    l2->addWidget(splitter, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &TspxsForm::DateEdit1Change);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TspxsForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TspxsForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TspxsForm::BitBtn2Click);
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TspxsForm::SpeedButton8Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton8Click(); });
    ui::on(SpeedButton9, &QPushButton::clicked, this, &TspxsForm::SpeedButton9Click);
    ui::on(SpeedButton10, &QPushButton::clicked, this, &TspxsForm::SpeedButton10Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TspxsForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TspxsForm::BitBtn4Click);
    // Keeps the lower grid in step: each change of the current header row reloads that document's
    // lines.
    ui::on(DBGrid2, &ui::DataGrid::currentRowChanged, this, [this](int) { DBGrid2RowChanged(); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton2Click(); });
    ui::on(BitBtn5, &QPushButton::clicked, this, &TspxsForm::BitBtn5Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TspxsForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TspxsForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TspxsForm::SpeedButton4Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TspxsForm::SpeedButton6Click);
    ui::on(SpeedButton7, &QPushButton::clicked, this, &TspxsForm::SpeedButton7Click);
    ui::on(SpeedButton11, &QPushButton::clicked, this, &TspxsForm::SpeedButton11Click);
    ui::on(SpeedButton12, &QPushButton::clicked, this, &TspxsForm::SpeedButton12Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton12Click(); });
    ui::on(SpeedButton13, &QPushButton::clicked, this, &TspxsForm::SpeedButton13Click);
    ui::EnterAsTab::install(this);
    // Gives the guard the same handler as the 退出 button, so leaving through it also raises the
    // question about unsaved lines.
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

// ---- opening and the amounts

void TspxsForm::OpenSale() {
    // The fields and datasets are reset on each opening, so that nothing of an earlier sale
    // carries over into the new one.
    auto& dm = korvexsDMForm();
    FillWarehouseChoices(ComboBox1);
    FillEmployeeChoices(ComboBox2);
    // The first warehouse is preselected when there is one, while the handler is left blank, so
    // SaveSale refuses until somebody has been chosen.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(-1);
    Edit1->setText(QStringLiteral("普通客户"));
    Edit2->clear();
    Edit3->clear();
    {
        // Without the blocker a changed date would fire DateEdit1Change and work out the number
        // here as well as in the ShowNextNumber call below.
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    Label21->clear();
    // Has to come after the date is set, since the number is worked out from DateEdit1.
    ShowNextNumber();

    // The table is emptied through the connection, not through the dataset, so the dataset is
    // closed first and reopened afterwards to read the empty table.
    dm.ADODS_tmpxsd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::SaleLines);
    dm.ADODS_tmpxsd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpxsd);

    Edit4->clear();   // the pending list opens unfiltered: no search of the last visit over it
    dm.ADODS_dshxsd.clearFilter();
    ReopenPendingList();
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The label is a preview. SaveSale leaves SaleEntry::number empty, so the number stored is the one
// assigned at save, which may differ if another sale was saved in the meantime.
void TspxsForm::ShowNextNumber() { ShowDocumentNumber(Label2, DocumentFamily::Sale, DateEdit1); }

void TspxsForm::DateEdit1Change() { ShowNextNumber(); }

// delta is the signed change in the lines' total. The received amount is set to the new amount
// due, replacing whatever was typed: with 100 due, 80 received and a delta of -30, both fields
// become 70.
void TspxsForm::LinesChanged(double delta) {
    CurrencyEdit1->setValue(MoneyAdd(CurrencyEdit1->value(), delta));
    CurrencyEdit2->setValue(CurrencyEdit1->value());
}

bool TspxsForm::hasPendingRow() const {
    const auto& pending = korvexsDMForm().ADODS_dshxsd;
    // The open test comes first, so a closed dataset is reported as having no row without being
    // asked whether it is empty.
    return pending.isOpen() && !pending.isEmpty();
}

void TspxsForm::ReopenPendingList() {
    auto& pending = korvexsDMForm().ADODS_dshxsd;
    pending.close();
    pending.open();
    // a grid already over the list follows its reopening; binding it again would lay it out twice
    if (DBGrid2->dataset() != &pending) DBGrid2->setDataset(&pending);
    // After reopening, another row or none may be current, so the label and lines are loaded again
    // even when the grid was already bound.
    RefreshPendingLines();
}

// Loads the lines of the current pending header. The query is closed, given the new number and
// opened again, because the parameter takes effect on opening. With no current row the customer
// label is blank and kPlaceholder stands in for the number.
void TspxsForm::RefreshPendingLines() {
    auto& dm = korvexsDMForm();
    const bool any = hasPendingRow();
    Label21->setText(any ? dm.ADODS_dshxsd.fieldText(QStringLiteral("客户名称")) : QString());
    dm.ADOQ_djmxdjh.close();
    dm.ADOQ_djmxdjh.param(QStringLiteral("djh"), any ? dm.ADODS_dshxsd.fieldText(QStringLiteral("单据号")) : kPlaceholder)
        .open();
    if (DBGrid3->dataset() != &dm.ADOQ_djmxdjh) DBGrid3->setDataset(&dm.ADOQ_djmxdjh);
}

// ---- 商品销售

void TspxsForm::SpeedButton1Click() { forms::get<TxzkhForm>().OpenPartyPicker(kSpxsCustomerCaller); }

// The warehouse must be chosen first, because the product window is opened for that warehouse.
void TspxsForm::BitBtn1Click() {
    const QString warehouse = ComboBox1->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("出货仓库不能为空！"));
        return;
    }
    forms::get<TspxszjspForm>().OpenAddItems(kIntoSaleLines, warehouse);
}

// Passes the import the next line position and the present amount due: with three lines worth 100
// in the table it receives 4 and 100.
void TspxsForm::BitBtn2Click() {
    forms::get<TsjdrForm>().OpenForMode(kSaleImportMode, QStringLiteral("销售单导入"),
                                        korvexsDMForm().ADODS_tmpxsd.recordCount() + 1, CurrencyEdit1->value());
}

void TspxsForm::SpeedButton8Click() { ShowChangeSaleLine(korvexsDMForm().ADODS_tmpxsd, kSaleWorkingLine); }

// The callback carries the change in the total back to LinesChanged, so deleting a line also
// resets the received amount to the new amount due.
void TspxsForm::SpeedButton9Click() {
    DeleteLineFollowingAmounts(korvexsDMForm().ADODS_tmpxsd, [this](double delta) { LinesChanged(delta); });
}

// Prints the sale as it stands on the window, without saving it, so the printed number is the
// previewed one from Label2. Only the customer is required here; the full checks belong to
// SaveSale.
void TspxsForm::SpeedButton10Click() {
    const QString customer = Edit1->text().trimmed();
    if (customer.isEmpty()) {
        ui::refuse(Edit1, QStringLiteral("客户名称不能为空！"));
        return;
    }
    SalePrintout p;
    p.number = NumberOfLabel(Label2);
    p.warehouse = ComboBox1->currentText().trimmed();
    p.handler = ComboBox2->currentText().trimmed();
    p.date = DateEdit1->dateText();
    p.customer = customer;
    p.due = CurrencyEdit1->value();
    p.received = CurrencyEdit2->value();
    p.operatorName = app::currentOperator();
    p.remark = Edit3->text().trimmed();
    auto& lines = korvexsDMForm().ADODS_tmpxsd;
    if (!lines.isOpen()) lines.open();
    PrintSaleDocument(p, lines);
}

// Checks the input, then asks the questions, then writes. It returns false after a refusal, a
// closed dialog or a database error, and the entry stays in the window for another try.
// refreshPending is false when the window is being left, since the pending list is about to be
// closed anyway.
bool TspxsForm::SaveSale(bool refreshPending) {
    auto& dm = korvexsDMForm();
    auto& lines = dm.ADODS_tmpxsd;
    const QString customer = Edit1->text().trimmed();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    if (customer.isEmpty()) return ui::refuse(Edit1, QStringLiteral("客户名称不能为空！"));
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("出货仓库不能为空！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    // The customer can be typed freely, so the trimmed name must equal a stored 客户名称.
    if (!exists(QStringLiteral("select [编号] from [客户] where [客户名称]=:khmc"), QStringLiteral("khmc"), customer))
        return ui::refuse(Edit1, QStringLiteral("客户名称不正确，请重新输入！"));
    // Walks the dataset the grid shows, so on a refusal the cursor rests on the offending line;
    // that is the line the message means by 该行.
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString code = lines.fieldText(QStringLiteral("商品编号"));
        if (code.isEmpty()) {
            ui::warn(QStringLiteral("该行商品编号为空，请核查！"));
            return false;
        }
        if (!exists(QStringLiteral("select [编号] from [商品信息] where [商品编号]=:spbh"), QStringLiteral("spbh"), code)) {
            ui::warn(QStringLiteral("该行商品编号不正确，请核查！"));
            return false;
        }
    }
    // Lines each within bounds can still add up past them.
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("应收金额"), CurrencyEdit1->value())) return false;
    // Reading and range are checked separately: text that is not a number is refused with the text
    // quoted, while a number that is negative or out of bounds is left to checkNumber.
    double received = 0;
    if (!CurrencyEdit2->read(&received))
        return ui::refuse(CurrencyEdit2, QStringLiteral("实收金额“%1”不正确！").arg(CurrencyEdit2->text()));
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("实收金额"), received, ui::NumberSign::NotNegative)) return false;
    const double due = CurrencyEdit1->value();

    // Asked only once the checks above have passed, so nobody answers dialogs for a sale that is
    // then refused for its fields.
    const int state = dialogs::askDocumentState();
    if (state == dialogs::kClosed) return false;
    SaleEntry e;
    // With 100 due and 80 received, the answer kDebt stores 20 as debt and leaves the discount at
    // 0; the other answer stores 20 as discount instead. When the amounts agree nothing is asked
    // and both stay 0.
    if (dialogs::amountsDiffer(due, received)) {
        const int answer = dialogs::askDifference(dialogs::kSaleDifference, due, received);
        if (answer == dialogs::kClosed) return false;
        (answer == dialogs::kDebt ? e.debt : e.discount) = MoneySub(due, received);
    }
    e.audited = state == dialogs::kAudited;
    // Only an audited sale needs this confirmation, because it posts at once; a pending one can
    // still be changed on the second page.
    if (e.audited && !ui::confirm(kConfirmSave)) return false;

    e.date = DateEdit1->dateText();
    e.customer = customer;
    e.warehouse = warehouse;
    e.due = due;
    e.received = received;
    e.handler = handler;
    e.operatorName = app::currentOperator();
    e.originalNumber = Edit2->text().trimmed();
    e.remark = Edit3->text().trimmed();
    // The leading :: is needed: inside this class a plain SaveSale means the member function. On
    // db::Error the message is shown and false returned, so the caller does not treat the sale as
    // stored.
    try {
        ::SaveSale(dm.mainADOC, e, ReadWorkingLines(dm.mainADOC, WorkingTable::SaleLines));
    } catch (const db::Error& err) {
        ui::error(err.text());
        return false;
    }
    // An audited sale does not appear among the pending ones, so the list is reopened only for a
    // pending save.
    if (!e.audited && refreshPending) ReopenPendingList();
    return true;
}

// The second lambda prepares the window for the next sale. Date, customer, warehouse and handler
// are kept, so several sales in a row need not enter them again; the amounts, the original number,
// the remark and the lines are cleared.
void TspxsForm::BitBtn3Click() {
    auto& lines = korvexsDMForm().ADODS_tmpxsd;
    SaveAndStartAnother(lines, [this] { return SaveSale(true); }, [this, &lines] {
        ShowNextNumber();
        CurrencyEdit1->setValue(0);
        CurrencyEdit2->setValue(0);
        Edit2->clear();
        Edit3->clear();
        // Same order as in OpenSale: the dataset is closed while its table is emptied behind it.
        lines.close();
        EmptyWorkingTable(korvexsDMForm().mainADOC, WorkingTable::SaleLines);
        lines.open();
    });
}

// Lines still in the working table count as unsaved. If LeaveWithUnsavedLines returns false, the
// window and its datasets stay open and nothing is lost.
void TspxsForm::BitBtn4Click() {
    auto& lines = korvexsDMForm().ADODS_tmpxsd;
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedProducts,
                               [this] { return SaveSale(false); }))
        return;
    CloseDatasets();
    accept();
}

// Clears the filter as well as closing, because the dataset is shared and outlives this visit; a
// filter left on it could hide documents at its next use.
void TspxsForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    dm.ADODS_dshxsd.clearFilter();
    dm.ADODS_dshxsd.close();
    dm.ADODS_tmpxsd.close();
    dm.ADOQ_djmxdjh.close();
}

// QDialog calls this for Esc among others, so the datasets are released here too and not only in
// the button handlers.
void TspxsForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

// ---- 待审核销售单(订单)

void TspxsForm::DBGrid2RowChanged() { RefreshPendingLines(); }

// The warehouse comes from the pending document itself, not from ComboBox1, which belongs to the
// new sale on the first page.
void TspxsForm::SpeedButton11Click() {
    if (!hasPendingRow()) return;
    forms::get<TspxszjspForm>().OpenAddItems(kIntoPendingSale,
                                             korvexsDMForm().ADODS_dshxsd.fieldText(QStringLiteral("仓库名称")));
}

// Opens the same change dialog as SpeedButton8Click, but kPendingSaleLine points it at a line of a
// stored document and not at the working table.
void TspxsForm::SpeedButton12Click() {
    if (!hasPendingRow()) return;
    ShowChangeSaleLine(korvexsDMForm().ADOQ_djmxdjh, kPendingSaleLine);
}

void TspxsForm::SpeedButton13Click() {
    auto& dm = korvexsDMForm();
    RemovePendingLine(dm.mainADOC, dm.ADOQ_djmxdjh, dm.ADODS_dshxsd, kPendingSaleFields);
}

// The filter can move the current row or leave none, so the lines are reloaded to match.
void TspxsForm::BitBtn5Click() {
    FilterPendingList(korvexsDMForm().ADODS_dshxsd, Edit4->text(), kPendingSaleFields);
    RefreshPendingLines();
}

// Prints a stored document, so each value comes from the pending row, including the operator
// recorded with it rather than the current one. The note is made from the stored debt and
// discount, which the printout of an unsaved sale does not have.
void TspxsForm::SpeedButton2Click() {
    if (!hasPendingRow()) return;
    auto& dm = korvexsDMForm();
    auto& pending = dm.ADODS_dshxsd;
    SalePrintout p;
    p.number = pending.fieldText(QStringLiteral("单据号"));
    p.warehouse = pending.fieldText(QStringLiteral("仓库名称"));
    p.handler = pending.fieldText(QStringLiteral("经办人"));
    p.date = pending.fieldText(QStringLiteral("开单日期"));
    p.customer = pending.fieldText(QStringLiteral("客户名称"));
    p.note = TradeDocumentNote(pending.field(QStringLiteral("欠款金额")).toDouble(),
                               pending.field(QStringLiteral("优惠金额")).toDouble());
    p.due = pending.field(QStringLiteral("应收金额")).toDouble();
    p.received = pending.field(QStringLiteral("实收金额")).toDouble();
    p.operatorName = pending.fieldText(QStringLiteral("操作员"));
    p.remark = pending.fieldText(QStringLiteral("备注"));
    // Queries the lines anew just before printing, so that they belong to the header just copied
    // and include the latest changes.
    RefreshPendingLines();
    PrintSaleDocument(p, dm.ADOQ_djmxdjh);
}

// Another row, or none, may be current after a deletion, so the lines below are reloaded in either
// case.
void TspxsForm::SpeedButton3Click() {
    if (!hasPendingRow()) return;
    auto& dm = korvexsDMForm();
    DeletePendingDocument(dm.mainADOC, dm.ADODS_dshxsd);
    RefreshPendingLines();
}

void TspxsForm::SpeedButton4Click() {
    // Without a current row there is no document to audit, and the audit window is not opened.
    if (!hasPendingRow()) return;
    forms::get<TspxsdjshForm>().OpenAudit();
}

void TspxsForm::SpeedButton6Click() {
    const auto& pending = korvexsDMForm().ADODS_dshxsd;
    if (!pending.isOpen()) return;
    // An empty list still prints: title, headings and a count of 0.
    PrintCustomerDocumentList(QStringLiteral("待审核销售单据清单"), {},
                              {QStringLiteral("开单日期"), QStringLiteral("客户名称"), QStringLiteral("单据号"),
                               QStringLiteral("状态")},
                              pending);
}

void TspxsForm::SpeedButton7Click() {
    // The datasets are closed before accept() ends the modal run that OpenSale started.
    CloseDatasets();
    accept();
}

// Entry point for the rest of the program. It returns only once the window has been closed,
// because OpenSale shows it modally.
void OpenSpxs() { forms::get<TspxsForm>().OpenSale(); }
