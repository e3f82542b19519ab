/*
 * Drives the finance form and checks its operating statement, balance sheet and receivables and
 * payables table. A test seeds the tables, calls PrepareFinance, sets dates or filters, clicks
 * buttons or emits cellClicked, and then reads the filled datasets, the grids or the captured
 * print previews. StatementsTest holds the shared helpers, and the two fixtures derived from it
 * add their own starting data in SetUp. The reading helpers walk the shared dm() datasets
 * themselves, so a call to one moves the current row, and tests that need a certain row must
 * position it again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "accounts/assetbook.h"
#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "accounts/jyqkreport.h"
#include "accounts/statements.h"
#include "accounts/ysyfhzreport.h"
#include "accounts/ysyfmxreport.h"
#include "accounts/zcfzreport.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "data/money.h"
#include "data/tradedoc.h"
#include "harness/partyrows.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

using partytest::count;

// The row helpers insert straight into the tables and do not go through the saving of a document.
// A header with a debt therefore leaves the party's stored balance alone, and a test that needs
// both must set both.
class StatementsTest : public SchemaDbTest {
protected:
    void TearDown() override {
        // Taking the previews also empties the store, so a page printed but not read by one test
        // cannot add to the preview count of the next.
        partytest::takePreviews();
        SchemaDbTest::TearDown();
    }
    TcwzhglForm& win() { return forms::get<TcwzhglForm>(); }

    // The code doubles as the name. soldQty and soldAmount are the running totals kept on the
    // product, which feed the cumulative column and need not agree with the documents a test
    // inserts.
    void product(const char* code, double cost, double stock, double soldQty, double soldAmount) {
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[成本价],[库存数量],[销售总数],[销售总额]) "
                    "values(:c,:c,:k,:s,:q,:a)",
                    {{"c", code}, {"k", cost}, {"s", stock}, {"q", soldQty}, {"a", soldAmount}});
    }
    // The paid amount is derived as due less debt, so a payment with due 0 and debt -50 is stored
    // as 50 paid. Side 1 marks a supplier's document and side 2 a customer's, which matters when
    // both share a name.
    void header(const char* number, const char* date, const char* state, const char* type, double due,
                const char* party = "普通客户", int side = 2, double debt = 0, const char* description = "") {
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[应付金额],[实付金额],[欠款金额],"
                    "[经办人],[操作员],[备注],[业务类型],[单据说明],[客户对象]) "
                    "values(:n,:d,:s,:p,:due,:paid,:debt,'张三','超级用户','',:t,:desc,:side)",
                    {{"n", number}, {"d", date}, {"s", state}, {"p", party}, {"due", due},
                     {"paid", MoneySub(due, debt)}, {"debt", debt}, {"t", type}, {"desc", description}, {"side", side}});
    }
    // No cost is stored with the line, so the cost of sales has to come from the product's cost at
    // the time of the query.
    void line(const char* number, const char* code, double qty, double amount) {
        conn().exec("insert into [单据明细] ([单据号],[商品编号],[数量],[总金额]) values(:n,:c,:q,:a)",
                    {{"n", number}, {"c", code}, {"q", qty}, {"a", amount}});
    }
    // Expenses go in as negative amounts and income as positive ones. The statement and its detail
    // show expenses with the sign turned, so -45.3 here reads 45.3 there.
    void entry(const char* date, const char* item, const char* kind, double amount) {
        conn().exec("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[帐户名称],[备注]) "
                    "values(:d,:i,:k,:a,'张三','超级用户','现金','')",
                    {{"d", date}, {"i", item}, {"k", kind}, {"a", amount}});
    }

    // Two products (one with negative stock), sales and a return in March 2024, a pending sale, a sale
    // in February, entries of income and expense types (one name in both lists, one type summing to 0,
    // one entry whose type is gone).
    void operatingFixture() {
        // The sold amounts total 145.5, while the audited headers below total 80 - 20 + 70 = 130.
        // The gap is what lets a test tell that the cumulative sales figure is read from the
        // products and not from the documents.
        product("P1", 6, 10, 8, 100);
        product("P2", 2.5, -4, 3, 45.5);
        header("XS1", "2024-03-05", "已审核", "商品销售", 80);
        line("XS1", "P1", 5, 50);
        line("XS1", "P2", 4, 30);
        // A return carries negative quantity and amount, so plain summing takes it off both sales
        // and cost.
        header("XT1", "2024-03-20", "已审核", "销售退货", -20);
        line("XT1", "P1", -2, -20);
        header("XS2", "2024-03-10", "待审核", "商品销售", 1000);
        line("XS2", "P1", 100, 1000);
        header("XS3", "2024-02-15", "已审核", "商品销售", 70);
        line("XS3", "P2", 7, 70);
        conn().exec("insert into [收入项目] ([类型名称],[附加说明]) values('利息',''),('房租',''),('其它','')");
        conn().exec("insert into [费用项目] ([类型名称],[附加说明]) values('房租',''),('水电',''),('杂费',''),('办公','')");
        entry("2024-03-03", "利息", "收入", 12.5);
        entry("2024-04-02", "利息", "收入", 10);
        entry("2024-03-08", "房租", "费用", -1000);
        entry("2024-03-09", "房租", "收入", 300);
        entry("2024-03-12", "水电", "费用", -45.3);
        entry("2024-03-15", "杂费", "费用", -20);
        entry("2024-05-01", "杂费", "费用", 20);
        entry("2024-03-18", "保险", "费用", -60);
    }
    // The leading blanks of a name show its level and are part of the stored value, so expected
    // texts and lookups must include them. The dataset is left on its first row.
    QStringList statement() {
        QStringList out;
        auto& s = dm().ADODS_jyqk;
        for (s.first(); !s.eof(); s.next())
            out << s.fieldText("科目名称") + "|" + FormatGeneral(s.fieldNumber("发生金额")) + "|" +
                       FormatGeneral(s.fieldNumber("累计金额"));
        s.first();
        return out;
    }
    QStringList sheet() {
        QStringList out;
        auto& s = dm().ADODS_zcfz;
        for (s.first(); !s.eof(); s.next()) out << s.fieldText("科目名称") + "|" + FormatGeneral(s.fieldNumber("期末金额"));
        s.first();
        return out;
    }
    // The click runs its handler before returning, so the statement can be read straight after
    // this call.
    void query(const char* from, const char* to) {
        win().DateEdit9->setDateText(QString::fromUtf8(from));
        win().DateEdit10->setDateText(QString::fromUtf8(to));
        win().BitBtn26->click();
    }
    // Finds the first row with this exact name, then emits the grid's signal directly in place of
    // a mouse click. A name that occurs in both sections, such as "    房租", would always give the
    // income one.
    void clickLine(const QString& name) {
        auto& s = dm().ADODS_jyqk;
        int row = -1;
        for (s.first(); !s.eof(); s.next())
            if (s.fieldText("科目名称") == name) {
                // Leaving the loop here keeps the dataset on the matching row, so the current row
                // and the row passed to the signal agree.
                row = s.currentRow();
                break;
            }
        // A fatal assertion in a helper leaves only the helper. The test goes on, but no click is
        // sent with row -1.
        ASSERT_GE(row, 0) << name.toStdString();
        Q_EMIT win().DBGrid8->cellClicked(row, 0);
    }
    // Unlike statement(), this leaves the dataset past its last row.
    QStringList shown(ui::DataGrid* grid) {
        QStringList out;
        db::Dataset* d = grid->dataset();
        for (d->first(); !d->eof(); d->next())
            out << d->fieldText("日期") + "|" + d->fieldText("说明") + "|" + FormatGeneral(d->fieldNumber("金额"));
        return out;
    }
    // Every group and sub-line is the sum of the lines written under it, exactly.
    void expectLinesAddUp() {
        using money::Decimal;
        // Figures are compared as Decimal because sums and differences of binary doubles, such as
        // 372.5 - 1153.3, can miss the expected value in the last bits.
        auto& s = dm().ADODS_jyqk;
        auto figure = [&](const QString& name, const char* column) {
            for (s.first(); !s.eof(); s.next())
                if (s.fieldText("科目名称") == name) return Decimal::fromDouble(s.fieldNumber(QString::fromUtf8(column)));
            // The failure is recorded without stopping, and the zero returned lets the remaining
            // equations still be checked.
            ADD_FAILURE() << name.toStdString();
            return Decimal();
        };
        // The equations cover groups and sub-lines only. Item lines are left out since they need
        // not reach their sub-line: in the March statement 房租 and 水电 give 1045.3 under a total of
        // 1125.3.
        for (const char* column : {"发生金额", "累计金额"}) {
            SCOPED_TRACE(column);
            EXPECT_EQ(figure(statements::kIncomeGroup, column),
                      figure(statements::kSalesLine, column) + figure(statements::kOtherIncomeLine, column));
            EXPECT_EQ(figure(statements::kExpenseGroup, column),
                      figure(statements::kCostLine, column) + figure(statements::kOtherExpenseLine, column));
            // Expenses are held as positive figures in the statement, so profit is a subtraction:
            // 468 - 1160.8 = -692.8 in the cumulative column.
            EXPECT_EQ(figure(statements::kProfitGroup, column),
                      figure(statements::kIncomeGroup, column) - figure(statements::kExpenseGroup, column));
        }
    }
};

// ---- the operating statement

TEST_F(StatementsTest, TheOperatingStatementGivesEveryLineInOrder) {
    operatingFixture();
    // Preparing opens the dataset with its columns but no rows; lines appear only after a query.
    win().PrepareFinance();
    EXPECT_TRUE(dm().ADODS_jyqk.isOpen());
    EXPECT_TRUE(dm().ADODS_jyqk.isEmpty());
    // Other expenses for March are 1000 + 45.3 + 20 + 60 = 1125.3. The 20 of 杂费 and the 60 of 保险
    // count in the total although neither has a line of its own. Over all time 杂费 cancels out,
    // which leaves 1105.3.
    query("2024-03-01", "2024-03-31");
    // S 80 − 20; K 5×6 + 4×2.5 − 2×6; S∞ 145.5, K∞ 8×6 + 3×2.5; the pending sale and February's stay out
    // of the period; 杂费 sums to 0 over all time and 办公 has no entry: no line; 保险's type is gone.
    EXPECT_EQ(statement(), QStringList({"[收入类]|372.5|468",
                                        "  销售收入|60|145.5",
                                        "  其它收入|312.5|322.5",
                                        "    利息|12.5|22.5",
                                        "    房租|300|300",
                                        "[支出类]|1153.3|1160.8",
                                        "  销售成本|28|55.5",
                                        "  其它费用|1125.3|1105.3",
                                        "    房租|1000|1000",
                                        "    水电|45.3|45.3",
                                        "[总利润]|-780.8|-692.8"}));
    expectLinesAddUp();
    // the colours: red groups, navy sub-lines, black items
    ui::DataGrid* g = win().DBGrid8;
    EXPECT_EQ(g->coloursFor(0, 0).text, QColor(255, 0, 0));
    EXPECT_EQ(g->coloursFor(1, 1).text, QColor(0, 0, 128));
    // An invalid QColor means that the grid sets no text colour for the cell.
    EXPECT_FALSE(g->coloursFor(3, 0).text.isValid());
    EXPECT_EQ(g->coloursFor(10, 2).text, QColor(255, 0, 0));
}

TEST_F(StatementsTest, APeriodWithoutSalesAndAChangedCost) {
    operatingFixture();
    win().PrepareFinance();
    // January has no entries or documents, so the period column is 0, while the cumulative column
    // does not depend on the dates.
    query("2024-01-01", "2024-01-31");
    QStringList lines = statement();
    EXPECT_EQ(lines[1], "  销售收入|0|145.5");
    EXPECT_EQ(lines[5], "[支出类]|0|1160.8");
    EXPECT_EQ(lines[6], "  销售成本|0|55.5");
    // today's cost re-costs the past: P1 at 7
    conn().exec("update [商品信息] set [成本价]=7 where [商品编号]='P1'");
    // With P1 at 7 the period cost is 5×7 + 4×2.5 - 2×7 = 31 and the cumulative cost 8×7 + 3×2.5 =
    // 63.5. The query must run again, as the rows already loaded hold the old cost.
    query("2024-03-01", "2024-03-31");
    lines = statement();
    EXPECT_EQ(lines[6], "  销售成本|31|63.5");
    // the pending sale counts once audited
    conn().exec("update [单据汇总] set [状态]='已审核' where [单据号]='XS2'");
    query("2024-03-01", "2024-03-31");
    // The period gains the 1000 of XS2, 60 + 1000 = 1060. The cumulative figure stays at 145.5
    // because changing the state by hand does not touch the product's sold totals.
    EXPECT_EQ(statement()[1], "  销售收入|1060|145.5");
    expectLinesAddUp();
}

TEST_F(StatementsTest, TheDetailOfEachKindOfLineUsesTheDatesAsTheyReadAtTheClick) {
    operatingFixture();
    win().PrepareFinance();
    query("2024-03-01", "2024-03-31");
    clickLine("  销售收入");
    EXPECT_EQ(shown(win().DBGrid9), QStringList({"2024-03-05|商品销售|80", "2024-03-20|销售退货|-20"}));
    // A group line has no detail, and clicking it must also clear what the previous click left in
    // the grid.
    clickLine("[收入类]");
    EXPECT_TRUE(shown(win().DBGrid9).isEmpty());
    clickLine("  销售成本");
    // The cost line shows documents as the sales line does: the two audited ones of March, without
    // the pending XS2.
    EXPECT_EQ(shown(win().DBGrid9).size(), 2);
    clickLine("  其它收入");
    EXPECT_EQ(shown(win().DBGrid9), QStringList({"2024-03-03|利息|12.5", "2024-03-09|房租|300"}));
    // The detail lists each expense entry of the period, including the types without an item line,
    // so its amounts add up to the 1125.3 of the clicked line.
    clickLine("  其它费用");
    EXPECT_EQ(shown(win().DBGrid9), QStringList({"2024-03-08|房租|1000", "2024-03-12|水电|45.3",
                                                 "2024-03-15|杂费|20", "2024-03-18|保险|60"}));
    // an item line shows the entries of its own section's kind
    auto& s = dm().ADODS_jyqk;
    // Both sections hold a line with this name, so the row is reached by counting from the top:
    // four steps for the income one, eight for the expense one further down.
    s.first();
    for (int i = 0; i < 4; ++i) s.next();   // "    房租" of the income section
    Q_EMIT win().DBGrid8->cellClicked(s.currentRow(), 0);
    EXPECT_EQ(shown(win().DBGrid9), QStringList({"2024-03-09|房租|300"}));
    clickLine("    水电");
    EXPECT_EQ(shown(win().DBGrid9), QStringList({"2024-03-12|水电|45.3"}));
    s.first();
    for (int i = 0; i < 8; ++i) s.next();   // "    房租" of the expense section
    Q_EMIT win().DBGrid8->cellClicked(s.currentRow(), 0);
    EXPECT_EQ(shown(win().DBGrid9), QStringList({"2024-03-08|房租|1000"}));
    // new dates without 查询: the statement stays, the detail follows the dates
    win().DateEdit9->setDateText("2024-04-01");
    win().DateEdit10->setDateText("2024-04-30");
    clickLine("    利息");
    EXPECT_EQ(shown(win().DBGrid9), QStringList({"2024-04-02|利息|10"}));
    // The March figure 12.5 is still shown although the dates now say April, because only the
    // query button rebuilds the statement.
    EXPECT_EQ(statement()[3], "    利息|12.5|22.5");
}

TEST_F(StatementsTest, TheOperatingStatementPrintsItsLinesUnderThePeriod) {
    operatingFixture();
    win().PrepareFinance();
    query("2024-03-01", "2024-03-31");
    // The tab in front decides what the print button prints: 0 the party table, 1 the operating
    // statement, 2 the balance sheet.
    win().PageControl2->setCurrentIndex(1);
    win().BitBtn21->click();
    const auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    const report::Page& p = previews[0].pages.at(0);
    EXPECT_EQ(p.textsOf("QRLabel1"), QStringList({"经营情况表"}));
    EXPECT_EQ(p.textsOf("QRLabel2"), QStringList({"统计日期：2024-03-01 至 2024-03-31"}));
    EXPECT_TRUE(p.textsOf("QRLabel3").value(0).startsWith("打印时间："));
    EXPECT_EQ(p.textsOf("QRDBText1").size(), 11);
    EXPECT_EQ(p.textsOf("QRDBText1").value(0), "[收入类]");
    // Print uses two fixed decimals, so the 372.5 of the dataset comes out as 372.50.
    EXPECT_EQ(p.textsOf("QRDBText2").value(0), "372.50");
    EXPECT_EQ(p.textsOf("QRDBText3").value(10), "-692.80");
    EXPECT_FALSE(p.hasText("记录数：11"));
}

// ---- the balance sheet

class BalanceSheetTest : public StatementsTest {
protected:
    // Stock is worth 10×6 - 4×2.5 = 50, so negative stock lowers the value. Fixed assets are 1000
    // + 200 - 50.25 = 1149.75, with the decrease passed as a negative amount. An overdrawn bank
    // and a customer in credit are included so that negative balances are seen to reduce their
    // totals.
    void SetUp() override {
        StatementsTest::SetUp();
        product("P1", 6, 10, 0, 0);
        product("P2", 2.5, -4, 0, 0);
        assetbook::SetOpening(conn(), 1000, QString(), "2024-01-01");
        assetbook::PostAssetMovement(conn(), assetbook::kIncreaseKind, 200, "张三", QString(), "2024-01-02");
        assetbook::PostAssetMovement(conn(), assetbook::kDecreaseKind, -50.25, "张三", QString(), "2024-01-03");
        cashbook::PostOwnMovement(conn(), "现金", cashbook::kCashInKind, 500, "张三", QString(), "2024-01-01");
        cashbook::AddAccount(conn(), "工商银行", 1000, QString(), "2024-01-01");
        cashbook::AddAccount(conn(), "建设银行", -300.5, QString(), "2024-01-01");
        partytest::addCustomer(conn(), "客户甲");
        partytest::addCustomer(conn(), "客户乙");
        conn().exec("update [客户] set [我方应收金额]=150 where [客户名称]='客户甲'");
        conn().exec("update [客户] set [我方应收金额]=-20 where [客户名称]='客户乙'");
        purchaserows::addSupplier(conn(), "供货商甲", {}, {}, 400);
    }
};

TEST_F(BalanceSheetTest, TheSheetGivesEveryLineWithTheBanksOneByOne) {
    win().PrepareFinance();
    EXPECT_TRUE(dm().ADODS_zcfz.isEmpty());
    win().BitBtn27->click();
    // The asset total is 50 + 1149.75 + 500 + 699.5 + 130 = 2529.25. The single bank lines are
    // already inside the 699.5 and must not be added again.
    EXPECT_EQ(sheet(), QStringList({"[资产合计]|2529.25", "  库存商品总值|50", "  固定资产总值|1149.75", "  现金|500",
                                    "  全部银行合计|699.5", "    工商银行|1000", "    建设银行|-300.5",
                                    "  应收款合计|130", "[负债合计]|400", "  应付款合计|400"}));
    ui::DataGrid* g = win().DBGrid10;
    EXPECT_EQ(g->coloursFor(0, 1).text, QColor(255, 0, 0));
    EXPECT_EQ(g->coloursFor(8, 0).text, QColor(255, 0, 0));
    EXPECT_FALSE(g->coloursFor(1, 0).text.isValid());

    win().PageControl2->setCurrentIndex(2);
    win().BitBtn21->click();
    const auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    const report::Page& p = previews[0].pages.at(0);
    EXPECT_EQ(p.textsOf("QRLabel1"), QStringList({"资产负债表"}));
    EXPECT_EQ(p.textsOf("QRLabel2"), QStringList({"资产负债日：" + partytest::todayText()}));
    EXPECT_EQ(p.textsOf("QRDBText2").value(0), "2529.25");
    EXPECT_EQ(p.textsOf("QRDBText1").size(), 10);
}

TEST_F(BalanceSheetTest, WithoutACashAccountEveryAccountIsABank) {
    // Both the movements and the account itself go, so the cash line has nothing to draw on. It
    // must still be listed, with 0, and the total falls by exactly 500 to 2029.25.
    conn().exec("delete from [现金银行明细] where [科目名称]='现金'");
    conn().exec("delete from [帐户信息] where [现金及银行]='现金'");
    win().PrepareFinance();
    win().BitBtn27->click();
    const QStringList lines = sheet();
    EXPECT_EQ(lines[0], "[资产合计]|2029.25");
    EXPECT_EQ(lines[3], "  现金|0");
    EXPECT_EQ(lines[4], "  全部银行合计|699.5");
    // no bank at all: 0 and no account lines
    conn().exec("delete from [帐户信息]");
    win().BitBtn27->click();
    // The receivables line follows the bank total directly, which shows that no account line is
    // left between them.
    EXPECT_EQ(sheet().mid(3, 3), QStringList({"  现金|0", "  全部银行合计|0", "  应收款合计|130"}));
}

// ---- the receivables and payables table

class PartyTableTest : public StatementsTest {
protected:
    // One name is used for a supplier and a customer, so any lookup by name alone would mix the
    // two. The supplier's balance of 300 is set apart from its documents, whose audited debts come
    // to 300 + 0 - 50 = 250; CJ3 is pending and must never be listed.
    void SetUp() override {
        StatementsTest::SetUp();
        purchaserows::addSupplier(conn(), "同名", {}, {}, 300);
        partytest::addCustomer(conn(), "同名");
        conn().exec("update [客户] set [我方应收金额]=75.5 where [客户名称]='同名'");
        partytest::addCustomer(conn(), "客户乙");
        header("CJ1", "2024-03-02", "已审核", "采购进货", 500, "同名", 1, 300, "进货支付");
        header("CJ2", "2024-03-03", "已审核", "采购进货", 100, "同名", 1, 0, "进货支付");
        header("GF1", "2024-03-04", "已审核", "供货商付款", 0, "同名", 1, -50, "现金");
        header("CJ3", "2024-03-05", "待审核", "采购进货", 70, "同名", 1, 70, "进货支付");
        header("XS1", "2024-03-06", "已审核", "商品销售", 75.5, "同名", 2, 75.5, "商品销售付款");
        win().PrepareFinance();
        // The document list reads these dates when a party is clicked or searched for, so setting
        // them after PrepareFinance is early enough.
        win().DateEdit7->setDateText("2024-03-01");
        win().DateEdit8->setDateText("2024-03-31");
    }
    QStringList parties() {
        QStringList out;
        auto& s = dm().ADODS_ysyfhz;
        for (s.first(); !s.eof(); s.next())
            out << s.fieldText("往来单位") + "|" + s.fieldText("单位类型") + "|" + FormatGeneral(s.fieldNumber("我方应收金额")) +
                       "|" + FormatGeneral(s.fieldNumber("我方应付金额"));
        s.first();
        return out;
    }
    QStringList documents() {
        QStringList out;
        auto& d = dm().ADOQ_ysyfmx;
        for (d.first(); !d.eof(); d.next()) out << d.fieldText("单号");
        return out;
    }
    void clickParty(const char* side) {
        auto& s = dm().ADODS_ysyfhz;
        // Name and type are matched together, and the break leaves the dataset on the row that is
        // then clicked.
        for (s.first(); !s.eof(); s.next())
            if (s.fieldText("往来单位") == "同名" && s.fieldText("单位类型") == QString::fromUtf8(side)) break;
        ASSERT_FALSE(s.eof());
        Q_EMIT win().DBGrid6->cellClicked(s.currentRow(), 0);
    }
};

TEST_F(PartyTableTest, EveryPartyIsListedSuppliersFirstWithItsOwnBalance) {
    EXPECT_EQ(parties(), QStringList({"普通供货商|供货商|0|0", "同名|供货商|0|300", "普通客户|客户|0|0",
                                      "同名|客户|75.5|0", "客户乙|客户|0|0"}));
    EXPECT_TRUE(dm().ADOQ_ysyfmx.isOpen());
    EXPECT_TRUE(documents().isEmpty());
}

// The supplier and the customer of one name each show their own side's audited documents.
TEST_F(PartyTableTest, APartysDocumentsAreThoseOfItsSideFilteredByDebt) {
    clickParty("供货商");
    // Documents come newest first, from 4 March back to 2 March.
    EXPECT_EQ(documents(), QStringList({"GF1", "CJ2", "CJ1"}));
    clickParty("客户");
    EXPECT_EQ(documents(), QStringList({"XS1"}));
    clickParty("供货商");
    const struct {
        int filter;
        QStringList numbers;
    } filters[] = {{1, {"GF1", "CJ1"}}, {2, {"CJ2"}}, {0, {"GF1", "CJ2", "CJ1"}}};
    // Filter 1 keeps documents with a debt other than 0, so the -50 of GF1 counts as well as the
    // 300 of CJ1. Filter 2 keeps those with debt 0, and 0 keeps all.
    for (const auto& f : filters) {
        win().ComboBox4->setCurrentIndex(f.filter);
        // Setting the index from code does not emit activated, which Qt sends only for a user's
        // choice, so the test emits it.
        Q_EMIT win().ComboBox4->activated(f.filter);
        EXPECT_EQ(documents(), f.numbers) << f.filter;
    }
    // the filter stays when another party is loaded
    win().ComboBox4->setCurrentIndex(1);
    Q_EMIT win().ComboBox4->activated(1);
    clickParty("客户");
    EXPECT_EQ(documents(), QStringList({"XS1"}));
}

// A party's document numbers show whole in the grid's font.
TEST_F(PartyTableTest, APartysDocumentNumbersShowWhole) {
    header("CT2403070001", "2024-03-07", "已审核", "采购退货", -20, "同名", 1, 0, "退货返还");
    clickParty("供货商");
    ui::DataGrid* g = win().DBGrid7;
    // Qt's item delegate pads text on both sides by the focus frame margin plus 1, and one more
    // pixel goes to the grid line. With a frame margin of 2 this gives 2×3 + 1 = 7 pixels beyond
    // the text.
    const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
    EXPECT_GE(g->columnWidth(QStringLiteral("单号")), g->fontMetrics().horizontalAdvance("CT2403070001") + margins);
}

TEST_F(PartyTableTest, TheSearchNarrowsThePartiesAndLoadsTheFirstOnesDocuments) {
    // The blanks around the text must be ignored and part of a name is enough to match. The
    // supplier comes first in the result, so its documents are the ones loaded.
    win().Edit1->setText(" 同 ");
    win().BitBtn23->click();
    EXPECT_EQ(parties(), QStringList({"同名|供货商|0|300", "同名|客户|75.5|0"}));
    EXPECT_EQ(documents(), QStringList({"GF1", "CJ2", "CJ1"}));
    win().Edit1->setText("没有");
    win().BitBtn23->click();
    EXPECT_TRUE(parties().isEmpty());
    // A search without a match has to empty the document list too, or it would still show those of
    // the earlier party.
    EXPECT_TRUE(documents().isEmpty());
    win().Edit1->clear();
    win().BitBtn23->click();
    EXPECT_EQ(parties().size(), 5);
    EXPECT_TRUE(documents().isEmpty());   // 普通供货商 has none
}

TEST_F(PartyTableTest, BothListsPrintWithTheirSums) {
    win().PageControl2->setCurrentIndex(0);
    win().BitBtn21->click();
    auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    // This reference points into previews, so everything needed from the page must be read before
    // previews is assigned again below.
    const report::Page& s = previews[0].pages.at(0);
    EXPECT_EQ(s.textsOf("QRLabel1"), QStringList({"应收应付汇总表"}));
    EXPECT_TRUE(s.textsOf("QRLabel2").value(0).startsWith("打印时间："));
    EXPECT_EQ(s.textsOf("QRLabel14"), QStringList({"记录数：5"}));
    EXPECT_EQ(s.textsOf("QRExpr1"), QStringList({"75.50"}));
    EXPECT_EQ(s.textsOf("QRExpr2"), QStringList({"300.00"}));

    clickParty("供货商");
    win().BitBtn25->click();
    previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    const report::Page& d = previews[0].pages.at(0);
    EXPECT_EQ(d.textsOf("QRLabel1"), QStringList({"应收应付明细表（同名）"}));
    EXPECT_EQ(d.textsOf("QRLabel2"), QStringList({"统计日期：2024-03-01 至 2024-03-31"}));
    EXPECT_EQ(d.textsOf("QRDBText2"), QStringList({"GF1", "CJ2", "CJ1"}));
    EXPECT_EQ(d.textsOf("QRLabel14"), QStringList({"记录数：3"}));
    // Due is 500 + 100 + 0 = 600 and paid is 200 + 100 + 50 = 350, where the 50 is the payment GF1
    // with nothing due.
    EXPECT_EQ(d.textsOf("QRExpr1"), QStringList({"600"}));
    EXPECT_EQ(d.textsOf("QRExpr2"), QStringList({"350"}));
    EXPECT_EQ(d.textsOf("QRLabel5"), QStringList({"----------------------------"}));
    EXPECT_TRUE(d.hasText("--------"));
    for (const char* h : {"日期", "单号", "内容摘要", "应付金额", "实付金额", "操作员", "经办人", "备    注"})
        EXPECT_TRUE(d.hasText(QString::fromUtf8(h))) << h;
}

// ---- the books: after a chain of documents, payments and cash work, the sheet's money lines equal the
// accounts' movements and its receivable and payable lines the party balances.
TEST_F(BalanceSheetTest, TheSheetsMoneyAndPartyLinesFollowTheBooks) {
    purchaserows::addProduct(conn(), "P9", "商品九", 0, 0);
    // Saves a document through SaveTradeDocument, so that stored balances and money movements
    // follow from it, unlike rows written by header().
    auto doc = [&](TradeKind kind, const char* party, double due, double paid) {
        TradeHeader h = makeTradeHeader(kind);
        h.date = "2024-02-01";
        h.party = QString::fromUtf8(party);
        h.warehouse = "主仓库";
        h.handler = "张三";
        h.operatorName = "超级用户";
        h.due = due;
        h.paid = paid;
        h.debt = MoneySub(due, paid);
        // For a payment or receipt, due is the sum handed over and the paid argument is ignored.
        // The document then has nothing due and a negative debt: 80 gives paid 80 and debt -80,
        // which lowers the party's balance.
        if (kind == TradeKind::SupplierPayment || kind == TradeKind::CustomerReceipt) {
            h.due = 0;
            h.paid = due;
            h.debt = -due;
            h.description = "现金";
        }
        std::vector<TradeLine> lines;
        // Only goods documents get a line. The price is a tenth of the amount for ten pieces, so
        // 300 is stored as 10 at 30.
        if (kind == TradeKind::PurchaseReceipt || kind == TradeKind::Sale) {
            TradeLine l;
            l.productCode = "P9";
            l.productName = "商品九";
            l.price = due / 10;
            l.quantity = 10;
            l.amount = due;
            lines.push_back(l);
        }
        SaveTradeDocument(conn(), h, lines);
    };
    // The purchase brings in the ten pieces of P9 that the sale after it takes out.
    doc(TradeKind::PurchaseReceipt, "供货商甲", 300, 100.25);
    doc(TradeKind::Sale, "客户甲", 250.5, 50);
    doc(TradeKind::SupplierPayment, "供货商甲", 80, 0);
    doc(TradeKind::CustomerReceipt, "客户甲", 20.5, 0);
    // A transfer changes two accounts at once: cash rises by 33.3 and 工商银行 falls to 966.7. The
    // rent below then takes 建设银行 from -300.5 to -312.84.
    cashbook::PostTransfer(conn(), "工商银行", "现金", 33.3, "张三", QString(), "2024-02-02");
    cashbook::PostExpenseIncome(conn(), {"2024-02-03", "房租", cashbook::kExpenseEntry, -12.34, "张三", "超级用户",
                                         "建设银行", QString()});

    win().PrepareFinance();
    win().BitBtn27->click();
    auto line = [&](const QString& name) {
        auto& s = dm().ADODS_zcfz;
        for (s.first(); !s.eof(); s.next())
            if (s.fieldText("科目名称") == name) return money::Decimal::fromDouble(s.fieldNumber("期末金额"));
        ADD_FAILURE() << name.toStdString();
        return money::Decimal();
    };
    // SQLite's total() gives 0 and not null when no row matches. Rounding to 2 places removes the
    // noise of summed doubles before the exact comparison.
    auto sum = [&](const char* sql) { return money::Decimal::fromDouble(conn().scalar(sql).toDouble()).rounded(2); };
    EXPECT_EQ(line("  现金"), sum("select total([金额]) from [现金银行明细] where [科目名称]='现金'"));
    EXPECT_EQ(line("    工商银行"), sum("select total([金额]) from [现金银行明细] where [科目名称]='工商银行'"));
    EXPECT_EQ(line("    建设银行"), sum("select total([金额]) from [现金银行明细] where [科目名称]='建设银行'"));
    EXPECT_EQ(line("  应收款合计"), sum("select total([我方应收金额]) from [客户]"));
    EXPECT_EQ(line("  应付款合计"), sum("select total([我方应付金额]) from [供货商]"));
    // and by value: 500 + 100.25 paid out … the chain's own figures
    EXPECT_EQ(line("  现金"), money::Decimal::fromDouble(500 - 100.25 + 50 - 80 + 20.5 + 33.3));
    // Only the unpaid part of a sale or purchase reaches the party balance: 250.5 - 50 = 200.5 and
    // 300 - 100.25 = 199.75. The lines come to 310 and 519.75.
    EXPECT_EQ(line("  应收款合计"), money::Decimal::fromDouble(130 + 200.5 - 20.5));
    EXPECT_EQ(line("  应付款合计"), money::Decimal::fromDouble(400 + 199.75 - 80));
}

// The three sub-pages filled, as an operator sees them.
TEST_F(BalanceSheetTest, PicturesOfTheThreeStatements) {
    const QString folder = qEnvironmentVariable("KORVEXS_FINANCE_PICTURES");
    // The skip leaves the test here, so an ordinary run neither applies the skin nor writes any
    // file.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_FINANCE_PICTURES to a folder to save pictures";
    skin::apply(*qApp);
    // SetUp has already added P1 and P2, and operatingFixture inserts the same codes with its own
    // sales totals.
    conn().exec("delete from [商品信息]");
    operatingFixture();
    header("CJ1", "2024-03-02", "已审核", "采购进货", 500, "供货商甲", 1, 300, "进货支付");
    header("GF1", "2024-03-04", "已审核", "供货商付款", 0, "供货商甲", 1, -50, "现金");
    TcwzhglForm& w = win();
    w.PrepareFinance();
    w.resize(1000, 680);
    w.ShowPage(3);
    w.show();
    w.DateEdit7->setDateText("2024-03-01");
    w.DateEdit8->setDateText("2024-03-31");
    auto& parties = dm().ADODS_ysyfhz;
    // The party must be the current row before the signal is sent, and without it the test stops,
    // as there would be no documents to show.
    ASSERT_TRUE(parties.locate("往来单位", "供货商甲"));
    Q_EMIT w.DBGrid6->cellClicked(parties.currentRow(), 0);
    // Pending layout and paint events are handled first, so that the grab shows the rows just
    // loaded.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + "/receivables.png"));
    w.PageControl2->setCurrentIndex(1);
    query("2024-03-01", "2024-03-31");
    clickLine("  其它费用");
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + "/operating.png"));
    w.PageControl2->setCurrentIndex(2);
    w.BitBtn27->click();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + "/balance.png"));
    w.hide();
}

}  // namespace
