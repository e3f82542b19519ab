/*
 * Runs the purchase receipt window against a test database and checks what a save, an audit, a
 * change or a deletion leaves in its tables. The windows are modal, so a test first queues answers
 * for the dialogs and messages to come, then opens the receipt window, and reads the database once
 * that call returns. Handlers for one kind of window are used up in the order they were queued,
 * while different kinds may be queued in any order. The fixture's opening figures (stock, cost,
 * payable 100, cash 1000) are the base of the expected numbers, and the second fixture adds a
 * receipt that waits for its audit.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/bcts.h"
#include "app/bcxw.h"
#include "app/cecl.h"
#include "app/login.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/numbering.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/xzghs.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhdjsh.h"
#include "purchasing/cgjhxgsp.h"
#include "purchasing/cgjhzjsp.h"
#include "ui/categorytree.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

namespace {

// Compared as the whole text, blank line included. The tests expect this question for audited
// saves; saves left pending go through without it.
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";

// One product to choose in the add-items window. Quantity and price stay text because they are
// typed into the edits of the line dialog.
struct Pick {
    QString code;
    QString quantity;
    QString price;   // empty keeps the offered price
};

// The purchase figures of one product row. A product that is missing reads as zeros and an empty
// date, so a zero here does not prove that the row exists.
struct Product {
    double stock = 0, cost = 0, lastPrice = 0;
    QString lastDate;
};

// Fixture with one supplier, one employee and three products whose stock is positive, absent and
// negative, the three cases the cost calculation has to tell apart.
class ReceiptTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        // Sets the operator without a login; saved receipts carry this name as their operator.
        app::setCurrentOperator("超级用户");
        using namespace purchaserows;
        addEmployee(conn(), "张三");
        addSupplier(conn(), "甲供货商", "020-5678", "广州路2号", 100);
        // Opening cash of 1000, so a payment of 50 must leave 950.
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        // A second warehouse without stock rows, which the stock filter of the add-items window
        // must show as empty.
        conn().exec("insert into [仓库] ([仓库名称]) values('二号库')");
        // Stock 10 at cost 2; the last figure, 1.8, is the price the line dialog offers when a
        // pick gives none.
        addProduct(conn(), "P1", "螺丝", 10, 2, 1.8);
        addStockRow(conn(), "P1", "主仓库", 10);
        // Gets no stock row on purpose: the first receipt of this product has to create one.
        addProduct(conn(), "P2", "螺母", 0, 0, 2.5);
        // Receiving 4 brings this stock to exactly 0, where an average cost would divide by zero.
        addProduct(conn(), "P3", "垫片", -4, 3, 5);
        addStockRow(conn(), "P3", "主仓库", -4);
    }

    QString today() const { return dateText(QDate::currentDate()); }

    // The receipt window, opened by its opener and driven by `steps`.
    void withReceipt(const std::function<void(TcgjhForm&)>& steps) {
        // Since the handler runs inside the opener call, answers for windows that the steps open
        // must be queued before this method is called.
        ui.onModal<TcgjhForm>([steps](TcgjhForm& w) { steps(w); });
        app::runOpener("采购进货");
    }

    // Chooses products in the add-items window (each confirmed in the line dialog) and hands them over.
    void scriptAddItems(const std::vector<Pick>& picks) {
        // The picks are captured by value because the handler runs after this method has returned
        // and its argument is gone.
        ui.onModal<TcgjhzjspForm>([picks](TcgjhzjspForm& w) {
            for (size_t i = 0; i < picks.size(); ++i) {
                // A failed assertion leaves just this handler, not the test: the remaining picks
                // are then not chosen and the basket is not handed over.
                ASSERT_TRUE(w.productList().locate("商品编号", picks[i].code)) << picks[i].code.toStdString();
                w.BitBtn1->click();
            }
            w.BitBtn4->click();
        });
        // One line dialog per pick, in the same order, because every click on the choose button
        // above opens a dialog that takes the next queued handler.
        for (const Pick& p : picks)
            ui.onModal<TcgjhxgspForm>([p](TcgjhxgspForm& d) {
                d.Edit1->setText(p.quantity);
                if (!p.price.isEmpty()) d.CurrencyEdit1->setText(p.price);
                d.BitBtn1->click();
            });
    }

    // Answers the question for the state of the receipt: audited posts stock, payable and cash at
    // once, otherwise the receipt is stored as pending and posts nothing.
    void scriptState(bool audited) {
        ui.onModal<TbctsForm>([audited](TbctsForm& f) {
            (audited ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            f.BitBtn1->click();
        });
    }

    // Answers the window that asks what to do when paid differs from due: 0 cancels the save, 1
    // books the difference as debt, 2 as discount. Tests where paid equals due do not queue it.
    void scriptDifference(int answer, const QString& expectedDebtChoice = {}) {
        ui.onModal<TceclForm>([answer, expectedDebtChoice](TceclForm& f) {
            if (!expectedDebtChoice.isEmpty()) {
                EXPECT_EQ(f.RadioButton1->text(), expectedDebtChoice);
            }
            EXPECT_EQ(f.Label1->text(), "采购进货的实付金额小于应付金额，");
            if (answer == 0) return;   // left open: cancelled
            (answer == 1 ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            f.BitBtn1->click();
        });
    }

    // A receipt of three lines: P1 10 × 3 = 30, P2 4 × 2.5 = 10, P3 4 × 5 = 20; due 60.
    void enterThreeLines(TcgjhForm& w) {
        // The lines come from whatever scriptAddItems has queued, not from here, so a script with
        // one pick gives a receipt of one line.
        w.ComboBox2->setCurrentText("张三");
        w.BitBtn1->click();
    }
    // Must be queued before enterThreeLines clicks the add button. P2 and P3 take the offered
    // prices 2.5 and 5.
    void scriptThreeLines() { scriptAddItems({{"P1", "10", "3"}, {"P2", "4", ""}, {"P3", "4", ""}}); }

    Product product(const QString& code) {
        Product p;
        p.stock = conn().scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
        p.cost = conn().scalar("select [成本价] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
        p.lastPrice = conn().scalar("select [最近进价] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
        p.lastDate = conn().scalar("select [进货日期] from [商品信息] where [商品编号]=:c", {{"c", code}}).toString();
        return p;
    }
    // Returns an invalid QVariant when the product has no row in that warehouse, which tells a
    // missing row apart from a stock of 0.
    QVariant stockRow(const QString& code, const QString& warehouse = "主仓库") {
        return conn().scalar("select [数量] from [商品库存] where [商品编号]=:c and [收货仓库]=:w",
                             {{"c", code}, {"w", warehouse}});
    }
    double payable() { return conn().scalar("select [我方应付金额] from [供货商] where [供货商名称]='甲供货商'").toDouble(); }
    double cash() { return conn().scalar("select [累计余额] from [帐户信息] where [现金及银行]='现金'").toDouble(); }
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }
    int cashRows() { return conn().scalar("select count(*) from [现金银行明细] where [单据类型]='采购进货'").toInt(); }
    // The query does not filter by number, so it is meaningful only while the test has saved a
    // single receipt.
    QVariant header(const QString& column) {
        return conn().scalar("select [" + column + "] from [单据汇总] where [业务类型]='采购进货'");
    }

    // Compares with the opening figures of SetUp, so it fits only tests that have not changed P1's
    // stock or the supplier's payable themselves. The number table is included: a save that is
    // refused or cancelled must not use up a number.
    void expectNothingWritten() {
        EXPECT_EQ(count("单据汇总"), 0);
        EXPECT_EQ(count("单据明细"), 0);
        EXPECT_EQ(count("进货单号"), 0);
        EXPECT_EQ(cashRows(), 0);
        EXPECT_EQ(product("P1").stock, 10);
        EXPECT_EQ(payable(), 100);
    }

    // Holds the queued answers for the whole test; tests with several rounds call verify() between
    // them, before queuing the next answers.
    ScriptedUi ui;
};

// ---- saving

TEST_F(ReceiptTest, AnAuditedReceiptWithPartPaidAsDebtPostsStockCostPayableAndCash) {
    // Due 60 and paid 50 leave 10 as debt: the payable goes from 100 to 110 and cash from 1000 to
    // 950.
    scriptThreeLines();
    scriptState(true);
    scriptDifference(1, "该单据我方欠款10.0000元");
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok).icon(ui::Icon::Question);
    ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
    QString shownBefore, shownAfter;
    withReceipt([&](TcgjhForm& w) {
        EXPECT_EQ(w.Edit1->text(), "普通供货商");
        w.Edit1->setText("甲供货商");
        enterThreeLines(w);
        EXPECT_EQ(w.CurrencyEdit1->value(), 60);
        EXPECT_EQ(w.CurrencyEdit2->value(), 60);
        // Typed after the lines are in, because a change of the lines sets paid back to due.
        w.CurrencyEdit2->setText("50");
        shownBefore = w.Label2->text();
        w.BitBtn3->click();
        shownAfter = w.Label2->text();
        // A successful save empties the amounts and the lines for the next receipt and moves the
        // label on to the next number.
        EXPECT_EQ(w.CurrencyEdit1->value(), 0);
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 0);
        EXPECT_EQ(w.Edit1->text(), "甲供货商");   // supplier, warehouse, handler and date stay
        EXPECT_EQ(w.ComboBox2->currentText(), "张三");
    });
    // Asked after the save, so it gives the second serial of the day. Its first eight characters
    // are CJ and the date as yyMMdd, from which the first number is rebuilt below.
    const QString number = NextDocumentNumber(conn(), DocumentFamily::PurchaseReceipt, QDate::currentDate());
    EXPECT_EQ(shownBefore, "单号：" + number.left(8) + "0001");
    EXPECT_EQ(shownAfter, "单号：" + number);   // the following serial, 0002
    EXPECT_EQ(header("状态").toString(), "已审核");
    // mid(3) cuts off the three characters of the label's caption, leaving the bare number.
    EXPECT_EQ(header("单据号").toString(), shownBefore.mid(3));
    // The four amounts must balance: due 60 = paid 50 + debt 10 + discount 0.
    EXPECT_EQ(header("应付金额").toDouble(), 60);
    EXPECT_EQ(header("实付金额").toDouble(), 50);
    EXPECT_EQ(header("欠款金额").toDouble(), 10);
    EXPECT_EQ(header("优惠金额").toDouble(), 0);
    EXPECT_EQ(header("经办人").toString(), "张三");
    EXPECT_EQ(header("操作员").toString(), "超级用户");
    EXPECT_EQ(count("单据明细"), 3);
    EXPECT_EQ(count("进货单号"), 1);

    const Product p1 = product("P1"), p2 = product("P2"), p3 = product("P3");
    EXPECT_EQ(p1.stock, 20);
    EXPECT_DOUBLE_EQ(p1.cost, 2.5);   // (10 × 2 + 30) / 20
    EXPECT_EQ(p1.lastPrice, 3);
    EXPECT_EQ(p1.lastDate, today());
    EXPECT_EQ(stockRow("P1").toDouble(), 20);
    EXPECT_EQ(p2.stock, 4);
    // With no stock before, the cost is simply that of this receipt: (0 × 0 + 10) / 4 = 2.5.
    EXPECT_DOUBLE_EQ(p2.cost, 2.5);
    EXPECT_EQ(stockRow("P2").toDouble(), 4);   // a new stock row
    EXPECT_EQ(conn().scalar("select [单价] from [商品库存] where [商品编号]='P2'").toDouble(), 2.5);
    EXPECT_EQ(p3.stock, 0);
    EXPECT_EQ(p3.cost, 3);   // stock −4 + 4 = 0 keeps the cost
    EXPECT_EQ(payable(), 110);
    EXPECT_EQ(cash(), 950);
    // Money going out is stored as a negative amount in the cash rows.
    EXPECT_EQ(conn().scalar("select [金额] from [现金银行明细] where [单据类型]='采购进货'").toDouble(), -50);
    EXPECT_EQ(conn().scalar("select [日期] from [现金银行明细] where [单据类型]='采购进货'").toString(), today());
}

TEST_F(ReceiptTest, AnAuditedReceiptWithTheDifferenceAsDiscountLeavesThePayable) {
    // The same 60 due and 50 paid, but the missing 10 is a discount: nothing is owed for it, so
    // the payable stays at 100 while cash still falls by 50.
    scriptThreeLines();
    scriptState(true);
    scriptDifference(2);
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    withReceipt([&](TcgjhForm& w) {
        w.Edit1->setText("甲供货商");
        enterThreeLines(w);
        w.CurrencyEdit2->setText("50");
        w.BitBtn3->click();
    });
    EXPECT_EQ(header("欠款金额").toDouble(), 0);
    EXPECT_EQ(header("优惠金额").toDouble(), 10);
    EXPECT_EQ(payable(), 100);
    EXPECT_EQ(cash(), 950);
    EXPECT_EQ(product("P1").stock, 20);
}

TEST_F(ReceiptTest, PaidAboveDueAsDebtLowersThePayable) {
    // Due is 1 × 10 = 10 and paid 15, so the debt is 10 − 15 = −5: the payable drops from 100 to
    // 95 and cash to 985.
    scriptAddItems({{"P1", "1", "10"}});
    scriptState(true);
    scriptDifference(1, "该单据我方欠款-5.0000元");
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    withReceipt([&](TcgjhForm& w) {
        w.Edit1->setText("甲供货商");
        enterThreeLines(w);
        w.CurrencyEdit2->setText("15");
        w.BitBtn3->click();
    });
    EXPECT_EQ(header("欠款金额").toDouble(), -5);
    EXPECT_EQ(payable(), 95);
    EXPECT_EQ(cash(), 985);
}

TEST_F(ReceiptTest, EachRefusalOfTheSaveWritesNothing) {
    // One way to spoil a receipt that is otherwise ready to save. The icon also tells the kind of
    // refusal: Error for the header fields, Warning for a bad line.
    struct Case {
        const char* name;
        std::function<void(TcgjhForm&)> spoil;
        const char* message;
        ui::Icon icon;
    };
    const std::vector<Case> cases = {
        {"no supplier", [](TcgjhForm& w) { w.Edit1->setText("  "); }, "供货商名称不能为空！", ui::Icon::Error},
        {"no warehouse", [](TcgjhForm& w) { w.ComboBox1->setCurrentIndex(-1); }, "收货仓库不能为空！", ui::Icon::Error},
        {"no handler", [](TcgjhForm& w) { w.ComboBox2->setCurrentIndex(-1); }, "经办人不能为空！", ui::Icon::Error},
        {"unknown supplier", [](TcgjhForm& w) { w.Edit1->setText("乙供货商"); }, "供货商名称不正确，请重新输入！",
         ui::Icon::Error},
        {"product deleted after entry",
         [this](TcgjhForm&) { conn().exec("delete from [商品信息] where [商品编号]='P2'"); },
         "该行商品编号不正确，请核查！", ui::Icon::Warning},
        {"line without a code",
         [this](TcgjhForm&) {
             conn().exec("update [临时单据] set [商品编号]='' where [序号]=2");
             // The table was changed behind the window's open dataset, so it is read again; the
             // save would otherwise still meet the old code.
             korvexsDMForm().ADODS_tmpdj.refresh();
         },
         "该行商品编号为空，请核查！", ui::Icon::Warning},
    };
    // The cases share one database without a reset, which works because a refused save leaves
    // nothing behind.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No state dialog is queued: the refusal has to come before the user is asked anything.
        scriptThreeLines();
        ui.expectMessage(QString::fromUtf8(c.message)).icon(c.icon);
        withReceipt([&](TcgjhForm& w) {
            w.Edit1->setText("甲供货商");
            enterThreeLines(w);
            c.spoil(w);
            w.BitBtn3->click();
            EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 3);   // the lines stay
            if (c.icon == ui::Icon::Warning) {   // the refused line is the current one
                EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.fieldText("序号"), "2");
            }
        });
        ui.verify();
        expectNothingWritten();
        // One case removes P2 and the others leave it. Deleting it first lets the insert below
        // restore the same row in both situations without a duplicate.
        conn().exec("delete from [商品信息] where [商品编号]='P2'");
        purchaserows::addProduct(conn(), "P2", "螺母", 0, 0, 2.5);
    }
}

TEST_F(ReceiptTest, AReceiptWithoutLinesIsRefused) {
    // Just the message is queued, so a receipt without lines must be refused before the state
    // question.
    ui.expectMessage("单据中没有业务发生不能保存！").icon(ui::Icon::Error);
    withReceipt([](TcgjhForm& w) { w.BitBtn3->click(); });
    expectNothingWritten();
}

TEST_F(ReceiptTest, CancellingTheStateTheDifferenceOrTheConfirmationTakesNoNumber) {
    // Step 0 cancels the state window, step 1 the difference window and step 2 the final
    // confirmation, with the questions before it answered normally.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        scriptThreeLines();
        if (step == 0) {
            ui.onModal<TbctsForm>([](TbctsForm& f) { f.BitBtn2->click(); });
        } else {
            scriptState(true);
            scriptDifference(step == 1 ? 0 : 1);
            if (step == 2) ui.expectMessage(kConfirmSave).answer(ui::Answer::Cancel);
        }
        withReceipt([](TcgjhForm& w) {
            w.Edit1->setText("甲供货商");
            w.ComboBox2->setCurrentText("张三");
            w.BitBtn1->click();
            // Paying 1 of 60 makes the difference window appear, which steps 1 and 2 need.
            w.CurrencyEdit2->setText("1");
            w.BitBtn3->click();
        });
        ui.verify();
        // The number in the label is a preview: as no number row may exist here, it is taken only
        // after the last question is accepted.
        expectNothingWritten();
    }
}

TEST_F(ReceiptTest, TwoReceiptsOfOneDayGetConsecutiveNumbersAndTheLabelShowsTheThird) {
    // Both rounds are queued up front because the two receipts are saved in one opening of the
    // window. They stay pending, which shows that a pending receipt takes a number too.
    for (int i = 0; i < 2; ++i) {
        scriptAddItems({{"P1", "1", ""}});
        scriptState(false);
        ui.expectMessage("数据保存成功！");
    }
    QString label;
    withReceipt([&](TcgjhForm& w) {
        w.ComboBox2->setCurrentText("张三");
        for (int i = 0; i < 2; ++i) {
            w.BitBtn1->click();
            w.BitBtn3->click();
        }
        label = w.Label2->text();
    });
    const QString prefix = "CJ" + QDate::currentDate().toString("yyMMdd");
    // min and max compare text, which gives the serial order because the date part is equal and
    // the serial has a fixed width of four digits.
    EXPECT_EQ(conn().scalar("select min([单据号]) from [进货单号]").toString(), prefix + "0001");
    EXPECT_EQ(conn().scalar("select max([单据号]) from [进货单号]").toString(), prefix + "0002");
    EXPECT_EQ(label, "单号：" + prefix + "0003");
}

TEST_F(ReceiptTest, TheNumberFollowsTheDateField) {
    // An earlier day that has already reached serial 9. Choosing it must give 0010, and the day
    // after, which has no rows, must start again at 0001.
    conn().exec("insert into [进货单号] ([开单日期],[单据号]) values('2009-03-01','CJ0903010009')");
    withReceipt([](TcgjhForm& w) {
        w.DateEdit1->setDateText("2009-03-01");
        EXPECT_EQ(w.Label2->text(), "单号：CJ0903010010");
        w.DateEdit1->setDateText("2009-03-02");
        EXPECT_EQ(w.Label2->text(), "单号：CJ0903020001");
    });
}

// ---- the amounts follow the lines

TEST_F(ReceiptTest, PaidFollowsDueAfterEveryChangeOfTheLines) {
    scriptAddItems({{"P1", "2", "3"}});
    scriptAddItems({{"P2", "1", "4"}});
    ui.onModal<TcgjhxgspForm>([](TcgjhxgspForm& d) {
        EXPECT_EQ(d.Edit1->text(), "1");
        EXPECT_FALSE(d.PageControl1->isTabVisible(1));   // no history when a line is changed
        d.Edit1->setText("3");
        d.BitBtn1->click();
    });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    withReceipt([](TcgjhForm& w) {
        w.BitBtn1->click();
        // Paid is moved away from due before the next change; if both were already equal, a
        // missing reset would go unnoticed.
        w.CurrencyEdit2->setText("1");
        w.BitBtn1->click();   // a second line: paid set back to due
        EXPECT_EQ(w.CurrencyEdit1->value(), 10);
        EXPECT_EQ(w.CurrencyEdit2->value(), 10);
        w.CurrencyEdit2->setText("1");
        auto& lines = korvexsDMForm().ADODS_tmpdj;
        // The change and delete buttons work on the current line, so the dataset is positioned
        // first.
        lines.locate("商品编号", "P2");
        w.SpeedButton8->click();   // 4 → 12
        EXPECT_EQ(w.CurrencyEdit1->value(), 18);
        EXPECT_EQ(w.CurrencyEdit2->value(), 18);
        lines.locate("商品编号", "P1");
        w.SpeedButton9->click();   // 6 off
        EXPECT_EQ(w.CurrencyEdit1->value(), 12);
        EXPECT_EQ(w.CurrencyEdit2->value(), 12);
        ASSERT_EQ(lines.recordCount(), 1);
        lines.first();
        EXPECT_EQ(lines.field("序号").toInt(), 1);
    });
}

// ---- leaving

TEST_F(ReceiptTest, LeavingWithUnsavedLinesAsksAndCanSaveOrStay) {
    scriptThreeLines();
    // Two attempts to leave, answered in this order: the first stays in the window, the second
    // saves and closes it.
    ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn3->click(); });   // stay
    ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn1->click(); });   // save
    scriptState(false);
    bool stayed = false;
    withReceipt([&](TcgjhForm& w) {
        w.Edit1->setText("甲供货商");
        enterThreeLines(w);
        w.BitBtn4->click();
        stayed = w.isVisible();
        w.BitBtn4->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_TRUE(stayed);
    EXPECT_EQ(header("状态").toString(), "待审核");   // saved without the success message
}

// ---- the pending tab

class PendingTest : public ReceiptTest {
protected:
    // One pending receipt of three lines dated yesterday, paid in full.
    void savePending() {
        // Dated yesterday so that later checks can tell the receipt's date from the day of its
        // audit.
        scriptThreeLines();
        scriptState(false);
        ui.expectMessage("数据保存成功！");
        withReceipt([](TcgjhForm& w) {
            w.Edit1->setText("甲供货商");
            w.DateEdit1->setDate(QDate::currentDate().addDays(-1));
            w.ComboBox2->setCurrentText("张三");
            w.BitBtn1->click();
            w.BitBtn3->click();
            // The pending tab follows the save at once: the new receipt is its current one, with
            // its supplier and three lines shown.
            EXPECT_EQ(w.Label21->text(), "甲供货商");
            EXPECT_EQ(korvexsDMForm().ADOQ_djmxdjh.recordCount(), 3);
        });
        ui.verify();
        number = header("单据号").toString();
    }
    // Filled by savePending and empty before that.
    QString number;
};

TEST_F(PendingTest, APendingReceiptPostsNothingUntilItsAuditOnTheNextDay) {
    savePending();
    EXPECT_EQ(header("状态").toString(), "待审核");
    EXPECT_EQ(count("进货单号"), 1);
    EXPECT_EQ(product("P1").stock, 10);
    EXPECT_EQ(cashRows(), 0);

    ui.onModal<TcgjhdjshForm>([](TcgjhdjshForm& a) {
        EXPECT_EQ(a.Label12->text(), "甲供货商");
        EXPECT_EQ(a.Label19->text(), "60元");
        EXPECT_EQ(a.CurrencyEdit1->value(), 60);
        // Paid is lowered from 60 to 40 at the audit, so 20 becomes debt: payable 120, cash 1000 −
        // 40 = 960.
        a.CurrencyEdit1->setText("40");
        a.BitBtn1->click();
    });
    scriptDifference(1, "该单据我方欠款20.0000元");
    ui.expectMessage("单据审核完成！").icon(ui::Icon::Warning);
    withReceipt([](TcgjhForm& w) {
        w.PageControl1->setCurrentIndex(1);
        w.SpeedButton4->click();
        // The audited receipt leaves the pending list, and the details beside it must be cleared
        // with it.
        EXPECT_EQ(korvexsDMForm().ADODS_dshjhd.recordCount(), 0);
        EXPECT_EQ(w.Label21->text(), "");
        EXPECT_EQ(korvexsDMForm().ADOQ_djmxdjh.recordCount(), 0);
    });
    EXPECT_EQ(header("状态").toString(), "已审核");
    // The receipt keeps yesterday's date, while the product's purchase date and the cash row below
    // carry the day of the audit.
    EXPECT_EQ(header("开单日期").toString(), dateText(QDate::currentDate().addDays(-1)));
    EXPECT_EQ(header("实付金额").toDouble(), 40);
    EXPECT_EQ(header("欠款金额").toDouble(), 20);
    EXPECT_EQ(count("进货单号"), 1);   // the number was taken at save
    EXPECT_EQ(product("P1").stock, 20);
    EXPECT_DOUBLE_EQ(product("P1").cost, 2.5);
    EXPECT_EQ(product("P1").lastDate, today());
    EXPECT_EQ(conn().scalar("select [日期] from [现金银行明细] where [单据类型]='采购进货'").toString(), today());
    EXPECT_EQ(cash(), 960);
    EXPECT_EQ(payable(), 120);
}

TEST_F(PendingTest, AFailedAuditLeavesTheReceiptPendingAndCanBeRepeatedWithoutPostingTwice) {
    savePending();
    // The receipt refers to its supplier by name, so renaming the supplier makes the audit fail.
    conn().exec("update [供货商] set [供货商名称]='甲供货商（旧）' where [供货商名称]='甲供货商'");
    ui.onModal<TcgjhdjshForm>([](TcgjhdjshForm& a) {
        a.BitBtn1->click();
        EXPECT_TRUE(a.isVisible());   // stays open after the refusal
    });
    ui.expectMessageContaining("甲供货商").icon(ui::Icon::Error);
    withReceipt([](TcgjhForm& w) { w.SpeedButton4->click(); });
    ui.verify();
    // All or nothing: after the failure the state, stock, the missing stock row of P2 and the cash
    // rows must be as before, otherwise repeating the audit would post a part twice.
    EXPECT_EQ(header("状态").toString(), "待审核");
    EXPECT_EQ(product("P1").stock, 10);
    EXPECT_EQ(stockRow("P2"), QVariant());
    EXPECT_EQ(cashRows(), 0);

    // With the name restored, the same receipt is audited in full: stock rises once by 10, there
    // is one cash row, and cash is 1000 − 60 = 940.
    conn().exec("update [供货商] set [供货商名称]='甲供货商' where [供货商名称]='甲供货商（旧）'");
    ui.onModal<TcgjhdjshForm>([](TcgjhdjshForm& a) { a.BitBtn1->click(); });
    ui.expectMessage("单据审核完成！");
    withReceipt([](TcgjhForm& w) { w.SpeedButton4->click(); });
    EXPECT_EQ(header("状态").toString(), "已审核");
    EXPECT_EQ(product("P1").stock, 20);
    EXPECT_EQ(cashRows(), 1);
    EXPECT_EQ(cash(), 940);
}

TEST_F(PendingTest, APendingReceiptIsGivenALineChangedAndDeleted) {
    savePending();
    // Due moves 60 → 63 with the added line, → 65.5 with P1's new price, → 45.5 when P3's 20 goes.
    // Of the two line dialogs queued, the first belongs to the added product and the second to the
    // change.
    scriptAddItems({{"P2", "2", "1.5"}});   // 3.00 more
    ui.onModal<TcgjhxgspForm>([](TcgjhxgspForm& d) {
        EXPECT_EQ(d.Label11->text(), "P1");
        EXPECT_EQ(d.OldLineAmount, 30);
        d.CurrencyEdit1->setText("3.25");   // 10 × 3.25 = 32.50: 2.50 more
        d.BitBtn1->click();
    });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
    withReceipt([](TcgjhForm& w) {
        auto& pending = korvexsDMForm().ADODS_dshjhd;
        auto& lines = korvexsDMForm().ADOQ_djmxdjh;
        w.PageControl1->setCurrentIndex(1);
        w.SpeedButton11->click();
        EXPECT_EQ(lines.recordCount(), 4);
        EXPECT_EQ(pending.field("应付金额").toDouble(), 63);
        lines.locate("商品编号", "P1");
        w.SpeedButton12->click();
        EXPECT_EQ(pending.field("应付金额").toDouble(), 65.5);
        EXPECT_EQ(pending.field("实付金额").toDouble(), 65.5);
        lines.locate("商品编号", "P3");
        w.SpeedButton13->click();
        EXPECT_EQ(lines.recordCount(), 3);
    });
    EXPECT_EQ(header("应付金额").toDouble(), 45.5);
    EXPECT_EQ(header("实付金额").toDouble(), 45.5);
    // The stored lines must add up to the header: 32.5 + 10 + 3 = 45.5.
    EXPECT_EQ(conn().scalar("select sum([总金额]) from [单据明细]").toDouble(), 45.5);
    // P2 now has two lines, of 4 and of 2, so the quantity singles out the added one.
    EXPECT_EQ(conn().scalar("select [折扣率] from [单据明细] where [商品编号]='P2' and [数量]=2").toDouble(), 1);
    EXPECT_EQ(product("P1").stock, 10);   // still nothing posted
}

TEST_F(PendingTest, DeletingAPendingReceiptRemovesItsRowsAndKeepsItsNumber) {
    savePending();
    ui.expectMessageContaining("确定要删除该“待审核”的单据吗？").answer(ui::Answer::Ok);
    withReceipt([](TcgjhForm& w) {
        w.SpeedButton3->click();
        EXPECT_EQ(w.Label21->text(), "");
    });
    EXPECT_EQ(count("单据汇总"), 0);
    EXPECT_EQ(count("单据明细"), 0);
    // The number row outlives the receipt; as new serials continue from that table, the deleted
    // number is not given out again.
    EXPECT_EQ(count("进货单号"), 1);
}

TEST_F(PendingTest, TheSearchNarrowsTheListLiterallyAndTheEmptyListDisablesItsButtons) {
    savePending();
    withReceipt([this](TcgjhForm& w) {
        auto& pending = korvexsDMForm().ADODS_dshjhd;
        // Part of the supplier's name, the handler, and an empty text that lifts the filter must
        // all find the receipt.
        for (const char* t : {"甲供", "张三", ""}) {
            w.Edit4->setText(t);
            w.BitBtn5->click();
            EXPECT_EQ(pending.recordCount(), 1) << t;
        }
        // The digits alone would match. With the quote and percent sign taken as plain characters
        // nothing does; pasted into the SQL, the quote would break the statement.
        w.Edit4->setText(number.right(4) + "'%");
        w.BitBtn5->click();
        EXPECT_EQ(pending.recordCount(), 0);
        EXPECT_EQ(w.Label21->text(), "");
        // nothing to act on: no window opens, nothing is asked
        w.SpeedButton2->click();
        w.SpeedButton3->click();
        w.SpeedButton4->click();
        w.SpeedButton11->click();
        w.SpeedButton12->click();
        w.SpeedButton13->click();
    });
    // The delete button above had no current receipt, so the one outside the filter must still be
    // there.
    EXPECT_EQ(count("单据汇总"), 1);
}

// ---- the line dialog and the add-items window

TEST_F(ReceiptTest, TheLineDialogRefusesAQuantityThatIsNoNumberAndRoundsHalvesToEven) {
    ui.onModal<TcgjhzjspForm>([](TcgjhzjspForm& w) {
        w.productList().locate("商品编号", "P2");
        w.BitBtn1->click();
        auto& basket = korvexsDMForm().ADODS_tmpxzdj;
        // The click returns after the line dialog has closed, so the basket is checked after both
        // the refused and the accepted entry.
        ASSERT_EQ(basket.recordCount(), 1);
        // 1 × 0.125 lies exactly between 0.12 and 0.13 and goes to the even digit, 0.12; rounding
        // half up would give 0.13.
        EXPECT_EQ(basket.field("总金额").toDouble(), 0.12);
        w.BitBtn5->click();   // cancel with lines in the basket: leave without handing them over
    });
    ui.onModal<TcgjhxgspForm>([](TcgjhxgspForm& d) {
        EXPECT_EQ(d.Label17->text(), "0");
        // The history tab is offered when a product is added, unlike when an existing line is
        // changed.
        EXPECT_TRUE(d.PageControl1->isTabVisible(1));
        d.Edit1->setText("1.2.3");
        d.BitBtn1->click();
        EXPECT_TRUE(d.isVisible());
        // A refused quantity leaves the dialog open and the basket empty, so the entry can be
        // corrected in place.
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxzdj.recordCount(), 0);
        d.Edit1->setText("1");
        d.CurrencyEdit1->setText("0.125");
        d.BitBtn1->click();
    });
    ui.expectMessage("“1.2.3”不是有效的数量！").icon(ui::Icon::Error);
    ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn2->click(); });
    withReceipt([](TcgjhForm& w) {
        w.BitBtn1->click();
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 0);
    });
}

TEST_F(ReceiptTest, BasketLinesAreNumberedAfterTheWorkingLinesAndRenumberedAfterADeletion) {
    scriptAddItems({{"P1", "1", ""}, {"P2", "1", ""}, {"P3", "1", ""}});
    ui.onModal<TcgjhzjspForm>([](TcgjhzjspForm& w) {
        for (const char* code : {"P1", "P2", "P3"}) {
            w.productList().locate("商品编号", code);
            w.BitBtn1->click();
        }
        auto& basket = korvexsDMForm().ADODS_tmpxzdj;
        basket.locate("商品编号", "P2");
        w.BitBtn3->click();
        QList<int> serials;
        for (basket.first(); !basket.eof(); basket.next()) serials << basket.field("序号").toInt();
        // Inside the basket the numbers close up to 1 and 2; on hand-over they become 4 and 5,
        // after the three lines already there.
        EXPECT_EQ(serials, (QList<int>{1, 2}));
        w.BitBtn4->click();
    });
    for (int i = 0; i < 3; ++i)
        ui.onModal<TcgjhxgspForm>([](TcgjhxgspForm& d) { d.BitBtn1->click(); });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    withReceipt([](TcgjhForm& w) {
        w.BitBtn1->click();
        w.BitBtn1->click();
        auto& lines = korvexsDMForm().ADODS_tmpdj;
        QStringList got;
        for (lines.first(); !lines.eof(); lines.next())
            got << lines.fieldText("序号") + ":" + lines.fieldText("商品编号");
        EXPECT_EQ(got, (QStringList{"1:P1", "2:P2", "3:P3", "4:P1", "5:P3"}));
        // The dialogs of the second round are accepted untouched, which gives quantity 1 at the
        // offered price; the sum is 16.1.
        EXPECT_EQ(w.CurrencyEdit1->value(), 1.8 + 2.5 + 5 + 1.8 + 5);
    });
}

TEST_F(ReceiptTest, TheAddItemsListsNarrowBySearchCategoryAndWarehouse) {
    // A category with one sub-category that holds P1 and P2, while P3 stays outside both.
    conn().exec("insert into [商品类型] ([商品类型],[父结点]) values('五金',0)");
    const int hardware = int(conn().lastInsertId());
    conn().exec("insert into [商品类型] ([商品类型],[父结点]) values('紧固件',:p)", {{"p", hardware}});
    const int fasteners = int(conn().lastInsertId());
    conn().exec("update [商品信息] set [类别编号]=:k where [商品编号] in ('P1','P2')", {{"k", fasteners}});
    ui.onModal<TcgjhzjspForm>([&](TcgjhzjspForm& w) {
        EXPECT_EQ(w.PickWarehouse, "主仓库");
        EXPECT_EQ(w.productList().recordCount(), 3);
        // The character occurs in the names of P1 and P2 but not of P3; the text search narrows
        // both lists.
        w.Edit1->setText("螺");
        EXPECT_EQ(w.productList().recordCount(), 2);
        EXPECT_EQ(w.categoryList().recordCount(), 2);
        // Spaces alone count as an empty search.
        w.Edit1->setText("   ");
        EXPECT_EQ(w.productList().recordCount(), 3);
        w.Edit1->setText("无此商品");
        w.BitBtn1->click();   // nothing to choose: no dialog
        w.Edit1->clear();

        auto at = [&](int id) { return w.TreeView1->visualItemRect(w.TreeView1->findNode(id)).center(); };
        // Nodes under a collapsed parent have no visible rectangle, so the click positions can be
        // computed only after expanding.
        w.TreeView1->expandAll();
        w.TreeView1Click(at(hardware));   // has sub-categories: unchanged
        EXPECT_EQ(w.categoryList().recordCount(), 3);
        w.TreeView1Click(at(fasteners));
        EXPECT_EQ(w.categoryList().recordCount(), 2);
        // Node 0 is the root, which lifts the category filter.
        w.TreeView1Click(at(0));
        EXPECT_EQ(w.categoryList().recordCount(), 3);

        w.CheckBox1->click();   // stock rows of 主仓库: P1 and P3
        EXPECT_EQ(w.productList().recordCount(), 2);
        EXPECT_EQ(w.productList().field("库存数").toDouble(), 10);
        // Setting the field does not reload the list, so the handler is called directly; a real
        // click would also untick the box.
        w.PickWarehouse = "二号库";
        w.CheckBox1Click();
        EXPECT_EQ(w.productList().recordCount(), 0);
        w.CheckBox1->click();
        EXPECT_EQ(w.productList().recordCount(), 3);
        w.BitBtn4->click();
    });
    withReceipt([](TcgjhForm& w) {
        w.BitBtn1->click();
        // An empty basket was handed over, and paid still has to equal due.
        EXPECT_EQ(w.CurrencyEdit2->value(), w.CurrencyEdit1->value());
    });
}

TEST_F(ReceiptTest, AddingItemsWithoutAWarehouseIsRefused) {
    // No add-items window is queued, so the refusal must come before it opens.
    ui.expectMessage("收货仓库不能为空！").icon(ui::Icon::Error);
    withReceipt([](TcgjhForm& w) {
        w.ComboBox1->setCurrentIndex(-1);
        w.BitBtn1->click();
    });
}

// ---- the whole road

TEST_F(ReceiptTest, LoginPickSupplierAddProductsSaveAuditedPrintAndTheStockShowsIt) {
    ui.onModal<TxzghsForm>([](TxzghsForm& f) {
        ASSERT_TRUE(f.dataset().locate("供货商名称", "甲供货商"));
        f.BitBtn3->click();
    });
    scriptThreeLines();
    scriptState(true);
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    TVornPreview* preview = nullptr;
    // Clears the operator set by the fixture, so that the later check proves the login itself sets
    // it.
    app::setCurrentOperator({});
    TLoginForm& login = loginForm();
    login.ComboBox1->setCurrentText("超级用户");
    login.ComboBox1Change();
    login.Edit1->setText(harness::kSuperUserPassword);
    login.BitBtn1Click();
    ASSERT_EQ(app::currentOperator(), "超级用户");
    // The window is opened through the main form's command, which also checks the operator's
    // rights, and therefore not through withReceipt.
    ui.onModal<TcgjhForm>([&](TcgjhForm& w) {
        w.SpeedButton1->click();
        EXPECT_EQ(w.Edit1->text(), "甲供货商");
        enterThreeLines(w);
        // Printed from the unsaved lines, so the number on the page is the preview, which the save
        // that follows must then really take.
        w.SpeedButton10->click();   // print before saving
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
        // The preview may be a top-level window or a child of the receipt window, so both places
        // are searched.
        for (QWidget* child : w.findChildren<TVornPreview*>()) preview = static_cast<TVornPreview*>(child);
        w.BitBtn3->click();
    });
    mainForm().runCommand("采购进货");
    ASSERT_NE(preview, nullptr);
    const report::Page& page = preview->document().pages[0];
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P1", "P2", "P3"}));
    // The total of 60 in the capital numerals used on Chinese documents.
    EXPECT_EQ(page.textsOf("QRLabel31"), QStringList{"陆拾元整"});
    EXPECT_EQ(page.textsOf("QRLabel41"), QStringList{"甲供货商"});
    // Compares from the third character on: the first two of the printed number are replaced by CJ
    // before the check.
    EXPECT_EQ("CJ" + page.textsOf("QRLabel23").value(0).mid(2), header("单据号").toString());
    EXPECT_EQ(product("P1").stock, 20);
    EXPECT_DOUBLE_EQ(product("P1").cost, 2.5);
    EXPECT_EQ(stockRow("P2").toDouble(), 4);
}

TEST_F(ReceiptTest, TheOpenerIsGuardedByTheRightOfItsCommand) {
    // SetUp gives this operator no rights. Just the refusal is queued, so the receipt window must
    // not open.
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行采购进货操作！").icon(ui::Icon::Error);
    mainForm().runCommand("采购进货");
}

}  // namespace
