/*
 * Drives the production query window and checks what its grids and printouts show. The SccxTest
 * fixture saves orders, then withQuery opens the window, sets both tabs to March 2026 and runs the
 * test's steps while it is up; the steps click the window's buttons and read the data module's
 * datasets, which the window and the tests share. SccxRowsTest inserts its rows directly instead
 * and compares the material views with reference statements. Orders have to be stored before a
 * query button is clicked, and the window's handler has to be registered before the opener runs.
 */
#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include "app/mainform.h"
#include "production/sccx.h"
#include "production/sccxreport.h"
#include "report/page.h"
#include "scdfixture.h"
#include "ui/dateedit.h"

namespace {

// Audited and pending orders of March 2026 over the production fixture; F1 and S1 both use R1.
class SccxTest : public ScdTest {
protected:
    // An audited order takes its materials from stock as it is saved and is refused when they fall
    // short, so there is plenty of each. R1 needs stock in both warehouses because F1 draws it
    // from 二号库 and S1 from 主仓库.
    void SetUp() override {
        ScdTest::SetUp();
        setStock("A", "主仓库", 100);
        setStock("B", "二号库", 100);
        setStock("R1", "主仓库", 100);
        setStock("R1", "二号库", 100);
        setStock("R2", "主仓库", 100);
    }

    // Returns the number given out by the save, which a test keeps to find the order in a grid or
    // to audit it later.
    QString order(bool audited, const QString& date, const std::vector<ProductionLine>& lines) {
        return SaveProductionOrder(conn(), header(audited, date), lines);
    }

    TkorvexsDMForm& dm() { return korvexsDMForm(); }

    // The steps run while the window is modal, so the handler goes in first and the opener is
    // called last. The tests' lambdas capture their locals by reference, which holds because the
    // window has come and gone before this function returns.
    void withQuery(const std::function<void(TsccxForm&)>& steps) {
        ui.onModal<TsccxForm>([steps](TsccxForm& w) {
            // DateEdit1 and DateEdit2 bound the product queries, DateEdit3 and DateEdit4 the
            // material ones. The window itself starts on the current month, which would miss these
            // orders.
            w.DateEdit1->setDateText("2026-03-01");
            w.DateEdit2->setDateText("2026-03-31");
            w.DateEdit3->setDateText("2026-03-01");
            w.DateEdit4->setDateText("2026-03-31");
            steps(w);
            // The modal loop ends only when the window closes, so a window the steps left open is
            // closed here.
            if (w.isVisible()) w.reject();
        });
        app::runOpener(cmd::kProductionQuery);
    }
};

TEST_F(SccxTest, OnlyAuditedOrdersOfThePeriodByTheirOwnDate) {
    // The orders lie on and around the bounds: 31 March still counts, 1 April and 28 February fall
    // just outside, and the one of 10 March is inside but pending. That leaves the first alone,
    // hence a product total of 2.
    const QString audited = order(true, "2026-03-31", {line("P1", 2)});
    const QString pending = order(false, "2026-03-10", {line("P1", 5)});
    order(true, "2026-04-01", {line("P1", 1)});
    order(true, "2026-02-28", {line("P1", 1)});
    withQuery([&](TsccxForm& w) {
        for (db::Dataset* ds : {&dm().ADOQ_scdhz, &dm().ADOQ_scdhzmx, &dm().ADOQ_scdmx, &dm().ADOQ_scdplmx,
                                &dm().ADOQ_scplhz, &dm().ADOQ_scplmx, &dm().ADOQ_sccpplmx}) {
            EXPECT_TRUE(ds->isOpen());
            EXPECT_TRUE(ds->isEmpty()) << "the views open empty";
        }
        w.BitBtn2->click();
        EXPECT_EQ(column(dm().ADOQ_scdhz, "生产数量"), QStringList{"2"});
        EXPECT_EQ(column(dm().ADOQ_scdmx, "单据号"), QStringList{audited});
        EXPECT_EQ(column(dm().ADOQ_scdhzmx, "日期"), QStringList{"2026-03-31"});
        EXPECT_EQ(column(dm().ADOQ_scdplmx, "配料编号"), (QStringList{"A", "B"}));
        w.BitBtn1->click();
        EXPECT_EQ(column(dm().ADOQ_scplhz, "配料编号"), (QStringList{"A", "B"}));
        // P1 takes 2 of A and 0.5 of B apiece, so an order for 2 uses 4 and 1.
        EXPECT_EQ(column(dm().ADOQ_scplhz, "配料总数"), (QStringList{"4", "1"}));
    });
    // audited later, it shows under its own date, not the audit's
    AuditProductionOrder(conn(), pending);
    withQuery([&](TsccxForm& w) {
        w.SpeedButton1->click();
        // 2 from the first order and 5 from the one audited since. The later date stays on top
        // although the other order was audited last.
        EXPECT_EQ(column(dm().ADOQ_scdhz, "生产数量"), QStringList{"7"});
        EXPECT_EQ(column(dm().ADOQ_scdmx, "日期"), (QStringList{"2026-03-31", "2026-03-10"}));
    });
}

TEST_F(SccxTest, NarrowingThenAllAndTheLowerGridsFollow) {
    order(true, "2026-03-05", {line("P1", 1), line("F2", 2, 0)});
    order(true, "2026-03-06", {line("F2", 3, 0)});
    withQuery([&](TsccxForm& w) {
        // Spaces around the text and its lower case must not matter: it still has to find F2.
        w.Edit1->setText(" f2 ");
        w.BitBtn2->click();
        EXPECT_EQ(column(dm().ADOQ_scdhz, "产品编号"), QStringList{"F2"});
        // One click also fills the lower grids, here with the lines of F2, the order of 6 March
        // (3) before that of 5 March (2).
        EXPECT_EQ(column(dm().ADOQ_scdhzmx, "生产数量"), (QStringList{"3", "2"}));
        EXPECT_EQ(column(dm().ADOQ_scdmx, "产品编号"), (QStringList{"F2", "F2"}));
        EXPECT_TRUE(dm().ADOQ_scdplmx.isEmpty()) << "F2 has no materials";
        // Queries the whole period regardless of Edit1, and leaves the text there as typed.
        w.SpeedButton1->click();
        EXPECT_EQ(w.Edit1->text(), " f2 ");
        EXPECT_EQ(column(dm().ADOQ_scdhz, "产品编号"), (QStringList{"F2", "P1"}));
        // Record numbers start at 1, so 2 is P1 in the list F2, P1. The click handler then loads
        // the lines of the selected product, and the one of DBGrid3 below does the same for the
        // materials of the selected line.
        dm().ADOQ_scdhz.setRecNo(2);
        w.DBGrid1CellClick();
        EXPECT_EQ(column(dm().ADOQ_scdhzmx, "产品编号"), QStringList{"P1"});
        ASSERT_TRUE(dm().ADOQ_scdmx.locate("产品编号", "P1"));
        w.DBGrid3CellClick();
        EXPECT_EQ(column(dm().ADOQ_scdplmx, "配料编号"), (QStringList{"A", "B"}));
        w.Edit1->setText("无此产品");
        w.BitBtn2->click();
        EXPECT_TRUE(dm().ADOQ_scdhzmx.isEmpty());
        w.DBGrid1CellClick();   // an empty summary: the placeholder
        EXPECT_TRUE(dm().ADOQ_scdhzmx.isEmpty());
    });
}

TEST_F(SccxTest, OneMaterialInTwoProductsAndADeletedProduct) {
    // F1: R2 2 from 主仓库, R1 0.5 from 二号库; S1: R1 1 from 主仓库
    order(true, "2026-03-05", {line("F1", 2, 0), line("S1", 3, 0)});
    // Deleted only after the save, which refuses unknown products and materials. The orders keep
    // their own rows, so the summaries lose S1 and R2 while the line lists still show them.
    conn().exec("delete from [商品信息] where [商品编号] in ('S1','R2')");
    withQuery([&](TsccxForm& w) {
        w.SpeedButton5->click();
        EXPECT_EQ(column(dm().ADOQ_scplhz, "配料编号"), QStringList{"R1"}) << "R2 is gone from the summary";
        // 2 × 0.5 for F1 plus 3 × 1 for S1.
        EXPECT_EQ(column(dm().ADOQ_scplhz, "配料总数"), QStringList{"4"});
        EXPECT_EQ(column(dm().ADOQ_scplmx, "所属产品"), (QStringList{"F1", "S1"}));
        EXPECT_EQ(column(dm().ADOQ_sccpplmx, "配料编号").size(), 3) << "every use stays in the lines";
        w.SpeedButton1->click();
        EXPECT_EQ(column(dm().ADOQ_scdhz, "产品编号"), QStringList{"F1"});
        EXPECT_EQ(column(dm().ADOQ_scdmx, "产品编号").size(), 2);
        w.Edit2->setText("R2");
        w.BitBtn1->click();
        // Narrowed to the deleted R2, the two lists part: nothing in the summary, one stored use
        // in the lines.
        EXPECT_TRUE(dm().ADOQ_scplhz.isEmpty());
        EXPECT_EQ(column(dm().ADOQ_sccpplmx, "配料编号"), QStringList{"R2"});
    });
}

// The materials summary and all material lines as the grouped and sorted statements gave them, to compare
// the summing in memory and the ordered walk against, row by row, value by value.
const char* const kGroupedSummary =
    "select g.[配料编号],g.[配料名称],s.[单位],s.[规格型号],s.[颜色],g.[配料总数],s.[库存数量] as [库存剩余数量] "
    "from (select m.[配料编号],m.[配料名称],sum(m.[配料数量]*m.[生产数量]) as [配料总数] "
    "from [生产单] h join [生产单配料明细] m on m.[单据号]=h.[单据号] "
    "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 "
    "group by m.[配料编号],m.[配料名称]) g join [商品信息] s on s.[商品编号]=g.[配料编号] order by g.[配料编号]";
// Without a join on 商品信息 the uses of a deleted material stay listed, but the join on 生产单明细 drops a
// material row whose product line is gone. The summary statement above does the reverse on both
// points. The unary plus makes the sort term an expression, so an index on 单据号 cannot supply the
// order.
const char* const kSortedLines =
    "select h.[开单日期],h.[单据号],d.[商品编号] as [所属产品],m.[配料编号],m.[配料名称],"
    "m.[配料数量] as [配料数],(m.[配料数量]*m.[生产数量]) as [配料总数],h.[仓库名称],h.[经办人],h.[操作员],h.[备注] "
    "from [生产单] h join [生产单配料明细] m on m.[单据号]=h.[单据号] "
    "join [生产单明细] d on d.[编号]=m.[上级编号] and d.[单据号]=m.[单据号] "
    "where h.[状态]='已审核' and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 order by +h.[单据号] DESC";

// Every value with its kind, a row a line.
std::string rowsOf(const db::Dataset& ds) {
    QStringList rows;
    // For a list still reading in steps the count has to include the rows not loaded yet; the long
    // list test below relies on that.
    for (int r = 0; r < ds.recordCount(); ++r) {
        QStringList cells;
        // With the kind in front, two values of the same text but different kinds do not compare
        // as equal.
        for (int c = 0; c < ds.fieldCount(); ++c)
            cells << QString::number(int(ds.kind(r, c))) + ":" + ds.value(r, c).toString();
        rows << cells.join('|');
    }
    return rows.join('\n').toStdString();
}

// Rows go straight into the three order tables, past SaveProductionOrder, to build states such as
// a material without its product line or an order number in other letters. Ids are chosen by hand,
// and nothing here checks that they match.
class SccxRowsTest : public SccxTest {
protected:
    // Hides the fixture's function of the same name within this class; order() belongs to SccxTest
    // and goes on using that one. The number is stored as 备注 too.
    void header(const QString& number, const QString& date, const QString& state = "已审核") {
        conn().exec("insert into [生产单] ([单据号],[开单日期],[状态],[仓库名称],[经办人],[操作员],[备注]) "
                    "values(:n,:d,:s,'主仓库','张三','超级用户',:n)",
                    {{"n", number}, {"d", date}, {"s", state}});
    }
    void productLine(int id, const QString& number, const QString& product) {
        conn().exec("insert into [生产单明细] ([编号],[单据号],[商品编号],[数量]) values(:i,:n,:p,1)",
                    {{"i", id}, {"n", number}, {"p", product}});
    }
    // The sums take each × producing, so 0.5 and 4 count as 2. The quantity is a variant so that
    // an empty one can be stored.
    void material(int line, const QString& number, const QString& code, const QString& name, const QVariant& each,
                  const QVariant& producing = 1) {
        conn().exec("insert into [生产单配料明细] ([上级编号],[单据号],[配料编号],[配料名称],[配料数量],[生产数量],[仓库]) "
                    "values(:l,:n,:c,:m,:e,:p,'主仓库')",
                    {{"l", line}, {"n", number}, {"c", code}, {"m", name}, {"e", each}, {"p", producing}});
    }
    std::string reference(const char* sql, const QString& from, const QString& to) {
        db::Dataset ds(&conn(), QString::fromUtf8(sql));
        ds.param("time1", from).param("time2", to).open();
        return rowsOf(ds);
    }
    // Row order counts as well, since rowsOf joins the rows as they come.
    void expectSameRows(const QString& from, const QString& to) {
        SCOPED_TRACE(QString(from + " … " + to).toStdString());
        dm().OpenMaterialSummary(from, to);
        EXPECT_EQ(rowsOf(dm().ADOQ_scplhz), reference(kGroupedSummary, from, to));
        auto& lines = dm().ADOQ_sccpplmx;
        // An earlier call leaves this view open on its own period, so it is closed before it gets
        // new bounds and runs again.
        lines.close();
        lines.param("time1", from).param("time2", to).open();
        EXPECT_EQ(rowsOf(lines), reference(kSortedLines, from, to));
    }
};

TEST_F(SccxRowsTest, TheMaterialViewsShowTheRowsOfTheGroupingAndTheSort) {
    addProduct("C3", "螺丝", "原材料");
    // on the period's first day: R1 in two lines of one order, apart, under two cases of code and name, and
    // a row of the order's number in other letters
    header("JG0301", "2026-03-01");
    productLine(1, "JG0301", "P1");
    productLine(2, "JG0301", "F1");
    // The three R1 rows of this order have to fall into one group in spite of their letters: 2 ×
    // 1, 3 × 1 and 0.5 × 4 make 7, and the order of 31 March adds 1.
    material(1, "JG0301", "R1", "辅料a", 2);
    material(1, "JG0301", "A", "板材", 1.5);
    material(2, "jg0301", "r1", "辅料A", 3);
    material(2, "JG0301", "R1", "辅料a", 0.5, 4);
    // a changed line: its rows stored after a later line's, quantities falling so that summing in index
    // order (0.1 + 0.2 + 0.3) would differ from stored order (0.3 + 0.2 + 0.1) in the last place
    header("JG0315", "2026-03-15");
    productLine(3, "JG0315", "P1");
    productLine(4, "JG0315", "F1");
    // In doubles 0.3 + 0.2 + 0.1 gives 0.6 but 0.1 + 0.2 + 0.3 gives 0.6000000000000001, so the
    // sum tells which order was taken.
    material(4, "JG0315", "C3", "螺丝", 0.3);
    material(3, "JG0315", "C3", "螺丝", 0.2);
    material(3, "JG0315", "C3", "螺丝", 0.1);
    material(4, "JG0315", "B", "胶水", QVariant());   // no quantity: the group's sum stays empty
    material(99, "JG0315", "A", "板材", 1);           // its line is gone: summed, not listed
    material(3, "JG0315", "X9", "已删除", 5);          // no such product: listed, not summed
    // on the period's last day
    header("JG0331", "2026-03-31");
    productLine(5, "JG0331", "S1");
    material(5, "JG0331", "r1", "辅料A", 1);
    // outside: a pending order and the days around the period
    header("JG0310", "2026-03-10", "待审核");
    // Large enough to stand out: this order slipping in would lift the sum of A from 2.5 to 102.5.
    // It has no product line, so the summary is where it would show.
    material(6, "JG0310", "A", "板材", 100);
    header("JG0228", "2026-02-28");
    material(7, "JG0228", "A", "板材", 100);
    header("JG0401", "2026-04-01");
    material(8, "JG0401", "A", "板材", 100);

    expectSameRows("2026-03-01", "2026-03-31");
    EXPECT_EQ(column(dm().ADOQ_scplhz, "配料编号"), (QStringList{"A", "B", "C3", "r1"}))
        << "the last row's code shows";
    EXPECT_EQ(column(dm().ADOQ_scplhz, "配料总数"), (QStringList{"2.5", "", "0.6", "8"}));
    EXPECT_EQ(column(dm().ADOQ_sccpplmx, "单据号").size(), 10);
    // The one-day periods check that each bound includes its own day. From 2 to 14 March there is
    // just the pending order, so both views have to be empty, and February to April takes in the
    // neighbouring orders, which brings A to 202.5.
    for (const auto& [from, to] : {std::pair{"2026-03-01", "2026-03-01"}, std::pair{"2026-03-31", "2026-03-31"},
                                   std::pair{"2026-03-02", "2026-03-14"}, std::pair{"2026-02-01", "2026-04-30"}})
        expectSameRows(from, to);

    // a file made before the summary's index: the same rows by the number index
    conn().exec("drop index [生产单配料明细_配料汇总]");
    expectSameRows("2026-03-01", "2026-03-31");
    expectSameRows("2026-02-01", "2026-04-30");
}

// More lines than a first screen: in the window both long lists read in steps, and whatever is asked of
// them (rows, the printout's count, a narrowed query, the other tab's query writing its scratch table, a new
// query while reading) answers as a read at open does.
TEST_F(SccxRowsTest, TheLongListsReadInStepsAnswerAsAReadAtOpen) {
    constexpr int kLines = 3300, kRows = 4500;   // narrowed, still more than a first screen
    {
        // One transaction spares a commit for each of the thousands of inserts, and the block ends
        // it before anything is queried.
        db::Transaction t(conn());
        header("JG0301", "2026-03-01");
        header("JG0331", "2026-03-31");
        header("JG0401", "2026-04-01");
        // Odd ids go to one order and even ids to the other. The material rows below follow the
        // same rule, because the line list joins on both the id and the order number.
        for (int id = 1; id <= kLines; ++id) productLine(id, id % 2 ? "JG0301" : "JG0331", id % 3 ? "F1" : "P1");
        for (int i = 0; i < kRows; ++i) {
            const int line = 1 + i % kLines;
            material(line, line % 2 ? "JG0301" : "JG0331", i % 3 ? "R1" : "A", i % 3 ? "辅料a" : "板材", 0.5 * (i % 7));
        }
        productLine(kLines + 1, "JG0401", "P1");
        material(kLines + 1, "JG0401", "R1", "辅料a", 9);
        t.commit();
    }
    // the same statement read whole at open, narrowed as the window narrows
    auto atOpen = [&](const db::Dataset& view, const db::Filter& filter = {}) {
        // The statement comes from the view itself but runs in a dataset of its own, so the view's
        // reading is not replaced by the comparison.
        db::Dataset ds(&conn(), view.sql());
        ds.param("time1", "2026-03-01").param("time2", "2026-03-31").open();
        ds.setFilter(filter);
        return rowsOf(ds);
    };
    auto& uses = dm().ADOQ_sccpplmx;
    auto& lines = dm().ADOQ_scdmx;
    // These have to match the conditions the window builds from the texts typed below; if its
    // narrowing changes, they change with it.
    const db::Filter r1 = db::contains("配料编号", "r1") || db::contains("配料名称", "r1");
    const db::Filter f1 = db::contains("产品编号", "f1") || db::contains("产品名称", "f1");
    withQuery([&](TsccxForm& w) {
        w.SpeedButton5->click();
        EXPECT_TRUE(uses.isReading()) << "the first screen, the rest to come";
        EXPECT_LT(uses.loadedCount(), kRows);
        const QString period = ProductionQueryPeriod(w.DateEdit3->dateText(), w.DateEdit4->dateText());
        // Rendered while rows are still to come: the count has to be of all 4500, and the single
        // entry expected means that it is printed on one page only.
        const auto doc = RenderProductionQuery(ProductionQueryList::MaterialLines, period, uses);
        QStringList counts;
        for (const report::Page& page : doc->pages) counts << page.textsOf(report::ListReport::kCountLabel);
        EXPECT_EQ(counts, QStringList{QString("记录数：%1").arg(kRows)});
        EXPECT_EQ(rowsOf(uses), atOpen(uses));

        w.SpeedButton5->click();   // again while reading, then narrowed while reading
        w.Edit2->setText("r1");
        w.BitBtn1->click();
        EXPECT_TRUE(uses.isReading());
        EXPECT_EQ(rowsOf(uses), atOpen(uses, r1));

        w.SpeedButton1->click();
        EXPECT_TRUE(lines.isReading());
        EXPECT_EQ(rowsOf(lines), atOpen(lines));
        w.Edit1->setText("f1");
        w.BitBtn2->click();
        EXPECT_TRUE(lines.isReading());
        w.BitBtn1->click();   // the materials summary's scratch table: the product lines read to their end first
        EXPECT_FALSE(lines.isReading());
        // Being read to the end early must not change the product lines or lose their narrowing to
        // f1. The material lines were queried anew by the same click, with r1 still in Edit2.
        EXPECT_EQ(rowsOf(lines), atOpen(lines, f1));
        EXPECT_EQ(rowsOf(uses), atOpen(uses, r1));
        w.SpeedButton1->click();   // left reading as the window closes
    });
    EXPECT_FALSE(lines.isOpen());
    for (db::Dataset* view : {&uses, &lines}) {
        view->param("time1", "2026-03-01").param("time2", "2026-03-31").open();
        EXPECT_FALSE(view->isReading()) << "outside the window the views read at open again";
        EXPECT_EQ(view->recordCount(), view == &uses ? kRows : kLines);
        view->close();
    }
}

// The documents are rendered inside the window, while the datasets are filled, and checked after
// it has closed.
TEST_F(SccxTest, PrintedCountsAndSums) {
    order(true, "2026-03-05", {line("P1", 1), line("P1", 2)});
    order(true, "2026-03-06", {line("F2", 3, 0.5)});
    std::vector<std::shared_ptr<const report::Document>> docs;
    withQuery([&](TsccxForm& w) {
        w.SpeedButton1->click();
        w.SpeedButton5->click();
        const QString period = ProductionQueryPeriod(w.DateEdit1->dateText(), w.DateEdit2->dateText());
        docs.push_back(RenderProductionQuery(ProductionQueryList::Products, period, dm().ADOQ_scdhz));
        docs.push_back(RenderProductionQuery(ProductionQueryList::ProductLines, period, dm().ADOQ_scdmx));
        docs.push_back(RenderProductionQuery(ProductionQueryList::Materials, period, dm().ADOQ_scplhz));
        docs.push_back(RenderProductionQuery(ProductionQueryList::MaterialLines, period, dm().ADOQ_sccpplmx));
        w.Edit1->setText("无此产品");
        w.BitBtn2->click();
        // An empty list still has to give a page, with 0 for the count and for both sums.
        docs.push_back(RenderProductionQuery(ProductionQueryList::Products, period, dm().ADOQ_scdhz));
    });
    struct Case {
        QString title, count, sum1, sum2;
    };
    // The cost adds up line totals that were rounded one by one: one P1 at 4.625 is 4.62 and two
    // are 9.25, together 13.87, whereas 3 × 4.625 rounded once would be 13.88. Summary and lines
    // therefore print the same sum.
    const Case cases[] = {{"生产产品统计", "记录数：2", "6", "15.37"},   // 1 + 2 + 3; 4.62 + 9.25 + 1.5
                          {"生产产品明细", "记录数：3", "6", "15.37"},
                          {"配料产品统计", "记录数：2", "7.5", ""},      // A 6, B 1.5
                          {"配料产品明细", "记录数：4", "5", "7.5"},     // 2 + 0.5 twice
                          {"生产产品统计", "记录数：0", "0", "0"}};
    for (size_t i = 0; i < docs.size(); ++i) {
        SCOPED_TRACE(cases[i].title.toStdString());
        const report::Page& page = docs[i]->pages.at(0);
        EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{cases[i].title});
        EXPECT_EQ(page.textsOf("QRLabel2"), QStringList{"统计日期：2026-03-01 至 2026-03-31"});
        EXPECT_TRUE(page.textsOf("QRLabel3").value(0).startsWith("打印时间："));
        EXPECT_EQ(page.textsOf(report::ListReport::kCountLabel), QStringList{cases[i].count});
        EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{cases[i].sum1});
        if (!cases[i].sum2.isEmpty()) {
            EXPECT_EQ(page.textsOf("QRExpr2"), QStringList{cases[i].sum2});
        }
    }
}

// Opens the window without withQuery, which would overwrite the dates to be checked. The first
// visit leaves a text and the other radio button behind, and the second must show neither.
TEST_F(SccxTest, EachOpeningStartsOnThisMonthWithEmptyTexts) {
    ui.onModal<TsccxForm>([](TsccxForm& w) {
        w.Edit1->setText("旧");
        w.RadioButton2->click();
        w.reject();
    });
    app::runOpener(cmd::kProductionQuery);
    ui.onModal<TsccxForm>([](TsccxForm& w) {
        const QDate today = QDate::currentDate();
        EXPECT_EQ(w.DateEdit1->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(w.DateEdit4->date(), today);
        EXPECT_TRUE(w.Edit1->text().isEmpty());
        EXPECT_TRUE(w.RadioButton1->isChecked());
        EXPECT_EQ(w.PageControl2->currentIndex(), 0);
        w.reject();
    });
    app::runOpener(cmd::kProductionQuery);
}

// The message is expected before the command runs, since it appears during that call. No modal
// window may have been opened by then.
TEST_F(SccxTest, TheOpenerIsGuardedByItsRight) {
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行生产查询！").icon(ui::Icon::Error);
    mainForm().runCommand("生产查询");
    EXPECT_TRUE(ui.modals().empty());
}

}  // namespace
