/*
 * Runs the dialog for goods given back, with texts, document kind and queries taken from a
 * ReturnSetup and the pickers left to virtual calls. Lines gather in one working table read
 * through ADODS_tmpdj, and each change of a line moves the two amount fields with it. Saving reads
 * that table back, checks it against the fields and writes the negated document in one
 * transaction, after which the window is made ready for the next return. Loading a whole document
 * fills the same table and leaves its number in ReturnOriginNo, which the save uses to mark the
 * original. OpenReturn or LoadWholeDocument has to prepare the working lines before the buttons
 * can use them.
 */
#include "purchasing/returnwindow.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/checkright.h"
#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "data/loansale.h"
#include "data/money.h"
#include "db/error.h"
#include "db/nocase.h"
#include "purchasing/additems.h"
#include "purchasing/returnlines.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/enterastab.h"
#include "ui/exitguard.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kConfirmSave = QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

using ui::named;

// findText gives -1 for a text the list lacks, so the box ends up with nothing selected rather
// than keeping its old choice. SaveReturn then refuses the empty warehouse or handler.
void selectByText(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

// Both statements name their parameter :mc, so SaveReturn can bind the party's name without
// knowing which table it asks. Only the presence of a row matters there.
QString partyTable(PartyKind kind) {
    return kind == PartyKind::Customer ? QStringLiteral("select [编号] from [客户] where [客户名称]=:mc")
                                       : QStringLiteral("select [编号] from [供货商] where [供货商名称]=:mc");
}

// The net unit price of a discounted line: Round(1000 × price × rate) / 1000 on the typed decimals.
double netPrice(double price, double rate) {
    // For example 12.345 at a rate of 0.85 gives 10.49325, which becomes 10.493.
    return (money::Decimal::fromDouble(price) * money::Decimal::fromDouble(rate)).rounded(3).toDouble();
}

}  // namespace

// The setup is copied before anything else because captions, tips and the object name are read
// from it all through the constructor. Signals are connected after both tabs are built, so a
// handler finds its widgets in place. No data is loaded here; that waits for OpenReturn or
// LoadWholeDocument.
ReturnWindow::ReturnWindow(const ReturnSetup& setup, QWidget* parent) : QDialog(parent), setup_(setup) {
    setObjectName(setup_.objectName);
    setWindowTitle(setup_.caption);
    resize(860, 600);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, setup_.caption);
    PageControl1->addTab(TabSheet2, QStringLiteral("退货查询"));

    QWidget* t1 = TabSheet1;
    auto* title = new QLabel(setup_.caption, t1);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    Label2 = named(new QLabel(kNumberCaption, t1), "Label2");
    Edit1 = named(new QLineEdit(t1), "Edit1");
    SpeedButton1 = button(t1, "SpeedButton1", QStringLiteral("..."));
    SpeedButton1->setToolTip(setup_.partyTip);
    SpeedButton1->setFixedWidth(32);
    Panel3 = named(new QWidget(t1), "Panel3");
    Panel3->hide();
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    ComboBox2 = named(new QComboBox(t1), "ComboBox2");
    ComboBox2->setMinimumWidth(110);
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    DBGrid1 = ui::documentGrid(t1, "DBGrid1");
    ui::setColumnWidths(DBGrid1, {40, 150, 60, 100, 60, 60, 60, 70});
    // Hidden from the user but still needed in the dataset: SpeedButton5Click reads the code of
    // the current line to find its product.
    DBGrid1->setColumnHidden(QStringLiteral("商品编号"));
    BitBtn1 = button(t1, "BitBtn1", QStringLiteral("添加退货商品"));
    SpeedButton5 = button(t1, "SpeedButton5", QStringLiteral("修改"));
    SpeedButton6 = button(t1, "SpeedButton6", QStringLiteral("删除"));
    SpeedButton7 = button(t1, "SpeedButton7", QStringLiteral("打印"));
    BitBtn2 = button(t1, "BitBtn2", QStringLiteral("整单退货"));
    CurrencyEdit1 = named(new ui::CurrencyEdit(t1, 2), "CurrencyEdit1");
    // Read-only because the sum comes from the lines: LinesChanged and the whole-document loader
    // set it, and SaveReturn takes it as the amount due.
    CurrencyEdit1->setReadOnly(true);
    CurrencyEdit2 = named(new ui::CurrencyEdit(t1, 2), "CurrencyEdit2");
    ui::markNotNegative(CurrencyEdit2);
    Edit2 = named(new QLineEdit(t1), "Edit2");
    BitBtn3 = button(t1, "BitBtn3", QStringLiteral("保存"));
    BitBtn4 = button(t1, "BitBtn4", QStringLiteral("退出"));

    auto* head = new QGridLayout;
    head->addWidget(title, 0, 0, 1, 4, Qt::AlignHCenter);
    head->addWidget(Label2, 1, 3, Qt::AlignRight);
    head->addWidget(new QLabel(setup_.partyCaption, t1), 2, 0);
    auto* party = new QHBoxLayout;
    party->addWidget(Edit1, 1);
    party->addWidget(SpeedButton1);
    head->addLayout(party, 2, 1);
    head->addWidget(new QLabel(setup_.warehouseCaption, t1), 2, 2);
    head->addWidget(ComboBox1, 2, 3);
    head->addWidget(Panel3, 3, 0, 1, 2);
    head->addWidget(new QLabel(QStringLiteral("经办人："), t1), 3, 2);
    head->addWidget(ComboBox2, 3, 3);
    head->addWidget(new QLabel(QStringLiteral("退货日期："), t1), 4, 2);
    head->addWidget(DateEdit1, 4, 3);
    auto* lineButtons = ui::buttonRow({BitBtn1, BitBtn2, ui::stretch, SpeedButton5, SpeedButton6, SpeedButton7});
    auto* foot = new QGridLayout;
    foot->addWidget(new QLabel(QStringLiteral("应退金额："), t1), 0, 0);
    foot->addWidget(CurrencyEdit1, 0, 1);
    foot->addWidget(new QLabel(QStringLiteral("实退金额："), t1), 0, 2);
    foot->addWidget(CurrencyEdit2, 0, 3);
    foot->addWidget(new QLabel(QStringLiteral("备    注："), t1), 1, 0);
    foot->addWidget(Edit2, 1, 1, 1, 3);
    auto* saveButtons = ui::buttonRow({ui::stretch, BitBtn3, BitBtn4});
    auto* l1 = new QVBoxLayout(t1);
    l1->addLayout(head);
    l1->addLayout(lineButtons);
    l1->addWidget(DBGrid1, 1);
    l1->addLayout(foot);
    l1->addLayout(saveButtons);

    BuildQueryTab();

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);

    ui::on(DateEdit1, &QDateEdit::dateChanged, this, &ReturnWindow::DateEdit1Change);
    ui::on(SpeedButton1, &QPushButton::clicked, this, &ReturnWindow::SpeedButton1Click);
    ui::on(BitBtn1, &QPushButton::clicked, this, &ReturnWindow::BitBtn1Click);
    ui::on(SpeedButton5, &QPushButton::clicked, this, &ReturnWindow::SpeedButton5Click);
    // The cell's position is dropped because the handler works on the dataset's current record,
    // not on a grid row.
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { SpeedButton5Click(); });
    ui::on(SpeedButton6, &QPushButton::clicked, this, &ReturnWindow::SpeedButton6Click);
    ui::on(SpeedButton7, &QPushButton::clicked, this, &ReturnWindow::SpeedButton7Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &ReturnWindow::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &ReturnWindow::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &ReturnWindow::BitBtn4Click);
    ui::EnterAsTab::install(this);
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

// The setup names a dataset by pointer to member, so it can be written without a data module at
// hand. The pointer must not be null: applying a null one is undefined.
db::Dataset& ReturnWindow::ds(ReturnSetup::List list) const { return korvexsDMForm().*list; }

// The number depends on the document family and on the date, so it is asked for again whenever the
// date changes and after each save.
void ReturnWindow::ShowNextNumber() { ShowDocumentNumber(Label2, tradeKindValues(setup_.kind).family, DateEdit1); }

void ReturnWindow::DateEdit1Change() { ShowNextNumber(); }

// The delta is signed. With 100 due, a delta of -30 leaves 70 in both fields, even if the user had
// typed 65 as the refund, so the refund is best entered once the lines are final.
void ReturnWindow::LinesChanged(double delta) {
    CurrencyEdit1->setValue(MoneyAdd(CurrencyEdit1->value(), delta));
    CurrencyEdit2->setValue(CurrencyEdit1->value());
}

// The dataset is closed while its table is emptied and opened again afterwards, so the grid cannot
// go on showing rows that are gone. Keep this order.
void ReturnWindow::EmptyLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmpdj.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::Lines);
    dm.ADODS_tmpdj.open();
    DBGrid1->setDataset(&dm.ADODS_tmpdj);
}

void ReturnWindow::OpenReturn() {
    FillWarehouseChoices(ComboBox1);
    FillEmployeeChoices(ComboBox2);
    // The first warehouse is preselected, or none if the list is empty. The handler starts
    // unselected, and SaveReturn refuses the return until one is chosen.
    ComboBox1->setCurrentIndex(ComboBox1->count() > 0 ? 0 : -1);
    ComboBox2->setCurrentIndex(-1);
    Edit1->setText(setup_.defaultParty);
    Edit2->clear();
    {
        // Without the blocker a changed date would run DateEdit1Change and look up the number here
        // as well as in the ShowNextNumber call below.
        const QSignalBlocker quiet(DateEdit1);
        DateEdit1->setDate(QDate::currentDate());
    }
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    Panel3->hide();
    PrepareExtras();
    ShowNextNumber();
    EmptyLines();
    ResetQueryTab();
    PageControl1->setCurrentIndex(0);
    // A number left from a whole document that was loaded but not saved would otherwise make the
    // next ordinary return mark that document as returned.
    ReturnOriginNo.clear();
    ui::showModal(this);
}

// ---- the return

void ReturnWindow::SpeedButton1Click() { OpenPartyPicker(); }

void ReturnWindow::BitBtn1Click() {
    const QString warehouse = ComboBox1->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(ComboBox1, setup_.noWarehouse);
        return;
    }
    OpenAddItems(warehouse);
}

// Opens the current line for change. The stock shown is either that of the chosen warehouse or the
// product's total, depending on the setup, and in the first case the warehouse must be filled in.
// The dialog is filled before its mode and old amount are set, and shown last.
void ReturnWindow::SpeedButton5Click() {
    auto& dm = korvexsDMForm();
    auto& lines = dm.ADODS_tmpdj;
    if (!lines.isOpen() || lines.isEmpty()) return;
    const QString code = lines.fieldText(QStringLiteral("商品编号"));
    const auto product = ReadLineProduct(code);
    QString stockText;
    if (setup_.changeShowsWarehouseStock) {
        const QString warehouse = ComboBox1->currentText().trimmed();
        if (warehouse.isEmpty()) {
            ui::refuse(ComboBox1, setup_.noWarehouse);
            return;
        }
        const auto stockRow = dm.mainADOC.readRow(
            QStringLiteral("select [数量] from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck"),
            {{"spbh", code}, {"shck", warehouse}});
        // A product without a stock row in this warehouse counts as 0 in stock.
        stockText = FormatGeneral(stockRow ? (*stockRow)[0].toDouble() : 0);
    } else if (product) {
        stockText = FormatGeneral(product->totalStock);
    }
    // The test stands after the stock lookup, so an empty warehouse is reported even when the
    // product of the line cannot be read.
    if (!product) return;
    LineDialog& d = ChangeLineDialog();
    d.Fill(*product, stockText, lines.field(QStringLiteral("单价")).toDouble(),
           FormatGeneral(lines.field(QStringLiteral("数量")).toDouble()));
    // Keeps the amount the line had before the change, since the fields of the dialog can then be
    // edited.
    d.OldLineAmount = lines.field(QStringLiteral("总金额")).toDouble();
    d.LineMode = kReturnWorkingLine;
    d.IsNew = 0;
    d.ShowHistory(false);
    ui::showModal(&d);
}

// The change in amount comes back through the callback, so a deletion moves the totals by the same
// path as LinesChanged uses elsewhere.
void ReturnWindow::SpeedButton6Click() {
    DeleteLineFollowingAmounts(korvexsDMForm().ADODS_tmpdj, [this](double delta) { LinesChanged(delta); });
}

// Prints what the window holds at this moment, saved or not, and insists only on the party. The
// amounts go out positive as displayed, unlike the negated ones SaveReturn stores.
void ReturnWindow::SpeedButton7Click() {
    const QString party = Edit1->text().trimmed();
    if (party.isEmpty()) {
        ui::refuse(Edit1, setup_.noParty);
        return;
    }
    TradePrintout p;
    p.kind = setup_.printout;
    p.number = NumberOfLabel(Label2);
    p.warehouse = ComboBox1->currentText().trimmed();
    p.handler = ComboBox2->currentText().trimmed();
    p.date = DateEdit1->dateText();
    p.party = party;
    p.due = CurrencyEdit1->value();
    p.paid = CurrencyEdit2->value();
    p.operatorName = app::currentOperator();
    p.remark = Edit2->text().trimmed();
    PrintTradeDocument(p, korvexsDMForm().ADODS_tmpdj);
}

// Loading a whole document empties the working table, so lines already collected have to be saved
// or deleted first.
void ReturnWindow::BitBtn2Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpdj;
    if (lines.isOpen() && !lines.isEmpty()) {
        ui::warn(QStringLiteral("请先保存本次的退货单据！"));
        return;
    }
    PickWholeDocument();
}

// The checks run in a fixed order and the first failure ends the save with nothing written. Lines
// are read once into a vector, and that same vector is both checked and posted. Both the save
// button and the leave question come through here; clearing the window afterwards is left to
// BitBtn3Click.
bool ReturnWindow::SaveReturn() {
    auto& dm = korvexsDMForm();
    const QString party = Edit1->text().trimmed();
    const QString warehouse = ComboBox1->currentText().trimmed();
    const QString handler = ComboBox2->currentText().trimmed();
    if (party.isEmpty()) return ui::refuse(Edit1, setup_.noParty);
    if (warehouse.isEmpty()) return ui::refuse(ComboBox1, setup_.noWarehouse);
    if (handler.isEmpty()) return ui::refuse(ComboBox2, QStringLiteral("经办人不能为空！"));
    if (!dm.mainADOC.readRow(partyTable(tradeKindValues(setup_.kind).party), {{"mc", party}}))
        return ui::refuse(Edit1, setup_.unknownParty);
    // A line whose product is gone cannot be posted to its stock.
    const std::vector<WorkingLine> working = ReadWorkingLines(dm.mainADOC, WorkingTable::Lines);
    for (const WorkingLine& l : working) {
        if (!dm.mainADOC.readRow(QStringLiteral("select [编号] from [商品信息] where [商品编号]=:spbh"),
                                 {{"spbh", l.productCode.trimmed()}})) {
            ui::warn(QStringLiteral("该行商品编号不正确，请核查！"));
            return false;
        }
    }
    const double due = CurrencyEdit1->value();
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("应退金额"), due)) return false;
    double refund = 0;
    // Reading comes before the sign check, so text that is no number gets its own message with the
    // text quoted in it.
    if (!CurrencyEdit2->read(&refund))
        return ui::refuse(CurrencyEdit2, QStringLiteral("实退金额“%1”不正确！").arg(CurrencyEdit2->text()));
    if (!ui::checkNumber(CurrencyEdit2, QStringLiteral("实退金额"), refund, ui::NumberSign::NotNegative)) return false;
    // Asked last, so the user confirms only input that has passed the checks above.
    if (!ui::confirm(kConfirmSave)) return false;

    TradeHeader h = makeTradeHeader(setup_.kind);
    h.date = DateEdit1->dateText();
    h.party = party;
    h.warehouse = warehouse;
    h.due = -due;
    h.paid = -refund;
    // With 100 due and 80 refunded the header holds due -100, paid -80 and debt 80 - 100 = -20.
    // That equals due minus paid on the negated values: -100 - (-80) = -20.
    h.debt = MoneySub(refund, due);
    h.handler = handler;
    h.operatorName = app::currentOperator();
    h.remark = Edit2->text().trimmed();
    try {
        // The document, the loan sale totals and the mark on the original belong together. An
        // error in one of them skips the commit, so none may be moved out of this block.
        db::Transaction t(dm.mainADOC);
        // The factor -1 turns the positive working lines into the negated ones of a return,
        // matching the signs in the header.
        const std::vector<TradeLine> lines = TradeLinesFromWorking(working, {}, -1);
        SaveTradeDocument(dm.mainADOC, h, lines);
        KeepLoanSaleTotals(dm.mainADOC, ReturnOriginNo, lines);
        // Runs only for a document loaded whole. LoadWholeDocument tests the returned state, so a
        // document marked here is refused the next time.
        if (!ReturnOriginNo.isEmpty())
            dm.mainADOC.execute(QStringLiteral("update [单据汇总] set [退货]=1 where [单据号]=:djh"),
                                {{"djh", ReturnOriginNo}});
        t.commit();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

// A failed or refused save leaves the lines and fields as they are for another try. After success
// the number, amounts, remark and lines start afresh, while party, warehouse, handler and date
// stay for the next return.
void ReturnWindow::BitBtn3Click() {
    auto& lines = korvexsDMForm().ADODS_tmpdj;
    if (!lines.isOpen() || lines.isEmpty()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    if (!SaveReturn()) return;
    ShowNextNumber();
    CurrencyEdit1->setValue(0);
    CurrencyEdit2->setValue(0);
    Edit2->clear();
    // The original has been marked by now; keeping its number would tie the next return to it too.
    ReturnOriginNo.clear();
    EmptyLines();
    ui::warn(QStringLiteral("数据保存成功！"));
}

// SaveReturn is handed over as the way to save the open lines. A false result keeps the window
// open with its datasets untouched.
void ReturnWindow::BitBtn4Click() {
    const auto& lines = korvexsDMForm().ADODS_tmpdj;
    if (!LeaveWithUnsavedLines(lines.isOpen() && !lines.isEmpty(), dialogs::kUnsavedProducts,
                               [this] { return SaveReturn(); }))
        return;
    CloseDatasets();
    accept();
}

// BitBtn4Click ends in accept(), which does not pass through here, so each way out closes the
// datasets itself.
void ReturnWindow::reject() {
    CloseDatasets();
    QDialog::reject();
}

// ---- the whole-document loader

bool ReturnWindow::LoadWholeDocument(const QString& number, ReturnLoad how) {
    if (how == ReturnLoad::ShowWindow && !CheckRight(setup_.right)) return false;
    auto& dm = korvexsDMForm();
    try {
        const TradeHeader doc = ReadTradeHeader(dm.mainADOC, number);
        // Kind, state and the returned mark are tested before the first field is written, so these
        // refusals leave the window as it was.
        if (tradeKindOf(doc) != setup_.source || doc.state != kStateAudited) {
            ui::warn(setup_.wrongSource);
            return false;
        }
        if (doc.returned) {
            ui::warn(QStringLiteral("该单据已经进行过整单退货，不能重复退货！"));
            return false;
        }
        std::vector<TradeLine> lines = ReadTradeLines(dm.mainADOC, number);
        // Sorts by product code without regard to case. Being stable, it keeps lines of the same
        // product in the order the document had them.
        std::stable_sort(lines.begin(), lines.end(), [](const TradeLine& a, const TradeLine& b) {
            return db::compareNoCase(a.productCode, b.productCode) < 0;
        });
        ui::BusyCursor busy;
        // The lists must be filled before selectByText looks in them, or the document's warehouse
        // and handler would not be found.
        FillWarehouseChoices(ComboBox1);
        FillEmployeeChoices(ComboBox2);
        Edit1->setText(doc.party);
        Edit2->setText(doc.remark);
        selectByText(ComboBox1, doc.warehouse);
        selectByText(ComboBox2, doc.handler);
        // What the party owed or was owed for the document: its discount never was, so it is not given back.
        CurrencyEdit1->setValue(MoneySub(doc.due, doc.discount));
        // Set directly and not through LinesChanged, which would make both amounts equal. A
        // document with 200 due, 20 discount and 150 paid shows 180 to return and 150 as the
        // refund.
        CurrencyEdit2->setValue(doc.paid);
        ReturnOriginNo = doc.number;
        if (how == ReturnLoad::ShowWindow) {
            {
                const QSignalBlocker quiet(DateEdit1);
                DateEdit1->setDate(QDate::currentDate());
            }
            ShowNextNumber();
            ResetQueryTab();
            Panel3->hide();
            PrepareExtras();
        }
        auto& working = dm.ADODS_tmpdj;
        // Closed before the table is rewritten and opened again after the commit, so the dataset
        // reads the complete new set of lines.
        working.close();
        {
            // Emptying and refilling share one transaction, so a half-loaded document is not
            // committed.
            db::Transaction t(dm.mainADOC);
            EmptyWorkingTable(dm.mainADOC, WorkingTable::Lines);
            for (const TradeLine& l : lines) {
                WorkingLine wl;
                wl.productName = l.productName;
                wl.unit = l.unit;
                wl.model = l.model;
                wl.colour = l.colour;
                wl.price = setup_.netPrice ? netPrice(l.price, l.discountRate) : l.price;
                wl.quantity = l.quantity;
                // The amount is copied, not worked out from the net price, because that price is
                // rounded. A quantity of 100 at 10.493 would give 1049.30 where 12.345 × 0.85 ×
                // 100 is 1049.325.
                wl.amount = l.amount;
                wl.productCode = l.productCode;
                AppendWorkingLine(dm.mainADOC, WorkingTable::Lines, wl);
            }
            t.commit();
        }
        working.open();
        DBGrid1->setDataset(&working);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    // Shown after the try block, when the lines are in place and the busy cursor has gone out of
    // scope. An error raised while the window is up is therefore not handled as a failed load.
    if (how == ReturnLoad::ShowWindow) {
        PageControl1->setCurrentIndex(0);
        ui::showModal(this);
    }
    return true;
}
