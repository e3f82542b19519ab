/*
 * Checks the product and customer sales rankings from the query through grids and charts to the
 * printed pages. SetUp writes costs, stock and documents whose March 2024 sums can be worked out
 * by hand; withRanking registers a handler, runs the opener and passes the window to the test's
 * steps. The rankings live in datasets of the shared module dm(), one for all warehouses, one for
 * a single warehouse and one for product and customer pairs; charts and printouts draw on these
 * rows, so a test must query first. One test calls OpenRanking directly and compares it with the
 * database's own grouping.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QThread>
#include <QChart>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/openers.h"
#include "app/skin.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "report/page.h"
#include "statistics/charts.h"
#include "statistics/xskhphreport.h"
#include "statistics/xsspph.h"
#include "statistics/xsspphreport.h"
#include "stockquery/jthck.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// Fixed costs A 2, B 4, C 5; stock rows in 仓库1 only (A 7, B 2, C 1) beside product totals 9, 3 and 2.
// In March 2024:
//   A sells 3 at 10 in 仓库1 to 客甲 (on the 1st) and 2 at 10 in 仓库2 to 客乙 (on the 31st);
//   B sells 2 at 8 in 仓库1 to 客甲, and 客乙 returns 1 of them;
//   C only has 1 returned at 6, in 仓库1, by 客丙;
//   not counted: A sold on 2024-02-29, C in a pending sale, B in a held retail sale, A in April.
class SalesRankingTest : public SchemaDbTest {
protected:
    // Many tests list complete rankings, so one more product, stock row or counted document here
    // changes their expected rows.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        for (const char* w : {"仓库1", "仓库2"})
            conn().exec("insert into [仓库] ([仓库名称]) values(:w)", {{"w", QString::fromUtf8(w)}});
        // The names hold a quote, a percent sign and a star so that the text filter can be tried
        // with characters that mean something in SQL or in patterns.
        product("A", "螺丝'A", 2, 9);
        product("B", "胶水%", 4, 3);
        product("C", "垫片*", 5, 2);
        // These quantities differ from the product totals above, so a result shows which of the
        // two stocks was read.
        stock("A", 7);
        stock("B", 2);
        stock("C", 1);
        // The two sales of A fall on the first and the last day of the month, so both ends of the
        // period must be counted.
        doc("XS01", "2024-03-01", "商品销售", "已审核", "客甲", "仓库1", {{"A", "螺丝'A", 3, 30}});
        doc("XS02", "2024-03-31", "商品销售", "已审核", "客乙", "仓库2", {{"A", "螺丝'A", 2, 20}});
        doc("XS03", "2024-03-10", "商品销售", "已审核", "客甲", "仓库1", {{"B", "胶水%", 2, 16}});
        // Returns are stored with negative quantity and amount; a plain sum therefore nets them.
        doc("XT01", "2024-03-12", "销售退货", "已审核", "客乙", "仓库1", {{"B", "胶水%", -1, -8}});
        doc("XT02", "2024-03-13", "销售退货", "已审核", "客丙", "仓库1", {{"C", "垫片*", -1, -6}});
        // The uncounted documents carry large quantities, so letting one in would upset the order
        // as well as the sums.
        doc("XS04", "2024-02-29", "商品销售", "已审核", "客甲", "仓库1", {{"A", "螺丝'A", 50, 500}});
        doc("XS05", "2024-03-15", "商品销售", "待审核", "客甲", "仓库1", {{"C", "垫片*", 10, 60}});
        doc("LS01", "2024-03-15", "商品销售", "", "零售客户", "仓库1", {{"B", "胶水%", 10, 80}});
        doc("XS06", "2024-04-01", "商品销售", "已审核", "客甲", "仓库1", {{"A", "螺丝'A", 50, 500}});
    }
    // Previews are gathered before the first is deleted, and the operator is reset because it is
    // held outside the fixture and would carry over to the next test.
    void TearDown() override {
        QList<QWidget*> previews;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(w)) previews << w;
        qDeleteAll(previews);
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // Quantity and amount are stored as given. No price is written, since the rankings work from
    // these two alone.
    struct Line {
        QString code, name;
        double qty, amount;
    };
    // `stock` becomes the product's overall quantity 库存数量, which is independent of the rows per
    // warehouse written by stock().
    void product(const QString& code, const QString& name, double cost, double stock) {
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[单位],[成本价],[库存数量]) values(:c,:n,'个',:k,:s)",
                    {{"c", code}, {"n", name}, {"k", cost}, {"s", stock}});
    }
    // Writes to 仓库1 only; 仓库2 has no stock row for any product, which the test of a single
    // warehouse relies on.
    void stock(const QString& code, double qty) {
        conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[数量]) values(:c,'仓库1',:q)", {{"c", code}, {"q", qty}});
    }
    // Inserts a header on the customer side and its lines. The state is passed as is: the ranking
    // counts 已审核, while 待审核 and an empty state are left out.
    void doc(const QString& no, const QString& date, const QString& kind, const QString& state, const QString& customer,
             const QString& warehouse, const std::vector<Line>& lines) {
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[业务类型],[客户对象]) "
                    "values(:n,:d,:s,:p,:w,:k,2)",
                    {{"n", no}, {"d", date}, {"s", state}, {"p", customer}, {"w", warehouse}, {"k", kind}});
        for (const Line& l : lines)
            conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单位],[数量],[总金额]) "
                        "values(:n,:c,:m,'个',:q,:a)",
                        {{"n", no}, {"c", l.code}, {"m", l.name}, {"q", l.qty}, {"a", l.amount}});
    }

    // The window opened by its command and driven by `steps`; closed afterwards when still shown.
    void withRanking(const std::function<void(TxsspphForm&)>& steps) {
        // The handler is registered before the opener runs, because it drives the modal window.
        // `steps` is copied into it.
        ui.onModal<TxsspphForm>([steps](TxsspphForm& w) {
            steps(w);
            // A test that presses the exit button has already closed the window; rejecting is left
            // for the others.
            if (w.isVisible()) w.reject();
        });
        app::runOpener("商品销售排行");
    }
    // Must be called before the query, as the window starts on the current month. Each of the two
    // pages has its own pair of dates.
    static void period(ui::DateEdit* from, ui::DateEdit* to) {
        from->setDateText("2024-03-01");
        to->setDateText("2024-03-31");
    }

    // Every visible row as "code name|数量|总销售额|利润|库存" (or, with a customer column, "code|customer|…").
    static QStringList rows(const db::Dataset& ds, const QStringList& columns) {
        // Rows keep the dataset's order, so a comparison checks the ranking as well as its values.
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r) {
            QStringList cells;
            for (const QString& c : columns) {
                const QVariant v = ds.value(r, ds.fieldIndex(c));
                // Doubles go through QString::number, which prints up to six significant digits:
                // 5.0 becomes "5", and tiny rounding differences vanish. A NULL and an empty text
                // both print as nothing.
                cells << (v.typeId() == QMetaType::Double ? QString::number(v.toDouble()) : v.toString());
            }
            out << cells.join('|');
        }
        return out;
    }
    // For example "A|5|50|40|9": code, quantity, amount, profit and stock.
    static QStringList productRows(const db::Dataset& ds) {
        return rows(ds, {"商品编号", "销售数量", "总销售额", "销售利润", "当前库存量"});
    }
    // For example "A|客甲|3|30|24"; pairs carry the customer in place of the stock.
    static QStringList pairRows(const db::Dataset& ds) {
        return rows(ds, {"商品编号", "客户名称", "销售数量", "总销售额", "销售利润"});
    }
    // Turns chart points into texts such as "客甲=30", in drawing order.
    static QStringList points(const std::vector<ChartPoint>& ps) {
        QStringList out;
        for (const ChartPoint& p : ps) out << p.label + "=" + QString::number(p.value);
        return out;
    }

    ScriptedUi ui;
};

// First without the right, then with it. Verifying in between settles the refusal before the
// window is opened for real.
TEST_F(SalesRankingTest, TheOpenerChecksItsRightAndStartsEmpty) {
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行商品销售排行操作！").icon(ui::Icon::Error);
    app::runOpener("商品销售排行");
    ui.verify();
    EXPECT_TRUE(ui.modals().empty());

    app::setCurrentOperator("超级用户");
    // a sale on the Part's placeholder date does not show before the first query
    doc("XS07", "2010-01-01", "商品销售", "已审核", "客甲", "仓库1", {{"A", "螺丝'A", 1, 10}});
    withRanking([](TxsspphForm& w) {
        EXPECT_EQ(w.windowTitle(), "商品销售排行");
        EXPECT_EQ(w.PageControl1->tabText(0), "商品销售基本排行");
        EXPECT_EQ(w.PageControl1->tabText(1), "商品销售客户排行");
        EXPECT_EQ(w.ComboBox1->itemText(0), "所有仓库");
        EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
        // Found at 1 or later because item 0 is 所有仓库.
        EXPECT_GE(w.ComboBox1->findText("仓库2"), 1);
        EXPECT_EQ(w.ComboBox2->currentText(), "总销售额");
        EXPECT_EQ(w.ComboBox3->count(), 3);
        EXPECT_TRUE(w.RadioButton1->isChecked());
        const QDate today = QDate::currentDate();
        EXPECT_EQ(w.DateEdit1->dateText(), QDate(today.year(), today.month(), 1).toString("yyyy-MM-dd"));
        EXPECT_EQ(w.DateEdit4->dateText(), today.toString("yyyy-MM-dd"));
        // The dataset is open with its columns but holds no rows, so the grid is usable before the
        // first query.
        EXPECT_TRUE(w.ProductRows().isOpen());
        EXPECT_EQ(w.ProductRows().recordCount(), 0);
        EXPECT_EQ(korvexsDMForm().ADOQ_khxsph.recordCount(), 0);
        EXPECT_TRUE(w.Chart1Points().empty());
        EXPECT_TRUE(w.Chart2Points().empty());
    });
}

// The three choices of the fixture, amounts by hand: A 3×10+2×10 = 50, profit 50−5×2 = 40; in 仓库1 30 and
// 30−3×2 = 24. B 16−8 = 8, profit 8−1×4 = 4. C −6, profit −6+1×5 = −1.
TEST_F(SalesRankingTest, ProductsRankedOverAllWarehousesOrOne) {
    withRanking([&](TxsspphForm& w) {
        period(w.DateEdit1, w.DateEdit2);
        w.BitBtn1->click();
        // ProductRows() refers to whichever dataset the last query used; the comparison of
        // addresses shows which one that is.
        EXPECT_EQ(&w.ProductRows(), &dm().ADOQ_spxsph);
        EXPECT_EQ(w.ProductRows().fieldNames(),
                  (QStringList{"商品编号", "商品名称", "销售数量", "总销售额", "当前库存量", "销售利润"}));
        // Ordered by quantity, largest first: 5, 1, −1. The last figure is the product's total
        // stock, not that of a warehouse.
        EXPECT_EQ(productRows(w.ProductRows()), (QStringList{"A|5|50|40|9", "B|1|8|4|3", "C|-1|-6|-1|2"}));

        w.ComboBox1->setCurrentText("仓库1");
        w.BitBtn1->click();
        EXPECT_EQ(&w.ProductRows(), &dm().ADOQ_spxsphX);
        // B and C sold in 仓库1 alone, so only their stock differs from the list above.
        EXPECT_EQ(productRows(w.ProductRows()), (QStringList{"A|3|30|24|7", "B|1|8|4|2", "C|-1|-6|-1|1"}));

        // A sold in 仓库2 has no stock row there
        w.ComboBox1->setCurrentText("仓库2");
        w.BitBtn1->click();
        // Stock is joined by warehouse, so a product without a stock row there is dropped even
        // though 仓库2 sold 2 of A.
        EXPECT_EQ(productRows(w.ProductRows()), QStringList{});

        // the profit follows the present cost, for past periods too
        conn().exec("update [商品信息] set [成本价]=6 where [商品编号]='B'");
        w.ComboBox1->setCurrentIndex(0);
        w.BitBtn1->click();
        // With cost 6, B earns 8 − 1 × 6 = 2 where it earned 4 before; the other rows stay the
        // same.
        EXPECT_EQ(productRows(w.ProductRows()), (QStringList{"A|5|50|40|9", "B|1|8|2|3", "C|-1|-6|-1|2"}));
    });
}

// Equal quantities come by code; a product renamed between sales is listed once per name.
TEST_F(SalesRankingTest, TiesComeByCodeAndEachNameIsARow) {
    product("D", "钉子", 1, 0);
    // One code under two names in the same document: grouping by code alone would give a single
    // row of 2.
    doc("XS08", "2024-03-20", "商品销售", "已审核", "客甲", "仓库1", {{"D", "钉子", 1, 3}, {"D", "铁钉", 1, 3}});
    withRanking([&](TxsspphForm& w) {
        period(w.DateEdit1, w.DateEdit2);
        w.BitBtn1->click();
        // B and both rows of D have quantity 1. The code puts B first, then the name puts 钉子
        // before 铁钉.
        EXPECT_EQ(rows(w.ProductRows(), {"商品编号", "商品名称", "销售数量"}),
                  (QStringList{"A|螺丝'A|5", "B|胶水%|1", "D|钉子|1", "D|铁钉|1", "C|垫片*|-1"}));
    });
}

// Lines are summed as the columns compare: codes, names and customers that differ only in letter case are
// one row, shown in one of their spellings; a line of a product gone from the list is left out.
TEST_F(SalesRankingTest, LinesDifferingInLetterCaseAreOneRow) {
    product("Dx", "Nail", 1, 0);
    // Three spellings of code and name, and two of the customer, spread over two documents, so
    // both rankings have to fold them.
    doc("XS08", "2024-03-20", "商品销售", "已审核", "Kh", "仓库1", {{"Dx", "Nail", 2, 6}, {"dX", "nail", 1, 3}});
    doc("XS09", "2024-03-21", "商品销售", "已审核", "kH", "仓库1", {{"DX", "NAIL", 4, 12}, {"Z", "无此商品", 9, 9}});
    withRanking([&](TxsspphForm& w) {
        period(w.DateEdit1, w.DateEdit2);
        w.BitBtn1->click();
        // Which spelling represents a group is not fixed by the test, so rows are compared in
        // lower case.
        const auto folded = [](QStringList rows) {
            for (QString& r : rows) r = r.toLower();
            return rows;
        };
        // 2 + 1 + 4 = 7 pieces for 6 + 3 + 12 = 21, and 21 − 7 × 1 = 14 profit. Product Z would
        // lead with 9 pieces if lines of unknown products were kept.
        EXPECT_EQ(folded(rows(w.ProductRows(), {"商品编号", "商品名称", "销售数量", "总销售额", "销售利润"})),
                  (QStringList{"dx|nail|7|21|14", "a|螺丝'a|5|50|40", "b|胶水%|1|8|4", "c|垫片*|-1|-6|-1"}));
        period(w.DateEdit3, w.DateEdit4);
        w.BitBtn2->click();
        EXPECT_EQ(folded(rows(dm().ADOQ_khxsph, {"商品编号", "客户名称", "销售数量"})),
                  (QStringList{"dx|kh|7", "a|客甲|3", "a|客乙|2", "b|客甲|2", "b|客乙|-1", "c|客丙|-1"}));
    });
}

// The rankings are summed and ordered in the program; they must come out as the engine's own grouping
// and ordering of the same lines would give them, over every edge of the ordering: ties broken by codes
// whose case-blind order is not their byte order, a code that is a prefix of another, a NULL, an empty and
// a named spelling of one code, fractions, a zero and negative sums, a line without a code, a product gone,
// lines on the period's first and last days and periods with no lines at all.
TEST_F(SalesRankingTest, RankingsComeAsTheEnginesGroupingWouldOrderThem) {
    // These codes tell the two orders apart. Ignoring case gives _x, a2, B1, E, E2; by bytes the
    // capitals would come first: B1, E, E2, _x, a2.
    for (const char* code : {"_x", "a2", "B1", "E", "E2", "F"}) product(QString::fromUtf8(code), "件", 1.5, 4);
    // Only a2 and E get a stock row, so the other new products must drop out when 仓库1 is chosen.
    conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[数量]) values('a2','仓库1',3),('E','仓库1',8)");
    // Five equal quantities, inserted out of order, leave the ranking to the code alone; E must
    // precede E2, of which it is a prefix.
    doc("XS10", "2024-03-01", "商品销售", "已审核", "客甲", "仓库1",
        {{"B1", "件", 2, 7}, {"_x", "件", 2, 9}, {"a2", "件", 2, 8}, {"E2", "件", 2, 5}, {"E", "件", 2, 4}});
    // Four names of F at 0.5 apiece check the last ordering key with fractions.
    doc("XS11", "2024-03-31", "商品销售", "已审核", "客乙", "仓库2",
        {{"F", "乙", 0.5, 1}, {"F", "", 0.5, 2}, {"F", "甲", 0.5, 3}, {"F", "空", 0.5, 1}, {"Z", "无此商品", 6, 6}});
    doc("XS12", "2024-03-15", "商品销售", "已审核", "客甲", "仓库1", {{"E2", "零", 1, 2}, {"", "无编号", 3, 3}});
    // Takes back the single E2 under the name 零, giving a group that sums to zero yet must be
    // listed, and makes a2 under another name negative.
    doc("XT10", "2024-03-16", "销售退货", "已审核", "客甲", "仓库1", {{"E2", "零", -1, -2}, {"a2", "退", -3, -9}});
    // doc() binds the name as text, so the NULL has to be set afterwards; 空 serves merely to find
    // the line.
    conn().exec("update [单据明细] set [商品名称]=NULL where [单据号]='XS11' and [商品名称]='空'");
    // Here the code column is left out altogether, beside the line above that has an empty code.
    // Neither matches a product.
    conn().exec("insert into [单据明细] ([单据号],[商品名称],[数量],[总金额]) values('XS12','无编号',3,3)");

    // The reference query groups and sorts in the database. %1 takes a further condition on the
    // documents and %2 a further join; joining the product list after grouping removes lines whose
    // product is gone.
    const QString grouped =
        "from (select l.[商品编号] as [商品编号],l.[商品名称] as [商品名称],total(l.[数量]) as [销售数量],"
        "total(l.[总金额]) as [总销售额] from [单据汇总] h join [单据明细] l on l.[单据号]=h.[单据号] where "
        "h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and h.[开单日期]>=:d1 and h.[开单日期]<=:d2 "
        "%1 group by l.[商品编号],l.[商品名称]) s join [商品信息] p on p.[商品编号]=s.[商品编号] %2 "
        "order by s.[销售数量] desc,s.[商品编号],s.[商品名称]";
    db::Dataset all(&conn(), "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],p.[库存数量] as [当前库存量],"
                             "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] " +
                                 grouped.arg("", ""));
    // For one warehouse the stock comes from its own stock row, and the inner join drops products
    // without one. :ckmc appears twice but is bound once.
    db::Dataset one(&conn(), "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],k.[数量] as [当前库存量],"
                             "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] " +
                                 grouped.arg("and h.[仓库名称]=:ckmc",
                                             "join [商品库存] k on k.[商品编号]=s.[商品编号] and k.[收货仓库]=:ckmc"));
    const QStringList columns{"商品编号", "商品名称", "销售数量", "总销售额", "当前库存量", "销售利润"};
    // rows() prints NULL and empty names alike, so the kind of column 1, the product name, is
    // compared separately.
    const auto nameKinds = [](const db::Dataset& ds) {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r)
            out << (ds.kind(r, 1) == db::SqlValue::Kind::Null ? QString("NULL") : "'" + ds.text(r, 1) + "'");
        return out;
    };
    // Dates are inclusive; an empty warehouse stands for all of them and selects the matching
    // query and dataset.
    struct Case {
        const char *d1, *d2, *warehouse;
    };
    // The whole month, its last day alone, its first day alone, a month without lines, and a
    // period that ends before it begins.
    for (const Case& c : {Case{"2024-03-01", "2024-03-31", ""}, Case{"2024-03-01", "2024-03-31", "仓库1"},
                          Case{"2024-03-31", "2024-03-31", ""}, Case{"2024-03-01", "2024-03-01", "仓库1"},
                          Case{"2024-05-01", "2024-05-31", ""}, Case{"2024-05-01", "2024-05-31", "仓库1"},
                          Case{"2024-03-31", "2024-03-01", ""}}) {
        SCOPED_TRACE(QString("%1 … %2 %3").arg(c.d1, c.d2, QString::fromUtf8(c.warehouse)).toStdString());
        const QString warehouse = QString::fromUtf8(c.warehouse);
        db::Dataset& expected = warehouse.isEmpty() ? all : one;
        // The two reference datasets are reused from case to case, so each is closed before new
        // parameters are bound. ckmc exists only in the query for one warehouse.
        expected.close();
        if (!warehouse.isEmpty()) expected.param("ckmc", warehouse);
        expected.param("d1", c.d1).param("d2", c.d2).open();
        db::Dataset& ranked = warehouse.isEmpty() ? dm().ADOQ_spxsph : dm().ADOQ_spxsphX;
        // Called on the data module without a window, so no text filter takes part in the
        // comparison.
        dm().OpenRanking(ranked, c.d1, c.d2, warehouse);
        EXPECT_EQ(ranked.fieldNames(), columns);
        EXPECT_EQ(rows(ranked, columns), rows(expected, columns));
        EXPECT_EQ(nameKinds(ranked), nameKinds(expected));
    }

    // the ties themselves, spelled out: case-blind code order, a prefix first, NULL, empty, then named
    dm().OpenRanking(dm().ADOQ_spxsph, "2024-03-01", "2024-03-31");
    // Quantities fall from 5 through the ties at 2, 1 and 0.5 to the zero group and the returns.
    // The two rows printed as "F||0.5" are told apart by the check below.
    EXPECT_EQ(rows(dm().ADOQ_spxsph, {"商品编号", "商品名称", "销售数量"}),
              (QStringList{"A|螺丝'A|5", "_x|件|2", "a2|件|2", "B1|件|2", "E|件|2", "E2|件|2", "B|胶水%|1", "F||0.5",
                           "F||0.5", "F|乙|0.5", "F|甲|0.5", "E2|零|0", "C|垫片*|-1", "a2|退|-3"}));
    // Rows 7 and 8 are those two: the NULL name comes before the empty one.
    EXPECT_EQ(nameKinds(dm().ADOQ_spxsph).mid(7, 2), (QStringList{"NULL", "''"}));
}

// The second page has its own dates, text field and query button. `pairs` refers to the module's
// dataset and so shows the newer rows after the second query.
TEST_F(SalesRankingTest, CustomerPairsRankedTheSameWay) {
    withRanking([&](TxsspphForm& w) {
        period(w.DateEdit3, w.DateEdit4);
        w.BitBtn2->click();
        const db::Dataset& pairs = dm().ADOQ_khxsph;
        EXPECT_EQ(pairs.fieldNames(), (QStringList{"商品编号", "商品名称", "客户名称", "销售数量", "总销售额", "销售利润"}));
        // Profit is again amount − quantity × cost: 客乙's return of B gives −8 + 1 × 4 = −4. At
        // quantity 2 the code puts A before B.
        EXPECT_EQ(pairRows(pairs), (QStringList{"A|客甲|3|30|24", "A|客乙|2|20|16", "B|客甲|2|16|8", "B|客乙|-1|-8|-4",
                                                "C|客丙|-1|-6|-1"}));
        // the pie of the pairs, drawn when its sub-page shows: the positive rows only, labelled by customer
        EXPECT_EQ(w.DBChart2->kind(), StatChart::Kind::None);
        w.PageControl3->setCurrentIndex(1);
        EXPECT_EQ(w.DBChart2->kind(), StatChart::Kind::Pie);
        EXPECT_EQ(points(w.DBChart2->points()), (QStringList{"客甲=30", "客乙=20", "客甲=16"}));
        // Shares are taken of the drawn rows only, 30 + 20 + 16 = 66, so 30 / 66 is 45.5 %. The
        // negative rows do not reduce the total.
        EXPECT_EQ(w.DBChart2->marks(), (QStringList{"客甲 45.5%", "客乙 30.3%", "客甲 24.2%"}));
        // Changing the measure redraws the pie without another query.
        w.ComboBox3->setCurrentText("销售利润");
        EXPECT_EQ(points(w.DBChart2->points()), (QStringList{"客甲=24", "客乙=16", "客甲=8"}));
        w.Edit2->setText("胶水");
        w.BitBtn2->click();
        EXPECT_EQ(pairRows(pairs), (QStringList{"B|客甲|2|16|8", "B|客乙|-1|-8|-4"}));
        // The chart page is still in front, so the query redraws it too. 客乙's row is listed but
        // negative, so only 客甲's profit 16 − 2 × 4 = 8 is drawn.
        EXPECT_EQ(points(w.DBChart2->points()), QStringList{"客甲=8"});
    });
}

// The typed text is taken as characters, in code or name; a quote no longer breaks the filter.
TEST_F(SalesRankingTest, TheTextFilterMatchesCodeOrNameLiterally) {
    // A percent sign read as a wildcard would match all three products. "c" finds code C
    // regardless of case, spaces around the text are ignored, and "'%" finds nothing because no
    // product holds the two characters together.
    const std::vector<std::pair<QString, QStringList>> cases = {
        {"'", {"A"}}, {"%", {"B"}}, {"*", {"C"}}, {"c", {"C"}}, {" 胶 ", {"B"}}, {"'%", {}}, {"", {"A", "B", "C"}}};
    withRanking([&](TxsspphForm& w) {
        period(w.DateEdit1, w.DateEdit2);
        for (const auto& [text, expected] : cases) {
            w.Edit1->setText(text);
            w.BitBtn1->click();
            QStringList codes;
            // Cuts "A|5|50|40|9" down to the code before the first bar.
            for (const QString& r : productRows(w.ProductRows())) codes << r.section('|', 0, 0);
            EXPECT_EQ(codes, expected) << text.toStdString();
        }
    });
}

TEST_F(SalesRankingTest, ChartsRebuildFromTheRowsAlreadyQueried) {
    withRanking([&](TxsspphForm& w) {
        EXPECT_EQ(w.DBChart1->title(), "商品销售基本排行");
        EXPECT_EQ(w.DBChart1->chart()->titleBrush().color(), QColor(Qt::blue));
        EXPECT_TRUE(w.DBChart1->chart()->titleFont().bold());
        period(w.DateEdit1, w.DateEdit2);
        w.BitBtn1->click();
        // Bars are the initial choice, but the chart is drawn only once its sub-page is brought to
        // the front.
        EXPECT_TRUE(w.Chart1IsBars());
        EXPECT_EQ(w.DBChart1->kind(), StatChart::Kind::None);   // not drawn behind the grid
        w.PageControl2->setCurrentIndex(1);
        StatChart& chart = *w.DBChart1;
        EXPECT_EQ(chart.kind(), StatChart::Kind::Bar);
        // Bars keep negative rows, unlike the pie. The labels are product names, in the ranking's
        // order.
        const QStringList bars{"螺丝'A=50", "胶水%=8", "垫片*=-6"};
        EXPECT_EQ(points(chart.points()), bars);   // C below the axis
        EXPECT_EQ(chart.marks(), (QStringList{"50", "8", "-6"}));
        // a sale written after the query is not read by the chart's choices
        doc("XS09", "2024-03-21", "商品销售", "已审核", "客甲", "仓库1", {{"C", "垫片*", 100, 600}});
        w.RadioButton2->click();
        // Had the new sale been read, C would have 99 pieces and 594 in money, so its absence from
        // the pie shows that the old rows are in use.
        EXPECT_EQ(chart.kind(), StatChart::Kind::Pie);
        EXPECT_EQ(points(chart.points()), (QStringList{"螺丝'A=50", "胶水%=8"}));   // C left out of the pie
        // 50 of 58 is 86.2 % and 8 of 58 is 13.8 %.
        EXPECT_EQ(chart.marks(), (QStringList{"螺丝'A 86.2%", "胶水% 13.8%"}));
        EXPECT_EQ(w.ProductRows().recordCount(), 3);
        w.RadioButton1->click();
        EXPECT_EQ(chart.kind(), StatChart::Kind::Bar);
        EXPECT_EQ(points(chart.points()), bars);
        w.ComboBox2->setCurrentText("销售数量");
        EXPECT_EQ(points(chart.points()), (QStringList{"螺丝'A=5", "胶水%=1", "垫片*=-1"}));
        // The measure chosen here stays in force for the filtered query below, which is why that
        // one expects the profit 8 − 1 × 4 = 4.
        w.ComboBox2->setCurrentText("销售利润");
        EXPECT_EQ(points(chart.points()), (QStringList{"螺丝'A=40", "胶水%=4", "垫片*=-1"}));
        // the filter narrows the chart too
        w.Edit1->setText("胶水");
        w.BitBtn1->click();
        EXPECT_EQ(points(chart.points()), QStringList{"胶水%=4"});
        // while the chart shows, 打印 prints the chart
        w.SpeedButton1->click();
        bool chartPage = false;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(top)) chartPage = true;
        EXPECT_TRUE(chartPage);
        // The chart's page is built once more directly so that its heading can be read from the
        // items.
        const auto page = ChartPage(chart, chart.title());
        EXPECT_EQ(page->pages[0].textsOf("QRLabel1"), QStringList{"商品销售基本排行"});
    });
}

TEST_F(SalesRankingTest, ExitDropsFiltersDatasetsAndSeries) {
    withRanking([&](TxsspphForm& w) {
        period(w.DateEdit1, w.DateEdit2);
        // A filter, a warehouse and queries on both pages give the exit something to drop in the
        // datasets and charts.
        w.Edit1->setText("胶水");
        w.ComboBox1->setCurrentText("仓库1");
        w.BitBtn1->click();
        period(w.DateEdit3, w.DateEdit4);
        w.BitBtn2->click();
        ASSERT_FALSE(w.Chart2Points().empty());
        w.PageControl3->setCurrentIndex(1);
        ASSERT_EQ(w.DBChart2->kind(), StatChart::Kind::Pie);
        // The exit button closes the window itself, so withRanking has nothing left to reject.
        w.SpeedButton6->click();
        EXPECT_FALSE(w.isVisible());
        // The datasets belong to dm() and outlive the window; a filter left behind would narrow
        // the next opening.
        for (db::Dataset* ds : {&dm().ADOQ_spxsph, &dm().ADOQ_spxsphX, &dm().ADOQ_khxsph}) {
            EXPECT_FALSE(ds->isOpen());
            EXPECT_TRUE(ds->filter().isEmpty());
        }
        EXPECT_TRUE(w.Chart1Points().empty());
        EXPECT_TRUE(w.Chart2Points().empty());
        EXPECT_EQ(w.DBChart2->kind(), StatChart::Kind::None);
    });
}

TEST_F(SalesRankingTest, ThePrintoutsShowTheRankingInUse) {
    withRanking([&](TxsspphForm& w) {
        period(w.DateEdit1, w.DateEdit2);
        w.ComboBox1->setCurrentText("仓库1");
        w.BitBtn1->click();
        w.SpeedButton1->click();
        // The report form is a shared instance that the print button has just set up, so rendering
        // it here must come after the click.
        const auto doc = forms::get<TxsspphreportForm>().QuickRep1.render();
        const report::Page& p = doc->pages[0];
        EXPECT_EQ(p.textsOf("QRLabel1"), QStringList{"商品销售排行统计"});
        EXPECT_EQ(p.textsOf("QRLabel2"), QStringList{"查询日期：2024-03-01至2024-03-31"});
        EXPECT_EQ(p.textsOf("QRLabel4"), QStringList{"仓库名称：仓库1"});
        EXPECT_EQ(p.textsOf("QRDBText1"), (QStringList{"A", "B", "C"}));
        EXPECT_EQ(p.textsOf("QRDBText6"), (QStringList{"7", "2", "1"}));   // 仓库1's stock
        EXPECT_EQ(p.textsOf("QRLabel14"), QStringList{"记录数：3"});
        EXPECT_EQ(p.textsOf("QRLabel5"), QStringList{"----------------"});
        EXPECT_EQ(p.textsOf("QRExpr1"), QStringList{"3"});    // 3+1−1
        EXPECT_EQ(p.textsOf("QRExpr2"), QStringList{"32"});   // 30+8−6
        EXPECT_EQ(p.textsOf("QRExpr3"), QStringList{"27"});   // 24+4−1
        EXPECT_EQ(p.textsOf("QRExpr4"), QStringList{"10"});   // 7+2+1

        period(w.DateEdit3, w.DateEdit4);
        // Matches product A alone, as no other code or name contains that letter.
        w.Edit2->setText("A");
        w.BitBtn2->click();
        w.SpeedButton5->click();
        const auto pairs = forms::get<TxskhphreportForm>().QuickRep1.render();
        const report::Page& q = pairs->pages[0];
        EXPECT_EQ(q.textsOf("QRLabel1"), QStringList{"商品销售客户排行统计"});
        EXPECT_EQ(q.textsOf("QRLabel2"), QStringList{"查询日期：2024-03-01至2024-03-31"});
        EXPECT_EQ(q.textsOf("QRDBText3"), (QStringList{"客甲", "客乙"}));
        EXPECT_EQ(q.textsOf("QRLabel14"), QStringList{"记录数：2"});
        EXPECT_EQ(q.textsOf("QRLabel5"), QStringList{"-------------"});
        EXPECT_EQ(q.textsOf("QRLabel6"), QStringList{"-------------"});
        // The two customers of A add up: 3 + 2 = 5 pieces, 30 + 20 = 50 in money, 24 + 16 = 40
        // profit.
        EXPECT_EQ(q.textsOf("QRExpr1"), QStringList{"5"});
        EXPECT_EQ(q.textsOf("QRExpr2"), QStringList{"50"});
        EXPECT_EQ(q.textsOf("QRExpr3"), QStringList{"40"});
    });
}

TEST_F(SalesRankingTest, TheReferenceButtonsOpenTheirTab) {
    std::vector<int> tabs;
    // Two handlers are queued, one for each button. They run while the ranking window is still
    // open and reject the reference window, so that control returns to the click.
    for (int i = 0; i < 2; ++i)
        ui.onModal<TjthckForm>([&](TjthckForm& r) {
            tabs.push_back(r.PageControl1->currentIndex());
            r.reject();
        });
    withRanking([&](TxsspphForm& w) {
        w.SpeedButton2->click();
        w.SpeedButton3->click();
    });
    // The order of the clicks decides the order of the entries: the first button opens tab 0, the
    // second tab 1.
    EXPECT_EQ(tabs, (std::vector<int>{0, 1}));
}

// Pictures for the review: the product bars and the customer pie; saved only when asked for.
TEST_F(SalesRankingTest, PicturesOfTheBarChartAndTheCustomerPie) {
    // Skipped unless a folder is named; the folder is then created if it does not exist.
    const QString folder = qEnvironmentVariable("KORVEXS_STATISTICS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_STATISTICS_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    skin::apply(*qApp);
    auto save = [&](QWidget& w, const char* name) {
        // Five rounds of 20 ms give the chart about a tenth of a second to lay out and paint
        // before the grab.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QThread::msleep(20);
        }
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    withRanking([&](TxsspphForm& w) {
        w.resize(900, 600);
        period(w.DateEdit1, w.DateEdit2);
        w.BitBtn1->click();
        // The sub-page is switched before saving because the chart is not drawn while it is
        // hidden.
        w.PageControl2->setCurrentIndex(1);
        save(w, "ranking-bars");
        w.PageControl1->setCurrentIndex(1);
        period(w.DateEdit3, w.DateEdit4);
        w.BitBtn2->click();
        w.PageControl3->setCurrentIndex(1);
        save(w, "ranking-customer-pie");
    });
}

}  // namespace
