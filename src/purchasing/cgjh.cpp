/*
 * Runs the purchase receipt window, whose first tab builds a new receipt and whose second lists
 * the receipts waiting for audit. New lines gather in the working table behind ADODS_tmpdj, and
 * the two amount fields follow them, until SaveReceipt checks the entries, asks for the state and
 * writes header and lines together. In the pending list ADODS_dshjhd, the current row decides
 * which lines ADOQ_djmxdjh holds for the lower grid. These datasets belong to the data module and
 * not to the form, so OpenReceipt has to reset them before the window shows, and leaving closes
 * them.
 */
#include "purchasing/cgjh.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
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
#include "data/numbering.h"
#include "data/posting.h"
#include "data/tradedoc.h"
#include "db/error.h"
#include "master/spxxszs.h"
#include "master/xzghs.h"
#include "purchasing/additems.h"
#include "purchasing/cgjhdjsh.h"
#include "purchasing/cgjhreport.h"
#include "purchasing/cgjhxgsp.h"
#include "purchasing/cgjhzjsp.h"
#include "purchasing/registration.h"
#include "purchasing/wlzwghsreport.h"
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

// Bound as the 单据号 when no pending receipt is current, so the lines query can still be opened and
// DBGrid3 still has a dataset to show.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
// Asked only when a receipt is saved as audited; a pending one can still be changed on the second
// tab.
const QString kConfirmSave = QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

// In a QDialog a push button is auto-default unless told otherwise, and Enter would then press it
// while the user is filling in fields.
QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

using ui::named;

// The line dialog over the current line of `lines` (a working or a stored line), its product read afresh.
void ChangeLine(db::Dataset& lines, LineTarget mode) {
    // Without a current line, or when its product can't be read, the call ends quietly and no
    // dialog appears.
    if (!lines.isOpen() || lines.isEmpty()) return;
    const auto product = ReadLineProduct(lines.fieldText(QStringLiteral("商品编号")));
    if (!product) return;
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(*product, FormatGeneral(product->totalStock), lines.field(QStringLiteral("单价")).toDouble(),
           FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()));
    // The form keeps its totals by differences, so the dialog is given the line's amount from
    // before the edit. It must be read here, while the line still holds the old value.
    d.OldLineAmount = lines.field(QStringLiteral("总金额")).toDouble();
    // The mode tells the dialog whether the line belongs to the unsaved receipt or to a stored
    // pending one, as both kinds come through this function.
    d.LineMode = mode;
    d.IsNew = 0;
    d.ShowHistory(false);
    ui::showModal(&d);
}

}  // namespace

TcgjhForm::TcgjhForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("cgjhForm"));
    setWindowTitle(QStringLiteral("采购进货"));
    resize(860, 600);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("采购进货"));
    PageControl1->addTab(TabSheet2, QStringLiteral("待审核采购单(订单)"));

    // ---- 采购进货
    QWidget* t1 = TabSheet1;
    // The members are created first and arranged afterwards. The layouts only place them, so a
    // control can be moved on the page without touching its setup.
    Label1 = named(new QLabel(QStringLiteral("采购进货"), t1), "Label1");
    QFont big = Label1->font();
    big.setPointSize(16);
    big.setBold(true);
    Label1->setFont(big);
    Label2 = named(new QLabel(kNumberCaption, t1), "Label2");
    Edit1 = named(new QLineEdit(t1), "Edit1");
    SpeedButton1 = button(t1, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(QStringLiteral("选择供货商"));
    SpeedButton1->setFixedWidth(32);
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    DBGrid1 = ui::documentGrid(t1, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {40, 150, 60, 100, 60, 60, 60, 70});
    DBGrid1->setColumnHidden(QStringLiteral("商品编号"));
    SpeedButton8 = button(t1, "SpeedButton8", QStringLiteral("修改"));
    SpeedButton9 = button(t1, "SpeedButton9", QStringLiteral("删除"));
    SpeedButton10 = button(t1, "SpeedButton10", QStringLiteral("打印"));
    BitBtn1 = button(t1, "BitBtn1", QStringLiteral("添加商品"));
    BitBtn2 = button(t1, "BitBtn2", QStringLiteral("新商品添加"));
    BitBtn12 = button(t1, "BitBtn12", QStringLiteral("数据导入"));
    CurrencyEdit1 = named(new ui::CurrencyEdit(t1, 2), "CurrencyEdit1");
    // The amount due is never typed. It changes through LinesChanged and the resets in OpenReceipt
    // and BitBtn3Click, which keeps it tied to the lines.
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
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    head->addWidget(new QLabel(QStringLiteral("供货商："), t1), 2, 0);
    auto* supplier = new QHBoxLayout;
    supplier->addWidget(Edit1, 1);
    supplier->addWidget(SpeedButton1);
    head->addLayout(supplier, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("收货仓库："), t1), 2, 2);
    head->addWidget(ComboBox1, 2, 3);
    head->addWidget(new QLabel(QStringLiteral("收货日期："), t1), 3, 2);
    head->addWidget(DateEdit1, 3, 3);
    auto* lineButtons = new QHBoxLayout;
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn12}) lineButtons->addWidget(b);
    lineButtons->addStretch(1);
    for (QPushButton* b : {SpeedButton8, SpeedButton9, SpeedButton10}) lineButtons->addWidget(b);
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("应付金额："), t1), 0, 0);
    foot->addWidget(CurrencyEdit1, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("实付金额："), t1), 0, 2);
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

    // ---- 待审核采购单(订单)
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
    // The column is looked up by name for each cell, so the red status text stays on 状态 even if
    // the query's columns are reordered.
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
    // The first column is hidden, which is why the widths below start from index 1.
    DBGrid3->setColumnHidden(0);
    DBGrid3->setColumnHidden(QStringLiteral("折扣率"));
    ui::setColumnWidths(DBGrid3, {90, 80, 100, 70, 60, 60, 60, 60}, 1);
    DBGrid3->setColumnWidth(QStringLiteral("总金额"), 70);

    auto* topButtons = new QHBoxLayout;
    for (QPushButton* b : {SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton6, SpeedButton7}) topButtons->addWidget(b);
    topButtons->addStretch(1);
    auto* note = new QLabel(QStringLiteral("说明：\n“待审核”的采购单只有变成“已审核”状态后，\n"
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
    lowerButtons->addWidget(new QLabel(QStringLiteral("供货商："), lower));
    lowerButtons->addWidget(Label21, 1);
    for (QPushButton* b : {SpeedButton11, SpeedButton12, SpeedButton13}) lowerButtons->addWidget(b);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->addLayout(lowerButtons);
    lowerLayout->addWidget(DBGrid3, 1);
    // The pending list and its lines share the height through a splitter, so the user can give
    // either of them more room.
    auto* splitter = new QSplitter(Qt::Vertical, t2);
    splitter->addWidget(DBGrid2);
    splitter->addWidget(lower);
    auto* l2 = new QVBoxLayout(t2);
    l2->addLayout(topButtons);
    l2->addLayout(info);
    l2->addWidget(splitter, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    // A new date means a new document number, so the label has to follow the date field.
    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &TcgjhForm::DateEdit1Change);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &TcgjhForm::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &TcgjhForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TcgjhForm::BitBtn2Click);
    ui::on(BitBtn12, &QPushButton::clicked, this, &TcgjhForm::BitBtn12Click);
    ui::on(SpeedButton8, &QPushButton::clicked, this, &TcgjhForm::SpeedButton8Click);
    // A double click on a line does the same as 修改, so both ways of editing share one set of
    // checks.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton8Click(); });
    ui::on(SpeedButton9, &QPushButton::clicked, this, &TcgjhForm::SpeedButton9Click);
    ui::on(SpeedButton10, &QPushButton::clicked, this, &TcgjhForm::SpeedButton10Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TcgjhForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TcgjhForm::BitBtn4Click);
    ui::on(DBGrid2, &ui::DataGrid::currentRowChanged, this, [this](int) { DBGrid2RowChanged(); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton2Click(); });
    ui::on(BitBtn5, &QPushButton::clicked, this, &TcgjhForm::BitBtn5Click);
    ui::on(SpeedButton2, &QPushButton::clicked, this, &TcgjhForm::SpeedButton2Click);
    ui::on(SpeedButton3, &QPushButton::clicked, this, &TcgjhForm::SpeedButton3Click);
    ui::on(SpeedButton4, &QPushButton::clicked, this, &TcgjhForm::SpeedButton4Click);
    ui::on(SpeedButton6, &QPushButton::clicked, this, &TcgjhForm::SpeedButton6Click);
    ui::on(SpeedButton7, &QPushButton::clicked, this, &TcgjhForm::SpeedButton7Click);
    ui::on(SpeedButton11, &QPushButton::clicked, this, &TcgjhForm::SpeedButton11Click);
    ui::on(SpeedButton12, &QPushButton::clicked, this, &TcgjhForm::SpeedButton12Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton12Click(); });
    ui::on(SpeedButton13, &QPushButton::clicked, this, &TcgjhForm::SpeedButton13Click);
    ui::EnterAsTab::install(this);
    // Leaving through the guard runs the same code as 退出, so unsaved lines are asked about there
    // too.
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

// ---- opening and the amounts

void TcgjhForm::OpenReceipt() {
    auto& dm = korvexsDMForm();
    // The choices are filled before the selections are set, because an index can only be chosen
    // once its entry exists.
    FillWarehouseChoices(ComboBox1);
    FillEmployeeChoices(ComboBox2);
    // The supplier offered at the start is checked like a typed one, so SaveReceipt refuses it
    // unless 供货商 holds a supplier of that name.
    Edit1->setText(QStringLiteral("普通供货商"));
    Edit2->clear();
    Edit3->clear();
    Edit4->clear();
    // With no warehouses the selection is -1 and the text empty, which both BitBtn1Click and
    // SaveReceipt refuse.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    // The handler starts blank on purpose of the check in SaveReceipt: nothing can be saved until
    // someone is chosen.
    ComboBox2->setCurrentIndex(-1);
    {
        // Setting the date would fire DateEdit1Change and fetch a number. The signal is held back
        // and ShowNextNumber is called once below, which also covers a date that was already
        // today's and so would send no signal.
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    Label21->clear();
    ShowNextNumber();

    // The dataset is closed while its table is emptied and opened again after, so the grid can't
    // go on showing lines of an earlier receipt.
    dm.ADODS_tmpdj.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::Lines);
    dm.ADODS_tmpdj.open();
    DBGrid1->setDataset(&dm.ADODS_tmpdj);

    // A search left from the last visit would hide pending receipts, so the filter goes before the
    // list is read again.
    dm.ADODS_dshjhd.clearFilter();
    ReopenPendingList();
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The label is for showing and printing: SaveReceipt copies no number from it into the header.
void TcgjhForm::ShowNextNumber() { ShowDocumentNumber(Label2, DocumentFamily::PurchaseReceipt, DateEdit1); }

void TcgjhForm::DateEdit1Change() { ShowNextNumber(); }

void TcgjhForm::LinesChanged(double delta) {
    // The paid amount is set back to the new amount due at every line change, so a part payment
    // has to be typed after the last line. With 100 due and a line of 30 removed, both fields read
    // 70, whatever was in the paid field.
    CurrencyEdit1->setValue(MoneyAdd(CurrencyEdit1->value(), delta));
    CurrencyEdit2->setValue(CurrencyEdit1->value());
}

// The guard for actions on a pending receipt: reading fields needs a dataset that is open and has
// a current row.
bool TcgjhForm::hasPendingRow() const {
    const auto& pending = korvexsDMForm().ADODS_dshjhd;
    return pending.isOpen() && !pending.isEmpty();
}

void TcgjhForm::ReopenPendingList() {
    auto& pending = korvexsDMForm().ADODS_dshjhd;
    // Closing and opening again reads the rows afresh, which may move the current row, so the
    // lines below are reloaded as well.
    pending.close();
    pending.open();
    DBGrid2->setDataset(&pending);
    RefreshPendingLines();
}

void TcgjhForm::RefreshPendingLines() {
    auto& dm = korvexsDMForm();
    // Must run after anything that may change the current pending row; otherwise the lower grid
    // and the supplier label would still describe the previous receipt. With no row the label is
    // emptied and the placeholder is bound.
    const bool any = hasPendingRow();
    Label21->setText(any ? dm.ADODS_dshjhd.fieldText(QStringLiteral("供货商")) : QString());
    dm.ADOQ_djmxdjh.close();
    dm.ADOQ_djmxdjh.param(QStringLiteral("djh"), any ? dm.ADODS_dshjhd.fieldText(QStringLiteral("单据号")) : kPlaceholder)
        .open();
    DBGrid3->setDataset(&dm.ADOQ_djmxdjh);
}

// ---- 采购进货

void TcgjhForm::SpeedButton1Click() { forms::get<TxzghsForm>().OpenPartyPicker(kCgjhSupplierCaller); }

void TcgjhForm::BitBtn1Click() {
    // The add dialog is handed the receiving warehouse, so one has to be chosen before any product
    // is added.
    const QString warehouse = ComboBox1->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox1, QStringLiteral("收货仓库不能为空！"));
        return;
    }
    forms::get<TcgjhzjspForm>().OpenAddItems(kIntoWorkingLines, warehouse);
}

void TcgjhForm::BitBtn2Click() { forms::get<TspxxszsForm>().OpenForNewProduct(kPurchaseReceiptCaller); }

void TcgjhForm::BitBtn12Click() {
    // The import is told where to continue: with three lines already entered it gets 4 as the next
    // line number, together with the amount due so far.
    forms::get<TsjdrForm>().OpenForMode(kReceiptImportMode, QStringLiteral("进货单导入"),
                                        korvexsDMForm().ADODS_tmpdj.recordCount() + 1, CurrencyEdit1->value());
}

void TcgjhForm::SpeedButton8Click() {
    ChangeLine(korvexsDMForm().ADODS_tmpdj, kWorkingLine);
}

void TcgjhForm::SpeedButton9Click() {
    // The helper reports the change in amount through the callback, so the totals follow the
    // deletion.
    DeleteLineFollowingAmounts(korvexsDMForm().ADODS_tmpdj, [this](double delta) { LinesChanged(delta); });
}

void TcgjhForm::SpeedButton10Click() {
    const QString supplier = Edit1->text().trimmed();
    if (supplier.isEmpty()) {
        ui::refuse(Edit1, QStringLiteral("客户名称不能为空！"));
        return;
    }
    // Prints the receipt as it stands on screen, saved or not. No note is set, because debt and
    // discount are only settled by the questions in SaveReceipt.
    TradePrintout p;
    p.kind = TradePrintout::Kind::PurchaseReceipt;
    p.number = NumberOfLabel(Label2);
    p.warehouse = ComboBox1->currentText().trimmed();
    p.handler = ComboBox2->currentText().trimmed();
    p.date = DateEdit1->dateText();
    p.party = supplier;
    p.due = CurrencyEdit1->value();
    p.paid = CurrencyEdit2->value();
    p.operatorName = app::currentOperator();
    p.remark = Edit3->text().trimmed();
    PrintTradeDocument(p, korvexsDMForm().ADODS_tmpdj);
}

bool TcgjhForm::SaveReceipt(bool refreshPending) {
    // The order is checks first, then questions, then one write. Each early return gives false
    // before anything is stored, so the user can correct the entry and try again.
    auto& dm = korvexsDMForm();
    auto& lines = dm.ADODS_tmpdj;
    const QString supplier = Edit1->text().trimmed();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    if (supplier.isEmpty()) return ui::refuse(Edit1, QStringLiteral("供货商名称不能为空！"));
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, QStringLiteral("收货仓库不能为空！"));
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    // The supplier can be typed freely, so the name must be found in 供货商 before it goes into a
    // stored document.
    if (!dm.mainADOC.readRow(QStringLiteral("select [编号] from [供货商] where [供货商名称]=:ghsmc"),
                          {{"ghsmc", supplier}}))
        return ui::refuse(Edit1, QStringLiteral("供货商名称不正确，请重新输入！"));
    // Walks the dataset the grid shows. Returning from inside the loop leaves it on the line at
    // fault, which is the one the words 该行 in the message point to.
    for (lines.first(); !lines.eof(); lines.next()) {
        const QString code = lines.fieldText(QStringLiteral("商品编号"));
        if (code.isEmpty()) {
            ui::warn(QStringLiteral("该行商品编号为空，请核查！"));
            return false;
        }
        if (!dm.mainADOC.readRow(QStringLiteral("select [编号] from [商品信息] where [商品编号]=:spbh"),
                              {{"spbh", code}})) {
            ui::warn(QStringLiteral("该行商品编号不正确，请核查！"));
            return false;
        }
    }
    // Lines each within bounds can still add up past them.
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("应付金额"), CurrencyEdit1->value())) return false;
    double paid = 0;
    // The text is read with a check for failure, so an entry that isn't a number is refused and
    // not taken as some amount.
    if (!CurrencyEdit2->read(&paid))
        return ui::refuse(CurrencyEdit2, QStringLiteral("实付金额“%1”不正确！").arg(CurrencyEdit2->text()));
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("实付金额"), paid, ui::NumberSign::NotNegative)) return false;
    const double due = CurrencyEdit1->value();

    // Closing this question cancels the save, and so does closing the one about the difference.
    const int state = dialogs::askDocumentState();
    if (state == dialogs::kClosed) return false;
    double debt = 0, discount = 0;
    // The whole difference goes to one side, as the user answers. With 100 due and 80 paid, either
    // debt or discount becomes 20 and the other stays 0; equal amounts ask nothing and leave both
    // at 0.
    if (dialogs::amountsDiffer(due, paid)) {
        const int answer = dialogs::askDifference(dialogs::kPurchaseDifference, due, paid);
        if (answer == dialogs::kClosed) return false;
        (answer == dialogs::kDebt ? debt : discount) = MoneySub(due, paid);
    }
    const bool audited = state == dialogs::kAudited;
    // This second question comes last, when everything else is settled, since an audited receipt
    // is closed to later changes.
    if (audited && !ui::confirm(kConfirmSave)) return false;

    TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
    h.date = DateEdit1->dateText();
    h.state = audited ? kStateAudited : kStatePending;
    h.party = supplier;
    h.warehouse = warehouse;
    h.due = due;
    h.paid = paid;
    h.debt = debt;
    h.discount = discount;
    h.handler = handler;
    h.operatorName = app::currentOperator();
    h.originalNumber = Edit2->text().trimmed();
    h.remark = Edit3->text().trimmed();
    try {
        // The lines are read from the working table itself, not from the dataset the grid shows. A
        // database error is shown and gives false, which leaves the entries in the window.
        SaveTradeDocument(dm.mainADOC, h, TradeLinesFromWorking(ReadWorkingLines(dm.mainADOC, WorkingTable::Lines)));
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    // An audited receipt doesn't belong in the pending list, and a caller about to close the
    // window passes false to spare the reload.
    if (!audited && refreshPending) ReopenPendingList();
    return true;
}

void TcgjhForm::BitBtn3Click() {
    auto& lines = korvexsDMForm().ADODS_tmpdj;
    // The first function saves and the second prepares the next receipt. Supplier, warehouse,
    // handler and date are kept, so several receipts from one supplier can be entered in a row.
    SaveAndStartAnother(lines, [this] { return SaveReceipt(true); }, [this, &lines] {
        ShowNextNumber();
        CurrencyEdit1->setValue(0);
        CurrencyEdit2->setValue(0);
        Edit2->clear();
        Edit3->clear();
        // Close, empty, open, in the same order as in OpenReceipt and for the same reason.
        lines.close();
        EmptyWorkingTable(korvexsDMForm().mainADOC, WorkingTable::Lines);
        lines.open();
    });
}

void TcgjhForm::BitBtn4Click() {
    auto& lines = korvexsDMForm().ADODS_tmpdj;
    // A false result means the user stays, so the datasets must remain open. They are closed only
    // once leaving is settled.
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedProducts,
                               [this] { return SaveReceipt(false); }))
        return;
    CloseDatasets();
    accept();
}

void TcgjhForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    // Other windows use datasets of the same module (the purchase query also shows its lines
    // through ADOQ_djmxdjh), so neither the filter nor open rows are left behind.
    dm.ADODS_dshjhd.clearFilter();
    dm.ADODS_dshjhd.close();
    dm.ADODS_tmpdj.close();
    dm.ADOQ_djmxdjh.close();
}

void TcgjhForm::reject() {
    // QDialog's own way of dismissing a window ends here and not in BitBtn4Click, so the datasets
    // are closed on this path too.
    CloseDatasets();
    QDialog::reject();
}

// ---- 待审核采购单(订单)

void TcgjhForm::DBGrid2RowChanged() { RefreshPendingLines(); }

void TcgjhForm::BitBtn5Click() {
    // Filtering can change which receipt is current, or leave none, so the lines are loaded again
    // afterwards.
    FilterPendingList(korvexsDMForm().ADODS_dshjhd, Edit4->text(), kPendingReceiptFields);
    RefreshPendingLines();
}

void TcgjhForm::SpeedButton2Click() {
    if (!hasPendingRow()) return;
    auto& dm = korvexsDMForm();
    auto& pending = dm.ADODS_dshjhd;
    TradePrintout p;
    p.kind = TradePrintout::Kind::PurchaseReceipt;
    p.number = pending.fieldText(QStringLiteral("单据号"));
    p.warehouse = pending.fieldText(QStringLiteral("仓库名称"));
    p.handler = pending.fieldText(QStringLiteral("经办人"));
    p.date = pending.fieldText(QStringLiteral("开单日期"));
    p.party = pending.fieldText(QStringLiteral("供货商"));
    // A stored receipt already has its debt and discount, so unlike the printout from the first
    // tab this one can carry a note.
    p.note = TradeDocumentNote(pending.field(QStringLiteral("欠款金额")).toDouble(),
                               pending.field(QStringLiteral("优惠金额")).toDouble());
    p.due = pending.field(QStringLiteral("应付金额")).toDouble();
    p.paid = pending.field(QStringLiteral("实付金额")).toDouble();
    p.operatorName = pending.fieldText(QStringLiteral("操作员"));
    p.remark = pending.fieldText(QStringLiteral("备注"));
    // Loads the lines once more just before printing, so that they belong to the receipt whose
    // header was just read.
    RefreshPendingLines();
    PrintTradeDocument(p, dm.ADOQ_djmxdjh);
}

void TcgjhForm::SpeedButton3Click() {
    if (!hasPendingRow()) return;
    auto& dm = korvexsDMForm();
    // Once the document is gone another row may be current, or none, and the lines have to follow.
    DeletePendingDocument(dm.mainADOC, dm.ADODS_dshjhd);
    RefreshPendingLines();
}

void TcgjhForm::SpeedButton4Click() {
    if (!hasPendingRow()) return;
    forms::get<TcgjhdjshForm>().OpenAudit();
}

void TcgjhForm::SpeedButton6Click() {
    const auto& pending = korvexsDMForm().ADODS_dshjhd;
    // Only an open dataset is required here, not a current row, which is why hasPendingRow isn't
    // used.
    if (!pending.isOpen()) return;
    // An empty list still prints: title, headings and a count of 0.
    PrintSupplierDocumentList(QStringLiteral("待审核进货单据清单"), {},
                              {QStringLiteral("开单日期"), QStringLiteral("供货商"), QStringLiteral("单据号"),
                               QStringLiteral("状态")},
                              pending);
}

void TcgjhForm::SpeedButton7Click() {
    CloseDatasets();
    accept();
}

void TcgjhForm::SpeedButton11Click() {
    if (!hasPendingRow()) return;
    // Added products go to the stored receipt's own warehouse, not to the one selected on the
    // first tab.
    forms::get<TcgjhzjspForm>().OpenAddItems(kIntoPendingReceipt,
                                             korvexsDMForm().ADODS_dshjhd.fieldText(QStringLiteral("仓库名称")));
}

void TcgjhForm::SpeedButton12Click() {
    // Works on the stored lines in the lower grid; the mode keeps the change apart from the
    // unsaved receipt's totals.
    ChangeLine(korvexsDMForm().ADOQ_djmxdjh, kPendingLine);
}

void TcgjhForm::SpeedButton13Click() {
    auto& dm = korvexsDMForm();
    // The pending list is passed along with the lines, because the receipt's header amounts depend
    // on the lines it has.
    RemovePendingLine(dm.mainADOC, dm.ADOQ_djmxdjh, dm.ADODS_dshjhd, kPendingReceiptFields);
}

// Goes through OpenReceipt and not a bare show, since the form relies on the reset done there.
void OpenCgjh() { forms::get<TcgjhForm>().OpenReceipt(); }
