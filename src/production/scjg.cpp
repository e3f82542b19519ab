/*
 * Builds the modal production order window and turns its buttons into calls on three shared
 * datasets of the data module and on the functions of scd.h. The entry tab collects lines in a
 * working table, and SaveOrder reads them back from there and stores them as a pending or audited
 * order. The second tab is a master and detail view, so whatever changes the pending list or its
 * current row must be followed by RefreshPendingLines. OpenWindow has to run before the window is
 * used, because the constructor loads no data. The exits pass through FormClose, which closes the
 * datasets again.
 */
#include "production/scjg.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

#include "app/commands.h"
#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/openers.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/workingtables.h"
#include "db/error.h"
#include "db/filter.h"
#include "production/scd.h"
#include "production/scjgdjsh.h"
#include "production/scjghzreport.h"
#include "production/scjgreport.h"
#include "production/scjgxgsp.h"
#include "production/scjgzjsp.h"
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

// Asked only before an audited save; a pending order is stored without this question.
const QString kConfirmSave =
    QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

// A push button inside a QDialog is auto-default unless told otherwise, and Enter in an input
// field would then press one; here Enter is meant to move on to the next field.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

// These three return references to datasets owned by the data module, not by this form, so their
// open state, filter and current row are shared with other code that uses the module.
db::Dataset& lines() { return korvexsDMForm().ADODS_tmpscd; }
db::Dataset& pendingList() { return korvexsDMForm().ADODS_dshscd; }
db::Dataset& pendingLines() { return korvexsDMForm().ADOQ_scdmxQ; }

// Stands in for the order number when no order is selected. Production numbers begin with JG, so
// it matches no line and the detail query opens empty.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
const QString kConfirmDeleteOrder = QStringLiteral(
    "说明：\n此处删除单据后并不会使库存及帐务发生变化。\n单据只有在“往来帐务”中进行删除操作，\n"
    "才会使商品库存和相应帐务发生变化！\n\n确定要删除该“待审核”的单据吗？");

}  // namespace

// Creates, lays out and connects the widgets only. Choices, dates and datasets come in OpenWindow,
// so a form shown a second time starts from the same state as the first time.
TscjgForm::TscjgForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("scjgForm"));
    setWindowTitle(QStringLiteral("生产加工"));
    resize(780, 540);
    PageControl1 = ui::named(new QTabWidget(this), "PageControl1");
    TabSheet1 = ui::named(new QWidget(PageControl1), "TabSheet1");
    PageControl1->addTab(TabSheet1, QStringLiteral("产品生产单"));
    QWidget* tab = TabSheet1;

    auto* heading = new QLabel(QStringLiteral("生产加工"), tab);
    QFont big = heading->font();
    big.setPointSize(16);
    big.setBold(true);
    heading->setFont(big);
    ComboBox1 = ui::named(new QComboBox(tab), "ComboBox1");
    ComboBox1->setMinimumWidth(120);
    DateEdit1 = ui::named(new ui::DateEdit(tab), "DateEdit1");
    Label2 = ui::named(new QLabel(kNumberCaption, tab), "Label2");
    QFont red = Label2->font();
    red.setBold(true);
    Label2->setFont(red);
    Label2->setStyleSheet(QStringLiteral("color: red"));
    DBGrid1 = ui::documentGrid(tab, "DBGrid1");
    // Widths are tied to column names, so they do not depend on the order of the fields. They are
    // set before the grid has a dataset; ResetLines attaches it later.
    const std::pair<const char*, int> widths[] = {{"序号", 40},    {"产品编号", 80}, {"产品名称", 120},
                                                  {"单位", 60},    {"规格", 80},     {"生产数量", 70},
                                                  {"生产成本", 70}, {"产品总成本", 80}};
    for (const auto& [column, width] : widths) DBGrid1->setColumnWidth(QString::fromUtf8(column), width);
    DBGrid1->setColumnHidden(QStringLiteral("颜色"));
    ComboBox2 = ui::named(new QComboBox(tab), "ComboBox2");
    ComboBox2->setMinimumWidth(120);
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), tab);
    BitBtn1 = button(tab, "BitBtn1", QStringLiteral("加工产品添加"));
    BitBtn2 = button(tab, "BitBtn2", QStringLiteral("新配料单添加"));
    SpeedButton8 = button(tab, "SpeedButton8", QStringLiteral("修改"));
    SpeedButton9 = button(tab, "SpeedButton9", QStringLiteral("删除"));
    SpeedButton10 = button(tab, "SpeedButton10", QStringLiteral("打印"));
    BitBtn3 = button(tab, "BitBtn3", QStringLiteral("保存"));
    BitBtn4 = button(tab, "BitBtn4", QStringLiteral("退出"));

    auto* head = new QGridLayout;
    head->addWidget(heading, 0, 0, 1, 4, Qt::AlignHCenter);
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    head->addWidget(new QLabel(QStringLiteral("收货仓库："), tab), 2, 0);
    head->addWidget(ComboBox1, 2, 1, Qt::AlignLeft);
    head->addWidget(new QLabel(QStringLiteral("开单日期："), tab), 2, 2);
    head->addWidget(DateEdit1, 2, 3);
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办人："), tab), 0, 0);
    foot->addWidget(ComboBox2, 0, 1, Qt::AlignLeft);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), tab), 1, 0);
    foot->addWidget(Edit1, 1, 1);
    auto* layout = new QVBoxLayout(tab);
    layout->addLayout(head);
    layout->addLayout(ui::buttonRow({BitBtn1, BitBtn2, ui::stretch, SpeedButton8, SpeedButton9, SpeedButton10}));
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(foot);
    layout->addLayout(ui::buttonRow({ui::stretch, BitBtn3, BitBtn4}));

    // ---- 待审核生产单(订单)
    TabSheet2 = ui::named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet2, QStringLiteral("待审核生产单(订单)"));
    QWidget* t2 = TabSheet2;
    SpeedButton2 = button(t2, "SpeedButton2", QStringLiteral("查看单据"));
    SpeedButton3 = button(t2, "SpeedButton3", QStringLiteral("删除单据"));
    SpeedButton4 = button(t2, "SpeedButton4", QStringLiteral("单据审核"));
    SpeedButton6 = button(t2, "SpeedButton6", QStringLiteral("打印"));
    SpeedButton7 = button(t2, "SpeedButton7", QStringLiteral("退出"));
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), t2);
    BitBtn5 = button(t2, "BitBtn5", QStringLiteral("查询"));
    DBGrid2 = ui::documentGrid(t2, "DBGrid2");
    // The first three columns are set by position, the others below by name.
    ui::setColumnWidths(DBGrid2, {80, 70, 70});
    DBGrid2->setColumnHidden(QStringLiteral("说明"));
    const std::pair<const char*, int> orderWidths[] = {{"仓库名称", 70}, {"总数量", 60}, {"总成本", 70},
                                                       {"经办人", 70},   {"操作员", 70}, {"备注", 120}};
    for (const auto& [column, width] : orderWidths) DBGrid2->setColumnWidth(QString::fromUtf8(column), width);
    // Colours the text of the status column red in each row and leaves the other cells at their
    // defaults. The column is looked up by name on each call, so the rule survives a reopened
    // dataset or a changed field order.
    DBGrid2->setColourRule([](const db::Dataset& ds, int, int column) {
        ui::CellColours c;
        if (column == ds.fieldIndex(QStringLiteral("状态"))) c.text = Qt::red;
        return c;
    });
    SpeedButton11 = button(t2, "SpeedButton11", QStringLiteral("新增商品"));
    SpeedButton12 = button(t2, "SpeedButton12", QStringLiteral("修改商品"));
    SpeedButton13 = button(t2, "SpeedButton13", QStringLiteral("删除商品"));
    DBGrid3 = ui::documentGrid(t2, "DBGrid3");
    // Column 0 is hidden, so the widths start at column 1: the first 80 goes to column 1 and the
    // closing 70 to column 9.
    DBGrid3->setColumnHidden(0);
    ui::setColumnWidths(DBGrid3, {80, 80, 120, 80, 60, 60, 50, 50, 70}, 1);

    auto* note = new QVBoxLayout;
    for (const char* text : {"说明：", "“待审核”的生产单只有变成“已审核”状态后，", "才会使库存量、帐务等信息发生变化。“已审核”状态",
                             "的单据不允许再修改，“待审核”的允许修改。"})
        note->addWidget(new QLabel(QString::fromUtf8(text), t2));
    auto* search = new QVBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("请输入单据相关信息进行查询："), t2));
    search->addLayout(ui::buttonRow({Edit2, BitBtn5}));
    auto* info = new QHBoxLayout;
    info->addLayout(note);
    info->addStretch(1);
    info->addLayout(search);
    // A QSplitter takes widgets, not layouts, so the line buttons and their grid share one
    // container and move together when the divider is dragged.
    auto* lower = new QWidget(t2);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(ui::buttonRow({ui::stretch, SpeedButton11, SpeedButton12, SpeedButton13}));
    lowerLayout->addWidget(DBGrid3, 1);
    auto* splitter = new QSplitter(Qt::Vertical, t2);
    splitter->addWidget(DBGrid2);
    splitter->addWidget(lower);
    auto* l2 = new QVBoxLayout(t2);
    l2->addLayout(ui::buttonRow({SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, SpeedButton7, ui::stretch}));
    l2->addLayout(info);
    l2->addWidget(splitter, 1);

    (new QVBoxLayout(this))->addWidget(PageControl1);

    // The document number depends on the date, so the label has to be renewed whenever the
    // operator picks another day.
    FollowDateWithNumber(DateEdit1, Label2, DocumentFamily::ProductionOrder);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TscjgForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TscjgForm::BitBtn2Click);
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TscjgForm::SpeedButton8Click);
    // A double click goes through the same handler as the button, so the handler's check for an
    // empty grid covers both.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this] { SpeedButton8Click(); });
    ui::on(SpeedButton9, &QPushButton::clicked, this, &TscjgForm::SpeedButton9Click);
    ui::on(SpeedButton10, &QPushButton::clicked, this, &TscjgForm::SpeedButton10Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TscjgForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TscjgForm::BitBtn4Click);
    // Keeps the lower grid on the lines of the order selected above; without this it would go on
    // showing the previous order's lines.
    ui::on(DBGrid2, &ui::DataGrid::currentRowChanged, this, [this](int) { RefreshPendingLines(); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this] { SpeedButton2Click(); });
    ui::on(BitBtn5, &QPushButton::clicked, this, &TscjgForm::BitBtn5Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TscjgForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TscjgForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TscjgForm::SpeedButton4Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TscjgForm::SpeedButton6Click);
    ui::on(SpeedButton7, &QPushButton::clicked, this, &TscjgForm::SpeedButton7Click);
    ui::on(SpeedButton11, &QPushButton::clicked, this, &TscjgForm::SpeedButton11Click);
    ui::on(SpeedButton12, &QPushButton::clicked, this, &TscjgForm::SpeedButton12Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this] { SpeedButton12Click(); });
    ui::on(SpeedButton13, &QPushButton::clicked, this, &TscjgForm::SpeedButton13Click);
    ui::EnterAsTab::install(this);
    // The close box takes the same path as the exit button, so unsaved lines are asked about there
    // too.
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

void TscjgForm::OpenWindow() {
    FillWarehouseChoices(ComboBox1);
    // Preselects the first warehouse, or nothing when the list is empty. The handler below starts
    // unselected on purpose of the check in SaveOrder, which refuses an empty name, so the
    // operator has to choose one.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    FillEmployeeChoices(ComboBox2);
    ComboBox2->setCurrentIndex(-1);
    Edit1->clear();
    {
        // With signals blocked, setting today's date does not trigger the number update;
        // ShowNextNumber does it once afterwards, also when the date was already today's.
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    ShowNextNumber();
    ResetLines();
    {
        const QSignalBlocker quiet(Edit2);
        Edit2->clear();
    }
    // The filter must go before the list is reopened, since ReopenPendingList keeps whatever
    // search is set.
    pendingList().clearFilter();
    ReopenPendingList();
    PageControl1->setCurrentWidget(TabSheet1);
    ui::showModal(this);
}

// The label is a preview. The header given to SaveProductionOrder carries no number; that function
// determines the number itself when the order is stored.
void TscjgForm::ShowNextNumber() { ShowDocumentNumber(Label2, DocumentFamily::ProductionOrder, DateEdit1); }

// The table is emptied through the connection, behind the dataset's back, so the dataset is closed
// first and opened again after; otherwise it could still show the deleted rows.
void TscjgForm::ResetLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpscd.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::ProductionLines);
    dm.ADODS_tmpscd.open();
    DBGrid1->setDataset(&dm.ADODS_tmpscd);
}

void TscjgForm::BitBtn1Click() { forms::get<TscjgzjspForm>().Open(kPickIntoWorkingLines); }

void TscjgForm::BitBtn2Click() { app::runOpener(cmd::kRecipe); }

// A working line has no stored material rows yet, so its materials come from the product's current
// bill. SpeedButton12Click differs here: it reads the rows stored with the pending line.
void TscjgForm::SpeedButton8Click() {
    auto& l = lines();
    if (!l.isOpen() || l.isEmpty()) return;
    const QString product = l.fieldText(QStringLiteral("产品编号"));
    OpenProductionLine(product, ReadBillOfMaterials(product), l.field(QStringLiteral("生产数量")).toDouble(),
                       kProductionWorkingLine);
}

void TscjgForm::SpeedButton9Click() {
    auto& l = lines();
    try {
        // If the delete fails, the dataset is read again so that the grid shows what the table
        // really holds before the error appears.
        DeleteWorkingLine(l);
    } catch (const db::Error& e) {
        l.refresh();
        ui::error(e.text());
    }
}

// Prints the order as it stands on the entry tab, before any save, so the number printed is the
// one previewed in the label.
void TscjgForm::SpeedButton10Click() {
    auto& l = lines();
    if (!l.isOpen()) l.open();
    const ProductionPrintout p{NumberOfLabel(Label2), ComboBox2->currentText(), ComboBox1->currentText(),
                               DateEdit1->dateText(), app::currentOperator()};
    try {
        PrintProductionOrder(p, l);
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// Returns true only once the order is stored. It does not test for an empty order, which both
// callers do beforehand, and it does not clear the entry, which BitBtn3Click does after success.
// On false the working lines are left alone, so the operator can correct them and try again.
bool TscjgForm::SaveOrder() {
    auto& dm = korvexsDMForm();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("收货仓库不能为空！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    const int state = dialogs::askDocumentState();
    // Any answer other than the two states, such as a dismissed dialog, abandons the save.
    if (state != dialogs::kAudited && state != dialogs::kPending) return false;
    const bool audited = state == dialogs::kAudited;
    // An audited save posts stock at once, so it needs a second consent.
    if (audited && !ui::confirm(kConfirmSave)) return false;
    try {
        const ProductionHeader h{DateEdit1->dateText(), warehouse, handler, app::currentOperator(), Edit1->text(), audited};
        // The lines are read from the working table at this moment. The save is one transaction,
        // so an error such as a short material leaves neither order nor stock change behind.
        SaveProductionOrder(dm.mainADOC, h, ReadProductionLines(dm.mainADOC));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    // An audited order never enters the pending list, so only a pending save has to reload it.
    if (!audited) ReopenPendingList();
    return true;
}

// After a successful save the number moves on and the remark and lines are emptied, while
// warehouse, handler and date stay as chosen for the next order.
void TscjgForm::BitBtn3Click() {
    auto& l = lines();
    if (!l.isOpen() || l.isEmpty()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    if (!SaveOrder()) return;
    ShowNextNumber();
    Edit1->clear();
    ResetLines();
    ui::warn(QStringLiteral("数据保存成功！"));
}

void TscjgForm::BitBtn4Click() {
    auto& l = lines();
    // The save is handed over as a callback, so it runs only if the operator asks for it. A false
    // result, for example after a refused save, keeps the window open with its lines.
    if (!LeaveWithUnsavedLines(l.isOpen() && !l.isEmpty(), dialogs::kUnsavedProductionOrder,
                               [this] { return SaveOrder(); }))
        return;
    FormClose();
    accept();
}

// Closes datasets but deletes nothing; leftover rows in the working table are removed by
// ResetLines at the next opening. The filter is dropped so that a search does not outlive the
// window.
void TscjgForm::FormClose() {
    lines().close();
    pendingList().clearFilter();
    pendingList().close();
    pendingLines().close();
}

// ---- 待审核生产单(订单)

bool TscjgForm::hasPendingOrder() const { return pendingList().isOpen() && !pendingList().isEmpty(); }

// An open dataset without rows counts as no line, which is the case after the placeholder query,
// so the line buttons then do nothing.
bool TscjgForm::hasPendingLine() const { return pendingLines().isOpen() && !pendingLines().isEmpty(); }

// Runs the query again to pick up new orders. The current order may differ afterwards, so the
// lines are reloaded last.
void TscjgForm::ReopenPendingList() {
    auto& pending = pendingList();
    pending.close();
    pending.open();
    DBGrid2->setDataset(&pending);
    RefreshPendingLines();
}

// The order number is a query parameter, so the dataset is closed, given the new value and opened
// again; changing the value alone would leave the old rows in place.
void TscjgForm::RefreshPendingLines() {
    auto& l = pendingLines();
    l.close();
    l.param(QStringLiteral("djh"), hasPendingOrder() ? pendingList().fieldText(QStringLiteral("单据号")) : kPlaceholder)
        .open();
    DBGrid3->setDataset(&l);
}

// Finds orders whose number or handler contains the text: "12" keeps each order with 12 anywhere
// in its number. The old filter is cleared first, so searches replace one another and blank text
// brings back the full list.
void TscjgForm::BitBtn5Click() {
    auto& pending = pendingList();
    pending.clearFilter();
    const QString t = Edit2->text().trimmed();
    if (!t.isEmpty()) pending.setFilter(db::contains(QStringLiteral("单据号"), t) || db::contains(QStringLiteral("经办人"), t));
    RefreshPendingLines();
}

void TscjgForm::SpeedButton2Click() {
    if (!hasPendingOrder()) return;
    const auto& o = pendingList();
    // Reloads the lines first, so the printout matches the selected order and its rows as now
    // stored.
    RefreshPendingLines();
    PrintPendingOrderLines({o.fieldText(QStringLiteral("单据号")), o.fieldText(QStringLiteral("经办人")),
                            o.fieldText(QStringLiteral("仓库名称")), o.fieldText(QStringLiteral("开单日期")).left(10)},
                           pendingLines());
}

void TscjgForm::SpeedButton3Click() {
    if (!hasPendingOrder()) return;
    if (!ui::confirm(kConfirmDeleteOrder)) return;
    try {
        DeletePendingProductionOrder(korvexsDMForm().mainADOC, pendingList().fieldText(QStringLiteral("单据号")));
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    // Runs after a failure as well: the delete is refused when the order is no longer pending, and
    // the list should then show that.
    pendingList().refresh();
    RefreshPendingLines();
}

void TscjgForm::SpeedButton4Click() {
    if (!hasPendingOrder()) return;
    forms::get<TscjgdjshForm>().OpenAudit();
}

void TscjgForm::SpeedButton6Click() {
    auto& pending = pendingList();
    if (!pending.isOpen()) pending.open();
    PrintPendingProductionList(pending);
}

void TscjgForm::SpeedButton7Click() {
    FormClose();
    accept();
}

void TscjgForm::SpeedButton11Click() {
    if (!hasPendingOrder()) return;
    auto& d = forms::get<TscjgzjspForm>();
    // The order number and the callback must be set before Open, which works with them. The
    // callback rereads the list as well as the lines, because the order row carries the totals.
    d.PendingOrder = pendingList().fieldText(QStringLiteral("单据号"));
    d.PendingHandedOver = [this] {
        pendingList().refresh();
        RefreshPendingLines();
    };
    d.Open(kPickIntoPendingOrder);
}

void TscjgForm::SpeedButton12Click() {
    if (!hasPendingLine()) return;
    const auto& l = pendingLines();
    // The line's id is kept in a local because the dataset is reopened below and would no longer
    // stand on this line.
    const qint64 id = l.field(QStringLiteral("编号")).toLongLong();
    const QString product = l.fieldText(QStringLiteral("商品编号"));
    const double quantity = l.fieldNumber(QStringLiteral("数量"));
    auto& d = forms::get<TscjgxgspForm>();
    d.PendingOrder = l.fieldText(QStringLiteral("单据号"));
    d.PendingLineId = id;
    try {
        // The dialog starts from the stored material rows, so a bill changed since the order was
        // entered does not alter this line. A false result means nothing was changed and the
        // reload is skipped. Reading the rows can fail too, hence its place inside the try.
        if (!OpenProductionLine(product, StoredMaterialLines(korvexsDMForm().mainADOC, id), quantity,
                                kProductionPendingLine))
            return;
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    pendingList().refresh();
    RefreshPendingLines();
    // Reopening loses the position, so the edited line is looked up again by its id.
    pendingLines().locate(QStringLiteral("编号"), id);
}

void TscjgForm::SpeedButton13Click() {
    if (!hasPendingLine()) return;
    if (!ui::confirm(kDeleteLineQuestion)) return;
    const auto& l = pendingLines();
    // The order number comes from the line itself and the delete checks that the two belong
    // together. The order's totals change with it, so the list is reread along with the lines.
    try {
        DeletePendingProductionLine(korvexsDMForm().mainADOC, l.fieldText(QStringLiteral("单据号")),
                                    l.field(QStringLiteral("编号")).toLongLong());
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    pendingList().refresh();
    RefreshPendingLines();
}

// Covers the dialog's own cancel path. The exit buttons call FormClose themselves and end with
// accept(), so they do not come through here.
void TscjgForm::reject() {
    FormClose();
    QDialog::reject();
}

void OpenScjg() { forms::get<TscjgForm>().OpenWindow(); }
