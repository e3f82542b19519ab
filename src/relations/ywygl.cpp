/*
 * Runs the salesperson window, where one picked name drives three lists, four totals and a remark,
 * and where the remark and the log are edited. OpenManagement empties everything before showing; a
 * pick then reaches TakeSalesperson, which sets Edit1, and its change signal makes Edit1Change
 * reload what depends on the name. DocumentChanged keeps the lines in step with the current
 * document. The lists are datasets of the shared data module, so they are closed before being
 * reopened with a new parameter, and again on leaving. Remark saving and log deletion go through
 * relationbook.
 */
#include "relations/ywygl.h"

#include <QCursor>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "master/xzyg.h"
#include "relations/relationbook.h"
#include "relations/ywyrz.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Opens every list empty: no handler, document or employee carries it.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");

// The order is tied to the indexes of ValueLabel: 0 to 3 are filled by TakeSalesperson from the
// pick, 4 to 7 by ShowTotals.
const std::array<const char*, 8> kValueCaptions = {"员工姓名：", "员工职务：", "联系电话：", "联系地址：",
                                                   "采购金额：", "我方已付：", "销售金额：", "客户已付："};

ui::DataGrid* grid(QWidget* parent, const char* name) {
    ui::DataGrid* g = ui::documentGrid(parent, name);
    // Only the display is hidden; the key is still read from the dataset when a log row is changed
    // or deleted.
    g->setColumnHidden(QStringLiteral("编号"));
    g->setColumnFitsValues(QStringLiteral("单据号"));   // a document number shows whole
    return g;
}

}  // namespace

TywyglForm::TywyglForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("ywyglForm"));
    setWindowTitle(QStringLiteral("业务员管理"));
    setFixedSize(780, 560);

    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    // Blocks typing but not setText, so names come in whole from the picker and Edit1Change does
    // not run on each keystroke.
    Edit1->setReadOnly(true);
    Edit1->setPlaceholderText(QStringLiteral("请点击查询按钮选择业务员"));
    Edit1->setToolTip(Edit1->placeholderText());
    BitBtn2 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn1 = ui::namedButton(QStringLiteral("业务员信息"), QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("业务员业绩"), QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), this, ui::kNoAutoDefault);
    PopupMenu1 = new QMenu(this);
    QAction* purchases = PopupMenu1->addAction(QStringLiteral("采购业绩"));
    QAction* sales = PopupMenu1->addAction(QStringLiteral("销售业绩"));
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("输入业务员姓名："), this));
    top->addWidget(Edit1, 1);
    for (QPushButton* b : {BitBtn2, BitBtn1, BitBtn3, BitBtn4}) top->addWidget(b);

    auto* info = ui::named(new QGroupBox(QStringLiteral("员工信息"), this), "GroupBox1");
    auto* infoLayout = new QGridLayout(info);
    for (int i = 0; i < 8; ++i) {
        ValueLabel[i] = new QLabel(info);
        ValueLabel[i]->setObjectName(QStringLiteral("ValueLabel%1").arg(i + 1));
        ValueLabel[i]->setStyleSheet(i < 4 ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
        // Two caption and value pairs share a row: i = 5 gives row 2 and column 2, with its value
        // in column 3.
        const int row = i / 2, col = (i % 2) * 2;
        infoLayout->addWidget(new QLabel(QString::fromUtf8(kValueCaptions[i]), info), row, col);
        infoLayout->addWidget(ValueLabel[i], row, col + 1);
    }
    // Only the value columns take up spare width, which keeps each caption next to its value.
    infoLayout->setColumnStretch(1, 1);
    infoLayout->setColumnStretch(3, 1);

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    auto* t1 = new QWidget(PageControl1);
    auto* g1 = new QGroupBox(QStringLiteral("采购/销售情况"), t1);
    DBGrid1 = grid(g1, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {90, 90, 60, 60, 60, 60});
    (new QVBoxLayout(g1))->addWidget(DBGrid1);
    auto* g2 = new QGroupBox(QStringLiteral("详细内容"), t1);
    DBGrid2 = grid(g2, "DBGrid2");
    ui::setColumnWidths(DBGrid2, {80, 100, 50, 50, 50, 60});
    (new QVBoxLayout(g2))->addWidget(DBGrid2);
    auto* l1 = new QHBoxLayout(t1);
    l1->addWidget(g1, 1);
    l1->addWidget(g2, 1);
    PageControl1->addTab(t1, QStringLiteral("单据记录"));
    auto* t2 = new QWidget(PageControl1);
    auto* g3 = new QGroupBox(QStringLiteral("备注"), t2);
    Memo1 = ui::named(new QPlainTextEdit(g3), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BitBtn5 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn5"), g3, ui::kNoAutoDefault);
    auto* l3 = new QVBoxLayout(g3);
    l3->addWidget(Memo1, 1);
    l3->addLayout(ui::buttonRow({ui::stretch, BitBtn5}));
    auto* g4 = new QGroupBox(QStringLiteral("日志"), t2);
    DBGrid3 = grid(g4, "DBGrid3");
    ui::setColumnWidths(DBGrid3, {100, 290}, 1);
    BitBtn6 = ui::namedButton(QStringLiteral("增加"), QStringLiteral("BitBtn6"), g4, ui::kNoAutoDefault);
    BitBtn7 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn7"), g4, ui::kNoAutoDefault);
    BitBtn8 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn8"), g4, ui::kNoAutoDefault);
    auto* l4 = new QVBoxLayout(g4);
    l4->addWidget(DBGrid3, 1);
    l4->addLayout(ui::buttonRow({ui::stretch, BitBtn6, BitBtn7, BitBtn8}));
    auto* l2 = new QHBoxLayout(t2);
    l2->addWidget(g3, 2);
    l2->addWidget(g4, 3);
    PageControl1->addTab(t2, QStringLiteral("备注/日志"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(info);
    layout->addWidget(PageControl1, 1);

    ui::on(Edit1, &QLineEdit::textChanged, this, &TywyglForm::Edit1Change);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TywyglForm::BitBtn2Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TywyglForm::BitBtn1Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, [this] { PopupMenu1->popup(QCursor::pos()); });
    ui::on(purchases, &QAction::triggered, this, &TywyglForm::PurchasePerformance);
    ui::on(sales, &QAction::triggered, this, &TywyglForm::SalesPerformance);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TywyglForm::BitBtn4Click);
    // The lines follow the current document, by mouse or keyboard.
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, &TywyglForm::DocumentChanged);
    ui::on(DBGrid1, &ui::DataGrid::currentRowChanged, this, &TywyglForm::DocumentChanged);
    ui::on(BitBtn5, &QPushButton::clicked, this, &TywyglForm::BitBtn5Click);
    ui::on(BitBtn6, &QPushButton::clicked, this, &TywyglForm::BitBtn6Click);
    ui::on(BitBtn7, &QPushButton::clicked, this, &TywyglForm::BitBtn7Click);
    // A double click edits like 修改, since the handler works on the dataset's current row.
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, &TywyglForm::BitBtn7Click);
    ui::on(BitBtn8, &QPushButton::clicked, this, &TywyglForm::BitBtn8Click);
    // Uses the same handler as 退出, so this way out closes the lists too.
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

QString TywyglForm::name() const { return Edit1->text().trimmed(); }

// Guards the handlers that write under the chosen name, saving the remark and adding a log row.
// Changing and deleting a log row rely on a current row instead.
bool TywyglForm::nameChosen() {
    if (!name().isEmpty()) return true;
    ui::warn(QStringLiteral("请先选择业务员！"));
    Edit1->setFocus();
    return false;
}

// The window is kept between openings, so fields, labels and lists are emptied before it is shown;
// otherwise the previous salesperson would still be on view.
void TywyglForm::OpenManagement() {
    {
        const QSignalBlocker quiet(Edit1);   // emptying the name loads nothing
        // An empty field also lets the same salesperson load again at the next opening, because
        // setText emits textChanged only when the text differs.
        Edit1->clear();
    }
    Memo1->clear();
    for (QLabel* l : ValueLabel) l->clear();
    OpenDocuments(kPlaceholder);
    OpenLines(kPlaceholder);
    OpenLog(kPlaceholder);
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The parameter has to be set before open(), which runs the query with it; closing first drops the
// previous salesperson's rows.
void TywyglForm::OpenDocuments(const QString& handler) {
    auto& docs = korvexsDMForm().ADOQ_cgxsqk;
    docs.close();
    docs.param(QStringLiteral("jbr"), handler).open();
    DBGrid1->setDataset(&docs);
}

// Takes a document number, or the placeholder when there is no document to show lines for.
void TywyglForm::OpenLines(const QString& number) {
    auto& lines = korvexsDMForm().ADOQ_cgxsmx;
    lines.close();
    lines.param(QStringLiteral("djh"), number).open();
    DBGrid2->setDataset(&lines);
}

void TywyglForm::OpenLog(const QString& employee) {
    auto& log = korvexsDMForm().ADOQ_ygrz;
    log.close();
    log.param(QStringLiteral("ygxm"), employee).open();
    DBGrid3->setDataset(&log);
}

void TywyglForm::ShowTotals(const QString& handler) {
    // One query gives all four sums: 客户对象 1 counts as purchases, 2 as sales, and only documents in
    // state 已审核 take part. SQLite's total() returns 0.0 where sum() would return null, so a
    // salesperson without documents shows zeros.
    const auto row = korvexsDMForm().mainADOC.readRow(
        QStringLiteral("select total(case when [客户对象]=1 then [应付金额] end),total(case when [客户对象]=1 then [实付金额] end),"
                       "total(case when [客户对象]=2 then [应付金额] end),total(case when [客户对象]=2 then [实付金额] end) "
                       "from [单据汇总] where [经办人]=:jbr and [状态]='已审核'"),
        {{"jbr", handler}});
    // Result columns 0 to 3 go to labels 4 to 7. Purchases due of 100 and 50 and one sale due of
    // 80 put 150 in ValueLabel[4] and 80 in ValueLabel[6].
    for (int i = 0; i < 4; ++i)
        ValueLabel[4 + i]->setText(FormatFixed(row ? (*row)[i].toDouble() : 0.0, 2) + QStringLiteral("元"));
}

void TywyglForm::Edit1Change() {
    const QString handler = name();
    if (handler.isEmpty()) return;
    ui::BusyCursor busy;
    OpenDocuments(handler);
    // The lines on view belong to the previous salesperson's document, so they are emptied until
    // DocumentChanged loads others.
    OpenLines(kPlaceholder);
    ShowTotals(handler);
    // Cleared before the lookup: if no employee row has this name, the previous remark would
    // otherwise stay and could be saved under the new name.
    Memo1->clear();
    if (const auto remark = korvexsDMForm().mainADOC.readRow(
            QStringLiteral("select [备注信息] from [员工信息] where [员工姓名]=:xm"), {{"xm", handler}}))
        Memo1->setPlainText((*remark)[0].toString());
    OpenLog(handler);
}

void TywyglForm::TakeSalesperson(const SalespersonChoice& c) {
    Edit1->setText(c.name);   // the same name again recomputes nothing
    // Set from the pick itself and not in Edit1Change, so a new phone or address shows even when
    // the name is unchanged and no signal fires.
    ValueLabel[0]->setText(c.name);
    ValueLabel[1]->setText(c.post);
    ValueLabel[2]->setText(c.phone);
    ValueLabel[3]->setText(c.address);
}

// The choice does not come back as a return value but through the target registered in
// registration.cpp, which calls TakeSalesperson.
void TywyglForm::BitBtn2Click() { forms::get<TxzygForm>().OpenPartyPicker(); }

void TywyglForm::BitBtn1Click() { app::runCommand(cmd::kEmployees); }

void TywyglForm::PurchasePerformance() { app::runCommand(cmd::kBuyerStatistics); }

void TywyglForm::SalesPerformance() { app::runCommand(cmd::kSalespersonStatistics); }

// The datasets belong to the data module and outlive the window, so both BitBtn4Click and reject
// call this.
void TywyglForm::CloseLists() {
    auto& dm = korvexsDMForm();
    dm.ADOQ_cgxsqk.close();
    dm.ADOQ_cgxsmx.close();
    dm.ADOQ_ygrz.close();
}

// accept() does not pass through reject(), so the lists have to be closed here first.
void TywyglForm::BitBtn4Click() {
    CloseLists();
    accept();
}

void TywyglForm::reject() {
    // Qt can call reject() itself, for example on Escape, and an exception must not run up into
    // its event loop, so the closing goes through ui::guarded.
    ui::guarded([this] { CloseLists(); });
    QDialog::reject();
}

void TywyglForm::DocumentChanged() {
    const auto& docs = korvexsDMForm().ADOQ_cgxsqk;
    // Without a current document the placeholder empties the lines, so none stay from an earlier
    // one. The open test comes first so that a closed dataset is never asked for rows or fields.
    OpenLines(docs.isOpen() && !docs.isEmpty() ? docs.fieldText(QStringLiteral("单据号")) : kPlaceholder);
}

void TywyglForm::BitBtn5Click() {
    if (!nameChosen()) return;
    bool saved = false;
    try {
        // The text is saved trimmed, and an empty memo is saved as well, which is how a stored
        // remark is removed.
        saved = relationbook::SaveEmployeeRemark(korvexsDMForm().mainADOC, name(), Memo1->toPlainText().trimmed());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // Here false means that no employee row has the name; a database error has already been shown
    // and has returned above.
    ui::warn(saved ? QStringLiteral("信息保存成功！") : QStringLiteral("该业务员不存在，备注未保存！"));
}

// ---- the log

void TywyglForm::BitBtn6Click() {
    if (!nameChosen()) return;
    auto& d = forms::get<TywyrzForm>();
    // The same dialog serves 增加 and 修改, so leftovers of the last use are overwritten before it is
    // shown. EditRecordId is not set, as a new row has no key yet.
    d.DateTimePicker1->setDate(QDate::currentDate());
    d.Memo1->clear();
    d.LogEmployeeName = name();
    d.IsNew = 1;
    ui::showModal(&d);
}

void TywyglForm::BitBtn7Click() {
    const auto& log = korvexsDMForm().ADOQ_ygrz;
    if (!log.isOpen() || log.isEmpty()) return;
    auto& d = forms::get<TywyrzForm>();
    // Keeps the first ten characters, the length of yyyy-MM-dd, so a time stored behind the date
    // is cut off. If the text is not accepted as a date, today is shown instead.
    if (!d.DateTimePicker1->setDateText(log.fieldText(QStringLiteral("日期")).left(10)))
        d.DateTimePicker1->setDate(QDate::currentDate());
    d.Memo1->setPlainText(log.fieldText(QStringLiteral("内容")));
    d.LogEmployeeName = name();
    // The key is taken now, which ties the dialog to the row that was current when it opened.
    d.EditRecordId = log.field(QStringLiteral("编号")).toLongLong();
    d.IsNew = 0;
    ui::showModal(&d);
}

void TywyglForm::BitBtn8Click() {
    auto& log = korvexsDMForm().ADOQ_ygrz;
    if (!log.isOpen() || log.isEmpty()) return;
    // Asked before anything is touched; declining leaves both the row and the list as they are.
    if (!ui::confirm(QStringLiteral("是否要删除该日志信息？"))) return;
    try {
        relationbook::DeleteEmployeeLog(korvexsDMForm().mainADOC, log.field(QStringLiteral("编号")).toLongLong());
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    // Runs after a failed delete too, because the handler above does not return, so the grid shows
    // what the table really holds.
    log.refresh();
}

// The opener that registration.cpp registers for the salesperson management command.
void OpenYwygl() { forms::get<TywyglForm>().OpenManagement(); }
