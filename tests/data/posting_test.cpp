/*
 * Runs the stock, party balance and cash posting functions against a real database through the
 * fixture's connection, then reads the tables back with plain SQL. Amounts are signed: a positive
 * one raises a quantity or balance, a negative one lowers it. Sums are compared with EXPECT_EQ, so
 * they must match the decimal value and not just come close. The failure tests also check that a
 * refused posting leaves balances and the cash journal as they were. Several expected totals count
 * on the supplier, the customer and the cash account starting at 0.
 */
#include <gtest/gtest.h>

#include "data/posting.h"
#include "db/error.h"
#include "harness/schemadb.h"

namespace {

class PostingTest : public SchemaDbTest {
protected:
    double value(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toDouble(); }
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }
    double payable(const QString& s) {
        return value("select [我方应付金额] from [供货商] where [供货商名称]=:n", {{"n", s}});
    }
    double receivable(const QString& s) {
        return value("select [我方应收金额] from [客户] where [客户名称]=:n", {{"n", s}});
    }
    double cash() { return value("select [累计余额] from [帐户信息] where [现金及银行]='现金'"); }
};

TEST_F(PostingTest, StockChangeAddsToAnExistingRow) {
    // Values go in by position: opening stock 5, quantity 12, price 3.5. The two postings give 12
    // - 4.5 + 0.1 = 7.6. The 9.9 passed with them must not replace the stored 3.5, nor may the
    // opening stock move.
    conn().exec("insert into [商品库存] values('P1','主仓库',5,12,3.5)");
    PostStockChange(conn(), "P1", "主仓库", -4.5, 9.9);
    PostStockChange(conn(), "p1", "主仓库", 0.1, 9.9);   // codes compare as the original did
    EXPECT_DOUBLE_EQ(value("select [数量] from [商品库存] where [商品编号]='P1'"), 7.6);
    EXPECT_EQ(value("select [数量] from [商品库存] where [商品编号]='P1'"), 7.6);   // exact, no float drift
    EXPECT_EQ(value("select [期初库存] from [商品库存] where [商品编号]='P1'"), 5);
    EXPECT_EQ(value("select [单价] from [商品库存] where [商品编号]='P1'"), 3.5);
    EXPECT_EQ(count("商品库存"), 1);
}

TEST_F(PostingTest, StockChangeInsertsAMissingRowPerWarehouse) {
    conn().exec("insert into [商品库存] values('P1','主仓库',5,12,3.5)");
    // The product already has a row, but in another warehouse, so a match on the code alone would
    // be wrong. The new row takes the change as its quantity, the passed price as its price and 0
    // as its opening stock.
    PostStockChange(conn(), "P1", "二号库", -3, 7.25);   // stock may go negative
    EXPECT_EQ(count("商品库存"), 2);
    const auto row = conn().readRow(
        "select [期初库存],[数量],[单价] from [商品库存] where [商品编号]='P1' and [收货仓库]='二号库'", {});
    ASSERT_TRUE(row);
    EXPECT_EQ((*row)[0].toDouble(), 0);
    EXPECT_EQ((*row)[1].toDouble(), -3);
    EXPECT_EQ((*row)[2].toDouble(), 7.25);
    EXPECT_EQ(value("select [数量] from [商品库存] where [收货仓库]='主仓库'"), 12);
}

TEST_F(PostingTest, PartyBalanceMovesTheRightColumnBySignedAmounts) {
    AdjustPartyBalance(conn(), PartyKind::Supplier, "普通供货商", 40);
    AdjustPartyBalance(conn(), PartyKind::Supplier, "普通供货商", -0.1);
    AdjustPartyBalance(conn(), PartyKind::Customer, "普通客户", 0.2);
    AdjustPartyBalance(conn(), PartyKind::Customer, "普通客户", 0.1);
    // 40 - 0.1 gives 39.9. The customer's 0.2 + 0.1 is the telling case: plain double addition
    // yields 0.30000000000000004, which would fail the exact comparison with 0.3.
    EXPECT_EQ(payable("普通供货商"), 39.9);
    EXPECT_EQ(receivable("普通客户"), 0.3);
}

TEST_F(PostingTest, MissingPartyFailsAndChangesNothing) {
    conn().exec("insert into [客户] ([客户名称],[我方应收金额]) values('顾客甲',10)");
    try {
        AdjustPartyBalance(conn(), PartyKind::Supplier, "顾客甲", 5);   // a customer is no supplier
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("供货商“顾客甲”")) << e.text().toStdString();
    }
    EXPECT_THROW(AdjustPartyBalance(conn(), PartyKind::Customer, "无此客户", 5), db::Error);
    EXPECT_THROW(RequireParty(conn(), PartyKind::Customer, "无此客户"), db::Error);
    EXPECT_NO_THROW(RequireParty(conn(), PartyKind::Customer, "顾客甲"));
    EXPECT_EQ(receivable("顾客甲"), 10);
    // an amount of 0 is not posted at all
    EXPECT_NO_THROW(AdjustPartyBalance(conn(), PartyKind::Customer, "无此客户", 0));
}

TEST_F(PostingTest, CashMovementWritesTheRowAndTheBalance) {
    // Counts are taken relative to this one, because a new database already holds an opening row
    // in the cash journal.
    const int before = count("现金银行明细");
    CashMovement m;
    m.date = "2009-03-01";
    m.number = "CJ0903010001";
    m.kind = "采购进货";
    m.amount = -80.5;
    m.handler = "张三";
    m.party = "普通供货商";
    m.remark = "备注一";
    PostCashMovement(conn(), m);
    m.amount = 0.3;
    m.kind = "采购退货";
    PostCashMovement(conn(), m);
    // 0 - 80.5 + 0.3 = -80.2.
    EXPECT_EQ(cash(), -80.2);
    EXPECT_EQ(count("现金银行明细"), before + 2);
    // Both movements carry the same document number, so the row is picked by its kind.
    const auto row = conn().readRow("select [日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注] "
                                      "from [现金银行明细] where [单据类型]='采购进货'",
                                      {});
    ASSERT_TRUE(row);
    // The account name was not set above; it comes from the default in CashMovement.
    const QStringList expected{"2009-03-01", "CJ0903010001", "现金", "采购进货", "-80.5", "张三", "普通供货商", "备注一"};
    for (int i = 0; i < expected.size(); ++i) EXPECT_EQ((*row)[i].toString(), expected[i]) << i;
}

TEST_F(PostingTest, CashMovementOfZeroWritesNothing) {
    const int before = count("现金银行明细");
    CashMovement m;
    m.account = "无此帐户";   // not even looked up
    PostCashMovement(conn(), m);
    EXPECT_EQ(count("现金银行明细"), before);
}

TEST_F(PostingTest, MissingAccountFailsBeforeTheMovementIsWritten) {
    conn().exec("delete from [帐户信息] where [现金及银行]='现金'");
    const int before = count("现金银行明细");
    CashMovement m;
    m.amount = 10;
    m.kind = "商品销售";
    try {
        PostCashMovement(conn(), m);
        FAIL();
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("现金")) << e.text().toStdString();
    }
    EXPECT_EQ(count("现金银行明细"), before);
}

TEST_F(PostingTest, AFailingBalanceUpdateTakesTheMovementBackToo) {
    // The trigger lets the journal insert through and aborts the balance update, so the failure
    // falls between the two writes.
    conn().exec("create temp trigger fail_balance before update on [帐户信息] begin select raise(abort, 'disk full'); end");
    const int before = count("现金银行明细");
    CashMovement m;
    m.amount = 10;
    {
        db::Transaction outer(conn());
        EXPECT_THROW(PostCashMovement(conn(), m), db::Error);
        // a caller that carries on cannot commit the half movement: the whole transaction goes back
        EXPECT_THROW(outer.commit(), db::Error);
    }
    EXPECT_EQ(count("现金银行明细"), before);
    EXPECT_EQ(cash(), 0);
}

}  // namespace
