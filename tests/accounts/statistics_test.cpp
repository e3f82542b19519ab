/*
 * Runs the statistics tabs and account summaries of the supplier and customer windows on a test
 * database and compares datasets, labels and printed texts with figures worked out by hand. A test
 * writes documents, fills in one tab through window(), starts the query and reads the data
 * module's datasets, to which the grids are bound. Returns are stored with negative quantities and
 * amounts, so the goods views net them while the returns views show them as positive. The last
 * test books its documents through SaveTradeDocument instead, to compare the summaries with the
 * running balances kept per party.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QLabel>

#include "accounts/accountsummary.h"
#include "accounts/deletedocument.h"
#include "accounts/accountswindow.h"
#include "accounts/statisticstabs.h"
#include "accounts/wlzwgjcx.h"
#include "accountsrows.h"
#include "app/checkright.h"
#include "app/openers.h"
#include "app/session.h"
#include "bookscheck.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "harness/partyrows.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "report/page.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

using accountsrows::addDoc;
using accountsrows::Doc;
using K = TradeKind;

namespace {

// The tests share one numbering of tabs: 1 holds the goods supplied or sold, 2 the returns, 3 the
// account summary. QueryStatistics, RenderStatistics and the arrays of grids, choices and advanced
// query buttons count from 0, so tab 1 goes with index 0 and tab 2 with index 1. QueryButton, the
// dates and the party boxes go by the tab number.
class StatisticsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        // The base comes first because conn() is used straight after it.
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
        // The quote in O'Brien商行 sends an apostrophe through the party filter of the supplier
        // summary.
        for (const char* s : {"甲供货商", "乙供货商", "O'Brien商行"}) partytest::addSupplier(conn(), s);
        for (const char* c : {"甲客户", "乙客户"}) partytest::addCustomer(conn(), c);
        productrows::addProduct(conn(), "P1", "红茶");
        productrows::addProduct(conn(), "P2", "绿茶");
        // P1 gets stock and cost directly, with no document behind them. The views are expected to
        // show this 50 whatever the period's documents add up to, and to reckon profit at a cost
        // of 6. P2 is left alone and shows a stock of 0.
        conn().exec("update [商品信息] set [库存数量]=50,[成本价]=6 where [商品编号]='P1'");
    }
    void TearDown() override {
        accountsrows::closePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // Fills in the dates and the party of one tab and leaves the query to the caller. A test that
    // goes on to another tab must set that tab's dates itself. Prepare comes before the inputs; it
    // also empties the account summary, so an earlier result does not carry over.
    AccountsWindow& window(PartyKind side, int tab, const QString& party = {}) {
        // The cast gives both branches of the conditional the common base type; two unrelated form
        // types would not compile here.
        AccountsWindow& w = side == PartyKind::Supplier ? static_cast<AccountsWindow&>(forms::get<TwlzwghsForm>())
                                                        : forms::get<TwlzwkhForm>();
        w.Prepare();
        w.FromDate[tab]->setDateText("2024-03-01");
        w.ToDate[tab]->setDateText("2024-03-31");
        w.PartyEdit[tab]->setText(party);
        return w;
    }

    // "a|b|c" per visible row of the named columns.
    static QStringList rows(const db::Dataset& ds, const QStringList& columns) {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r) {
            QStringList cells;
            for (const QString& c : columns) cells << ds.value(r, ds.fieldIndex(c)).toString();
            out << cells.join('|');
        }
        return out;
    }

    // The worked example for both sides: 10 in, 4 back, in March; a pending receipt and an April sale
    // count nowhere.
    void addGoods() {
        // The four amounts after the kind are due, paid, debt and discount. An account name and a
        // status may follow, as in the pending receipt below.
        addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 100, 0, 0});
        accountsrows::addLine(conn(), "CJ2403050001", "P1", 10, 100);
        // Negative figures let a plain sum net the return: 10 − 4 = 6 pieces and 100 − 40 = 60.
        addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -40, -40, 0, 0});
        accountsrows::addLine(conn(), "CT2403060001", "P1", -4, -40);
        // The status 待审核 keeps this receipt out. If it counted, 乙供货商 would get a summary row of
        // its own.
        addDoc(conn(), {"CJ2403070001", "2024-03-07", "乙供货商", K::PurchaseReceipt, 9, 9, 0, 0, "", "待审核"});
        accountsrows::addLine(conn(), "CJ2403070001", "P1", 1, 9);
        addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 100, 100, 0, 0});
        accountsrows::addLine(conn(), "XS2403050001", "P1", 10, 100);   // 单价 10 at 折扣率 0.9
        addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -40, -40, 0, 0});
        accountsrows::addLine(conn(), "XT2403060001", "P1", -4, -40);
        addDoc(conn(), {"XS2403050002", "2024-03-05", "乙客户", K::Sale, 20, 20, 0, 0});
        accountsrows::addLine(conn(), "XS2403050002", "P2", 2, 20);
        // One day past the period's end of 2024-03-31. If it counted, 甲客户 would show 11 pieces of
        // P1 instead of 6.
        addDoc(conn(), {"XS2404010001", "2024-04-01", "甲客户", K::Sale, 50, 50, 0, 0});
        accountsrows::addLine(conn(), "XS2404010001", "P1", 5, 50);
    }
};

TEST_F(StatisticsTest, TenReceivedAndFourReturnedInTheFourSupplierViews) {
    addGoods();
    AccountsWindow& w = window(PartyKind::Supplier, 1);
    QueryStatistics(w, 0);
    auto& dm = korvexsDMForm();
    // One row per product and supplier, net of the return. The 50 is the product's present stock,
    // not a figure of the period.
    EXPECT_EQ(rows(dm.ADOQ_ghsghhz, {"商品编号", "数量", "总金额", "库存数量", "供货商"}), QStringList{"P1|6|60|50|甲供货商"});
    // The detail list keeps the stored signs and puts the newest document first.
    EXPECT_EQ(rows(dm.ADOQ_ghsghmx, {"单据号", "数量", "总金额", "供货商名称"}),
              (QStringList{"CT2403060001|-4|-40|甲供货商", "CJ2403050001|10|100|甲供货商"}));
    // Tab 2 has its own date boxes, and window() filled in those of tab 1.
    w.FromDate[2]->setDateText("2024-03-01");
    w.ToDate[2]->setDateText("2024-03-31");
    QueryStatistics(w, 1);
    // The returns views turn the sign, so the stored −4 and −40 appear as 4 and 40, and the
    // receipt is left out.
    EXPECT_EQ(rows(dm.ADOQ_ghsthhz, {"商品编号", "退货数量", "退货总金额", "供货商"}), QStringList{"P1|4|40|甲供货商"});
    EXPECT_EQ(rows(dm.ADOQ_ghsthmx, {"单据号", "退货日期", "退货单价", "退货数量", "总金额"}),
              QStringList{"CT2403060001|2024-03-06|10|4|40"});
    EXPECT_EQ(w.SummaryGrid[0]->dataset(), &dm.ADOQ_ghsghhz);
    EXPECT_EQ(w.LinesGrid[1]->dataset(), &dm.ADOQ_ghsthmx);
}

TEST_F(StatisticsTest, TheCustomerTwinsWithProfitAtTheCurrentCostAndTheProductLinesOfTheCurrentRow) {
    addGoods();
    AccountsWindow& w = window(PartyKind::Customer, 1);
    QueryStatistics(w, 0);
    auto& dm = korvexsDMForm();
    EXPECT_EQ(rows(dm.ADOQ_khxfhz, {"商品编号", "销售数量", "销售总金额", "库存数量", "客户名称"}),
              (QStringList{"P1|6|60|50|甲客户", "P2|2|20|0|乙客户"}));
    // 利润 = 总金额 − 数量 × 成本价 (6 now): 100 − 60, −40 + 24
    EXPECT_EQ(rows(dm.ADOQ_khxfmx, {"单据号", "单价", "数量", "利润"}).filter("XS2403050001"), QStringList{"XS2403050001|9|10|40"});
    EXPECT_EQ(rows(dm.ADOQ_khxfmx, {"单据号", "数量", "利润"}).filter("XT"), QStringList{"XT2403060001|-4|-16"});
    // The product table calls P1 红茶, so P1名 can't have come from there. The first summary row
    // counts as the current one right after the query, without a click.
    EXPECT_EQ(w.Label10->text(), "P1名");   // the lines' name
    EXPECT_EQ(rows(dm.ADOQ_khxfhzmx, {"客户名称", "单据号", "数量"}),
              (QStringList{"甲客户|XT2403060001|-4", "甲客户|XS2403050001|10"}));
    // The signal is sent by hand with no mouse event behind it, so the dataset's row is moved
    // first.
    dm.ADOQ_khxfhz.setCurrentRow(1);
    w.SummaryGrid[0]->cellClicked(1, 0);
    EXPECT_EQ(w.Label10->text(), "P2名");
    // The lines follow the customer of the row as well as its product.
    EXPECT_EQ(rows(dm.ADOQ_khxfhzmx, {"客户名称", "单据号"}), QStringList{"乙客户|XS2403050002"});
    w.FromDate[2]->setDateText("2024-03-01");
    w.ToDate[2]->setDateText("2024-03-31");
    QueryStatistics(w, 1);
    EXPECT_EQ(rows(dm.ADOQ_khthhz, {"商品编号", "退货数量", "退货总金额"}), QStringList{"P1|4|40"});
    EXPECT_EQ(rows(dm.ADOQ_khthmx, {"单据号", "退货数量", "总金额", "客户名称"}), QStringList{"XT2403060001|4|40|甲客户"});
}

TEST_F(StatisticsTest, ThePartyTextIsAContainsMatchAndAllMeansNothingSpecial) {
    addGoods();
    // The text is matched anywhere in the name: 甲 finds one customer and 客户 finds both. 全部客户 is
    // ordinary text here and matches nobody, whereas the account summary takes it as everyone. The
    // lone quote must give an empty result, not a broken query.
    const struct {
        const char* text;
        int rows;
    } cases[] = {{"", 2}, {"甲", 1}, {"客户", 2}, {"全部客户", 0}, {"'", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        AccountsWindow& w = window(PartyKind::Customer, 1, c.text);
        QueryStatistics(w, 0);
        EXPECT_EQ(korvexsDMForm().ADOQ_khxfhz.recordCount(), c.rows);
        // Cases with rows ran before the empty ones, so a product name left in the label would
        // show up here.
        if (c.rows == 0) {
            EXPECT_EQ(w.Label10->text(), "");
        }
    }
}

TEST_F(StatisticsTest, TheAdvancedQueryNeedsAPartyAndNarrowsTheLoadedViews) {
    addGoods();
    // A second product for 甲客户 gives the product filter something to separate: two summary rows
    // and three documents without it, one of each for P2.
    addDoc(conn(), {"XS2403080001", "2024-03-08", "甲客户", K::Sale, 20, 20, 0, 0});
    accountsrows::addLine(conn(), "XS2403080001", "P2", 2, 20);
    AccountsWindow& w = window(PartyKind::Customer, 1);
    QueryStatistics(w, 0);
    {
        // No party has been entered, so the click must end at the warning; no handler for the
        // dialog is registered.
        ScriptedUi ui;
        ui.expectMessage("请选择客户名称！").icon(ui::Icon::Warning);
        w.AdvancedQueryButton[0]->click();
    }
    // The views are not queried again after this. The dialog must take the party from the box,
    // without the blanks, and drop 乙客户 from what is loaded.
    w.PartyEdit[1]->setText(" 甲客户 ");
    auto& dm = korvexsDMForm();
    const struct {
        const char* product;
        QStringList summary;
        int flow;
    } cases[] = {{"", {"P1|甲客户", "P2|甲客户"}, 3}, {"p2", {"P2|甲客户"}, 1}, {"P1'", {}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        ScriptedUi ui;
        // The handler runs inside the click that opens the dialog, so it has to be registered
        // beforehand.
        ui.onModal<TwlzwkhgjcxForm>([&](TwlzwkhgjcxForm& d) {
            EXPECT_EQ(d.windowTitle(), "消费情况高级查询");
            EXPECT_EQ(d.Label3->text(), "2024-03-01 至 2024-03-31");
            EXPECT_EQ(d.Label5->text(), "甲客户");
            EXPECT_EQ(d.QueryKind, 1);
            // The box starts out empty each time, so the product text of the previous case is not
            // carried along.
            EXPECT_EQ(d.Edit1->text(), "");
            d.Edit1->setText(c.product);
            d.BitBtn1->click();
        });
        w.AdvancedQueryButton[0]->click();
        EXPECT_EQ(rows(dm.ADOQ_khxfhz, {"商品编号", "客户名称"}), c.summary);
        EXPECT_EQ(dm.ADOQ_khxfmx.recordCount(), c.flow);
    }
    // cancel changes nothing; the supplier's returns tab has its own caption and kind
    ScriptedUi ui;
    ui.onModal<TwlzwkhgjcxForm>([](TwlzwkhgjcxForm& d) {
        d.Edit1->setText("P1");
        d.BitBtn2->click();
    });
    w.AdvancedQueryButton[0]->click();
    // The last case left the list empty. Had the cancelled P1 been applied, the sale and the
    // return of P1 would be back and the count would be 2.
    EXPECT_EQ(dm.ADOQ_khxfmx.recordCount(), 0);
    AccountsWindow& s = window(PartyKind::Supplier, 2, "甲");
    QueryStatistics(s, 1);
    ui.onModal<TwlzwghsgjcxForm>([](TwlzwghsgjcxForm& d) {
        EXPECT_EQ(d.windowTitle(), "退货情况高级查询");
        EXPECT_EQ(d.QueryKind, 2);
        d.Edit1->setText("P1");
        d.BitBtn1->click();
    });
    s.AdvancedQueryButton[1]->click();
    EXPECT_EQ(rows(dm.ADOQ_ghsthmx, {"单据号"}), QStringList{"CT2403060001"});
}

TEST_F(StatisticsTest, DoubleClicksOnTheCustomerLineListsReprintTheirDocument) {
    addGoods();
    AccountsWindow& w = window(PartyKind::Customer, 1);
    QueryStatistics(w, 0);
    w.FromDate[2]->setDateText("2024-03-01");
    w.ToDate[2]->setDateText("2024-03-31");
    QueryStatistics(w, 1);
    auto& dm = korvexsDMForm();
    // Each list is put on its own first row, and in all three that is the return XT2403060001,
    // dated a day after the sales.
    const struct {
        ui::DataGrid* grid;
        db::Dataset* rows;
        const char* title;
    } cases[] = {{w.ProductLinesGrid, &dm.ADOQ_khxfhzmx, "顾客退货单"},
                 {w.LinesGrid[0], &dm.ADOQ_khxfmx, "顾客退货单"},
                 {w.LinesGrid[1], &dm.ADOQ_khthmx, "顾客退货单"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        c.rows->first();   // the return, newest first
        c.grid->cellDoubleClicked(0, 0);
        auto docs = partytest::takePreviews();
        // Asserted, not just expected, because docs[0] is read next.
        ASSERT_EQ(docs.size(), 1u);
        EXPECT_TRUE(partytest::allTexts(docs[0]).contains(c.title));
    }
    // The signal still names row 0 while the dataset stands on its last row, a sale. A sales slip
    // therefore proves that the document comes from the dataset's current row and not from the
    // signal's row number.
    dm.ADOQ_khxfmx.last();
    w.LinesGrid[0]->cellDoubleClicked(0, 0);
    auto docs = partytest::takePreviews();
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(partytest::allTexts(docs[0]).contains("商品销售单"));
    // an empty list prints nothing
    w.PartyEdit[2]->setText("nobody");
    QueryStatistics(w, 1);
    w.LinesGrid[1]->cellDoubleClicked(0, 0);
    EXPECT_TRUE(partytest::takePreviews().empty());
}

TEST_F(StatisticsTest, EachPrintoutShowsTheViewAsFilteredWithItsCountAndSums) {
    addGoods();
    // s is the statistics index and flow picks the detail list over the summary. The supplier
    // cases run before the customer ones, so the last case can catch captions left on the form. In
    // the customer detail the sum 24 is the profit, 40 on the sale less 16 on the return.
    const struct {
        PartyKind side;
        int s;
        bool flow;
        const char* party;
        QStringList present;
    } cases[] = {
        {PartyKind::Supplier, 0, false, "", {"供货商供货汇总表", "记录数：1", "6", "60", "50"}},
        {PartyKind::Supplier, 0, true, "", {"供货商供货明细表", " 单据号", "记录数：2", "6", "60", "2024-03-05"}},
        {PartyKind::Supplier, 1, false, "", {"供货商退货汇总表", "记录数：1", "4", "40"}},
        {PartyKind::Supplier, 1, true, "", {"供货商退货明细表", "供货商名称", "记录数：1", "甲供货商"}},
        {PartyKind::Customer, 0, false, "乙", {"客户消费汇总表", "记录数：1", "P2名", "20"}},
        {PartyKind::Customer, 0, true, "甲", {"客户消费明细表", "利润", "记录数：2", "24"}},
        {PartyKind::Customer, 1, false, "", {"客户退货汇总表", "记录数：1"}},
        {PartyKind::Customer, 1, true, "", {"客户退货明细表", "客户名称", "记录数：1", "甲客户"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.present.front().toStdString());
        AccountsWindow& w = window(c.side, c.s + 1, c.party);
        QueryStatistics(w, c.s);
        // Both choices are set, so the pair is right whichever of them an earlier case left
        // checked.
        w.LinesChoice[c.s]->setChecked(c.flow);
        w.SummaryChoice[c.s]->setChecked(!c.flow);
        const QStringList texts = RenderStatistics(w, c.s)->pages.at(0).allTexts();
        // contains() compares whole texts, so 6 must stand as a text of its own and the leading
        // blank in one caption counts.
        for (const QString& t : c.present) EXPECT_TRUE(texts.contains(t)) << t.toStdString() << " in " << texts.join(",").toStdString();
        EXPECT_TRUE(texts.contains("查询日期：2024-03-01至2024-03-31"));
        if (c.side == PartyKind::Customer && c.s == 1 && c.flow) {   // the shared form after the supplier's print
            EXPECT_FALSE(texts.contains("供货商名称"));
            EXPECT_FALSE(texts.contains("供货商退货明细表"));
        }
    }
}

// ---- the account summaries -------------------------------------------------------------------------------------

TEST_F(StatisticsTest, TheSupplierSummaryOfTheWorkedExamplesOneRowPerSupplierInTableOrder) {
    // For 甲供货商 the goods come to 100 − 30 = 70, also the amount payable. Paid is 60 − 30 + 20 =
    // 50, where the −30 is the refund, and 70 − 50 leaves 20 unpaid.
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 60, 40, 0});
    addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -30, -30, 0, 0});
    addDoc(conn(), {"GF2403070001", "2024-03-07", "甲供货商", K::SupplierPayment, 0, 20, -20, 0, "现金"});
    // 未付金额 is payable less paid. For 乙供货商 that is 100 + 200 − 90 = 210, so the discount of 10 is
    // not taken off.
    addDoc(conn(), {"CJ2403050002", "2024-03-05", "乙供货商", K::PurchaseReceipt, 100, 90, 0, 10});
    // The opening balance raises the payable but not the goods purchased. It is dated on the
    // period's first day, so the start date is inclusive.
    addDoc(conn(), {"GF2403010001", "2024-03-01", "乙供货商", K::OpeningPayable, 200, 0, 200, 0});
    // The pending receipt here and the February one below would each add 70 to 乙供货商 if they
    // counted.
    addDoc(conn(), {"CJ2403080001", "2024-03-08", "乙供货商", K::PurchaseReceipt, 70, 0, 70, 0, "", "待审核"});
    addDoc(conn(), {"CJ2402280001", "2024-02-28", "乙供货商", K::PurchaseReceipt, 70, 0, 70, 0});
    addDoc(conn(), {"XS2403050001", "2024-03-05", "甲供货商", K::Sale, 500, 0, 500, 0});   // a customer's, by name
    const QStringList columns{"供货商名称", "商品进货额", "商品退货额", "合计金额", "我方应付金额", "我方实付金额", "未付金额"};
    // Both the empty text and 全部供货商 mean everyone, including suppliers with no documents, who get
    // a row of zeros. Any other text must be the full name once blanks are trimmed, so 甲 alone
    // finds nobody.
    const struct {
        const char* party;
        QStringList expected;
    } cases[] = {
        {"全部供货商", {"普通供货商|0|0|0|0|0|0", "甲供货商|100|30|70|70|50|20", "乙供货商|100|0|100|300|90|210",
                       "O'Brien商行|0|0|0|0|0|0"}},
        {"", {"普通供货商|0|0|0|0|0|0", "甲供货商|100|30|70|70|50|20", "乙供货商|100|0|100|300|90|210",
              "O'Brien商行|0|0|0|0|0|0"}},
        {" 乙供货商 ", {"乙供货商|100|0|100|300|90|210"}},
        {"O'Brien商行", {"O'Brien商行|0|0|0|0|0|0"}},
        {"甲", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.party);
        AccountsWindow& w = window(PartyKind::Supplier, 3, c.party);
        w.QueryButton[3]->click();
        EXPECT_EQ(rows(korvexsDMForm().ADODS_ghszw, columns), c.expected);
        EXPECT_EQ(w.AccountGrid->dataset(), &korvexsDMForm().ADODS_ghszw);
    }
    // the printout: the groups, the count and the six sums of what the table holds
    AccountsWindow& w = window(PartyKind::Supplier, 3, "全部供货商");
    w.QueryButton[3]->click();
    const QStringList texts = RenderAccountSummary(w)->pages.at(0).allTexts();
    // The sums add the two suppliers that have documents: 100 + 100 = 200, 30 + 0 = 30, 70 + 100 =
    // 170, 70 + 300 = 370, 50 + 90 = 140 and 20 + 210 = 230.
    for (const char* t : {"供货商财务表", "供货商商品销售情况", "供货商财务情况", "相差金额", "记录数：4", "200", "30", "170", "370",
                          "140", "230", "查询日期：2024-03-01至2024-03-31"})
        EXPECT_TRUE(texts.contains(t)) << t;
    // the window's preparation empties the table
    w.Prepare();
    // Both the stored table and the open dataset must be empty, or the grid could go on showing
    // old rows.
    EXPECT_EQ(conn().scalar("select count(*) from [供货商帐务]").toInt(), 0);
    EXPECT_EQ(korvexsDMForm().ADODS_ghszw.recordCount(), 0);
}

TEST_F(StatisticsTest, TheCustomerSummaryOfTheWorkedExamples) {
    partytest::addCustomer(conn(), "丙客户");
    // 甲客户 owes 100 − 10 = 90 and has paid 70 + 20 − 10 = 80, which leaves 10.
    addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 100, 70, 30, 0});
    addDoc(conn(), {"KF2403070001", "2024-03-07", "甲客户", K::CustomerReceipt, 0, 20, -20, 0, "现金"});
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -10, -10, 0, 0});
    addDoc(conn(), {"XS2403050002", "2024-03-05", "乙客户", K::Sale, 100, 95, 0, 5});
    // 丙客户 has an opening balance alone, so the goods columns stay at 0 while 200 is receivable.
    addDoc(conn(), {"KF2403010001", "2024-03-01", "丙客户", K::OpeningReceivable, 200, 0, 200, 0});
    AccountsWindow& w = window(PartyKind::Customer, 3, "全部客户");
    w.QueryButton[3]->click();
    EXPECT_EQ(rows(korvexsDMForm().ADODS_khzw,
                   {"客户名称", "商品销售额", "商品退货额", "合计金额", "我方应收金额", "我方实收金额", "未收金额"}),
              (QStringList{"普通客户|0|0|0|0|0|0", "甲客户|100|10|90|90|80|10", "乙客户|100|0|100|100|95|5",
                           "丙客户|0|0|0|200|0|200"}));
    const QStringList texts = RenderAccountSummary(w)->pages.at(0).allTexts();
    for (const char* t : {"客户财务表", "客户消费商品情况", "客户财务情况", "记录数：4"}) EXPECT_TRUE(texts.contains(t)) << t;
}

TEST_F(StatisticsTest, OverAPeriodHoldingEveryDocumentTheUnpaidFigureIsTheRunningBalance) {
    // Books one document from positive figures and turns the signs for returns. At a price of 1,
    // quantity and amount both equal the due figure. Payments and receipts have no lines and lower
    // the balance through a debt of −paid.
    auto save = [&](K kind, const QString& party, double due, double paid, const QString& date) {
        TradeHeader h = makeTradeHeader(kind);
        h.date = date;
        h.party = party;
        h.warehouse = "主仓库";
        const bool back = kind == K::PurchaseReturn || kind == K::CustomerReturn;
        std::vector<TradeLine> lines;
        if (due != 0) {
            TradeLine l;
            l.productCode = "P2";
            l.price = 1;
            l.quantity = back ? -due : due;
            l.amount = l.quantity;
            lines.push_back(l);
        }
        h.due = back ? -due : due;
        h.paid = back ? -paid : paid;
        h.debt = h.due - h.paid;
        if (kind == K::SupplierPayment || kind == K::CustomerReceipt) {
            h.description = "现金";
            h.due = 0;
            h.paid = paid;
            h.debt = -paid;
        }
        return SaveTradeDocument(conn(), h, lines);
    };
    // The 50 pieces of P1 from SetUp have no document behind them, so the stock is cleared before
    // the books are checked.
    conn().exec("update [商品信息] set [库存数量]=0");
    save(K::PurchaseReceipt, "甲供货商", 300, 100, "2024-03-02");
    save(K::PurchaseReturn, "甲供货商", 50, 20, "2024-03-03");
    save(K::SupplierPayment, "甲供货商", 0, 60, "2024-03-04");
    // Booked and later deleted; if any of its 80 stayed behind, the balance would come to 190
    // instead of 110.
    const QString gone = save(K::PurchaseReceipt, "甲供货商", 80, 0, "2024-03-05");
    save(K::Sale, "甲客户", 200, 150, "2024-03-02");
    save(K::CustomerReturn, "甲客户", 30, 30, "2024-03-03");
    save(K::CustomerReceipt, "甲客户", 0, 40, "2024-03-04");
    DeleteTradeDocumentFromBooks(conn(), gone);
    bookscheck::ExpectBooksBalanced(conn());
    // Rebuilding for one named party leaves one row in the table, which is why the selects below
    // need no where clause.
    RebuildAccountSummary(conn(), PartyKind::Supplier, "2024-01-01", "2024-12-31", "甲供货商");
    RebuildAccountSummary(conn(), PartyKind::Customer, "2024-01-01", "2024-12-31", "甲客户");
    EXPECT_DOUBLE_EQ(conn().scalar("select [未付金额] from [供货商帐务]").toDouble(),
                     conn().scalar("select [我方应付金额] from [供货商] where [供货商名称]='甲供货商'").toDouble());
    EXPECT_DOUBLE_EQ(conn().scalar("select [未收金额] from [客户帐务]").toDouble(),
                     conn().scalar("select [我方应收金额] from [客户] where [客户名称]='甲客户'").toDouble());
    // A fixed figure rules out both sides being wrong alike: 300 − 100 = 200, less 30 for the
    // return, less the payment of 60, gives 110.
    EXPECT_DOUBLE_EQ(conn().scalar("select [未付金额] from [供货商帐务]").toDouble(), 110);
}

}  // namespace
