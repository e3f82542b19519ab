/*
 * Runs the stocktaking window: counts are typed into the working table 临时盘点商品, saved as a sheet,
 * and later posted to stock. On the entry tab a warehouse's stock rows go through the quantity
 * dialog, whose counted signal locks warehouse and date so that the lines fit one header.
 * SaveSheet passes the working rows to SaveStocktakingSheet and frees the tab. The list tab
 * follows the current row of ADODS_pdd, which its buttons post, resume, delete or print. The
 * datasets belong to the data module, so opening and leaving must reset them; reopening_ mutes the
 * list's signals during a reload.
 */
#include "stockdocs/sppd.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopedValueRollback>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "stockdocs/lspdcx.h"
#include "stockdocs/pdreports.h"
#include "stockdocs/pdspsl.h"
#include "stockdocs/pypk.h"
#include "stockdocs/stockdoc.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/exitguard.h"
#include "ui/forms.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

using ui::named;

namespace {

// No product or sheet has this code: the grids open empty.
const QString kNothing = QStringLiteral("XXXYYYZZZ");
// Posting writes the counted number over the stock row, which is why movements must wait: with 10
// counted and 2 sold before the correction, the row goes from 8 back to 10. The rule about
// warehouse and date is enforced by LockSheetFields.
const QString kHint = QStringLiteral(
    "提示：盘点前请选择仓库，盘点中不能更换仓库和日期。修正库存之前请勿进行采购进货、销售等改变库存的操作，"
    "否则会造成库存不正确。");

// Columns are addressed by their Chinese field names, so each narrow literal must be decoded as
// UTF-8 to match the dataset's column.
void setWidths(ui::DataGrid* grid, std::initializer_list<std::pair<const char*, int>> widths) {
    for (const auto& [column, width] : widths) grid->setColumnWidth(QString::fromUtf8(column), width);
}

}  // namespace

// Builds both tabs first and connects the handlers last, so filling the widgets here triggers none
// of them. No dataset is opened in the constructor; OpenStocktaking does that each time the window
// is shown.
TsppdForm::TsppdForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sppdForm"));
    setWindowTitle(QStringLiteral("库存盘点"));
    resize(860, 600);

    PageControl1 = named(new QTabWidget(this), "PageControl1");
    TabSheet1 = named(new QWidget(PageControl1), "TabSheet1");
    TabSheet2 = named(new QWidget(PageControl1), "TabSheet2");
    PageControl1->addTab(TabSheet1, QStringLiteral("库存盘点输入"));
    PageControl1->addTab(TabSheet2, QStringLiteral("已盘商品查询"));

    // ---- entry tab
    QWidget* t1 = TabSheet1;
    Label5 = named(new QLabel(t1), "Label5");
    ComboBox1 = named(new QComboBox(t1), "ComboBox1");
    ComboBox1->setMinimumWidth(120);
    DateEdit1 = named(new ui::DateEdit(t1), "DateEdit1");
    Label11 = named(new QLabel(t1), "Label11");
    Edit1 = ui::namedLineEdit(QStringLiteral("Edit1"), t1);
    Label13 = named(new QLabel(kHint, t1), "Label13");
    Label13->setWordWrap(true);
    auto* head = new QGridLayout;
    head->addWidget(new QLabel(QStringLiteral("盘点单号："), t1), 0, 0);
    head->addWidget(Label5, 0, 1);
    head->addWidget(new QLabel(QStringLiteral("盘点仓库："), t1), 0, 2);
    head->addWidget(ComboBox1, 0, 3);
    head->addWidget(new QLabel(QStringLiteral("盘点日期："), t1), 0, 4);
    head->addWidget(DateEdit1, 0, 5);
    head->addWidget(new QLabel(QStringLiteral("操作员："), t1), 1, 0);
    head->addWidget(Label11, 1, 1);
    head->addWidget(new QLabel(QStringLiteral("备    注："), t1), 1, 2);
    head->addWidget(Edit1, 1, 3, 1, 3);
    head->setColumnStretch(3, 1);

    auto* stockGroup = new QGroupBox(QStringLiteral("库存商品"), t1);
    Edit2 = ui::namedLineEdit(QStringLiteral("Edit2"), stockGroup);
    // In a QDialog an auto-default button is pressed by Enter from a line edit, so the buttons of
    // this window are created without that property.
    BitBtn10 = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn10"), stockGroup, ui::kNoAutoDefault);
    DBGrid1 = ui::documentGrid(stockGroup, "DBGrid1");
    DBGrid1->setToolTip(QStringLiteral("双击盘点商品"));
    setWidths(DBGrid1, {{"商品编号", 60}, {"商品名称", 100}, {"单位", 40}, {"规格型号", 60}, {"库存数", 55}});
    auto* search = new QHBoxLayout;
    search->addWidget(new QLabel(QStringLiteral("商品信息："), stockGroup));
    search->addWidget(Edit2, 1);
    search->addWidget(BitBtn10);
    auto* stockBox = new QVBoxLayout(stockGroup);
    stockBox->addLayout(search);
    stockBox->addWidget(DBGrid1, 1);

    auto* countedGroup = new QGroupBox(QStringLiteral("已盘点商品"), t1);
    DBGrid2 = ui::documentGrid(countedGroup, "DBGrid2");
    setWidths(DBGrid2, {{"商品编号", 70}, {"商品名称", 125}, {"单位", 40}, {"库存数量", 60}, {"盘点数量", 60}});
    // These two columns are hidden only on screen. SaveSheet still reads both from the working
    // table and stores them with the sheet's lines.
    DBGrid2->setColumnHidden(QStringLiteral("规格型号"));
    DBGrid2->setColumnHidden(QStringLiteral("颜色"));
    BitBtn1 = ui::namedButton(QStringLiteral("修改"), QStringLiteral("BitBtn1"), countedGroup, ui::kNoAutoDefault);
    BitBtn2 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn2"), countedGroup, ui::kNoAutoDefault);
    BitBtn3 = ui::namedButton(QStringLiteral("保存"), QStringLiteral("BitBtn3"), countedGroup, ui::kNoAutoDefault);
    BitBtn4 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn4"), countedGroup, ui::kNoAutoDefault);
    auto* countedBox = new QVBoxLayout(countedGroup);
    countedBox->addWidget(DBGrid2, 1);
    countedBox->addLayout(ui::buttonRow({ui::stretch, BitBtn1, BitBtn2, BitBtn3, BitBtn4}));

    auto* split = new QSplitter(Qt::Horizontal, t1);
    split->addWidget(stockGroup);
    split->addWidget(countedGroup);
    auto* l1 = new QVBoxLayout(t1);
    l1->addLayout(head);
    l1->addWidget(Label13);
    l1->addWidget(split, 1);

    // ---- list tab
    QWidget* t2 = TabSheet2;
    RadioButton1 = named(new QRadioButton(QStringLiteral("所有盘点单"), t2), "RadioButton1");
    RadioButton2 = named(new QRadioButton(QStringLiteral("已应用盘点单"), t2), "RadioButton2");
    RadioButton3 = named(new QRadioButton(QStringLiteral("待应用盘点单"), t2), "RadioButton3");
    BitBtn5 = ui::namedButton(QStringLiteral("修正库存"), QStringLiteral("BitBtn5"), t2, ui::kNoAutoDefault);
    BitBtn6 = ui::namedButton(QStringLiteral("继续盘点"), QStringLiteral("BitBtn6"), t2, ui::kNoAutoDefault);
    BitBtn7 = ui::namedButton(QStringLiteral("删除"), QStringLiteral("BitBtn7"), t2, ui::kNoAutoDefault);
    BitBtn8 = ui::namedButton(QStringLiteral("退出"), QStringLiteral("BitBtn8"), t2, ui::kNoAutoDefault);
    DBGrid3 = ui::documentGrid(t2, "DBGrid3");
    setWidths(DBGrid3, {{"盘点单号", 100}, {"盘点时间", 100}, {"盘点仓库", 90}, {"盘点状态", 90}, {"操作员", 90},
                        {"备注", 240}});
    Label8 = named(new QLabel(t2), "Label8");
    Label9 = named(new QLabel(t2), "Label9");
    Label8->setMinimumWidth(110);
    Label9->setMinimumWidth(110);
    BitBtn11 = ui::namedButton(QStringLiteral("显示未盘商品"), QStringLiteral("BitBtn11"), t2, ui::kNoAutoDefault);
    BitBtn12 = ui::namedButton(QStringLiteral("历史盘点查询"), QStringLiteral("BitBtn12"), t2, ui::kNoAutoDefault);
    BitBtn9 = ui::namedButton(QStringLiteral("打印盘点单"), QStringLiteral("BitBtn9"), t2, ui::kNoAutoDefault);
    DBGrid4 = ui::documentGrid(t2, "DBGrid4");
    setWidths(DBGrid4, {{"商品编号", 100}, {"商品名称", 150}, {"单位", 80}, {"规格型号", 100}, {"颜色", 80},
                        {"库存数量", 100}, {"盘点数量", 100}});
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("盘点单号："), t2));
    bar->addWidget(Label8);
    bar->addWidget(new QLabel(QStringLiteral("仓库名称："), t2));
    bar->addWidget(Label9);
    bar->addStretch(1);
    bar->addWidget(BitBtn11);
    bar->addWidget(BitBtn12);
    bar->addWidget(BitBtn9);
    auto* l2 = new QVBoxLayout(t2);
    l2->addLayout(ui::buttonRow({RadioButton1, RadioButton2, RadioButton3, ui::stretch, BitBtn5, BitBtn6, BitBtn7, BitBtn8}));
    l2->addWidget(DBGrid3, 1);
    l2->addLayout(bar);
    l2->addWidget(DBGrid4, 1);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PageControl1);
    // CustomizeWindowHint turns off the default title bar hints, so just the ones listed here
    // apply: title, system menu and close button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);

    auto& dm = korvexsDMForm();
    // An index change runs the handler whether the user or the code caused it. Code that sets the
    // box without wanting a query therefore wraps the change in a QSignalBlocker.
    ui::on(ComboBox1, &QComboBox::currentIndexChanged, this, [this](int) { ComboBox1Change(); });
    ui::on(Edit2, &QLineEdit::textChanged, this, [this](const QString&) { Edit2Change(); });
    ui::on(BitBtn10, &QPushButton::clicked, this, &TsppdForm::BitBtn10Click);
    ui::on(DBGrid1, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn10Click(); });
    ui::on(DBGrid2, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn1Click(); });
    ui::on(BitBtn1, &QPushButton::clicked, this, &TsppdForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &TsppdForm::BitBtn2Click);
    ui::on(BitBtn3, &QPushButton::clicked, this, &TsppdForm::BitBtn3Click);
    ui::on(BitBtn4, &QPushButton::clicked, this, &TsppdForm::BitBtn4Click);
    // The clicked signal comes from the user alone, so setChecked in OpenStocktaking does not run
    // ChooseList before the sheet list is open.
    for (QRadioButton* r : {RadioButton1, RadioButton2, RadioButton3})
        ui::on(r, &QRadioButton::clicked, this, [this](bool) { ChooseList(); });
    ui::on(BitBtn5, &QPushButton::clicked, this, &TsppdForm::BitBtn5Click);
    ui::on(BitBtn6, &QPushButton::clicked, this, &TsppdForm::BitBtn6Click);
    ui::on(DBGrid3, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { BitBtn6Click(); });
    ui::on(BitBtn7, &QPushButton::clicked, this, &TsppdForm::BitBtn7Click);
    ui::on(BitBtn8, &QPushButton::clicked, this, &TsppdForm::BitBtn4Click);
    ui::on(BitBtn9, &QPushButton::clicked, this, &TsppdForm::BitBtn9Click);
    ui::on(BitBtn11, &QPushButton::clicked, this, &TsppdForm::BitBtn11Click);
    ui::on(BitBtn12, &QPushButton::clicked, this, &TsppdForm::BitBtn12Click);
    // the labels and lines follow the current sheet however it moves, the keyboard included
    ui::on(&dm.ADODS_pdd, &db::Dataset::currentChanged, this, [this](int) { FollowSheet(); });
    // A reload or a filter can replace the rows without a plain move of the current row, so both
    // signals lead to the same method.
    ui::on(&dm.ADODS_pdd, &db::Dataset::rowsReset, this, [this] { FollowSheet(); });
    // The quantity dialog is a shared form that reports through this signal. From the first count
    // on, warehouse and date stay fixed, because the book quantities in the lines were read for
    // that warehouse.
    ui::on(&forms::get<TpdspslForm>(), &TpdspslForm::counted, this, [this] { LockSheetFields(true); });
    // The guard sends closing through the same handler as the exit buttons, so the question about
    // unsaved lines is asked there too.
    ui::ExitGuard::install(this, [this] { BitBtn4Click(); });
}

// ---- opening and the entry tab

void TsppdForm::OpenStocktaking() {
    // Puts the window back into the state of a fresh count before showing it, since fields,
    // filters and working rows may remain from the last time it was open.
    auto& dm = korvexsDMForm();
    {
        // A combo box selects its first item as soon as it is filled, which would load the stock
        // of a warehouse nobody chose. Signals stay blocked until the index is back at -1.
        const QSignalBlocker quiet(ComboBox1);
        FillWarehouseChoices(ComboBox1);
        ComboBox1->setCurrentIndex(-1);
    }
    ShowNextNumber();
    Edit1->clear();
    {
        const QSignalBlocker quiet(Edit2);
        Edit2->clear();
    }
    DateEdit1->setDate(QDate::currentDate());
    Label11->setText(app::currentOperator());
    Label8->clear();
    Label9->clear();
    RadioButton1->setChecked(true);
    // Filters are cleared before the datasets open; a search or state filter left behind would
    // hide rows although the search box is empty and the first radio button is checked.
    dm.ADODS_pdd.clearFilter();
    dm.ADOQ_pdsysp.clearFilter();
    OpenStockList(kNothing);
    EmptyCountedLines();
    OpenSheetList();
    // Set together with the unlocked fields: IsNewSheet makes SaveSheet pass an empty number,
    // which means a new sheet.
    IsNewSheet = true;
    LockSheetFields(false);
    PageControl1->setCurrentIndex(0);
    ui::showModal(this);
}

// The number is a preview for today. Saving a new sheet ignores it and reserves a number for the
// sheet's own date, so the stored one can differ from the label. A database error is reported and
// leaves the label as it was.
void TsppdForm::ShowNextNumber() {
    try {
        Label5->setText(NextStockNumber(korvexsDMForm().mainADOC, StockKind::Stocktaking, QDate::currentDate()));
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
}

// Loads the stock rows of one warehouse. The query is closed before its parameter changes, and
// kNothing gives an open but empty grid. Errors pass to the caller, and a filter set earlier is
// left to the caller as well.
void TsppdForm::OpenStockList(const QString& warehouse) {
    auto& list = korvexsDMForm().ADOQ_pdsysp;
    list.close();
    list.param(QStringLiteral("ckmc"), warehouse).open();
    DBGrid1->setDataset(&list);
}

// The dataset is closed while the table beneath it is emptied and then reopened, so the grid
// cannot go on showing deleted rows. Uncounted work is lost here, so callers must have saved it or
// asked first.
void TsppdForm::EmptyCountedLines() {
    auto& dm = korvexsDMForm();
    dm.ADODS_tmppdsp.close();
    EmptyWorkingTable(dm.mainADOC, WorkingTable::StocktakeLines);
    dm.ADODS_tmppdsp.open();
    DBGrid2->setDataset(&dm.ADODS_tmppdsp);
}

// Warehouse and date belong to the sheet's header and are copied to each line on saving, so they
// may change only while a new sheet has no counted lines.
void TsppdForm::LockSheetFields(bool locked) {
    ComboBox1->setEnabled(!locked);
    DateEdit1->setEnabled(!locked);
}

void TsppdForm::ComboBox1Change() {
    const QString warehouse = ComboBox1->currentText();
    // Index -1 gives an empty text; the stock list then stays as it is.
    if (warehouse.isEmpty()) return;
    try {
        OpenStockList(warehouse);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    // The search text survives a change of warehouse, so its filter is applied again to the rows
    // just loaded.
    Edit2Change();
}

// Filters the loaded rows without a new query. A product matches when its code or its name
// contains the trimmed text, so 12 finds code 0123 as well as a name with 12 in it; blank text
// shows the whole warehouse.
void TsppdForm::Edit2Change() {
    auto& list = korvexsDMForm().ADOQ_pdsysp;
    const QString text = Edit2->text().trimmed();
    if (text.isEmpty())
        list.clearFilter();
    else
        list.setFilter(db::contains(QStringLiteral("商品编号"), text) || db::contains(QStringLiteral("商品名称"), text));
}

// Counts the current stock row. The working table is asked first whether the product already has a
// line, so that a second count changes that line after a question and does not add another.
void TsppdForm::BitBtn10Click() {
    auto& dm = korvexsDMForm();
    auto& list = dm.ADOQ_pdsysp;
    if (!list.isOpen() || list.isEmpty()) return;
    const QString code = list.fieldText(QStringLiteral("商品编号"));
    // The book quantity comes from the stock list as loaded, not from a fresh read of the stock
    // table.
    const double book = list.fieldNumber(QStringLiteral("库存数"));
    std::optional<std::vector<QVariant>> counted;
    try {
        counted = dm.mainADOC.readRow(
            QStringLiteral("select [商品名称],[盘点数量] from [临时盘点商品] where [商品编号]=:spbh"), {{"spbh", code}});
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    if (counted && !ui::confirm(QStringLiteral("“") + (*counted)[0].toString() + QStringLiteral("”在仓库“") +
                                ComboBox1->currentText() + QStringLiteral("”中已经存在，是否要修改盘点数量？")))
        return;
    auto& d = forms::get<TpdspslForm>();
    // The dialog starts from the earlier count, or from the book quantity when there is none. With
    // 12 in stock and no count it offers 12; with 9 counted before it offers 9, while 12 remains
    // the book figure.
    d.Fill(code, list.fieldText(QStringLiteral("商品名称")), book, counted ? (*counted)[1].toDouble() : book);
    // An empty optional means that no line was found, so this is true just for a product not yet
    // counted.
    d.IsNew = !counted;
    ui::showModal(&d);
}

// Edits the current counted line. Unlike BitBtn10Click it takes the book quantity from the line
// itself, so a resumed sheet keeps the figure saved with it.
void TsppdForm::BitBtn1Click() {
    auto& lines = korvexsDMForm().ADODS_tmppdsp;
    if (!lines.isOpen() || lines.isEmpty()) return;
    auto& d = forms::get<TpdspslForm>();
    d.Fill(lines.fieldText(QStringLiteral("商品编号")), lines.fieldText(QStringLiteral("商品名称")),
           lines.fieldNumber(QStringLiteral("库存数量")), lines.fieldNumber(QStringLiteral("盘点数量")));
    d.IsNew = false;
    ui::showModal(&d);
}

void TsppdForm::BitBtn2Click() {
    auto& lines = korvexsDMForm().ADODS_tmppdsp;
    if (!lines.isOpen() || lines.isEmpty()) return;
    if (!ui::confirm(QStringLiteral("是否要删除该商品信息？"))) return;
    try {
        lines.remove();
    } catch (const db::Error& e) {
        // After a failed delete the rows are read again, so the grid shows what the table really
        // holds before the message appears.
        lines.refresh();
        ui::error(e.text());
        return;
    }
    // a resumed sheet keeps its warehouse and date: its lines must carry the header's
    if (lines.isEmpty() && IsNewSheet) LockSheetFields(false);
}

void TsppdForm::BitBtn3Click() { SaveSheet(); }

// Refuses without a warehouse or lines, then builds the sheet from the working table and saves it.
// The result matters to BitBtn4Click, which passes this method on as the save step of its
// question.
bool TsppdForm::SaveSheet() {
    auto& dm = korvexsDMForm();
    const QString warehouse = ComboBox1->currentText();
    if (warehouse.isEmpty()) {
        ui::warn(QStringLiteral("请选择盘点仓库！"));
        ComboBox1->setFocus();
        return false;
    }
    if (!dm.ADODS_tmppdsp.isOpen() || dm.ADODS_tmppdsp.isEmpty()) {
        ui::warn(QStringLiteral("请录入盘点商品！"));
        return false;
    }
    StocktakingSheet s;
    // An empty number asks for a new sheet. For a resumed one Label5 holds the stored number, set
    // by BitBtn6Click.
    s.number = IsNewSheet ? QString() : Label5->text();
    s.date = DateEdit1->dateText();
    s.warehouse = warehouse;
    s.operatorName = Label11->text();
    s.remark = Edit1->text().trimmed();
    try {
        // The lines are read from the working table and not from the grid's dataset, so neither
        // the current row nor the hidden columns affect what is saved.
        for (const QVariantMap& r : ReadWorkingRows(dm.mainADOC, WorkingTable::StocktakeLines)) {
            CountedLine l;
            l.code = r.value(QStringLiteral("商品编号")).toString();
            l.name = r.value(QStringLiteral("商品名称")).toString();
            l.unit = r.value(QStringLiteral("单位")).toString();
            l.model = r.value(QStringLiteral("规格型号")).toString();
            l.colour = r.value(QStringLiteral("颜色")).toString();
            l.counted = r.value(QStringLiteral("盘点数量")).toDouble();
            l.stock = r.value(QStringLiteral("库存数量")).toDouble();
            s.lines.push_back(l);
        }
        // Lines are stored in code order. Codes compare as text, so 10 comes before 9, and a
        // stable sort keeps lines with equal codes in the order they were read.
        std::stable_sort(s.lines.begin(), s.lines.end(),
                         [](const CountedLine& a, const CountedLine& b) { return a.code < b.code; });
        // The sheet list is closed for the save, so both the failure path and the success path
        // must call OpenSheetList before returning.
        dm.ADODS_pdd.close();
        SaveStocktakingSheet(dm.mainADOC, s);
    } catch (const db::Error& e) {
        OpenSheetList();
        ui::error(e.text());
        return false;
    }
    OpenSheetList();
    // Runs only after a successful save. On failure the counted lines stay in the working table
    // and the user can correct them and try again.
    FreeEntryTab();
    PageControl1->setCurrentIndex(1);
    return true;
}

// Returns the entry tab to a new, empty sheet after a save or a posting. It mirrors the entry part
// of OpenStocktaking but leaves the warehouse choices in place and selects none.
void TsppdForm::FreeEntryTab() {
    auto& dm = korvexsDMForm();
    dm.ADOQ_pdsysp.clearFilter();
    OpenStockList(kNothing);
    EmptyCountedLines();
    Edit1->clear();
    {
        // Clearing the box would run Edit2Change; the filter was already removed above.
        const QSignalBlocker quiet(Edit2);
        Edit2->clear();
    }
    {
        const QSignalBlocker quiet(ComboBox1);
        ComboBox1->setCurrentIndex(-1);
    }
    DateEdit1->setDate(QDate::currentDate());
    Label11->setText(app::currentOperator());
    LockSheetFields(false);
    // The number is asked for again because the sheet just saved may have taken the one shown
    // before.
    ShowNextNumber();
    IsNewSheet = true;
}

void TsppdForm::BitBtn4Click() {
    // Counted lines are typed work: leaving asks, as every document window does.
    const auto& counted = korvexsDMForm().ADODS_tmppdsp;
    // With no counted lines there is nothing to lose. If the user chooses to save and SaveSheet
    // returns false, the window stays open with its lines.
    if (!LeaveWithUnsavedLines(counted.isOpen() && !counted.isEmpty(), dialogs::kUnsavedDocument,
                               [this] { return SaveSheet(); }))
        return;
    CloseDatasets();
    accept();
}

// Closes the datasets just as BitBtn4Click does before accept, so they are released whichever way
// the dialog ends.
void TsppdForm::reject() {
    CloseDatasets();
    QDialog::reject();
}

// These datasets outlive the window. Their filters are dropped as well as their cursors, so the
// next opening does not inherit a search or a state filter.
void TsppdForm::CloseDatasets() {
    auto& dm = korvexsDMForm();
    dm.ADODS_pdd.clearFilter();
    dm.ADOQ_pdsysp.clearFilter();
    dm.ADODS_pdd.close();
    dm.ADODS_tmppdsp.close();
    dm.ADOQ_pdsysp.close();
    dm.ADOQ_pdspxx.close();
}

// ---- the sheet list

void TsppdForm::OpenSheetList() {
    // Reloads the sheets and shows the lines of the current one. If the reload fails, the dataset
    // counts as having no sheet and ShowSheet empties the lower half after the message.
    auto& sheets = korvexsDMForm().ADODS_pdd;
    {
        // one showing once the list stands, not one per signal of the reopening
        const QScopedValueRollback quiet(reopening_, true);
        try {
            sheets.close();
            sheets.open();
        } catch (const db::Error& e) {
            ui::error(e.text());
        }
        DBGrid3->setDataset(&sheets);
    }
    ShowSheet();
}

// Runs on the list's signals and skips the query when the lines shown already belong to the
// current sheet. With no sheet both the number and Label8 are empty, which also compares as equal.
void TsppdForm::FollowSheet() {
    if (reopening_) return;
    // a move within the list shows that sheet; the one shown is not read again
    const QString number = HasSheet() ? CurrentSheet() : QString();
    if (number == Label8->text() && korvexsDMForm().ADOQ_pdspxx.isOpen()) return;
    ShowSheet();
}

// Guards every handler that reads the current sheet: a closed or empty list has no row whose
// fields could be read.
bool TsppdForm::HasSheet() const {
    const auto& sheets = korvexsDMForm().ADODS_pdd;
    return sheets.isOpen() && !sheets.isEmpty();
}

QString TsppdForm::CurrentSheet() const { return korvexsDMForm().ADODS_pdd.fieldText(QStringLiteral("盘点单号")); }

// Always reads the lines again, without the shortcut in FollowSheet, so it also suits callers
// whose sheet kept its number but changed its contents.
void TsppdForm::ShowSheet() {
    auto& dm = korvexsDMForm();
    const bool has = HasSheet();
    // Without a sheet the query still runs, with a number that matches nothing, so the lines grid
    // is open and empty and not left on the former sheet.
    const QString number = has ? CurrentSheet() : kNothing;
    Label8->setText(has ? number : QString());
    Label9->setText(has ? dm.ADODS_pdd.fieldText(QStringLiteral("盘点仓库")) : QString());
    auto& lines = dm.ADOQ_pdspxx;
    try {
        lines.close();
        lines.param(QStringLiteral("pddh"), number).open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    DBGrid4->setDataset(&lines);
}

void TsppdForm::ChooseList() {
    auto& sheets = korvexsDMForm().ADODS_pdd;
    if (!sheets.isOpen()) return;
    // Setting the filter and moving to the first row can each signal a change. They are muted, and
    // the single ShowSheet below reads the lines once.
    const QScopedValueRollback quiet(reopening_, true);
    if (RadioButton2->isChecked())
        sheets.setFilter(db::equals(QStringLiteral("盘点状态"), kSheetApplied));
    else if (RadioButton3->isChecked())
        sheets.setFilter(db::equals(QStringLiteral("盘点状态"), kSheetPending));
    else
        sheets.clearFilter();
    sheets.first();
    ShowSheet();
}

// Posts the current sheet to stock. The state in the list gives a quick refusal, but
// ApplyStocktakingSheet tests the stored state again, since the row shown may be out of date.
void TsppdForm::BitBtn5Click() {
    auto& dm = korvexsDMForm();
    if (!HasSheet()) return;
    const QString number = CurrentSheet();
    // ApplyStocktakingSheet throws exactly this text when the sheet is no longer pending. The
    // comparison in the handler below depends on it, so both strings must change together.
    const QString applied = QStringLiteral("盘点单据[%1]已经盘点！").arg(number);
    if (dm.ADODS_pdd.fieldText(QStringLiteral("盘点状态")) == kSheetApplied) {
        ui::warn(applied);
        return;
    }
    if (!ui::confirm(QStringLiteral("确认修正单据[") + number + QStringLiteral("]吗？\r") +
                     QStringLiteral("修正时，把本次盘点的差额数量添加到库存中！")))
        return;
    try {
        // The busy cursor ends with the try block, also when an error is thrown, so it is gone
        // before a message is shown.
        const ui::BusyCursor busy;
        ApplyStocktakingSheet(dm.mainADOC, number);
    } catch (const db::Error& e) {
        // a stale row: the list shows what the database holds now
        {
            const QScopedValueRollback quiet(reopening_, true);
            dm.ADODS_pdd.refresh();
        }
        ShowSheet();
        if (e.text() == applied)
            ui::warn(e.text());
        else
            ui::error(e.text());
        return;
    }
    {
        const QScopedValueRollback quiet(reopening_, true);
        dm.ADODS_pdd.refresh();
    }
    ShowSheet();
    // The entry tab may hold this very sheet, resumed and now applied, so it is emptied. Its stock
    // list would also show the quantities from before the posting.
    FreeEntryTab();
    ui::warn(QStringLiteral("商品库存盘点完成！"));
}

// Loads a pending sheet back into the entry tab. Its saved lines replace what the working table
// held, and the next save rewrites the same sheet.
void TsppdForm::BitBtn6Click() {
    auto& dm = korvexsDMForm();
    if (!HasSheet()) return;
    auto& sheets = dm.ADODS_pdd;
    if (sheets.fieldText(QStringLiteral("盘点状态")) == kSheetApplied) {
        ui::warn(QStringLiteral("该盘点单据已生效，不能继续盘点！"));
        return;
    }
    const QString number = CurrentSheet();
    const QString warehouse = sheets.fieldText(QStringLiteral("盘点仓库"));
    Label5->setText(number);
    Label11->setText(sheets.fieldText(QStringLiteral("操作员")));
    Edit1->setText(sheets.fieldText(QStringLiteral("备注")));
    {
        const QSignalBlocker quiet(Edit2);
        Edit2->clear();
    }
    DateEdit1->setDateText(sheets.fieldText(QStringLiteral("盘点时间")));
    {
        const QSignalBlocker quiet(ComboBox1);
        // The whole name must match, including case. A name that is not in the choices gives -1
        // and leaves the box without a selection.
        ComboBox1->setCurrentIndex(ComboBox1->findText(warehouse, Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
    try {
        dm.ADOQ_pdsysp.clearFilter();
        OpenStockList(warehouse);
        // The dataset is closed while the table is exchanged and reopened afterwards; the handler
        // below reopens it if the exchange failed.
        dm.ADODS_tmppdsp.close();
        {
            // Emptying and copying share one transaction, so a failed copy does not cost the lines
            // that were there before.
            db::Transaction t(dm.mainADOC);
            EmptyWorkingTable(dm.mainADOC, WorkingTable::StocktakeLines);
            // the book quantities stay those of the first count
            dm.mainADOC.execute(
                QStringLiteral("insert into [临时盘点商品] ([商品编号],[商品名称],[单位],[库存数量],[盘点数量],[规格型号],[颜色]) "
                               "select [商品编号],[商品名称],[单位],[库存数量],[盘点数量],[规格型号],[颜色] "
                               "from [盘点商品] where [盘点单号]=:pddh order by [商品编号]"),
                {{"pddh", number}});
            t.commit();
        }
        dm.ADODS_tmppdsp.open();
        DBGrid2->setDataset(&dm.ADODS_tmppdsp);
    } catch (const db::Error& e) {
        if (!dm.ADODS_tmppdsp.isOpen()) dm.ADODS_tmppdsp.open();
        ui::error(e.text());
        return;
    }
    // A resumed sheet stays locked even when its last line is deleted, because
    // SaveStocktakingSheet keeps the stored warehouse and date whatever the fields show.
    LockSheetFields(true);
    IsNewSheet = false;
    PageControl1->setCurrentIndex(0);
}

void TsppdForm::BitBtn7Click() {
    auto& dm = korvexsDMForm();
    if (!HasSheet()) return;
    const QString number = CurrentSheet();
    if (!ui::confirm(QStringLiteral("确定删除盘点单据[") + number + QStringLiteral("]及盘点信息吗？"))) return;
    // The position must be taken before the reload, which would otherwise lose the user's place in
    // the list. Deleting at position 5 of 5 gives min(5, 4) = 4, while position 2 stays 2 and
    // holds the next sheet.
    const int at = dm.ADODS_pdd.recNo();
    {
        const QScopedValueRollback quiet(reopening_, true);
        try {
            DeleteStocktakingSheet(dm.mainADOC, number);
            dm.ADODS_pdd.close();
            dm.ADODS_pdd.open();
        } catch (const db::Error& e) {
            ui::error(e.text());
        }
        // the row that took the deleted one's place
        if (HasSheet()) dm.ADODS_pdd.setRecNo(std::min(at, dm.ADODS_pdd.recordCount()));
    }
    ShowSheet();
}

void TsppdForm::BitBtn9Click() {
    auto& dm = korvexsDMForm();
    if (!HasSheet()) return;
    // the lines printed are the current sheet's own
    ShowSheet();
    const auto& sheets = dm.ADODS_pdd;
    // The header is copied from the current row of the list, while Render takes the lines from the
    // dataset that ShowSheet has just loaded.
    SheetPrintout p;
    p.number = CurrentSheet();
    p.date = sheets.fieldText(QStringLiteral("盘点时间"));
    p.warehouse = sheets.fieldText(QStringLiteral("盘点仓库"));
    p.operatorName = sheets.fieldText(QStringLiteral("操作员"));
    p.remark = sheets.fieldText(QStringLiteral("备注"));
    ShowReportPreview(forms::get<TkcpdreportForm>().Render(p, dm.ADOQ_pdspxx));
}

void TsppdForm::BitBtn11Click() {
    auto& dm = korvexsDMForm();
    if (!HasSheet()) return;
    try {
        const ui::BusyCursor busy;
        // The list's dataset is closed before its table is rebuilt, so it does not hold the rows
        // of an earlier sheet; ShowList opens it again.
        dm.ADODS_wpsp.close();
        BuildNotCountedList(dm.mainADOC, CurrentSheet());
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    forms::get<TpypkForm>().ShowList();
}

void TsppdForm::BitBtn12Click() { forms::get<TlspdcxForm>().OpenHistory(); }

void OpenSppd() { forms::get<TsppdForm>().OpenStocktaking(); }
