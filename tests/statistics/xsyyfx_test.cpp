/*
 * Checks the business analysis window, its overall sheet, day and month tables, charts and
 * printouts, against documents inserted by SQL. A test first writes its rows with the fixture
 * helpers, then triggers the work through a button of TxsyyfxForm, FillOverallSheet or one of the
 * Build functions, and at the end reads the result from the sheet, the tables, the chart or the
 * captured previews. That order matters: the day and month tables are snapshots, so a document
 * written after a build is absent until the next build. Expected costs and profits rest on the
 * product costs set in SetUp.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <functional>

#include "app/commands.h"
#include "app/gzrysingle.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "report/painting.h"
#include "harness/partyrows.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "statistics/businessanalysis.h"
#include "statistics/charts.h"
#include "statistics/xsyyfx.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/spinedit.h"

namespace {

using harness::SchemaDbTest;

// Documents and lines written straight into the tables the analysis reads.
class AnalysisTest : public SchemaDbTest {
public:
    using SchemaDbTest::conn;

    // The base SetUp runs first because the product rows go through its connection. The last
    // argument of addProduct is the unit cost the profit checks rely on: 7 for P1 and 2 for P2, so
    // three P1 sold cost 21. Openers are registered here so that a test can reach the window
    // through runCommand.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        purchaserows::addProduct(conn(), "P1", "螺丝", 0, 7);
        purchaserows::addProduct(conn(), "P2", "螺母", 0, 2);
    }

    // A document of `kind` on `date`; supplier side for purchases, customer side for sales.
    void doc(const QString& number, const QString& date, const QString& kind, const QString& state = "已审核",
             double due = 0, double paid = 0) {
        // The second condition is needed for kinds such as 向供货商付款, which name the supplier without
        // starting with 采购. Everything else, including 客户付款, falls to side 2.
        const int side = kind.startsWith("采购") || kind.contains("供货商") ? 1 : 2;
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[应付金额],[实付金额],[业务类型],"
                    "[客户对象]) values(:n,:d,:s,'某方',:due,:paid,:k,:o)",
                    {{"n", number}, {"d", date}, {"s", state}, {"due", due}, {"paid", paid}, {"k", kind}, {"o", side}});
    }
    // Writes only the detail row. The header from doc() carries the date and state, so a line
    // needs a document with the same number to be placed in a period.
    void line(const QString& number, const QString& code, double quantity, double amount) {
        conn().exec("insert into [单据明细] ([单据号],[商品编号],[数量],[总金额]) values(:n,:c,:q,:a)",
                    {{"n", number}, {"c", code}, {"q", quantity}, {"a", amount}});
    }
    // The date goes into both the header and its single detail line, and the product is fixed to
    // P1.
    void transfer(const QString& number, const QString& date, double quantity) {
        conn().exec("insert into [调拨单] ([调拨单号],[调拨日期]) values(:n,:d)", {{"n", number}, {"d", date}});
        conn().exec("insert into [调拨单明细] ([调拨日期],[调拨单号],[商品编号],[数量]) values(:d,:n,'P1',:q)",
                    {{"n", number}, {"d", date}, {"q", quantity}});
    }
    // The sign of the quantity chooses the kind: below zero makes a 销售退货, otherwise a 商品销售. The
    // amount is stored as given, so a return must be passed with a negative amount too, as in -3
    // and -0.3.
    void sale(const QString& number, const QString& date, double quantity, double amount, const QString& code = "P1") {
        doc(number, date, quantity < 0 ? "销售退货" : "商品销售");
        line(number, code, quantity, amount);
    }
    // Same sign rule as sale(), for P1 only: a quantity of -2 with an amount of -20 becomes a
    // 采购退货.
    void purchase(const QString& number, const QString& date, double quantity, double amount) {
        doc(number, date, quantity < 0 ? "采购退货" : "采购进货");
        line(number, "P1", quantity, amount);
    }

    // Runs PrepareAnalysis on every call, so a test calls it once its starting rows are in place
    // and sets dates and choices on the returned form afterwards.
    TxsyyfxForm& window() {
        auto& w = forms::get<TxsyyfxForm>();
        w.PrepareAnalysis();
        return w;
    }

    // One row of either analysis table: quantity and amount purchased, quantity and amount sold,
    // then cost, profit and margin in percent. The members stand in column order, because rows()
    // fills them by position.
    struct Row {
        QString label;
        double pq, pa, sq, sa, cost, profit, margin;
    };
    // Works for the day and the month table alike, since both share the column layout. Sorting by
    // rowid keeps the order of insertion, so the tests that compare labels also check the order in
    // which the builder wrote its rows.
    std::vector<Row> rows(const QString& table) {
        std::vector<Row> out;
        auto& ds = dm().ADODS_list;
        ds.setSql("select * from [" + table + "] order by rowid");
        ds.open();
        for (ds.first(); !ds.eof(); ds.next())
            out.push_back({ds.fieldText(0), ds.fieldNumber(1), ds.fieldNumber(2), ds.fieldNumber(3), ds.fieldNumber(4),
                           ds.fieldNumber(5), ds.fieldNumber(6), ds.fieldNumber(7)});
        ds.close();
        return out;
    }
    QStringList labels(const std::vector<Row>& rs) {
        QStringList l;
        for (const Row& r : rs) l << r.label;
        return l;
    }

    // Holds the expected messages and the handlers for modal windows; a test has to register them
    // before the click or command that brings them up.
    ScriptedUi ui;
};

// ---- the overall sheet

TEST_F(AnalysisTest, TheSheetShowsEachFigureOfThePeriodInTheGeneralNumberForm) {
    // A caption alone is not enough to find a figure: 总金额： stands under both 采购情况 and 销售情况, so the
    // section goes with it. The value is compared as displayed text, including the unit 元.
    struct Figure {
        const char* section;
        const char* caption;
        const char* value;
    };
    // The setup receives the fixture as an argument, which lets the table of cases be built
    // without capturing anything.
    struct Case {
        const char* name;
        std::function<void(AnalysisTest&)> setup;
        std::vector<Figure> expected;
    };
    const std::vector<Case> cases = {
        {"a receipt and a return",
         [](AnalysisTest& t) {
             // Returns are stored negative but shown positive, and the totals are net: 10 - 2 = 8
             // pieces and 100 - 20 = 80元.
             t.purchase("JH1", "2024-03-05", 10, 100);
             t.purchase("TH1", "2024-03-05", -2, -20);
         },
         {{"采购情况", "采购单数：", "1"},
          {"采购情况", "退货单数：", "1"},
          {"采购情况", "采购数量：", "10"},
          {"采购情况", "采购金额：", "100元"},
          {"采购情况", "退货数量：", "2"},
          {"采购情况", "退货金额：", "20元"},
          {"采购情况", "总数量：", "8"},
          {"采购情况", "总金额：", "80元"},
          {"销售情况", "总金额：", "0元"}}},
        {"transfers round halves to even",
         [](AnalysisTest& t) {
             // 2.5 lies halfway between 2 and 3 and goes to the even 2; the next case takes 3.5 to
             // the even 4. Ordinary rounding up would give 3 here, so both cases are needed to
             // tell the rules apart.
             t.transfer("DB1", "2024-03-05", 2.5);
         },
         {{"库存调拨情况", "单据总数：", "1"}, {"库存调拨情况", "调出数量：", "2"}, {"库存调拨情况", "调入数量：", "2"}}},
        {"and 3.5 to 4",
         [](AnalysisTest& t) { t.transfer("DB1", "2024-03-05", 3.5); },
         {{"库存调拨情况", "调出数量：", "4"}, {"库存调拨情况", "调入数量：", "4"}}},
        {"a pending receipt with money paid counts as a payment only",
         [](AnalysisTest& t) {
             // Due 100 and paid 40 are both set so that a leak of either amount would show. The
             // document raises the number of payments to 1, while both money figures stay at 0元.
             t.doc("JH1", "2024-03-05", "采购进货", "待审核", 100, 40);
             t.line("JH1", "P1", 10, 100);
         },
         {{"采购情况", "采购单数：", "0"},
          {"采购情况", "采购数量：", "0"},
          {"采购情况", "采购金额：", "0元"},
          {"付款收款情况", "向供货商付款单数：", "1"},
          {"付款收款情况", "应付供货商：", "0元"},
          {"付款收款情况", "实付供货商：", "0元"}}},
        {"a payment adds to what was paid, not to what is due",
         [](AnalysisTest& t) {
             // One payment on each side, with different amounts, so that a mix-up of supplier and
             // customer would be noticed: 30 belongs to 实付供货商 and 12.5 to 实收客户.
             t.doc("GF1", "2024-03-05", "向供货商付款", "已审核", 0, 30);
             t.doc("KF1", "2024-03-05", "客户付款", "已审核", 0, 12.5);
         },
         {{"付款收款情况", "向供货商付款单数：", "1"},
          {"付款收款情况", "实付供货商：", "30元"},
          {"付款收款情况", "应付供货商：", "0元"},
          {"付款收款情况", "向客户收款单数：", "1"},
          {"付款收款情况", "实收客户：", "12.5元"}}},
        {"0.1 + 0.2 reads 0.3",
         [](AnalysisTest& t) {
             // Added as doubles, 0.1 + 0.2 gives 0.30000000000000004; the sheet has to show 0.3
             // for both quantity and amount.
             t.doc("XS1", "2024-03-05", "商品销售");
             t.line("XS1", "P1", 0.1, 0.1);
             t.line("XS1", "P2", 0.2, 0.2);
         },
         {{"销售情况", "销售单数：", "1"}, {"销售情况", "销售数量：", "0.3"}, {"销售情况", "销售金额：", "0.3元"},
          {"销售情况", "总数量：", "0.3"}}},
        {"an empty period still shows the stock",
         [](AnalysisTest& t) {
             // The receipt is dated one day before the period starts, so the purchase figures stay
             // at zero. Stock does not depend on the period: 5 pieces at 2.5 give 12.5元.
             t.purchase("JH1", "2024-02-29", 10, 100);
             productrows::addStock(t.conn(), "P1", "主仓库", 5);
             t.conn().exec("update [商品库存] set [单价]=2.5");
         },
         {{"采购情况", "采购单数：", "0"},
          {"采购情况", "采购金额：", "0元"},
          {"报损报溢情况", "报损金额：", "0元"},
          {"付款收款情况", "实收客户：", "0元"},
          {"库存状况", "库存总量：", "5"},
          {"库存状况", "库存总价：", "12.5元"}}},
    };
    // The cases share one database, so the tables they write are emptied before each setup;
    // otherwise documents from an earlier case would add to the counts. Products are left alone
    // because the lines refer to P1 and P2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* t : {"单据汇总", "单据明细", "调拨单", "调拨单明细", "商品库存"})
            conn().exec(QStringLiteral("delete from [%1]").arg(t));
        c.setup(*this);
        TxsyyfxForm& w = window();
        w.DateEdit1->setDateText("2024-03-01");
        w.DateEdit2->setDateText("2024-03-31");
        w.BitBtn3->click();
        EXPECT_EQ(w.Label2->text(), "统计时间：2024-03-01至2024-03-31");
        for (const Figure& f : c.expected)
            EXPECT_EQ(w.SheetValue(f.section, f.caption), f.value) << f.section << f.caption;
    }
}

// The loss falls inside March and the overflow one day after its end, so the same call must count
// the first and leave out the second. FillOverallSheet is called directly, without going through
// the date fields.
TEST_F(AnalysisTest, LossesAndOverflowsCountByTheirOwnDates) {
    conn().exec("insert into [报损单] ([报损单号],[报损日期]) values('BS1','2024-03-05')");
    conn().exec("insert into [报损单明细] ([报损日期],[报损单号],[商品编号],[数量],[总金额]) "
                "values('2024-03-05','BS1','P1',2,14)");
    conn().exec("insert into [报溢单] ([报溢单号],[报溢日期]) values('BY1','2024-04-01')");
    conn().exec("insert into [报溢单明细] ([报溢日期],[报溢单号],[商品编号],[数量],[总金额]) "
                "values('2024-04-01','BY1','P1',1,7)");
    TxsyyfxForm& w = window();
    w.FillOverallSheet("2024-03-01", "2024-03-31");
    EXPECT_EQ(w.SheetValue("报损报溢情况", "报损单数："), "1");
    EXPECT_EQ(w.SheetValue("报损报溢情况", "报损数量："), "2");
    EXPECT_EQ(w.SheetValue("报损报溢情况", "报损金额："), "14元");
    EXPECT_EQ(w.SheetValue("报损报溢情况", "报溢单数："), "0");
    EXPECT_EQ(w.SheetValue("报损报溢情况", "报溢金额："), "0元");
}

TEST_F(AnalysisTest, TheOpenerChecksTheRightAndPreparesTodayWithEmptyTables) {
    // This operator is created with a name and password only, and the command must refuse him
    // before any window opens.
    app::AddOperator("张三", "pw");
    app::setCurrentOperator("张三");
    {
        ScriptedUi refused;
        refused.expectMessage("对不起，您无权进行销售营业分析！").icon(ui::Icon::Error);
        EXPECT_EQ(app::runCommand(cmd::kSalesAnalysis), app::RunResult::Refused);
        EXPECT_TRUE(refused.modals().empty());
    }
    app::setCurrentOperator("超级用户");
    const QString today = partytest::todayText();
    sale("XS1", today, 3, 30);
    // Leftover rows from an earlier use. Opening the window has to clear both tables, which the
    // grid counts inside the handler and the two checks at the end confirm.
    conn().exec("insert into [营业分析按日] ([日期]) values('2000-01-01')");
    conn().exec("insert into [营业分析按月] ([统计月份]) values('2000-01')");
    // Qt numbers weekdays from 1 for Monday to 7 for Sunday. The remainder by 7 turns Sunday into
    // 0, which is why the list starts with 星期日.
    static const char* days[] = {"星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // Proves that the handler ran. Without it, a window that failed to open would skip every check
    // inside the handler unnoticed.
    bool shown = false;
    ui.onModal<TxsyyfxForm>([&](TxsyyfxForm& w) {
        shown = true;
        EXPECT_EQ(w.windowTitle(), "营业分析");
        EXPECT_EQ(w.size(), QSize(772, 498));
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        EXPECT_EQ(w.Label2->text(), "统计时间：" + today + "至" + today);
        // Only the beginning is compared, because the time of day follows the date.
        EXPECT_TRUE(w.Label3->text().startsWith("当前时间：" + today + " "));
        EXPECT_EQ(w.Label4->text(), days[QDate::currentDate().dayOfWeek() % 7]);
        EXPECT_EQ(w.SheetValue("销售情况", "销售金额："), "30元");
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
        EXPECT_EQ(w.DBGrid2->dataset()->recordCount(), 0);
        const QDate d = QDate::currentDate();
        EXPECT_EQ(w.DateEdit1->date(), QDate(d.year(), d.month(), 1));
        EXPECT_EQ(w.DateEdit3->date(), QDate(d.year(), d.month(), 1));
        EXPECT_EQ(w.DateEdit4->date(), d);
        EXPECT_EQ(w.RxSpinEdit1->value(), d.year());
        EXPECT_EQ(w.RxSpinEdit2->value(), 1);
        EXPECT_EQ(w.RxSpinEdit4->value(), d.month());
        EXPECT_TRUE(w.RadioButton2->isChecked());
        EXPECT_EQ(w.PageControl2->currentIndex(), 1);
        EXPECT_EQ(w.ComboBox2->currentText(), "销售数量");

        // 今日统计 after 统计: today's figures, the typed period kept.
        w.DateEdit1->setDateText("2001-01-01");
        w.DateEdit2->setDateText("2001-01-31");
        w.BitBtn3->click();
        EXPECT_EQ(w.SheetValue("销售情况", "销售金额："), "0元");
        w.BitBtn4->click();
        EXPECT_EQ(w.SheetValue("销售情况", "销售金额："), "30元");
        EXPECT_EQ(w.Label2->text(), "统计时间：" + today + "至" + today);
        EXPECT_EQ(w.DateEdit1->dateText(), "2001-01-01");
        w.BitBtn2->click();
    });
    EXPECT_EQ(app::runCommand(cmd::kSalesAnalysis), app::RunResult::Ran);
    EXPECT_TRUE(shown);
    // There is a sale dated today, yet both tables are still empty: opening the window clears them
    // but builds nothing until a build button is pressed.
    EXPECT_TRUE(rows("营业分析按日").empty());
    EXPECT_TRUE(rows("营业分析按月").empty());
}

TEST_F(AnalysisTest, TheSheetPrintsWithItsOwnCaptionsAndTheOperator) {
    transfer("DB1", "2024-03-05", 3.5);
    TxsyyfxForm& w = window();
    w.DateEdit1->setDateText("2024-03-01");
    w.DateEdit2->setDateText("2024-03-31");
    w.BitBtn3->click();
    w.BitBtn1->click();
    // The previews are collected here in place of paper output. The size is asserted before the
    // first element is used.
    const auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    ASSERT_EQ(previews[0].pageCount(), 1);
    EXPECT_FALSE(previews[0].paper.landscape);
    const report::Page& page = previews[0].pages[0];
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList({"营业（综合）分析"}));
    EXPECT_TRUE(page.textsOf("QRLabel2").value(0).startsWith("统计时间：2024-03-01至2024-03-31"));
    EXPECT_TRUE(page.textsOf("QRLabel2").value(0).endsWith(w.Label4->text()));
    // The printout words some captions differently from the screen: 库存总数： replaces 库存总量：, and one
    // 调拨数量： stands for both the outgoing and incoming quantity. The second loop makes sure the
    // screen wording does not slip through.
    for (const char* t : {"调拨单数：", "调拨数量：", "库存总数：", "采购情况", "付款收款情况", "操作员：超级用户"})
        EXPECT_TRUE(page.hasText(t)) << t;
    for (const char* t : {"调入数量：", "单据总数：", "库存总量："}) EXPECT_FALSE(page.hasText(t)) << t;
    // The transfer quantity printed once, beside its printed caption.
    EXPECT_EQ(page.allTexts().filter(QRegularExpression("^4$")).size(), 1);
}

// ---- by day and by month

TEST_F(AnalysisTest, ADayGivesNetPurchasesSalesCostProfitAndMarginAtTodaysCost) {
    // Three P1 sold for 30 cost 3 × 7 = 21, which leaves a profit of 9 and a margin of 9 / 30 =
    // 30%. The purchase price of 40 / 5 = 8 does not enter the cost, which comes from the product
    // record.
    sale("XS1", "2024-03-05", 3, 30);
    purchase("JH1", "2024-03-05", 5, 40);
    auto r = rows("营业分析按日");
    BuildDailyAnalysis(conn(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    r = rows("营业分析按日");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].label, "2024-03-05");
    EXPECT_DOUBLE_EQ(r[0].pq, 5);
    EXPECT_DOUBLE_EQ(r[0].pa, 40);
    EXPECT_DOUBLE_EQ(r[0].sq, 3);
    EXPECT_DOUBLE_EQ(r[0].sa, 30);
    EXPECT_DOUBLE_EQ(r[0].cost, 21);
    EXPECT_DOUBLE_EQ(r[0].profit, 9);
    EXPECT_DOUBLE_EQ(r[0].margin, 30);

    // The cost is read at build time, so a changed product price also alters past days: 3 × 8 =
    // 24, profit 6, margin 20%. The single row afterwards shows that a rebuild replaces the old
    // rows instead of adding to them.
    conn().exec("update [商品信息] set [成本价]=8 where [商品编号]='P1'");
    BuildDailyAnalysis(conn(), QDate(2024, 3, 1), QDate(2024, 3, 31));
    r = rows("营业分析按日");
    ASSERT_EQ(r.size(), 1u);
    EXPECT_DOUBLE_EQ(r[0].cost, 24);
    EXPECT_DOUBLE_EQ(r[0].profit, 6);
    EXPECT_DOUBLE_EQ(r[0].margin, 20);
}

TEST_F(AnalysisTest, TheMarginRoundsHalvesToEven) {
    // In percent, 1 / 20000 is 0.005 and 3 / 20000 is 0.015, both exact halves at two places,
    // which go to the even 0.00 and 0.02. Decimals are needed because a double cannot hold 0.015
    // exactly. Sales of zero give a margin of 0 instead of a division by zero, and negative sales
    // keep their sign.
    struct Case {
        const char* sales;
        const char* profit;
        double margin;
    } cases[] = {{"3", "1", 33.33}, {"20000", "1", 0}, {"20000", "3", 0.02}, {"0", "5", 0}, {"-3", "1", -33.33}};
    for (const Case& c : cases) {
        AnalysisRow row;
        row.saleAmount = *money::Decimal::parse(QString::fromUtf8(c.sales));
        row.saleProfit = *money::Decimal::parse(QString::fromUtf8(c.profit));
        EXPECT_DOUBLE_EQ(row.margin(), c.margin) << c.profit << "/" << c.sales;
    }
}

TEST_F(AnalysisTest, OnlyDaysWithPurchasesOrSalesGetARowLastDayFirst) {
    // A return that cancels its sale in floating point leaves no row.
    doc("XS1", "2024-03-02", "商品销售");
    // The quantities cancel exactly, 1 + 2 - 3, but 0.1 + 0.2 - 0.3 in doubles leaves about
    // 5.6e-17. A plain comparison with zero would keep this day as a row.
    line("XS1", "P1", 1, 0.1);
    line("XS1", "P1", 2, 0.2);
    sale("XT1", "2024-03-02", -3, -0.3);
    // A purchase return alone: a negative row with no sales.
    purchase("TH1", "2024-03-03", -2, -14);
    sale("XS2", "2024-03-01", 1, 10);
    // A pending sale and a sold product that no longer exists drop out.
    doc("XS3", "2024-03-04", "商品销售", "待审核");
    line("XS3", "P1", 1, 10);
    // The date is the last day of the period, so only the absent product P9 can be the reason for
    // the missing row.
    sale("XS4", "2024-03-05", 1, 10, "P9");
    // Outside the period.
    sale("XS5", "2024-02-29", 1, 10);

    BuildDailyAnalysis(conn(), QDate(2024, 3, 1), QDate(2024, 3, 5));
    const auto r = rows("营业分析按日");
    EXPECT_EQ(labels(r), QStringList({"2024-03-03", "2024-03-01"}));
    ASSERT_EQ(r.size(), 2u);
    // The day is kept because its purchases are not zero. Its margin is 0 since there are no sales
    // to divide by.
    EXPECT_DOUBLE_EQ(r[0].pq, -2);
    EXPECT_DOUBLE_EQ(r[0].pa, -14);
    EXPECT_DOUBLE_EQ(r[0].sa, 0);
    EXPECT_DOUBLE_EQ(r[0].margin, 0);

    // An end before the start empties the table.
    BuildDailyAnalysis(conn(), QDate(2024, 3, 5), QDate(2024, 3, 1));
    // The table still held two rows from the build before, so this also shows that the old result
    // is cleared when there is nothing to go through.
    EXPECT_TRUE(rows("营业分析按日").empty());
}

TEST_F(AnalysisTest, MonthsGoFromTheLastBackToTheFirstEachWithinItsOwnDays) {
    // Covers February in a common and a leap year, and December, where the following month lies in
    // another year.
    EXPECT_EQ(MonthLastDay(2010, 2), "2010-02-28");
    EXPECT_EQ(MonthLastDay(2024, 2), "2024-02-29");
    EXPECT_EQ(MonthLastDay(2009, 12), "2009-12-31");
    EXPECT_EQ(MonthFirstDay(2009, 11), "2009-11-01");

    // A and F lie one day outside the range, while B, C and E sit on the first or last day of
    // their month. Each amount is different, so a sale counted in the wrong month would change a
    // total.
    sale("A", "2009-10-31", 1, 1);
    sale("B", "2009-11-01", 1, 2);
    sale("C", "2009-12-31", 1, 3);
    sale("D", "2010-01-15", 1, 4);
    sale("E", "2010-02-28", 1, 5);
    sale("F", "2010-03-01", 1, 6);
    // The range crosses a year, so the end month 2 is smaller than the start month 11; the year
    // has to be compared before the month.
    BuildMonthlyAnalysis(conn(), 2009, 11, 2010, 2);
    const auto r = rows("营业分析按月");
    EXPECT_EQ(labels(r), QStringList({"2010-02", "2010-01", "2009-12", "2009-11"}));
    ASSERT_EQ(r.size(), 4u);
    EXPECT_DOUBLE_EQ(r[0].sa, 5);
    EXPECT_DOUBLE_EQ(r[3].sa, 2);

    // A month whose sales cancel gets no row.
    sale("G", "2010-01-20", -1, -4);
    BuildMonthlyAnalysis(conn(), 2009, 11, 2010, 2);
    EXPECT_EQ(labels(rows("营业分析按月")), QStringList({"2010-02", "2009-12", "2009-11"}));

    BuildMonthlyAnalysis(conn(), 2010, 2, 2009, 11);
    EXPECT_TRUE(rows("营业分析按月").empty());
}

TEST_F(AnalysisTest, TheChartFollowsTheTableAndTheChosenContentWithoutRebuilding) {
    // With a unit cost of 7 the profits are 30 - 21 = 9 and 25 - 14 = 11. The smaller sale earns
    // more, so the marks for quantity, amount and profit cannot be confused.
    sale("XS1", "2024-03-02", 3, 30);
    sale("XS2", "2024-03-01", 2, 25);
    TxsyyfxForm& w = window();
    w.DateEdit3->setDateText("2024-03-01");
    w.DateEdit4->setDateText("2024-03-31");
    w.BitBtn7->click();
    EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 2);
    EXPECT_EQ(w.DBChart1->labels(), QStringList({"2024-03-02", "2024-03-01"}));
    EXPECT_EQ(w.DBChart1->marks(), QStringList({"3", "2"}));

    // The content changes on rows already built: a row written meanwhile does not show.
    sale("XS3", "2024-03-03", 1, 1);
    w.ComboBox1->setCurrentIndex(1);
    w.ComboBox1Change();
    EXPECT_EQ(w.DBChart1->labels(), QStringList({"2024-03-02", "2024-03-01"}));
    EXPECT_EQ(w.DBChart1->marks(), QStringList({"30", "25"}));
    w.ComboBox1->setCurrentIndex(2);
    w.ComboBox1Change();
    EXPECT_EQ(w.DBChart1->marks(), QStringList({"9", "11"}));

    // The month page binds its chart by 统计月份.
    w.RxSpinEdit1->setValue(2024);
    w.RxSpinEdit2->setValue(2);
    w.RxSpinEdit3->setValue(2024);
    w.RxSpinEdit4->setValue(3);
    w.BitBtn10->click();
    // February is in the range but has no sales and gets no bar. The quantity 6 is 3 + 2 + 1: this
    // build reads the documents again and so includes XS3, which the day chart above did not show.
    EXPECT_EQ(w.DBChart2->labels(), QStringList({"2024-03"}));
    EXPECT_EQ(w.DBChart2->marks(), QStringList({"6"}));

    // 表格显示 and 图表显示 switch the inner page.
    w.RadioButton1->setChecked(true);
    EXPECT_EQ(w.PageControl2->currentIndex(), 0);
    w.RadioButton2->setChecked(true);
    EXPECT_EQ(w.PageControl2->currentIndex(), 1);

    // 退出 closes the lists and releases the series.
    w.BitBtn6->click();
    EXPECT_FALSE(dm().ADODS_yyfxar.isOpen());
    EXPECT_FALSE(dm().ADODS_yyfxay.isOpen());
    EXPECT_EQ(w.DBChart1->kind(), StatChart::Kind::None);
    EXPECT_EQ(w.DBChart2->kind(), StatChart::Kind::None);
}

TEST_F(AnalysisTest, PrintingFollowsTheDisplayChoice) {
    sale("XS1", "2024-03-02", 3, 30);
    // Lies outside the day period and is there for the month list further down, whose range starts
    // in 2023-11.
    sale("XS2", "2023-11-20", 2, 25);
    TxsyyfxForm& w = window();
    w.DateEdit3->setDateText("2024-03-01");
    w.DateEdit4->setDateText("2024-03-31");
    w.BitBtn7->click();

    // 图表显示: the chart on an A4 landscape page.
    w.BitBtn5->click();
    // Each take hands over only what was printed since the previous one, so a size of 1 after
    // every print means that exactly one preview was added.
    auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(previews[0].paper.landscape);
    EXPECT_EQ(previews[0].pages[0].pictures.size(), 1u);
    EXPECT_TRUE(previews[0].pages[0].hasText("按日分析"));

    // 表格显示: the boxed list with its closing row.
    w.RadioButton1->setChecked(true);
    w.BitBtn5->click();
    previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    const QStringList texts = partytest::allTexts(previews[0]);
    EXPECT_EQ(previews[0].title, "营业分析（按日）");
    EXPECT_TRUE(texts.contains("查询日期：2024-03-01至2024-03-31"));
    for (const char* t : {"日期", "毛利率(%)", "2024-03-02", "汇总合计", "--------"}) EXPECT_TRUE(texts.contains(t)) << t;
    EXPECT_TRUE(previews[0].pages[0].pictures.empty());

    w.RxSpinEdit1->setValue(2023);
    w.RxSpinEdit2->setValue(11);
    w.RxSpinEdit3->setValue(2024);
    w.RxSpinEdit4->setValue(2);
    w.BitBtn10->click();
    w.RadioButton3->setChecked(true);
    w.BitBtn8->click();
    previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_EQ(previews[0].title, "营业分析（按月）");
    const QStringList month = partytest::allTexts(previews[0]);
    // The heading writes the month without a leading zero, as in 2024年2月, whereas the rows use the
    // padded form 2023-11.
    EXPECT_TRUE(month.contains("查询日期：2023年11月至2024年2月"));
    EXPECT_TRUE(month.contains("统计月份"));
    EXPECT_TRUE(month.contains("2023-11"));

    // A printed chart says which measure its bars show.
    w.RadioButton4->setChecked(true);
    w.ComboBox2->setCurrentText("销售利润");
    w.BitBtn8->click();
    previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(previews[0].pages[0].hasText("按月分析"));
    EXPECT_TRUE(previews[0].pages[0].hasText("统计内容：销售利润"));
    // Each page keeps its own choice of content: the month page was set to 销售利润, but the day chart
    // still prints 销售数量.
    w.RadioButton2->setChecked(true);
    w.BitBtn5->click();
    previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(previews[0].pages[0].hasText("统计内容：销售数量"));
}

// A day field whose text is no date (being typed) empties the day table and says why.
TEST_F(AnalysisTest, AnUnreadableDayEmptiesTheDayTableAndSaysWhy) {
    sale("XS1", "2024-03-02", 3, 30);
    TxsyyfxForm& w = window();
    w.DateEdit3->setDateText("2024-03-01");
    w.DateEdit4->setDateText("2024-03-31");
    w.BitBtn7->click();
    ASSERT_EQ(rows("营业分析按日").size(), 1u);
    // Both ends of the period are tried in turn, because either one being unreadable must stop the
    // build.
    for (ui::DateEdit* field : {w.DateEdit4, w.DateEdit3}) {
        // The operator takes the day back out: the field shows "2024-03-" and still holds the old date.
        field->findChild<QLineEdit*>()->setCursorPosition(10);
        for (int i = 0; i < 2; ++i) {
            QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier);
            QApplication::sendEvent(field, &back);
        }
        ASSERT_EQ(field->text(), "2024-03-");
        // The message has to be expected before the click that raises it. Calling verify() within
        // the loop ties a missing message to the field being tested.
        ui.expectMessage("统计时间“2024-03-”不是有效的日期，请按“年-月-日”（如2024-03-01）输入！").icon(ui::Icon::Error);
        w.BitBtn7->click();
        ui.verify();
        EXPECT_TRUE(rows("营业分析按日").empty());
        EXPECT_EQ(w.DBGrid1->datasetModel()->rowCount(), 0);
        // Restores the valid date and builds again, so the next pass starts from a filled table
        // and can show that it is emptied.
        field->setDateText(field == w.DateEdit4 ? "2024-03-31" : "2024-03-01");
        w.BitBtn7->click();
        EXPECT_EQ(rows("营业分析按日").size(), 1u);
    }
}

TEST_F(AnalysisTest, PicturesOfTheSheetAndTheMonthChart) {
    // Runs only when the variable names a folder, because the result is meant for the eye;
    // otherwise the test is reported as skipped.
    const QString folder = qEnvironmentVariable("KORVEXS_ANALYSIS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_ANALYSIS_PICTURES to a folder to save the pictures";
    skin::apply(*qApp);
    purchase("JH1", "2024-03-05", 10, 100);
    purchase("TH1", "2024-03-06", -2, -20);
    transfer("DB1", "2024-03-07", 3.5);
    productrows::addStock(conn(), "P1", "主仓库", 8);
    conn().exec("update [商品库存] set [单价]=10");
    const struct {
        const char* date;
        // April has a return and a sale, so its bar shows the net amount: 210 - 39 = 171. sale()
        // turns the negative entry into a return by its sign.
        double quantity, amount;
    } sales[] = {{"2024-01-10", 12, 150}, {"2024-02-12", 20, 260}, {"2024-03-08", 7, 91}, {"2024-04-02", -3, -39},
                 {"2024-04-20", 15, 210}, {"2024-05-11", 9, 120}};
    int n = 0;
    for (const auto& x : sales) sale(QString("XS%1").arg(++n), x.date, x.quantity, x.amount);
    TxsyyfxForm& w = window();
    w.DateEdit1->setDateText("2024-03-01");
    w.DateEdit2->setDateText("2024-03-31");
    w.BitBtn3->click();
    w.show();
    // Lets pending layout and paint events finish before the window is grabbed; the chart picture
    // below needs the same step after its content changes.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + "/analysis-sheet.png"));
    w.PageControl1->setCurrentIndex(2);
    w.RxSpinEdit1->setValue(2024);
    w.RxSpinEdit2->setValue(1);
    w.RxSpinEdit3->setValue(2024);
    w.RxSpinEdit4->setValue(5);
    w.BitBtn10->click();
    w.ComboBox2->setCurrentIndex(1);
    w.ComboBox2Change();
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + "/analysis-month-chart.png"));
    // The three prints run in the order chart, list, sheet, and the file names below are matched
    // to them by position. Changing the order here means changing the names too.
    w.BitBtn8Click();
    w.RadioButton3->setChecked(true);
    w.BitBtn8Click();
    w.PageControl1->setCurrentIndex(0);
    w.BitBtn1Click();
    const char* names[] = {"analysis-month-chart-page.pdf", "analysis-month-list.pdf", "analysis-sheet-print.pdf"};
    const auto previews = partytest::takePreviews();
    // Must stop the test on a mismatch, since the loop uses the preview index to pick from just
    // three names.
    ASSERT_EQ(previews.size(), 3u);
    for (size_t i = 0; i < previews.size(); ++i) report::writePdf(previews[i], folder + "/" + names[i]);
    w.hide();
}

}  // namespace
