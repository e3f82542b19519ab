// The finance window's page 财务报表: the receivables and payables table, the operating statement and the
// balance sheet, with their printouts.
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "accounts/cwzhgl.h"
#include "accounts/jyqkreport.h"
#include "accounts/statements.h"
#include "accounts/ysyfhzreport.h"
#include "accounts/ysyfmxreport.h"
#include "accounts/zcfzreport.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/layouthelpers.h"
#include "ui/seams.h"
#include "ui/slotguard.h"
#include "ui/windowparts.h"

namespace {

using ui::named;

// Used as the party name when no party is current, so the document query can still open and give
// the grid its columns.
const QString kPlaceholder = QStringLiteral("XXXYYYZZZ");
// Passed as both ends of the period wherever a detail list should open empty. That holds as long
// as no record carries this date.
const QString kPlaceholderDate = QStringLiteral("2010-01-01");
const QColor kGroupColour{255, 0, 0};
const QColor kSubLineColour{0, 0, 128};

QPushButton* button(QWidget* parent, const char* name, const QString& caption) {
    return ui::namedButton(caption, QString::fromUtf8(name), parent, ui::kNoAutoDefault);
}

// Red group lines and, for the operating statement, navy sub-lines; the rest black.
ui::ColourRule statementColours(bool navySubLines) {
    // The flag is captured by value because the grid keeps the rule and calls it after this
    // function has returned.
    return [navySubLines](const db::Dataset& rows, int row, int) {
        ui::CellColours c;
        const int column = rows.fieldIndex(QStringLiteral("科目名称"));
        // A dataset without the column gives an empty name, which matches no rule and keeps the
        // default colour.
        const QString name = column < 0 ? QString() : rows.value(row, column).toString();
        if (name.startsWith(QLatin1Char('['))) c.text = kGroupColour;
        else if (navySubLines && (name == statements::kSalesLine || name == statements::kOtherIncomeLine ||
                                  name == statements::kCostLine || name == statements::kOtherExpenseLine))
            c.text = kSubLineColour;
        return c;
    };
}

// Runs the query again to pick up rows written since the last opening, then hands the dataset to
// the grid. The grid refers to `ds`, so `ds` must outlive that use.
void reopen(db::Dataset& ds, ui::DataGrid* grid) {
    ds.close();
    ds.open();
    grid->setDataset(&ds);
}

}  // namespace

// Runs inside the constructor: TabSheet4 must exist already, and BitBtn22 must exist before the
// constructor connects it to Quit. The order of the three tabs is also the order of the cases in
// BitBtn21Click.
void TcwzhglForm::buildStatementPages() {
    QWidget* p3 = TabSheet4;
    PageControl2 = named(new QTabWidget(p3), "PageControl2");
    QWidget* t0 = new QWidget(PageControl2);
    QWidget* t1 = new QWidget(PageControl2);
    QWidget* t2 = new QWidget(PageControl2);
    PageControl2->addTab(t0, QStringLiteral("应收应付表"));
    PageControl2->addTab(t1, QStringLiteral("经营情况表"));
    PageControl2->addTab(t2, QStringLiteral("资产负债表"));
    BitBtn21 = button(p3, "BitBtn21", QStringLiteral("打印"));
    BitBtn22 = button(p3, "BitBtn22", QStringLiteral("退出"));
    auto* l3 = new QVBoxLayout(p3);
    l3->addLayout(ui::buttonRow({BitBtn21, BitBtn22, ui::stretch}));
    l3->addWidget(PageControl2, 1);

    // 应收应付表
    Edit1 = named(new QLineEdit(t0), "Edit1");
    BitBtn23 = button(t0, "BitBtn23", QStringLiteral("查询"));
    DBGrid6 = ui::documentGrid(t0, "DBGrid6");
    ui::setColumnWidths(DBGrid6, {180, 112, 150, 150});
    DBGrid6->setColumnDecimals(QStringLiteral("我方应收金额"), 2);
    DBGrid6->setColumnDecimals(QStringLiteral("我方应付金额"), 2);
    DateEdit7 = named(new ui::DateEdit(t0), "DateEdit7");
    DateEdit8 = named(new ui::DateEdit(t0), "DateEdit8");
    BitBtn24 = button(t0, "BitBtn24", QStringLiteral("查询"));
    ComboBox4 = named(new QComboBox(t0), "ComboBox4");
    // The positions carry the meaning: LoadPartyDocuments and ComboBox4Change test for index 1 and
    // index 2. Inserting or reordering entries means changing both.
    ComboBox4->addItems({QStringLiteral("所有单据"), QStringLiteral("仅欠款单据"), QStringLiteral("不欠款单据")});
    BitBtn25 = button(t0, "BitBtn25", QStringLiteral("打印明细"));
    DBGrid7 = ui::documentGrid(t0, "DBGrid7");
    ui::setColumnWidths(DBGrid7, {70, 80, 80, 60, 60, 60, 60, 120});
    // Hidden from view but still needed in the query, since the document filter compares this
    // column with 0.
    DBGrid7->setColumnHidden(QStringLiteral("欠款金额"));
    DBGrid7->setColumnFitsValues(QStringLiteral("单号"));   // a document number shows whole
    auto* s0 = new QVBoxLayout(t0);
    s0->addLayout(ui::buttonRow({new QLabel(QStringLiteral("输入单位相关信息进行查找："), t0), Edit1, BitBtn23, ui::stretch}));
    s0->addWidget(DBGrid6, 1);
    s0->addLayout(ui::buttonRow({new QLabel(QStringLiteral("从"), t0), DateEdit7, new QLabel(QStringLiteral("至"), t0),
                                 DateEdit8, BitBtn24, new QLabel(QStringLiteral("单据过滤："), t0), ComboBox4, BitBtn25,
                                 ui::stretch}));
    s0->addWidget(DBGrid7, 1);

    // 经营情况表
    DateEdit9 = named(new ui::DateEdit(t1), "DateEdit9");
    DateEdit10 = named(new ui::DateEdit(t1), "DateEdit10");
    BitBtn26 = button(t1, "BitBtn26", QStringLiteral("查询"));
    DBGrid8 = ui::documentGrid(t1, "DBGrid8");
    ui::setColumnWidths(DBGrid8, {252, 170, 170});
    DBGrid8->setColumnDecimals(QStringLiteral("发生金额"), 2);
    DBGrid8->setColumnDecimals(QStringLiteral("累计金额"), 2);
    // True adds navy for the four fixed lines of the operating statement. The balance sheet passes
    // false and colours its group lines only.
    DBGrid8->setColourRule(statementColours(true));
    DBGrid9 = ui::documentGrid(t1, "DBGrid9");
    ui::setColumnWidths(DBGrid9, {100, 100, 100, 100, 190});
    DBGrid9->setColumnDecimals(QStringLiteral("金额"), 2);
    auto* s1 = new QVBoxLayout(t1);
    s1->addLayout(ui::buttonRow({new QLabel(QStringLiteral("从"), t1), DateEdit9, new QLabel(QStringLiteral("至"), t1),
                                 DateEdit10, BitBtn26, ui::stretch}));
    s1->addWidget(new QLabel(QStringLiteral("经营情况汇总表"), t1));
    s1->addWidget(DBGrid8, 3);
    s1->addWidget(new QLabel(QStringLiteral("经营情况明细表"), t1));
    s1->addWidget(DBGrid9, 2);

    // 资产负债表
    Label20 = named(new QLabel(t2), "Label20");
    BitBtn27 = button(t2, "BitBtn27", QStringLiteral("统计"));
    DBGrid10 = ui::documentGrid(t2, "DBGrid10");
    ui::setColumnWidths(DBGrid10, {296, 296});
    DBGrid10->setColumnDecimals(QStringLiteral("期末金额"), 2);
    DBGrid10->setColourRule(statementColours(false));
    auto* s2 = new QVBoxLayout(t2);
    s2->addLayout(ui::buttonRow({new QLabel(QStringLiteral("资产负债日："), t2), Label20, BitBtn27, ui::stretch}));
    s2->addWidget(DBGrid10, 1);

    ui::on(BitBtn21, &QPushButton::clicked, this, &TcwzhglForm::BitBtn21Click);
    ui::on(BitBtn23, &QPushButton::clicked, this, &TcwzhglForm::BitBtn23Click);
    // The clicked row and column are dropped because the handler reads the dataset's current
    // record.
    ui::on(DBGrid6, &ui::DataGrid::cellClicked, this, [this](int, int) { LoadPartyDocuments(); });
    ui::on(BitBtn24, &QPushButton::clicked, this, &TcwzhglForm::LoadPartyDocuments);
    // `activated` fires on the operator's choice only, so resetting the box from code while the
    // window is prepared does not start this handler.
    ui::on(ComboBox4, &QComboBox::activated, this, &TcwzhglForm::ComboBox4Change);
    ui::on(BitBtn25, &QPushButton::clicked, this, &TcwzhglForm::BitBtn25Click);
    ui::on(BitBtn26, &QPushButton::clicked, this, &TcwzhglForm::BitBtn26Click);
    ui::on(DBGrid8, &ui::DataGrid::cellClicked, this, [this](int, int) { DBGrid8Click(); });
    ui::on(BitBtn27, &QPushButton::clicked, this, &TcwzhglForm::BitBtn27Click);
}

// The opener's part: the party table built, the statements emptied, every list open and empty.
void TcwzhglForm::PrepareStatements() {
    auto& dm = korvexsDMForm();
    // Closed before its table is rebuilt and opened again afterwards, so the grid shows the new
    // balances. A filter left from an earlier search would hide some of them.
    dm.ADODS_ysyfhz.close();
    dm.ADODS_ysyfhz.clearFilter();
    statements::RebuildPartyBalances(dm.mainADOC);
    reopen(dm.ADODS_ysyfhz, DBGrid6);
    dm.ADOQ_ysyfmx.close();
    dm.ADOQ_ysyfmx.clearFilter();
    // A side of 0 goes with the placeholder party; LoadPartyDocuments passes 1 or 2 for a real
    // one.
    dm.ADOQ_ysyfmx.param("time1", kPlaceholderDate)
        .param("time2", kPlaceholderDate)
        .param("khmc", kPlaceholder)
        .param("khdx", 0)
        .open();
    DBGrid7->setDataset(&dm.ADOQ_ysyfmx);

    // Both statement datasets are closed before their tables are emptied, and reopened below once
    // the transaction has ended. They then stay empty until 查询 or 统计 fills them.
    dm.ADODS_jyqk.close();
    dm.ADODS_zcfz.close();
    {
        db::Transaction t(dm.mainADOC);
        dm.mainADOC.execute(QStringLiteral("delete from [经营情况]"));
        dm.mainADOC.execute(QStringLiteral("delete from [资产负债]"));
        t.commit();
    }
    reopen(dm.ADODS_jyqk, DBGrid8);
    showStatementDetail(dm.ADOQ_jyqkmx, kPlaceholderDate, kPlaceholderDate);
    reopen(dm.ADODS_zcfz, DBGrid10);
}

// ---- 应收应付表

void TcwzhglForm::BitBtn23Click() {
    auto& parties = korvexsDMForm().ADODS_ysyfhz;
    if (!parties.isOpen()) return;
    const QString text = Edit1->text().trimmed();
    // Cleared first, so a blank search text brings the whole party list back.
    parties.clearFilter();
    if (!text.isEmpty()) parties.setFilter(db::contains(QStringLiteral("往来单位"), text));
    // Makes the first match current, and the call below then shows that party's documents. With no
    // match it loads the placeholder, which empties the document list.
    parties.first();
    LoadPartyDocuments();
}

// A party's documents are those of its own side: a supplier and a customer of one name stay apart.
void TcwzhglForm::LoadPartyDocuments() {
    auto& dm = korvexsDMForm();
    const bool any = dm.ADODS_ysyfhz.isOpen() && !dm.ADODS_ysyfhz.isEmpty();
    const QString party = any ? dm.ADODS_ysyfhz.fieldText(QStringLiteral("往来单位")) : kPlaceholder;
    // 0 means no party, 1 a supplier, and 2 any other unit type. A name listed once as supplier
    // and once as customer therefore gives 1 or 2 depending on the row chosen.
    const int side = !any ? 0 : dm.ADODS_ysyfhz.fieldText(QStringLiteral("单位类型")) == statements::kSupplierSide ? 1 : 2;
    auto& docs = dm.ADOQ_ysyfmx;
    // The list is closed first, then gets its filter and parameters, and is opened last, so the
    // documents are read once with all settings in place. Index 0 of the box sets no filter.
    docs.close();
    docs.clearFilter();
    if (ComboBox4->currentIndex() == 1) docs.setFilter(db::notEquals(QStringLiteral("欠款金额"), 0));
    if (ComboBox4->currentIndex() == 2) docs.setFilter(db::equals(QStringLiteral("欠款金额"), 0));
    docs.param("time1", DateEdit7->dateText())
        .param("time2", DateEdit8->dateText())
        .param("khmc", party)
        .param("khdx", side)
        .open();
    DBGrid7->setDataset(&docs);
}

void TcwzhglForm::ComboBox4Change() {
    auto& docs = korvexsDMForm().ADOQ_ysyfmx;
    // Filters the documents already loaded without running the query again, so edited dates take
    // effect only through LoadPartyDocuments. The two index tests must stay in step with those
    // there.
    docs.clearFilter();
    if (ComboBox4->currentIndex() == 1) docs.setFilter(db::notEquals(QStringLiteral("欠款金额"), 0));
    if (ComboBox4->currentIndex() == 2) docs.setFilter(db::equals(QStringLiteral("欠款金额"), 0));
}

void TcwzhglForm::BitBtn25Click() {
    auto& dm = korvexsDMForm();
    if (!dm.ADODS_ysyfhz.isOpen() || dm.ADODS_ysyfhz.isEmpty()) return;
    // The document list is handed over as it stands, including the filter chosen in ComboBox4.
    PrintPartyDocuments(DateEdit7->dateText(), DateEdit8->dateText(),
                        dm.ADODS_ysyfhz.fieldText(QStringLiteral("往来单位")), dm.ADOQ_ysyfmx);
}

// ---- 经营情况表

void TcwzhglForm::BitBtn26Click() {
    ui::BusyCursor busy;
    auto& dm = korvexsDMForm();
    // Closed while the rebuild replaces the rows behind it. Both ways out of this method open it
    // again.
    dm.ADODS_jyqk.close();
    try {
        statements::RebuildOperatingStatement(dm.mainADOC, DateEdit9->dateText(), DateEdit10->dateText());
    } catch (const db::Error& e) {
        // Reopened before the message appears, so after a failure the grid has an open dataset
        // again and printing and line clicks still work.
        reopen(dm.ADODS_jyqk, DBGrid8);
        ui::error(e.text());
        return;
    }
    reopen(dm.ADODS_jyqk, DBGrid8);
    // The detail rows belonged to a line of the previous statement, so the list is emptied until a
    // line is clicked.
    showStatementDetail(dm.ADOQ_jyqkmx, kPlaceholderDate, kPlaceholderDate);
}

// Several detail queries take turns in DBGrid9, so the dataset is attached on each call. A null
// `item` marks a query that is given no `xmmc`; an empty but non-null text would still be bound.
void TcwzhglForm::showStatementDetail(db::Dataset& detail, const QString& from, const QString& to,
                                      const QString& item) {
    detail.close();
    detail.param("time1", from).param("time2", to);
    if (!item.isNull()) detail.param("xmmc", item);
    detail.open();
    DBGrid9->setDataset(&detail);
}

// The records behind the current line, for the dates as they read now. An item line shows the entries of
// its own section's kind, so an income and an expense type of one name keep their own records.
void TcwzhglForm::DBGrid8Click() {
    auto& dm = korvexsDMForm();
    auto& lines = dm.ADODS_jyqk;
    if (!lines.isOpen() || lines.isEmpty()) return;
    const QString from = DateEdit9->dateText(), to = DateEdit10->dateText();
    const QString name = lines.fieldText(QStringLiteral("科目名称"));
    // A group line has no records of its own, so the detail list is emptied.
    if (name.startsWith(QLatin1Char('['))) return showStatementDetail(dm.ADOQ_jyqkmx, kPlaceholderDate, kPlaceholderDate);
    // Sales and cost lines share one query, because both show the same records.
    if (name == statements::kSalesLine || name == statements::kCostLine) return showStatementDetail(dm.ADOQ_jyqkmx, from, to);
    if (name == statements::kOtherIncomeLine) return showStatementDetail(dm.ADOQ_fysrjysrmx, from, to);
    if (name == statements::kOtherExpenseLine) return showStatementDetail(dm.ADOQ_fysrjyfymx, from, to);
    const int column = lines.fieldIndex(QStringLiteral("科目名称"));
    bool expenseSection = false;
    // The section is found by position: the rows from the top to the current one are searched for
    // the expense group line. An item below that line is an expense, one above it an income. This
    // relies on the income section coming first.
    for (int r = 0; r <= lines.currentRow(); ++r)
        if (lines.value(r, column).toString() == statements::kExpenseGroup) expenseSection = true;
    // Blanks around the name in the statement line are removed so that it can match 类型名称.
    const QString item = name.trimmed();
    // A table name cannot be bound as a parameter, so it is chosen from two fixed texts; the item
    // name itself is bound.
    const QString table = expenseSection ? QStringLiteral("[费用项目]") : QStringLiteral("[收入项目]");
    // A line whose name is not in the section's type list leaves the detail grid as it was.
    if (!dm.mainADOC.readRow(QStringLiteral("select 1 from ") + table + QStringLiteral(" where [类型名称]=:lxmc"),
                             {{"lxmc", item}}))
        return;
    showStatementDetail(expenseSection ? dm.ADOQ_fysrfymx : dm.ADOQ_fysrsrmx, from, to, item);
}

// ---- 资产负债表

void TcwzhglForm::BitBtn27Click() {
    ui::BusyCursor busy;
    auto& dm = korvexsDMForm();
    // Follows the same close, rebuild and reopen order as the operating statement, but takes no
    // period.
    dm.ADODS_zcfz.close();
    try {
        statements::RebuildBalanceSheet(dm.mainADOC);
    } catch (const db::Error& e) {
        reopen(dm.ADODS_zcfz, DBGrid10);
        ui::error(e.text());
        return;
    }
    reopen(dm.ADODS_zcfz, DBGrid10);
}

// ---- 打印 of the page: the report of the sub-page showing

void TcwzhglForm::BitBtn21Click() {
    auto& dm = korvexsDMForm();
    // A statement that is not open prints nothing. The balance sheet is dated by Label20, which
    // PrepareFinance sets to the day the window was opened.
    switch (PageControl2->currentIndex()) {
    case 0:
        if (dm.ADODS_ysyfhz.isOpen()) PrintPartyBalances(dm.ADODS_ysyfhz);
        break;
    case 1:
        if (dm.ADODS_jyqk.isOpen()) PrintOperatingStatement(DateEdit9->dateText(), DateEdit10->dateText(), dm.ADODS_jyqk);
        break;
    case 2:
        if (dm.ADODS_zcfz.isOpen()) PrintBalanceSheet(Label20->text(), dm.ADODS_zcfz);
        break;
    default:
        break;
    }
}
