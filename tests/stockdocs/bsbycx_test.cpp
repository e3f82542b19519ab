/*
 * Checks the query page of the loss and overflow window: which documents a period finds, how the
 * grids depend on one another and what a reprint contains. The fixture saves its documents
 * straight through SaveStockDocument, dated relative to today, so the default period takes in the
 * recent ones and leaves out the one from 2010. Tests open the window by its opener, turn to the
 * query page and compare grid columns with the numbers the saves returned. Printing leaves a
 * preview widget behind; the tests take its first page and delete the widget, so that a later
 * check does not find it again.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QSet>
#include <optional>

#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/numbering.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "stockdocs/bsby.h"
#include "app/periodquery.h"
#include "stockrows.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

using namespace stockrows;

namespace {

// The day offset days from today, in the stored text form; day(-5) is five days ago and day(0) is
// today.
QString day(int offset) { return dateText(QDate::currentDate().addDays(offset)); }

class WriteOffQueryTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        addEmployee(conn(), "张三");
        addProduct(conn(), "P1", "螺丝", 10, 12.5);
        addProduct(conn(), "P2", "螺母", 6, 2);
        // Lies far outside the default period of 30 days, so it turns up only after a test moves
        // the start date back and queries again.
        old_ = save(StockKind::Loss, "2010-01-01", "旧单", {line("P1", "螺丝", 9, "")});
        // P2 is stored before P1 on purpose: it tells a listing in stored order, as in print, from
        // one sorted by code, as in the grid below the documents.
        first_ = save(StockKind::Loss, day(-5), "月末", {line("P2", "螺母", 1, "受潮"), line("P1", "螺丝", 3, "破损")});
        // The same code P1 under another name. The summary must keep the two names apart, while
        // the list of documents for a product goes by the code.
        second_ = save(StockKind::Loss, day(-1), "第二张", {line("P1", "螺丝(旧)", 2, "")});
        overflow_ = save(StockKind::Overflow, day(-2), "盘盈", {line("P2", "螺母", 4, "多出")});
    }
    void TearDown() override {
        dropPreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    static StockLine line(const QString& code, const QString& name, double quantity, const QString& remark) {
        StockLine l;
        l.code = code;
        l.name = name;
        l.unit = "个";
        l.quantity = quantity;
        l.remark = remark;
        return l;
    }
    // Returns the number the save assigned. The operator 王五 differs from the logged-in 超级用户, so a
    // reprint shows whether it takes the name from the document or from the session.
    QString save(StockKind kind, const QString& date, const QString& remark, std::vector<StockLine> lines) {
        StockDocument d;
        d.kind = kind;
        d.date = date;
        d.warehouse = "主仓库";
        d.handler = "张三";
        d.operatorName = "王五";
        d.remark = remark;
        d.lines = std::move(lines);
        return SaveStockDocument(conn(), d);
    }

    // Hands the steps both the window and its query page, already turned to. The call returns
    // after the window has closed.
    void withQuery(const std::function<void(TbsbyForm&, StockPeriodQuery&)>& steps) {
        ui.onModal<TbsbyForm>([steps](TbsbyForm& w) {
            w.PageControl1->setCurrentIndex(1);
            steps(w, *w.TabSheet2);
            if (w.isVisible()) w.reject();
        });
        app::runOpener("库存报损报溢");
    }

    // The named column from top to bottom as text. A grid without an open dataset gives an empty
    // list, the same as a query that found nothing.
    static QStringList column(ui::DataGrid* grid, const QString& name) {
        QStringList l;
        const db::Dataset* ds = grid->dataset();
        if (!ds || !ds->isOpen()) return l;
        for (int r = 0; r < ds->recordCount(); ++r) l << ds->value(r, ds->fieldIndex(name)).toString();
        return l;
    }
    static int rows(ui::DataGrid* grid) {
        return grid->dataset() && grid->dataset()->isOpen() ? grid->dataset()->recordCount() : 0;
    }
    // A real click both moves the current row and sends the signal. Setting the row alone would
    // not refill the lower grid, and the signal alone would leave the old row current.
    static void clickRow(ui::DataGrid* grid, int row) {
        grid->dataset()->setCurrentRow(row);
        Q_EMIT grid->cellClicked(row, 0);
    }

    // The page of the preview just opened, and no preview left behind.
    std::optional<report::Page> takePreview() {
        std::optional<report::Page> page;
        // A set, because one preview can be met twice: as a top-level widget and as a child of
        // another one.
        QSet<TVornPreview*> found;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TVornPreview*>(top)) found << p;
            for (TVornPreview* p : top->findChildren<TVornPreview*>()) found << p;
        }
        // The page is copied out before the previews are deleted. Without a preview the result
        // stays empty, which the tests use to show that nothing was printed.
        for (TVornPreview* p : found) page = p->document().pages.at(0);
        qDeleteAll(found);
        return page;
    }
    void dropPreviews() { takePreview(); }

    QString old_, first_, second_, overflow_;
    ScriptedUi ui;
};

TEST_F(WriteOffQueryTest, TheViewsOpenEmptyAndOneQueryFillsAllThree) {
    withQuery([&](TbsbyForm&, StockPeriodQuery& q) {
        // Opening the page runs no query; the grids stay empty until the button is pressed or the
        // type is changed.
        for (ui::DataGrid* g : {q.DBGrid2, q.DBGrid3, q.DBGrid4, q.DBGrid5, q.DBGrid6}) EXPECT_EQ(rows(g), 0);
        EXPECT_TRUE(q.Label9->text().isEmpty());
        EXPECT_TRUE(q.Label15->text().isEmpty());
        EXPECT_EQ(q.Label13->text(), "商品明细：");
        // With no document to print, each view must do nothing rather than open an empty preview.
        for (int view = 0; view < 3; ++view) q.PrintFrom(view);
        q.SpeedButton3->click();
        EXPECT_FALSE(takePreview());

        q.RadioButton3->click();
        q.BitBtn2->click();
        EXPECT_EQ(q.PageControl2->currentIndex(), 2);   // the view stays
        // Newest document first. The first row counts as chosen at once: its number is in the
        // label and its lines are in the lower grid without a click.
        EXPECT_EQ(column(q.DBGrid2, "报损单号"), (QStringList{second_, first_}));
        EXPECT_EQ(q.Label9->text(), second_);
        EXPECT_EQ(column(q.DBGrid3, "商品编号"), QStringList{"P1"});
        EXPECT_TRUE(q.DBGrid3->isColumnHidden("编号"));
        // the same code copied under two names gives two rows
        EXPECT_EQ(column(q.DBGrid4, "商品名称"), (QStringList{"螺丝", "螺丝(旧)", "螺母"}));
        // Summed by code and name over the period: 3 of 螺丝 and 1 of 螺母 from the first document, 2
        // of 螺丝(旧) from the second.
        EXPECT_EQ(column(q.DBGrid4, "报损数量"), (QStringList{"3", "2", "1"}));
        EXPECT_EQ(q.Label15->text(), "螺丝");
        // Both documents appear although the label says 螺丝 and the second one holds 螺丝(旧); the
        // lookup goes by the code P1.
        EXPECT_EQ(column(q.DBGrid5, "报损单号"), (QStringList{second_, first_}));
        // One row for each document line. The first document therefore appears twice, its lines in
        // stored order: P2 with 1, then P1 with 3.
        EXPECT_EQ(column(q.DBGrid6, "报损单号"), (QStringList{second_, first_, first_}));
        EXPECT_EQ(column(q.DBGrid6, "报损数量"), (QStringList{"2", "1", "3"}));
    });
}

TEST_F(WriteOffQueryTest, ThePeriodIncludesBothBoundsAndAReversedOneFindsNothing) {
    struct Case {
        const char* what;
        int from, to;
        QStringList documents;
    };
    // The documents are named by words here and turned into their numbers in the loop. Reversed
    // bounds are not swapped; they find nothing.
    const Case cases[] = {
        {"bounds on the two documents", -5, -1, {"second", "first"}},
        {"one day", -1, -1, {"second"}},
        {"reversed", -1, -5, {}},
    };
    withQuery([&](TbsbyForm&, StockPeriodQuery& q) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            q.DateEdit2->setDate(QDate::currentDate().addDays(c.from));
            q.DateEdit3->setDate(QDate::currentDate().addDays(c.to));
            q.BitBtn2->click();
            QStringList expected;
            for (const QString& d : c.documents) expected << (d == "first" ? first_ : second_);
            EXPECT_EQ(column(q.DBGrid2, "报损单号"), expected);
            // value(0) of an empty list is an empty string, so this also checks that the label is
            // cleared when nothing is found.
            EXPECT_EQ(q.Label9->text(), expected.value(0));
            if (expected.isEmpty()) {
                for (ui::DataGrid* g : {q.DBGrid3, q.DBGrid4, q.DBGrid5, q.DBGrid6}) EXPECT_EQ(rows(g), 0);
                EXPECT_TRUE(q.Label15->text().isEmpty());
            }
        }
    });
}

TEST_F(WriteOffQueryTest, ChangingTheTypeQueriesAtOnceAndKeepsTheView) {
    withQuery([&](TbsbyForm&, StockPeriodQuery& q) {
        // Leaves the first view, so that a query which jumped back to it would be noticed.
        q.RadioButton2->click();
        // Changing the type is enough to run the query; the button is not pressed here.
        q.ComboBox4->setCurrentIndex(1);
        EXPECT_EQ(q.Label10->text(), "报溢时间：");
        EXPECT_EQ(q.PageControl2->currentIndex(), 1);
        EXPECT_TRUE(q.RadioButton2->isChecked());
        EXPECT_EQ(column(q.DBGrid2, "报溢单号"), QStringList{overflow_});
        EXPECT_EQ(column(q.DBGrid4, "报溢数量"), QStringList{"4"});
        EXPECT_EQ(column(q.DBGrid6, "备注"), QStringList{"多出"});
        q.ComboBox4->setCurrentIndex(0);
        EXPECT_EQ(q.Label10->text(), "报损时间：");
        EXPECT_EQ(rows(q.DBGrid2), 2);
    });
}

TEST_F(WriteOffQueryTest, ClicksInTheUpperGridsFillTheLowerOnesWithTheQueriedPeriod) {
    withQuery([&](TbsbyForm&, StockPeriodQuery& q) {
        q.BitBtn2->click();
        // Row 1 is the older of the two documents, as the newest comes first.
        clickRow(q.DBGrid2, 1);
        EXPECT_EQ(q.Label9->text(), first_);
        EXPECT_EQ(column(q.DBGrid3, "商品编号"), (QStringList{"P1", "P2"}));   // by code
        // moving without a click leaves the lower grid on the clicked document
        q.DBGrid2->dataset()->setCurrentRow(0);
        EXPECT_EQ(q.Label9->text(), first_);

        // dates typed since the query do not reach the lower grid: the 2010 document stays out
        q.DateEdit2->setDate(QDate(2009, 1, 1));
        // The lower grid uses the period of the last query, not the dates now in the edits. The
        // 2010 document also holds P1 and would appear here otherwise.
        clickRow(q.DBGrid4, 0);
        EXPECT_EQ(q.Label15->text(), "螺丝");
        EXPECT_EQ(column(q.DBGrid5, "报损单号"), (QStringList{second_, first_}));
        clickRow(q.DBGrid4, 2);
        EXPECT_EQ(q.Label15->text(), "螺母");
        EXPECT_EQ(column(q.DBGrid5, "报损单号"), QStringList{first_});
        q.BitBtn2->click();   // now the 2010 document is in
        EXPECT_EQ(column(q.DBGrid2, "报损单号").last(), old_);
    });
}

TEST_F(WriteOffQueryTest, EachViewReprintsItsDocumentWithTheDocumentsOwnRemark) {
    struct Case {
        const char* what;
        int view;
        int row;   // of the view's grid
    };
    // In each of the three grids row 1 belongs to the first document: the lists of documents read
    // second, first, and the list of lines reads second, first with P2, first with P1.
    const Case cases[] = {
        {"单据表", 0, 1},
        {"汇总表, a line whose remark is 破损", 1, 1},
        {"明细表, the line whose remark is 受潮", 2, 1},
    };
    withQuery([&](TbsbyForm&, StockPeriodQuery& q) {
        q.BitBtn2->click();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            (c.view == 0 ? q.RadioButton1 : c.view == 1 ? q.RadioButton2 : q.RadioButton3)->click();
            // The summary view prints from its lower grid, which lists documents; the upper one
            // lists products and names no single document.
            ui::DataGrid* grid = c.view == 0 ? q.DBGrid2 : c.view == 1 ? q.DBGrid5 : q.DBGrid6;
            // Only the current row is moved and no click is sent, so printing has to read the
            // grid's current row.
            grid->dataset()->setCurrentRow(c.row);
            ASSERT_EQ(grid->dataset()->fieldText("报损单号"), first_);
            q.SpeedButton3->click();
            const auto page = takePreview();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->textsOf("QRLabel1"), QStringList{"商品报损单"});
            EXPECT_EQ(page->textsOf("QRLabel3"), QStringList{"报损仓库："});
            EXPECT_EQ(page->textsOf("QRLabel8"), QStringList{"主仓库"});
            EXPECT_EQ(page->textsOf("QRLabel9"), QStringList{"张三"});
            EXPECT_EQ(page->textsOf("QRLabel10"), QStringList{first_});
            EXPECT_EQ(page->textsOf("QRLabel11"), QStringList{day(-5)});
            EXPECT_EQ(page->textsOf("QRLabel32"), QStringList{"王五"});
            // The remark of the document, even where the row printed from carries a line remark
            // such as 受潮.
            EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"月末"});
            EXPECT_EQ(page->textsOf("QRDBText1"), (QStringList{"P2", "P1"}));   // stored order
            EXPECT_EQ(page->textsOf("QRDBText6"), (QStringList{"受潮", "破损"}));
            EXPECT_EQ(page->textsOf("QRDBText7"), (QStringList{"1", "3"}));
            EXPECT_TRUE(page->hasText("汇总合计"));
            // The sum of the printed quantities, 1 + 3.
            EXPECT_EQ(page->textsOf("QRExpr1"), QStringList{"4"});
        }
        // the double clicks print as 查看单据 does for their own view, whatever view is chosen
        q.RadioButton1->click();
        q.DBGrid6->dataset()->setCurrentRow(0);
        Q_EMIT q.DBGrid6->cellDoubleClicked(0, 0);
        const auto page = takePreview();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->textsOf("QRLabel10"), QStringList{second_});
        EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"第二张"});
    });
}

TEST_F(WriteOffQueryTest, AnOverflowPrintsUnderItsOwnTitleAndCaption) {
    withQuery([&](TbsbyForm& w, StockPeriodQuery& q) {
        // The change of type already queries and makes the overflow the current document, so it
        // can be printed without another click.
        q.ComboBox4->setCurrentIndex(1);
        q.SpeedButton3->click();
        auto page = takePreview();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->textsOf("QRLabel1"), QStringList{"商品报溢单"});
        EXPECT_EQ(page->textsOf("QRLabel3"), QStringList{"报溢仓库："});
        EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"盘盈"});

        // the working document, before saving
        w.PageControl1->setCurrentIndex(0);
        // The kind of the working document has its own box, apart from the type chosen on the
        // query page.
        w.ComboBox1->setCurrentIndex(1);
        w.ComboBox2->setCurrentText("主仓库");
        w.Edit1->setText(" 新备注 ");
        appendLine(conn(), WorkingTable::LossGainLines, line("P1", "螺丝", 5, "x"));
        w.DBGrid1->dataset()->refresh();
        w.SpeedButton5->click();
        page = takePreview();
        ASSERT_TRUE(page);
        EXPECT_EQ(page->textsOf("QRLabel1"), QStringList{"商品报溢单"});
        // The saved overflow is dated two days ago, so the counter for today still starts at 0001.
        EXPECT_EQ(page->textsOf("QRLabel10"), QStringList{"BY" + QDate::currentDate().toString("yyMMdd") + "0001"});
        EXPECT_EQ(page->textsOf("QRLabel11"), QStringList{day(0)});
        EXPECT_TRUE(page->textsOf("QRLabel9").join("").isEmpty());   // the handler is not checked
        // An unsaved document has no stored operator yet, so the logged-in one is printed.
        EXPECT_EQ(page->textsOf("QRLabel32"), QStringList{"超级用户"});
        EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"新备注"});
        EXPECT_EQ(page->textsOf("QRDBText7"), QStringList{"5"});

        // Unlike the handler, the warehouse is required for printing: its absence gives the error
        // and no preview.
        w.ComboBox2->setCurrentIndex(-1);
        ui.expectMessage("仓库名称不能为空！").icon(ui::Icon::Error);
        w.SpeedButton5->click();
        EXPECT_FALSE(takePreview());
    });
}

TEST_F(WriteOffQueryTest, ExitClosesTheWindowAndItsViews) {
    withQuery([&](TbsbyForm& w, StockPeriodQuery& q) {
        q.BitBtn2->click();
        // A working line is present, yet leaving from the query page closes the window without
        // asking about it.
        appendLine(conn(), WorkingTable::LossGainLines, line("P1", "螺丝", 5, ""));
        q.SpeedButton4->click();
        EXPECT_FALSE(w.isVisible());
        // Closing must also close the query and working datasets, which live in a data module
        // outside the window and would otherwise stay open.
        EXPECT_FALSE(korvexsDMForm().ADOQ_bsd.isOpen());
        EXPECT_FALSE(korvexsDMForm().ADODS_tmpbsd.isOpen());
    });
    EXPECT_EQ(count(conn(), "临时报损单"), 1);   // left for the next opening to empty
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
