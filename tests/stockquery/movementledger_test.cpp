/*
 * Checks the stock movement ledger from three sides: the rows built for one product and period,
 * the window that shows and filters them, and the printed form a document number leads to. The
 * fixture stores documents around March 2024; the builders turn them into rows, read back through
 * the dataset ADODS_kcbdmx and compared as joined text. Dataset and report forms are shared, so a
 * builder runs before the dataset is reopened, and ShowLedgerDocument before a form is rendered.
 * Window tests register the handler of a modal window before the click that opens it. The last
 * test only saves pictures.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QPushButton>

#include "app/skin.h"
#include "app/userinfo.h"
#include "movementrows.h"
#include "production/lltlreport.h"
#include "production/scjgreport.h"
#include "purchasing/capitals.h"
#include "purchasing/cgjhreport.h"
#include "report/page.h"
#include "sales/spxsreport.h"
#include "stockdocs/bsbyreport.h"
#include "stockquery/ledgerdocument.h"
#include "ui/forms.h"
#include "stockquery/kcbdmx.h"
#include "stockquery/kcbj.h"
#include "stockquery/movementledger.h"
#include "stockqueryfixture.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

namespace {

using namespace movementrows;

// One ledger row as text: 日期|单据号|说明|供货商/客户|入库数|出库数|单价|总金额|仓库|经办人|操作员.
QString rowText(const db::Dataset& ds, int r) {
    // The cells follow the dataset's field order, and later tests pick them out by position with
    // section: 1 is the number, 2 the description, 7 the amount. Moving a field breaks those tests
    // as well as the full row comparisons.
    QStringList cells;
    for (int c = 0; c < ds.fieldCount(); ++c) cells << ds.text(r, c);
    return cells.join('|');
}

QStringList rows(const db::Dataset& ds) {
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r) out << rowText(ds, r);
    return out;
}

// P1 (present cost 2.5) on one document of every kind in March 2024, a pending document of each kind that
// has one beside it, and documents just outside the month.
class MovementLedgerTest : public StockQueryTest {
protected:
    // The March documents that count for P1 stand on days of their own, so the date order of the
    // expected rows is fixed without a tie. Other tests rely on these numbers and amounts; a
    // further P1 document in March changes the 15 rows they expect.
    void SetUp() override {
        StockQueryTest::SetUp();
        db::Connection& c = conn();
        trade(c, "CJ2403010001", "2024-03-01", "采购进货", "已审核", "供A");
        tradeLine(c, "CJ2403010001", "P1", "螺丝", 10, 1, 5, 50);
        // A second product on the same document: the ledger of P1 must leave it out, while the
        // document view must show both lines, which is why that test expects the quantities 5 and
        // 5.
        tradeLine(c, "CJ2403010001", "P2", "螺母", 1, 1, 5, 5);
        trade(c, "CJ2403010002", "2024-03-01", "采购进货", "待审核", "供A");
        tradeLine(c, "CJ2403010002", "P1", "螺丝", 10, 1, 7, 70);
        // The last day of February and the first of April lie one day outside the period on either
        // side; the document of 2024-03-31 below lies on its edge and must be listed.
        trade(c, "CJ2402290001", "2024-02-29", "采购进货", "已审核", "供A");
        tradeLine(c, "CJ2402290001", "P1", "螺丝", 10, 1, 1, 10);
        trade(c, "CJ2404010001", "2024-04-01", "采购进货", "已审核", "供A");
        tradeLine(c, "CJ2404010001", "P1", "螺丝", 10, 1, 1, 10);
        trade(c, "CT2403020001", "2024-03-02", "采购退货", "已审核", "供A");
        // Returns are stored with negative quantity and amount. The ledger turns the sign and
        // picks the column instead: -3 and -30 here become 3 out for 30, and the sales return of
        // -1 and -9 becomes 1 in for 9.
        tradeLine(c, "CT2403020001", "P1", "螺丝", 10, 1, -3, -30);
        trade(c, "XS2403030001", "2024-03-03", "商品销售", "已审核", "客B");
        // The discount goes into the price of a sale: 10 * 0.9 gives 9, and two pieces make 18.
        // The sales return with the same 0.9 is listed at the full price 10, though its amount is
        // 9.
        tradeLine(c, "XS2403030001", "P1", "螺丝", 10, 0.9, 2, 18);
        trade(c, "XS2403030002", "2024-03-03", "商品销售", "待审核", "客B");
        tradeLine(c, "XS2403030002", "P1", "螺丝", 10, 1, 1, 10);
        trade(c, "XS2403030003", "2024-03-03", "商品销售", "", "客B");   // a held retail sale
        tradeLine(c, "XS2403030003", "P1", "螺丝", 10, 1, 1, 10);
        trade(c, "XT2403040001", "2024-03-04", "销售退货", "已审核", "客B");
        tradeLine(c, "XT2403040001", "P1", "螺丝", 10, 0.9, -1, -9);
        transfer(c, "DB2403050001", "2024-03-05", "主仓库", "二号库");
        movedLine(c, "调拨单明细", "调拨", "DB2403050001", "2024-03-05", "P1", 3);
        writeOff(c, "报损", "BS2403060001", "2024-03-06", "二号库");
        writeOffLine(c, "报损", "BS2403060001", "2024-03-06", "P1", 2.5, 1, 2.5);
        writeOff(c, "报溢", "BY2403070001", "2024-03-07", "主仓库");
        writeOffLine(c, "报溢", "BY2403070001", "2024-03-07", "P1", 2.5, 2, 5);
        // P1 is the product of the document itself here, so splitting takes it out and bundling
        // brings it in. In the next two documents P1 is a part on a line, and the directions are
        // reversed: the split adds it, the bundle uses it up.
        splitBundle(c, "拆分", "CF2403080001", "2024-03-08", "主仓库", "P1", 2.5, 1, 2.5);
        splitBundle(c, "捆绑", "KB2403090001", "2024-03-09", "二号库", "P1", 2.5, 4, 10);
        splitBundle(c, "拆分", "CF2403100001", "2024-03-10", "二号库", "P2", 2.5, 1, 2.5);
        splitBundleLine(c, "拆分", "CF2403100001", "2024-03-10", "P1", 1.25, 2, 2.5);
        splitBundle(c, "捆绑", "KB2403110001", "2024-03-11", "主仓库", "P4", 10, 1, 10);
        splitBundleLine(c, "捆绑", "KB2403110001", "2024-03-11", "P1", 2.5, 1, 2.5);
        requisition(c, "LT2403120001", "2024-03-12", "主仓库", "二号库");
        movedLine(c, "领退单明细", "领退", "LT2403120001", "2024-03-12", "P1", 6);
        order(c, "JG2403130001", "2024-03-13", "已审核");
        orderLine(c, "JG2403130001", "P1", "螺丝", 2, 10, 20);
        // The pending order carries P1 both as product and as material, so a missing status check
        // on either side would show up as an extra row.
        order(c, "JG2403130002", "2024-03-13", "待审核");
        orderLine(c, "JG2403130002", "P1", "螺丝", 2, 10, 20);
        material(c, "JG2403130002", "P1", "螺丝", 1, 10);
        order(c, "JG2403140001", "2024-03-14", "已审核");
        orderLine(c, "JG2403140001", "P4", "胶水", 5, 3, 15);
        // 0.5 per piece for 3 pieces is 1.5 out; at P1's cost of 2.5 that makes 3.75. The row
        // takes the material's own warehouse, 二号库.
        material(c, "JG2403140001", "P1", "螺丝", 0.5, 3, "二号库");
        trade(c, "CJ2403310001", "2024-03-31", "采购进货", "已审核", "供A");
        tradeLine(c, "CJ2403310001", "P1", "螺丝", 10, 1, 1, 10);
    }

    // Rebuilds the ledger and returns its rows as text. The builder writes through the connection,
    // so the dataset is closed and opened again to read the new rows. The result is a copy, and a
    // later rebuild leaves it unchanged.
    QStringList ledger(const QString& code = "P1", const QString& from = "2024-03-01",
                       const QString& to = "2024-03-31") {
        BuildMovementLedger(conn(), code, from, to);
        dm().ADODS_kcbdmx.close();
        dm().ADODS_kcbdmx.open();
        return rows(dm().ADODS_kcbdmx);
    }
};

// Every kind as its row maps it, newest first; pending documents, held sales and the days outside are missing.
TEST_F(MovementLedgerTest, EachKindGivesItsRowNewestFirst) {
    // Transfers and requisitions fill both quantity columns with the same number and carry no
    // price or amount, since the goods only change warehouse. The customer or supplier cell is
    // filled for the four trade kinds and blank for the rest.
    const QStringList expected = {
        "2024-03-31|CJ2403310001|进货入库|供A|1|0|10|10|主仓库|经办甲|操作乙",
        "2024-03-14|JG2403140001|配料出库||0|1.5|2.5|3.75|二号库|经办甲|操作乙",
        "2024-03-13|JG2403130001|加工入库||10|0|2|20|主仓库|经办甲|操作乙",
        "2024-03-12|LT2403120001|从(主仓库)领入到(二号库)||6|6|0|0|主仓库|经办甲|操作乙",
        "2024-03-11|KB2403110001|捆绑减少||0|1|2.5|2.5|主仓库|经办甲|操作乙",
        "2024-03-10|CF2403100001|拆分增加||2|0|1.25|2.5|二号库|经办甲|操作乙",
        "2024-03-09|KB2403090001|捆绑增加||4|0|2.5|10|二号库|经办甲|操作乙",
        "2024-03-08|CF2403080001|拆分减少||0|1|2.5|2.5|主仓库|经办甲|操作乙",
        "2024-03-07|BY2403070001|报溢：盘点报溢商品||2|0|2.5|5|主仓库|经办甲|操作乙",
        "2024-03-06|BS2403060001|报损：盘点报损商品||0|1|2.5|2.5|二号库|经办甲|操作乙",
        "2024-03-05|DB2403050001|从(主仓库)调拨到(二号库)||3|3|0|0|主仓库|经办甲|操作乙",
        "2024-03-04|XT2403040001|销售退货|客B|1|0|10|9|主仓库|经办甲|操作乙",
        "2024-03-03|XS2403030001|销售出库|客B|0|2|9|18|主仓库|经办甲|操作乙",
        "2024-03-02|CT2403020001|退货出库|供A|0|3|10|30|主仓库|经办甲|操作乙",
        "2024-03-01|CJ2403010001|进货入库|供A|5|0|10|50|主仓库|经办甲|操作乙",
    };
    EXPECT_EQ(ledger(), expected);
    // a second rebuild replaces the first
    EXPECT_EQ(ledger(), expected);
}

// With equal dates the document number decides, compared as text and descending: XS stands before
// DB. The period from a day to the same day includes that day.
TEST_F(MovementLedgerTest, OneDaysRowsComeByNumberFromTheHighest) {
    trade(conn(), "XS2403050002", "2024-03-05", "商品销售", "已审核", "客B");
    tradeLine(conn(), "XS2403050002", "P1", "螺丝", 4, 1, 1, 4);
    const QStringList r = ledger("P1", "2024-03-05", "2024-03-05");
    // An assertion that ends the test, because the lines below index the list.
    ASSERT_EQ(r.size(), 2);
    EXPECT_TRUE(r[0].startsWith("2024-03-05|XS2403050002")) << r[0].toStdString();
    EXPECT_TRUE(r[1].startsWith("2024-03-05|DB2403050001")) << r[1].toStdString();
}

TEST_F(MovementLedgerTest, PeriodEdgesAndTheMaterialAtItsPresentCost) {
    // Reversed bounds are not swapped; the period is simply empty.
    EXPECT_EQ(ledger("P1", "2024-03-31", "2024-03-01"), QStringList{});   // the bounds the wrong way round
    EXPECT_EQ(ledger("P1", "2024-02-29", "2024-02-29").size(), 1);
    EXPECT_EQ(ledger("P3").size(), 0);                                     // no movement
    // the material's cost now, rounded to cents halves to even
    const std::pair<double, const char*> cases[] = {{0.125, "0.12"}, {0.375, "0.38"}, {0.135, "0.14"}};
    // With one piece needing one unit, the amount is the cost itself, so each case shows the
    // rounding alone. The cost is changed after the order was stored, which proves that it is read
    // at the rebuild. Of the three cases 0.125 tells the rules apart: rounding halves up would
    // give 0.13, not 0.12.
    conn().exec("update [生产单配料明细] set [配料数量]=1,[生产数量]=1 where [单据号]='JG2403140001'");
    for (const auto& [cost, amount] : cases) {
        conn().exec("update [商品信息] set [成本价]=:k where [商品编号]='P1'", {{"k", cost}});
        const QStringList r = ledger("P1", "2024-03-14", "2024-03-14");
        ASSERT_EQ(r.size(), 1);
        EXPECT_EQ(r[0].section('|', 7, 7), amount) << cost;
    }
}

// P1 now goes into both P4 and P2 of the same order. The uses stay apart as two rows with the same
// date and number and are not summed.
TEST_F(MovementLedgerTest, AnOrderUsingOneMaterialOnTwoLinesGivesTwoRows) {
    orderLine(conn(), "JG2403140001", "P2", "螺母", 1, 2, 2);
    material(conn(), "JG2403140001", "P1", "螺丝", 1, 2);
    EXPECT_EQ(ledger("P1", "2024-03-14", "2024-03-14").size(), 2);
}

// A line whose header is gone is listed with what it carries; the rebuild goes on past it.
TEST_F(MovementLedgerTest, ALineWithoutItsHeaderIsListedWithBlankHeaderFields) {
    // Date, number, quantities and amounts come from the line and survive the loss of the header.
    // Warehouse, handler and operator come from the header and turn blank, as do the two warehouse
    // names inside the description of a transfer.
    conn().exec("delete from [调拨单]");
    conn().exec("delete from [报损单]");
    conn().exec("delete from [拆分单] where [拆分单号]='CF2403100001'");
    const QStringList r = ledger("P1", "2024-03-05", "2024-03-10");
    EXPECT_EQ(r, (QStringList{"2024-03-10|CF2403100001|拆分增加||2|0|1.25|2.5|||",
                              "2024-03-09|KB2403090001|捆绑增加||4|0|2.5|10|二号库|经办甲|操作乙",
                              "2024-03-08|CF2403080001|拆分减少||0|1|2.5|2.5|主仓库|经办甲|操作乙",
                              "2024-03-07|BY2403070001|报溢：盘点报溢商品||2|0|2.5|5|主仓库|经办甲|操作乙",
                              "2024-03-06|BS2403060001|报损：盘点报损商品||0|1|2.5|2.5|||",
                              "2024-03-05|DB2403050001|从()调拨到()||3|3|0|0|||"}));
}

TEST_F(MovementLedgerTest, ThePurchaseAndSalesDetailHoldsTheFourTradeKindsOnly) {
    // This builder fills the same dataset as the full ledger, so it is reopened by hand here; the
    // helper would run the other builder. The two purchases, of 31 and 1 March, enclose the other
    // three kinds.
    BuildPurchaseSalesDetail(conn(), "P1", "2024-03-01", "2024-03-31");
    dm().ADODS_kcbdmx.close();
    dm().ADODS_kcbdmx.open();
    QStringList kinds;
    for (const QString& r : rows(dm().ADODS_kcbdmx)) kinds << r.section('|', 2, 2);
    EXPECT_EQ(kinds, (QStringList{"进货入库", "销售退货", "销售出库", "退货出库", "进货入库"}));
}

// ---- the window

TEST_F(MovementLedgerTest, DetailFromTheStockTabOpensTheLedgerOfTheRowForTheStatisticsPeriod) {
    // Set inside the handler and checked after the click: if the window never opened, the
    // expectations in the handler would not run and the test would pass without them.
    bool shown = false;
    withWindow([&](TdqkccxForm& w) {
        // The list is narrowed to 二号库 to show that only the product and the period are handed on:
        // the ledger still opens for all warehouses with all 15 rows.
        w.ComboBox1->setCurrentText("二号库");
        ASSERT_TRUE(w.shownStockList().locate("商品编号", "P1"));
        w.DateEdit1->setDateText("2024-03-01");
        w.DateEdit2->setDateText("2024-03-31");
        ui.onModal<TkcbdmxForm>([&](TkcbdmxForm& l) {
            shown = true;
            EXPECT_EQ(l.windowTitle(), "商品库存明细表（螺丝）");
            EXPECT_EQ(l.LedgerProductCode, "P1");
            EXPECT_EQ(l.DateEdit1->dateText(), "2024-03-01");
            EXPECT_EQ(l.DateEdit2->dateText(), "2024-03-31");
            EXPECT_EQ(l.ComboBox1->currentText(), "所有仓库");
            EXPECT_EQ(l.ComboBox1->count(), 4);
            EXPECT_EQ(dm().ADODS_kcbdmx.recordCount(), 15);
            EXPECT_EQ(l.DBGrid1->dataset(), &dm().ADODS_kcbdmx);
            // the stock rows, one per warehouse
            EXPECT_EQ(dm().ADOQ_ckkcmx.recordCount(), 2);
            EXPECT_EQ(dm().ADOQ_ckkcmx.fieldNames(),
                      (QStringList{"商品编号", "商品名称", "所在仓库", "当前库存", "单位", "规格型号", "颜色"}));

            // 查询 with a warehouse: a transfer shows only under the warehouse it left
            l.ComboBox1->setCurrentText("二号库");
            // The choice of warehouse takes effect with this click. Both DB2403050001 and
            // LT2403120001 went into 二号库 but left 主仓库, so they are missing from the four numbers.
            l.BitBtn1->click();
            QStringList numbers;
            for (const QString& r : rows(dm().ADODS_kcbdmx)) numbers << r.section('|', 1, 1);
            EXPECT_EQ(numbers, (QStringList{"JG2403140001", "CF2403100001", "KB2403090001", "BS2403060001"}));
            l.ComboBox1->setCurrentText("主仓库");
            l.DateEdit1->setDateText("2024-03-05");
            l.DateEdit2->setDateText("2024-03-05");
            l.BitBtn1->click();
            EXPECT_EQ(rows(dm().ADODS_kcbdmx), QStringList{"2024-03-05|DB2403050001|从(主仓库)调拨到(二号库)||3|3|0|0|主仓库|经办甲|操作乙"});
            l.ComboBox1->setCurrentIndex(0);
            // The end stays at 2024-03-05 from the query before, so the period now takes in the
            // purchase of 29 February and one row for each of the first five days of March: 6
            // rows.
            l.DateEdit1->setDateText("2024-02-01");
            l.BitBtn1->click();
            EXPECT_EQ(dm().ADODS_kcbdmx.recordCount(), 6);
            l.SpeedButton4->click();
        });
        // The click returns only after the ledger window has closed, so the lines below see what
        // closing leaves behind: both datasets closed and the filter cleared, as the next opening
        // must not start under an old filter.
        w.SpeedButton3->click();
        EXPECT_TRUE(shown);
        EXPECT_FALSE(dm().ADODS_kcbdmx.isOpen());
        EXPECT_TRUE(dm().ADODS_kcbdmx.filter().isEmpty());
        EXPECT_FALSE(dm().ADOQ_ckkcmx.isOpen());
        // the scratch table keeps its rows
        EXPECT_EQ(conn().scalar("select count(*) from [库存变动明细]").toInt(), 6);

        w.ComboBox1->setCurrentText("空仓库");
        w.SpeedButton3->click();   // an empty list: nothing
    });
    // The stock window and one ledger; a third would mean that the click on the empty list had
    // opened a window.
    EXPECT_EQ(ui.modals().size(), 2u);
}

// P4 is the product of one production order and of one bundle, which gives two rows, newest first.
// The counter also covers the first click, made on the empty table before a handler is registered.
TEST_F(MovementLedgerTest, DetailFromTheStatisticsTabTakesItsRowAndNothingWhenEmpty) {
    int shown = 0;
    withWindow([&](TdqkccxForm& w) {
        w.PageControl1->setCurrentIndex(1);
        w.SpeedButton10->click();   // the table is empty until 查询
        w.DateEdit1->setDateText("2024-03-01");
        w.DateEdit2->setDateText("2024-03-31");
        // Fills the statistics for the two dates. The locate below then moves the dataset's
        // current row, and that row decides which product the ledger opens for.
        w.BitBtn4->click();
        ASSERT_TRUE(dm().ADODS_spbdtj.locate("商品编号", "P4"));
        ui.onModal<TkcbdmxForm>([&](TkcbdmxForm& l) {
            ++shown;
            EXPECT_EQ(l.windowTitle(), "商品库存明细表（胶水）");
            EXPECT_EQ(l.LedgerProductCode, "P4");
            QStringList kinds;
            for (const QString& r : rows(dm().ADODS_kcbdmx)) kinds << r.section('|', 2, 2);
            EXPECT_EQ(kinds, (QStringList{"加工入库", "捆绑增加"}));
            l.reject();
        });
        w.SpeedButton10->click();
    });
    EXPECT_EQ(shown, 1);
}

}  // namespace

// ---- the document view

// The label texts of a form's first rendered page; an empty label reads "".
struct Shown {
    report::Page page;
    // Joins the texts of all items with that name on the page, so a value printed twice would read
    // doubled. Use column for fields that repeat with each line.
    QString operator()(const char* item) const { return page.textsOf(QString::fromUtf8(item)).join(QString()); }
    QStringList column(const char* item) const { return page.textsOf(QString::fromUtf8(item)); }
};

// Renders the shared form with whatever ShowLedgerDocument last put into it, so call that first.
// The page is copied out because the document ends with this function. A document without pages
// fails the expectation, and the blank page returned instead avoids indexing an empty list.
template <class Form>
Shown rendered() {
    const auto doc = forms::get<Form>().QuickRep1.render();
    EXPECT_GE(doc->pageCount(), 1);
    return {doc->pageCount() ? doc->pages[0] : report::Page{}};
}

// Has to agree with the form ShowLedgerDocument picks for each prefix; otherwise a test reads a
// form that was filled by an earlier document. Prefixes not named here, such as JG, fall through
// to the last form.
Shown renderedFormOf(const QString& number) {
    const QString p = number.left(2);
    if (p == "CJ" || p == "CT" || p == "XT") return rendered<TcgjhreportForm>();
    if (p == "XS") return rendered<TspxsreportForm>();
    if (p == "DB" || p == "LT") return rendered<TlltlreportForm>();
    if (p == "BS" || p == "BY") return rendered<TbsbyreportForm>();
    return rendered<TscjgreportForm>();
}

// One document and what its form must show. A null quantityField skips the check of the line
// quantities.
struct DocumentCase {
    const char* number;
    std::vector<std::pair<const char*, QString>> labels;
    const char* quantityField;
    QStringList quantities;
};

// The header amounts of the returns are set negative, as their lines are. The forms print them
// without the sign: -30 and -20 in capitals as 30 and 20, and -10 as a debt of 10.0000.
TEST_F(MovementLedgerTest, EachKindIsShownOnItsFamilysFormWithItsOwnCaptions) {
    conn().exec("update [单据汇总] set [应付金额]=-30,[实付金额]=-20,[欠款金额]=-10,[备注]='退回' "
                "where [单据号]='CT2403020001'");
    conn().exec("update [单据汇总] set [应付金额]=18,[实付金额]=18,[优惠金额]=2 where [单据号]='XS2403030001'");
    conn().exec("update [单据汇总] set [应付金额]=-9,[实付金额]=-9 where [单据号]='XT2403040001'");
    const QString firm = CompanyName();
    // The order matters, as kinds of one family share a form. DB2403050001 comes again after
    // LT2403120001 to show that the captions are set anew for each document and do not stay at
    // those of the requisition.
    const DocumentCase cases[] = {
        {"CJ2403010001",
         {{"QRLabel1", "采购进货单"}, {"QRLabel6", "购货"}, {"QRLabel23", "CJ2403010001"}, {"QRLabel41", "供A"},
          {"QRLabel24", "主仓库"}, {"QRLabel25", "经办甲"}, {"QRLabel33", "操作乙"}},
         "QRDBText7", {"5", "5"}},
        {"CT2403020001",
         {{"QRLabel1", "采购退货单"}, {"QRLabel41", "供A"}, {"QRLabel44", "此单欠款金额：10.0000元"},
          {"QRLabel31", MoneyToCapitals(0, 30)}, {"QRLabel32", MoneyToCapitals(0, 20)}, {"QRLabel40", "退回"}},
         "QRDBText7", {"3"}},
        {"XS2403030001",
         {{"QRLabel1", "商品销售单"}, {"QRLabel27", "客B"}, {"QRLabel30", "此单优惠金额：2.0000元"},
          {"QRLabel31", MoneyToCapitals(0, 18)}},
         "QRDBText7", {"2"}},
        {"XT2403040001",
         {{"QRLabel1", "顾客退货单"}, {"QRLabel6", "退货"}, {"QRLabel27", "客B"}, {"QRLabel31", MoneyToCapitals(0, 9)}},
         "QRDBText7", {"1"}},
        {"DB2403050001",
         {{"QRLabel1", firm + "库存调拨单"}, {"QRLabel2", "调出仓库："}, {"QRLabel3", "调入仓库："},
          {"QRLabel18", "调拨数量"}, {"QRLabel7", "主仓库"}, {"QRLabel8", "二号库"}, {"QRLabel10", "DB2403050001"}},
         "QRDBText7", {"3"}},
        {"LT2403120001",
         {{"QRLabel1", firm + "领料退料单"}, {"QRLabel2", "领出仓库："}, {"QRLabel3", "领入仓库："},
          {"QRLabel18", "领料数量"}, {"QRLabel10", "LT2403120001"}},
         "QRDBText7", {"6"}},
        {"DB2403050001", {{"QRLabel2", "调出仓库："}, {"QRLabel18", "调拨数量"}}, "QRDBText7", {"3"}},
        {"BS2403060001",
         {{"QRLabel1", "商品报损单"}, {"QRLabel8", "二号库"}, {"QRLabel10", "BS2403060001"}, {"QRLabel11", "2024-03-06"}},
         nullptr, {}},
        {"BY2403070001", {{"QRLabel1", "商品报溢单"}, {"QRLabel8", "主仓库"}}, nullptr, {}},
        {"JG2403130001",
         {{"QRLabel1", firm + "生产加工单"}, {"QRLabel17", "JG2403130001"}, {"QRLabel20", "2024-03-13"},
          {"QRLabel14", "记录数：1"}},
         nullptr, {}},
    };
    for (const DocumentCase& c : cases) {
        SCOPED_TRACE(c.number);
        ASSERT_TRUE(ShowLedgerDocument(c.number));
        const Shown shown = renderedFormOf(c.number);
        for (const auto& [label, text] : c.labels) EXPECT_EQ(shown(label), text) << label;
        if (c.quantityField) {
            EXPECT_EQ(shown.column(c.quantityField), c.quantities);
        }
    }
    // An unknown prefix, an empty number and one shorter than a prefix are all refused with false.
    for (const char* other : {"ZZ2403010001", "", "C"}) EXPECT_FALSE(ShowLedgerDocument(other)) << other;
}

// The note: the debt first, else the discount, else nothing.
TEST_F(MovementLedgerTest, TheSalesNoteNamesTheDebtElseTheDiscount) {
    // The same form is printed three times. The blank note in the middle must clear the discount
    // text of the first case, and in the last a debt of 20 wins over the discount of 5, which is
    // not mentioned.
    const std::tuple<double, double, const char*> cases[] = {
        {0, 5, "此单优惠金额：5.0000元"}, {0, 0, ""}, {20, 5, "此单欠款金额：20.0000元"}};
    for (const auto& [debt, discount, note] : cases) {
        conn().exec("update [单据汇总] set [欠款金额]=:q,[优惠金额]=:y where [单据号]='XS2403030001'",
                    {{"q", debt}, {"y", discount}});
        ASSERT_TRUE(ShowLedgerDocument("XS2403030001"));
        EXPECT_EQ(rendered<TspxsreportForm>()("QRLabel30"), note) << debt << "/" << discount;
    }
}

// A document whose header is gone shows its lines with every header label empty, none of the last print's.
TEST_F(MovementLedgerTest, ADocumentWithoutItsHeaderShowsItsLinesAndNoValueOfTheOnePrintedBefore) {
    conn().exec("delete from [调拨单]");
    conn().exec("delete from [单据汇总] where [单据号]='XT2403040001'");
    // Printed first with its header in place, so that the shared form holds warehouses, number and
    // names. The transfer that follows has no header and must blank them, while its captions,
    // which depend on the kind alone, are still set.
    ASSERT_TRUE(ShowLedgerDocument("LT2403120001"));
    ASSERT_TRUE(ShowLedgerDocument("DB2403050001"));
    Shown slip = rendered<TlltlreportForm>();
    for (const char* label : {"QRLabel7", "QRLabel8", "QRLabel9", "QRLabel10", "QRLabel11", "QRLabel32", "QRLabel33"})
        EXPECT_EQ(slip(label), "") << label;
    EXPECT_EQ(slip("QRLabel2"), "调出仓库：");
    EXPECT_EQ(slip.column("QRDBText7"), QStringList{"3"});

    ASSERT_TRUE(ShowLedgerDocument("CT2403020001"));
    ASSERT_TRUE(ShowLedgerDocument("XT2403040001"));
    Shown form = rendered<TcgjhreportForm>();
    // QRLabel41 is the exception: on a sales return it shows the company's name, which needs no
    // header. The customer stands in QRLabel27 and is blank. The label is compared through
    // std::string because comparing two char pointers would compare addresses.
    for (const char* label : {"QRLabel23", "QRLabel24", "QRLabel25", "QRLabel26", "QRLabel41", "QRLabel40"})
        EXPECT_EQ(form(label), label == std::string("QRLabel41") ? CompanyName() : QString()) << label;
    EXPECT_EQ(form("QRLabel27"), "");
    EXPECT_EQ(form.column("QRDBText7"), QStringList{"1"});
}

TEST_F(MovementLedgerTest, TheKindFilterReplacesTheWarehouseFilterAndTheViewNeedsARow) {
    withWindow([&](TdqkccxForm& w) {
        w.DateEdit1->setDateText("2024-03-01");
        w.DateEdit2->setDateText("2024-03-31");
        ASSERT_TRUE(w.shownStockList().locate("商品编号", "P1"));
        ui.onModal<TkcbdmxForm>([&](TkcbdmxForm& l) {
            auto& ledger = dm().ADODS_kcbdmx;
            l.ComboBox1->setCurrentText("主仓库");
            l.BitBtn1->click();
            // The actions are looked up by object name, so renaming one makes findChild return
            // null here. With 主仓库 still filtering, this loss in 二号库 would be hidden; its row
            // proves that the kind filter takes the place of the warehouse filter.
            l.findChild<QAction*>("N7")->trigger();   // 商品报损单: the loss in 二号库 too
            EXPECT_EQ(rows(ledger), QStringList{"2024-03-06|BS2403060001|报损：盘点报损商品||0|1|2.5|2.5|二号库|经办甲|操作乙"});
            l.findChild<QAction*>("N9")->trigger();   // 商品拆分单
            EXPECT_EQ(ledger.recordCount(), 2);
            l.findChild<QAction*>("N1")->trigger();   // 所有单据: every row of every warehouse
            EXPECT_EQ(ledger.recordCount(), 15);
            l.findChild<QAction*>("N12")->trigger();
            ASSERT_EQ(ledger.recordCount(), 1);
            // Opens the document of the ledger's current row; with one row left after the filter,
            // that can only be LT2403120001.
            l.SpeedButton2->click();
            EXPECT_EQ(rendered<TlltlreportForm>()("QRLabel10"), "LT2403120001");
            l.findChild<QAction*>("N2")->trigger();
            ledger.setFilter(db::equals("单据号", "无"));   // nothing of the kind: the view does nothing
            l.SpeedButton2->click();
            l.reject();
        });
        w.SpeedButton3->click();
    });
}

// ---- pictures

namespace {

// Handling an event can post new ones, for layout or painting, so a single pass may leave a window
// half drawn.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// With KORVEXS_STOCKQUERY_PICTURES set to a folder: the ledger of 螺丝 for March over every kind of document,
// then the statistics of March and their printout, saved there as pictures.
TEST_F(MovementLedgerTest, PicturesOfTheLedgerAndTheStatisticsPrintout) {
    const QString folder = qEnvironmentVariable("KORVEXS_STOCKQUERY_PICTURES");
    // Skipping returns from the test at once, before the skin is applied to the whole application,
    // where it would stay for the tests that run later.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_STOCKQUERY_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    skin::apply(*qApp);
    // Shows the widget and lets it settle before grabbing it. A picture that cannot be written
    // fails the test but does not stop the remaining ones.
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    withWindow([&](TdqkccxForm& w) {
        w.DateEdit1->setDateText("2024-03-01");
        w.DateEdit2->setDateText("2024-03-31");
        ASSERT_TRUE(w.shownStockList().locate("商品编号", "P1"));
        ui.onModal<TkcbdmxForm>([&](TkcbdmxForm& l) {
            save(l, "ledger-all-warehouses");
            l.ComboBox1->setCurrentText("二号库");
            l.BitBtn1->click();
            save(l, "ledger-second-warehouse");
            l.findChild<QAction*>("N4")->trigger();
            l.SpeedButton2->click();
            TVornPreview* sale = nullptr;
            // The preview may be a top-level window or a child of one, so both are searched; if
            // there are several, the last one found is taken.
            for (QWidget* top : QApplication::topLevelWidgets()) {
                if (auto* p = qobject_cast<TVornPreview*>(top)) sale = p;
                for (TVornPreview* p : top->findChildren<TVornPreview*>()) sale = p;
            }
            if (sale) {
                sale->resize(900, 1000);
                sale->setZoom(100);
                save(*sale, "ledger-sale-reprint");
                // Deleted at once, so that the search for the statistics preview further down
                // cannot find this one.
                delete sale;
            }
            l.reject();
        });
        w.SpeedButton3->click();
        w.PageControl1->setCurrentIndex(1);
        w.BitBtn4->click();
        save(w, "statistics-tab");
        w.SpeedButton11->click();
        TVornPreview* preview = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
            for (TVornPreview* p : top->findChildren<TVornPreview*>()) preview = p;
        }
        // Ends only this handler, not the test: the stock alert picture below is still attempted.
        ASSERT_TRUE(preview);
        preview->resize(1200, 900);
        preview->setZoom(100);
        save(*preview, "statistics-printout");
    });
    // Limits of 3 put P1 below in both warehouses, with 0 and -3, and P4 with 2, so the alert list
    // has rows to show.
    conn().exec("update [商品信息] set [最低库存]=3 where [商品编号] in ('P1','P4')");
    ui.onModal<TkcbjForm>([&](TkcbjForm& a) {
        a.DateEdit1->setDateText("2024-03-01");
        a.DateEdit2->setDateText("2024-03-31");
        a.BitBtn1->click();
        save(a, "stock-alert");
        a.reject();
    });
    app::runOpener("库存报警");
}

}  // namespace
