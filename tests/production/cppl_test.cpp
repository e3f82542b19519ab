/*
 * Drives the bill-of-materials window through its buttons and the keyboard, then checks both
 * lists, the caption over the lines and the rows left in the database. Replies are queued on ui
 * before the click that needs them: onModal gives the steps for a modal window, expectMessage the
 * answer to a message. withWindow runs a test's steps while the form is shown, so checks placed
 * after it see the state once the form has closed. A move in the product list must refill the list
 * of lines.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/commands.h"
#include "app/mainform.h"
#include "bomfixture.h"
#include "master/spxxszs.h"
#include "production/plnr.h"
#include "production/pltj.h"
#include "ui/categorytree.h"
#include "ui/currencyedit.h"

namespace {

// Both datasets belong to the shared data module and not to the form, so they can be inspected
// after the window has closed, to see whether it left them open or filtered.
db::Dataset& products() { return korvexsDMForm().ADODS_cp; }
db::Dataset& lines() { return korvexsDMForm().ADOQ_cppl; }

using CpplTest = BomTest;

// ---- opening, kinds and the lines shown -------------------------------------------------------------

TEST_F(CpplTest, TheWindowOpensOnEveryFinishedAndSemiFinishedProductWithTheFirstOnesLines) {
    withWindow([&](TcpplForm& w) {
        EXPECT_TRUE(w.RadioButton1->isChecked());
        EXPECT_EQ(column(products(), "商品编号"), (QStringList{"F1", "F2", "S1"}));
        EXPECT_EQ(w.GroupBox2->title(), "（桌子）原材料信息");
        // F1's bill is stored as R2 then R1, so this order shows that the window sorts the lines.
        EXPECT_EQ(column(lines(), "配料编号"), (QStringList{"R1", "R2"}));   // by material code
        EXPECT_TRUE(w.DBGrid2->isColumnHidden(0));
        w.SpeedButton4->click();
    });
    // 退出 leaves no kind filter behind and both lists closed.
    EXPECT_TRUE(products().filter().isEmpty());
    EXPECT_FALSE(products().isOpen());
    EXPECT_FALSE(lines().isOpen());
}

TEST_F(CpplTest, EachKindNarrowsTheListAndShowsItsFirstProductsLines) {
    struct Case {
        const char* what;
        // A pointer to member, because no form exists yet when the table is built; it is applied
        // to the window opened for each case.
        QRadioButton* TcpplForm::*button;
        bool removeSemiFinished;
        QStringList codes;
        QString caption;
        QStringList materials;
    };
    const Case cases[] = {
        {"成品", &TcpplForm::RadioButton2, false, {"F1", "F2"}, "（桌子）原材料信息", {"R1", "R2"}},
        {"半成品", &TcpplForm::RadioButton3, false, {"S1"}, "（桌腿）原材料信息", {"R1"}},
        {"全部产品", &TcpplForm::RadioButton1, false, {"F1", "F2", "S1"}, "（桌子）原材料信息", {"R1", "R2"}},
        {"a kind without products", &TcpplForm::RadioButton3, true, {}, "原材料信息", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The change stays in the database for the rest of the test, so this case has to come
        // last. With S1 turned into a raw material no 半成品 is left.
        if (c.removeSemiFinished) conn().exec("update [商品信息] set [商品类型]='原材料' where [商品编号]='S1'");
        withWindow([&](TcpplForm& w) {
            // Another kind first, so the case's own button moves the list.
            w.RadioButton2->click();
            // Moves from F1 to F2, so the button must also bring back the first row. In the 成品
            // case it is already checked, and clicking it again still has to return the caption
            // from 椅子 to 桌子.
            press(w.DBGrid1, Qt::Key_Down);
            (w.*c.button)->click();
            EXPECT_EQ(column(products(), "商品编号"), c.codes);
            EXPECT_EQ(w.GroupBox2->title(), c.caption);
            EXPECT_EQ(column(lines(), "配料编号"), c.materials);
            EXPECT_TRUE(lines().isOpen());
        });
    }
}

TEST_F(CpplTest, WithoutFinishedOrSemiFinishedProductsBothGridsAreEmptyAndTheButtonsDoNothing) {
    // Only products are deleted. The lines of F1 and S1 remain in 产品配料, so an empty second list
    // means that nothing matched, not that the table is empty.
    conn().exec("delete from [商品信息] where [商品类型]<>'原材料'");
    withWindow([&](TcpplForm& w) {
        EXPECT_EQ(products().recordCount(), 0);
        EXPECT_TRUE(lines().isOpen());
        EXPECT_EQ(lines().recordCount(), 0);   // the placeholder code matches nothing
        EXPECT_EQ(w.GroupBox2->title(), "原材料信息");
        // No modal and no message: each button needs a current product or line.
        for (QPushButton* b : {w.SpeedButton2, w.SpeedButton3, w.BitBtn1, w.BitBtn2, w.BitBtn3}) b->click();
    });
    // The one modal counted is the window itself, so none of the five clicks opened another.
    EXPECT_TRUE(ui.modals().size() == 1);
}

TEST_F(CpplTest, TheLinesFollowTheCurrentProductWhenTheKeyboardMovesIt) {
    // Queued before the window opens, but used only by the last click below. The dialog must be
    // closed from inside these steps, or that click would not return.
    ui.onModal<TplnrForm>([](TplnrForm& e) {
        EXPECT_EQ(e.Edit1->text(), "S1");
        e.reject();
    });
    withWindow([&](TcpplForm& w) {
        press(w.DBGrid1, Qt::Key_Down);
        EXPECT_EQ(w.CurrentProductCode(), "F2");
        EXPECT_EQ(w.GroupBox2->title(), "（椅子）原材料信息");
        // F2 has no bill, so the lines of F1 must disappear instead of staying under the new
        // caption.
        EXPECT_EQ(lines().recordCount(), 0);
        press(w.DBGrid1, Qt::Key_Down);
        EXPECT_EQ(w.GroupBox2->title(), "（桌腿）原材料信息");
        EXPECT_EQ(column(lines(), "配料编号"), QStringList{"R1"});
        w.BitBtn1->click();   // 添加配料 edits the product whose lines are shown
    });
}

TEST_F(CpplTest, TheOpenerIsGuardedByTheRightWhereverItRuns) {
    // Replaces the operator the fixture logged in with one who lacks the right to this window.
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行产品配料操作！").icon(ui::Icon::Error);
    mainForm().runCommand("产品配料");
    // Settles the first message before the second is queued, so each of the two ways to the window
    // has to show its own refusal.
    ui.verify();
    ui.expectMessage("对不起，您无权进行产品配料操作！").icon(ui::Icon::Error);
    app::runOpener(cmd::kRecipe);   // as the production order's button runs it
    EXPECT_TRUE(ui.modals().empty());
}

// ---- products through the product edit window ----------------------------------------------------

TEST_F(CpplTest, AProductAddedHereGetsTheProposedCodeAndShowsOnlyWhenItIsMade) {
    struct Case {
        const char* what;
        QString newestCode;   // the product created last before; empty for none at all
        // The newest code plus one, padded to four digits: "12" gives 13 and so "0013", and an
        // empty table gives "0001". "A-1" is no number, so nothing is proposed and the test types
        // a code itself.
        QString proposed;
        QString kind;
        bool listed;
    };
    const Case cases[] = {
        {"no product yet", "", "0001", "成品", true},
        {"after 12", "12", "0013", "半成品", true},
        {"after a code with a letter", "A-1", "", "成品", true},
        {"a raw material", "12", "0013", "原材料", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Products from an earlier case would change which code is newest, so each case starts
        // from empty tables and adds at most one old product.
        conn().exec("delete from [商品信息]");
        conn().exec("delete from [产品配料]");
        if (!c.newestCode.isEmpty()) addProduct(c.newestCode, "旧产品", "成品");
        const QString code = c.proposed.isEmpty() ? "NEW-1" : c.proposed;
        ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
            EXPECT_EQ(f.Edit2->text(), c.proposed);
            EXPECT_EQ(f.ProductEditCallerCode, kBillOfMaterialsCaller);
            EXPECT_FALSE(f.GroupBox2->isVisible());   // no opening stock from here
            // The category is chosen in the tree between these two handler calls; wood is the row
            // id the fixture got when it inserted 木料.
            f.SpeedButton5Click();
            f.TreeView1->setCurrentItem(f.TreeView1->findNode(wood));
            f.BitBtn3Click();
            f.Edit2->setText(code);
            f.Edit3->setText("书架");
            f.ComboBox3->setCurrentText("个");
            f.ComboBox1->setCurrentText(c.kind);
            f.BitBtn1->click();
            // A hidden form is the sign that the entry was accepted.
            EXPECT_FALSE(f.isVisible());
        });
        withWindow([&](TcpplForm& w) {
            w.RadioButton1->click();
            w.SpeedButton1->click();
            // The raw material is saved like the others but stays out of this list, which holds
            // finished and semi-finished products only.
            EXPECT_EQ(column(products(), "商品编号").contains(code), c.listed);
            // The hand-back lays out both grids and shows the first product's lines.
            const int widths[] = {175, 177, 175, 175};
            for (int i = 0; i < 4; ++i) EXPECT_EQ(w.DBGrid1->columnWidth(i), widths[i]);
            EXPECT_TRUE(w.DBGrid2->isColumnHidden(0));
            for (int i = 1; i <= 5; ++i) EXPECT_EQ(w.DBGrid2->columnWidth(i), 140);
            // The current row is the first listed one, not necessarily the new product: in the raw
            // material case it is the old product "12".
            EXPECT_EQ(w.CurrentProductCode(), column(products(), "商品编号").value(0));
        });
        // Saving from here must not create a stock row for the new product.
        EXPECT_EQ(count("select count(*) from [商品库存]"), 0);
    }
}

TEST_F(CpplTest, AChangedProductKeepsTheKindFilterWhenTheListIsReadAgain) {
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
        EXPECT_EQ(f.Edit2->text(), "S1");
        // The code is what the stored bill lines refer to, so it is locked while a product is
        // being changed.
        EXPECT_FALSE(f.Edit2->isEnabled());
        f.SpeedButton5Click();
        f.TreeView1->setCurrentItem(f.TreeView1->findNode(wood));
        f.BitBtn3Click();
        f.Edit3->setText("方桌腿");
        f.BitBtn1->click();
    });
    withWindow([&](TcpplForm& w) {
        // Under this filter S1 is the only row. If reading the list again dropped the filter, F1
        // and F2 would come back and the check below would fail.
        w.RadioButton3->click();
        w.SpeedButton2->click();
        EXPECT_EQ(column(products(), "商品编号"), QStringList{"S1"});
        EXPECT_EQ(w.GroupBox2->title(), "（方桌腿）原材料信息");
        EXPECT_EQ(column(lines(), "配料编号"), QStringList{"R1"});
    });
}

TEST_F(CpplTest, ChangingAProductThatWasDeletedMeanwhileDoesNothing) {
    withWindow([&](TcpplForm& w) {
        // Deleted behind the window's back: its list still shows F1 from the earlier read, so the
        // button has to cope with a current row that no longer exists in the table.
        conn().exec("delete from [商品信息] where [商品编号]='F1'");
        w.SpeedButton2->click();   // no product edit window, no message
    });
    EXPECT_EQ(ui.modals().size(), 1u);
}

// ---- deleting products -----------------------------------------------------------------------------

TEST_F(CpplTest, AProductNamedElsewhereIsNotDeletedAndTheTableIsNamed) {
    // Each case adds one reference in a different table, and `table` is the name the refusal must
    // show.
    struct Case {
        const char* what;
        const char* insert;
        QString table;
        QString product;
    };
    const Case cases[] = {
        {"a trade document line", "insert into [单据明细] ([单据号],[商品编号]) values('XS1','F2')", "单据明细", "F2"},
        {"a production line", "insert into [生产单明细] ([单据号],[商品编号]) values('JG1','F2')", "生产单明细", "F2"},
        {"a material consumed by a production order",
         "insert into [生产单配料明细] ([单据号],[配料编号]) values('JG1','S1')", "生产单配料明细", "S1"},
        {"another product's bill", "insert into [产品配料] values('F1','S1','桌腿','半成品',4,'主仓库')", "产品配料",
         "S1"},
        {"a requisition line", "insert into [领退单明细] ([商品编号]) values('F2')", "领退单明细", "F2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        conn().exec(QString::fromUtf8(c.insert));
        // Gives the product a stock row, so a deletion that began before the check would show in
        // the counts below.
        conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values(:c,'主仓库',0,5,1)",
                    {{"c", c.product}});
        withWindow([&](TcpplForm& w) {
            // The button acts on the current row, so the product has to be located before the
            // click.
            ASSERT_TRUE(products().locate("商品编号", c.product));
            // The order matters: the question is asked first, and the refusal follows only after
            // it is answered with Ok.
            ui.expectMessage("删除该产品其配料单将一并删除，确定删除吗？").icon(ui::Icon::Question).answer(ui::Answer::Ok);
            ui.expectMessage("该产品已在“" + c.table + "”中使用，不能删除！");
            w.SpeedButton3->click();
        });
        ui.verify();
        EXPECT_EQ(count("select count(*) from [商品信息] where [商品编号]='" + c.product + "'"), 1);
        EXPECT_EQ(count("select count(*) from [商品库存] where [商品编号]='" + c.product + "'"), 1);
        EXPECT_EQ(bill("S1"), QStringList{"R1×1@主仓库"});
        // Removes what the case inserted, so the next refusal is caused by its own table. A row
        // for F2 left in 单据明细, for instance, could be the one named in the next case.
        conn().exec("delete from [单据明细]");
        conn().exec("delete from [生产单明细]");
        conn().exec("delete from [生产单配料明细]");
        conn().exec("delete from [领退单明细]");
        conn().exec("delete from [商品库存]");
        // Takes only the added line; the rest of F1's bill is still in place for later cases.
        conn().exec("delete from [产品配料] where [产品编号]='F1' and [配料编号]='S1'");
    }
}

TEST_F(CpplTest, AnUnreferencedProductGoesWithItsStockPricesAndOwnBill) {
    // S1 is its own material (nothing forbids it); that line goes with its bill.
    addLine("S1", "S1", "桌腿", "半成品", 1, "主仓库");
    conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('S1','主仓库',0,5,1)");
    // F1 gets a stock row too, so a deletion that reached beyond S1 would be noticed at the end.
    conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('F1','主仓库',0,5,1)");
    conn().exec("insert into [商品售价] ([商品编号],[售价列表],[售价]) values('S1','售价1',9)");
    withWindow([&](TcpplForm& w) {
        // Cancelling comes first and must leave all three products listed; only the second
        // attempt, on S1, deletes.
        ui.expectMessage("删除该产品其配料单将一并删除，确定删除吗？").answer(ui::Answer::Cancel);
        w.SpeedButton3->click();
        EXPECT_EQ(products().recordCount(), 3);
        ASSERT_TRUE(products().locate("商品编号", "S1"));
        ui.expectMessage("删除该产品其配料单将一并删除，确定删除吗？").answer(ui::Answer::Ok);
        w.SpeedButton3->click();
        EXPECT_EQ(column(products(), "商品编号"), (QStringList{"F1", "F2"}));
        // The last row went: the one before it is current and its lines are shown.
        EXPECT_EQ(w.CurrentProductCode(), "F2");
        EXPECT_EQ(w.GroupBox2->title(), "（椅子）原材料信息");
    });
    EXPECT_EQ(count("select count(*) from [商品信息] where [商品编号]='S1'"), 0);
    EXPECT_EQ(count("select count(*) from [商品库存] where [商品编号]='S1'"), 0);
    EXPECT_EQ(count("select count(*) from [商品售价] where [商品编号]='S1'"), 0);
    EXPECT_TRUE(bill("S1").isEmpty());
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@二号库"}));
    EXPECT_EQ(count("select count(*) from [商品库存] where [商品编号]='F1'"), 1);
}

TEST_F(CpplTest, AFailedDeletionLeavesTheProductAndItsRows) {
    conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('F1','主仓库',0,5,1)");
    // The trigger aborts the deletion of the product row itself. Stock and bill rows must still be
    // there afterwards, so whatever the same operation removed earlier has to be undone.
    conn().exec("create trigger [refuse] before delete on [商品信息] begin select raise(abort, '磁盘已满'); end");
    withWindow([&](TcpplForm& w) {
        ui.expectMessage("删除该产品其配料单将一并删除，确定删除吗？").answer(ui::Answer::Ok);
        // The database's own error text has to reach the user as part of the message.
        ui.expectMessageContaining("磁盘已满");
        w.SpeedButton3->click();
        EXPECT_EQ(w.CurrentProductCode(), "F1");
    });
    EXPECT_EQ(count("select count(*) from [商品信息] where [商品编号]='F1'"), 1);
    EXPECT_EQ(count("select count(*) from [商品库存] where [商品编号]='F1'"), 1);
    EXPECT_EQ(bill("F1").size(), 2);
}

// ---- stored lines ----------------------------------------------------------------------------------

TEST_F(CpplTest, DeletingAStoredLineAsksByItsNameAndKeepsTheCaption) {
    withWindow([&](TcpplForm& w) {
        // Moves off R1, which is first in code order, so the question must take its name from the
        // current line.
        ASSERT_TRUE(lines().locate("配料编号", "R2"));
        ui.expectMessage("是否要删除（螺钉）配料信息？").icon(ui::Icon::Question).answer(ui::Answer::Cancel);
        w.BitBtn3->click();
        EXPECT_EQ(lines().recordCount(), 2);
        ui.expectMessage("是否要删除（螺钉）配料信息？").answer(ui::Answer::Ok);
        w.BitBtn3->click();
        // With R2 gone R1 is the current line, so the second question names 木板 without another
        // locate.
        ui.expectMessage("是否要删除（木板）配料信息？").answer(ui::Answer::Ok);
        w.BitBtn3->click();
        EXPECT_EQ(lines().recordCount(), 0);
        EXPECT_EQ(w.GroupBox2->title(), "（桌子）原材料信息");
        EXPECT_EQ(column(products(), "商品编号"), (QStringList{"F1", "F2", "S1"}));
    });
    EXPECT_TRUE(bill("F1").isEmpty());
    // S1 uses R1 as well, so deleting F1's line must match the product and not the material alone.
    EXPECT_EQ(bill("S1"), QStringList{"R1×1@主仓库"});
}

TEST_F(CpplTest, AStoredLineChangedInTheLineDialogIsWrittenAtOnce) {
    ui.onModal<TpltjForm>([&](TpltjForm& d) {
        EXPECT_EQ(d.windowTitle(), "（桌子）的配料修改");
        EXPECT_EQ(d.LineMode, kStoredBomLine);
        EXPECT_EQ(d.IsNew, 0);
        // These labels come from the material's product record: model 2米, unit 块, maker, colour
        // and the empty remark are not stored in the bill line.
        const QStringList shown{d.Label11->text(), d.Label12->text(), d.Label13->text(), d.Label14->text(),
                                d.Label15->text(), d.Label16->text(), d.Label17->text(), d.Label18->text()};
        EXPECT_EQ(shown, (QStringList{"R1", "木板", "2米", "块", "木器厂", "原色", "原材料", ""}));
        // Warehouse and quantity, in contrast, belong to the stored line and are what the dialog
        // changes.
        EXPECT_EQ(d.ComboBox1->currentText(), "二号库");
        EXPECT_EQ(d.Edit1->text(), "0.5");
        d.ComboBox1->setCurrentText("主仓库");
        d.Edit1->setText("0.75");
        d.BitBtn1->click();
        EXPECT_FALSE(d.isVisible());
    });
    withWindow([&](TcpplForm& w) {
        ASSERT_TRUE(lines().locate("配料编号", "R1"));
        w.BitBtn2->click();
        EXPECT_DOUBLE_EQ(lines().field("数量").toDouble(), 0.75);   // the grid shows the change
    });
    // Only R1 has moved to 主仓库 with 0.75; the other line of the same bill keeps its values.
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.75@主仓库"}));
}

TEST_F(CpplTest, AStoredLineWhoseWarehouseIsGoneIsRefusedUntilOneIsChosen) {
    // The bill line still names 二号库, which no longer exists as a warehouse, so the dialog has no
    // entry to select and opens with index -1.
    conn().exec("delete from [仓库] where [仓库名称]='二号库'");
    ui.onModal<TpltjForm>([&](TpltjForm& d) {
        EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
        ui.expectMessage("配料所在仓库不能为空！").icon(ui::Icon::Error);
        d.BitBtn1->click();
        // A refusal keeps the dialog open, so the same instance can be corrected and confirmed
        // again.
        EXPECT_TRUE(d.isVisible());
        d.ComboBox1->setCurrentText("主仓库");
        d.BitBtn1->click();
        EXPECT_FALSE(d.isVisible());
    });
    withWindow([&](TcpplForm& w) {
        ASSERT_TRUE(lines().locate("配料编号", "R1"));
        w.BitBtn2->click();
    });
    // Only the warehouse was replaced; the quantity stays at 0.5.
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@主仓库"}));
}

TEST_F(CpplTest, AStoredLineOfAMaterialThatNoLongerExistsOpensBlank) {
    // The line carries its own copy of the material's name and kind, so it is still listed. The
    // labels read the product record instead and therefore stay empty, while the quantity comes
    // from the line.
    conn().exec("delete from [商品信息] where [商品编号]='R2'");
    ui.onModal<TpltjForm>([&](TpltjForm& d) {
        for (QLabel* l : {d.Label11, d.Label12, d.Label13, d.Label14, d.Label15, d.Label16, d.Label17, d.Label18})
            EXPECT_EQ(l->text(), "");
        EXPECT_EQ(d.Edit1->text(), "2");
        // Leaves the dialog without confirming, and the check at the end shows that the bill is
        // unchanged.
        d.BitBtn2->click();
    });
    withWindow([&](TcpplForm& w) {
        ASSERT_TRUE(lines().locate("配料编号", "R2"));
        w.BitBtn2->click();
    });
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@二号库"}));
}

}  // namespace
