/*
 * Runs the entry tab for stock split and bundle documents, with a SplitBundleSetup supplying what
 * differs between the two. The header product is picked from the chosen warehouse's stock rows on
 * an overlay panel, while the document's lines sit in a working table that the picker and the line
 * dialog write to. The labels are part of the state: saving and printing take name, cost and total
 * back from them, so they must be current at that point. Reset has to run before use, because it
 * fills the choice lists and opens the working table. Saving checks the header, asks for
 * confirmation, stores the header with the lines read from the working table, and then clears the
 * tab for the next document.
 */
#include "stockdocs/cfkbtab.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "app/docwindow.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/money.h"
#include "db/error.h"
#include "purchasing/additems.h"
#include "stockdocs/cfkbreport.h"
#include "stockdocs/cfkbxgsp.h"
#include "stockdocs/cfkbzjsp.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"
#include "ui/numbercheck.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

const QString kConfirmSave = QStringLiteral("单据保存后不能再修改，是否确认保存！");
const QString kOne = QStringLiteral("1.00");

// Builds one variant's settings. Kind, table, name column and both mode numbers must all speak of
// the same variant, because the tab uses them independently for reading, emptying, picking and
// saving.
SplitBundleSetup makeSetup(bool split) {
    SplitBundleSetup s;
    s.kind = split ? StockKind::Split : StockKind::Bundle;
    s.table = split ? WorkingTable::SplitLines : WorkingTable::BundleLines;
    s.nameColumn = split ? QStringLiteral("拆分成的商品名称") : QStringLiteral("被捆绑的商品名称");
    // The two modes are numbered differently: a split is 1 for the picker but kSplitLine, 2, for
    // the line dialog; a bundle is 2 and kBundleLine, 3. They can't be swapped for each other.
    s.pickerMode = split ? 1 : 2;
    s.lineMode = split ? kSplitLine : kBundleLine;
    if (split) {
        s.title = QStringLiteral("商品拆分");
        s.explanation = QStringLiteral("商品拆分是把库存中已有的某种商品拆分成其它几种商品！");
        s.warehouseCaption = QStringLiteral("拆分仓库：");
        s.dateCaption = QStringLiteral("拆分日期：");
        s.codeCaption = QStringLiteral("被拆商品编号：");
        s.quantityCaption = QStringLiteral("拆分数量：");
        s.nameCaption = QStringLiteral("被拆商品名称：");
        s.totalCaption = QStringLiteral("拆分总额：");
        s.groupCaption = QStringLiteral("拆分成的商品列表");
        s.warehouseEmpty = QStringLiteral("拆分仓库不能为空！");
        s.codeEmpty = QStringLiteral("被拆分商品编号不能为空！");
        s.question = QStringLiteral("当前拆分单还未保存，是否保存？");
        s.quantityName = QStringLiteral("拆分数量");
        // The constructor takes these by position, from 0 for the number label to 26 for the
        // panel's cancel button. Leaving out or inserting an entry would shift the object names of
        // the controls after it, so both variants need 27 entries in the same order.
        s.names = {"Label3",   "ComboBox1", "DateEdit1", "Edit1",   "SpeedButton1", "Edit2",   "Label15",
                   "Label16",  "Label17",   "Label18",   "Label19", "Label20",      "Label21", "DBGrid1",
                   "ComboBox2", "Edit3",    "BitBtn1",   "BitBtn9", "BitBtn10",     "BitBtn11", "BitBtn3",
                   "BitBtn4",  "Panel11",   "DBGrid5",   "Edit8",   "BitBtn14",     "BitBtn15"};
    } else {
        s.title = QStringLiteral("商品捆绑");
        s.explanation = QStringLiteral("商品捆绑是把库存中已有的几种商品捆绑成其它某种商品！");
        s.warehouseCaption = QStringLiteral("捆绑仓库：");
        s.dateCaption = QStringLiteral("捆绑日期：");
        s.codeCaption = QStringLiteral("捆绑成的商品：");
        s.quantityCaption = QStringLiteral("捆绑数量：");
        s.nameCaption = QStringLiteral("捆绑成的商品：");
        s.totalCaption = QStringLiteral("捆绑总额：");
        s.groupCaption = QStringLiteral("被捆绑的商品列表");
        s.warehouseEmpty = QStringLiteral("捆绑仓库不能为空！");
        s.codeEmpty = QStringLiteral("捆绑成的商品编号不能为空！");
        s.question = QStringLiteral("当前捆绑单还未保存，是否保存？");
        s.quantityName = QStringLiteral("捆绑数量");
        s.names = {"Label26",  "ComboBox3", "DateEdit2", "Edit4",   "SpeedButton2", "Edit5",   "Label38",
                   "Label39",  "Label40",   "Label41",   "Label42", "Label43",      "Label44", "DBGrid2",
                   "ComboBox4", "Edit6",    "BitBtn2",   "BitBtn8", "BitBtn12",     "BitBtn13", "BitBtn5",
                   "BitBtn6",  "Panel12",   "DBGrid6",   "Edit9",   "BitBtn16",     "BitBtn17"};
    }
    return s;
}

// Widths go by column position rather than by name, so a change to the working tables' column
// order has to be followed here.
void setLineColumns(ui::DataGrid* grid) { ui::setColumnWidths(grid, {40, 150, 65, 100, 65, 65, 65, 75}); }

QLabel* valueLabel(QWidget* parent) {
    auto* l = new QLabel(parent);
    l->setMinimumWidth(90);
    return l;
}

// A label's or field's number as shown; nullopt when it is none.
std::optional<double> shownNumber(const QString& text) {
    // Surrounding blanks are accepted. A value that parses but becomes infinite as a double counts
    // as no number, so callers never calculate with infinity.
    const auto d = money::Decimal::parse(text.trimmed());
    if (!d || !std::isfinite(d->toDouble())) return std::nullopt;
    return d->toDouble();
}

}  // namespace

// Both setups are function-local statics, built on first call and kept until the program ends. The
// tab stores just a reference to its setup, so it needs an object that outlives it.
const SplitBundleSetup& splitSetup() {
    static const SplitBundleSetup s = makeSetup(true);
    return s;
}
const SplitBundleSetup& bundleSetup() {
    static const SplitBundleSetup s = makeSetup(false);
    return s;
}

// Builds the controls first and connects the signals last, so the texts and defaults set on the
// way don't run handlers that expect finished controls.
SplitBundleTab::SplitBundleTab(const SplitBundleSetup& setup, QWidget* parent) : QWidget(parent), setup_(setup) {
    const QStringList& n = setup.names;
    auto name = [&](QWidget* w, int i) {
        w->setObjectName(n[i]);
        return w;
    };
    auto* title = new QLabel(setup.title, this);
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    auto* explanation = new QLabel(setup.explanation, this);
    NumberLabel = new QLabel(kNumberCaption, this);
    name(NumberLabel, 0);
    Warehouse = new QComboBox(this);
    Warehouse->setMinimumWidth(110);
    name(Warehouse, 1);
    Date = new ui::DateEdit(this);
    name(Date, 2);
    Code = new QLineEdit(this);
    // The code is filled from the panel alone, which keeps it in step with the name, unit and cost
    // labels taken over at the same moment.
    Code->setReadOnly(true);
    Code->setPlaceholderText(QStringLiteral("请点击后面按钮进行查询"));
    Code->setToolTip(QStringLiteral("请点击后面按钮进行查询"));
    name(Code, 3);
    Choose = ui::namedButton(QStringLiteral("..."), n[4], this, ui::kNoAutoDefault);
    Quantity = ui::namedLineEdit(n[5], this);
    ui::markNotNegative(Quantity);
    ui::NumericKeyFilter::install(Quantity);
    NameLabel = valueLabel(this);
    ModelLabel = valueLabel(this);
    UnitLabel = valueLabel(this);
    ColourLabel = valueLabel(this);
    StockLabel = valueLabel(this);
    CostLabel = valueLabel(this);
    TotalLabel = valueLabel(this);
    // The seven labels take names 6 to 12, so the order in this loop must match the order in the
    // setup's list.
    int i = 6;
    for (QLabel* l : {NameLabel, ModelLabel, UnitLabel, ColourLabel, StockLabel, CostLabel, TotalLabel}) name(l, i++);

    auto* head = new QGridLayout;
    head->addWidget(NumberLabel, 0, 0, 1, 2);
    head->addWidget(new QLabel(setup.warehouseCaption, this), 0, 2);
    head->addWidget(Warehouse, 0, 3);
    head->addWidget(new QLabel(setup.dateCaption, this), 0, 4);
    head->addWidget(Date, 0, 5);
    auto* codeRow = new QHBoxLayout;
    codeRow->setContentsMargins(0, 0, 0, 0);
    codeRow->addWidget(Code, 1);
    codeRow->addWidget(Choose);
    head->addWidget(new QLabel(setup.codeCaption, this), 1, 0);
    head->addLayout(codeRow, 1, 1);
    head->addWidget(new QLabel(setup.nameCaption, this), 1, 2);
    head->addWidget(NameLabel, 1, 3);
    head->addWidget(new QLabel(setup.quantityCaption, this), 1, 4);
    head->addWidget(Quantity, 1, 5);
    head->addWidget(new QLabel(QStringLiteral("规格型号："), this), 2, 0);
    head->addWidget(ModelLabel, 2, 1);
    head->addWidget(new QLabel(QStringLiteral("单    位："), this), 2, 2);
    head->addWidget(UnitLabel, 2, 3);
    head->addWidget(new QLabel(QStringLiteral("颜    色："), this), 2, 4);
    head->addWidget(ColourLabel, 2, 5);
    head->addWidget(new QLabel(QStringLiteral("当前库存："), this), 3, 0);
    head->addWidget(StockLabel, 3, 1);
    head->addWidget(new QLabel(QStringLiteral("成 本 价："), this), 3, 2);
    head->addWidget(CostLabel, 3, 3);
    head->addWidget(new QLabel(setup.totalCaption, this), 3, 4);
    head->addWidget(TotalLabel, 3, 5);

    auto* group = new QGroupBox(setup.groupCaption, this);
    // The temporary byte array lives until the end of this statement, so the pointer is valid
    // during the call and must not be kept beyond it.
    Lines = ui::documentGrid(group, n[13].toUtf8().constData());
    setLineColumns(Lines);
    // Hidden from view but still needed in the dataset: ChangeSplitBundleLine reads the product
    // code of the current row from this column.
    Lines->setColumnHidden(QStringLiteral("商品编号"));
    AddButton = ui::namedButton(QStringLiteral("添加商品"), n[16], group, ui::kNoAutoDefault);
    ChangeButton = ui::namedButton(QStringLiteral("修改商品"), n[17], group, ui::kNoAutoDefault);
    DeleteButton = ui::namedButton(QStringLiteral("删除商品"), n[18], group, ui::kNoAutoDefault);
    PrintButton = ui::namedButton(QStringLiteral("打印单据"), n[19], group, ui::kNoAutoDefault);
    auto* inGroup = new QVBoxLayout(group);
    inGroup->addLayout(ui::buttonRow({AddButton, ChangeButton, DeleteButton, PrintButton, ui::stretch}));
    inGroup->addWidget(Lines, 1);

    Handler = new QComboBox(this);
    Handler->setMinimumWidth(110);
    name(Handler, 14);
    Remark = ui::namedLineEdit(n[15], this);
    SaveButton = ui::namedButton(QStringLiteral("保存"), n[20], this, ui::kNoAutoDefault);
    ExitButton = ui::namedButton(QStringLiteral("退出"), n[21], this, ui::kNoAutoDefault);
    auto* foot = new QHBoxLayout;
    foot->addWidget(new QLabel(QStringLiteral("经办人："), this));
    foot->addWidget(Handler);
    foot->addWidget(new QLabel(QStringLiteral("备  注："), this));
    foot->addWidget(Remark, 1);
    foot->addWidget(SaveButton);
    foot->addWidget(ExitButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(title, 0, Qt::AlignHCenter);
    layout->addWidget(explanation, 0, Qt::AlignHCenter);
    layout->addLayout(head);
    layout->addWidget(group, 1);
    layout->addLayout(foot);

    // the product-choice panel lies over the tab, hidden until its button shows it
    Panel = new QFrame(this);
    name(Panel, 22);
    Panel->setFrameShape(QFrame::Panel);
    Panel->setFrameShadow(QFrame::Raised);
    // A child widget doesn't paint its own background by default; without this the tab's controls
    // would show through between the panel's own.
    Panel->setAutoFillBackground(true);
    PanelGrid = ui::documentGrid(Panel, n[23].toUtf8().constData());
    ui::setColumnWidths(PanelGrid, {70, 90, 60, 60, 60, 60});
    PanelSearch = ui::namedLineEdit(n[24], Panel);
    PanelOk = ui::namedButton(QStringLiteral("确定"), n[25], Panel, ui::kNoAutoDefault);
    PanelCancel = ui::namedButton(QStringLiteral("取消"), n[26], Panel, ui::kNoAutoDefault);
    auto* panelLayout = new QVBoxLayout(Panel);
    panelLayout->addWidget(PanelGrid, 1);
    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(new QLabel(QStringLiteral("查找商品："), Panel));
    searchRow->addWidget(PanelSearch, 1);
    searchRow->addWidget(PanelOk);
    searchRow->addWidget(PanelCancel);
    panelLayout->addLayout(searchRow);
    // The panel belongs to no layout of the tab, so it has no useful place or size until
    // ChooseClick sets its geometry.
    Panel->hide();

    ui::on(Date, &QDateEdit::dateChanged, this, [this](const QDate&) { DateChange(); });
    ui::on(Choose, &QPushButton::clicked, this, &SplitBundleTab::ChooseClick);
    ui::on(PanelSearch, &QLineEdit::textChanged, this, [this](const QString&) { PanelSearchChange(); });
    ui::on(PanelOk, &QPushButton::clicked, this, &SplitBundleTab::PanelOkClick);
    // A double click on a stock row does the same as the OK button; the cell's position isn't
    // needed because PanelOkClick works from the dataset's current row.
    ui::on(PanelGrid, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { PanelOkClick(); });
    ui::on(PanelCancel, &QPushButton::clicked, this, &SplitBundleTab::HidePanel);
    ui::on(Quantity, &QLineEdit::textChanged, this, [this](const QString&) { QuantityChange(); });
    ui::on(AddButton, &QPushButton::clicked, this, &SplitBundleTab::AddClick);
    ui::on(ChangeButton, &QPushButton::clicked, this, &SplitBundleTab::ChangeClick);
    ui::on(Lines, &ui::DataGrid::cellDoubleClicked, this, [this](int, int) { ChangeClick(); });
    ui::on(DeleteButton, &QPushButton::clicked, this, &SplitBundleTab::DeleteClick);
    ui::on(PrintButton, &QPushButton::clicked, this, &SplitBundleTab::PrintClick);
    ui::on(SaveButton, &QPushButton::clicked, this, &SplitBundleTab::SaveClick);
    ui::on(ExitButton, &QPushButton::clicked, this, &SplitBundleTab::ExitClick);
}

// Gives the dataset that shows the same working lines as setup_.table. The two must stay paired,
// since EmptyLines and SaveDocument go to the table while the grid, printing and the empty checks
// go through this dataset.
db::Dataset& SplitBundleTab::lines() const {
    auto& dm = korvexsDMForm();
    return setup_.kind == StockKind::Split ? dm.ADODS_tmpcfd : dm.ADODS_tmpkbd;
}

// Brings the tab to a fresh document. The date is set before ShowNextNumber, which works out the
// number with the date field.
void SplitBundleTab::Reset() {
    {
        const QSignalBlocker quiet(Warehouse);
        FillWarehouseChoices(Warehouse);
        // With no warehouses the index is -1 and the text is empty, which ChooseClick, AddClick
        // and SaveDocument refuse.
        Warehouse->setCurrentIndex(Warehouse->count() > 0 ? 0 : -1);
    }
    FillEmployeeChoices(Handler);
    // No handler is proposed, so the user has to choose one: SaveDocument refuses an empty name.
    Handler->setCurrentIndex(-1);
    Remark->clear();
    {
        // Without the blocker, a changed date would run DateChange and fetch the number here as
        // well as in ShowNextNumber below.
        const QSignalBlocker quiet(Date);
        Date->setDate(QDate::currentDate());
    }
    ClearProduct();
    ShowNextNumber();
    EmptyLines();
    HidePanel();
}

void SplitBundleTab::ShowNextNumber() { ShowDocumentNumber(NumberLabel, stockKindInfo(setup_.kind).family, Date); }

// Cost and total go back to "0" instead of being emptied, so shownNumber can still read them.
void SplitBundleTab::ClearProduct() {
    Code->clear();
    for (QLabel* l : {NameLabel, ModelLabel, UnitLabel, ColourLabel}) l->clear();
    StockLabel->setText(QStringLiteral("0"));
    CostLabel->setText(QStringLiteral("0"));
    TotalLabel->setText(QStringLiteral("0"));
    // Blocks QuantityChange, so the total stays "0" as set above. A caller that wants the "0.0000"
    // form runs QuantityChange itself, as SaveClick does.
    const QSignalBlocker quiet(Quantity);
    Quantity->setText(kOne);
}

// The table is emptied through the connection, behind the dataset's back, so the dataset is closed
// before and reopened after to show no rows. The grid is then attached to it again.
void SplitBundleTab::EmptyLines() {
    auto& ds = lines();
    ds.close();
    EmptyWorkingTable(korvexsDMForm().mainADOC, setup_.table);
    ds.open();
    Lines->setDataset(&ds);
}

void SplitBundleTab::DateChange() { ShowNextNumber(); }

void SplitBundleTab::HidePanel() {
    // Asks isHidden() rather than isVisible(): a panel that was shown also counts as not visible
    // while the tab itself is off screen, and its filter would then be left in place.
    if (!Panel->isHidden()) {
        Panel->hide();
        auto& list = korvexsDMForm().ADOQ_cksp;
        // The list belongs to the shared data module, so the search filter is taken off once the
        // panel is done with it.
        list.clearFilter();
    }
}

// Opens the panel on the stock of the chosen warehouse, or hides it when it is already open. The
// warehouse comes first because the query takes it as its parameter.
void SplitBundleTab::ChooseClick() {
    const QString warehouse = Warehouse->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(Warehouse, setup_.warehouseEmpty);
        return;
    }
    if (!Panel->isHidden()) {
        Panel->hide();
        return;
    }
    auto& list = korvexsDMForm().ADOQ_cksp;
    {
        // Clearing the search text with signals on would run PanelSearchChange against the rows of
        // the previous query.
        const QSignalBlocker quiet(PanelSearch);
        PanelSearch->clear();
    }
    try {
        // An earlier search may have left its filter, since closing the panel by this same button
        // just hides it. The query is then closed and opened again so that it runs with the
        // current warehouse.
        list.clearFilter();
        list.close();
        list.param(QStringLiteral("shck"), warehouse).open();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    PanelGrid->setDataset(&list);
    // Leaves at least 20 pixels free on each side and goes no larger than 520 by 320. A tab of 700
    // by 500 gives a panel of 520 by 320 at (90, 90). Worked out at each opening, so it follows
    // the tab's current size.
    const int w = std::min(width() - 40, 520), h = std::min(height() - 40, 320);
    Panel->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
    Panel->show();
    Panel->raise();
    PanelSearch->setFocus();
}

// Narrows the rows already fetched, without a new query. The old filter goes first, so an empty or
// blank search shows the whole list again.
void SplitBundleTab::PanelSearchChange() {
    auto& list = korvexsDMForm().ADOQ_cksp;
    list.clearFilter();
    const QString t = PanelSearch->text().trimmed();
    if (t.isEmpty()) return;
    // A row stays when any one of the four columns matches the search text.
    list.setFilter(db::contains(QStringLiteral("商品编号"), t) || db::contains(QStringLiteral("商品名称"), t) ||
                   db::contains(QStringLiteral("规格型号"), t) || db::contains(QStringLiteral("颜色"), t));
}

// Takes the panel's current row over as the header product. With no row to take, for instance when
// the search matches nothing, the panel stays open and the header is unchanged.
void SplitBundleTab::PanelOkClick() {
    auto& dm = korvexsDMForm();
    auto& list = dm.ADOQ_cksp;
    if (!list.isOpen() || list.isEmpty()) return;
    const QString code = list.fieldText(QStringLiteral("商品编号"));
    Code->setText(code);
    NameLabel->setText(list.fieldText(QStringLiteral("商品名称")));
    ModelLabel->setText(list.fieldText(QStringLiteral("规格型号")));
    UnitLabel->setText(list.fieldText(QStringLiteral("单位")));
    ColourLabel->setText(list.fieldText(QStringLiteral("颜色")));
    StockLabel->setText(FormatGeneral(list.fieldNumber(QStringLiteral("库存数量"))));
    // The cost comes from the product table, not from the stock row. It stays 0 when the product
    // has no row there or when the read fails; in the latter case the error is shown and the
    // choice still goes through.
    double cost = 0;
    try {
        if (const auto row = dm.mainADOC.readRow(
                QStringLiteral("select [成本价] from [商品信息] where [商品编号]=:spbh"), {{"spbh", code}}))
            cost = (*row)[0].toDouble();
    } catch (const db::Error& e) {
        ui::error(e.text());
    }
    CostLabel->setText(FormatFixed(cost, 4));
    // Covers a quantity of blanks alone, which QuantityChange doesn't replace because it tests the
    // untrimmed text.
    if (Quantity->text().trimmed().isEmpty()) {
        const QSignalBlocker quiet(Quantity);
        Quantity->setText(QStringLiteral("1"));
    }
    // Called directly because choosing another product changes the cost but not the quantity text,
    // so no signal would refresh the total. It must follow the cost label, which it reads.
    QuantityChange();
    HidePanel();
}

// Recalculates the total from the texts on screen, so cost, quantity and total agree as shown:
// "2.5000" and "3" give "7.5000".
void SplitBundleTab::QuantityChange() {
    if (Quantity->text().isEmpty()) {
        // Deleting the last digit puts "1" in the field at once. The blocker keeps that
        // replacement from calling this method again; the calculation below already uses the new
        // text.
        const QSignalBlocker quiet(Quantity);
        Quantity->setText(QStringLiteral("1"));
    }
    const auto cost = shownNumber(CostLabel->text());
    const auto quantity = shownNumber(Quantity->text());
    // a quantity such as "1..2" shows no total; the save refuses it
    TotalLabel->setText(cost && quantity ? FormatFixed(*cost * *quantity, 4) : QStringLiteral("0.0000"));
}

void SplitBundleTab::AddClick() {
    const QString warehouse = Warehouse->currentText().trimmed();
    if (warehouse.isEmpty()) {
        ui::refuse(Warehouse, setup_.warehouseEmpty);
        return;
    }
    // The picker lists this warehouse's stock and, on confirmation, appends the picked products to
    // the working table and reopens the dataset. The grid is attached again once the call returns.
    forms::get<TcfkbzjspForm>().OpenForSplitBundle(warehouse, setup_.pickerMode);
    Lines->setDataset(&lines());
}

// The dialog takes its starting values from lines() but finds the row to write by the line mode,
// so both must mean the same dataset.
void SplitBundleTab::ChangeClick() { ChangeSplitBundleLine(lines(), setup_.lineMode); }

void SplitBundleTab::DeleteClick() {
    auto& ds = lines();
    try {
        DeleteWorkingLine(ds);
    } catch (const db::Error& e) {
        // After a failed delete the rows are read again, so the grid shows what the table really
        // holds.
        ds.refresh();
        ui::error(e.text());
    }
}

// Prints the document as it stands on screen. Nothing is checked or saved, and cost, quantity and
// total go over as text, so the paper shows what the tab shows.
void SplitBundleTab::PrintClick() {
    SplitBundlePrintout p;
    p.kind = setup_.kind;
    p.warehouse = Warehouse->currentText().trimmed();
    p.handler = Handler->currentText().trimmed();
    p.date = Date->dateText();
    p.number = NumberOfLabel(NumberLabel);
    p.code = Code->text().trimmed();
    p.name = NameLabel->text();
    p.unit = UnitLabel->text();
    p.model = ModelLabel->text();
    p.colour = ColourLabel->text();
    p.cost = CostLabel->text();
    p.quantity = Quantity->text();
    p.total = TotalLabel->text();
    p.remark = Remark->text().trimmed();
    p.operatorName = app::currentOperator();
    PrintSplitBundle(p, lines(), setup_.nameColumn);
}

// Runs the checks in order and stops at the first that fails, then confirms and stores. The caller
// must make sure there are lines, because an empty document isn't refused here.
bool SplitBundleTab::SaveDocument() {
    auto& dm = korvexsDMForm();
    const QString code = Code->text().trimmed();
    const QString warehouse = Warehouse->currentText().trimmed();
    const QString handler = Handler->currentText().trimmed();
    if (code.isEmpty()) return ui::refuse(Code, setup_.codeEmpty);
    if (warehouse.isEmpty()) return ui::refuse(Warehouse, setup_.warehouseEmpty);
    if (handler.isEmpty()) return ui::refuse(Handler, QStringLiteral("经办人不能为空！"));
    // every number is read before anything is written
    const auto quantity = shownNumber(Quantity->text());
    // Both texts go into one arg() call, so a "%2" typed into the quantity field is not taken for
    // the second placeholder.
    if (!quantity) return ui::refuse(Quantity, QStringLiteral("“%1”不是有效的%2！").arg(Quantity->text(), setup_.quantityName));
    // Zero is refused here as well as negative values; the check that follows would be told that
    // zero is acceptable.
    if (!(*quantity > 0)) return ui::refuse(Quantity, QStringLiteral("%1必须大于0！").arg(setup_.quantityName));
    if (!ui::checkNumber(Quantity, setup_.quantityName, *quantity, ui::NumberSign::NotNegative)) return false;
    // Cost and total are taken from their labels, so the stored amounts are those the user saw,
    // even if the product's cost has changed in the database since it was chosen.
    const auto cost = shownNumber(CostLabel->text());
    const auto total = shownNumber(TotalLabel->text());
    if (!cost || !total) return ui::refuse(Quantity, QStringLiteral("成本价或总额不是有效的数字，单据不能保存！"));
    // Asked after the checks, so nobody confirms a document that would then be refused.
    if (!ui::confirm(kConfirmSave)) return false;
    StockDocument d;
    d.kind = setup_.kind;
    d.date = Date->dateText();
    d.warehouse = warehouse;
    d.handler = handler;
    d.operatorName = app::currentOperator();
    d.remark = Remark->text().trimmed();
    d.product.code = code;
    d.product.name = NameLabel->text();
    d.product.price = *cost;
    d.product.quantity = *quantity;
    d.product.amount = *total;
    try {
        // Lines come from the working table itself, not from the grid or its dataset. Reading and
        // saving share one handler: an error in either is shown and returned as false.
        d.lines = ReadStockLines(dm.mainADOC, setup_.table);
        SaveStockDocument(dm.mainADOC, d);
    } catch (const db::Error& e) {
        ui::error(e.text());
        return false;
    }
    return true;
}

void SplitBundleTab::SaveClick() {
    auto& ds = lines();
    // A closed dataset counts as having no lines. The test stands here because SaveDocument
    // doesn't make it.
    if (!ds.isOpen() || ds.isEmpty()) {
        ui::error(QStringLiteral("单据中没有业务发生不能保存！"));
        return;
    }
    // After a refusal or an error the header and lines stay as they are, so the user can correct
    // them and save again.
    if (!SaveDocument()) return;
    // Warehouse, date and handler are kept for the next document; number, product, remark and
    // lines start afresh.
    ShowNextNumber();
    ClearProduct();
    // ClearProduct blocks the quantity's signal, so this call brings the total to its usual form:
    // 0 times 1.00 shows as "0.0000".
    QuantityChange();
    Remark->clear();
    // The document is already stored at this point. An error while emptying the working lines is
    // shown in place of the success message.
    try {
        EmptyLines();
    } catch (const db::Error& e) {
        ui::error(e.text());
        return;
    }
    ui::warn(QStringLiteral("数据保存成功！"));
}

// Passes on whether lines are waiting, the variant's question, and SaveDocument as the way to save
// them. A false result keeps the window open.
void SplitBundleTab::ExitClick() {
    const auto& ds = lines();
    if (!LeaveWithUnsavedLines(ds.isOpen() && !ds.isEmpty(), setup_.question, [this] { return SaveDocument(); })) return;
    // Calling an empty std::function throws, so a tab whose owner set no CloseWindow does nothing
    // here.
    if (CloseWindow) CloseWindow();
}
