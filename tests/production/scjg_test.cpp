/*
 * Drives the production order window from opening to stored order and checks the working lines,
 * the stored tables and the stock. Answers to dialogs and messages are queued first; withOrder
 * then opens the window and runs the clicks that use them up. Picked products gather in 临时新增生产单,
 * are handed over to 临时生产单 with running numbers, and reach 生产单 and its line tables on saving.
 * Stock moves for an order saved as audited, not for a pending one. Costs follow the fixture's
 * bill: 2 × 1.5 + 0.5 × 3.25 = 4.625 for one P1.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/bcts.h"
#include "app/bcxw.h"
#include "app/commands.h"
#include "app/docwindow.h"
#include "app/mainform.h"
#include "report/page.h"
#include "data/workingtables.h"
#include "production/scjg.h"
#include "production/scjgreport.h"
#include "production/scjgxgsp.h"
#include "production/scjgzjsp.h"
#include "scdfixture.h"
#include "ui/dateedit.h"

namespace {

// Asked when an order is saved as audited; a pending save goes through without this question.
const QString kConfirm =
    "单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";
const QString kShort = "此产品配料库存不足，不能加工生产！";

// One product to pick; the quantity is text because it is typed into the line dialog as it stands.
struct Pick {
    QString product;
    QString quantity;
};

class ScjgTest : public ScdTest {
protected:
    // This stock covers at most four P1: 4 × 2 = 8 of the 10 A, and 4 × 0.5 = 2, which is the
    // whole of B.
    void SetUp() override {
        ScdTest::SetUp();
        conn().exec("insert into [员工信息] ([员工姓名]) values('张三')");
        setStock("A", "主仓库", 10);
        setStock("B", "二号库", 2);
    }

    db::Dataset& dm_lines() { return korvexsDMForm().ADODS_tmpscd; }

    // The production window opened by its command, `steps` run while it is shown.
    void withOrder(const std::function<void(TscjgForm&)>& steps) {
        // The steps are queued here and run once runOpener shows the window. Steps that close the
        // window themselves skip the reject.
        ui.onModal<TscjgForm>([steps](TscjgForm& w) {
            steps(w);
            if (w.isVisible()) w.reject();
        });
        app::runOpener(cmd::kProduction);
    }

    // Products chosen in the add-products dialog, each confirmed in the line dialog, then handed over.
    void scriptPicks(const std::vector<Pick>& picks) {
        // Handlers are matched by form type and, within one type, used in the order queued. So a
        // second scriptPicks call serves the second opening of the pick dialog.
        ui.onModal<TscjgzjspForm>([picks](TscjgzjspForm& p) {
            for (const Pick& pick : picks) {
                // A failed ASSERT leaves this lambda, not the whole test.
                ASSERT_TRUE(korvexsDMForm().ADODS_plqd.locate("商品编号", pick.product));
                p.Choose(korvexsDMForm().ADODS_plqd);
                p.BitBtn1->click();
            }
            p.BitBtn4->click();
        });
        for (const Pick& pick : picks)
            ui.onModal<TscjgxgspForm>([pick](TscjgxgspForm& d) {
                d.Edit1->setText(pick.quantity);
                d.BitBtn1->click();
            });
    }

    // 1 saves as 已审核, 2 as 待审核; the dialog is expected to open with 2 marked.
    void chooseState(int radio) {
        ui.onModal<TbctsForm>([radio](TbctsForm& d) {
            EXPECT_TRUE(d.RadioButton2->isChecked());
            (radio == 1 ? d.RadioButton1 : d.RadioButton2)->setChecked(true);
            d.BitBtn1->click();
        });
    }

    // Lines as number:product:quantity:cost. Quantities come back as reals, so 3 reads 3.0. Costs
    // have two places with ties going to the even digit: 13.875 gives 13.88, but 4.625 gives 4.62.
    QString workingLines() {
        return conn()
            .scalar("select group_concat([序号] || ':' || [产品编号] || ':' || [生产数量] || ':' || [产品总成本], ' ') "
                    "from [临时生产单]")
            .toString();
    }
};

// One window saves two orders, 3 P1 pending and then 2 P1 with 1 F2 audited. The first save
// empties the lines and moves the number on but leaves the handler chosen, so the second needs no
// new choice.
TEST_F(ScjgTest, PendingThenAuditedSaveThroughTheWindow) {
    scriptPicks({{"P1", "3"}});
    chooseState(2);
    ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
    scriptPicks({{"P1", "2"}, {"F2", "1"}});
    chooseState(1);
    ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    const QString today = QDate::currentDate().toString("yyMMdd");
    withOrder([&](TscjgForm& w) {
        EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
        EXPECT_EQ(w.ComboBox2->currentIndex(), -1);
        EXPECT_EQ(w.Label2->text(), "单号：JG" + today + "0001");
        w.BitBtn1->click();
        EXPECT_EQ(workingLines(), "1:P1:3.0:13.88");
        w.ComboBox2->setCurrentText("张三");
        w.BitBtn3->click();
        EXPECT_EQ(w.Label2->text(), "单号：JG" + today + "0002");
        EXPECT_EQ(dm_lines().recordCount(), 0);
        w.BitBtn1->click();
        EXPECT_EQ(workingLines(), "1:P1:2.0:9.25 2:F2:1.0:0.0");
        w.BitBtn3->click();
    });
    EXPECT_EQ(conn().scalar("select group_concat([单据号] || ':' || [状态], ' ') from [生产单]").toString(),
              "JG" + today + "0001:待审核 JG" + today + "0002:已审核");
    // only the audited order moved stock: P1 +2, A −4, B −1, F2 +1 at cost 0
    EXPECT_EQ(stock("P1", "主仓库"), "2@4.625");
    EXPECT_EQ(stock("F2", "主仓库"), "1@0");
    EXPECT_EQ(stock("A", "主仓库"), "6@0");
    EXPECT_EQ(stock("B", "二号库"), "1@0");
    EXPECT_DOUBLE_EQ(total("P1"), 2);
    EXPECT_DOUBLE_EQ(total("A"), 6);
    // Pending orders keep material rows too: two orders × two materials of P1.
    EXPECT_EQ(count("select count(*) from [生产单配料明细] where [上级编号] in "
                    "(select [编号] from [生产单明细] where [商品编号]='P1')"),
              4);
}

// The line dialog weighs one line against the stock without counting those already picked; the
// save adds them up.
TEST_F(ScjgTest, JointlyShortLinesAreEachAcceptedButTheSaveIsRefused) {
    // 10 of A: 3 + 3 pass one by one, together they need 12
    scriptPicks({{"P1", "3"}, {"P1", "3"}});
    // With 2 of B the pair would lack B as well (1.5 + 1.5 = 3); 5 leaves A as the one short
    // material.
    setStock("B", "二号库", 5);
    chooseState(1);
    ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
    ui.expectMessageContaining("库存不足").icon(ui::Icon::Error);
    withOrder([&](TscjgForm& w) {
        w.BitBtn1->click();
        w.ComboBox2->setCurrentText("张三");
        w.BitBtn3->click();
        EXPECT_EQ(dm_lines().recordCount(), 2) << "the lines stay";
    });
    EXPECT_EQ(count("select count(*) from [生产单]"), 0);
    EXPECT_EQ(count("select count(*) from [生产单明细]"), 0);
    EXPECT_EQ(stock("A", "主仓库"), "10@0");
}

// Four save clicks stop at successive points: no lines, no handler, state dialog closed,
// confirmation declined. The queued answers thereby fix the order of the checks, and the number
// and the line survive for another try.
TEST_F(ScjgTest, RefusalsAndAbandonedSavesWriteNothing) {
    ui.expectMessage("单据中没有业务发生不能保存！").icon(ui::Icon::Error);
    scriptPicks({{"P1", "1"}});
    ui.expectMessage("经办人不能为空！").icon(ui::Icon::Error);
    ui.onModal<TbctsForm>([](TbctsForm& d) { d.reject(); });   // closed without a choice
    chooseState(1);
    ui.expectMessage(kConfirm).answer(ui::Answer::Cancel);
    withOrder([&](TscjgForm& w) {
        w.BitBtn3->click();
        w.BitBtn1->click();
        const QString number = w.Label2->text();
        w.BitBtn3->click();
        w.ComboBox2->setCurrentText("张三");
        w.BitBtn3->click();
        w.BitBtn3->click();
        EXPECT_EQ(w.Label2->text(), number);
        EXPECT_EQ(dm_lines().recordCount(), 1);
    });
    EXPECT_EQ(count("select count(*) from [生产单]"), 0);
    EXPECT_EQ(count("select count(*) from [生产单明细]"), 0);
}

// BitBtn4 asks before leaving unsaved lines behind; answering with BitBtn1 runs the save, state
// dialog included, and the window then closes by itself.
TEST_F(ScjgTest, LeavingWithLinesAndAnsweringSaveStoresWithoutSuccessMessage) {
    scriptPicks({{"P1", "1"}});
    ui.onModal<TbcxwForm>([](TbcxwForm& q) {
        EXPECT_EQ(q.Label1->text(), "所选生产单还未保存，是否保存？");
        q.BitBtn1->click();
    });
    chooseState(2);
    bool closed = false;
    withOrder([&](TscjgForm& w) {
        w.BitBtn1->click();
        w.ComboBox2->setCurrentText("张三");
        w.BitBtn4->click();
        // Noted inside the steps, because withOrder would afterwards reject a window still open
        // and hide the difference.
        closed = !w.isVisible();
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(conn().scalar("select [状态] from [生产单]").toString(), "待审核");
}

TEST_F(ScjgTest, ChangingAndDeletingWorkingLines) {
    scriptPicks({{"P1", "1"}, {"F2", "2"}});
    ui.onModal<TscjgxgspForm>([](TscjgxgspForm& d) {
        EXPECT_EQ(d.windowTitle(), "（书架）的产品修改");
        EXPECT_EQ(d.Edit1->text(), "1");
        d.Edit1->setText("2");
        d.BitBtn1->click();
    });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    withOrder([&](TscjgForm& w) {
        w.BitBtn1->click();
        // setRecNo counts from 1, while grid rows and Needs() count from 0.
        dm_lines().setRecNo(1);
        w.SpeedButton8->click();
        EXPECT_EQ(workingLines(), "1:P1:2.0:9.25 2:F2:2.0:0.0");
        dm_lines().setRecNo(2);
        w.SpeedButton9->click();
        EXPECT_EQ(workingLines(), "1:P1:2.0:9.25");
    });
}

// One dialog is fed 5, nothing, a lone point, 0 and 4, and stays open after each refusal. 4 takes
// B to the last, 2 of 2, and passes, so a need equal to the stock is enough.
TEST_F(ScjgTest, LineDialogRefusesShortMaterialsAndBadQuantities) {
    ui.expectMessage(kShort).icon(ui::Icon::Warning);
    ui.expectMessageContaining("不是有效的生产数量").icon(ui::Icon::Error);
    ui.expectMessage("生产数量必须大于0！").icon(ui::Icon::Error);
    ui.onModal<TscjgxgspForm>([this](TscjgxgspForm& d) {
        EXPECT_EQ(d.windowTitle(), "（书架）的产品添加");
        d.Edit1->setText("5");   // A needs 10 of 10, B 2.5 of 2
        ASSERT_EQ(d.Needs().size(), 2u);
        EXPECT_DOUBLE_EQ(d.Needs()[1].need, 2.5);
        // The needs follow the typed quantity before a button is pressed. Index 1 is B: 5 × 0.5 =
        // 2.5.
        auto& plxq = korvexsDMForm().ADODS_plxq;
        EXPECT_DOUBLE_EQ(plxq.value(1, plxq.fieldIndex("需求量")).toDouble(), 2.5);
        EXPECT_FALSE(d.DBGrid1->coloursFor(0, 0).text.isValid()) << "equal need and stock is not red";
        EXPECT_EQ(d.DBGrid1->coloursFor(1, 0).text, QColor(Qt::red));
        d.BitBtn1->click();   // refused: short
        EXPECT_TRUE(d.isVisible());
        // An emptied edit falls back to 1, so it takes a lone point to reach the check for a
        // number.
        d.Edit1->setText("");
        EXPECT_EQ(d.Edit1->text(), "1");
        d.Edit1->setText(".");
        d.BitBtn1->click();   // refused: no number
        d.Edit1->setText("0");
        d.BitBtn1->click();   // refused: an order line of nothing
        EXPECT_TRUE(d.isVisible());
        d.Edit1->setText("4");
        d.BitBtn1->click();
        EXPECT_EQ(count("select count(*) from [临时新增生产单]"), 1);
    });
    ui.onModal<TscjgzjspForm>([](TscjgzjspForm& p) {
        ASSERT_TRUE(korvexsDMForm().ADODS_plqd.locate("商品编号", "P1"));
        p.Choose(korvexsDMForm().ADODS_plqd);
        EXPECT_EQ(p.GroupBox3->title(), "（书架）配料明细");
        p.BitBtn1->click();
        p.BitBtn4->click();
    });
    withOrder([&](TscjgForm& w) { w.BitBtn1->click(); });
    // Read after the window has closed: the working table still holds the line, 4 × 4.625 = 18.5.
    EXPECT_EQ(workingLines(), "1:P1:4.0:18.5");
}

TEST_F(ScjgTest, CancelledPickListAsksAndHandsOverOnlyOnSave) {
    ui.onModal<TscjgxgspForm>([](TscjgxgspForm& d) { d.BitBtn1->click(); });
    ui.onModal<TbcxwForm>([](TbcxwForm& q) {
        EXPECT_EQ(q.Label1->text(), "所选产品还未保存，是否保存？");
        q.BitBtn2->click();   // leave without handing over
    });
    ui.onModal<TscjgzjspForm>([](TscjgzjspForm& p) {
        EXPECT_EQ(p.ChosenProductCode, "F1") << "the first product is chosen at opening";
        ASSERT_TRUE(korvexsDMForm().ADODS_plqd.locate("商品编号", "F2"));
        p.Choose(korvexsDMForm().ADODS_plqd);
        p.BitBtn1->click();
        p.BitBtn5->click();
    });
    ui.expectMessage("请先选择加工产品！").icon(ui::Icon::Error);
    withOrder([&](TscjgForm& w) {
        w.BitBtn1->click();
        EXPECT_EQ(dm_lines().recordCount(), 0);
        // An empty argument counts as no product chosen, a state the dialog does not start in
        // since it opens with F1 chosen.
        AddProductionPickLine({});
    });
}

// The second hand-over goes on at 3 and keeps the lines before it. P1 picked twice stays two lines
// and is not merged.
TEST_F(ScjgTest, HandOverNumbersOnAfterTheLinesThere) {
    scriptPicks({{"P1", "1"}, {"P1", "1"}});
    scriptPicks({{"F2", "1"}});
    withOrder([&](TscjgForm& w) {
        w.BitBtn1->click();
        w.BitBtn1->click();
    });
    EXPECT_EQ(workingLines(), "1:P1:1.0:4.62 2:P1:1.0:4.62 3:F2:1.0:0.0");
}

// Printing works from the window's fields and the working lines and stores nothing. NumberOfLabel
// drops the caption before the number. The sums are 3 + 2 = 5 pieces and 13.875 + 0, shown as
// 13.88.
TEST_F(ScjgTest, PrintoutBeforeSavingShowsTheNextNumberAndEveryLine) {
    scriptPicks({{"P1", "3"}, {"F2", "2"}});
    std::shared_ptr<const report::Document> doc;
    withOrder([&](TscjgForm& w) {
        w.BitBtn1->click();
        w.ComboBox2->setCurrentText("张三");
        const ProductionPrintout p{NumberOfLabel(w.Label2), w.ComboBox2->currentText(), w.ComboBox1->currentText(),
                                   w.DateEdit1->dateText(), "超级用户"};
        doc = RenderProductionOrder(p, dm_lines());
    });
    ASSERT_TRUE(doc);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(page.textsOf("QRLabel17"), QStringList{"JG" + QDate::currentDate().toString("yyMMdd") + "0001"});
    EXPECT_EQ(page.textsOf("QRLabel18"), QStringList{"张三"});
    EXPECT_EQ(page.textsOf("QRLabel19"), QStringList{"主仓库"});
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P1", "F2"}));
    EXPECT_EQ(page.textsOf("QRLabel14"), QStringList{"记录数：2"});
    EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{"5"});
    EXPECT_EQ(page.textsOf("QRExpr2"), QStringList{"13.88"});
    EXPECT_EQ(count("select count(*) from [生产单]"), 0);
}

// The same renderer serves stored orders, so the query for stored lines has to return the field
// names of the working table.
TEST_F(ScjgTest, StoredOrderReprintsUnderTheWorkingNames) {
    const QString number = SaveProductionOrder(conn(), header(false), {line("P1", 3)});
    db::Dataset l(&conn(), kStoredProductionLinesSql);
    l.param("djh", number).open();
    const auto doc = RenderProductionOrder({number, "张三", "主仓库", "2026-03-01", "超级用户"}, l);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(page.textsOf("QRDBText6"), QStringList{"3"});
    EXPECT_EQ(page.textsOf("QRDBText8"), QStringList{"13.88"});
}

// Changing a line also moves its material rows and the order's totals: quantity 3 + 1 becomes 2 +
// 1 = 3, and cost becomes 2 × 4.625 = 9.25 with F2 adding nothing.
TEST_F(ScjgTest, PendingLineChangeMovesTheOrderTotals) {
    const QString number = SaveProductionOrder(conn(), header(false), {line("P1", 3), line("F2", 1, 0)});
    const qint64 id = conn().scalar("select [编号] from [生产单明细] where [商品编号]='P1'").toLongLong();
    ChangePendingProductionLine(conn(), number, id, ProductionLineFigures(2, 4.625));
    EXPECT_DOUBLE_EQ(conn().scalar("select [总数量] from [生产单]").toDouble(), 3);
    EXPECT_DOUBLE_EQ(conn().scalar("select [总成本] from [生产单]").toDouble(), 9.25);
    EXPECT_EQ(count("select count(*) from [生产单配料明细] where [生产数量]=2"), 2);
}

// Without the right the command ends in a message and opens no window. Unlike BitBtn4, the close
// box asks nothing, and no order is stored.
TEST_F(ScjgTest, TheOpenerIsGuardedByItsRightAndTheCloseBoxDropsTheLines) {
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行产品加工操作！").icon(ui::Icon::Error);
    mainForm().runCommand("产品加工");
    EXPECT_TRUE(ui.modals().empty());
    ui.verify();
    app::setCurrentOperator("超级用户");
    scriptPicks({{"P1", "1"}});
    withOrder([&](TscjgForm& w) {
        w.BitBtn1->click();
        w.close();   // the close box: no question
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(count("select count(*) from [生产单]"), 0);
}

}  // namespace
