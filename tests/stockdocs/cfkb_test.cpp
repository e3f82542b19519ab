/*
 * Exercises the saving of split and bundle stock documents, first straight on the tables and then
 * through the modal window with its split, bundle and query tabs. The first fixture builds
 * StockDocument values by hand and passes them to SaveStockDocument; the second opens the window
 * through its opener and clicks its buttons. Dialogs and messages run nested inside the click that
 * raises them, so each must be queued in the ScriptedUi before that click, and ui.verify() closes
 * the check. Results are read back from the database connection of the base fixture, which the
 * cases of one test share.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

#include "app/bcxw.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/money.h"
#include "db/error.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "stockdocs/cfkb.h"
#include "stockdocs/cfkbcx.h"
#include "stockdocs/cfkbreport.h"
#include "stockdocs/cfkbtab.h"
#include "stockdocs/cfkbxgsp.h"
#include "stockdocs/cfkbzjsp.h"
#include "stockrows.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

using namespace stockrows;

namespace {

// Asked before a save from the tabs: Ok lets the save go on, Cancel leaves the lines in the tab
// and stores nothing.
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！";

// Puts "|" after each text, so a search can pin the end of a value: "12.5|" matches a text ending
// in 12.5 but not 12.5000.
QString pageText(const report::Document& doc) {
    QString s;
    for (const auto& page : doc.pages)
        for (const auto& t : page.texts) s += t.text + "|";
    return s;
}

// ---- stock effects, on the tables

class SplitBundlePostingTest : public SchemaDbTest {
protected:
    // B has a product record but no stock row, so posting a line for it has to create the row. The
    // costs 12.5, 3 and 4 all differ from the line price of 6 used by the cases, so a cost
    // overwritten by a line price would show.
    void SetUp() override {
        SchemaDbTest::SetUp();
        addProduct(conn(), "H", "套件", 5, 12.5);
        addStockRow(conn(), "H", "主仓库", 5);
        addProduct(conn(), "A", "零件甲", 10, 3);
        addStockRow(conn(), "A", "主仓库", 10);
        addProduct(conn(), "B", "零件乙", 0, 4);   // no stock row
    }
    // Knows two products only: a code other than "A" gets B's name. The amount follows from price
    // and quantity, so 3 pieces at 6 give 18.
    StockLine line(const QString& code, double quantity, double price) {
        StockLine l;
        l.code = code;
        l.name = code == "A" ? "零件甲" : "零件乙";
        l.unit = "个";
        l.quantity = quantity;
        l.price = price;
        l.amount = LineAmount(price, quantity);
        return l;
    }
    // The header product is H at 12.5 whatever the kind, with the total worked out from q: a
    // quantity of 2 gives 25. No document number is set here; SaveStockDocument returns one.
    StockDocument doc(StockKind kind, double q, std::vector<StockLine> lines) {
        StockDocument d;
        d.kind = kind;
        d.date = "2024-05-01";
        d.warehouse = "主仓库";
        d.handler = "张三";
        d.operatorName = "超级用户";
        d.product = {"H", "套件", "", "", "", 12.5, q, 12.5 * q, ""};
        d.lines = std::move(lines);
        return d;
    }
};

// A split takes the header quantity off H and adds the line quantities to their products; a bundle
// does the reverse. Neither is held back by the stock at hand, so rows and totals may go below
// zero.
TEST_F(SplitBundlePostingTest, SplitsAndBundlesMoveRowsAndTotalsAndLeaveCosts) {
    struct Case {
        const char* what;
        StockKind kind;
        double q;
        std::vector<std::pair<QString, double>> lines;   // code, quantity (price 6 each)
        double h, a, b;                                  // rows after, 主仓库 (B has none before)
        // Equal to the row figures because this fixture keeps each product in one warehouse only.
        double hTotal, aTotal, bTotal;
    };
    // From H 5, A 10 and B 0, the first case gives 5-2=3, 10+3=13 and 0+1=1, and the bundle gives
    // 5+1=6, 10-2=8 and 0-1=-1. The repeated product adds up both its lines, 10+1+2=13, and the
    // oversized split leaves H at 5-8=-3.
    const Case cases[] = {
        {"split of 2 into A and B", StockKind::Split, 2, {{"A", 3}, {"B", 1}}, 3, 13, 1, 3, 13, 1},
        {"bundle of 1 from A and B", StockKind::Bundle, 1, {{"A", 2}, {"B", 1}}, 6, 8, -1, 6, 8, -1},
        {"the same product on two lines", StockKind::Split, 1, {{"A", 1}, {"A", 2}}, 4, 13, 0, 4, 13, 0},
        {"a split beyond the stock", StockKind::Split, 8, {{"A", 1}}, -3, 11, 0, -3, 11, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases run on one database, so rows and totals go back to their starting values each
        // time. B's row is deleted, not zeroed, so that each case naming B creates it afresh. The
        // saved documents stay and are counted after the loop.
        conn().exec("update [商品库存] set [数量]=5 where [商品编号]='H'");
        conn().exec("update [商品库存] set [数量]=10 where [商品编号]='A'");
        conn().exec("delete from [商品库存] where [商品编号]='B'");
        conn().exec("update [商品信息] set [库存数量]=case [商品编号] when 'H' then 5 when 'A' then 10 else 0 end");
        std::vector<StockLine> lines;
        for (const auto& [code, q] : c.lines) lines.push_back(line(code, q, 6));
        SaveStockDocument(conn(), doc(c.kind, c.q, lines));
        EXPECT_DOUBLE_EQ(stockRow(conn(), "H", "主仓库").quantity, c.h);
        EXPECT_DOUBLE_EQ(stockRow(conn(), "A", "主仓库").quantity, c.a);
        const StockRow b = stockRow(conn(), "B", "主仓库");
        EXPECT_DOUBLE_EQ(b.quantity, c.b);
        // The last two cases have no line for B, so it still has no row there and its quantity is
        // expected to read as 0.
        if (b.exists) {
            EXPECT_DOUBLE_EQ(b.opening, 0);
            EXPECT_DOUBLE_EQ(b.price, 6);   // a new row at the line price
        }
        EXPECT_DOUBLE_EQ(total(conn(), "H"), c.hTotal);
        EXPECT_DOUBLE_EQ(total(conn(), "A"), c.aTotal);
        EXPECT_DOUBLE_EQ(total(conn(), "B"), c.bTotal);
        // Averaging the incoming price into the cost would move A in the first case from 3 to
        // (10*3+3*6)/13, about 3.69; it has to stay at 3.
        EXPECT_DOUBLE_EQ(cost(conn(), "H"), 12.5);
        EXPECT_DOUBLE_EQ(cost(conn(), "A"), 3);
        EXPECT_DOUBLE_EQ(cost(conn(), "B"), 4);
    }
    // The three splits leave 2+2+1 lines; the bundle's two lines are not in this table.
    EXPECT_EQ(count(conn(), "拆分单明细"), 5);   // two lines of the same product stay two rows
}

// The line passed along is one that the posting test accepts, so the header quantity is the only
// ground for the refusal. Zero is refused just like a negative number, for both kinds.
TEST_F(SplitBundlePostingTest, AHeaderQuantityOfNoneOrLessIsRefusedAndNothingStored) {
    for (const StockKind kind : {StockKind::Split, StockKind::Bundle})
        for (const double q : {0.0, -1.0}) {
            const QString before = snapshot(conn());
            EXPECT_THROW(SaveStockDocument(conn(), doc(kind, q, {line("A", 1, 6)})), db::Error);
            EXPECT_EQ(snapshot(conn()), before);
        }
}

// ---- the window

class SplitBundleWindowTest : public SchemaDbTest {
protected:
    // A lies in two warehouses, 7 and 3, which add up to its total of 10; the line dialog is later
    // checked against that sum. The costs 0.125 and 0.375 are exact in binary and end in half a
    // cent, so the rounding tests meet true ties.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        addEmployee(conn(), "张三");
        addWarehouse(conn(), "二号库");
        addProduct(conn(), "H", "套件", 5, 12.5);
        addStockRow(conn(), "H", "主仓库", 5);
        addProduct(conn(), "A", "零件甲", 10, 0.125);
        addStockRow(conn(), "A", "主仓库", 7);
        addStockRow(conn(), "A", "二号库", 3);
        addProduct(conn(), "B", "零件乙", 0, 0.375);
        addStockRow(conn(), "B", "主仓库", 0);
    }
    void TearDown() override {
        // Previews opened by printing are top-level widgets that can outlast the window. The list
        // is copied into QPointers first, because deleting one widget may destroy others, whose
        // pointers then read as null and are skipped.
        std::vector<QPointer<QWidget>> shown;
        for (QWidget* w : QApplication::topLevelWidgets()) shown.emplace_back(w);
        for (const QPointer<QWidget>& w : shown)
            if (w && qobject_cast<TVornPreview*>(w.data())) delete w.data();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // The steps are queued before the opener runs, since the window is modal and they have to run
    // while it is open.
    void withWindow(const std::function<void(TcfkbForm&)>& steps) {
        ui.onModal<TcfkbForm>([steps](TcfkbForm& w) {
            steps(w);
            // Closes the window when the steps left it open, also after an ASSERT that returned
            // early from them; otherwise the opener would not return.
            if (w.isVisible()) w.reject();
        });
        app::runOpener("拆分捆绑");
    }

    // The header product chosen on the tab's panel.
    void chooseProduct(SplitBundleTab& t, const QString& code) {
        // The panel's choice is the current record of ADOQ_cksp, so locate selects the product and
        // PanelOk takes it. A failed ASSERT leaves only this helper, and the calling test runs on.
        t.Choose->click();
        ASSERT_FALSE(t.Panel->isHidden());
        ASSERT_TRUE(korvexsDMForm().ADOQ_cksp.locate("商品编号", code));
        t.PanelOk->click();
        EXPECT_TRUE(t.Panel->isHidden());
    }

    // Both figures are typed as text. An empty price keeps the one the dialog proposes, which is
    // the product's cost: A comes in at 0.125.
    struct Pick {
        QString code, price, quantity;
    };
    // Products chosen in the picker, each confirmed with its price and quantity, then handed over.
    void pick(SplitBundleTab& t, const std::vector<Pick>& picks, const std::function<void(TcfkbzjspForm&)>& more = {}) {
        // Runs only when AddButton is clicked at the end. Each BitBtn1 click opens a line dialog
        // that adds to the picker's buffer, and BitBtn4 hands the buffer over to the tab. The
        // extra steps run in between, when the buffer is filled but can still be changed.
        ui.onModal<TcfkbzjspForm>([picks, more](TcfkbzjspForm& p) {
            for (const Pick& k : picks) {
                ASSERT_TRUE(p.productList().locate("商品编号", k.code));
                p.BitBtn1->click();
            }
            if (more) more(p);
            p.BitBtn4->click();
        });
        for (const Pick& k : picks)
            ui.onModal<TcfkbxgspForm>([k](TcfkbxgspForm& d) {
                // One such script is queued for each pick, and they are used up in the order the
                // dialogs open, so each meets its own product.
                if (!k.price.isEmpty()) d.CurrencyEdit1->setText(k.price);
                d.Edit1->setText(k.quantity);
                d.BitBtn1->click();
            });
        t.AddButton->click();
    }

    // Shared by the helpers and the tests, so what a test queues itself must fit the order in
    // which the helpers raise their dialogs.
    ScriptedUi ui;
};

// Follows one split from the labels to the tables: 2 sets at 12.5 show and store 25, H falls from
// 5 to 3, A rises from 7 to 10 and B from 0 to 1.
TEST_F(SplitBundleWindowTest, ASplitShowsCostAndTotalAndStoresThemWithItsLines) {
    withWindow([&](TcfkbForm& w) {
        SplitBundleTab& t = *w.TabSheet1;
        EXPECT_EQ(t.Warehouse->currentText(), "主仓库");
        EXPECT_EQ(t.NumberLabel->text(), "单号：CF" + QDate::currentDate().toString("yyMMdd") + "0001");
        EXPECT_EQ(w.TabSheet2->NumberLabel->text(), "单号：KB" + QDate::currentDate().toString("yyMMdd") + "0001");
        t.Date->setDateText("2024-05-01");
        // The number is built from the document date, not from today: CF, the date as yyMMdd, then
        // a four-digit count. Changing the date renumbers at once, and after the save the count
        // moves on to 0002.
        EXPECT_EQ(t.NumberLabel->text(), "单号：CF2405010001");
        chooseProduct(t, "H");
        EXPECT_EQ(t.NameLabel->text(), "套件");
        EXPECT_EQ(t.StockLabel->text(), "5");
        t.Quantity->setText("2");
        EXPECT_EQ(t.CostLabel->text(), "12.5000");
        EXPECT_EQ(t.TotalLabel->text(), "25.0000");
        pick(t, {{"A", "", "3"}, {"B", "6", "1"}});
        t.Handler->setCurrentText("张三");
        // Surrounding spaces are trimmed on saving; the stored remark is 拆开.
        t.Remark->setText(" 拆开 ");
        ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
        t.SaveButton->click();
        EXPECT_EQ(t.NumberLabel->text(), "单号：CF2405010002");
        // A save clears the product, the total and the lines and puts the quantity back to 1,
        // leaving the tab ready for the next document.
        EXPECT_EQ(t.Code->text(), "");
        EXPECT_EQ(t.Quantity->text(), "1.00");
        EXPECT_EQ(t.TotalLabel->text(), "0.0000");
        EXPECT_EQ(t.Handler->currentText(), "张三");   // warehouse, date and handler stay
        EXPECT_TRUE(t.lines().isEmpty());
    });
    ui.verify();
    EXPECT_EQ(conn().scalar("select [拆分单号]||'|'||[拆分日期]||'|'||[仓库名称]||'|'||[商品编号]||'|'||[商品名称]||'|'||"
                            "[成本价]||'|'||[数量]||'|'||[总金额]||'|'||[经办人]||'|'||[操作员]||'|'||[备注] from [拆分单]")
                  .toString(),
              "CF2405010001|2024-05-01|主仓库|H|套件|12.5|2.0|25.0|张三|超级用户|拆开");
    // A's amount is 0.125*3=0.375, a tie that goes to the even cent, 0.38.
    EXPECT_EQ(conn().scalar("select group_concat([商品编号]||':'||[商品名称]||':'||[单价]||':'||[数量]||':'||[总金额], ',') "
                            "from [拆分单明细]")
                  .toString(),
              "A:零件甲:0.125:3.0:0.38,B:零件乙:6.0:1.0:6.0");
    EXPECT_DOUBLE_EQ(stockRow(conn(), "H", "主仓库").quantity, 3);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "A", "主仓库").quantity, 10);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "B", "主仓库").quantity, 1);
}

// Each step mends only the fault just reported, so the next message shows which check follows:
// lines, product, warehouse, handler, then quantity.
TEST_F(SplitBundleWindowTest, EachRefusalComesInItsOrderAndStoresNothing) {
    withWindow([&](TcfkbForm& w) {
        SplitBundleTab& t = *w.TabSheet1;
        ui.expectMessage("单据中没有业务发生不能保存！").icon(ui::Icon::Error);
        t.SaveButton->click();
        pick(t, {{"A", "", "1"}});
        // Product and warehouse are now both missing, so the product's message proves that it is
        // checked first.
        t.Warehouse->setCurrentIndex(-1);
        ui.expectMessage("被拆分商品编号不能为空！").icon(ui::Icon::Error);   // before the warehouse
        t.SaveButton->click();
        t.Warehouse->setCurrentText("主仓库");
        chooseProduct(t, "H");
        t.Warehouse->setCurrentIndex(-1);
        ui.expectMessage("拆分仓库不能为空！").icon(ui::Icon::Error);
        t.SaveButton->click();
        t.Warehouse->setCurrentText("主仓库");
        ui.expectMessage("经办人不能为空！").icon(ui::Icon::Error);
        t.SaveButton->click();
        t.Handler->setCurrentText("张三");
        // Text that is no number counts as 0 in the total label, yet on saving it gets its own
        // message, apart from the one for a quantity of 0.
        t.Quantity->setText("1..2");
        EXPECT_EQ(t.TotalLabel->text(), "0.0000");
        ui.expectMessage("“1..2”不是有效的拆分数量！").icon(ui::Icon::Error);
        t.SaveButton->click();
        t.Quantity->setText("0");
        ui.expectMessage("拆分数量必须大于0！").icon(ui::Icon::Error);
        t.SaveButton->click();
        t.Quantity->setText("1");
        ui.expectMessage(kConfirmSave).answer(ui::Answer::Cancel);
        t.SaveButton->click();
        EXPECT_EQ(t.lines().recordCount(), 1);
        // the bundle tab names its own fields
        SplitBundleTab& b = *w.TabSheet2;
        w.PageControl1->setCurrentIndex(1);
        pick(b, {{"A", "", "1"}});
        ui.expectMessage("捆绑成的商品编号不能为空！").icon(ui::Icon::Error);
        b.SaveButton->click();
        // Here the missing warehouse is met by the add button: the message comes in place of the
        // picker, for which nothing is queued.
        b.Warehouse->setCurrentIndex(-1);
        ui.expectMessage("捆绑仓库不能为空！").icon(ui::Icon::Error);
        b.AddButton->click();
    });
    ui.verify();
    // Counts cannot be negative, so a sum of 0 means that each of the three tables is empty.
    EXPECT_EQ(count(conn(), "拆分单") + count(conn(), "拆分单明细") + count(conn(), "捆绑单"), 0);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "H", "主仓库").quantity, 5);
}

TEST_F(SplitBundleWindowTest, LeavingAsksOnlyAboutTheTabsOwnLines) {
    struct Case {
        // The number of the button pressed in the question: 1 saves and leaves, 2 leaves without
        // saving, 3 stays in the window.
        int answer;
        bool closes, saved;
    };
    for (const Case c : {Case{2, true, false}, Case{1, true, true}, Case{3, false, false}}) {
        SCOPED_TRACE(c.answer);
        withWindow([&](TcfkbForm& w) {
            SplitBundleTab& s = *w.TabSheet1;
            SplitBundleTab& b = *w.TabSheet2;
            pick(b, {{"A", "", "1"}});   // the bundle tab's lines: never asked about from the split tab
            pick(s, {{"A", "", "2"}});
            chooseProduct(s, "H");
            s.Handler->setCurrentText("张三");
            ui.onModal<TbcxwForm>([&](TbcxwForm& d) {
                EXPECT_EQ(d.Label1->text(), "当前拆分单还未保存，是否保存？");
                if (c.answer == 1) d.BitBtn1->click();
                else if (c.answer == 2) d.BitBtn2->click();
                else d.BitBtn3->click();
            });
            // Saving on the way out still asks the usual confirmation, so it is queued for answer
            // 1 alone.
            if (c.answer == 1) ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
            s.ExitButton->click();
            EXPECT_EQ(w.isVisible(), !c.closes);
        });
        ui.verify();
        EXPECT_EQ(count(conn(), "拆分单"), c.saved ? 1 : 0);
        EXPECT_EQ(count(conn(), "捆绑单"), 0);
        // The next case counts from zero again. The stock moved by the saved split is not put
        // back, as this test never reads it.
        conn().exec("delete from [拆分单]");
        conn().exec("delete from [拆分单明细]");
    }
    // answer 1 with no handler: refused, the window stays
    withWindow([&](TcfkbForm& w) {
        SplitBundleTab& s = *w.TabSheet1;
        pick(s, {{"A", "", "2"}});
        chooseProduct(s, "H");
        // No save confirmation is queued, because the missing handler is refused before that
        // question would come.
        ui.onModal<TbcxwForm>([](TbcxwForm& d) { d.BitBtn1->click(); });
        ui.expectMessage("经办人不能为空！").icon(ui::Icon::Error);
        s.ExitButton->click();
        EXPECT_TRUE(w.isVisible());
        // the bundle tab with no lines of its own leaves without a question
        w.PageControl1->setCurrentIndex(1);
        w.TabSheet2->ExitButton->click();
        EXPECT_FALSE(w.isVisible());
    });
    ui.verify();
}

// The picker shows the picked lines' 总金额 without scrolling sideways; the line dialog's price reads from the
// left.
TEST_F(SplitBundleWindowTest, ThePickedLinesShowTheirAmountAndTheDialogsPriceIsLeftAligned) {
    EXPECT_TRUE(forms::get<TcfkbxgspForm>().CurrencyEdit1->alignment() & Qt::AlignLeft);
    withWindow([&](TcfkbForm& w) {
        // The price of 1234.567 times 10 gives 12345.67, a wide amount for the column to hold.
        pick(*w.TabSheet1, {{"A", "1234.567", "10"}, {"B", "", "2"}}, [](TcfkbzjspForm& p) {
            ui::DataGrid* g = p.DBGrid3;
            const int c = g->columnPosition("总金额");
            ASSERT_GE(c, 0);
            EXPECT_FALSE(g->isColumnHidden(c));
            // The column's right edge, measured from the left of the visible area, must not pass
            // the width of that area; 总金额 would otherwise be cut off or need scrolling.
            EXPECT_LE(g->columnViewportPosition(c) + g->columnWidth(c), g->viewport()->width())
                << "the picked lines' grid is " << g->viewport()->width() << " px wide";
        });
    });
}

// Numbers run on across separate visits to the picker, and amounts are rounded to cents with ties
// going to the even digit.
TEST_F(SplitBundleWindowTest, PickedLinesContinueTheNumberingAndRoundHalvesToEven) {
    withWindow([&](TcfkbForm& w) {
        SplitBundleTab& t = *w.TabSheet1;
        pick(t, {{"A", "", "1"}, {"B", "", "1"}});   // 0.125 and 0.375 at their cost
        pick(t, {{"A", "2.5", "0.5"}, {"B", "", "2"}, {"A", "", "4"}}, [&](TcfkbzjspForm& p) {
            EXPECT_EQ(p.windowTitle(), "增加商品（拆分商品）");
            EXPECT_EQ(p.PickerMode, 1);
        });
        // The first visit gives 1 and 2, the second 3 to 5. Of the ties, 0.125 goes down to 0.12
        // and 0.375 up to 0.38, where rounding halves up would give 0.13 for the first. The others
        // are exact: 2.5*0.5=1.25, 0.375*2=0.75 and 0.125*4=0.5.
        EXPECT_EQ(conn().scalar("select group_concat([序号]||':'||[商品编号]||':'||[总金额], ',') from [临时拆分单]").toString(),
                  "1:A:0.12,2:B:0.38,3:A:1.25,4:B:0.75,5:A:0.5");
        // a buffer line deleted first: the two left arrive as 6 and 7
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
        pick(t, {{"A", "", "1"}, {"B", "", "1"}, {"A", "", "9"}}, [&](TcfkbzjspForm& p) {
            // Record numbers start at 1, so this is B. The lines get their final numbers only at
            // the handover, which is why the deletion leaves no gap.
            p.buffer().setRecNo(2);
            p.BitBtn3->click();
        });
        EXPECT_EQ(conn().scalar("select group_concat([序号]||[商品编号]||[数量], ',') from [临时拆分单] where [序号]>5")
                      .toString(),
                  "6A1.0,7A9.0");
        // a working line changed in the dialog: total stock shown, price and quantity written back
        t.lines().setRecNo(1);
        ui.onModal<TcfkbxgspForm>([](TcfkbxgspForm& d) {
            // The sum over both warehouses, 7+3, although the tab is set to 主仓库 with its 7.
            EXPECT_EQ(d.Label17->text(), "10");
            EXPECT_EQ(d.LineMode, 2);
            // The refusal keeps the dialog open, so the same script goes on to a second attempt,
            // and only that one writes back.
            d.Edit1->setText("1..2");
            d.BitBtn1->click();   // refused: stays
            d.Edit1->setText("");
            d.BitBtn1->click();   // empty is 0
        });
        // Must be queued before ChangeButton is clicked, since the refusal comes up while that
        // click is still running.
        ui.expectMessageContaining("1..2").icon(ui::Icon::Error);
        t.ChangeButton->click();
        EXPECT_DOUBLE_EQ(t.lines().fieldNumber("数量"), 0);
        EXPECT_DOUBLE_EQ(t.lines().fieldNumber("总金额"), 0);
    });
    ui.verify();
}

// Both tabs go through the same steps and print through the same report form; only the title, the
// product caption and the number's prefix differ.
TEST_F(SplitBundleWindowTest, TheSlipShowsTheTabsContentForASplitAndABundle) {
    withWindow([&](TcfkbForm& w) {
        for (SplitBundleTab* t : {w.TabSheet1, w.TabSheet2}) {
            const bool split = t == w.TabSheet1;
            SCOPED_TRACE(split ? "split" : "bundle");
            w.PageControl1->setCurrentWidget(t);
            chooseProduct(*t, "H");
            t->Quantity->setText("2");
            pick(*t, {{"A", "", "3"}});
            t->Handler->setCurrentText("张三");
            t->Remark->setText("备注文字");
            t->PrintButton->click();
            const QString text = pageText(*forms::get<TcfkbreportForm>().QuickRep1.render());
            EXPECT_TRUE(text.contains(split ? "商品拆分单" : "商品捆绑单")) << text.toStdString();
            EXPECT_TRUE(text.contains(split ? "被拆分的商品：" : "捆绑成的商品："));
            // The bundle is printed after the split, so a caption left over from the first turn
            // would be caught here.
            EXPECT_FALSE(text.contains(split ? "捆绑成的商品：" : "被拆分的商品："));
            EXPECT_TRUE(text.contains(split ? "CF" : "KB"));
            EXPECT_TRUE(text.contains("零件甲"));
            EXPECT_TRUE(text.contains("套件"));
            EXPECT_TRUE(text.contains("12.5000"));
            EXPECT_TRUE(text.contains("25.0000"));
            EXPECT_TRUE(text.contains("备注文字"));
            EXPECT_TRUE(text.contains("超级用户"));
        }
    });
    ui.verify();
}

TEST_F(SplitBundleWindowTest, TheQueryTabFiltersByTheHeaderProductAndTheDialogReplacesIt) {
    const QString day = QDate::currentDate().toString("yyyy-MM-dd");
    // Saves straight to the tables without the window and returns the document number. The test
    // sets no dates on the query tab, and documents dated today are found by its first search.
    auto save = [&](const QString& header, const QString& name, const QString& warehouse, const QString& handler) {
        StockDocument d;
        d.kind = StockKind::Split;
        d.date = day;
        d.warehouse = warehouse;
        d.handler = handler;
        d.operatorName = "超级用户";
        d.product = {header, name, "", "", "", 12.5, 1, 12.5, ""};
        StockLine l;
        l.code = "A";
        l.name = "零件甲";
        l.quantity = 1;
        d.lines = {l};
        return SaveStockDocument(conn(), d);
    };
    addEmployee(conn(), "李四");
    const QString first = save("H", "套件", "主仓库", "张三");
    const QString second = save("A", "零件甲", "二号库", "李四");   // its line holds 零件甲 too
    const QString third = save("H", "套件", "二号库", "张三");
    withWindow([&](TcfkbForm& w) {
        SplitBundleQuery& q = *w.TabSheet3;
        w.PageControl1->setCurrentIndex(2);
        // The query that the tab fills for splits; its records are read here in place of the
        // grid's cells.
        auto& docs = korvexsDMForm().ADOQ_cfd;
        q.BitBtn7->click();
        EXPECT_EQ(docs.recordCount(), 3);
        EXPECT_EQ(q.Label52->text(), third);   // highest number first
        q.Edit7->setText("零件甲");
        q.BitBtn7->click();
        // All three documents hold 零件甲 in their line, so matching lines as well would return
        // three; only the second has it as header product.
        ASSERT_EQ(docs.recordCount(), 1);   // the header product only
        EXPECT_EQ(docs.fieldText("拆分单号"), second);
        // Warehouse and handler together fit the third document alone: the first lies in 主仓库 and
        // the second belongs to 李四. Were the product filter still in force, nothing would be left,
        // since the third document's header is 套件.
        ui.onModal<TcfkbcxForm>([&](TcfkbcxForm& d) {
            EXPECT_EQ(d.QueryKind, 1);
            EXPECT_EQ(d.Label1->text(), "拆分仓库：");
            d.ComboBox1->setCurrentText("二号库");
            d.ComboBox2->setCurrentText("张三");
            d.BitBtn1->click();
        });
        q.SpeedButton3->click();
        ASSERT_EQ(docs.recordCount(), 1);   // the product filter is gone, the dialog's stands
        EXPECT_EQ(docs.fieldText("拆分单号"), third);
        EXPECT_EQ(q.Label52->text(), third);
        // a header product deleted since prints from the stored header, unit, model and colour blank
        conn().exec("delete from [商品信息] where [商品编号]='H'");
        q.SpeedButton4->click();
        const QString text = pageText(*forms::get<TcfkbreportForm>().QuickRep1.render());
        EXPECT_TRUE(text.contains("商品拆分单"));
        EXPECT_TRUE(text.contains(third));
        EXPECT_TRUE(text.contains("套件"));
        // A slip printed from the stored header shows the cost as stored, 12.5, while one printed
        // from a tab shows the label's four decimals, 12.5000.
        EXPECT_TRUE(text.contains("12.5|"));
        EXPECT_FALSE(text.contains("12.5000"));
        // the bundle type reads the bundle list at once
        q.ComboBox5->setCurrentIndex(1);
        EXPECT_EQ(q.Label47->text(), "捆绑时间：");
        EXPECT_TRUE(korvexsDMForm().ADOQ_kbd.isEmpty());
        EXPECT_EQ(q.Label52->text(), "");
    });
    ui.verify();
    // The first number is not compared with anything above; this only makes sure that its save
    // returned one.
    EXPECT_FALSE(first.isEmpty());
}

}  // namespace
