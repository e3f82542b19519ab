/*
 * Runs the audit of a pending purchase receipt through its windows and checks what reaches the
 * tables. Each test but the last saves a pending receipt, scripts the windows and messages to
 * come, and then opens the audit from the current row of the pending list. The scripts have to be
 * registered before OpenAudit, because they act while the modal window is up. Document state,
 * debt, discount, payable, stock, cost and cash are then read straight from the database and
 * compared with the opening figures of the fixture.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include "app/cecl.h"
#include "app/session.h"
#include "data/numbering.h"
#include "data/tradedoc.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhdjsh.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

namespace {

// Audits driven on a pending receipt written straight through the trade-document core.
class AuditTest : public SchemaDbTest {
protected:
    // The expected values build on these figures: 100 owed to the supplier, 1000 in the cash
    // account, and 10 pieces of P1 at a cost of 2.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator("超级用户");
        purchaserows::addSupplier(conn(), "甲供货商", {}, {}, 100);
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        purchaserows::addProduct(conn(), "P1", "螺丝", 10, 2);
    }

    // A pending receipt of `lines` (code, quantity, amount) with the amount paid.
    QString savePending(const std::vector<std::tuple<QString, double, double>>& lines, double paid) {
        TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
        h.state = kStatePending;
        h.date = "2024-03-01";
        h.party = "甲供货商";
        h.warehouse = "主仓库";
        h.handler = "张三";
        h.operatorName = "超级用户";
        std::vector<TradeLine> out;
        for (const auto& [code, qty, amount] : lines) {
            TradeLine l;
            l.productCode = code;
            l.productName = "螺丝";
            l.quantity = qty;
            l.amount = amount;
            // The price follows from the amount, so 10 pieces for 30 cost 3 each. A quantity of
            // zero can't be used here.
            l.price = amount / qty;
            h.due += amount;
            out.push_back(l);
        }
        h.paid = paid;
        return SaveTradeDocument(conn(), h, out);
    }

    // Opens the audit on the pending list's current row with the paid amount typed, and runs "审核通过".
    void audit(const QString& paid) {
        // Reopening the list brings in the receipt just saved, which OpenAudit needs as the
        // current row.
        forms::get<TcgjhForm>().ReopenPendingList();
        ui.onModal<TcgjhdjshForm>([paid](TcgjhdjshForm& a) {
            // An empty argument keeps the amount the window offers, while "0" types a real zero,
            // so audit({}) and audit("0") are different cases.
            if (!paid.isEmpty()) a.CurrencyEdit1->setText(paid);
            a.BitBtn1->click();
        });
        forms::get<TcgjhdjshForm>().OpenAudit();
    }
    // Answer 1 books the difference as debt, 2 as discount, and 0 returns with nothing clicked.
    // The expected text carries due less paid in four decimals, so 35 paid on 30 reads -5.0000.
    void answerDifference(int answer, const QString& debtChoice) {
        ui.onModal<TceclForm>([answer, debtChoice](TceclForm& f) {
            EXPECT_EQ(f.RadioButton1->text(), debtChoice);
            if (answer == 0) return;
            (answer == 1 ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            f.BitBtn1->click();
        });
    }

    // There is no where clause, so this relies on the test having saved just one document.
    QVariant header(const QString& column) { return conn().scalar("select [" + column + "] from [单据汇总]"); }
    double payable() { return conn().scalar("select [我方应付金额] from [供货商] where [供货商名称]='甲供货商'").toDouble(); }
    int cashRows() { return conn().scalar("select count(*) from [现金银行明细] where [单据类型]='采购进货'").toInt(); }
    double stock() { return conn().scalar("select [库存数量] from [商品信息] where [商品编号]='P1'").toDouble(); }
    double cost() { return conn().scalar("select [成本价] from [商品信息] where [商品编号]='P1'").toDouble(); }

    ScriptedUi ui;
};

TEST_F(AuditTest, PaidEqualToDueAsksNothingAndClearsDebtAndDiscount) {
    savePending({{"P1", 10, 30}}, 30);
    conn().exec("update [单据汇总] set [欠款金额]=5,[优惠金额]=5");   // chosen at save, settled anew
    ui.expectMessage("单据审核完成！");
    audit({});
    EXPECT_EQ(header("状态").toString(), "已审核");
    EXPECT_EQ(header("欠款金额").toDouble(), 0);
    EXPECT_EQ(header("优惠金额").toDouble(), 0);
    EXPECT_EQ(payable(), 100);
    EXPECT_EQ(stock(), 20);
    // 10 at 2 plus the receipt's 30 makes 50 over 20 pieces, or 2.5.
    EXPECT_DOUBLE_EQ(cost(), 2.5);
}

TEST_F(AuditTest, NothingPaidBooksTheWholeAmountAsDebtWithoutACashRow) {
    savePending({{"P1", 10, 30}}, 30);
    answerDifference(1, "该单据我方欠款30.0000元");
    ui.expectMessage("单据审核完成！");
    audit("0");
    EXPECT_EQ(header("欠款金额").toDouble(), 30);
    EXPECT_EQ(payable(), 130);
    EXPECT_EQ(cashRows(), 0);
}

TEST_F(AuditTest, OverpaidAsDiscountStoresTheNegativeDiscount) {
    savePending({{"P1", 10, 30}}, 30);
    answerDifference(2, "该单据我方欠款-5.0000元");
    ui.expectMessage("单据审核完成！");
    audit("35");
    // 30 due less 35 paid is stored as a discount of -5. The payable therefore stays at 100, while
    // the full 35 leaves the cash account.
    EXPECT_EQ(header("优惠金额").toDouble(), -5);
    EXPECT_EQ(payable(), 100);
    EXPECT_EQ(conn().scalar("select [累计余额] from [帐户信息] where [现金及银行]='现金'").toDouble(), 965);
}

TEST_F(AuditTest, CancellingTheDifferenceLeavesEverythingAndTheWindowOpen) {
    savePending({{"P1", 10, 30}}, 30);
    answerDifference(0, "该单据我方欠款10.0000元");
    bool open = false;
    forms::get<TcgjhForm>().ReopenPendingList();
    ui.onModal<TcgjhdjshForm>([&](TcgjhdjshForm& a) {
        a.CurrencyEdit1->setText("20");
        a.BitBtn1->click();
        // Visibility has to be read inside the script, right after the click, since the window is
        // gone once OpenAudit returns. That is why audit() isn't used here.
        open = a.isVisible();
    });
    forms::get<TcgjhdjshForm>().OpenAudit();
    EXPECT_TRUE(open);
    EXPECT_EQ(header("状态").toString(), "待审核");
    EXPECT_EQ(stock(), 10);
    EXPECT_EQ(cashRows(), 0);
}

TEST_F(AuditTest, TwoLinesOfOneProductPostOneAfterTheOther) {
    savePending({{"P1", 10, 30}, {"P1", 20, 100}}, 130);
    ui.expectMessage("单据审核完成！");
    audit({});
    EXPECT_EQ(stock(), 40);
    // first 10 at 30 → 2.5; then 20 at 100 onto 20 at 2.5 → (50 + 100) / 40
    EXPECT_DOUBLE_EQ(cost(), 3.75);
    // The warehouse row holds 30 and not 40, because the fixture's opening 10 pieces are on the
    // product only and have no stock row.
    EXPECT_EQ(conn().scalar("select [数量] from [商品库存] where [商品编号]='P1' and [收货仓库]='主仓库'").toDouble(), 30);
}

TEST_F(AuditTest, AProductDeletedSinceTheSaveStopsTheAuditWithNothingPosted) {
    savePending({{"P1", 10, 30}}, 30);
    conn().exec("delete from [商品信息] where [商品编号]='P1'");
    ui.expectMessage("商品编号“P1”的商品不存在，单据不能过帐！").icon(ui::Icon::Error);
    audit({});
    EXPECT_EQ(header("状态").toString(), "待审核");
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(conn().scalar("select count(*) from [商品库存]").toInt(), 0);
}

TEST_F(AuditTest, AReceiptAuditedMeanwhileIsNotPostedAgain) {
    savePending({{"P1", 10, 30}}, 30);
    forms::get<TcgjhForm>().ReopenPendingList();   // the list still shows it
    // The state changes after the list was read, so the refusal has to come from the stored
    // document and not from the list row. Calling audit() would reopen the list and lose that
    // stale row.
    conn().exec("update [单据汇总] set [状态]='已审核'");
    ui.expectMessageContaining("不能审核").icon(ui::Icon::Error);
    ui.onModal<TcgjhdjshForm>([](TcgjhdjshForm& a) { a.BitBtn1->click(); });
    forms::get<TcgjhdjshForm>().OpenAudit();
    EXPECT_EQ(stock(), 10);
    EXPECT_EQ(cashRows(), 0);
}

TEST_F(AuditTest, WithNoPendingReceiptTheAuditDoesNotOpen) {
    forms::get<TcgjhForm>().ReopenPendingList();
    forms::get<TcgjhdjshForm>().OpenAudit();   // no modal expected
    EXPECT_TRUE(ui.modals().empty());
}

}  // namespace
