/*
 * Drives the sales and purchase statistics windows as a user would and checks their lists,
 * captions and printed pages against documents inserted for March 2024. SetUp writes the
 * documents; withSales and withPurchases register a handler for the modal window, run its opener,
 * query the month and hand the window to the test's steps. The steps read the datasets of the
 * shared data module dm(), which the window fills, so those checks belong inside the steps, before
 * the window closes. Prints are caught as preview windows, which TearDown deletes. Expected
 * figures are hand sums over the fixture's lines, returns being stored with negative quantities
 * and amounts.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <set>

#include "app/openers.h"
#include "app/session.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "statistics/ywycgreport.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxsreport.h"
#include "statistics/ywyxstj.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// One stored document line. The discount is a factor, so amount = price × discount × qty: 10 ×
// 0.85 × 2 = 17. The amount is written as given, not computed, so a new line must keep the four
// numbers consistent, with qty and amount both negative for a return.
struct Line {
    const char* code;
    double price, discount, qty, amount;
};

// March 2024. Cost of every product 6.00. Sales side: 张三 sells and takes back P1, P2, takes back P3
// only; 李四 sells P2 to a customer whose name holds a quote and a star. Purchase side: one receipt and
// one return of P1 from one supplier.
class StatisticsTest : public SchemaDbTest {
protected:
    // Message expectations and modal handlers are registered here before the action that triggers
    // them; TearDown verifies what is left.
    ScriptedUi ui;

    // The base fixture is set up first because the inserts below go through its connection.
    // Changing a document here shifts sums, row positions and record counts that the tests spell
    // out as literals.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        using namespace purchaserows;
        for (const char* e : {"张三", "李四"}) addEmployee(conn(), e);
        for (const char* p : {"P1", "P2", "P3"}) addProduct(conn(), p, QString(p) + "名", 10, 6, 6);
        // The one sale in this warehouse, by 李四, is what the warehouse filter case has to single
        // out.
        conn().exec("insert into [仓库] ([仓库名称]) values('二仓库')");
        // P1: 2 sold at 10 × 0.85, 1 returned at 8.50
        add("XS2403010001", "2024-03-01", "甲客户", "商品销售", "销售付款", "张三", "主仓库", 17, {{"P1", 10, 0.85, 2, 17}});
        // The return's price 8.5 is already net, hence the factor 1. P1 nets to 2 − 1 = 1 piece
        // and 17 − 8.5 = 8.50.
        add("XT2403050001", "2024-03-05", "甲客户", "销售退货", "退货支出", "张三", "主仓库", -8.5, {{"P1", 8.5, 1, -1, -8.5}});
        // P2: 3 sold at 10 (one by 李四 in the second warehouse), 3 returned at 9
        add("XS2403060001", "2024-03-06", "乙客户", "商品销售", "销售付款", "张三", "主仓库", 20, {{"P2", 10, 1, 2, 20}});
        // The odd customer name is there for the find tests, where a quote and a star must match
        // as plain characters.
        add("XS2403070001", "2024-03-07", "丙'*客户", "商品销售", "销售付款", "李四", "二仓库", 10, {{"P2", 10, 1, 1, 10}});
        // P2 nets to 2 + 1 − 3 = 0 pieces but 20 + 10 − 27 = 3 in money, so a summary row with
        // quantity zero must still be listed.
        add("XT2403080001", "2024-03-08", "乙客户", "销售退货", "退货支出", "张三", "主仓库", -27, {{"P2", 9, 1, -3, -27}});
        // P3: 2 returned at 7 only
        add("XT2403090001", "2024-03-09", "甲客户", "销售退货", "退货支出", "张三", "主仓库", -14, {{"P3", 7, 1, -2, -14}});
        // a receipt and an opening receivable: listed, no lines
        add("KF2403100001", "2024-03-10", "甲客户", "现金", "银行", "张三", "", 0, {});
        // The handler is empty on purpose: this newest document shows how the caption looks
        // without a salesperson's name.
        add("KF2403110001", "2024-03-11", "乙客户", "现金", "期初应收", "", "", 50, {});
        // never listed: pending, another month
        add("XS2403120001", "2024-03-12", "甲客户", "商品销售", "销售付款", "张三", "主仓库", 100, {{"P1", 10, 1, 10, 100}},
            "待审核");
        // Audited like the counted sales, so the period alone keeps it out.
        add("XS2402010001", "2024-02-01", "甲客户", "商品销售", "销售付款", "张三", "主仓库", 10, {{"P1", 10, 1, 1, 10}});
        // purchases of P1 from one supplier
        add("CJ2403020001", "2024-03-02", "甲供货商", "采购进货", "进货支付", "张三", "主仓库", 50, {{"P1", 5, 1, 10, 50}}, "已审核", 1);
        // 李四 handles the return and 张三 the receipt, so the purchase summary differs by person: 10
        // − 2 = 8 pieces for all, −2 for 李四 alone.
        add("CT2403150001", "2024-03-15", "甲供货商", "采购退货", "退货返还", "李四", "主仓库", -10, {{"P1", 5, 1, -2, -10}},
            "已审核", 1);
        // A payment has no lines: it appears among the documents but adds nothing to the summary
        // or the line list.
        add("GF2403160001", "2024-03-16", "甲供货商", "现金", "现金", "张三", "", 0, {}, "已审核", 1);
    }

    // Previews outlive the window that opened them, so they are deleted while the fixture still
    // stands; unmet expectations are reported before the base class tears down.
    void TearDown() override {
        closePreviews();
        ui.verify();
        SchemaDbTest::TearDown();
    }

    // Inserts one header and a detail row for each entry of `lines`; an empty list leaves a header
    // alone. `side` goes to 客户对象: 2 for customer documents, 1 for supplier documents. A document
    // is audited unless `state` says otherwise.
    void add(const QString& number, const QString& date, const QString& party, const QString& kind,
             const QString& description, const QString& handler, const QString& warehouse, double due,
             const std::vector<Line>& lines, const QString& state = "已审核", int side = 2) {
        // :due is bound once and used for both the payable and the paid amount, which agrees with
        // the outstanding amount of 0.
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                    "[欠款金额],[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],"
                    "[单据类型],[客户对象]) values(:n,:d,:s,:c,:w,:due,:due,0,0,:h,'超级用户','','',0,:k,:ds,'','',:o)",
                    {{"n", number}, {"d", date}, {"s", state}, {"c", party}, {"w", warehouse}, {"due", due},
                     {"h", handler}, {"k", kind}, {"ds", description}, {"o", side}});
        // The product name is the code plus 名, the same rule SetUp uses for the product list.
        for (const Line& l : lines)
            conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],"
                        "[数量],[总金额]) values(:n,:c,:m,'规格','红','个',:p,:r,:q,:a)",
                        {{"n", number}, {"c", l.code}, {"m", QString(QString(l.code) + "名")}, {"p", l.price}, {"r", l.discount},
                         {"q", l.qty}, {"a", l.amount}});
    }

    // Deletes the preview widgets, top-level or not. The guarded pointers matter when deleting one
    // preview also destroys another in the list: that entry turns null, and deleting null does
    // nothing.
    static void closePreviews() {
        QList<QPointer<TVornPreview>> previews;
        // Collected first and deleted afterwards, because the list from allWidgets() is a snapshot
        // of raw pointers that a deletion could leave dangling.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
        for (const auto& p : previews) delete p.data();
    }

    // The window opened from the main window and queried over March 2024 for `person`, then `steps`.
    template <class Form>
    void withWindow(const QString& command, const std::function<void(Form&)>& steps, const QString& person = {}) {
        // The handler has to be registered before runOpener below, since it is what drives and
        // closes the modal window. It captures by copy, so `steps` and `person` do not depend on
        // the caller's objects.
        ui.onModal<Form>([=](Form& w) {
            // The window starts on the current month, so both dates must be set before the query,
            // or the March 2024 documents would not be found.
            w.DateEdit1->setDate(QDate(2024, 3, 1));
            w.DateEdit2->setDate(QDate(2024, 3, 31));
            // An empty `person` leaves the box on its first choice, 所有业务员.
            if (!person.isEmpty()) w.ComboBox1->setCurrentText(person);
            w.BitBtn1->click();
            steps(w);
            // Rejects only a window that is still open, so steps may close it themselves. The call
            // goes through QDialog&, so name lookup and access follow QDialog rather than the form
            // class.
            if (w.isVisible()) static_cast<QDialog&>(w).reject();
        });
        app::runOpener(command);
    }
    // The command text must be one that registerAllOpeners has registered; it is also the window's
    // title.
    void withSales(const std::function<void(TywyxstjForm&)>& steps, const QString& person = {}) {
        withWindow<TywyxstjForm>("业务员销售统计", steps, person);
    }
    void withPurchases(const std::function<void(TywycgtjForm&)>& steps, const QString& person = {}) {
        withWindow<TywycgtjForm>("业务员采购统计", steps, person);
    }

    // One column's values in order; the current row stays where it was.
    static QStringList column(db::Dataset& ds, const QString& name) {
        // A closed dataset gives an empty list, the same as an open one without rows. Values come
        // out in dataset order, so comparisons check the sorting as well.
        QStringList l;
        if (!ds.isOpen()) return l;
        for (int r = 0; r < ds.recordCount(); ++r) l << ds.text(r, ds.fieldIndex(name));
        return l;
    }

    // Runs `action` and returns the preview it opened, or null if it opened none. Earlier previews
    // remain open during a test, so the top-level widgets are noted beforehand and only newcomers
    // count. The caller must not delete the result; closePreviews does.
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

    // Returns the text of a report item that must occur exactly once on the page. Otherwise the
    // count comes back, such as "<2 texts>", so a failed comparison shows whether the item was
    // absent or repeated.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

// ---- opening

TEST_F(StatisticsTest, EachOpenerRefusesWithoutItsRightAndOpensEmptyOnTheCurrentMonth) {
    // 王五 is not among the employees added in SetUp and is refused by both openers. The two
    // messages are expected before the openers run, and no modal window may be recorded.
    app::setCurrentOperator("王五");
    ui.expectMessage("对不起，您无权进行业务员销售统计！").icon(ui::Icon::Error);
    ui.expectMessage("对不起，您无权进行业务员采购统计！").icon(ui::Icon::Error);
    app::runOpener("业务员销售统计");
    app::runOpener("业务员采购统计");
    EXPECT_TRUE(ui.modals().empty());
    // Verified here rather than left to TearDown, so that the refusals are settled before the
    // record is cleared and the permitted openings begin.
    ui.verify();
    ui.clearRecord();
    app::setCurrentOperator("超级用户");
    // A leftover row in the performance table; opening the sales window has to clear it, which is
    // checked after the window closes.
    conn().exec("insert into [业务员业绩] values('张三',1,2,3,4,5,6)");

    // Takes the common base form, so the same checks serve both windows. A failing ASSERT leaves
    // just this lambda, not the test.
    auto checkEmpty = [](SalespersonStatsForm& w) {
        const QDate today = QDate::currentDate();
        EXPECT_EQ(w.DateEdit1->date(), QDate(today.year(), today.month(), 1));
        EXPECT_EQ(w.DateEdit2->date(), today);
        EXPECT_EQ(w.ComboBox1->currentText(), "所有业务员");
        // 所有业务员 plus the two employees of the fixture.
        EXPECT_EQ(w.ComboBox1->count(), 3);
        EXPECT_EQ(w.PageControl2->currentIndex(), 0);
        EXPECT_TRUE(w.Label4->text().isEmpty());
        for (ui::DataGrid* g : {w.DBGrid1, w.DBGrid2, w.DBGrid3, w.DBGrid5}) {
            // Asserted because the next two checks dereference the dataset.
            ASSERT_NE(g->dataset(), nullptr);
            EXPECT_TRUE(g->dataset()->isOpen());
            EXPECT_EQ(g->dataset()->recordCount(), 0);
        }
        // nothing to re-print on any page
        for (int p = 0; p < 3; ++p) {
            // The re-print button acts on the page in front, so it is tried on the three pages in
            // turn.
            w.PageControl2->setCurrentIndex(p);
            EXPECT_EQ(previewOf([&] { w.SpeedButton2->click(); }), nullptr);
        }
    };
    // The windows are opened without withSales here, because that helper would run a query and the
    // untouched starting state would be lost.
    ui.onModal<TywyxstjForm>([&](TywyxstjForm& w) {
        EXPECT_EQ(w.windowTitle(), "业务员销售统计");
        EXPECT_EQ(w.size(), QSize(892, 586));
        EXPECT_EQ(w.PageControl1->tabText(0), "业务员销售明细");
        EXPECT_EQ(w.PageControl1->tabText(1), "业务业绩统计");
        EXPECT_EQ(w.PageControl2->tabText(1), "销售商品汇总");
        checkEmpty(w);
        EXPECT_EQ(w.DBGrid3->dataset(), &dm().ADOQ_ywyxshz);
        EXPECT_EQ(w.DBGrid4->dataset()->recordCount(), 0);
        EXPECT_TRUE(w.DBGrid1->isColumnHidden("业务类型"));
        static_cast<QDialog&>(w).reject();
    });
    app::runOpener("业务员销售统计");
    // The row inserted above is gone although no query was run.
    EXPECT_EQ(conn().readRow("select count(*) from [业务员业绩]")->at(0).toInt(), 0);
    // Closing the window also closes its datasets; they belong to dm() and would otherwise stay
    // open.
    EXPECT_FALSE(dm().ADOQ_ywyxsdj.isOpen());

    ui.onModal<TywycgtjForm>([&](TywycgtjForm& w) {
        EXPECT_EQ(w.windowTitle(), "业务员采购统计");
        EXPECT_EQ(w.size(), QSize(815, 586));
        EXPECT_EQ(w.BitBtn1->text(), "统计");
        EXPECT_EQ(w.PageControl2->tabText(2), "商品采购明细表");
        checkEmpty(w);
        static_cast<QDialog&>(w).reject();
    });
    app::runOpener("业务员采购统计");
}

// ---- the sales side

TEST_F(StatisticsTest, SalesSummaryNetsReturnsWithTheProfitAtThePresentCost) {
    withSales([&](TywyxstjForm& w) {
        auto& s = dm().ADOQ_ywyxshz;
        // Asserted, since the loop below reads `expected` by row number and relies on this order.
        ASSERT_EQ(column(s, "商品编号"), (QStringList{"P1", "P2", "P3"}));
        struct Row {
            double qty, amount, profit;
        };
        // Profit is amount − quantity × cost 6. P1: 8.5 − 1 × 6 = 2.5. P2: 3 − 0 × 6 = 3. P3: −14
        // + 2 × 6 = −2, a loss because the goods came back at 7 and are worth 6.
        const Row expected[] = {{1, 8.5, 2.5}, {0, 3, 3}, {-2, -14, -2}};
        for (int r = 0; r < 3; ++r) {
            EXPECT_DOUBLE_EQ(s.number(r, s.fieldIndex("销售数量")), expected[r].qty) << r;
            EXPECT_DOUBLE_EQ(s.number(r, s.fieldIndex("销售总金额")), expected[r].amount) << r;
            EXPECT_NEAR(s.number(r, s.fieldIndex("利润")), expected[r].profit, 1e-9) << r;
        }
        // documents: audited customer documents of the period, newest first, receipts without lines
        EXPECT_EQ(column(dm().ADOQ_ywyxsdj, "单据号"),
                  (QStringList{"KF2403110001", "KF2403100001", "XT2403090001", "XT2403080001", "XS2403070001",
                               "XS2403060001", "XT2403050001", "XS2403010001"}));
        // The caption is number, handler and customer, joined by two spaces. This document has no
        // handler, so two separators meet and four spaces remain.
        EXPECT_EQ(w.Label4->text(), "KF2403110001    乙客户");
        EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 0);
        // the line list: net price, stored signs
        auto& l = dm().ADOQ_ywyxsmx;
        // Three sales and three returns with one line apiece; the two documents without lines add
        // nothing.
        EXPECT_EQ(l.recordCount(), 6);
        ASSERT_TRUE(l.locate("单据号", "XS2403010001"));
        // The net price is 10 × 0.85 = 8.5, and the line's profit 17 − 2 × 6 = 5.
        EXPECT_DOUBLE_EQ(l.fieldNumber("单价"), 8.5);
        EXPECT_DOUBLE_EQ(l.fieldNumber("利润"), 5);
        // the product caption and lines follow the first product
        EXPECT_EQ(w.Label6->text(), "P1名");
        EXPECT_EQ(column(dm().ADOQ_ywyxshzmx, "单据号"), (QStringList{"XT2403050001", "XS2403010001"}));
    });
    // a later cost change changes the profit, not the documents
    conn().exec("update [商品信息] set [成本价]=5 where [商品编号]='P1'");
    // Queried again with cost 5: P1's profit becomes 8.5 − 1 × 5 = 3.5 while its amount remains
    // 8.5.
    withSales([&](TywyxstjForm&) {
        auto& s = dm().ADOQ_ywyxshz;
        EXPECT_NEAR(s.number(0, s.fieldIndex("利润")), 3.5, 1e-9);
        EXPECT_DOUBLE_EQ(s.number(0, s.fieldIndex("销售总金额")), 8.5);
    });
}

// The lists that carry a document number show it whole in the grid's font, on both statistics windows.
TEST_F(StatisticsTest, DocumentNumbersShowWholeInEveryList) {
    // The column must be at least as wide as a sample number in the grid's own font plus the
    // cell's side margins. An empty grid fails at once, because it would not show that numbers are
    // visible.
    auto whole = [](ui::DataGrid* g, const QString& column = "单据号") {
        ASSERT_TRUE(g->dataset() && g->dataset()->recordCount() > 0) << g->objectName().toStdString();
        // An item's text margin is the style's focus frame margin + 1, taken on both sides, with
        // one more pixel added. A style margin of 2 gives 2 × 3 + 1 = 7.
        const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
        EXPECT_GE(g->columnWidth(column), g->fontMetrics().horizontalAdvance("XT2403090001") + margins)
            << g->objectName().toStdString();
    };
    withSales([&](TywyxstjForm& w) {
        whole(w.DBGrid1);
        whole(w.DBGrid5);
        // Row 2 is P3, whose only line belongs to XT2403090001, the number used as the width
        // sample.
        dm().ADOQ_ywyxshz.setCurrentRow(2);
        whole(w.DBGrid4);
    });
    // The purchase list names its number column 单号 instead of 单据号.
    withPurchases([&](TywycgtjForm& w) { whole(w.DBGrid1, "单号"); });
}

// Rows are moved through the datasets, not by clicks, so captions and lower grids must react to
// the current row itself. Positions count from the newest document: row 0 is KF2403110001 and row
// 5 is XS2403060001.
TEST_F(StatisticsTest, CaptionsAndLowerGridsFollowTheCurrentRowHoweverItMoves) {
    withSales([&](TywyxstjForm& w) {
        auto& docs = dm().ADOQ_ywyxsdj;
        // the keys move the row: no click
        docs.setCurrentRow(5);
        EXPECT_EQ(w.Label4->text(), "XS2403060001  张三  乙客户");
        EXPECT_EQ(column(dm().ADOQ_djmxdjh, "商品编号"), QStringList{"P2"});
        // and 查看单据 prints that very document
        TVornPreview* p = previewOf([&] { w.SpeedButton2->click(); });
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->document().pages.front().hasText("XS2403060001"));
        // the summary's lower grid follows its row too
        dm().ADOQ_ywyxshz.setCurrentRow(2);
        // The caption and the lines must both have moved from P1, the row current after the query.
        EXPECT_EQ(w.Label6->text(), "P3名");
        EXPECT_EQ(column(dm().ADOQ_ywyxshzmx, "单据号"), QStringList{"XT2403090001"});
        // a receipt prints nothing
        docs.setCurrentRow(0);
        // The signal is emitted directly to stand for a double click. Row 0 is the opening
        // receivable, which opens no preview.
        EXPECT_EQ(previewOf([&] { Q_EMIT w.DBGrid1->cellDoubleClicked(0, 0); }), nullptr);
        // 查看单据 on the summary page prints the product line's document
        w.PageControl2->setCurrentIndex(1);
        // P3 is still the summary's current row, so the document printed is its return
        // XT2403090001.
        p = previewOf([&] { w.SpeedButton2->click(); });
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->document().pages.front().hasText("顾客退货单"));
    });
}

TEST_F(StatisticsTest, OneSalespersonNarrowsEveryPageAndAllBringsEveryoneBack) {
    withSales(
        [&](TywyxstjForm& w) {
            EXPECT_EQ(column(dm().ADOQ_ywyxsdj, "单据号"), QStringList{"XS2403070001"});
            // With one person chosen the summary grid switches to a second dataset; the query for
            // everyone fills ADOQ_ywyxshz instead.
            EXPECT_EQ(w.DBGrid3->dataset(), &dm().ADOQ_ywyxshzX);
            EXPECT_EQ(column(dm().ADOQ_ywyxshzX, "商品编号"), QStringList{"P2"});
            EXPECT_EQ(column(dm().ADOQ_ywyxshzmx, "单据号"), QStringList{"XS2403070001"});
            EXPECT_EQ(column(dm().ADOQ_ywyxsmx, "单据号"), QStringList{"XS2403070001"});
            // the dialog with 所有业务员 replaces the salesperson filter of 查询
            ui.onModal<TywyxscxForm>([](TywyxscxForm& f) {
                EXPECT_EQ(f.ComboBox1->currentText(), "所有仓库");
                EXPECT_EQ(f.ComboBox2->currentText(), "所有业务员");
                EXPECT_EQ(f.ComboBox3->count(), 4);
                // Accepted with its defaults, the dialog lifts the restriction to 李四 from both
                // lists, although the main window still has 李四 selected.
                f.BitBtn1->click();
            });
            w.SpeedButton1->click();
            EXPECT_EQ(dm().ADOQ_ywyxsdj.recordCount(), 8);
            EXPECT_EQ(dm().ADOQ_ywyxsmx.recordCount(), 6);
            // the summary stays the one salesperson's
            EXPECT_EQ(dm().ADOQ_ywyxshzX.recordCount(), 1);
            // 取消 changes nothing
            ui.onModal<TywyxscxForm>([](TywyxscxForm& f) {
                // Payments alone would leave two documents, so the eight still found below show
                // that the choice was dropped.
                f.ComboBox3->setCurrentIndex(3);
                f.BitBtn2->click();
            });
            w.SpeedButton1->click();
            EXPECT_EQ(dm().ADOQ_ywyxsdj.recordCount(), 8);
        },
        "李四");
}

// Terms are given in the order party, warehouse, person, type; type 0 means no restriction, 1
// sales or receipts, 2 returns, 3 payments. Documents are listed newest first, and `lines` is the
// size of the line list under the same terms. The purchase test fills in its own document numbers.
struct FilterCase {
    const char* what;
    SalespersonFindTerms terms;
    QStringList documents;   // of the sales side
    int lines;
};

TEST_F(StatisticsTest, SalesFindTermsAreJoinedAndMatchLiterally) {
    const FilterCase cases[] = {
        {"customer", {"乙", "", "", 0}, {"KF2403110001", "XT2403080001", "XS2403060001"}, 2},
        {"warehouse", {"", "二仓库", "", 0}, {"XS2403070001"}, 1},
        {"salesperson", {"", "", "李四", 0}, {"XS2403070001"}, 1},
        {"sales", {"", "", "", 1}, {"XS2403070001", "XS2403060001", "XS2403010001"}, 3},
        {"returns", {"", "", "", 2}, {"XT2403090001", "XT2403080001", "XT2403050001"}, 3},
        {"payments", {"", "", "", 3}, {"KF2403110001", "KF2403100001"}, 0},
        {"all four", {"客户", "主仓库", "张三", 2}, {"XT2403090001", "XT2403080001", "XT2403050001"}, 3},
        {"quote and star literally", {"'*", "", "", 0}, {"XS2403070001"}, 1},
        {"a star is no wildcard", {"甲*", "", "", 0}, {}, 0},
    };
    withSales([&](TywyxstjForm& w) {
        for (const FilterCase& c : cases) {
            // Each call replaces the terms of the case before, so the cases do not depend on their
            // order. The terms go straight to the form; the purchase test below takes them through
            // the dialog.
            w.ApplyFind(c.terms);
            EXPECT_EQ(column(dm().ADOQ_ywyxsdj, "单据号"), c.documents) << c.what;
            EXPECT_EQ(dm().ADOQ_ywyxsmx.recordCount(), c.lines) << c.what;
            // The caption must empty with the list, not keep the last document shown.
            EXPECT_EQ(w.Label4->text().isEmpty(), c.documents.isEmpty()) << c.what;
        }
    });
}

TEST_F(StatisticsTest, SalesPrintsNameTheMainListsSalespersonAndSumTheFilteredRows) {
    withSales([&](TywyxstjForm& w) {
        w.ApplyFind({"", "", "张三", 1});   // the dialog's salesperson is not the title's
        TVornPreview* p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        const report::Page& page = p->document().pages.back();
        EXPECT_EQ(one(page, "QRLabel1"), "（所有业务员）销售明细单据表");
        EXPECT_EQ(one(page, "QRLabel2"), "查询日期：2024-03-01至2024-03-31");
        EXPECT_TRUE(one(page, "QRLabel3").startsWith("打印时间："));
        EXPECT_EQ(one(page, "QRLabel14"), "记录数：2");
        // 张三's two sales in the period, 17 + 20 = 37.
        EXPECT_EQ(one(page, "QRExpr1"), "37");

        w.PageControl2->setCurrentIndex(1);
        p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        const report::Page& sum = p->document().pages.back();
        // The find terms do not narrow the summary, so all three products are printed. The sums
        // are 1 + 0 − 2 = −1, 8.5 + 3 − 14 = −2.5 and 2.5 + 3 − 2 = 3.5.
        EXPECT_EQ(one(sum, "QRLabel14"), "记录数：3");
        EXPECT_EQ(one(sum, "QRExpr1"), "-1");     // 销售数量
        EXPECT_EQ(one(sum, "QRExpr2"), "-2.5");   // 销售总金额
        EXPECT_EQ(one(sum, "QRExpr3"), "3.5");    // 利润

        w.PageControl2->setCurrentIndex(2);
        p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        const report::Page& lines = p->document().pages.back();
        EXPECT_EQ(one(lines, "QRLabel1"), "（所有业务员）商品销售明细表");
        EXPECT_EQ(one(lines, "QRLabel5"), "销售单号");
        EXPECT_EQ(one(lines, "QRLabel13"), "记录数：2");
    });
    withSales(
        [&](TywyxstjForm& w) {
            TVornPreview* p = previewOf([&] { w.SpeedButton3->click(); });
            ASSERT_NE(p, nullptr);
            // Chosen in the main window, the person does reach the title.
            EXPECT_EQ(one(p->document().pages.back(), "QRLabel1"), "（李四）销售明细单据表");
        },
        "李四");
    // an empty period prints its headings and zero sums
    ui.onModal<TywyxstjForm>([&](TywyxstjForm& w) {
        // No document falls in January 2020. The window is driven directly because withSales would
        // query March 2024 first.
        w.DateEdit1->setDate(QDate(2020, 1, 1));
        w.DateEdit2->setDate(QDate(2020, 1, 31));
        w.BitBtn1->click();
        EXPECT_TRUE(w.Label4->text().isEmpty());
        EXPECT_TRUE(w.Label6->text().isEmpty());
        TVornPreview* p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(one(p->document().pages.back(), "QRLabel14"), "记录数：0");
        EXPECT_EQ(one(p->document().pages.back(), "QRExpr1"), "0");
        static_cast<QDialog&>(w).reject();
    });
    app::runOpener("业务员销售统计");
}

// ---- the purchase side

TEST_F(StatisticsTest, PurchaseSummaryNetsAReceiptAndAReturnIntoOneRow) {
    withPurchases([&](TywycgtjForm& w) {
        auto& s = dm().ADOQ_ywycghz;
        // Receipt and return share supplier and product, so they collapse into one row: 10 − 2 = 8
        // pieces, 50 − 10 = 40.
        ASSERT_EQ(s.recordCount(), 1);
        EXPECT_EQ(s.text(0, s.fieldIndex("供货商名称")), "甲供货商");
        EXPECT_DOUBLE_EQ(s.number(0, s.fieldIndex("数量")), 8);
        EXPECT_DOUBLE_EQ(s.number(0, s.fieldIndex("总金额")), 40);
        EXPECT_EQ(column(dm().ADOQ_ywycgdj, "单号"), (QStringList{"GF2403160001", "CT2403150001", "CJ2403020001"}));
        EXPECT_EQ(w.Label4->text(), "GF2403160001  张三  甲供货商");
        EXPECT_EQ(dm().ADOQ_ywycgmx.recordCount(), 2);
        // a payment prints nothing; a return prints as 采购退货单, positive
        EXPECT_EQ(previewOf([&] { w.SpeedButton2->click(); }), nullptr);
        // Row 1 is the return; row 0, current after the query, was the payment.
        dm().ADOQ_ywycgdj.setCurrentRow(1);
        EXPECT_EQ(w.Label4->text(), "CT2403150001  李四  甲供货商");
        TVornPreview* p = previewOf([&] { w.SpeedButton2->click(); });
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->document().pages.front().hasText("采购退货单"));
        // the summary page re-prints nothing: a summary row has no document
        w.PageControl2->setCurrentIndex(1);
        EXPECT_EQ(previewOf([&] { w.SpeedButton2->click(); }), nullptr);
        // the line list re-prints the line's document, as its double click does
        w.PageControl2->setCurrentIndex(2);
        // The line list is newest first too, so row 1 is the line of the receipt.
        dm().ADOQ_ywycgmx.setCurrentRow(1);
        p = previewOf([&] { w.SpeedButton2->click(); });
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->document().pages.front().hasText("采购进货单"));
    });
    withPurchases(
        [&](TywycgtjForm& w) {
            EXPECT_EQ(w.DBGrid3->dataset(), &dm().ADOQ_ywycghzX);
            auto& s = dm().ADOQ_ywycghzX;
            ASSERT_EQ(s.recordCount(), 1);
            // 李四 handled nothing but the return, so the net quantity is negative.
            EXPECT_DOUBLE_EQ(s.number(0, s.fieldIndex("数量")), -2);
            TVornPreview* p = nullptr;
            w.PageControl2->setCurrentIndex(1);
            p = previewOf([&] { w.SpeedButton3->click(); });
            ASSERT_NE(p, nullptr);
            EXPECT_EQ(one(p->document().pages.back(), "QRLabel14"), "记录数：1");
            EXPECT_EQ(one(p->document().pages.back(), "QRExpr2"), "-10");
        },
        "李四");
}

TEST_F(StatisticsTest, PurchaseFindTermsThroughTheDialog) {
    const FilterCase cases[] = {
        {"supplier", {"甲供", "", "", 0}, {"GF2403160001", "CT2403150001", "CJ2403020001"}, 2},
        {"warehouse", {"", "主仓库", "", 0}, {"CT2403150001", "CJ2403020001"}, 2},
        {"salesperson", {"", "", "李四", 0}, {"CT2403150001"}, 1},
        {"receipts", {"", "", "", 1}, {"CJ2403020001"}, 1},
        {"returns", {"", "", "", 2}, {"CT2403150001"}, 1},
        {"payments", {"", "", "", 3}, {"GF2403160001"}, 0},
        {"all four", {"供货商", "主仓库", "张三", 1}, {"CJ2403020001"}, 1},
        {"a quote matches literally", {"甲'", "", "", 0}, {}, 0},
    };
    withPurchases(
        [&](TywycgtjForm& w) {
            for (const FilterCase& c : cases) {
                // Registered anew for each case, as the button opens the dialog once per case. The
                // handler may refer to `c` because it runs inside the click below.
                ui.onModal<TywycgcxForm>([&](TywycgcxForm& f) {
                    EXPECT_EQ(f.size(), QSize(250, 200));
                    f.Edit1->setText(c.terms.party);
                    if (!c.terms.warehouse.isEmpty()) f.ComboBox1->setCurrentText(c.terms.warehouse);
                    // An empty term leaves the box at its default. The receipts case follows the
                    // one for 李四 and expects 张三's receipt, so the dialog must not carry over its
                    // earlier choice.
                    if (!c.terms.person.isEmpty()) f.ComboBox2->setCurrentText(c.terms.person);
                    f.ComboBox3->setCurrentIndex(c.terms.type);
                    f.BitBtn1->click();
                });
                w.SpeedButton1->click();
                EXPECT_EQ(column(dm().ADOQ_ywycgdj, "单号"), c.documents) << c.what;
                EXPECT_EQ(dm().ADOQ_ywycgmx.recordCount(), c.lines) << c.what;
                // the summary is never narrowed by the dialog
                EXPECT_EQ(dm().ADOQ_ywycghzX.recordCount(), 1) << c.what;
            }
        },
        "张三");
}

TEST_F(StatisticsTest, PurchaseLineListPrintsOnALandscapePage) {
    withPurchases([&](TywycgtjForm& w) {
        w.PageControl2->setCurrentIndex(2);
        TVornPreview* p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->document().paper.landscape);
        const report::Page& page = p->document().pages.back();
        // The landscape flag alone would not show that the page itself was laid out wider than it
        // is high.
        EXPECT_GT(page.sizeMm.width(), page.sizeMm.height());
        EXPECT_EQ(one(page, "QRLabel1"), "业务员采购商品明细表");
        EXPECT_EQ(one(page, "QRLabel14"), "记录数：2");
        // Returns are summed with their sign: 10 − 2 = 8 pieces, and 50 − 10 = 40 for the amount.
        EXPECT_EQ(one(page, "QRExpr1"), "8");
        EXPECT_EQ(one(page, "QRExpr2"), "40");
    });
}

// ---- pictures

TEST_F(StatisticsTest, PictureOfTheSalesSummaryWithANegativeRow) {
    // Skipped unless the variable names a folder, so ordinary runs write no files.
    const QString folder = qEnvironmentVariable("KORVEXS_STATISTICS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_STATISTICS_PICTURES to a folder to save pictures";
    skin::apply(*qApp);
    // Taken from the form registry and shown without a modal loop, so the test has to do the
    // opener's part itself: PrepareStatistics before the query and CloseDatasets at the end.
    auto& w = forms::get<TywyxstjForm>();
    w.PrepareStatistics();
    w.DateEdit1->setDate(QDate(2024, 3, 1));
    w.DateEdit2->setDate(QDate(2024, 3, 31));
    w.BitBtn1Click();
    w.PageControl2->setCurrentIndex(1);
    dm().ADOQ_ywyxshz.setCurrentRow(2);   // P3, only returned
    w.show();
    // Pending layout and paint events are handled first so that the grab shows the finished
    // window.
    QCoreApplication::processEvents();
    EXPECT_TRUE(w.grab().save(folder + "/salesperson-sales-summary.png"));
    w.hide();
    w.CloseDatasets();
}

}  // namespace
