/*
 * Checks the salesperson performance statistics from stored documents to table, detail, chart and
 * printout. The fixture writes employees, one product and a few documents; a rebuild sums them
 * into one row per employee in 业务员业绩, which ADODS_ywyyj shows, while ADOQ_ywyyjmx follows its
 * current row with figures per customer. Most tests go through built(), which prepares the window,
 * sets the period and runs the query; two call RebuildSalespersonPerformance directly to look at
 * the stored rows. The window comes from forms::get, so a test can fetch it again and find the
 * page it built before.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QChart>
#include <QLegendMarker>
#include <QValueAxis>
#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <set>

#include "app/openers.h"
#include "app/session.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "db/error.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "statistics/charts.h"
#include "statistics/performance.h"
#include "statistics/ywyyj.h"
#include "statistics/ywyyjreport.h"
#include "statistics/ywyxstj.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// March 2024; product P earns 1.5 a unit. A sells and takes back, B only takes a receipt, C does nothing.
class PerformanceTest : public SchemaDbTest {
protected:
    ScriptedUi ui;

    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        // Employees decide which rows exist: C has no documents and still gets a row of zeros.
        for (const char* e : {"A", "B", "C"}) purchaserows::addEmployee(conn(), e);
        purchaserows::addProduct(conn(), "P", "产品", 10, 6, 6);
        conn().exec("update [商品信息] set [提成金额]=1.5");
        // For A in March the audited documents give sales 100 + 50 = 150, returns 20, total 130,
        // paid 100 + 0 - 20 = 80, unpaid 50 and commission (2 + 1 - 1) * 1.5 = 3.
        add("XS2403010001", "2024-03-01", "甲客户", "商品销售", "A", 100, 100, 2);
        add("XS2403020001", "2024-03-02", "乙客户", "商品销售", "A", 50, 0, 1);
        add("XT2403030001", "2024-03-03", "甲客户", "销售退货", "A", -20, -20, -1);
        // This document is still waiting for its audit, so its 500 must not show up in any figure.
        add("XS2403040001", "2024-03-04", "甲客户", "商品销售", "A", 500, 500, 5, "待审核");
        // A receipt has nothing due and no goods, only 30 paid, which is why B ends up with -30
        // unpaid.
        add("KF2403050001", "2024-03-05", "乙客户", "现金", "B", 0, 30, 0);
        add("XS2402010001", "2024-02-01", "甲客户", "商品销售", "A", 70, 70, 1);   // another month
    }

    void TearDown() override {
        // The previews are collected first and deleted afterwards, because deleting changes the
        // set of widgets being walked. QPointer turns null if deleting one preview also destroys
        // another, and deleting null does nothing.
        QList<QPointer<TVornPreview>> previews;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
        for (const auto& p : previews) delete p.data();
        ui.verify();
        SchemaDbTest::TearDown();
    }

    // Writes one document and, when qty is not zero, a single line for product P. Returns take
    // negative amounts and a negative quantity, and the debt is stored as due minus paid.
    void add(const QString& number, const QString& date, const QString& customer, const QString& kind,
             const QString& handler, double due, double paid, double qty, const QString& state = "已审核") {
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                    "[欠款金额],[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],"
                    "[单据类型],[客户对象]) values(:n,:d,:s,:c,'主仓库',:due,:paid,:debt,0,:h,'超级用户','','',0,:k,'','','',2)",
                    {{"n", number}, {"d", date}, {"s", state}, {"c", customer}, {"due", due}, {"paid", paid},
                     {"debt", due - paid}, {"h", handler}, {"k", kind}});
        // A quantity of zero means a document without lines; it also keeps the unit price below
        // from dividing by zero. For a return, -20 / -1 gives a price of 20.
        if (qty != 0)
            conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],"
                        "[数量],[总金额]) values(:n,'P','产品','','','个',:p,1,:q,:a)",
                        {{"n", number}, {"p", due / qty}, {"q", qty}, {"a", due}});
    }

    // The page of the window as its opener prepares it, the period March 2024 and `person`, then "查询".
    SalespersonPerformancePage& built(const QString& person = {}) {
        auto& w = forms::get<TywyxstjForm>();
        w.PrepareStatistics();
        SalespersonPerformancePage& p = *w.Performance;
        p.DateEdit3->setDate(QDate(2024, 3, 1));
        p.DateEdit4->setDate(QDate(2024, 3, 31));
        // With no person given, the choice stays as PrepareStatistics leaves it, which covers all
        // employees.
        if (!person.isEmpty()) p.ComboBox2->setCurrentText(person);
        p.BuildSalespersonPerformance();
        return p;
    }

    struct Row {
        QString name;
        double sales, returns, total, paid, unpaid, commission;
    };
    // Copies the open list by column position: the name, then sales, returns, total, paid, unpaid
    // and commission. Cells are addressed by row number, so the current row, and with it the
    // detail, is not moved.
    std::vector<Row> table() {
        std::vector<Row> rows;
        auto& t = dm().ADODS_ywyyj;
        for (int r = 0; r < t.recordCount(); ++r)
            rows.push_back({t.text(r, 0), t.number(r, 1), t.number(r, 2), t.number(r, 3), t.number(r, 4), t.number(r, 5),
                            t.number(r, 6)});
        return rows;
    }

    // The window shown on the chart page and laid out.
    static void PageControl3Show(SalespersonPerformancePage& p) {
        auto& w = forms::get<TywyxstjForm>();
        w.show();
        w.PageControl1->setCurrentIndex(1);
        p.PageControl3->setCurrentIndex(1);
        // Showing and switching pages only queue layout work; the events must run before chart
        // positions can be measured.
        QCoreApplication::processEvents();
        p.Chart1->resize(p.Chart1->size());
        QCoreApplication::processEvents();
    }

    // Finds the preview an action opens by comparing the top-level windows before and after it.
    // The result is null when no new preview appeared; otherwise the window stays alive until
    // TearDown deletes it.
    static TVornPreview* previewOf(const std::function<void()>& action) {
        std::set<QWidget*> before;
        for (QWidget* top : QApplication::topLevelWidgets()) before.insert(top);
        action();
        TVornPreview* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.count(top))
                if (auto* p = qobject_cast<TVornPreview*>(top)) found = p;
        return found;
    }
    // Gives the text of an item that must occur exactly once on the page. With none or several it
    // returns a count such as "<2 texts>", so the failed comparison shows what was found.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

TEST_F(PerformanceTest, EveryEmployeeGetsTheSixFiguresAndTheDetailAddsUpToTheRow) {
    SalespersonPerformancePage& p = built();
    const std::vector<Row> expected = {
        {"A", 150, 20, 130, 80, 50, 3},
        {"B", 0, 0, 0, 30, -30, 0},
        {"C", 0, 0, 0, 0, 0, 0},
    };
    const auto rows = table();
    ASSERT_EQ(rows.size(), expected.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(expected[i].name.toStdString());
        EXPECT_EQ(rows[i].name, expected[i].name);
        EXPECT_DOUBLE_EQ(rows[i].sales, expected[i].sales);
        EXPECT_DOUBLE_EQ(rows[i].returns, expected[i].returns);
        EXPECT_DOUBLE_EQ(rows[i].total, expected[i].total);
        EXPECT_DOUBLE_EQ(rows[i].paid, expected[i].paid);
        EXPECT_DOUBLE_EQ(rows[i].unpaid, expected[i].unpaid);
        EXPECT_DOUBLE_EQ(rows[i].commission, expected[i].commission);
        // Unpaid is the total less what was paid, and may be negative: for B, 30 + -30 = 0.
        EXPECT_DOUBLE_EQ(rows[i].paid + rows[i].unpaid, rows[i].total);
        // the detail follows the row however it moves, and adds up to it
        dm().ADODS_ywyyj.setCurrentRow(int(i));
        EXPECT_EQ(p.Label8->text(), expected[i].name);
        auto& d = dm().ADOQ_ywyyjmx;
        // For A the detail has two customers: 甲客户 with 80 paid and nothing open, 乙客户 with nothing
        // paid and 50 open. Together they give the row's 80 and 50.
        double paid = 0, unpaid = 0;
        for (int r = 0; r < d.recordCount(); ++r) {
            paid += d.number(r, d.fieldIndex("已回收金额"));
            unpaid += d.number(r, d.fieldIndex("未回收金额"));
        }
        EXPECT_DOUBLE_EQ(paid, rows[i].paid);
        EXPECT_DOUBLE_EQ(unpaid, rows[i].unpaid);
    }
    EXPECT_EQ(dm().ADOQ_ywyyjmx.recordCount(), 0);   // C has no customers

    // a later commission rate changes the figure of the same period
    conn().exec("update [商品信息] set [提成金额]=2");
    // The rate is read from the product at rebuild time and not kept with the document, so A's net
    // 2 units now earn 2 * 2 = 4.
    built();
    EXPECT_DOUBLE_EQ(table()[0].commission, 4);
}

// A's commission beside the fixture's 3 when one more audited document of A's carries these lines.
TEST_F(PerformanceTest, TheCommissionMatchesLinesToProductsAndHandlersAsTheColumnsCompare) {
    purchaserows::addProduct(conn(), "RX", "无提成", 0, 0, 0);   // its rate left empty
    purchaserows::addProduct(conn(), "Q", "另一件", 0, 0, 0);
    conn().exec("update [商品信息] set [提成金额]=0.25 where [商品编号]='Q'");
    purchaserows::addProduct(conn(), "ÄP", "外文", 0, 0, 0);
    conn().exec("update [商品信息] set [提成金额]=2 where [商品编号]='ÄP'");
    struct Case {
        const char* what;
        const char* handler;
        const char* kind;
        std::vector<std::pair<QVariant, double>> lines;   // product code, quantity
        double commission;
    };
    const std::vector<Case> cases = {
        {"a code in other letters", "A", "商品销售", {{"p", 2}}, 6},
        {"a handler in other letters", "a", "商品销售", {{"P", 2}}, 6},
        {"a product gone", "A", "商品销售", {{"GONE", 4}, {"P", 1}}, 4.5},
        {"a product without a rate", "A", "商品销售", {{"RX", 4}}, 3},
        {"a line without a product", "A", "商品销售", {{QVariant(), 4}}, 3},
        {"two products in one document", "A", "商品销售", {{"Q", 4}, {"P", 2}, {"q", 4}}, 8},
        {"a return of two products", "A", "销售退货", {{"Q", -4}, {"P", -2}}, -1},
        {"another handler", "B", "商品销售", {{"P", 2}}, 3},
        {"a code differing in a letter beyond ASCII", "A", "商品销售", {{"äP", 4}, {"ÄP", 1}, {"äp", 4}}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one document number, so the previous case's lines and header go first;
        // on the first pass there is nothing to delete.
        conn().exec("delete from [单据明细] where [单据号]='XS2403100001'");
        conn().exec("delete from [单据汇总] where [单据号]='XS2403100001'");
        // Amounts and quantity are zero, so add() writes the header alone and the lines of the
        // case follow below. The other figures are thus left untouched.
        add("XS2403100001", "2024-03-10", "甲客户", c.kind, c.handler, 0, 0, 0);
        for (const auto& [code, qty] : c.lines)
            conn().exec("insert into [单据明细] ([单据号],[商品编号],[数量],[总金额]) values('XS2403100001',:c,:q,0)",
                        {{"c", code}, {"q", qty}});
        RebuildSalespersonPerformance(conn(), "2024-03-01", "2024-03-31");
        EXPECT_DOUBLE_EQ(conn().scalar("select [提成金额] from [业务员业绩] where [业务员名称]='A'").toDouble(),
                         c.commission);
        // A handler written as "a" is counted for A and must not create a fourth row.
        EXPECT_EQ(conn().scalar("select count(*) from [业务员业绩]").toInt(), 3);
    }
}

// The columns fold ASCII letters alone: "Émile" and "émile" are two people, each with their own figures,
// while "éMILE" on a document is "émile".
TEST_F(PerformanceTest, NamesDifferingInALetterBeyondASCIIAreTwoSalespeople) {
    purchaserows::addEmployee(conn(), "Émile");
    purchaserows::addEmployee(conn(), "émile");
    add("XS2403110001", "2024-03-11", "甲客户", "商品销售", "Émile", 100, 100, 2);
    // This sale belongs to "émile": only its ASCII letters differ. With the return below he has 20
    // - 10 = 10 paid, 40 - 10 = 30 open, and a commission of 1.5 - 1.5 = 0.
    add("XS2403120001", "2024-03-12", "甲客户", "商品销售", "éMILE", 50, 20, 1);
    add("XT2403130001", "2024-03-13", "甲客户", "销售退货", "émile", -10, -10, -1);
    struct Case {
        const char* person;   // empty: everyone
        const char* name;
        double sales, returns, paid, unpaid, commission;
    };
    const Case cases[] = {
        {"", "Émile", 100, 0, 100, 0, 3},
        {"", "émile", 50, 10, 10, 30, 0},
        {"Émile", "Émile", 100, 0, 100, 0, 3},
        {"émile", "émile", 50, 10, 10, 30, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.person) + " / " + c.name);
        // An empty person rebuilds everyone; a name restricts the rebuild to that one, and the
        // comparison must keep the two apart in both modes.
        RebuildSalespersonPerformance(conn(), "2024-03-01", "2024-03-31", QString::fromUtf8(c.person));
        const auto row = conn().readRow("select [销售金额],[退货金额],[已回收金额],[未回收金额],[提成金额] from [业务员业绩] "
                                        "where [业务员名称]=:n",
                                        {{"n", QString::fromUtf8(c.name)}});
        ASSERT_TRUE(row.has_value());
        EXPECT_DOUBLE_EQ((*row)[0].toDouble(), c.sales);
        EXPECT_DOUBLE_EQ((*row)[1].toDouble(), c.returns);
        EXPECT_DOUBLE_EQ((*row)[2].toDouble(), c.paid);
        EXPECT_DOUBLE_EQ((*row)[3].toDouble(), c.unpaid);
        EXPECT_DOUBLE_EQ((*row)[4].toDouble(), c.commission);
        // Rows of the previous rebuild are replaced, not kept: five for everyone (A, B, C and the
        // two new names), one when a person was named.
        EXPECT_EQ(conn().scalar("select count(*) from [业务员业绩]").toInt(), *c.person ? 1 : 5);
    }
}

TEST_F(PerformanceTest, OneSalespersonLeavesOneRowAndOneBar) {
    SalespersonPerformancePage& p = built("B");
    ASSERT_EQ(table().size(), 1u);
    EXPECT_EQ(table()[0].name, "B");
    EXPECT_EQ(p.Chart1->labels(), QStringList{"B"});
    // The bar shows the total of sales and returns, so B's receipt of 30 does not raise it above
    // 0.
    EXPECT_EQ(p.Chart1->marks(), QStringList{"0"});
}

TEST_F(PerformanceTest, TheChartShowsOneColouredBarPerRowWithItsMarkAndANegativeOneBelowTheAxis) {
    // C takes back more than anyone sold him
    add("XT2403100001", "2024-03-10", "丙客户", "销售退货", "C", -200, -200, -4);
    SalespersonPerformancePage& p = built();
    StatChart& c = *p.Chart1;
    EXPECT_EQ(c.title(), "员工销售额分析");
    EXPECT_EQ(c.kind(), StatChart::Kind::Bar);
    EXPECT_EQ(c.labels(), (QStringList{"A", "B", "C"}));
    EXPECT_EQ(c.marks(), (QStringList{"130", "0", "-200"}));
    std::vector<double> values;
    for (const ChartPoint& point : c.points()) values.push_back(point.value);
    EXPECT_EQ(values, (std::vector<double>{130, 0, -200}));
    // each bar in a colour of its own, named in the legend
    QList<QColor> colours;
    for (QLegendMarker* m : c.chart()->legend()->markers())
        if (m->isVisible() && !colours.contains(m->brush().color())) colours << m->brush().color();
    EXPECT_EQ(colours.size(), 3);
    // laid out, the negative bar hangs below the axis
    PageControl3Show(p);
    // The first series holds the bars, and mapping through it uses the axes they are drawn on. C
    // is the third bar, so its x is 2.
    QAbstractSeries* series = c.chart()->series().first();
    const double zero = c.chart()->mapToPosition(QPointF(0, 0), series).y();
    EXPECT_LT(c.chart()->mapToPosition(QPointF(0, 130), series).y(), zero);
    EXPECT_GT(c.chart()->mapToPosition(QPointF(2, -200), series).y(), zero);
    for (QAbstractAxis* a : c.chart()->axes(Qt::Vertical))
        if (auto* y = qobject_cast<QValueAxis*>(a)) {
            EXPECT_LE(y->min(), -200);
            EXPECT_GE(y->max(), 130);
        }

    // the next 查询 rebuilds the series from the rows; 退出 releases it
    p.ComboBox2->setCurrentText("A");
    // Runs the query on the page as it stands; built() would prepare the window afresh and not
    // show that a second query replaces the first one's bars.
    p.BuildSalespersonPerformance();
    EXPECT_EQ(c.labels(), QStringList{"A"});
    EXPECT_EQ(c.marks(), QStringList{"130"});
    forms::get<TywyxstjForm>().SpeedButton4Click();
    EXPECT_EQ(c.kind(), StatChart::Kind::None);
    EXPECT_TRUE(c.chart()->series().isEmpty());
    EXPECT_FALSE(dm().ADODS_ywyyj.isOpen());
}

TEST_F(PerformanceTest, NoEmployeesLeaveTheTableTheDetailAndTheChartEmpty) {
    // The documents of A and B are still there, but without employees they produce no rows.
    conn().exec("delete from [员工信息]");
    SalespersonPerformancePage& p = built();
    EXPECT_TRUE(table().empty());
    EXPECT_TRUE(p.Label8->text().isEmpty());
    EXPECT_EQ(dm().ADOQ_ywyyjmx.recordCount(), 0);
    EXPECT_TRUE(p.Chart1->labels().isEmpty());
    EXPECT_TRUE(p.Chart1->marks().isEmpty());
    // the detail's printout does nothing on an empty table
    EXPECT_EQ(previewOf([&] { p.PrintPerformanceDetail(); }), nullptr);
}

TEST_F(PerformanceTest, AFailedRebuildLeavesTheLastTableAsItWas) {
    built();
    // Refusing C's row makes the rebuild fail partway, whatever it has already deleted or inserted
    // by then, so the old rows survive only if the whole rebuild is undone as one.
    conn().exec("create trigger refuse before insert on [业务员业绩] when new.[业务员名称]='C' "
                "begin select raise(abort, 'refused'); end");
    // Had this sale got through, A would show 1150; the 150 below therefore proves that the old
    // row was kept.
    add("XS2403200001", "2024-03-20", "甲客户", "商品销售", "A", 1000, 1000, 10);
    EXPECT_THROW(RebuildSalespersonPerformance(conn(), "2024-03-01", "2024-03-31"), db::Error);
    // The rebuild was called without the page, so the open list has to be read again to show what
    // is stored now.
    dm().ADODS_ywyyj.refresh();
    ASSERT_EQ(table().size(), 3u);
    EXPECT_DOUBLE_EQ(table()[0].sales, 150);
    // through the page: the error is thrown to the slot guard and the list is open on the old rows
    SalespersonPerformancePage& p = *forms::get<TywyxstjForm>().Performance;
    EXPECT_THROW(p.BuildSalespersonPerformance(), db::Error);
    EXPECT_TRUE(dm().ADODS_ywyyj.isOpen());
    EXPECT_DOUBLE_EQ(table()[0].sales, 150);
}

TEST_F(PerformanceTest, TheTablePrintsUnderATwoRowHeadingWithSixSumsAndTheDetailUnderItsName) {
    SalespersonPerformancePage& p = built();
    TVornPreview* v = previewOf([&] { p.PrintPerformance(); });
    ASSERT_NE(v, nullptr);
    // The sums stand at the end of the report, hence the last page is examined.
    const report::Page& page = v->document().pages.back();
    EXPECT_EQ(one(page, "QRLabel1"), "业务员业绩统计");
    EXPECT_EQ(one(page, "QRLabel2"), "查询日期：2024-03-01至2024-03-31");
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：3");
    const report::TextRun* group = page.findText("销售商品往来金额");
    const report::TextRun* sales = page.findText("销售金额");
    const report::TextRun* name = page.findText("业务员名称");
    ASSERT_TRUE(group && sales && name);
    EXPECT_LT(group->rectMm.top(), sales->rectMm.top());                       // the second row under the first
    EXPECT_LE(group->rectMm.left(), sales->rectMm.left());
    EXPECT_NEAR(name->rectMm.height(), group->rectMm.height() * 2, 0.01);    // the name spans both
    EXPECT_TRUE(page.hasText("结帐金额"));
    EXPECT_TRUE(page.hasText("业务员提成"));
    const char* sums[] = {"QRExpr1", "QRExpr2", "QRExpr3", "QRExpr4", "QRExpr5", "QRExpr6"};
    // The sums run over A, B and C: paid is 80 + 30 = 110 and unpaid 50 - 30 = 20, while the other
    // four come from A alone.
    const QStringList expected = {"150", "20", "130", "110", "20", "3"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(one(page, sums[i]), expected[i]) << sums[i];

    // The current row is still the first one, so the detail printed is A's, with one record per
    // customer.
    v = previewOf([&] { p.PrintPerformanceDetail(); });
    ASSERT_NE(v, nullptr);
    const report::Page& detail = v->document().pages.back();
    EXPECT_EQ(one(detail, "QRLabel1"), "业务员业绩明细（A）");
    EXPECT_EQ(one(detail, "QRLabel14"), "记录数：2");
    EXPECT_EQ(one(detail, "QRExpr1"), "130");
    EXPECT_EQ(one(detail, "QRExpr2"), "80");
    EXPECT_EQ(one(detail, "QRExpr3"), "50");
}

TEST_F(PerformanceTest, PictureOfTheChartWithANegativeBar) {
    // Saving pictures is opt-in: without the variable the test is skipped before it touches the
    // skin or the database.
    const QString folder = qEnvironmentVariable("KORVEXS_STATISTICS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_STATISTICS_PICTURES to a folder to save pictures";
    skin::apply(*qApp);
    add("XT2403100001", "2024-03-10", "丙客户", "销售退货", "C", -200, -200, -4);
    SalespersonPerformancePage& p = built();
    PageControl3Show(p);
    auto& w = forms::get<TywyxstjForm>();
    EXPECT_TRUE(w.grab().save(folder + "/salesperson-performance-chart.png"));
    // The same window is grabbed twice, first with the chart and then with the table page; the
    // events between let the switched page draw.
    p.PageControl3->setCurrentIndex(0);
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + "/salesperson-performance-table.png"));
    // The window was shown for the grab, so it is hidden and its lists are closed before the
    // fixture is torn down.
    w.hide();
    w.CloseDatasets();
}

}  // namespace
