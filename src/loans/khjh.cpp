/*
 * Gathers the goods of a loan in a working table and saves them as one document. OpenLoan sets the
 * defaults and empties the table; the picker, edit and delete buttons then work on its lines
 * through the data set ADODS_tmpjhd, which the grid shows. SaveLoanLines does the checking and
 * saving for both the save button and the exit question, while BitBtn3Click adds the preparation
 * of the next loan. Both ways out close the data set.
 */
#include "loans/fixedwindow.h"
#include "loans/khjh.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/numbering.h"
#include "data/workingtables.h"
#include "db/error.h"
#include "loans/khjhreport.h"
#include "loans/khjhzjsp.h"
#include "loans/loancodes.h"
#include "loans/loandoc.h"
#include "master/xzkh.h"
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

// Push buttons inside a QDialog are auto-default unless told otherwise, and Enter in a field could
// then press one. That would clash with EnterAsTab, which the constructor installs.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

}  // namespace

TkhjhForm::TkhjhForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("khjhForm"));
    setWindowTitle(QStringLiteral("新增借货"));
    FixWindowFrame(*this, 760, 520);

    Label1 = ui::named(new QLabel(QStringLiteral("客户借货"), this), "Label1");
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), this);
    SpeedButton1 = button(this, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("选择客户"));
    SpeedButton1->setFixedWidth(32);
    DateEdit1 = ui::named(new ui::DateEdit(this), "DateEdit1");
    Label2 = ui::named(new QLabel(kNumberCaption, this), "Label2");
    ComboBox1 = ui::named(new QComboBox(this), "ComboBox1");
    ComboBox1->setMinimumWidth(120);
    DBGrid1 = ui::documentGrid(this, "DBGrid1");
    const std::pair<const char*, int> widths[] = {{"序号", 50}, {"商品名称", 195}, {"单位", 80},
                                                  {"规格型号", 120}, {"颜色", 80}, {"数量", 80}};
    for (const auto& [column, width] : widths) DBGrid1->setColumnWidth(QString::fromUtf8(column), width);
    // Hidden in the grid only; the column remains in the data set for code that needs the product
    // number.
    DBGrid1->setColumnHidden(QStringLiteral("商品编号"));
    ComboBox2 = ui::named(new QComboBox(this), "ComboBox2");
    ComboBox2->setMinimumWidth(120);
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), this);
    BitBtn1 = button(this, "BitBtn1", QStringLiteral("添加商品"));
    SpeedButton2 = button(this, "SpeedButton2", QStringLiteral("修改"));
    SpeedButton3 = button(this, "SpeedButton3", QStringLiteral("删除"));
    SpeedButton4 = button(this, "SpeedButton4", QStringLiteral("打印"));
    BitBtn3 = button(this, "BitBtn3", QStringLiteral("保存"));
    BitBtn4 = button(this, "BitBtn4", QStringLiteral("退出"));

    auto* head = new QGridLayout;
    head->addWidget(Label1, 0, 0, 1, 4, Qt::AlignHCenter);
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    head->addWidget(new QLabel(QStringLiteral("客户名称："), this), 2, 0);
    auto* customer = new QHBoxLayout;
    customer->addWidget(Edit1, 1);
    customer->addWidget(SpeedButton1);
    head->addLayout(customer, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("借货日期："), this), 2, 2);
    head->addWidget(DateEdit1, 2, 3);
    head->addWidget(new QLabel(QStringLiteral("出货仓库："), this), 3, 0);
    head->addWidget(ComboBox1, 3, 1, Qt::AlignLeft);
    auto* lineButtons = ui::buttonRow({BitBtn1, ui::stretch, SpeedButton2, SpeedButton3, SpeedButton4});
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办人："), this), 0, 0);
    foot->addWidget(ComboBox2, 0, 1, Qt::AlignLeft);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), this), 1, 0);
    foot->addWidget(Edit2, 1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(lineButtons);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(foot);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn3, BitBtn4}));

    ui::on(SpeedButton1, &QPushButton::clicked, this, &TkhjhForm::SpeedButton1Click);
    // Ties the number label to the date field, so a new date brings a new number without a handler
    // in this class.
    FollowDateWithNumber(DateEdit1, Label2, DocumentFamily::Loan);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TkhjhForm::BitBtn1Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TkhjhForm::SpeedButton2Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { SpeedButton2Click(); });
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TkhjhForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TkhjhForm::SpeedButton4Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TkhjhForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TkhjhForm::BitBtn4Click);
    ui::EnterAsTab::install(this);
    // Leaving through the guard takes the same path as the exit button, including the question
    // about unsaved lines.
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

void TkhjhForm::OpenLoan() {
    FillWarehouseChoices(ComboBox1);
    FillEmployeeChoices(ComboBox2);
    // With no warehouse in the list the index is -1, the text is empty and SaveLoanLines refuses
    // the loan.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    // Starts without a selection, and SaveLoanLines insists on a handler, so one has to be chosen
    // before the first save.
    ComboBox2->setCurrentIndex(-1);
    Edit1->setText(QStringLiteral("普通客户"));
    Edit2->clear();
    {
        // Keeps the date change from triggering a number lookup of its own. ShowNextNumber below
        // does it once, and also does it when the date was already today's and no change would be
        // signalled.
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    ShowNextNumber();
    ResetLines();
    ui::showModal(this);
}

void TkhjhForm::ShowNextNumber() { ShowDocumentNumber(Label2, DocumentFamily::Loan, DateEdit1); }

// Starts an empty document. The data set is closed while the table is emptied and then reopened,
// so that the grid does not keep showing rows that are gone.
void TkhjhForm::ResetLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpjhd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
    dm.ADODS_tmpjhd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpjhd);
}

void TkhjhForm::SpeedButton1Click() { forms::get<TxzkhForm>().OpenPartyPicker(kKhjhCustomerCaller); }

void TkhjhForm::BitBtn1Click() { OpenStockPicker(kLoanPickerCaller, ComboBox1); }

void TkhjhForm::SpeedButton2Click() { EditStockLine(korvexsDMForm().ADODS_tmpjhd); }

void TkhjhForm::SpeedButton3Click() {
    auto& lines = korvexsDMForm().ADODS_tmpjhd;
    try {
        DeleteWorkingLine(lines);
    } catch (const db::Error& e) {
        // After a failed delete the rows are read again, so that the grid shows what is really
        // stored before the message appears.
        lines.refresh();
        ui::error(e.text());
    }
}

// Prints the document as it stands in the window, saved or not. Only the customer is required
// here; warehouse and handler may be blank, although saving demands them.
void TkhjhForm::SpeedButton4Click() {
    const QString customer = Edit1->text().trimmed();
    if (customer.isEmpty()) {
        ui::refuse(Edit1, QStringLiteral("客户名称不能为空！"));
        return;
    }
    LoanPrintout p;
    p.number = NumberOfLabel(Label2);
    p.warehouse = ComboBox1->currentText().trimmed();
    p.date = DateEdit1->dateText();
    p.customer = customer;
    p.remark = Edit2->text().trimmed();
    p.handler = ComboBox2->currentText().trimmed();
    p.operatorName = app::currentOperator();
    // Tells the printout which column holds the quantity. The working lines call it 数量, whereas
    // the loan management window prints from rows that call it 借出数量.
    p.quantityColumn = QStringLiteral("数量");
    auto& lines = korvexsDMForm().ADODS_tmpjhd;
    if (!lines.isOpen()) lines.open();
    try {
        PrintLoanNote(p, lines);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// Runs the field checks first, since they need no database, then looks up the customer, then
// examines the lines, and asks for confirmation last. Each refusal, a declined confirmation and a
// database error return false with the working lines untouched, so the operator can correct and
// retry. It does not check for an empty document: both callers look at that themselves.
bool TkhjhForm::SaveLoanLines() {
    auto& dm = korvexsDMForm();
    const QString customer = Edit1->text().trimmed();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    if (customer.isEmpty()) return ui::refuse(Edit1, QStringLiteral("客户名称不能为空！"));
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("出货仓库不能为空！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    try {
        // The name can be typed freely, so it must match a stored customer exactly; part of a name
        // is not enough.
        if (!dm.mainADOC.readRow(QStringLiteral("select [编号] from [客户] where [客户名称]=:khmc"),
                              {{"khmc", customer}}))
            return ui::refuse(Edit1, QStringLiteral("客户名称不正确，请重新输入！"));
        // Read once, and the same list is checked for missing products and then saved, so both
        // steps see identical lines.
        const std::vector<LoanLine> lines = ReadLoanLines(dm.mainADOC);
        // A product deleted since it was picked is not lent at price 0: the operator removes its line.
        if (const auto missing = MissingLoanProduct(dm.mainADOC, lines)) {
            // The refusal names no field to return to, because the fault lies in a line of the
            // document.
            return ui::refuse(nullptr, QStringLiteral("商品编号为“%1”的商品已不存在，不能借出！").arg(*missing));
        }
        if (!ui::confirm(kConfirmSave)) return false;
        // The header carries no document number; the one on the label is for display and is not
        // handed to SaveLoan.
        LoanHeader h;
        h.customer = customer;
        h.date = DateEdit1->dateText();
        h.warehouse = warehouse;
        h.handler = handler;
        h.operatorName = app::currentOperator();
        h.remark = Edit2->text().trimmed();
        SaveLoan(dm.mainADOC, h, lines);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

void TkhjhForm::BitBtn3Click() {
    auto& lines = korvexsDMForm().ADODS_tmpjhd;
    if (!lines.isOpen() || lines.isEmpty()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    if (!SaveLoanLines()) return;
    // Customer, warehouse, handler and date stay for the next loan, while the remark and the lines
    // are cleared. ResetLines must wait until the save has succeeded, since it empties the table
    // the lines are read from.
    ShowNextNumber();
    Edit2->clear();
    ResetLines();
    ui::warn(QStringLiteral("数据保存成功！"));
}

void TkhjhForm::BitBtn4Click() {
    auto& lines = korvexsDMForm().ADODS_tmpjhd;
    // The save is passed in as a callback, so the question can run it and learn whether it worked.
    // A false result keeps the window and its lines open, for example when the operator chose to
    // save but the handler was missing.
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedProducts,
                               [this] { return SaveLoanLines(); }))
        return;
    lines.close();
    accept();
}

// Closing the data set does not delete the rows from the working table; ResetLines removes them at
// the next opening.
void TkhjhForm::reject() {
    korvexsDMForm().ADODS_tmpjhd.close();
    QDialog::reject();
}
