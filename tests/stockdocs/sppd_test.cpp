/*
 * Tests stocktaking on two levels: first the functions that save, post, delete and list count
 * sheets, then the window built on them. A sheet is saved as pending with a counted and a book
 * quantity for each line, and posting it sets the warehouse's stock rows to the counts and
 * recomputes the product totals. The window tests run inside the modal window, with dialogs and
 * messages queued before the click that raises them. They read the grids through the datasets of
 * the shared data module, whose current row decides what a button works on.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "db/error.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "stockdocs/lspdcx.h"
#include "stockdocs/pdreports.h"
#include "stockdocs/pdspsl.h"
#include "stockdocs/pypk.h"
#include "stockdocs/sppd.h"
#include "stockrows.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

using namespace stockrows;

namespace {

// Joins the texts of all pages with a bar after each, so a searched phrase has to lie within one
// text and cannot match across two neighbours.
QString pageText(const report::Document& doc) {
    QString s;
    for (const auto& page : doc.pages)
        for (const auto& t : page.texts) s += t.text + "|";
    return s;
}

// A sheet without a number: SaveStocktakingSheet assigns one and returns it, and the tests address
// the sheet by that.
StocktakingSheet sheetOf(std::vector<CountedLine> lines, const QString& warehouse = "主仓库",
                         const QString& date = "2024-05-01") {
    StocktakingSheet s;
    s.date = date;
    s.warehouse = warehouse;
    s.operatorName = "超级用户";
    s.remark = "月末";
    s.lines = std::move(lines);
    return s;
}

// The last two arguments are the count and the book quantity, so counted("P1", 7, 10) is a
// shortage of 3. Any code other than P1 and P2 gets the name of P3.
CountedLine counted(const QString& code, double count, double book) {
    return {code, code == "P1" ? "螺丝" : code == "P2" ? "螺母" : "垫片", "个", "规格", "红", count, book};
}

// ---- posting, deleting and the lists, on the tables

class StocktakingPostingTest : public SchemaDbTest {
protected:
    // P1's total matches its two rows, 10 + 5 = 15. P2 and P3 start out irregular so that the
    // tests can see what posting does to them.
    void SetUp() override {
        SchemaDbTest::SetUp();
        addWarehouse(conn(), "二号库");
        addProduct(conn(), "P1", "螺丝", 15, 12.5);
        addStockRow(conn(), "P1", "主仓库", 10);
        addStockRow(conn(), "P1", "二号库", 5);
        addProduct(conn(), "P2", "螺母", 99, 2);   // a total that disagrees with its rows
        addStockRow(conn(), "P2", "主仓库", 6);
        addProduct(conn(), "P3", "垫片", 0, 3);     // no stock row anywhere
    }
};

// One sheet covers the three situations: a count that differs, a count equal to the book, and a
// product with no stock row.
TEST_F(StocktakingPostingTest, PostingSetsEachRowToTheCountAndTotalsToTheSumOfRows) {
    const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10), counted("P2", 6, 6), counted("P3", 2, 0)}));
    ApplyStocktakingSheet(conn(), n);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 7);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "二号库").quantity, 5);
    // The total is summed afresh from the rows, 7 + 5, with the uncounted warehouse included.
    EXPECT_DOUBLE_EQ(total(conn(), "P1"), 12);
    // an equal count leaves the row, yet the total follows the rows
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P2", "主仓库").quantity, 6);
    // The 99 is replaced by the sum of the rows although the count made no difference.
    EXPECT_DOUBLE_EQ(total(conn(), "P2"), 6);
    // a counted product without a row gets one
    const StockRow p3 = stockRow(conn(), "P3", "主仓库");
    ASSERT_TRUE(p3.exists);
    EXPECT_DOUBLE_EQ(p3.quantity, 2);
    EXPECT_DOUBLE_EQ(p3.opening, 0);
    EXPECT_DOUBLE_EQ(p3.price, 0);
    EXPECT_DOUBLE_EQ(total(conn(), "P3"), 2);
    EXPECT_EQ(conn().scalar("select [盘点状态] from [盘点单]").toString(), "已应用");
    // Every line is marked as posted, including the one that changed nothing.
    EXPECT_EQ(conn().scalar("select count(*) from [盘点商品] where [盘点]<>0").toInt(), 3);
    // Posting alters quantities and leaves the product's cost alone.
    EXPECT_DOUBLE_EQ(cost(conn(), "P1"), 12.5);
}

// The sale takes the row from 10 to 6. Posting then sets it to the counted 7. Adding the sheet's
// difference of -3 would have given 3 instead.
TEST_F(StocktakingPostingTest, AMovementBetweenCountAndPostingIsOverwrittenByTheCount) {
    const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}));
    PostStockMovement(conn(), "P1", "主仓库", -4, 0, true);   // a sale booked meanwhile
    ApplyStocktakingSheet(conn(), n);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 7);
    EXPECT_DOUBLE_EQ(total(conn(), "P1"), 12);
}

TEST_F(StocktakingPostingTest, ASecondPostingIsRefusedAndChangesNothing) {
    const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}));
    ApplyStocktakingSheet(conn(), n);
    // This leaves P2's rows adding up to 7, at odds with its stored total. A second posting that
    // summed totals beyond the sheet's own product would therefore show up in the snapshot.
    stockrows::addStockRow(conn(), "P2", "二号库", 1);
    const QString before = snapshot(conn());
    try {
        ApplyStocktakingSheet(conn(), n);
        // Reached only when the call returns without an exception.
        FAIL() << "posted twice";
    } catch (const db::Error& e) {
        EXPECT_EQ(e.text(), "盘点单据[" + n + "]已经盘点！");
    }
    EXPECT_EQ(snapshot(conn()), before);
    // A number that was never saved is refused with the same kind of error, not passed over in
    // silence.
    EXPECT_THROW(ApplyStocktakingSheet(conn(), "PD2405019999"), db::Error);
}

// Deleting removes the sheet and its lines but does not undo the posting: the row stays at 7 and
// does not return to 10.
TEST_F(StocktakingPostingTest, DeletingAnAppliedSheetKeepsTheStockAndLeavesTheHistory) {
    const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}));
    ApplyStocktakingSheet(conn(), n);
    DeleteStocktakingSheet(conn(), n);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 7);
    EXPECT_DOUBLE_EQ(total(conn(), "P1"), 12);
    EXPECT_EQ(count(conn(), "盘点单"), 0);
    EXPECT_EQ(count(conn(), "盘点商品"), 0);
}

TEST_F(StocktakingPostingTest, TheNotCountedListHoldsTheWarehouseRowsOffTheSheetWhoseProductExists) {
    // A row with a negative quantity still belongs on the list, since the stock says something
    // about the product that nobody has counted.
    addStockRow(conn(), "P3", "主仓库", -2);
    addStockRow(conn(), "GONE", "主仓库", 4);   // a product deleted since
    addStockRow(conn(), "P2", "二号库", 8);     // another warehouse
    const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}));
    // The return value is the number of rows put on the list: P2 and P3 of 主仓库.
    EXPECT_EQ(BuildNotCountedList(conn(), n), 2);
    // The inner select sorts by code, which gives the joined text a fixed order to compare with.
    EXPECT_EQ(conn().scalar("select group_concat([商品编号]||':'||[库存数量]||':'||[仓库名称]||':'||[商品名称], ',') "
                            "from (select * from [未盘商品] order by [商品编号])")
                  .toString(),
              "P2:6.0:主仓库:螺母,P3:-2.0:主仓库:垫片");
    // a sheet that counted everything leaves it empty, built again from nothing
    const QString all = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10), counted("P2", 6, 6), counted("P3", 0, -2)}));
    // The GONE row is still in the warehouse and is again left out, so an empty list means that
    // each existing product was counted.
    EXPECT_EQ(BuildNotCountedList(conn(), all), 0);
    EXPECT_EQ(count(conn(), "未盘商品"), 0);
}

// ---- the window

class StocktakingWindowTest : public SchemaDbTest {
protected:
    // Here the totals agree with the rows. 主仓库 holds P1 and P2, while P3 lies only in 二号库, so the
    // warehouse chosen decides which products can be counted.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        addWarehouse(conn(), "二号库");
        addProduct(conn(), "P1", "螺丝", 15, 12.5);
        addStockRow(conn(), "P1", "主仓库", 10);
        addStockRow(conn(), "P1", "二号库", 5);
        addProduct(conn(), "P2", "螺母", 6, 2);
        addStockRow(conn(), "P2", "主仓库", 6);
        addProduct(conn(), "P3", "垫片", 4, 3);
        addStockRow(conn(), "P3", "二号库", 4);
    }
    void TearDown() override {
        // Deleting one window can destroy others that it owns. The guarded pointers turn null in
        // that case, so the loop below does not touch a deleted widget.
        std::vector<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) shown.emplace_back(w);
        for (const QPointer<QWidget>& w : shown)
            if (w && qobject_cast<TVornPreview*>(w.data())) delete w.data();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // The opener blocks while the window is shown, so the steps are queued first and run inside
    // it. A window they leave open is closed afterwards to let the opener return.
    void withWindow(const std::function<void(TsppdForm&)>& steps) {
        ui.onModal<TsppdForm>([steps](TsppdForm& w) {
            steps(w);
            if (w.isVisible()) w.reject();
        });
        app::runOpener("库存盘点");
    }

    // Counts the product through the stock list and the dialog; an empty text confirms what is proposed.
    void countProduct(TsppdForm& w, const QString& code, const QString& text) {
        // The count button works on the current row of the stock list, so the product has to be
        // located there first.
        ASSERT_TRUE(korvexsDMForm().ADOQ_pdsysp.locate("商品编号", code)) << code.toStdString();
        ui.onModal<TpdspslForm>([text](TpdspslForm& d) {
            // The test is for null, not for empty: QString() leaves the proposed count in place,
            // while "" is typed into the field and counts as 0.
            if (!text.isNull()) d.Edit1->setText(text);
            d.BitBtn1->click();
        });
        w.BitBtn10->click();
    }

    // The serial is padded to four digits, so todayNumber(1) ends in 0001 after PD and the date as
    // yyMMdd.
    QString todayNumber(int serial) const {
        return "PD" + QDate::currentDate().toString("yyMMdd") + QString::asprintf("%04d", serial);
    }

    ScriptedUi ui;
};

// Follows one sheet from the empty window to the stored rows, with one product counted twice and
// one confirmed as proposed.
TEST_F(StocktakingWindowTest, ACountIsSavedPendingWithBookQuantitiesAndTheTabFreed) {
    withWindow([&](TsppdForm& w) {
        EXPECT_EQ(w.Label5->text(), todayNumber(1));
        EXPECT_EQ(w.Label11->text(), "超级用户");
        EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
        // Without a warehouse there is nothing to count, so the stock list stays empty until one
        // is chosen.
        EXPECT_TRUE(korvexsDMForm().ADOQ_pdsysp.isEmpty());
        w.ComboBox1->setCurrentText("主仓库");
        EXPECT_EQ(korvexsDMForm().ADOQ_pdsysp.recordCount(), 2);
        // The saved number follows this date and not today's, as the PD240501 number further down
        // shows.
        w.DateEdit1->setDateText("2024-05-01");
        countProduct(w, "P1", "7");
        // The first line fixes the warehouse and the date, because every line of a sheet shares
        // them and the book quantities belong to that warehouse.
        EXPECT_FALSE(w.ComboBox1->isEnabled());
        EXPECT_FALSE(w.DateEdit1->isEnabled());
        countProduct(w, "P2", QString());   // confirmed as proposed: no difference
        // counted again: the question, then the count replaced; the book quantity stays
        ui.expectMessage("“螺丝”在仓库“主仓库”中已经存在，是否要修改盘点数量？").icon(ui::Icon::Question).answer(ui::Answer::Ok);
        ui.onModal<TpdspslForm>([](TpdspslForm& d) {
            // A repeated count starts from the earlier one, 7, while the book quantity still reads
            // 10. The new count is negative and is accepted.
            EXPECT_EQ(d.Edit1->text(), "7");
            EXPECT_EQ(d.Label7->text(), "10");
            d.Edit1->setText("-1.5");
            d.BitBtn1->click();
        });
        korvexsDMForm().ADOQ_pdsysp.locate("商品编号", "P1");
        w.BitBtn10->click();
        w.Edit1->setText(" 月末 ");
        w.BitBtn3->click();   // no message
        // Saving moves to the list tab and shows the stored sheet there, while the entry tab is
        // emptied for a new one.
        EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        EXPECT_TRUE(w.IsNewSheet);
        EXPECT_TRUE(w.ComboBox1->isEnabled());
        EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
        EXPECT_TRUE(korvexsDMForm().ADODS_tmppdsp.isEmpty());
        EXPECT_EQ(w.Label8->text(), "PD2405010001");
        EXPECT_EQ(w.Label9->text(), "主仓库");
        // Two lines, not three: the second count of P1 replaced the first.
        EXPECT_EQ(korvexsDMForm().ADOQ_pdspxx.recordCount(), 2);
    });
    ui.verify();
    EXPECT_EQ(conn().scalar("select [盘点单号]||[盘点时间]||[盘点仓库]||[盘点状态]||[操作员]||[备注] from [盘点单]").toString(),
              "PD24050100012024-05-01主仓库待应用超级用户月末");
    // The stored difference is the count minus the book quantity: -1.5 - 10 = -11.5 for P1 and 6 -
    // 6 = 0 for P2. The posted flag is still 0 on both lines.
    EXPECT_EQ(conn().scalar("select group_concat([商品编号]||':'||[盘点数量]||':'||[库存数量]||':'||[数量差值]||':'||"
                            "[仓库名称]||':'||[盘点]||':'||[盘点时间], ',') from [盘点商品]")
                  .toString(),
              "P1:-1.5:10.0:-11.5:主仓库:0:2024-05-01,P2:6.0:6.0:0.0:主仓库:0:2024-05-01");
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 10);   // nothing posted
}

// The warehouse is asked for before the lines. A count that is no number must neither close the
// dialog nor add a line.
TEST_F(StocktakingWindowTest, RefusalsComeInTheirOrderAndABadCountStaysInTheDialog) {
    withWindow([&](TsppdForm& w) {
        ui.expectMessage("请选择盘点仓库！").icon(ui::Icon::Warning);
        w.BitBtn3->click();
        w.ComboBox1->setCurrentText("主仓库");
        ui.expectMessage("请录入盘点商品！").icon(ui::Icon::Warning);
        w.BitBtn3->click();
        for (const char* bad : {"-", "1..2", "."}) {
            ui.expectMessage(QString("“%1”不是有效的盘点数量！").arg(bad)).icon(ui::Icon::Error);
            bool stayed = false;
            ui.onModal<TpdspslForm>([&](TpdspslForm& d) {
                d.Edit1->setText(bad);
                d.BitBtn1->click();
                // Evaluated straight after the click, before the reject below ends the dialog. A
                // dialog closed as accepted would make this false.
                stayed = d.isVisible() || d.result() != QDialog::Accepted;
                d.reject();
            });
            korvexsDMForm().ADOQ_pdsysp.locate("商品编号", "P1");
            w.BitBtn10->click();
            EXPECT_TRUE(stayed) << bad;
        }
        // The refused counts left no line behind, so the warehouse is not locked either.
        EXPECT_TRUE(korvexsDMForm().ADODS_tmppdsp.isEmpty());
        EXPECT_TRUE(w.ComboBox1->isEnabled());
        // an empty count is 0
        countProduct(w, "P1", "");
        // Zero is a valid count, reached here by leaving the field empty.
        EXPECT_DOUBLE_EQ(korvexsDMForm().ADODS_tmppdsp.fieldNumber("盘点数量"), 0);
        // the last line of a new sheet deleted: warehouse and date free again
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
        w.BitBtn2->click();
        EXPECT_TRUE(korvexsDMForm().ADODS_tmppdsp.isEmpty());
        EXPECT_TRUE(w.ComboBox1->isEnabled());
        EXPECT_TRUE(w.DateEdit1->isEnabled());
    });
    ui.verify();
    EXPECT_EQ(count(conn(), "盘点单"), 0);
}

// A resumed sheet belongs to its stored header. Its number, date, warehouse and operator survive
// the save, and the lines and the remark are replaced.
TEST_F(StocktakingWindowTest, AResumedSheetKeepsItsHeaderAndStaysLockedWithoutLines) {
    const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}, "主仓库", "2024-05-01"));
    // Makes the sheet's operator differ from the one logged in, so the checks can tell which of
    // the two the window shows and stores.
    conn().exec("update [盘点单] set [操作员]='李四'");
    withWindow([&](TsppdForm& w) {
        w.PageControl1->setCurrentIndex(1);
        w.BitBtn6->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        // Marks the window as editing a stored sheet, which is also why deleting all lines does
        // not unlock the header as it does on a new sheet.
        EXPECT_FALSE(w.IsNewSheet);
        EXPECT_EQ(w.Label5->text(), n);
        EXPECT_EQ(w.Label11->text(), "李四");
        EXPECT_EQ(w.DateEdit1->dateText(), "2024-05-01");
        EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
        EXPECT_EQ(korvexsDMForm().ADODS_tmppdsp.recordCount(), 1);
        // every line deleted: still locked, so new lines carry the header's warehouse and date
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
        w.BitBtn2->click();
        EXPECT_FALSE(w.ComboBox1->isEnabled());
        EXPECT_FALSE(w.DateEdit1->isEnabled());
        countProduct(w, "P2", "5");
        w.Edit1->setText("复盘");
        w.BitBtn3->click();
    });
    ui.verify();
    // Saving wrote back to the resumed sheet and did not add a second one.
    EXPECT_EQ(count(conn(), "盘点单"), 1);
    EXPECT_EQ(conn().scalar("select [盘点单号]||[盘点时间]||[盘点仓库]||[盘点状态]||[操作员]||[备注] from [盘点单]").toString(),
              n + "2024-05-01主仓库待应用李四复盘");
    // P1's line is gone and P2's has taken its place, with the date and the warehouse of the
    // header.
    EXPECT_EQ(conn().scalar("select group_concat([商品编号]||[盘点时间]||[仓库名称]) from [盘点商品]").toString(),
              "P22024-05-01主仓库");
}

// The sheet is loaded into the window first and then changed behind its back, so the save has to
// check the stored state again and cannot rely on what it loaded.
TEST_F(StocktakingWindowTest, SavingASheetDeletedOrAppliedMeanwhileIsRefused) {
    for (const bool applied : {false, true}) {
        SCOPED_TRACE(applied ? "applied" : "deleted");
        const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}));
        withWindow([&](TsppdForm& w) {
            w.BitBtn6->click();
            if (applied)
                ApplyStocktakingSheet(conn(), n);
            else
                DeleteStocktakingSheet(conn(), n);
            // Taken after the deletion or posting, so the comparison covers the refused save
            // alone.
            const QString before = snapshot(conn());
            // The two refusals differ in wording, but both name the sheet, and that is all this
            // checks.
            ui.expectMessageContaining(n).icon(ui::Icon::Error);
            w.BitBtn3->click();
            EXPECT_EQ(snapshot(conn()), before);
            EXPECT_EQ(korvexsDMForm().ADODS_tmppdsp.recordCount(), 1);   // the lines kept
        });
        ui.verify();
        // Clears what is left of this round, since the next one resumes whichever sheet is current
        // in the list.
        conn().exec("delete from [盘点单]");
        conn().exec("delete from [盘点商品]");
    }
}

// A sheet may be posted once. The first half is refused by the state the list shows, and the
// second by the stored state when the list is out of date.
TEST_F(StocktakingWindowTest, PostingOnceFromTheListThenRefusedAlsoFromAStaleRow) {
    const QString n = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}));
    withWindow([&](TsppdForm& w) {
        w.PageControl1->setCurrentIndex(1);
        ui.expectMessage("确认修正单据[" + n + "]吗？\r修正时，把本次盘点的差额数量添加到库存中！")
            .icon(ui::Icon::Question)
            .answer(ui::Answer::Ok);
        ui.expectMessage("商品库存盘点完成！").icon(ui::Icon::Warning);
        w.BitBtn5->click();
        // The list shows the new state right after posting, without being queried again by the
        // user.
        EXPECT_EQ(korvexsDMForm().ADODS_pdd.fieldText("盘点状态"), "已应用");
        EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        // No question comes first this time, because the row on screen already says the sheet is
        // applied.
        ui.expectMessage("盘点单据[" + n + "]已经盘点！").icon(ui::Icon::Warning);
        w.BitBtn5->click();
        ui.expectMessage("该盘点单据已生效，不能继续盘点！").icon(ui::Icon::Warning);
        w.BitBtn6->click();
        // pending sheets only: the applied one has left the list
        w.RadioButton3->click();
        EXPECT_TRUE(korvexsDMForm().ADODS_pdd.isEmpty());
        // With an empty list the labels of the shown sheet are blanked too, so nothing of the
        // applied one lingers.
        EXPECT_EQ(w.Label8->text(), "");
        w.BitBtn5->click();   // nothing, no message
        w.RadioButton1->click();
        // a row the list still shows as pending, posted meanwhile elsewhere
        const QString m = SaveStocktakingSheet(conn(), sheetOf({counted("P2", 1, 6)}));
        w.RadioButton1->click();
        // Reading the rows again puts the new sheet on top as the current row while it is still
        // pending. The posting below then happens without the list noticing.
        korvexsDMForm().ADODS_pdd.close();
        korvexsDMForm().ADODS_pdd.open();
        ASSERT_EQ(korvexsDMForm().ADODS_pdd.fieldText("盘点单号"), m);
        ApplyStocktakingSheet(conn(), m);
        // Set to a value that is neither the count 1 nor the book 6, so a second posting could not
        // go unseen.
        conn().exec("update [商品库存] set [数量]=3 where [商品编号]='P2'");
        // The question does appear here, since the stale row still looks pending. The refusal
        // comes after the answer, from the posting itself.
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("盘点单据[" + m + "]已经盘点！").icon(ui::Icon::Warning);
        w.BitBtn5->click();
    });
    ui.verify();
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 7);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P2", "主仓库").quantity, 3);   // not set to 1 a second time
}

// The two sheets differ in warehouse and product, so the labels, the lines and the printout each
// reveal which sheet they were taken from.
TEST_F(StocktakingWindowTest, TheShownSheetFollowsTheCurrentRowAndPrintsItsOwnLines) {
    const QString a = SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}, "主仓库"));
    const QString b = SaveStocktakingSheet(conn(), sheetOf({counted("P3", 3, 4)}, "二号库"));
    withWindow([&](TsppdForm& w) {
        auto& sheets = korvexsDMForm().ADODS_pdd;
        EXPECT_EQ(w.Label8->text(), b);   // newest first
        // Moves the dataset and not the grid: the labels and the lines have to follow the current
        // row however it was changed.
        sheets.next();                    // as the arrow key moves it
        EXPECT_EQ(w.Label8->text(), a);
        EXPECT_EQ(w.Label9->text(), "主仓库");
        EXPECT_EQ(korvexsDMForm().ADOQ_pdspxx.fieldText("商品编号"), "P1");
        w.BitBtn9->click();
        // The report is rendered again from the shared form to read its text, so it reflects what
        // the print button has just set up.
        const auto doc = forms::get<TkcpdreportForm>().list.report().render();
        const QString text = pageText(*doc);
        EXPECT_TRUE(text.contains("库存盘点单")) << text.toStdString();
        EXPECT_TRUE(text.contains("盘点仓库：主仓库"));
        EXPECT_TRUE(text.contains("单号：" + a));
        EXPECT_TRUE(text.contains("日期：2024-05-01"));
        EXPECT_TRUE(text.contains("操作员：超级用户"));
        EXPECT_TRUE(text.contains("记录数：1"));
        EXPECT_TRUE(text.contains("螺丝"));
        // P3 is on the other sheet and must not slip into this printout.
        EXPECT_FALSE(text.contains("垫片"));
        // deleting the current sheet shows the one that took its place
        ui.expectMessage("确定删除盘点单据[" + a + "]及盘点信息吗？").answer(ui::Answer::Ok);
        w.BitBtn7->click();
        EXPECT_EQ(w.Label8->text(), b);
    });
    ui.verify();
    // What remains is the one line of the sheet that was not deleted.
    EXPECT_EQ(count(conn(), "盘点商品"), 1);
}

TEST_F(StocktakingWindowTest, TheNotCountedListShowsAndPrints) {
    SaveStocktakingSheet(conn(), sheetOf({counted("P1", 7, 10)}));
    // A stock row without a product, which the list must leave out. P2 is then the one uncounted
    // product.
    addStockRow(conn(), "GONE", "主仓库", 4);
    withWindow([&](TsppdForm& w) {
        // Set inside the handler, because its checks would otherwise be skipped unnoticed if the
        // dialog never opened.
        bool shown = false;
        ui.onModal<TpypkForm>([&](TpypkForm& p) {
            shown = true;
            EXPECT_EQ(korvexsDMForm().ADODS_wpsp.recordCount(), 1);
            p.BitBtn1->click();
            const QString text = pageText(*forms::get<TpypkreportForm>().list.report().render());
            EXPECT_TRUE(text.contains("未盘商品信息"));
            EXPECT_TRUE(text.contains("打印日期：" + QDate::currentDate().toString("yyyy-MM-dd")));
            EXPECT_TRUE(text.contains("螺母"));
            EXPECT_TRUE(text.contains("所在仓库"));
            EXPECT_TRUE(text.contains("记录数：1"));
            p.BitBtn2->click();
        });
        w.BitBtn11->click();
        EXPECT_TRUE(shown);
        // The list's dataset is open while the dialog is up and has to be closed again when it
        // returns.
        EXPECT_FALSE(korvexsDMForm().ADODS_wpsp.isOpen());
    });
    ui.verify();
}

// The history shows lines of applied sheets within a date range, narrowed by warehouse or by
// product name.
TEST_F(StocktakingWindowTest, TheHistoryShowsAppliedLinesOfTheMonthFilteredByWarehouseAndQuotedName) {
    const QString thisMonth = QDate::currentDate().toString("yyyy-MM-dd");
    // The doubled quote is SQL's way of writing one, so the stored name is O'Neil 螺丝. The search
    // for it below shows that a quote in the filter does not break the query.
    conn().exec("update [商品信息] set [商品名称]='O''Neil 螺丝' where [商品编号]='P1'");
    const QString a = SaveStocktakingSheet(conn(), sheetOf({{"P1", "O'Neil 螺丝", "个", "", "", 7, 10}, counted("P2", 6, 6)},
                                                           "主仓库", thisMonth));
    ApplyStocktakingSheet(conn(), a);
    SaveStocktakingSheet(conn(), sheetOf({counted("P3", 3, 4)}, "二号库", thisMonth));   // pending: never shown
    // Applied but dated far before this month, so it stays out until the start date is moved back.
    const QString old = SaveStocktakingSheet(conn(), sheetOf({counted("P3", 3, 4)}, "二号库", "2020-01-01"));
    ApplyStocktakingSheet(conn(), old);
    withWindow([&](TsppdForm& w) {
        ui.onModal<TlspdcxForm>([&](TlspdcxForm& h) {
            auto& rows = korvexsDMForm().ADOQ_lspdcx;
            EXPECT_EQ(h.ComboBox1->currentText(), "所有仓库");
            // The range starts on the first day of a month, so the two lines applied under today's
            // date are listed without any input.
            EXPECT_EQ(h.DateEdit1->dateText().right(2), "01");
            EXPECT_EQ(rows.recordCount(), 2);
            h.Edit1->setText("O'Neil");
            h.BitBtn2->click();
            ASSERT_EQ(rows.recordCount(), 1);
            EXPECT_EQ(rows.fieldText("商品编号"), "P1");
            h.ComboBox1->setCurrentText("二号库");   // the warehouse alone, at once
            EXPECT_EQ(rows.recordCount(), 0);
            h.ComboBox1->setCurrentText("主仓库");
            // The name filter still holds O'Neil, yet both lines are back, since choosing a
            // warehouse queries by that alone. The name takes effect through the query button.
            EXPECT_EQ(rows.recordCount(), 2);
            h.DateEdit1->setDateText("2020-01-01");
            h.ComboBox1->setCurrentText("所有仓库");
            h.Edit1->clear();
            h.BitBtn2->click();
            // The two lines of this month and the old one. The sheet still pending for 二号库 stays
            // out even with all warehouses chosen.
            EXPECT_EQ(rows.recordCount(), 3);
            h.SpeedButton1->click();
            const QString text = pageText(*forms::get<TlspdcxreportForm>().list.report().render());
            EXPECT_TRUE(text.contains("历史盘点查询"));
            // The printed heading repeats the range that was queried, with the changed start date.
            EXPECT_TRUE(text.contains("查询日期：2020-01-01 至 " + thisMonth));
            EXPECT_TRUE(text.contains("仓库名称：所有仓库"));
            EXPECT_TRUE(text.contains("记录数：3"));
            h.SpeedButton3->click();
        });
        w.BitBtn12->click();
        EXPECT_FALSE(korvexsDMForm().ADOQ_lspdcx.isOpen());
    });
    ui.verify();
}

}  // namespace
