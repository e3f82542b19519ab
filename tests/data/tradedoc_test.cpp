/*
 * Saves trade documents through SaveTradeDocument and reads the database back with plain SQL to
 * check numbers, stored rows, stock, average cost, balances and cash movements. The fixture seeds
 * a supplier, a customer, the cash balance and two products, so the expected figures are literals
 * worked out from that seed. Helpers build a typical line and purchase receipt, and tests of other
 * kinds fill a header by hand. Failure tests compare dumps of whole tables taken before and after.
 * The last group covers the working tables, whose lines are turned into document lines, negated
 * for returns.
 */
#include <gtest/gtest.h>

#include <functional>

#include "data/money.h"
#include "data/tradedoc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "harness/schemadb.h"

namespace {

// Members stand in the order of the select in product(), which fills them by position.
struct Product {
    double stock, cost, lastPrice, sold, soldAmount;
    QString lastDate;
};

// Seed for all tests here: payable 100, receivable 50, cash 1000. The three differ, so an amount
// posted to the wrong balance shows up as a wrong figure.
class TradeDocTest : public SchemaDbTest {
protected:
    void SetUp() override {
        // The base class goes first, as the inserts below need its connection and tables.
        SchemaDbTest::SetUp();
        conn().exec("insert into [供货商] ([供货商名称],[我方应付金额]) values('甲供货商',100)");
        conn().exec("insert into [客户] ([客户名称],[我方应收金额]) values('乙客户',50)");
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        addProduct("P1", 10, 5.0);
        // P2 has a cost but no stock, so a receipt must ignore the 7.0 and create the warehouse
        // row itself.
        addProduct("P2", 0, 7.0);
    }

    // The last purchase price starts at 1, a price no receipt here uses, so a posting that fails
    // to update it is noticed.
    void addProduct(const QString& code, double stock, double cost) {
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[单位],[规格型号],[颜色],[库存数量],[成本价],[最近进价],"
                    "[销售总数],[销售总额],[禁用]) values(:c,:n,'个','规格','红',:s,:k,1,0,0,'否')",
                    {{"c", code}, {"n", QString("商品" + code)}, {"s", stock}, {"k", cost}});
        // Only a product with stock gets a warehouse row, which gives the tests both paths of a
        // posting: updating a row and inserting the first one. A negative stock gets its row too.
        if (stock != 0) conn().exec("insert into [商品库存] values(:c,'主仓库',0,:s,1)", {{"c", code}, {"s", stock}});
    }

    Product product(const QString& code) {
        const auto r = conn().readRow("select [库存数量],[成本价],[最近进价],[销售总数],[销售总额],[进货日期] "
                                        "from [商品信息] where [商品编号]=:c",
                                        {{"c", code}});
        EXPECT_TRUE(r);
        return {(*r)[0].toDouble(), (*r)[1].toDouble(), (*r)[2].toDouble(),
                (*r)[3].toDouble(), (*r)[4].toDouble(), (*r)[5].toString()};
    }
    // An empty result means there is no row for that warehouse, which differs from a row holding
    // 0. After a sale and its full return the row must still exist with 0.
    std::optional<double> stockRow(const QString& code, const QString& warehouse) {
        const auto r = conn().readRow("select [数量] from [商品库存] where [商品编号]=:c and [收货仓库]=:w",
                                        {{"c", code}, {"w", warehouse}});
        if (!r) return std::nullopt;
        return (*r)[0].toDouble();
    }
    double scalar(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toDouble(); }
    double payable() { return scalar("select [我方应付金额] from [供货商] where [供货商名称]='甲供货商'"); }
    double receivable() { return scalar("select [我方应收金额] from [客户] where [客户名称]='乙客户'"); }
    double cash() { return scalar("select [累计余额] from [帐户信息] where [现金及银行]='现金'"); }
    // A table name cannot be bound as a parameter, so it is joined into the statement; callers
    // pass literals.
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }

    // The amount is derived, so it cannot drift from price and quantity: 6 and 10 give 60, 10.0 /
    // 3 and 3 give 10. Number and discount rate keep their defaults, and a test needing a discount
    // must set the amount again as well.
    static TradeLine line(const QString& code, double price, double quantity) {
        TradeLine l;
        l.productCode = code;
        l.productName = "商品" + code;
        l.unit = "个";
        l.price = price;
        l.quantity = quantity;
        l.amount = LineAmount(price, quantity);
        return l;
    }

    // The debt follows from the other two: due 70 and paid 50 leave 20, and due 60 with 70 paid
    // gives -10. The number stays unset, which makes SaveTradeDocument reserve one.
    static TradeHeader receipt(double due, double paid, const QString& state = kStateAudited) {
        TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
        h.date = "2009-03-01";
        h.state = state;
        h.party = " 甲供货商 ";   // fields arrive untrimmed from the window
        h.warehouse = "主仓库";
        h.handler = "张三";
        h.operatorName = "超级用户";
        h.remark = "首批";
        h.due = due;
        h.paid = paid;
        h.debt = MoneySub(due, paid);
        return h;
    }

    // Every row of the tables a posting can touch, to prove a failed one leaves them as they were.
    QStringList snapshot() {
        QStringList out;
        // A table missing from this list is not compared, so one that postings start to write to
        // has to be added here.
        for (const char* t : {"单据汇总", "单据明细", "进货单号", "退货单号", "销售单号", "商品信息", "商品库存", "供货商",
                              "客户", "帐户信息", "现金银行明细"}) {
            db::Dataset ds(&conn(), QStringLiteral("select * from [%1]").arg(t));
            ds.open();
            for (ds.first(); !ds.eof(); ds.next()) {
                QStringList cells;
                for (int i = 0; i < ds.fieldCount(); ++i) cells << ds.field(i).toString();
                // The table name leads each row, so equal cells in two tables cannot be mistaken
                // for each other when the lists are compared.
                out << QString(t) + ":" + cells.join('|');
            }
        }
        return out;
    }
    // Every row of every table of the file, the engine's own included.
    QStringList everyTable() {
        QStringList tables;
        // Table names come from the database itself, so new tables are covered without a change
        // here. Sorting by rowid below requires that every table has one; a table declared WITHOUT
        // ROWID would make the query fail.
        db::Dataset names(&conn(), "select name from sqlite_master where type='table' order by name");
        names.open();
        for (names.first(); !names.eof(); names.next()) tables << names.field(0).toString();
        QStringList out;
        for (const QString& t : tables) {
            db::Dataset ds(&conn(), QStringLiteral("select * from [%1] order by rowid").arg(t));
            ds.open();
            for (ds.first(); !ds.eof(); ds.next()) {
                QStringList cells;
                for (int i = 0; i < ds.fieldCount(); ++i) cells << ds.field(i).toString();
                out << t + ":" + cells.join('|');
            }
        }
        return out;
    }
};

// ---- kinds

TEST_F(TradeDocTest, EachKindCarriesItsClassifyingValues) {
    // In the party column 1 stands for a supplier and 2 for a customer.
    struct Case {
        TradeKind kind;
        const char *business, *description, *sales, *paper;
        int party;
        const char* prefix;
        const char* state;
    };
    // A sale and a held retail sale agree in all columns but the state, and a payment differs from
    // an opening balance only in description and sales type. tradeKindOf has to tell them apart by
    // just these values.
    const Case cases[] = {
        {TradeKind::PurchaseReceipt, "采购进货", "进货支付", "", "进货单", 1, "CJ", "已审核"},
        {TradeKind::PurchaseReturn, "采购退货", "退货返还", "", "退货单", 1, "CT", "已审核"},
        {TradeKind::Sale, "商品销售", "销售付款", "商品销售付款", "销售单", 2, "XS", "已审核"},
        {TradeKind::HeldRetailSale, "商品销售", "销售付款", "商品销售付款", "销售单", 2, "XS", ""},
        {TradeKind::CustomerReturn, "销售退货", "退货支出", "销售退货支出", "退货单", 2, "XT", "已审核"},
        {TradeKind::SupplierPayment, "现金", "", "现金", "现金", 1, "GF", "已审核"},
        {TradeKind::CustomerReceipt, "现金", "", "现金", "现金", 2, "KF", "已审核"},
        {TradeKind::OpeningPayable, "现金", "期初应付", "", "现金", 1, "GF", "已审核"},
        {TradeKind::OpeningReceivable, "现金", "期初应收", "", "现金", 2, "KF", "已审核"},
    };
    for (const auto& c : cases) {
        TradeHeader h = makeTradeHeader(c.kind);
        EXPECT_EQ(h.businessType, QString(c.business));
        EXPECT_EQ(h.description, QString(c.description));
        EXPECT_EQ(h.salesType, QString(c.sales));
        EXPECT_EQ(h.paperType, QString(c.paper));
        EXPECT_EQ(h.partyObject, c.party);
        EXPECT_EQ(h.state, QString(c.state));
        EXPECT_EQ(documentFamilyInfo(tradeKindValues(c.kind).family).prefix, QString(c.prefix));
        // These two kinds start with an empty description that the caller fills with the means of
        // payment. Setting it here shows that the kind is still recognised afterwards.
        if (c.kind == TradeKind::SupplierPayment || c.kind == TradeKind::CustomerReceipt) h.description = "支票";
        EXPECT_EQ(tradeKindOf(h), c.kind) << c.business << c.description;
    }
}

// ---- header and line writes

TEST_F(TradeDocTest, SavingWritesNumberLinesAndHeaderColumnByColumn) {
    TradeHeader h = receipt(120, 100);
    h.originalNumber = " GH-7 ";
    const QString n = SaveTradeDocument(conn(), h, {line("P1", 6, 10), line("P2", 20, 3)});
    // The number is the family prefix, the date as yymmdd and a four-digit serial: CJ, 090301,
    // 0001.
    EXPECT_EQ(n, "CJ0903010001");
    // The number is also registered with its date in a table of its own, apart from the header.
    EXPECT_EQ(conn().scalar("select [开单日期] from [进货单号] where [单据号]=:n", {{"n", n}}).toString(), "2009-03-01");

    db::Dataset header(&conn(), "select * from [单据汇总]");
    header.open();
    ASSERT_EQ(header.recordCount(), 1);
    // Values are listed in the table's column order, since the header is compared by position.
    // Party and original number must come back trimmed, and 20 is the debt, 120 - 100.
    const QStringList expected{n,   "2009-03-01", "已审核", "甲供货商", "主仓库", "120",  "100",    "20", "0", "张三",
                               "超级用户", "GH-7", "首批",  "0",        "采购进货", "进货支付", "",    "进货单", "1"};
    // Stops the test when a column was added or removed, because the loop below indexes both
    // sides.
    ASSERT_EQ(header.fieldCount(), expected.size());
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ(header.field(i).toString(), expected[i]) << i;

    // Sorting by product code fixes P1 as the first row and P2 as the second, whatever order they
    // were written in.
    db::Dataset lines(&conn(), "select * from [单据明细] where [单据号]=:djh order by [商品编号]");
    lines.param("djh", n).open();
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.field(1).toString(), n);
    EXPECT_EQ(lines.field(2).toString(), "P1");
    EXPECT_EQ(lines.field(8).toDouble(), 1);    // 折扣率 outside sales
    EXPECT_EQ(lines.field(10).toDouble(), 60);  // 总金额
    lines.next();
    EXPECT_EQ(lines.field("数量").toDouble(), 3);

    // the next save the same day takes the next serial without anyone recomputing it
    EXPECT_EQ(SaveTradeDocument(conn(), receipt(0, 0), {}), "CJ0903010002");
}

// ---- posting of an audited receipt

TEST_F(TradeDocTest, AuditedReceiptPostsStockCostPayableAndCash) {
    // The two lines take the two stock paths: P1 already has a warehouse row that is updated, P2
    // needs a new one. Due 70 is the sum of 60 and 10.
    const QString n = SaveTradeDocument(conn(), receipt(70, 50), {line("P1", 6, 10), line("P2", 10.0 / 3, 3)});
    // P1: stock 10 at 5.000 + 10 for 60.00 -> Round(1000 * 110 / 20) / 1000 = 5.5
    const Product p1 = product("P1");
    EXPECT_EQ(p1.stock, 20);
    EXPECT_EQ(p1.cost, 5.5);
    EXPECT_EQ(p1.lastPrice, 6);
    EXPECT_EQ(p1.lastDate, "2009-03-01");
    EXPECT_EQ(stockRow("P1", "主仓库"), 20);
    // P2: no stock, 3 for 10.00 -> Round(10000 / 3) / 1000 = 3.333; its first stock row is inserted
    EXPECT_EQ(product("P2").cost, 3.333);
    EXPECT_EQ(stockRow("P2", "主仓库"), 3);
    EXPECT_EQ(scalar("select [期初库存] from [商品库存] where [商品编号]='P2'"), 0);
    // The stock row keeps the unrounded price of the line, unlike the cost, which is rounded to
    // three decimals.
    EXPECT_EQ(scalar("select [单价] from [商品库存] where [商品编号]='P2'"), 10.0 / 3);
    // the debt of 20 raises the payable, the 50 paid leaves the cash account
    EXPECT_EQ(payable(), 120);
    EXPECT_EQ(cash(), 950);
    const auto m = conn().readRow("select [日期],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注] from "
                                    "[现金银行明细] where [单据号]=:n",
                                    {{"n", n}});
    ASSERT_TRUE(m);
    // Cash movements are signed from the account's side: 50 paid out is stored as -50.
    const QStringList expected{"2009-03-01", "现金", "采购进货", "-50", "张三", "甲供货商", "首批"};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ((*m)[i].toString(), expected[i]) << i;
}

TEST_F(TradeDocTest, CostAveragingCases) {
    struct Case {
        const char* what;
        double stock, cost, price, quantity, expectedCost, expectedStock;
    };
    // In the first case -4 + 4 leaves 0, so there is no quantity to divide a value by and the cost
    // stays 3. In the last the old cost of 9 has no stock behind it and drops out: 10 / 3 gives
    // 3.333.
    const Case cases[] = {
        {"negative stock brought to 0 keeps the cost", -4, 3, 5, 4, 3, 0},
        {"stock 10 at 5, 10 for 60", 10, 5, 6, 10, 5.5, 20},
        {"no stock, 3 for 10", 0, 9, 10.0 / 3, 3, 3.333, 3},
    };
    int i = 0;
    for (const auto& c : cases) {
        // Each case has its own product, C0 to C2, so no average builds on an earlier case.
        const QString code = QString("C%1").arg(i++);
        addProduct(code, c.stock, c.cost);
        // Due and paid of 0 keep the balances out of this test. The header's amounts are taken as
        // given and not compared with the sum of the lines.
        SaveTradeDocument(conn(), receipt(0, 0), {line(code, c.price, c.quantity)});
        EXPECT_EQ(product(code).cost, c.expectedCost) << c.what;
        EXPECT_EQ(product(code).stock, c.expectedStock) << c.what;
    }
}

TEST_F(TradeDocTest, AProductOnTwoLinesIsAveragedTwice) {
    // Lines post one after the other, each starting from the stock and cost the previous one left.
    // If the second started from 10 at 5 as well, it would give 210 / 30 = 7. The last line also
    // sets the last purchase price, 8.
    SaveTradeDocument(conn(), receipt(0, 0), {line("P1", 6, 10), line("P1", 8, 20)});
    // first 5.5 at 20, then Round(1000 * (20 * 5.5 + 160) / 40) / 1000 = 6.75
    EXPECT_EQ(product("P1").cost, 6.75);
    EXPECT_EQ(product("P1").stock, 40);
    EXPECT_EQ(product("P1").lastPrice, 8);
    EXPECT_EQ(stockRow("P1", "主仓库"), 40);
}

TEST_F(TradeDocTest, PaidAmountsDecideTheCashAndPayable) {
    struct Case {
        const char* what;
        double due, paid, payableAfter, cashAfter;
        int cashRows;
    };
    // The payable moves by due minus paid and the cash by what was paid. With 60 due and 70 paid
    // that is 100 - 10 = 90 and 1000 - 70 = 930.
    const Case cases[] = {
        {"paid 0: no cash row", 60, 0, 160, 1000, 0},
        {"paid equals due: payable untouched", 60, 60, 100, 940, 1},
        {"paid more than due as debt: payable falls", 60, 70, 90, 930, 1},
    };
    for (const auto& c : cases) {
        // Both balances are put back for each case because the cases share one database. Cash rows
        // pile up, so they are counted by document number.
        conn().exec("update [供货商] set [我方应付金额]=100 where [供货商名称]='甲供货商'");
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        const QString n = SaveTradeDocument(conn(), receipt(c.due, c.paid), {line("P1", 6, 10)});
        EXPECT_EQ(payable(), c.payableAfter) << c.what;
        EXPECT_EQ(cash(), c.cashAfter) << c.what;
        EXPECT_EQ(scalar("select count(*) from [现金银行明细] where [单据号]=:n", {{"n", n}}), c.cashRows) << c.what;
    }
}

TEST_F(TradeDocTest, PendingReceiptPostsNothingUntilItsAudit) {
    const auto before = product("P1");
    const QString n = SaveTradeDocument(conn(), receipt(60, 40, kStatePending), {line("P1", 6, 10)});
    EXPECT_EQ(count("进货单号"), 1);   // a pending receipt still takes its number
    EXPECT_EQ(product("P1").stock, before.stock);
    EXPECT_EQ(product("P1").cost, before.cost);
    EXPECT_EQ(payable(), 100);
    EXPECT_EQ(cash(), 1000);

    // the audit posts the stored document, dated with the day of the audit
    {
        // The state change and the posting share one transaction, so an audited state is not kept
        // without its stock and cash effects. The state is updated before the header is read, so
        // that the kind and the posting see an audited document.
        db::Transaction t(conn());
        conn().exec("update [单据汇总] set [状态]='已审核' where [单据号]=:n", {{"n", n}});
        const TradeHeader h = ReadTradeHeader(conn(), n);
        // The last argument is the posting date. It goes to the product's purchase date and the
        // cash row in place of the header's 2009-03-01.
        PostTradeDocument(conn(), tradeKindOf(h), h, ReadTradeLines(conn(), n), "2009-03-05");
        t.commit();
    }
    EXPECT_EQ(product("P1").stock, 20);
    EXPECT_EQ(product("P1").cost, 5.5);
    EXPECT_EQ(product("P1").lastDate, "2009-03-05");
    // The 60 due less 40 paid raises the payable by 20, and the 40 leaves the cash.
    EXPECT_EQ(payable(), 120);
    EXPECT_EQ(cash(), 960);
    EXPECT_EQ(conn().scalar("select [日期] from [现金银行明细] where [单据号]=:n", {{"n", n}}).toString(), "2009-03-05");
    EXPECT_EQ(ReadTradeHeader(conn(), n).number, n);   // auditing keeps the number
}

// ---- the other kinds' signs

TEST_F(TradeDocTest, PurchaseReturnTakesGoodsValueAndPayableBack) {
    // a receipt of 100 with 60 paid and 40 as debt, returned whole
    SaveTradeDocument(conn(), receipt(100, 60), {line("P1", 10, 10)});
    EXPECT_EQ(product("P1").cost, 7.5);     // (50 + 100) / 20
    EXPECT_EQ(payable(), 140);
    EXPECT_EQ(cash(), 940);

    TradeHeader r = makeTradeHeader(TradeKind::PurchaseReturn);
    r.date = "2009-03-02";
    r.party = "甲供货商";
    r.warehouse = "主仓库";
    r.handler = "张三";
    // A return carries negative amounts, so the receipt's own arithmetic takes it back: the
    // payable becomes 140 + (-40) = 100 and the cash 940 - (-60) = 1000.
    r.due = -100;
    r.paid = -60;
    r.debt = -40;   // refund − value
    // Working lines hold positive figures, as in 10 pieces at 10 for 100. The sign of -1 passed
    // below turns quantity and amount into -10 and -100 for the document.
    const auto working = std::vector<WorkingLine>{{1, "商品P1", "个", "", "", 10, 10, 100, "P1"}};
    const QString n = SaveTradeDocument(conn(), r, TradeLinesFromWorking(working, {}, -1));
    EXPECT_EQ(n, "CT0903020001");
    EXPECT_EQ(scalar("select [数量] from [单据明细] where [单据号]=:n", {{"n", n}}), -10);
    EXPECT_EQ(scalar("select [总金额] from [单据明细] where [单据号]=:n", {{"n", n}}), -100);
    EXPECT_EQ(payable(), 100);   // falls by 40
    EXPECT_EQ(cash(), 1000);     // rises by 60
    EXPECT_EQ(scalar("select [金额] from [现金银行明细] where [单据号]=:n", {{"n", n}}), 60);
    const Product p = product("P1");
    EXPECT_EQ(p.stock, 10);
    EXPECT_EQ(p.cost, 5);        // Round(1000 * (20 * 7.5 − 100) / 10) / 1000
    EXPECT_EQ(p.lastPrice, 10);  // a return leaves the last purchase price and date
    EXPECT_EQ(p.lastDate, "2009-03-01");
    EXPECT_EQ(stockRow("P1", "主仓库"), 10);
}

TEST_F(TradeDocTest, ReturnThatEmptiesTheStockKeepsTheCost) {
    const auto working = std::vector<WorkingLine>{{1, "商品P1", "个", "", "", 9, 10, 90, "P1"}};
    TradeHeader r = makeTradeHeader(TradeKind::PurchaseReturn);
    r.date = "2009-03-02";
    r.party = "甲供货商";
    r.warehouse = "主仓库";
    r.due = -90;
    r.paid = -90;
    SaveTradeDocument(conn(), r, TradeLinesFromWorking(working, {}, -1));
    // 10 - 10 leaves no quantity to spread the remaining value of 50 - 90 over, so the old cost is
    // kept rather than divided by zero.
    EXPECT_EQ(product("P1").stock, 0);
    EXPECT_EQ(product("P1").cost, 5);
    // Refund and goods value are both 90, so no debt arises and the payable keeps its seed.
    EXPECT_EQ(payable(), 100);
}

TEST_F(TradeDocTest, SaleAndCustomerReturnMoveStockSalesTotalsAndReceivable) {
    TradeHeader s = makeTradeHeader(TradeKind::Sale);
    s.date = "2009-03-01";
    s.party = "乙客户";
    // P1 has no row in this warehouse, so the sale has to create one.
    s.warehouse = "二号库";
    s.handler = "李四";
    TradeLine l = line("P1", 10, 3);
    l.discountRate = 0.85;
    // The amount must be worked out again with the rate: 10 * 3 * 0.85 = 25.5. With 20 paid, 5.5
    // remains as debt and lifts the receivable from 50 to 55.5.
    l.amount = LineAmount(10, 3, 0.85);
    s.due = l.amount;
    s.paid = 20;
    s.debt = MoneySub(s.due, s.paid);
    SaveTradeDocument(conn(), s, {l});
    // The product's stock is the total over the warehouses: 10 in the main one and -3 in the
    // second make 7.
    EXPECT_EQ(product("P1").stock, 7);
    EXPECT_EQ(product("P1").cost, 5);   // a sale leaves the cost
    EXPECT_EQ(product("P1").sold, 3);
    EXPECT_EQ(product("P1").soldAmount, 25.5);
    EXPECT_EQ(stockRow("P1", "二号库"), -3);   // no row there before: stock goes negative
    EXPECT_EQ(receivable(), 55.5);
    EXPECT_EQ(cash(), 1020);

    TradeHeader r = makeTradeHeader(TradeKind::CustomerReturn);
    r.date = "2009-03-01";
    r.party = "乙客户";
    r.warehouse = "二号库";
    r.due = -25.5;
    r.paid = -20;
    r.debt = -5.5;
    // The copy keeps product, price and discount rate; only quantity and amount change sign, so
    // the return mirrors the sale and brings every figure below back to its seed.
    TradeLine back = l;
    back.quantity = -3;
    back.amount = -25.5;
    EXPECT_EQ(SaveTradeDocument(conn(), r, {back}), "XT0903010001");
    EXPECT_EQ(product("P1").stock, 10);
    EXPECT_EQ(product("P1").sold, 0);
    EXPECT_EQ(product("P1").soldAmount, 0);
    EXPECT_EQ(stockRow("P1", "二号库"), 0);
    EXPECT_EQ(receivable(), 50);
    EXPECT_EQ(cash(), 1000);
    // The cash row of a customer return has a type text of its own, 顾客退货, not the header's
    // business type 销售退货. A query on cash rows has to use the former.
    EXPECT_EQ(scalar("select count(*) from [现金银行明细] where [单据类型]='顾客退货' and [金额]=-20"), 1);
}

TEST_F(TradeDocTest, PaymentsReceiptsAndOpeningBalances) {
    TradeHeader pay = makeTradeHeader(TradeKind::SupplierPayment);
    pay.description = "现金";
    pay.date = "2009-03-01";
    pay.party = "甲供货商";
    pay.paid = 30;
    // Nothing is due on a payment, so the debt is 0 - 30 and lowers the payable from 100 to 70.
    pay.debt = -30;
    EXPECT_EQ(SaveTradeDocument(conn(), pay, {}), "GF0903010001");
    EXPECT_EQ(payable(), 70);
    EXPECT_EQ(cash(), 970);

    TradeHeader rec = makeTradeHeader(TradeKind::CustomerReceipt);
    // A receipt by cheque still moves the 现金 account: 970 + 20 = 990.
    rec.description = "支票";
    rec.date = "2009-03-01";
    rec.party = "乙客户";
    rec.paid = 20;
    rec.debt = -20;
    EXPECT_EQ(SaveTradeDocument(conn(), rec, {}), "KF0903010001");
    EXPECT_EQ(receivable(), 30);
    EXPECT_EQ(cash(), 990);
    EXPECT_EQ(scalar("select [金额] from [现金银行明细] where [单据类型]='收款单收款'"), 20);

    // the opening balance is written with the party; its document posts nothing
    TradeHeader open = makeTradeHeader(TradeKind::OpeningPayable);
    open.date = "2009-03-01";
    open.party = "甲供货商";
    open.due = 800;
    open.debt = 800;
    // The serial is 0002 because opening payables share the GF numbers with supplier payments, and
    // the payment above took 0001. Were the document posted, the payable would rise to 870.
    EXPECT_EQ(SaveTradeDocument(conn(), open, {}), "GF0903010002");
    EXPECT_EQ(payable(), 70);
    EXPECT_EQ(cash(), 990);
}

TEST_F(TradeDocTest, AGivenNumberIsUsedWithoutRegisteringItAgain) {
    TradeHeader held = makeTradeHeader(TradeKind::HeldRetailSale);
    held.date = "2009-03-01";
    held.party = "普通客户";
    held.warehouse = "主仓库";
    const QString n = SaveTradeDocument(conn(), held, {line("P1", 2, 1)});
    EXPECT_EQ(product("P1").stock, 10);   // a held sale posts nothing
    // Lines and header go, but the entry in 销售单号 stays, so the number remains taken while the sale
    // is completed.
    conn().exec("delete from [单据明细] where [单据号]=:n", {{"n", n}});
    conn().exec("delete from [单据汇总] where [单据号]=:n", {{"n", n}});

    TradeHeader sale = makeTradeHeader(TradeKind::Sale);
    // A header that already has a number keeps it, and no new one is reserved; the count of 1
    // below would otherwise be 2.
    sale.number = n;
    sale.date = "2009-03-01";
    sale.party = "普通客户";
    sale.warehouse = "主仓库";
    sale.due = sale.paid = 2;
    EXPECT_EQ(SaveTradeDocument(conn(), sale, {line("P1", 2, 1)}), n);
    EXPECT_EQ(count("销售单号"), 1);
    EXPECT_EQ(product("P1").stock, 9);
}

// ---- failures leave every table as it was

TEST_F(TradeDocTest, MissingProductPartyOrCashAccountWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(db::Connection&)> setup;
        std::vector<TradeLine> lines;
        const char* message;
    };
    // The cases run in this order on one database, and what a setup deletes stays deleted for the
    // next. The unknown product stands on the second line, so a valid first line must leave no
    // trace either.
    const std::vector<Case> cases = {
        {"missing product on the second line", [](db::Connection&) {}, {line("P1", 6, 10), line("NOPE", 1, 1)}, "NOPE"},
        {"missing supplier",
         [](db::Connection& c) { c.exec("delete from [供货商] where [供货商名称]='甲供货商'"); },
         {line("P1", 6, 10)},
         "甲供货商"},
        {"missing cash account",
         [](db::Connection& c) {
             // Brings back the supplier the previous case deleted, so that the cash account is the
             // only thing missing.
             c.exec("insert or ignore into [供货商] ([供货商名称],[我方应付金额]) values('甲供货商',100)");
             c.exec("delete from [帐户信息] where [现金及银行]='现金'");
         },
         {line("P1", 6, 10)},
         "现金"},
    };
    for (const auto& c : cases) {
        c.setup(conn());
        // Taken after the setup, so the setup's own deletions do not count as a difference.
        const QStringList before = snapshot();
        try {
            // The paid amount must not be 0 here: with nothing paid no cash row is written, and
            // the third case relies on the cash account being needed.
            SaveTradeDocument(conn(), receipt(60, 50), c.lines);
            ADD_FAILURE() << c.what << ": saved";
        } catch (const db::Error& e) {
            EXPECT_TRUE(e.text().contains(c.message)) << c.what << ": " << e.text().toStdString();
        }
        EXPECT_EQ(snapshot(), before) << c.what;
        // An open transaction left behind would swallow the next case's setup and writes.
        EXPECT_FALSE(conn().inTransaction()) << c.what;
    }
}

TEST_F(TradeDocTest, AFailureInTheMiddleOfThePostingRollsEverythingBack) {
    // the second line's stock row refuses, after lines, header, payable, cash and the first line were written
    conn().exec("create temp trigger refuse before insert on [商品库存] when new.[商品编号]='P2' "
                "begin select raise(abort, 'injected failure'); end");
    // P2 has no stock row, so its posting must insert one and meets the trigger. P1 only updates
    // its row and gets through, which leaves real changes to undo.
    const QStringList before = snapshot();
    EXPECT_THROW(SaveTradeDocument(conn(), receipt(90, 50), {line("P1", 6, 10), line("P2", 10, 3)}), db::Error);
    EXPECT_EQ(snapshot(), before);
    // inside a caller's own transaction the failure takes the caller's whole action back, even when the
    // caller catches it and goes on: its commit refuses and every table is as it was
    const QStringList everyTableBefore = everyTable();
    {
        db::Transaction outer(conn());
        // Reserved inside the outer transaction, so the registered number has to vanish with the
        // rest; the count of 进货单号 is 0 at the end.
        const QString n = ReserveDocumentNumber(conn(), DocumentFamily::PurchaseReceipt, QDate(2009, 3, 1));
        TradeHeader h = receipt(90, 50);
        h.number = n;
        EXPECT_THROW(PostTradeDocument(conn(), TradeKind::PurchaseReceipt, h, {line("P1", 6, 10), line("P2", 10, 3)}),
                     db::Error);
        // This insert raises no error by itself. It stands for a caller that carries on after the
        // failure, and its header must not survive either.
        InsertTradeHeader(conn(), h);
        EXPECT_THROW(outer.commit(), db::Error);
        // Checked while outer still exists: the refused commit itself has ended the transaction,
        // not the end of the scope.
        EXPECT_FALSE(conn().inTransaction());
    }
    EXPECT_EQ(everyTable(), everyTableBefore);
    EXPECT_EQ(count("进货单号"), 0);
    EXPECT_EQ(product("P1").stock, 10);
    EXPECT_EQ(payable(), 100);
    EXPECT_EQ(cash(), 1000);
}

TEST_F(TradeDocTest, TheDaysLastNumberRefusesTheSave) {
    // Takes the highest four-digit serial of the day. There is no next one, so the save must fail
    // instead of starting over or growing a digit.
    conn().exec("insert into [进货单号] values('2009-03-01','CJ0903019999')");
    const QStringList before = snapshot();
    EXPECT_THROW(SaveTradeDocument(conn(), receipt(60, 60), {line("P1", 6, 10)}), db::Error);
    EXPECT_EQ(snapshot(), before);
}

TEST_F(TradeDocTest, ReadingAnUnknownDocumentFails) {
    // A missing header is an error, but missing lines are just an empty list, since a document may
    // have none. Use the header to find out whether a document exists.
    EXPECT_THROW(ReadTradeHeader(conn(), "CJ0000000000"), db::Error);
    EXPECT_TRUE(ReadTradeLines(conn(), "CJ0000000000").empty());
}

// ---- working tables

class WorkingTableTest : public TradeDocTest {};

TEST_F(WorkingTableTest, AppendNumbersLinesAndWritesByPosition) {
    for (auto t : {WorkingTable::Lines, WorkingTable::Basket}) {
        EmptyWorkingTable(conn(), t);
        // The serial passed in, 99 here and 0 below, is ignored; the row gets the number of rows
        // plus one, which is also returned.
        EXPECT_EQ(AppendWorkingLine(conn(), t, {99, "甲", "个", "大", "红", 1.5, 2, 3, "A1"}), 1);
        EXPECT_EQ(AppendWorkingLine(conn(), t, {0, "乙", "箱", "", "", 2, 1, 2, "B2"}), 2);
        db::Dataset ds(&conn(), "select * from [" + workingTableName(t) + "]");
        ds.open();
        ASSERT_EQ(ds.recordCount(), 2);
        const QStringList expected{"1", "甲", "个", "大", "红", "1.5", "2", "3", "A1"};
        for (int i = 0; i < 9; ++i) EXPECT_EQ(ds.field(i).toString(), expected[i]) << i;
        const auto lines = ReadWorkingLines(conn(), t);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_EQ(lines[1].serial, 2);
        EXPECT_EQ(lines[1].productCode, "B2");
        EXPECT_EQ(lines[1].unit, "箱");
        EmptyWorkingTable(conn(), t);
        EXPECT_TRUE(ReadWorkingLines(conn(), t).empty());
    }
}

TEST_F(WorkingTableTest, RemovingALineRenumbersTheRest) {
    EmptyWorkingTable(conn(), WorkingTable::Lines);
    for (const char* code : {"A", "B", "C", "D"})
        AppendWorkingLine(conn(), WorkingTable::Lines, {0, code, "", "", "", 1, 1, 1, code});
    db::Dataset ds(&conn(), "select * from [临时单据]");
    ds.open();
    // Record numbers start at 1, so this selects B.
    ds.setRecNo(2);
    EXPECT_TRUE(RemoveWorkingLine(ds));
    auto lines = ReadWorkingLines(conn(), WorkingTable::Lines);
    ASSERT_EQ(lines.size(), 3u);
    const char* codes[] = {"A", "C", "D"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(lines[i].serial, i + 1);
        EXPECT_EQ(lines[i].productCode, codes[i]);
    }
    // a line appended afterwards follows without a gap
    EXPECT_EQ(AppendWorkingLine(conn(), WorkingTable::Lines, {0, "E", "", "", "", 1, 1, 1, "E"}), 4);
    // E was added through the connection and not through this dataset, which has to read the table
    // again to include it.
    ds.refresh();
    // Each removal also takes the row out of the open dataset, which is what lets the loop end.
    ds.first();
    while (!ds.isEmpty()) RemoveWorkingLine(ds);
    EXPECT_TRUE(ReadWorkingLines(conn(), WorkingTable::Lines).empty());
}

TEST_F(WorkingTableTest, RemovingFromAClosedOrEmptyTableDoesNothing) {
    EmptyWorkingTable(conn(), WorkingTable::Lines);
    db::Dataset ds(&conn(), "select * from [临时单据]");
    // The dataset has not been opened yet; after open() the same call meets an empty table. Both
    // return false and raise no error.
    EXPECT_FALSE(RemoveWorkingLine(ds));
    ds.open();
    EXPECT_FALSE(RemoveWorkingLine(ds));
}

TEST_F(WorkingTableTest, WorkingLinesBecomeDocumentLines) {
    const std::vector<WorkingLine> w{{1, "甲", "个", "大", "红", 1.5, 2, 3, "A1"}};
    const auto plain = TradeLinesFromWorking(w, "CJ1");
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0].number, "CJ1");
    EXPECT_EQ(plain[0].productCode, "A1");
    EXPECT_EQ(plain[0].model, "大");
    EXPECT_EQ(plain[0].colour, "红");
    EXPECT_EQ(plain[0].discountRate, 1);
    EXPECT_EQ(plain[0].quantity, 2);
    // The sign applies to quantity and amount but not to price, so the product still holds: 1.5 *
    // -2 = -3.
    const auto negated = TradeLinesFromWorking(w, "CT1", -1);
    EXPECT_EQ(negated[0].quantity, -2);
    EXPECT_EQ(negated[0].amount, -3);
    EXPECT_EQ(negated[0].price, 1.5);
}

}  // namespace
