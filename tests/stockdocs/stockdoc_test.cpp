/*
 * Runs stock saves through the fixture's connection and reads the tables back. The fixture seeds
 * one more warehouse and three products, and its helpers build a valid document that a test saves
 * as it stands or first spoils in one field. Expected figures are worked out from those seeds, so
 * changing a seed changes the case tables too. Tests of refused or failing saves compare a text of
 * the tables taken before and after. The stocktaking test follows one sheet from pending, through
 * a second save, to applied.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "data/numbering.h"
#include "db/error.h"
#include "harness/schemadb.h"
#include "stockdocs/stockdoc.h"
#include "stockrows.h"

using namespace stockrows;

namespace {

class StockDocTest : public SchemaDbTest {
protected:
    // The seeded figures are product totals only. Each test adds the stock rows it needs, so a
    // warehouse row and the product total can differ: the loss test puts a row of 3 beside a total
    // of 10.
    void SetUp() override {
        SchemaDbTest::SetUp();
        addWarehouse(conn(), "二号库");
        addProduct(conn(), "P1", "螺丝", 10, 12.5);   // total 10, cost 12.5
        addProduct(conn(), "P2", "螺母", 6, 2);
        addProduct(conn(), "H", "套件", 20, 7);
    }

    // Fills the descriptive fields alike for each product, so only code, quantity and price matter
    // to a test. The name falls back to that of H for a code other than P1 or P2. Without a price
    // the amount is 0.
    StockLine line(const QString& code, double quantity, double price = 0) {
        StockLine l;
        l.code = code;
        l.name = code == "P1" ? "螺丝" : code == "P2" ? "螺母" : "套件";
        l.unit = "个";
        l.model = "规格";
        l.colour = "红";
        l.quantity = quantity;
        l.price = price;
        // std::round takes halves away from zero, so one unit at 0.125 would give 0.13 here, while
        // the write-off test expects the save itself to store 0.12. A price of 4 for 3 units gives
        // 12.
        l.amount = std::round(price * quantity * 100) / 100;
        return l;
    }

    // Builds a document that is complete for its kind: the second warehouse is filled for a
    // transfer only, and the header product, 2 units of H at 7, for a split or bundle only.
    StockDocument document(StockKind kind, std::vector<StockLine> lines, const QString& date = "2024-05-01") {
        StockDocument d;
        d.kind = kind;
        d.date = date;
        d.warehouse = "主仓库";
        d.toWarehouse = kind == StockKind::Transfer ? "二号库" : "";
        d.handler = "张三";
        d.operatorName = "超级用户";
        // The blanks on both sides are deliberate input: the header test expects 破损 to be stored
        // without them.
        d.remark = " 破损 ";
        d.lines = std::move(lines);
        if (kind == StockKind::Split || kind == StockKind::Bundle) {
            d.product = line("H", 2, 7);
            d.product.amount = 14;
        }
        return d;
    }
};

// What one save does to the line product P1 (3 units at line price 4) and, for splits and bundles, to the
// header product H (2 units at cost 7), with or without their stock rows in 主仓库.
TEST_F(StockDocTest, EachKindMovesStockRowsAndTotalsByItsTable) {
    struct Case {
        const char* what;
        StockKind kind;
        bool rowsThere;          // P1 and H hold 10 and 20 in 主仓库 before
        // lineRow is one warehouse, lineTotal the product's total over all of them. A transfer of
        // 3 therefore takes the row from 10 to 7 and leaves the total at 10, while a loss takes
        // both to 7.
        double lineRow, lineRowPrice, lineTotal;
        double headerRow, headerRowPrice, headerTotal;   // H; ignored outside split and bundle
        double toRow;            // P1 in 二号库 after a transfer
    };
    // The price column shows where a row came from. A row already there keeps its 1. A new one
    // gets the product's cost, 12.5, in a loss or overflow, the line price of 4 in a split or
    // bundle, and 0 in a transfer. A split adds the 3 units of P1 and takes 2 of H, so 20 becomes
    // 18; a bundle goes the other way and H becomes 22.
    const Case cases[] = {
        {"loss, row there", StockKind::Loss, true, 7, 1, 7, 0, 0, 0, 0},
        {"loss, row missing: negative row at cost", StockKind::Loss, false, -3, 12.5, 7, 0, 0, 0, 0},
        {"overflow, row there", StockKind::Overflow, true, 13, 1, 13, 0, 0, 0, 0},
        {"overflow, row missing: row at cost", StockKind::Overflow, false, 3, 12.5, 13, 0, 0, 0, 0},
        {"split, rows there", StockKind::Split, true, 13, 1, 13, 18, 1, 18, 0},
        {"split, rows missing", StockKind::Split, false, 3, 4, 13, -2, 7, 18, 0},
        {"bundle, rows there", StockKind::Bundle, true, 7, 1, 7, 22, 1, 22, 0},
        {"bundle, rows missing", StockKind::Bundle, false, -3, 4, 7, 2, 7, 22, 0},
        {"transfer, leaving row there", StockKind::Transfer, true, 7, 1, 10, 0, 0, 0, 3},
        {"transfer, leaving row missing", StockKind::Transfer, false, -3, 0, 10, 0, 0, 0, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so rows and totals are put back before each of them;
        // otherwise the second case would start from what the first one left. Costs need no reset,
        // as the checks below expect a save to leave them alone.
        conn().exec("delete from [商品库存]");
        conn().exec("update [商品信息] set [库存数量]=10 where [商品编号]='P1'");
        conn().exec("update [商品信息] set [库存数量]=20 where [商品编号]='H'");
        if (c.rowsThere) {
            addStockRow(conn(), "P1", "主仓库", 10);
            addStockRow(conn(), "H", "主仓库", 20);
        }
        SaveStockDocument(conn(), document(c.kind, {line("P1", 3, 4)}));

        const StockRow r = stockRow(conn(), "P1", "主仓库");
        // A missing row reads as all zeros, so its existence is settled before the figures mean
        // anything. A failed ASSERT leaves the whole test, and the remaining cases do not run.
        ASSERT_TRUE(r.exists);
        EXPECT_DOUBLE_EQ(r.quantity, c.lineRow);
        EXPECT_DOUBLE_EQ(r.price, c.lineRowPrice);
        EXPECT_DOUBLE_EQ(r.opening, 0);
        EXPECT_DOUBLE_EQ(total(conn(), "P1"), c.lineTotal);
        EXPECT_DOUBLE_EQ(cost(conn(), "P1"), 12.5);
        if (c.kind == StockKind::Split || c.kind == StockKind::Bundle) {
            const StockRow h = stockRow(conn(), "H", "主仓库");
            ASSERT_TRUE(h.exists);
            EXPECT_DOUBLE_EQ(h.quantity, c.headerRow);
            EXPECT_DOUBLE_EQ(h.price, c.headerRowPrice);
            EXPECT_DOUBLE_EQ(total(conn(), "H"), c.headerTotal);
            EXPECT_DOUBLE_EQ(cost(conn(), "H"), 7);
        }
        if (c.kind == StockKind::Transfer) {
            const StockRow to = stockRow(conn(), "P1", "二号库");
            ASSERT_TRUE(to.exists);
            EXPECT_DOUBLE_EQ(to.quantity, c.toRow);
            // The receiving row is new in both transfer cases, as all rows were deleted above, and
            // is expected at price 0 although the line carries a price of 4.
            EXPECT_DOUBLE_EQ(to.price, 0);
        }
    }
}

TEST_F(StockDocTest, EachKindWritesItsHeaderAndLinesWithOneNumberAndDate) {
    const StockKind kinds[] = {StockKind::Transfer, StockKind::Loss, StockKind::Overflow, StockKind::Split,
                               StockKind::Bundle};
    for (StockKind kind : kinds) {
        const auto& info = stockKindInfo(kind);
        SCOPED_TRACE(info.name.toStdString());
        const QString number = SaveStockDocument(conn(), document(kind, {line("P1", 3, 4), line("P2", 1, 2)}));
        // The number is the family's prefix, the date as yymmdd and a four-digit serial. Each kind
        // is expected to get 0001 although they are saved one after another, so an earlier kind's
        // document must not push up the serial of a later one.
        EXPECT_EQ(number, documentFamilyInfo(info.family).prefix + "2405010001");
        // Table and column names cannot be bound as parameters, so they are joined into the text
        // from the kind's own table of names, and only the number is bound.
        EXPECT_EQ(conn().scalar("select count(*) from [" + info.headerTable + "] where [" + info.numberColumn +
                                "]=:n and [" + info.dateColumn + "]='2024-05-01'",
                                {{"n", number}})
                      .toInt(),
                  1);
        EXPECT_EQ(conn().scalar("select count(*) from [" + info.lineTable + "] where [" + info.numberColumn +
                                "]=:n and [" + info.dateColumn + "]='2024-05-01'",
                                {{"n", number}})
                      .toInt(),
                  2);
        EXPECT_EQ(conn().scalar("select [操作员] from [" + info.headerTable + "]").toString(), "超级用户");
    }
    // the remark is trimmed; a transfer's carries its two warehouses
    EXPECT_EQ(conn().scalar("select [备注] from [报损单]").toString(), "破损");
    // Only the remark itself is trimmed. The warehouse names go in as given, so the blank after
    // 主仓库 survives inside the quotes, and the blank after the bracket stays even when the remark
    // is empty.
    EXPECT_EQ(TransferRemark("主仓库 ", "二号库", " 急用 "), "(\"主仓库 \"调入\"二号库\") 急用");
    EXPECT_EQ(TransferRemark("主仓库", "二号库", ""), "(\"主仓库\"调入\"二号库\") ");
}

TEST_F(StockDocTest, NumbersFollowTheHighestOfTheDocumentDate) {
    struct Case {
        const char* what;
        QString existing;     // a loss already stored on that date, empty for none
        QString date;
        QString expected;
    };
    const Case cases[] = {
        {"first of a day", "", "2024-05-01", "BS2405010001"},
        {"past date after two stored", "BS2301150002", "2023-01-15", "BS2301150003"},
        {"another day's numbers do not count", "BS2405020007", "2024-05-01", "BS2405010001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the loss saved by the first case would still count, and the third case, on
        // the same date, would get 0002 instead of 0001.
        conn().exec("delete from [报损单]");
        // The stored date is cut out of the number so that the two agree: BS2301150002 gives 23,
        // 01 and 15, hence 2023-01-15.
        if (!c.existing.isEmpty())
            conn().exec("insert into [报损单] ([报损单号],[报损日期]) values(:n,:d)",
                        {{"n", c.existing},
                         {"d", QString("20%1-%2-%3").arg(c.existing.mid(2, 2), c.existing.mid(4, 2), c.existing.mid(6, 2))}});
        const QDate date = QDate::fromString(c.date, "yyyy-MM-dd");
        // Asking for the number reserves nothing: the save that follows is expected to get the
        // same one.
        EXPECT_EQ(NextStockNumber(conn(), StockKind::Loss, date), c.expected);
        EXPECT_EQ(SaveStockDocument(conn(), document(StockKind::Loss, {line("P1", 1)}, c.date)), c.expected);
    }
}

TEST_F(StockDocTest, ANumberTakenMeanwhileGivesTheNextFreeSerial) {
    const QDate date(2024, 5, 1);
    const QString shown = NextStockNumber(conn(), StockKind::Overflow, date);
    EXPECT_EQ(shown, "BY2405010001");
    SaveStockDocument(conn(), document(StockKind::Overflow, {line("P1", 1)}));   // someone else saves first
    // The number shown earlier was only a forecast. The save picks its own when it runs, so the
    // later operator gets the next serial instead of a clash.
    EXPECT_EQ(SaveStockDocument(conn(), document(StockKind::Overflow, {line("P2", 1)})), "BY2405010002");
    // loss and overflow count apart
    EXPECT_EQ(NextStockNumber(conn(), StockKind::Loss, date), "BS2405010001");
}

TEST_F(StockDocTest, WriteOffLinesArePricedAtCostWhenSaved) {
    struct Case {
        double cost, quantity, amount;
    };
    // The middle cases fix what happens to half a cent: 0.125 goes down to 0.12 and 0.375 up to
    // 0.38, both to the even digit. In the last, 0.1 times 3 is slightly more than 0.3 in binary
    // and must still be stored as 0.3.
    const Case cases[] = {{12.5, 3, 37.5}, {0.125, 1, 0.12}, {0.375, 1, 0.38}, {0.1, 3, 0.3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cost);
        // The queries below have no condition and read a single value, so the table may hold only
        // the line of the current case.
        conn().exec("delete from [报损单明细]");
        conn().exec("update [商品信息] set [成本价]=:k where [商品编号]='P1'", {{"k", c.cost}});
        StockLine l = line("P1", c.quantity, 99);   // a price carried by the line is not used
        l.remark = " 受潮 ";
        SaveStockDocument(conn(), document(StockKind::Loss, {l}));
        EXPECT_DOUBLE_EQ(conn().scalar("select [单价] from [报损单明细]").toDouble(), c.cost);
        EXPECT_DOUBLE_EQ(conn().scalar("select [总金额] from [报损单明细]").toDouble(), c.amount);
        EXPECT_EQ(conn().scalar("select [备注] from [报损单明细]").toString(), "受潮");
    }
}

// The save is not refused when stock runs short. Row and total each drop by 5 from their own
// start: 3 becomes -2 and 10 becomes 5.
TEST_F(StockDocTest, ALossLargerThanTheStockLeavesTheRowNegative) {
    addStockRow(conn(), "P1", "主仓库", 3);
    SaveStockDocument(conn(), document(StockKind::Loss, {line("P1", 5)}));
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, -2);
    EXPECT_DOUBLE_EQ(total(conn(), "P1"), 5);
}

TEST_F(StockDocTest, ASaveItCannotCheckWritesNothingAndNamesTheFault) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        // Breaks one thing in an otherwise valid document, so the error can only come from that
        // change.
        std::function<void(StockDocument&)> spoil;
        QString names;   // part of the message
    };
    const Case cases[] = {
        {"date that is no date", [](StockDocument& d) { d.date = "2024-02-30"; }, "2024-02-30"},
        {"date text", [](StockDocument& d) { d.date = "昨天"; }, "昨天"},
        {"deleted product on the second line", [](StockDocument& d) { d.lines[1].code = "GONE"; }, "GONE"},
        {"quantity that is no number", [nan](StockDocument& d) { d.lines[0].quantity = nan; }, "P1"},
        {"no warehouse", [](StockDocument& d) { d.warehouse = " "; }, "不能为空"},
        {"no lines", [](StockDocument& d) { d.lines.clear(); }, "单据中没有业务发生不能保存"},
    };
    addStockRow(conn(), "P1", "主仓库", 10);
    const QString before = snapshot(conn());
    for (StockKind kind : {StockKind::Loss, StockKind::Overflow, StockKind::Transfer, StockKind::Split}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(stockKindInfo(kind).name.toStdString() + ": " + c.what);
            // Built again for each case, because spoil changes it in place.
            StockDocument d = document(kind, {line("P1", 3, 4), line("P2", 1, 2)});
            c.spoil(d);
            try {
                SaveStockDocument(conn(), d);
                // Records the failure without leaving the loop, so the tables are still compared
                // and the other cases still run.
                ADD_FAILURE() << "saved";
            } catch (const db::Error& e) {
                EXPECT_TRUE(e.text().contains(c.names)) << e.text().toStdString();
            }
            EXPECT_EQ(snapshot(conn()), before);
        }
    }
}

TEST_F(StockDocTest, ATransferRefusesOneWarehouseOnBothSidesAndANegativeQuantity) {
    struct Case {
        const char* what;
        std::function<void(StockDocument&)> spoil;
        QString message;
    };
    const Case cases[] = {
        {"same warehouse", [](StockDocument& d) { d.toWarehouse = d.warehouse; }, "调出仓库和调入仓库不能相同！"},
        {"same warehouse but for blanks", [](StockDocument& d) { d.toWarehouse = " " + d.warehouse + " "; },
         "调出仓库和调入仓库不能相同！"},
        {"negative second line", [](StockDocument& d) { d.lines[1].quantity = -1; }, "第2行商品的数量不能为负数，请核查！"},
    };
    addStockRow(conn(), "P1", "主仓库", 10);
    const QString before = snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StockDocument d = document(StockKind::Transfer, {line("P1", 3, 4), line("P2", 1, 2)});
        c.spoil(d);
        try {
            SaveStockDocument(conn(), d);
            ADD_FAILURE() << "saved";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.text(), c.message);
        }
        EXPECT_EQ(snapshot(conn()), before);
    }
    // a quantity of 0 stays allowed: stored, nothing moved, the missing row created at 0
    StockDocument d = document(StockKind::Transfer, {line("P1", 0, 4)});
    SaveStockDocument(conn(), d);
    EXPECT_EQ(count(conn(), "调拨单明细"), 1);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 10);
    EXPECT_TRUE(stockRow(conn(), "P1", "二号库").exists);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "二号库").quantity, 0);
}

TEST_F(StockDocTest, AFailureMidSaveLeavesEveryTableAsBefore) {
    // the second line's stock row cannot be written: header, first line and its posting are undone
    addStockRow(conn(), "P1", "主仓库", 10);
    addStockRow(conn(), "H", "主仓库", 20);
    // The refusal is limited to P2 so that P1's posting goes through first and there is something
    // to undo. P2 has no stock row, so its posting would be an insert, while those of P1 and H
    // update the rows above.
    refuseWrites(conn(), "商品库存", "new.[商品编号]='P2'");
    const QString before = snapshot(conn());
    for (StockKind kind : {StockKind::Loss, StockKind::Overflow, StockKind::Transfer, StockKind::Split,
                           StockKind::Bundle}) {
        SCOPED_TRACE(stockKindInfo(kind).name.toStdString());
        EXPECT_THROW(SaveStockDocument(conn(), document(kind, {line("P1", 3, 4), line("P2", 1, 2)})), db::Error);
        EXPECT_EQ(snapshot(conn()), before);
    }
}

TEST_F(StockDocTest, AStocktakingSheetIsSavedPendingAndAppliedOnce) {
    addStockRow(conn(), "P1", "主仓库", 10);
    addStockRow(conn(), "P1", "二号库", 5);
    StocktakingSheet s;
    s.date = "2024-05-01";
    s.warehouse = "主仓库";
    s.operatorName = "超级用户";
    s.remark = "月末";
    // The last two figures are the counted quantity and the quantity on the books. P1 counted at 7
    // against 10 gives the difference of -3 checked below.
    s.lines = {{"P1", "螺丝", "个", "规格", "红", 7, 10}, {"P2", "螺母", "个", "规格", "红", 4, 0}};
    const QString number = SaveStocktakingSheet(conn(), s);
    EXPECT_EQ(number, "PD2405010001");
    EXPECT_EQ(conn().scalar("select [盘点状态] from [盘点单]").toString(), kSheetPending);
    EXPECT_DOUBLE_EQ(conn().scalar("select [数量差值] from [盘点商品] where [商品编号]='P1'").toDouble(), -3);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 10);   // nothing posted yet

    // saved again: same number, remark replaced, lines replaced
    s.number = number;
    s.remark = "复盘";
    // With P2 dropped, the single line found afterwards shows that the old lines were removed and
    // not just added to.
    s.lines.pop_back();
    EXPECT_EQ(SaveStocktakingSheet(conn(), s), number);
    EXPECT_EQ(count(conn(), "盘点单"), 1);
    EXPECT_EQ(count(conn(), "盘点商品"), 1);
    EXPECT_EQ(conn().scalar("select [备注] from [盘点单]").toString(), "复盘");

    // P2 comes back so that applying the sheet also meets a product with no stock row, which has
    // to be created with the counted 4.
    s.lines.push_back({"P2", "螺母", "个", "规格", "红", 4, 0});
    SaveStocktakingSheet(conn(), s);
    ApplyStocktakingSheet(conn(), number);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 7);
    // The total is expected to be the sum of the warehouse rows. Taking the difference of 3 from
    // the seeded total of 10 would give 7 instead of 12.
    EXPECT_DOUBLE_EQ(total(conn(), "P1"), 12);   // 7 here and 5 elsewhere
    const StockRow p2 = stockRow(conn(), "P2", "主仓库");
    EXPECT_TRUE(p2.exists);
    EXPECT_DOUBLE_EQ(p2.quantity, 4);
    EXPECT_DOUBLE_EQ(p2.price, 0);
    EXPECT_DOUBLE_EQ(total(conn(), "P2"), 4);
    EXPECT_EQ(conn().scalar("select [盘点状态] from [盘点单]").toString(), kSheetApplied);
    EXPECT_EQ(conn().scalar("select count(*) from [盘点商品] where [盘点]<>0").toInt(), 2);

    const QString after = snapshot(conn());
    // An applied sheet is closed for both calls: a second posting and a further edit must each
    // throw and change nothing.
    EXPECT_THROW(ApplyStocktakingSheet(conn(), number), db::Error);
    EXPECT_THROW(SaveStocktakingSheet(conn(), s), db::Error);
    EXPECT_EQ(snapshot(conn()), after);
}

TEST_F(StockDocTest, PickedLinesJoinTheWorkingLinesAfterThoseThere) {
    StockLine l = line("P1", 2);
    // The same product is added twice on purpose. The basket's P1 must then become a third line of
    // its own and not be merged, and the serials must go on from 3.
    appendLine(conn(), WorkingTable::LossGainLines, l);
    appendLine(conn(), WorkingTable::LossGainLines, l);
    for (const char* code : {"P1", "P2", "H"}) {
        l = line(code, 1);
        l.remark = "r";
        appendLine(conn(), WorkingTable::LossGainBasket, l);
    }
    EXPECT_EQ(CopyBasketIntoLines(conn(), WorkingTable::LossGainBasket, WorkingTable::LossGainLines), 3);
    EXPECT_EQ(conn().scalar("select group_concat([序号]||[商品编号], ',') from [临时报损单]").toString(),
              "1P1,2P1,3P1,4P2,5H");
    EXPECT_EQ(count(conn(), "临时新增报损单"), 3);   // stays until the picker opens again
    const auto lines = ReadStockLines(conn(), WorkingTable::LossGainLines);
    // Guards the index below: reading lines[4] from a shorter list would be undefined.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4].remark, "r");
}

}  // namespace
