/*
 * Shows one party at a time in a window shared by the supplier and customer sides; the
 * RelationsSide reference supplies captions, table and column names, datasets and commands.
 * OpenManagement empties everything and shows the window, and a picked name written to Edit1 fires
 * Edit1Change, which reloads documents, totals, remark, log and contracts. Changes to the log and
 * the contracts are written through relationbook, the log dialog or the panel, and the list
 * concerned is then read again. The datasets are borrowed from the side and the data module, so
 * both ways out close them.
 */
#include "relations/partymanagement.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/checkright.h"
#include "app/docwindow.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "relations/contractpanel.h"
#include "relations/lxjl.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

// Opens every list empty: no party or document carries it.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");

// Hides 编号 from view only: the column stays in the dataset, where the change and delete handlers
// read it to find the row they act on.
ui::DataGrid* managementGrid(QWidget* parent, const char* name) {
    ui::DataGrid* g = ui::documentGrid(parent, name);
    g->setColumnHidden(QStringLiteral("编号"));
    g->setColumnFitsValues(QStringLiteral("单据号"));   // a document number shows whole
    return g;
}

QGroupBox* group(const QString& caption, QWidget* parent) { return new QGroupBox(caption, parent); }

}  // namespace

// Takes its side-specific texts from the side, so the supplier and customer windows share this
// layout and wiring. The side is kept by reference and has to outlive the window.
PartyManagementWindow::PartyManagementWindow(const RelationsSide& side, QWidget* parent)
    : QDialog(parent), side_(side) {
    setWindowTitle(side.title);
    setFixedSize(780, 560);

    Edit1 = ui::named(new QLineEdit(this), "Edit1");
    // Read-only for the user, yet a name set by code still emits textChanged, which is what starts
    // Edit1Change.
    Edit1->setReadOnly(true);
    Edit1->setPlaceholderText(side.nameHint);
    Edit1->setToolTip(side.nameHint);
    BitBtn2 = ui::namedButton(QStringLiteral("查询"), QStringLiteral("BitBtn2"), this, ui::kNoAutoDefault);
    BitBtn1 = ui::namedButton(side.infoCaption, QStringLiteral("BitBtn1"), this, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(side.accountsCaption, QStringLiteral("BitBtn3"), this, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), this, ui::kNoAutoDefault);
    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(side.nameCaption, this));
    top->addWidget(Edit1, 1);
    for (QPushButton* b : {BitBtn2, BitBtn1, BitBtn3, BitBtn4}) top->addWidget(b);

    GroupBox1 = ui::named(group(side.infoCaption, this), "GroupBox1");
    auto* info = new QGridLayout(GroupBox1);
    for (int i = 0; i < 7; ++i) {
        ValueLabel[i] = new QLabel(GroupBox1);
        ValueLabel[i]->setObjectName(QStringLiteral("ValueLabel%1").arg(i + 1));
        ValueLabel[i]->setStyleSheet(i < 4 ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
        // Two label pairs to a row: captions in columns 0 and 2, values one to the right. i = 3
        // gives row 1, column 2; i = 5 gives row 2, column 2; i = 6 gives row 3, column 0, which
        // leaves columns 2 and 3 of that row for the Label15 link.
        const int row = i < 4 ? i / 2 : 2 + (i - 4) / 2, col = i < 4 ? (i % 2) * 2 : ((i - 4) % 2) * 2;
        info->addWidget(new QLabel(side.valueCaptions[i], GroupBox1), row, col);
        info->addWidget(ValueLabel[i], row, col + 1);
    }
    Label15 = ui::named(new QLabel(QStringLiteral("<a href=\"accounts\" style=\"color: blue; font-weight: bold\">查看帐务情况</a>"),
                                   GroupBox1), "Label15");
    info->addWidget(Label15, 3, 2, 1, 2);
    info->setColumnStretch(1, 1);
    info->setColumnStretch(3, 1);

    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    // ---- tab 1: the documents and their lines
    auto* t1 = new QWidget(PageControl1);
    auto* g1 = group(side.documentsGroup, t1);
    DBGrid1 = managementGrid(g1, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {80, 70, 60, 60, 60, 60});
    (new QVBoxLayout(g1))->addWidget(DBGrid1);
    auto* g2 = group(QStringLiteral("详细内容"), t1);
    DBGrid2 = managementGrid(g2, "DBGrid2");
    ui::setColumnWidths(DBGrid2, {80, 100, 50, 50, 50, 60});
    (new QVBoxLayout(g2))->addWidget(DBGrid2);
    auto* l1 = new QHBoxLayout(t1);
    l1->addWidget(g1, 1);
    l1->addWidget(g2, 1);
    PageControl1->addTab(t1, side.firstTab);
    // ---- tab 2: the remark and the log
    auto* t2 = new QWidget(PageControl1);
    auto* g3 = group(QStringLiteral("备注"), t2);
    Memo1 = ui::named(new QPlainTextEdit(g3), "Memo1");
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    BitBtn5 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn5"), g3, ui::kNoAutoDefault);
    auto* l3 = new QVBoxLayout(g3);
    l3->addWidget(Memo1, 1);
    l3->addLayout(ui::buttonRow({ui::stretch, BitBtn5}));
    auto* g4 = group(QStringLiteral("联系记录"), t2);
    DBGrid3 = managementGrid(g4, "DBGrid3");
    ui::setColumnWidths(DBGrid3, {100, 190, 100}, 1);
    BitBtn6 = ui::namedButton(QStringLiteral("增加"), QStringLiteral("BitBtn6"), g4, ui::kNoAutoDefault);
    BitBtn7 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn7"), g4, ui::kNoAutoDefault);
    BitBtn8 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn8"), g4, ui::kNoAutoDefault);
    auto* l4 = new QVBoxLayout(g4);
    l4->addWidget(DBGrid3, 1);
    l4->addLayout(ui::buttonRow({ui::stretch, BitBtn6, BitBtn7, BitBtn8}));
    auto* l2 = new QHBoxLayout(t2);
    l2->addWidget(g3, 2);
    l2->addWidget(g4, 3);
    PageControl1->addTab(t2, QStringLiteral("备注/联系记录"));
    // ---- tab 3: the contracts and the panel
    auto* t3 = new QWidget(PageControl1);
    auto* g5 = group(QStringLiteral("合同记录"), t3);
    DBGrid4 = managementGrid(g5, "DBGrid4");
    ui::setColumnWidths(DBGrid4, {100, 190, 100}, 1);
    BitBtn9 = ui::namedButton(QStringLiteral("增加"), QStringLiteral("BitBtn9"), g5, ui::kNoAutoDefault);
    BitBtn10 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn10"), g5, ui::kNoAutoDefault);
    BitBtn11 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn11"), g5, ui::kNoAutoDefault);
    auto* l5 = new QVBoxLayout(g5);
    l5->addWidget(DBGrid4, 1);
    l5->addLayout(ui::buttonRow({ui::stretch, BitBtn9, BitBtn10, BitBtn11}));
    Panel = new ContractPanel(t3);
    Panel->PartyLabel->setText(side.contractPartyCaption);
    // Read-only on both sides: a contract saved here belongs to the party shown.
    Panel->Edit2->setReadOnly(true);
    auto* l6 = new QHBoxLayout(t3);
    l6->addWidget(g5, 3);
    l6->addWidget(Panel, 2);
    PageControl1->addTab(t3, QStringLiteral("合同管理"));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(GroupBox1);
    layout->addWidget(PageControl1, 1);

    ui::on(Edit1, &QLineEdit::textChanged, this, &PartyManagementWindow::Edit1Change);
    ui::on(BitBtn2, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn2Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn1Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn3Click);
    ui::on(Label15, &QLabel::linkActivated, this, &PartyManagementWindow::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn4Click);
    ui::on(DBGrid1, &ui::DataGrid::cellClicked, this, &PartyManagementWindow::DBGrid1CellClick);
    ui::on(BitBtn5, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn5Click);
    ui::on(BitBtn6, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn6Click);
    ui::on(BitBtn7, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn7Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, &PartyManagementWindow::BitBtn7Click);
    ui::on(BitBtn8, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn8Click);
    ui::on(BitBtn9, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn9Click);
    ui::on(BitBtn10, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn10Click);
    ui::on(BitBtn11, &QPushButton::clicked, this, &PartyManagementWindow::BitBtn11Click);
    // The panel follows the contract under the cursor, by mouse or keyboard.
    ui::on(DBGrid4, &ui::DataGrid::cellClicked, this, &PartyManagementWindow::ContractRowChanged);
    ui::on(DBGrid4, &ui::DataGrid::currentRowChanged, this, &PartyManagementWindow::ContractRowChanged);
    ui::on(Panel->BitBtn1, &QPushButton::clicked, this, &PartyManagementWindow::SaveContractClick);
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

QString PartyManagementWindow::partyName() const { return Edit1->text().trimmed(); }

// Gate for the handlers that need a party but no list row: saving the remark, adding a log entry,
// adding a contract and saving one. The handlers that work on an existing row test their list
// instead.
bool PartyManagementWindow::partyChosen() {
    if (!partyName().isEmpty()) return true;
    ui::warn(side_.chooseFirst);
    Edit1->setFocus();
    return false;
}

// Resets whatever an earlier showing left before the window is shown. Opening the lists with the
// placeholder key, rather than leaving them closed, gives each grid an open dataset without rows.
void PartyManagementWindow::OpenManagement() {
    FillEmployeeChoices(Panel->ComboBox1);
    Panel->ComboBox1->setCurrentIndex(-1);
    {
        // Because the name is emptied here, picking the same party as last time still counts as a
        // text change and loads it.
        const QSignalBlocker quiet(Edit1);   // emptying the name loads nothing
        Edit1->clear();
    }
    Panel->Edit1->clear();
    Panel->Edit2->clear();
    Memo1->clear();
    Panel->Memo1->clear();
    for (QLabel* l : ValueLabel) l->clear();
    auto& docs = side_.documents();
    docs.close();
    docs.param(QStringLiteral("khmc"), kPlaceholder).open();
    DBGrid1->setDataset(&docs);
    OpenLines(kPlaceholder);
    OpenLog(kPlaceholder);
    OpenContracts(kPlaceholder);
    Panel->IsNew = 0;
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The lines dataset belongs to the data module and serves both sides, so the document number alone
// picks the rows. Closing before setting the parameter makes open() run the query with the new
// number; OpenLog and OpenContracts follow the same order.
void PartyManagementWindow::OpenLines(const QString& number) {
    auto& lines = korvexsDMForm().ADOQ_cgxsmx;
    lines.close();
    lines.param(QStringLiteral("djh"), number).open();
    DBGrid2->setDataset(&lines);
}

void PartyManagementWindow::OpenLog(const QString& party) {
    auto& log = side_.log();
    log.close();
    log.param(side_.logParam, party).open();
    DBGrid3->setDataset(&log);
}

void PartyManagementWindow::OpenContracts(const QString& party) {
    auto& contracts = side_.contracts();
    contracts.close();
    contracts.param(side_.contractParam, party).open();
    DBGrid4->setDataset(&contracts);
}

// Fills the seven labels, and needs side_.documents() already open for this party, because the due
// and paid totals come from its rows while contact data and balance come from the party table.
// Rows with due 100 and 50 and paid 30 and 20 give 150 and 50; an empty list gives 0 for both.
void PartyManagementWindow::ShowParty(const QString& party) {
    // The sums run over the rows just listed (audited, this side, this name): no second read.
    const auto& docs = side_.documents();
    const int due = docs.fieldIndex(side_.dueColumn), paid = docs.fieldIndex(side_.paidColumn);
    double dueSum = 0, paidSum = 0;
    for (int r = 0; r < docs.recordCount(); ++r) {
        dueSum = MoneyAdd(dueSum, docs.number(r, due));
        paidSum = MoneyAdd(paidSum, docs.number(r, paid));
    }
    // Table and column names cannot be bound as parameters, so they are put into the text from the
    // side; the party name is a value and is bound.
    const auto row = korvexsDMForm().mainADOC.readRow(
        QStringLiteral("select [联系人],[联系电话],[联系地址],[%1] from [%2] where [%3]=:mc")
            .arg(side_.balanceColumn, side_.partyTable, side_.partyColumn),
        {{"mc", party}});
    // With no such row the labels stay blank, as Edit1Change cleared them before the call, and the
    // sums are not shown either.
    if (!row) return;
    const auto yuan = [](double v) -> QString { return FormatFixed(v, 2) + QStringLiteral("元"); };
    ValueLabel[0]->setText(party);
    ValueLabel[1]->setText((*row)[0].toString());
    ValueLabel[2]->setText((*row)[1].toString());
    ValueLabel[3]->setText((*row)[2].toString());
    ValueLabel[4]->setText(yuan(dueSum));
    ValueLabel[5]->setText(yuan(paidSum));
    ValueLabel[6]->setText(yuan((*row)[3].toDouble()));
}

// Order matters: the labels are cleared first because ShowParty may leave them untouched, the
// documents are opened before ShowParty sums them, and the panel is emptied before the party and
// the current contract are put in. An empty name returns at once and leaves the window as it is.
void PartyManagementWindow::Edit1Change() {
    const QString party = partyName();
    if (party.isEmpty()) return;
    ui::BusyCursor busy;
    for (QLabel* l : ValueLabel) l->clear();
    auto& docs = side_.documents();
    docs.close();
    docs.param(QStringLiteral("khmc"), party).open();
    DBGrid1->setDataset(&docs);
    OpenLines(kPlaceholder);
    ShowParty(party);
    Memo1->clear();
    if (const auto remark = korvexsDMForm().mainADOC.readRow(
            QStringLiteral("select [备注信息] from [%1] where [%2]=:mc").arg(side_.partyTable, side_.partyColumn),
            {{"mc", party}}))
        Memo1->setPlainText((*remark)[0].toString());
    OpenLog(party);
    OpenContracts(party);
    Panel->Empty(false);
    Panel->Edit2->setText(party);
    if (!side_.contracts().isEmpty()) Panel->Load(side_, side_.contracts());
}

void PartyManagementWindow::BitBtn2Click() { side_.openPicker(side_.managementPickerCode); }

void PartyManagementWindow::BitBtn1Click() { app::runCommand(side_.listCommand); }

// The summary table is emptied and committed before the accounts window opens, so that window does
// not start on rows left from an earlier run. A failed delete shows the error and opens nothing.
void PartyManagementWindow::BitBtn3Click() {
    if (!CheckRight(side_.accountsRight)) return;
    try {
        auto& c = korvexsDMForm().mainADOC;
        db::Transaction t(c);
        c.execute(QStringLiteral("delete from [%1]").arg(side_.summaryTable));
        t.commit();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    side_.openAccountsWindow();
}

void PartyManagementWindow::CloseLists() {
    side_.documents().close();
    korvexsDMForm().ADOQ_cgxsmx.close();
    side_.log().close();
    side_.contracts().close();
}

void PartyManagementWindow::BitBtn4Click() {
    CloseLists();
    accept();
}

// Covers a dismissal that does not pass through BitBtn4Click, which closes the lists itself and
// then accepts. QDialog::reject comes last, so the lists are closed before the dialog ends.
void PartyManagementWindow::reject() {
    ui::guarded([this] { CloseLists(); });
    QDialog::reject();
}

// With no document to read, the placeholder goes in as the number, so DBGrid2 turns empty instead
// of keeping earlier lines.
void PartyManagementWindow::DBGrid1CellClick() {
    const auto& docs = side_.documents();
    OpenLines(docs.isOpen() && !docs.isEmpty() ? docs.fieldText(QStringLiteral("单据号")) : kPlaceholder);
}

// SaveRemark's result separates two outcomes that raise no exception: true for saved, false for a
// party not found in its table, which gets the side's own message.
void PartyManagementWindow::BitBtn5Click() {
    if (!partyChosen()) return;
    bool saved = false;
    try {
        saved = relationbook::SaveRemark(korvexsDMForm().mainADOC, side_, partyName(), Memo1->toPlainText().trimmed());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    ui::warn(saved ? QStringLiteral("信息保存成功！") : side_.missingParty);
}

// ---- the contact log

void PartyManagementWindow::FillLogDialog(const QString& handler) {
    // This has to be the same instance the caller gets from forms::get, as both fill it for one
    // showing. The employees, party, side and title are set here; the callers add the date, the
    // text, IsNew and, for a change, EditRecordId.
    auto& d = forms::get<TlxjlForm>();
    FillEmployeeChoices(d.ComboBox1);
    // An unknown handler makes findText return -1, which leaves the box without a choice; the
    // dialog then refuses to save until one is picked.
    d.ComboBox1->setCurrentIndex(handler.isEmpty() ? -1 : d.ComboBox1->findText(handler));
    d.LogPartyName = partyName();
    d.PartySide = side_.partySide;
    d.setWindowTitle(side_.logCaption);
}

void PartyManagementWindow::BitBtn6Click() {
    if (!partyChosen()) return;
    auto& d = forms::get<TlxjlForm>();
    FillLogDialog({});
    d.DateTimePicker1->setDate(QDate::currentDate());
    d.Memo1->clear();
    d.IsNew = 1;
    ui::showModal(&d);
}

void PartyManagementWindow::BitBtn7Click() {
    const auto& log = side_.log();
    if (!log.isOpen() || log.isEmpty()) return;
    auto& d = forms::get<TlxjlForm>();
    FillLogDialog(log.fieldText(QStringLiteral("经办人")));
    // Only the first ten characters are passed on, the length of a yyyy-MM-dd date, so a time
    // after it is cut off. Text that setDateText turns down falls back to today.
    if (!d.DateTimePicker1->setDateText(log.fieldText(QStringLiteral("联系时间")).left(10)))
        d.DateTimePicker1->setDate(QDate::currentDate());
    d.Memo1->setPlainText(log.fieldText(QStringLiteral("联系内容")));
    d.IsNew = 0;
    d.EditRecordId = log.field(QStringLiteral("编号")).toLongLong();
    ui::showModal(&d);
}

void PartyManagementWindow::BitBtn8Click() {
    auto& log = side_.log();
    if (!log.isOpen() || log.isEmpty()) return;
    if (!ui::confirm(side_.deleteLogQuestion)) return;
    try {
        relationbook::DeleteLogEntry(korvexsDMForm().mainADOC, side_, log.field(QStringLiteral("编号")).toLongLong());
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    // The log is read again even after a failed delete, so the grid shows what the table holds.
    log.refresh();
}

// ---- the contracts

void PartyManagementWindow::ContractRowChanged() { Panel->FollowList(side_, side_.contracts(), false); }

void PartyManagementWindow::BitBtn9Click() {
    if (!partyChosen()) return;
    Panel->Empty(false);
    Panel->Memo1->setFocus();
}

// Loads the current row explicitly, since after BitBtn9Click has emptied the panel no row change
// would bring it back.
void PartyManagementWindow::BitBtn10Click() {
    const auto& contracts = side_.contracts();
    if (!contracts.isOpen() || contracts.isEmpty()) return;
    Panel->Load(side_, contracts);
    Panel->Memo1->setFocus();
}

void PartyManagementWindow::BitBtn11Click() {
    auto& contracts = side_.contracts();
    if (!contracts.isOpen() || contracts.isEmpty()) return;
    if (!ui::confirm(QStringLiteral("是否要删除该合同信息？"))) return;
    try {
        relationbook::DeleteContract(korvexsDMForm().mainADOC, side_, contracts.field(QStringLiteral("编号")).toLongLong());
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    // Refreshing comes before FollowList, which must look at the list as it stands after the
    // delete; both run after an error too.
    contracts.refresh();
    Panel->FollowList(side_, contracts, false);
}

// Checks run before any write: party, then contract name, then handler, each returning with
// nothing stored. After Store the list is opened again, and the panel then follows it.
void PartyManagementWindow::SaveContractClick() {
    if (!partyChosen()) return;
    const auto k = Panel->Entry();
    if (k.name.isEmpty()) {
        ui::refuse(Panel->Edit1, QStringLiteral("合同名称不能为空！"));
        return;
    }
    if (k.handler.isEmpty()) {
        ui::refuse(Panel->ComboBox1, QStringLiteral("经办人不能为空！"));
        return;
    }
    try {
        Panel->Store(side_, k.party);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    OpenContracts(partyName());
    Panel->FollowList(side_, side_.contracts(), false);
    ui::warn(QStringLiteral("合同保存成功！"));
}

// Differs from the customer window only in the side handed to the base and the object name.
TgysglForm::TgysglForm(QWidget* parent) : PartyManagementWindow(RelationsSide::Supplier(), parent) {
    setObjectName(QStringLiteral("gysglForm"));
}

TkhglForm::TkhglForm(QWidget* parent) : PartyManagementWindow(RelationsSide::Customer(), parent) {
    setObjectName(QStringLiteral("khglForm"));
}

void OpenGysgl() { forms::get<TgysglForm>().OpenManagement(); }
void OpenKhgl() { forms::get<TkhglForm>().OpenManagement(); }
