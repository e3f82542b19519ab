/*
 * Deletes trade documents and compares the books before and after. A DeleteDocumentTest case
 * writes its documents first, then loads the accounts window through windowFor, selects a row if
 * the newest is not wanted, and presses the delete button while ScriptedUi answers the dialogs.
 * The results are read back as differences between two figures() snapshots, or as two DumpBooks
 * lists that must be equal. BooksChainTest inherits the same seed data but saves real documents
 * and calls DeleteTradeDocumentFromBooks without a window, checking after each deletion that the
 * books balance. The windows come from forms::get and the operator is application-wide, so
 * TearDown has to reset what a test leaves there.
 */
#include <gtest/gtest.h>

#include <QDate>

#include "accounts/accountswindow.h"
#include "accounts/deletedocument.h"
#include "accountsrows.h"
#include "app/checkright.h"
#include "app/commands.h"
#include "app/gzrysingle.h"
#include "app/openers.h"
#include "app/session.h"
#include "bookscheck.h"
#include "data/numbering.h"
#include "data/tradedoc.h"
#include "harness/partyrows.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

using accountsrows::addDoc;
using accountsrows::Doc;
using K = TradeKind;

namespace {

const QString kSupplier = QStringLiteral("甲供货商");
const QString kCustomer = QStringLiteral("乙客户");
const QString kBank = QStringLiteral("工行");

// Snapshot of what a deletion may move, plus three values it must leave alone: cost, lastPrice and
// receiptDate. The last two are kept as text, so the comparison sees the stored value without any
// numeric rounding.
struct Figures {
    double stockRow = 0, total = 0, sold = 0, soldAmount = 0, cost = 0, supplier = 0, customer = 0, cash = 0, bank = 0;
    QString lastPrice, receiptDate;
};

class DeleteDocumentTest : public SchemaDbTest {
protected:
    // The base SetUp runs first because every statement below needs its connection. The super user
    // is set so that the right check does not stop the delete button; the one test about rights
    // changes the operator itself.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
        partytest::addSupplier(conn(), kSupplier, {}, {}, 500);
        partytest::addCustomer(conn(), kCustomer, {}, {}, 500);
        // P2 gets no stock row below. The tests rely on that gap to reach the path where the
        // deletion inserts a stock row instead of updating one.
        for (const char* p : {"P1", "P2"}) productrows::addProduct(conn(), p, QString::fromUtf8(p) + "名");
        // The total of 13 has to agree with the two stock rows that follow, 3 in 主仓库 and 10 in
        // 二仓库. The other values are non-zero so that an unwanted reset would show up.
        conn().exec("update [商品信息] set [库存数量]=13,[成本价]=5,[最近进价]=6,[进货日期]='2024-01-02',"
                    "[销售总数]=20,[销售总额]=400 where [商品编号]='P1'");
        productrows::addStock(conn(), "P1", "主仓库", 3);
        productrows::addStock(conn(), "P1", "二仓库", 10);
        // An update is enough for 现金 because its account row is there from the schema; 工行 has to
        // be inserted.
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        conn().exec("insert into [帐户信息] ([现金及银行],[累计余额],[备注]) values('工行',300,'')");
    }
    // The operator outlives the test, so it is cleared here; otherwise the next test would start
    // with this one's rights.
    void TearDown() override {
        accountsrows::closePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // The key is bound as :k, so each statement passed in must use exactly that parameter name.
    double number(const QString& sql, const QString& key) { return conn().scalar(sql, {{"k", key}}).toDouble(); }

    // Reads P1, the two seeded parties and both accounts. Only the 主仓库 row goes into stockRow,
    // while total covers the product across warehouses, so a deletion that hits the wrong
    // warehouse changes total but not stockRow.
    Figures figures() {
        Figures f;
        f.stockRow = number("select [数量] from [商品库存] where [商品编号]=:k and [收货仓库]='主仓库'", "P1");
        f.total = number("select [库存数量] from [商品信息] where [商品编号]=:k", "P1");
        f.sold = number("select [销售总数] from [商品信息] where [商品编号]=:k", "P1");
        f.soldAmount = number("select [销售总额] from [商品信息] where [商品编号]=:k", "P1");
        f.cost = number("select [成本价] from [商品信息] where [商品编号]=:k", "P1");
        f.supplier = number("select [我方应付金额] from [供货商] where [供货商名称]=:k", kSupplier);
        f.customer = number("select [我方应收金额] from [客户] where [客户名称]=:k", kCustomer);
        f.cash = number("select [累计余额] from [帐户信息] where [现金及银行]=:k", "现金");
        f.bank = number("select [累计余额] from [帐户信息] where [现金及银行]=:k", kBank);
        f.lastPrice = conn().scalar("select [最近进价] from [商品信息] where [商品编号]='P1'").toString();
        f.receiptDate = conn().scalar("select [进货日期] from [商品信息] where [商品编号]='P1'").toString();
        return f;
    }

    // Writes the movement row alone and leaves the account's running balance as it is. Money out
    // is passed as a negative amount, for example -80 for a paid receipt.
    void addCash(const QString& number, const QString& account, double amount) {
        conn().exec("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
                    "values('2024-03-05',:d,:a,'x',:m,'','','')",
                    {{"d", number}, {"a", account}, {"m", amount}});
    }

    // The table name is put in as text because SQL cannot bind an identifier; the document number
    // is still bound.
    int rowsOf(const QString& table, const QString& number) {
        return conn().scalar(QStringLiteral("select count(*) from [%1] where [单据号]=:d").arg(table), {{"d", number}}).toInt();
    }

    // Returns the shared form for that side with its list freshly queried, so documents must be
    // written before this call. The range is the whole year that holds the documents' dates. The
    // cast gives both branches of the conditional one common type, since the two forms are
    // different classes.
    static AccountsWindow& windowFor(PartyKind side) {
        AccountsWindow& w = side == PartyKind::Supplier ? static_cast<AccountsWindow&>(forms::get<TwlzwghsForm>())
                                                        : forms::get<TwlzwkhForm>();
        w.Prepare();
        w.FromDate[0]->setDateText("2024-01-01");
        w.ToDate[0]->setDateText("2024-12-31");
        w.BitBtn1Click();
        return w;
    }

    // Selects the document in its window and presses 删除单据, answering the confirmation with `answer`.
    void deleteThroughWindow(PartyKind side, const QString& number, const QString& confirmation,
                             ui::Answer answer = ui::Answer::Ok) {
        AccountsWindow& w = windowFor(side);
        // A failed ASSERT leaves only this helper, not the calling test, which then goes on to its
        // own comparisons. The number is streamed to show which document was not listed.
        ASSERT_TRUE(w.side().list().locate("单号", number)) << number.toStdString();
        // locate moves the current row from code, so the click handler is called by hand to make
        // the window follow the selection.
        w.DBGrid1CellClick();
        // The scripted answer has to be in place before the button handler runs, because the
        // handler waits for the confirmation dialog.
        ScriptedUi ui;
        ui.expectMessage(confirmation).icon(ui::Icon::Question).buttons(ui::Buttons::OkCancel).title("提示信息").answer(answer);
        w.SpeedButton3Click();
    }
};

struct Line {
    const char* code;
    double qty, amount;
};
struct Cash {
    const char* account;
    double amount;
};
// One table row: the document, its goods lines, its cash movements, the question expected before
// deletion and the resulting change. The lists may be empty, as for an opening balance, which has
// neither goods nor cash.
struct Case {
    const char* what;
    Doc doc;
    std::vector<Line> lines;
    std::vector<Cash> cash;
    const char* confirmation;
    struct {
        // Each value is the figure after the deletion minus the figure before, so it has the
        // opposite sign of what the document did. Initialisation is by position, so reordering
        // these fields would silently shift the expectations.
        double stockRow, total, sold, soldAmount, supplier, customer, cash, bank;
    } change;   // expected differences
};

// The question depends on what the deletion does to stock: receipts and customer returns reduce
// it, purchase returns and sales increase it. Payments and openings move no goods and share one
// text per side.
const char* kReceiptText = "说明：删除该单后库存将减少，原进货操作将撤销！\r\r确定删除吗？";
const char* kPurchaseReturnText = "说明：删除该单后库存将增加，原退货操作将撤销！\r\r确定删除吗？";
const char* kSupplierOtherText = "说明：删除该单后与该供货商的往来帐务将发生变化！\r\r确定删除吗？";
const char* kSaleText = "说明：删除该单后库存将增加，原销售业务将撤销！\r\r确定删除吗？";
const char* kCustomerReturnText = "说明：删除该单后库存将减少，原退货业务将撤销！\r\r确定删除吗？";
const char* kCustomerOtherText = "说明：删除该单后与该客户的往来帐务将发生变化！\r\r确定删除吗？";

// Checks each kind for the exact reversal, for values that must not move, and for leftover rows in
// the three document tables.
TEST_F(DeleteDocumentTest, EachKindIsTakenBackOnStockBalancesAndEveryCashRowAndLeavesNothingBehind) {
    // The numbers after the kind are due, paid, debt and discount. The first receipt has 100 due,
    // 80 paid and 20 owed for 10 pieces, so its deletion gives stock -10, supplier -20 and cash
    // +80. Returns carry negative quantities and amounts, so taking back -4 pieces adds 4. The
    // payment on two accounts shows that money goes back by cash row, 30 to 工行 and 20 to 现金, and
    // not by the paid total of 50.
    const std::vector<Case> cases = {
        {"receipt with debt", {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 80, 20, 0},
         {{"P1", 10, 100}}, {{"现金", -80}}, kReceiptText, {-10, -10, 0, 0, -20, 0, 80, 0}},
        {"receipt with discount", {"CJ2403050002", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 80, 0, 20},
         {{"P1", 10, 100}}, {{"现金", -80}}, kReceiptText, {-10, -10, 0, 0, 0, 0, 80, 0}},
        {"purchase return", {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -100, -80, -20, 0},
         {{"P1", -4, -40}}, {{"现金", 80}}, kPurchaseReturnText, {4, 4, 0, 0, 20, 0, -80, 0}},
        {"payment", {"GF2403070001", "2024-03-07", "甲供货商", K::SupplierPayment, 0, 50, -50, 0, "现金"},
         {}, {{"现金", -50}}, kSupplierOtherText, {0, 0, 0, 0, 50, 0, 50, 0}},
        {"payment booked on two accounts", {"GF2403070002", "2024-03-07", "甲供货商", K::SupplierPayment, 0, 50, -50, 0, "转帐"},
         {}, {{"工行", -30}, {"现金", -20}}, kSupplierOtherText, {0, 0, 0, 0, 50, 0, 20, 30}},
        {"opening payable", {"GF2403010001", "2024-03-01", "甲供货商", K::OpeningPayable, 200, 0, 200, 0},
         {}, {}, kSupplierOtherText, {0, 0, 0, 0, -200, 0, 0, 0}},
        {"sale", {"XS2403050001", "2024-03-05", "乙客户", K::Sale, 100, 70, 30, 0},
         {{"P1", 5, 100}}, {{"现金", 70}}, kSaleText, {5, 5, -5, -100, 0, -30, -70, 0}},
        {"retail sale", {"XS2403050002", "2024-03-05", "乙客户", K::Sale, 60, 60, 0, 0},
         {{"P1", 3, 60}}, {{"现金", 60}}, kSaleText, {3, 3, -3, -60, 0, 0, -60, 0}},
        {"customer return", {"XT2403060001", "2024-03-06", "乙客户", K::CustomerReturn, -40, -40, 0, 0},
         {{"P1", -2, -40}}, {{"现金", -40}}, kCustomerReturnText, {-2, -2, 2, 40, 0, 0, 40, 0}},
        {"receipt from the customer", {"KF2403070001", "2024-03-07", "乙客户", K::CustomerReceipt, 0, 50, -50, 0, "现金"},
         {}, {{"现金", 50}}, kCustomerOtherText, {0, 0, 0, 0, 0, 50, -50, 0}},
        {"opening receivable", {"KF2403010001", "2024-03-01", "乙客户", K::OpeningReceivable, 200, 0, 200, 0},
         {}, {}, kCustomerOtherText, {0, 0, 0, 0, 0, -200, 0, 0}},
    };
    // The cases share one database and are not reset in between, so P1's stock drifts from case to
    // case (3, then -7 after the first). Only differences are compared for that reason.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        addDoc(conn(), c.doc);
        for (const Line& l : c.lines) accountsrows::addLine(conn(), c.doc.number, l.code, l.qty, l.amount);
        for (const Cash& m : c.cash) addCash(c.doc.number, m.account, m.amount);
        // Taken after the document's rows are written, so that the difference holds the effect of
        // the deletion alone.
        const Figures before = figures();
        // The kind decides which window lists the document, supplier or customer.
        const PartyKind side = tradeKindValues(c.doc.kind).party;
        deleteThroughWindow(side, c.doc.number, c.confirmation);
        const Figures after = figures();
        EXPECT_DOUBLE_EQ(after.stockRow - before.stockRow, c.change.stockRow);
        EXPECT_DOUBLE_EQ(after.total - before.total, c.change.total);
        EXPECT_DOUBLE_EQ(after.sold - before.sold, c.change.sold);
        EXPECT_DOUBLE_EQ(after.soldAmount - before.soldAmount, c.change.soldAmount);
        // Cost, last purchase price and receipt date stay put even when a receipt is deleted: the
        // deletion takes back quantities and money, not the price history.
        EXPECT_DOUBLE_EQ(after.cost, before.cost);
        EXPECT_EQ(after.lastPrice, before.lastPrice);
        EXPECT_EQ(after.receiptDate, before.receiptDate);
        EXPECT_DOUBLE_EQ(after.supplier - before.supplier, c.change.supplier);
        EXPECT_DOUBLE_EQ(after.customer - before.customer, c.change.customer);
        EXPECT_DOUBLE_EQ(after.cash - before.cash, c.change.cash);
        EXPECT_DOUBLE_EQ(after.bank - before.bank, c.change.bank);
        for (const char* t : {"单据汇总", "单据明细", "现金银行明细"}) EXPECT_EQ(rowsOf(t, c.doc.number), 0) << t;
        // windowFor queries again, so this proves that the document is gone from a newly built
        // list and not just from the one on screen.
        EXPECT_FALSE(windowFor(side).side().list().locate("单号", c.doc.number));
        // The second warehouse is not in the snapshot, so it is checked here; it keeps its 10
        // through all the cases.
        EXPECT_EQ(conn().scalar("select [数量] from [商品库存] where [商品编号]='P1' and [收货仓库]='二仓库'").toDouble(), 10);
    }
}

// Stock may go below zero: 3 in the warehouse minus the 10 received gives -7, and the deletion is
// not refused. P2 has no row in 主仓库, so one is created to carry its -10.
TEST_F(DeleteDocumentTest, AReceiptOfTenIntoAWarehouseHoldingThreeLeavesMinusSevenAndAMissingRowIsInserted) {
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 150, 150, 0, 0});
    accountsrows::addLine(conn(), "CJ2403050001", "P1", 10, 100);
    accountsrows::addLine(conn(), "CJ2403050001", "P2", 10, 50);
    deleteThroughWindow(PartyKind::Supplier, "CJ2403050001", kReceiptText);
    EXPECT_EQ(conn().scalar("select [数量] from [商品库存] where [商品编号]='P1' and [收货仓库]='主仓库'").toDouble(), -7);
    const auto row = conn().readRow("select [期初库存],[数量],[单价] from [商品库存] where [商品编号]='P2' and [收货仓库]='主仓库'");
    // Guards the dereferences below; without an inserted row there would be nothing to read.
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0].toDouble(), 0);
    EXPECT_EQ((*row)[1].toDouble(), -10);
    // The new row's price of 5 agrees with the line, 50 for 10 pieces, and its opening stock stays
    // 0 so that the shortage shows only in the quantity.
    EXPECT_EQ((*row)[2].toDouble(), 5);
    EXPECT_EQ(conn().scalar("select [库存数量] from [商品信息] where [商品编号]='P2'").toDouble(), -10);
}

// Neither the customer 丙客户 nor the product GONE is in the seed data. The deletion must pass over
// both and still return P1's 5 pieces, take the 100 back out of 现金 and remove the document.
TEST_F(DeleteDocumentTest, ALineOfAGoneProductMakesNoStockRowAndAGonePartyIsSkipped) {
    addDoc(conn(), {"XS2403050001", "2024-03-05", "丙客户", K::Sale, 150, 100, 50, 0});
    accountsrows::addLine(conn(), "XS2403050001", "GONE", 2, 50);
    accountsrows::addLine(conn(), "XS2403050001", "P1", 5, 100);
    addCash("XS2403050001", "现金", 100);
    const Figures before = figures();
    deleteThroughWindow(PartyKind::Customer, "XS2403050001", kSaleText);
    // Both tables are checked because a return of goods that inserts rows when none exist, as it
    // does for P2's stock, could otherwise bring a removed product back.
    EXPECT_EQ(conn().scalar("select count(*) from [商品库存] where [商品编号]='GONE'").toInt(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from [商品信息] where [商品编号]='GONE'").toInt(), 0);
    const Figures after = figures();
    EXPECT_DOUBLE_EQ(after.stockRow - before.stockRow, 5);
    EXPECT_DOUBLE_EQ(after.cash - before.cash, -100);
    EXPECT_EQ(rowsOf("单据汇总", "XS2403050001"), 0);
    EXPECT_EQ(rowsOf("单据明细", "XS2403050001"), 0);
}

// The loan row has a lent quantity of 0, meaning nothing is still out. Deleting the sale puts 5
// pieces into the warehouse and must not raise that quantity again.
TEST_F(DeleteDocumentTest, ALoanTurnedIntoASaleBringsItsGoodsBackAndTheLoanStaysClosed) {
    conn().exec("insert into [借货单明细] ([客户名称],[借出日期],[单据号],[商品编号],[借出数量],[出货仓库]) "
                "values('乙客户','2024-03-01','JH2403010001','P1',0,'主仓库')");
    addDoc(conn(), {"XS2403050003", "2024-03-05", "乙客户", K::Sale, 100, 100, 0, 0});
    accountsrows::addLine(conn(), "XS2403050003", "P1", 5, 100);
    addCash("XS2403050003", "现金", 100);
    // The full row is kept and compared column by column later, so a change to any field of the
    // loan counts as a failure.
    const auto loan = conn().readRow("select * from [借货单明细]");
    const Figures before = figures();
    deleteThroughWindow(PartyKind::Customer, "XS2403050003", kSaleText);
    EXPECT_DOUBLE_EQ(figures().stockRow - before.stockRow, 5);
    EXPECT_EQ(conn().readRow("select * from [借货单明细]"), loan);
}

// DumpBooks is compared as a whole here, because after Cancel no table may differ, not just the
// figures a deletion would move.
TEST_F(DeleteDocumentTest, CancelChangesNothingAndTheListStays) {
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 80, 20, 0});
    accountsrows::addLine(conn(), "CJ2403050001", "P1", 10, 100);
    addCash("CJ2403050001", "现金", -80);
    const QStringList before = bookscheck::DumpBooks(conn());
    deleteThroughWindow(PartyKind::Supplier, "CJ2403050001", kReceiptText, ui::Answer::Cancel);
    EXPECT_EQ(bookscheck::DumpBooks(conn()), before);
    // The form is fetched directly and not through windowFor, which would query again and hide a
    // list that had lost the row.
    EXPECT_TRUE(forms::get<TwlzwghsForm>().side().list().locate("单号", "CJ2403050001"));
}

// Uses SaveTradeDocument so that the numbers come from the real numbering. Two deletions in a row
// test where the selection goes: first to the remaining document, then to nothing.
TEST_F(DeleteDocumentTest, TheNextDocumentBecomesCurrentAndTheNumberIsNotOfferedAgain) {
    const QDate day(2024, 3, 5);
    TradeHeader h = makeTradeHeader(K::PurchaseReceipt);
    h.date = "2024-03-05";
    h.party = kSupplier;
    h.warehouse = "主仓库";
    // Due equals paid, so each receipt leaves no debt and the supplier's balance plays no part in
    // this test.
    h.due = h.paid = 10;
    TradeLine l;
    l.productCode = "P1";
    l.quantity = 1;
    l.price = l.amount = 10;
    const QString first = SaveTradeDocument(conn(), h, {l});
    const QString second = SaveTradeDocument(conn(), h, {l});
    AccountsWindow& w = windowFor(PartyKind::Supplier);
    ASSERT_EQ(w.CurrentDocument()->number, second);   // newest first
    ScriptedUi ui;
    ui.expectMessage(kReceiptText).answer(ui::Answer::Ok);
    w.SpeedButton3Click();
    ASSERT_TRUE(w.CurrentDocument());
    EXPECT_EQ(w.CurrentDocument()->number, first);
    EXPECT_EQ(w.Label5->text(), first + "  " + kSupplier);
    // The lines shown must belong to the new current document; it was saved with one line, hence
    // one record.
    EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 1);
    // A next number worked out from the documents that remain would offer the deleted one again,
    // so the numbering has to remember numbers already given out.
    EXPECT_NE(NextDocumentNumber(conn(), DocumentFamily::PurchaseReceipt, day), second);
    ui.expectMessage(kReceiptText).answer(ui::Answer::Ok);
    // No row is selected in between: the button acts on the document that the first deletion made
    // current.
    w.SpeedButton3Click();
    // With the list empty, the caption and the lines must be cleared too, or they would still
    // describe the deleted document.
    EXPECT_FALSE(w.HasDocumentRow());
    EXPECT_EQ(w.Label5->text(), "");
    EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 0);
}

// The operator is granted supplier statistics, but pressing delete asks for a different right. The
// refusal has to come in place of the question, and the books must stay equal.
TEST_F(DeleteDocumentTest, FromTheStatisticsCommandTheRightIsRefusedBeforeAnyConfirmation) {
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 80, 20, 0});
    app::AddOperator("张三", "pw");
    // This is an update, so it relies on AddOperator having created the operator's right rows
    // first.
    conn().exec("update [工作人员操作权限] set [操作权限]=1 where [操作人员]='张三' and [系统功能名称]=:f",
                {{"f", cmd::kSupplierStatistics}});
    app::setCurrentOperator("张三");
    // Taken after the operator and the right are written, so those changes cannot show up as a
    // difference.
    const QStringList before = bookscheck::DumpBooks(conn());
    AccountsWindow& w = windowFor(PartyKind::Supplier);
    ScriptedUi ui;   // a confirmation would fail the test: none is expected
    ui.expectMessage("对不起，您无权进行往来帐务操作！").icon(ui::Icon::Error);
    w.SpeedButton3Click();
    EXPECT_EQ(bookscheck::DumpBooks(conn()), before);
}

// Each statement the deletion writes, refused in its turn by a trigger: the error is shown and every
// table is as it was.
TEST_F(DeleteDocumentTest, AnyRefusedStatementLeavesEveryTableAsItWas) {
    // The document is built to reach every statement in the list below: P1 has a stock row to
    // update, P2 needs an insert, the debt of 50 moves the customer's balance, and two cash rows
    // touch two accounts.
    addDoc(conn(), {"XS2403050001", "2024-03-05", "乙客户", K::Sale, 150, 100, 50, 0});
    accountsrows::addLine(conn(), "XS2403050001", "P1", 5, 100);
    accountsrows::addLine(conn(), "XS2403050001", "P2", 2, 50);   // P2 has no stock row: one is inserted
    addCash("XS2403050001", "现金", 60);
    addCash("XS2403050001", "工行", 40);
    const char* refusals[] = {
        "before update on [商品信息]",  "before update on [商品库存]",  "before insert on [商品库存]",
        "before update on [客户]",      "before update on [帐户信息]",  "before delete on [现金银行明细]",
        "before delete on [单据明细]",  "before delete on [单据汇总]",
    };
    for (const char* when : refusals) {
        SCOPED_TRACE(when);
        // In SQLite, raise(abort) undoes only the statement that fired the trigger and keeps
        // earlier ones in the transaction. The books can therefore match only if the deletion
        // rolls back as a whole. A trigger body takes no bound parameters, so the event is put in
        // as text.
        conn().exec(QStringLiteral("create trigger [refuse] %1 begin select raise(abort, '拒绝'); end").arg(QString::fromUtf8(when)));
        // As every round fails and restores everything, the same document serves all the refusals.
        const QStringList before = bookscheck::DumpBooks(conn());
        AccountsWindow& w = windowFor(PartyKind::Customer);
        ASSERT_TRUE(w.side().list().locate("单号", "XS2403050001"));
        ScriptedUi ui;
        ui.expectMessage(kSaleText).answer(ui::Answer::Ok);
        ui.expectMessageContaining("拒绝").icon(ui::Icon::Error);
        w.SpeedButton3Click();
        EXPECT_EQ(bookscheck::DumpBooks(conn()), before);
        EXPECT_TRUE(w.side().list().locate("单号", "XS2403050001"));
        // The next round reuses the trigger name, and an old trigger left behind would also refuse
        // the wrong statement.
        conn().exec("drop trigger [refuse]");
    }
}

}  // namespace

// ---- the books after a chain of documents and deletions ---------------------------------------------------

namespace {

// Adds a second party on each side and opening entries, so that balances can be recomputed from
// documents and cash rows at any point in the chain.
class BooksChainTest : public DeleteDocumentTest {
protected:
    void SetUp() override {
        DeleteDocumentTest::SetUp();
        partytest::addSupplier(conn(), "丁供货商", {}, {}, 0);
        partytest::addCustomer(conn(), "戊客户", {}, {}, 0);
        // the fixture's balances as openings, so the books hold from the start
        opening(K::OpeningPayable, kSupplier, 500);
        opening(K::OpeningReceivable, kCustomer, 500);
        opening(K::OpeningPayable, "丁供货商", 0);
        // These two rows repeat the seeded account balances, 1000 and 300, as movements; without
        // them the accounts would hold money that no row explains.
        conn().exec("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额]) "
                    "values('2024-01-01','','现金','期初金额',1000),('2024-01-01','','工行','期初金额',300)");
    }

    // An opening has no lines and no payment, so due and debt are both the full amount. It returns
    // the number that SaveTradeDocument gave it.
    QString opening(K kind, const QString& party, double amount) {
        TradeHeader h = makeTradeHeader(kind);
        h.date = "2024-01-01";
        h.party = party;
        h.due = h.debt = amount;
        return SaveTradeDocument(conn(), h, {});
    }

    // Builds and saves one document at a fixed price of 10. Callers pass positive numbers for
    // every kind and the sign is applied here: a return of 3 pieces paid with 30 is stored as
    // quantity -3, due -30 and paid -30.
    QString save(K kind, const QString& party, std::vector<std::pair<QString, double>> goods, double paid,
                 double discount = 0, const QString& origin = {}) {
        const int sign = (kind == K::PurchaseReturn || kind == K::CustomerReturn) ? -1 : 1;
        TradeHeader h = makeTradeHeader(kind);
        h.date = "2024-03-05";
        h.party = party;
        h.warehouse = "主仓库";
        std::vector<TradeLine> lines;
        double due = 0;
        for (const auto& [code, qty] : goods) {
            TradeLine l;
            l.productCode = code;
            l.price = 10;
            l.quantity = sign * qty;
            l.amount = sign * qty * 10;
            due += l.amount;
            lines.push_back(l);
        }
        h.due = due;
        h.paid = sign * paid;
        h.discount = sign * discount;
        // r1 has 14 pieces, so 140 - 100 leaves a debt of 40; r2 has 60 - 50 - 10 = 0. Paying more
        // than is due gives a negative debt, as in s2: 20 - 20 - 5 = -5.
        h.debt = h.due - h.paid - h.discount;
        h.originalNumber = origin;
        // A payment has no goods, so the amounts above are replaced: paying 60 means due 0 and
        // debt -60. The description names the account the money moves on.
        if (kind == K::SupplierPayment || kind == K::CustomerReceipt) {
            h.description = "现金";
            h.due = 0;
            h.paid = paid;
            h.debt = -paid;
        }
        const QString number = SaveTradeDocument(conn(), h, lines);
        // The return mark on the original document is set here by the helper, after the save.
        if (!origin.isEmpty()) conn().exec("update [单据汇总] set [退货]=1 where [单据号]=:d", {{"d", origin}});
        return number;
    }
};

// The balance check runs before the chain, after it and after every single deletion, so a failure
// points to the document that broke the books.
TEST_F(BooksChainTest, AfterAChainOfDocumentsAndOneDeletionOfEachKindTheBooksStillHold) {
    bookscheck::ExpectBooksBalanced(conn());
    const QString r1 = save(K::PurchaseReceipt, kSupplier, {{"P1", 10}, {"P2", 4}}, 100);
    const QString r2 = save(K::PurchaseReceipt, "丁供货商", {{"P2", 6}}, 50, 10);
    const QString r3 = save(K::PurchaseReceipt, kSupplier, {{"P1", 3}}, 30);
    // Returns all 3 pieces of r3 and names it as the origin, which marks r3 as returned.
    const QString whole = save(K::PurchaseReturn, kSupplier, {{"P1", 3}}, 30, 0, r3);
    const QString pr = save(K::PurchaseReturn, "丁供货商", {{"P2", 2}}, 15);
    const QString s1 = save(K::Sale, kCustomer, {{"P1", 5}, {"P2", 1}}, 40);
    const QString s2 = save(K::Sale, "戊客户", {{"P2", 2}}, 20, 5);
    const QString cr = save(K::CustomerReturn, kCustomer, {{"P1", 1}}, 10);
    const QString pay = save(K::SupplierPayment, kSupplier, {}, 60);
    const QString rec = save(K::CustomerReceipt, "戊客户", {}, 15);
    bookscheck::ExpectBooksBalanced(conn());
    // The fixture does not keep the opening numbers, so this one is found by its description;
    // there is just one opening receivable.
    const QString openingDeleted = conn().scalar("select [单据号] from [单据汇总] where [单据说明]='期初应收'").toString();
    for (const QString& number : {r1, whole, s1, cr, pay, rec, openingDeleted}) {
        SCOPED_TRACE(number.toStdString());
        // Calls the books function directly, so no right check or question of the window takes
        // part.
        DeleteTradeDocumentFromBooks(conn(), number);
        bookscheck::ExpectBooksBalanced(conn());
    }
    // the receipt a deleted whole return came from stays marked
    EXPECT_EQ(conn().scalar("select [退货] from [单据汇总] where [单据号]=:d", {{"d", r3}}).toInt(), 1);
    // Three openings and ten saved documents make 13, and seven deletions leave 6.
    EXPECT_EQ(conn().scalar("select count(*) from [单据汇总]").toInt(), 6);   // r2 r3 pr s2 and two openings
    (void)r2; (void)pr; (void)s2;
}

}  // namespace
