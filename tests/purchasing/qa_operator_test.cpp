/*
 * Each test queues a handler for a modal window, opens that window, and types and clicks inside
 * the handler while it is up. Questions and messages are queued just before the action that raises
 * them, since a nested modal window blocks until it is answered. Working and basket rows placed by
 * SQL reach the windows through the shared data module, whose datasets must be refreshed first.
 * Tables and stock are then read back to show whether a refused or abandoned step wrote anything.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include "app/bcts.h"
#include "app/bcxw.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "harness/realevents.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhdjsh.h"
#include "purchasing/cgjhxgsp.h"
#include "purchasing/cgjhzjsp.h"
#include "data/tradedoc.h"
#include "purchaserows.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

// The purchase road as a new operator walks it: shown windows, clicks and keys through the event loop.
// Escape and the close box never drop typed lines, and numbers the books cannot hold, or negative
// prices and payments, are refused before anything is written.
namespace {

class OperatorRoadTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator("超级用户");
        purchaserows::addEmployee(conn(), "张三");
        purchaserows::addSupplier(conn(), "甲供货商");
        purchaserows::addProduct(conn(), "P1", "螺丝", 10, 2, 2);
    }
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }
    // P1 starts at 10, so 10 means nothing was posted and 20 means one receipt of ten pieces was.
    double stock() {
        return conn().scalar("select [库存数量] from [商品信息] where [商品编号]='P1'").toDouble();
    }
    // One line in the receipt's working lines, as the line dialog leaves it.
    void addLine(TcgjhForm& w) {
        // The row goes in behind the dataset's back, so the refresh makes it visible and
        // LinesChanged brings the window's amounts up by 3 × 10 = 30. Without the last call the
        // receipt would have a line but no matching total.
        purchaserows::addWorkingLine(conn(), 1, "P1", "螺丝", 3, 10, 30);
        korvexsDMForm().ADODS_tmpdj.refresh();
        w.LinesChanged(30);
    }
    // Clicks near the left edge at mid-height to give the field the focus, as an operator would,
    // then sends the keys one by one. The window must already be shown and active, which is why
    // the tests assert showActive first.
    static void typeInto(QWidget* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
        QTest::keyClicks(field, text);
    }

    ScriptedUi ui;
};

TEST_F(OperatorRoadTest, EscapeLeavesTheReceiptOpenWithItsLinesAndTheCloseBoxAsksFirst) {
    // Counts the questions actually shown, so a close that skipped one would be noticed at the
    // end.
    int asked = 0;
    ui.onModal<TcgjhForm>([&](TcgjhForm& w) {
        ASSERT_TRUE(realevents::showActive(w));
        addLine(w);
        typeInto(w.Edit3, "note 1");
        // A Qt dialog closes on an Escape that its child widget leaves unhandled, so the key is
        // tried from both a text field and the grid.
        QTest::keyClick(w.Edit3, Qt::Key_Escape);
        QTest::keyClick(static_cast<QWidget*>(w.DBGrid1), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 1);
        EXPECT_EQ(w.Edit3->text(), "note 1");

        // The close box takes the way of "退出": the question about unsaved lines; "取消" stays.
        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            q.BitBtn3->click();
        });
        // False means the window refused to close.
        EXPECT_FALSE(realevents::pressCloseBox(w));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 1);

        // "否" leaves without saving, as "退出" would.
        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            q.BitBtn2->click();
        });
        realevents::pressCloseBox(w);
        EXPECT_FALSE(w.isVisible());
    });
    OpenCgjh();
    ui.verify();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(count("单据汇总"), 0);
}

TEST_F(OperatorRoadTest, TheCloseBoxOfAnEmptyReceiptAsksNothing) {
    ui.onModal<TcgjhForm>([&](TcgjhForm& w) {
        ASSERT_TRUE(realevents::showActive(w));
        realevents::pressCloseBox(w);
        EXPECT_FALSE(w.isVisible());
    });
    OpenCgjh();
    ui.verify();
    // Leaving the receipt also closes the working lines' dataset, even when no question was asked.
    EXPECT_FALSE(korvexsDMForm().ADODS_tmpdj.isOpen());
}

TEST_F(OperatorRoadTest, EscapeLeavesTheAddItemsWindowOpenAndItsCloseBoxAsksAboutTheBasket) {
    ui.onModal<TcgjhzjspForm>([&](TcgjhzjspForm& z) {
        ASSERT_TRUE(realevents::showActive(z));
        // One basket row is enough to make closing ask; the refresh lets the window see it.
        conn().exec("insert into [临时新增单据] values(1,'螺丝','个','规格','红',3,10,30,'P1')");
        korvexsDMForm().ADODS_tmpxzdj.refresh();
        QTest::keyClick(z.Edit1, Qt::Key_Escape);
        EXPECT_TRUE(z.isVisible());
        ui.onModal<TbcxwForm>([](TbcxwForm& q) { q.BitBtn3->click(); });
        realevents::pressCloseBox(z);
        EXPECT_TRUE(z.isVisible());
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxzdj.recordCount(), 1);
        // The same question comes up for the window's own button, and this answer lets it close
        // with the basket unsaved.
        ui.onModal<TbcxwForm>([](TbcxwForm& q) { q.BitBtn2->click(); });
        z.BitBtn5->click();
    });
    // Opened directly, without a receipt window beneath it.
    forms::get<TcgjhzjspForm>().OpenAddItems(kIntoWorkingLines, "主仓库");
    ui.verify();
}

// The line dialog opens on the quantity; what is typed there and into the price is checked before a
// line is written.
TEST_F(OperatorRoadTest, TheLineDialogRefusesTooLargeQuantitiesAndNegativePricesWithNothingWritten) {
    struct Case {
        const char* quantity;
        const char* price;   // typed over the proposed price; nullptr keeps it
        const char* message;
    };
    // The bound is exclusive, so 100000000000 itself is refused. "1.2.3" consists only of
    // characters a number may contain and still has to fail as a whole.
    const Case cases[] = {
        {"9999999999999999999", nullptr, "数量超出范围：数值的绝对值必须小于100000000000！"},
        {"100000000000", nullptr, "数量超出范围：数值的绝对值必须小于100000000000！"},
        {"5", "-570", "单价不能为负数！"},
        {"5", "100000000000", "单价超出范围：数值的绝对值必须小于100000000000！"},
        {"1.2.3", nullptr, "“1.2.3”不是有效的数量！"},
    };
    auto& lines = korvexsDMForm().ADODS_tmpdj;
    // No receipt window is running here to open the working lines, so the test does it before any
    // dialog writes to them.
    lines.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quantity);
        ui.onModal<TcgjhxgspForm>([&](TcgjhxgspForm& d) {
            ASSERT_TRUE(realevents::showActive(d));
            ASSERT_TRUE(d.Edit1->hasFocus()) << "the quantity holds the focus";
            QTest::keyClicks(d.Edit1, c.quantity);   // replaces the proposed "1"
            if (c.price) typeInto(d.CurrencyEdit1, c.price);
            ui.expectMessage(c.message).icon(ui::Icon::Error);
            QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
            EXPECT_TRUE(d.isVisible());
            // Escape does not throw the typed line away either.
            QTest::keyClick(d.Edit1, Qt::Key_Escape);
            EXPECT_TRUE(d.isVisible());
            // Leaves the dialog without saving, so the count after it must still be 0 and the next
            // case starts from an empty table.
            d.BitBtn2->click();
        });
        ShowLineDialogForNewProduct(kWorkingLine, "P1", "10", 2);
        ui.verify();
        EXPECT_EQ(count("临时单据"), 0);
    }
    // A sound line still goes in.
    ui.onModal<TcgjhxgspForm>([&](TcgjhxgspForm& d) {
        ASSERT_TRUE(realevents::showActive(d));
        QTest::keyClicks(d.Edit1, "12");
        typeInto(d.CurrencyEdit1, "2.5");
        QTest::mouseClick(d.BitBtn1, Qt::LeftButton);
    });
    ShowLineDialogForNewProduct(kWorkingLine, "P1", "10", 2);
    ui.verify();
    // 12 × 2.5 = 30: both typed values took the place of the proposed ones.
    EXPECT_DOUBLE_EQ(conn().scalar("select [数量] from [临时单据]").toDouble(), 12);
    EXPECT_DOUBLE_EQ(conn().scalar("select [总金额] from [临时单据]").toDouble(), 30);
    lines.close();
}

TEST_F(OperatorRoadTest, ANegativePaidAmountStopsTheSaveBeforeAnyQuestion) {
    ui.onModal<TcgjhForm>([&](TcgjhForm& w) {
        ASSERT_TRUE(realevents::showActive(w));
        addLine(w);
        w.ComboBox2->setCurrentText("张三");
        typeInto(w.CurrencyEdit2, "-1000");
        EXPECT_DOUBLE_EQ(w.CurrencyEdit2->value(), -1000);
        // Only this message is queued for the first click; the save choice and the confirmation
        // are queued further down, for the second.
        ui.expectMessage("实付金额不能为负数！").icon(ui::Icon::Error);
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        EXPECT_TRUE(w.CurrencyEdit2->hasFocus());

        // The refused amount is selected in the field: the digits typed next replace it.
        EXPECT_EQ(w.CurrencyEdit2->selectedText(), w.CurrencyEdit2->text());
        QTest::keyClicks(w.CurrencyEdit2, "30");
        ui.onModal<TbctsForm>([](TbctsForm& s) {
            // This choice posts the receipt at once, which is why the stock is expected to rise
            // below, while a pending receipt would leave it alone.
            s.RadioButton1->setChecked(true);
            s.BitBtn1->click();
        });
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        w.SpeedButton7->click();
    });
    OpenCgjh();
    ui.verify();
    EXPECT_EQ(count("单据汇总"), 1);
    EXPECT_DOUBLE_EQ(conn().scalar("select [实付金额] from [单据汇总]").toDouble(), 30);
    // 10 in stock plus the 10 received, posted once although save was pressed twice.
    EXPECT_DOUBLE_EQ(stock(), 20);
}

// Lines each within bounds whose sum is not: the receipt is refused before any question or write.
TEST_F(OperatorRoadTest, AReceiptWhoseLinesAddUpPastTheBoundsIsRefused) {
    ui.onModal<TcgjhForm>([&](TcgjhForm& w) {
        ASSERT_TRUE(realevents::showActive(w));
        for (int i = 1; i <= 2; ++i) {
            purchaserows::addWorkingLine(conn(), i, "P1", "螺丝", 60000000, 1000, 60000000000.0);
            // LinesChanged takes the change in amount, not the new total. Each line is 60000000 ×
            // 1000 = 60000000000, below the bound, but two calls bring the due amount to
            // 120000000000, which is above it.
            w.LinesChanged(60000000000.0);
        }
        korvexsDMForm().ADODS_tmpdj.refresh();
        w.ComboBox2->setCurrentText("张三");
        ui.expectMessage("应付金额超出范围：数值的绝对值必须小于100000000000！").icon(ui::Icon::Error);
        QTest::mouseClick(w.BitBtn3, Qt::LeftButton);
        EXPECT_TRUE(w.isVisible());
        // The refused lines are still in the receipt, so leaving asks about them; this answer
        // drops them.
        ui.onModal<TbcxwForm>([](TbcxwForm& q) { q.BitBtn2->click(); });
        w.BitBtn4->click();
    });
    OpenCgjh();
    ui.verify();
    EXPECT_EQ(count("单据汇总"), 0);
    EXPECT_DOUBLE_EQ(stock(), 10);
}

TEST_F(OperatorRoadTest, TheAuditRefusesANegativePaidAmountAndLeavesTheReceiptPending) {
    TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
    h.state = kStatePending;
    h.date = "2024-03-01";
    h.party = "甲供货商";
    h.warehouse = "主仓库";
    h.handler = "张三";
    h.due = h.paid = 30;
    TradeLine l;
    l.productCode = "P1";
    l.productName = "螺丝";
    l.price = 3;
    l.quantity = 10;
    l.amount = 30;
    // Written straight to the tables as a pending receipt, which does not touch the stock.
    SaveTradeDocument(conn(), h, {l});
    // Reloads the pending list so that the audit window finds the receipt just stored.
    forms::get<TcgjhForm>().ReopenPendingList();
    ui.onModal<TcgjhdjshForm>([&](TcgjhdjshForm& a) {
        ASSERT_TRUE(realevents::showActive(a));
        typeInto(a.CurrencyEdit1, "-1000");
        ui.expectMessage("实付金额不能为负数！").icon(ui::Icon::Error);
        QTest::mouseClick(a.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(a.isVisible());
        // The refusal keeps the audit open, so it has to be left by its other button before
        // OpenAudit can return.
        a.BitBtn2->click();
    });
    forms::get<TcgjhdjshForm>().OpenAudit();
    ui.verify();
    EXPECT_EQ(conn().scalar("select [状态] from [单据汇总]").toString(), "待审核");
    // Still the opening stock: the refused audit neither changed the state nor posted the ten
    // pieces.
    EXPECT_DOUBLE_EQ(stock(), 10);
}

}  // namespace
