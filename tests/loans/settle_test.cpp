/*
 * Checks the two ways of settling an open loan line: taking goods back, and converting what is
 * still out into a sale. Some tests go through the windows, where onSettle opens the loan list,
 * clicks a button and hands over the settling window; others call SaveLoanReturn and SaveLoanSale
 * directly. Results are read back by SQL through small helpers that rely on the fixture's single
 * product, customer and loan line. Tests that loop over cases rebuild the database before each
 * one, because a saved settlement changes stock, money and the line itself.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/openers.h"
#include "app/session.h"
#include "data/numbering.h"
#include "db/error.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loanrows.h"
#include "loans/jhzxs.h"
#include "loans/khhh.h"
#include "loans/khjhgl.h"
#include "loans/loansettle.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"

namespace {

using loanrows::addLoanLine;

// The question asked before a settlement is saved. The tests must answer it with Ok for the save
// to go on.
const QString kConfirm = QStringLiteral("单据保存后不能再修改，是否确认保存！");

// 乙客户 (receivable 40) borrowed 5 of P1 at 2 today from 主仓库, where 10 are left; the product's total is 10
// and its preset sale price 2.5.
class LoanSettleTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        loanrows::addEmployee(conn(), "张三");
        loanrows::addCustomer(conn(), "乙客户", "王五", "", 40, "");
        loanrows::addProduct(conn(), "P1", "螺丝", 2, 10);
        // The sold totals start at 7 and 70 instead of zero, so that the conversion test can tell
        // an untouched total from one that was reset or raised.
        conn().exec("update [商品信息] set [预设售价]=2.5,[销售总数]=7,[销售总额]=70");
        loanrows::addStock(conn(), "P1", "主仓库", 10);
        today = dateText(QDate::currentDate());
        addLoanLine(conn(), "乙客户", today, "JH0001", "P1", "螺丝", 5, 2);
    }

    // Returns the first column of the first row. Without a row it gives -999, so that a missing
    // row is not mistaken for a real zero.
    double number(const QString& sql, const db::Params& p = {}) {
        const auto r = conn().readRow(sql, p);
        return r ? (*r)[0].toDouble() : -999;
    }
    int count(const QString& table) { return int(number("select count(*) from [" + table + "]")); }
    // Has no condition, so it is meaningful only while the table holds a single loan line;
    // lineAmount() and key() depend on the same thing.
    double outstanding() { return number("select [借出数量] from [借货单明细]"); }
    double lineAmount() { return number("select [总金额] from [借货单明细]"); }
    double stockRow() { return number("select [数量] from [商品库存] where [商品编号]='P1' and [收货仓库]='主仓库'"); }
    double productStock() { return number("select [库存数量] from [商品信息] where [商品编号]='P1'"); }
    double receivable() { return number("select [我方应收金额] from [客户] where [客户名称]='乙客户'"); }
    double cash() { return number("select [累计余额] from [帐户信息] where [现金及银行]='现金'"); }
    int sales() { return int(number("select count(*) from [现金银行明细] where [单据类型]='商品销售'")); }
    qint64 key() { return qint64(number("select [编号] from [借货单明细]")); }

    // Opens the loan management window, clicks `button` on its first line and hands the settling window to
    // `steps`.
    template <class W>
    void onSettle(QPushButton* TkhjhglForm::*button, const std::function<void(W&)>& steps) {
        // The handlers nest as the windows do: the outer one runs once the list is open, and the
        // inner one is registered just before the click that opens the settling window. That click
        // returns when the settling window has closed, so the values read after it show the
        // refreshed list.
        ui.onModal<TkhjhglForm>([&, button](TkhjhglForm& list) {
            ui.onModal<W>([&](W& w) { steps(w); });
            (list.*button)->click();
            listedAfter = dm().ADOQ_khjhdmx.recordCount();
            labelAfter = list.Label4->text();
            list.SpeedButton7->click();
        });
        app::runOpener("客户借货管理");
    }

    void takeBack(const QString& quantity, const QString& handler = "张三") {
        onSettle<TkhhhForm>(&TkhjhglForm::SpeedButton2, [&](TkhhhForm& w) {
            w.ComboBox1->setCurrentText(handler);
            w.Edit2->setText(quantity);
            w.BitBtn1->click();
            // A successful save closes the window by itself; after a refusal it is still open and
            // has to be left by hand, or the list would never get control back.
            if (w.isVisible()) w.BitBtn2->click();
        });
    }

    QString today;
    int listedAfter = -1;   // the loan list's rows and Label4 once the settling window has closed
    QString labelAfter;
    ScriptedUi ui;
};

TEST_F(LoanSettleTest, TakeBackOpensWithTheLineAndItsWholeOutstandingQuantity) {
    addLoanLine(conn(), "乙客户", "2001-01-01", "JH0000", "P2", "螺母", 4, 1);   // outside the period
    onSettle<TkhhhForm>(&TkhjhglForm::SpeedButton2, [&](TkhhhForm& w) {
        EXPECT_EQ(w.windowTitle(), "新增还货");
        EXPECT_EQ(w.Label15->text(), "乙客户");
        EXPECT_EQ(w.Label16->text(), "主仓库");
        EXPECT_EQ(w.Label17->text(), "P1");
        EXPECT_EQ(w.Label19->text(), today);
        EXPECT_EQ(w.Label20->text(), "5");
        EXPECT_EQ(w.Label21->text(), "JH0001");
        EXPECT_EQ(w.Edit2->text(), "5");
        // No handler is preselected, so the operator has to choose one before saving.
        EXPECT_EQ(w.ComboBox1->currentIndex(), -1);
        EXPECT_EQ(w.Label2->text(), "单号：" + NextDocumentNumber(conn(), DocumentFamily::LoanReturn, QDate::currentDate()));
        // The line from 2001 falls outside the list's period, yet it counts here along with
        // today's: P1 and P2 make two.
        EXPECT_EQ(dm().ADODS_wghsp.recordCount(), 2);   // every product the customer holds, of any date
        w.BitBtn2->click();
    });
    EXPECT_EQ(count("还货单明细"), 0);
}

TEST_F(LoanSettleTest, TakeBackTakesWhatIsOutAndRefusesAnythingElse) {
    struct Case {
        const char* typed;
        const char* refusal;   // nullptr: saved
    } cases[] = {
        {"5", nullptr},
        {"2", nullptr},
        {"8", "还货数量不能大于借货数量！"},
        {"0", "还货数量必须大于0！"},
        {"-2", "还货数量必须大于0！"},
        {"-", "还货数量不正确，请重新输入！"},
        {".", "还货数量不正确，请重新输入！"},
        {"", "还货数量不能为空！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // Rebuilds the database by hand, since a saved case would leave less out for the next one.
        // The scripted ui is a member and lives on across the cases.
        TearDown();
        SetUp();
        // A refused quantity is expected to bring its own message and no confirmation question; an
        // accepted one brings the question alone.
        if (c.refusal)
            ui.expectMessage(QString::fromUtf8(c.refusal));
        else
            ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
        takeBack(QString::fromUtf8(c.typed));
        ui.verify();
        const double q = c.refusal ? 0 : QString::fromUtf8(c.typed).toDouble();
        EXPECT_EQ(count("还货单明细"), c.refusal ? 0 : 1);
        // Typing 2 leaves 5 - 2 = 3 out, worth 10 - 2 * 2 = 6 at the loan price, and raises both
        // the warehouse row and the product total to 12. The receivable stays at 40, because a
        // take-back moves goods and no money.
        EXPECT_DOUBLE_EQ(outstanding(), 5 - q);
        EXPECT_DOUBLE_EQ(lineAmount(), 10 - 2 * q);
        EXPECT_DOUBLE_EQ(stockRow(), 10 + q);
        EXPECT_DOUBLE_EQ(productStock(), 10 + q);
        EXPECT_DOUBLE_EQ(receivable(), 40);
        if (!c.refusal) {
            EXPECT_DOUBLE_EQ(number("select [数量] from [还货单明细]"), q);
            EXPECT_DOUBLE_EQ(number("select [总金额] from [还货单明细]"), 2 * q);
            // The list is read again: a closed line leaves it.
            EXPECT_EQ(listedAfter, q == 5 ? 0 : 1);
            // The label names the current line's customer and product, and is empty once the last
            // line has gone.
            EXPECT_EQ(labelAfter, q == 5 ? QString() : QStringLiteral("乙客户：螺丝"));
        }
    }
}

TEST_F(LoanSettleTest, TakeBackIsCheckedAgainstTheLineAsStoredAtTheSave) {
    onSettle<TkhhhForm>(&TkhjhglForm::SpeedButton2, [&](TkhhhForm& w) {
        // Changes the row behind the open window, which goes on showing 5. The typed 5 must then
        // be measured against the stored 3.
        conn().exec("update [借货单明细] set [借出数量]=3");   // another take-back meanwhile
        w.ComboBox1->setCurrentText("张三");
        ui.expectMessage("还货数量不能大于借货数量！");
        w.BitBtn1->click();   // Edit2 still says 5
        w.BitBtn2->click();
    });
    EXPECT_EQ(count("还货单明细"), 0);
    LoanReturnEntry e{key(), today, "4", "张三", "超级用户", ""};
    // The save makes the same check without the window: 4 is more than the 3 still out, so it
    // throws.
    EXPECT_THROW(SaveLoanReturn(conn(), e), db::Error);
}

TEST_F(LoanSettleTest, TakeBackAmountsAreExactDecimals) {
    conn().exec("delete from [借货单明细]");
    addLoanLine(conn(), "乙客户", today, "JH0002", "P1", "螺丝", 0.3, 0.125);
    // Replaces the quantity and amount just stored but keeps the price of 0.125, so the line holds
    // 2 * 0.125 = 0.25.
    conn().exec("update [借货单明细] set [借出数量]=2,[总金额]=0.25");
    LoanReturnEntry e{key(), today, "1", "张三", "超级用户", ""};
    SaveLoanReturn(conn(), e);
    EXPECT_DOUBLE_EQ(number("select [总金额] from [还货单明细]"), 0.12);   // 12.5 cents to the even 12
    // The return row is rounded to cents while the loan line is reduced by the unrounded 0.125.
    // Taking the rounded 0.12 off instead would leave 0.13, and the remainder would drift from
    // quantity times price.
    EXPECT_EQ(lineAmount(), 0.125);                                        // falls by exactly 0.125

    conn().exec("update [借货单明细] set [借出数量]=0.3,[总金额]=0.3,[单价]=1");
    // In binary floating point 0.3 - 0.1 - 0.2 does not come out as zero. The exact comparisons
    // below therefore fail if the amounts are subtracted as doubles, and a line that is fully
    // returned would still look open.
    for (const char* q : {"0.1", "0.2"}) {
        e.quantity = q;
        SaveLoanReturn(conn(), e);
    }
    EXPECT_EQ(outstanding(), 0.0);
    EXPECT_EQ(lineAmount(), 0.0);
    // 10 at the start, plus 1 from the first take-back, plus 0.1 and 0.2.
    EXPECT_EQ(productStock(), 11.3);
}

TEST_F(LoanSettleTest, TakeBackMakesAMissingStockRowAtTheLoansPrice) {
    conn().exec("delete from [商品库存]");
    LoanReturnEntry e{key(), today, "2", "张三", "超级用户", ""};
    SaveLoanReturn(conn(), e);
    // The new stock row holds just the 2 returned, takes its price from the loan, and has an
    // opening stock of 0, since these goods were not there at the start.
    EXPECT_DOUBLE_EQ(stockRow(), 2);
    EXPECT_DOUBLE_EQ(number("select [单价] from [商品库存]"), 2);
    EXPECT_DOUBLE_EQ(number("select [期初库存] from [商品库存]"), 0);
}

TEST_F(LoanSettleTest, TakeBackAndConversionShareTheReturnNumbers) {
    addLoanLine(conn(), "乙客户", today, "JH0002", "P1", "螺丝", 4, 2);
    const QDate d = QDate::currentDate();
    // The fixture's line was inserted first and has the lower key. It is settled in two parts, 2
    // and then 1 of its 5, with the other line's conversion in between.
    const qint64 first = qint64(number("select min([编号]) from [借货单明细]"));
    const qint64 second = qint64(number("select max([编号]) from [借货单明细]"));
    const QString hh1 = SaveLoanReturn(conn(), {first, today, "2", "张三", "超级用户", ""});
    const LoanSaleNumbers n = SaveLoanSale(conn(), {second, today, 2.5, 10, "张三", "超级用户", ""});
    const QString hh3 = SaveLoanReturn(conn(), {first, today, "1", "张三", "超级用户", ""});
    EXPECT_EQ(hh1, NumberAfter("HH", d, {}));
    // A conversion also writes a return row and so uses up an HH number: the take-back after it
    // gets the third number of the day, not the second. Its XS number comes from a separate
    // series.
    EXPECT_EQ(n.returnNumber, NumberAfter("HH", d, hh1));
    EXPECT_EQ(hh3, NumberAfter("HH", d, n.returnNumber));
    EXPECT_EQ(n.saleNumber, NumberAfter("XS", d, {}));
}

TEST_F(LoanSettleTest, SettlingWithNoLineListedDoesNothing) {
    conn().exec("delete from [借货单明细]");
    ui.onModal<TkhjhglForm>([](TkhjhglForm& list) {
        list.SpeedButton2->click();
        list.SpeedButton3->click();
        list.SpeedButton7->click();
    });
    app::runOpener("客户借货管理");
    EXPECT_TRUE(ui.texts().isEmpty());
    // The list itself is the one window that opened; neither button brought up a settling window.
    EXPECT_EQ(ui.modals().size(), 1u);
}

TEST_F(LoanSettleTest, SavesRefuseWhatCannotBeSettledAndWriteNothing) {
    struct Case {
        const char* name;
        const char* setup;
        bool sale;
        const char* message;
    } cases[] = {
        {"take-back, product gone", "delete from [商品信息]", false, "商品编号为“P1”的商品已不存在，不能保存！"},
        {"take-back, line settled", "update [借货单明细] set [借出数量]=0", false, "该借货记录已结清或已不存在！"},
        {"take-back, line gone", "delete from [借货单明细]", false, "该借货记录已结清或已不存在！"},
        {"sale, line settled", "update [借货单明细] set [借出数量]=0", true, "该借货记录已结清或已不存在！"},
        {"sale, less than nothing out", "update [借货单明细] set [借出数量]=-3", true,
         "该借货记录的借货数量小于0，不能转为销售！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The key is read before the setup statement runs, because one of the cases deletes the
        // line it belongs to.
        const qint64 k = key();
        conn().exec(QString::fromUtf8(c.setup));
        try {
            if (c.sale)
                SaveLoanSale(conn(), {k, today, 2.5, 10, "张三", "超级用户", ""});
            else
                SaveLoanReturn(conn(), {k, today, "2", "张三", "超级用户", ""});
            // Reached only if the save did not throw. It records a failure and lets the remaining
            // cases run.
            ADD_FAILURE() << "saved";
        } catch (const db::Error& e) {
            EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
        }
        // A refusal must leave no trace: no return row, no sale number, no document header, and
        // stock and cash as they were.
        for (const char* table : {"还货单明细", "销售单号", "单据汇总"}) EXPECT_EQ(count(table), 0) << table;
        EXPECT_DOUBLE_EQ(stockRow(), 10);
        EXPECT_DOUBLE_EQ(cash(), 0);
    }
}

// ---- the conversion

TEST_F(LoanSettleTest, ConversionBooksTheUnpaidPartAndMovesNoStock) {
    conn().exec("update [借货单明细] set [借出数量]=4,[总金额]=8");
    struct Case {
        double paid, receivableChange, cashChange, debt;
    } cases[] = {{10, 0, 10, 0}, {6, 4, 6, 4}, {0, 10, 0, 10}, {12, -2, 12, -2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paid);
        TearDown();
        SetUp();
        // SetUp has put the line back to 5, so the quantity of 4 is set again. Its amount of 8 is
        // at the loan price of 2, while the sale goes by the preset sale price of 2.5.
        conn().exec("update [借货单明细] set [借出数量]=4,[总金额]=8");
        ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
        onSettle<TjhzxsForm>(&TkhjhglForm::SpeedButton3, [&](TjhzxsForm& w) {
            EXPECT_EQ(w.windowTitle(), "新增借货转销售");
            EXPECT_DOUBLE_EQ(w.CurrencyEdit1->value(), 2.5);
            EXPECT_DOUBLE_EQ(w.CurrencyEdit2->value(), 10);
            EXPECT_DOUBLE_EQ(w.CurrencyEdit3->value(), 10);
            w.ComboBox1->setCurrentText("张三");
            // The blanks around the remark are trimmed. The sale and the return add their own
            // wording after it, and the cash row stores it alone.
            w.Edit1->setText(" 备 ");
            w.CurrencyEdit3->setValue(c.paid);
            w.BitBtn1->click();
        });
        ui.verify();
        EXPECT_DOUBLE_EQ(receivable(), 40 + c.receivableChange);
        EXPECT_DOUBLE_EQ(cash(), c.cashChange);
        // With nothing paid no cash row is written at all, not even one of zero.
        EXPECT_EQ(sales(), c.paid != 0 ? 1 : 0);
        // The database is fresh, so the sale must have taken the first XS number of the day.
        const QString xs = NumberAfter("XS", QDate::currentDate(), {});
        const auto h = conn().readRow("select [状态],[应付金额],[实付金额],[欠款金额],[优惠金额],[备注],[业务类型],[单据说明],"
                                      "[销售类型],[单据类型],[客户对象],[仓库名称],[退货] from [单据汇总] where [单据号]=:x",
                                      {{"x", xs}});
        ASSERT_TRUE(h);
        EXPECT_EQ((*h)[0].toString(), "已审核");
        EXPECT_DOUBLE_EQ((*h)[1].toDouble(), 10);
        EXPECT_DOUBLE_EQ((*h)[2].toDouble(), c.paid);
        EXPECT_DOUBLE_EQ((*h)[3].toDouble(), c.debt);
        EXPECT_DOUBLE_EQ((*h)[4].toDouble(), 0);
        EXPECT_EQ((*h)[5].toString(), "备 销售：借货转销售");
        EXPECT_EQ(QStringList({(*h)[6].toString(), (*h)[7].toString(), (*h)[8].toString(), (*h)[9].toString()}),
                  QStringList({"商品销售", "销售付款", "商品销售付款", "销售单"}));
        EXPECT_EQ((*h)[10].toInt(), 2);
        EXPECT_EQ((*h)[11].toString(), "主仓库");
        EXPECT_EQ(count("销售单号"), 1);
        const auto l = conn().readRow("select [单价],[数量],[总金额],[折扣率],[规格型号],[颜色],[单位] from [单据明细]");
        ASSERT_TRUE(l);
        EXPECT_EQ(QVariantList({(*l)[0], (*l)[1], (*l)[2], (*l)[3]}), QVariantList({2.5, 4.0, 10.0, 1.0}));
        EXPECT_EQ(QStringList({(*l)[4].toString(), (*l)[5].toString(), (*l)[6].toString()}),
                  QStringList({"M6", "红", "个"}));
        const auto r = conn().readRow("select [单价],[数量],[总金额],[备注] from [还货单明细]");
        ASSERT_TRUE(r);
        // The return row that closes the loan carries the sale price of 2.5, not the loan's 2, so
        // its total equals the sale's 10.
        EXPECT_DOUBLE_EQ((*r)[0].toDouble(), 2.5);
        EXPECT_DOUBLE_EQ((*r)[2].toDouble(), 10);
        EXPECT_EQ((*r)[3].toString(), "备 还货：借货转销售");
        if (c.paid != 0) {
            EXPECT_EQ(number("select count(*) from [现金银行明细] where [备注]='备' and [单据类型]='商品销售'"), 1);
        }
        // The conversion entry has no quantity: it settles whatever is still out, so the line ends
        // at exactly zero.
        EXPECT_EQ(outstanding(), 0.0);
        EXPECT_EQ(lineAmount(), 0.0);
        // The goods left at the loan: stock and the sold totals stay.
        EXPECT_DOUBLE_EQ(stockRow(), 10);
        EXPECT_DOUBLE_EQ(productStock(), 10);
        EXPECT_DOUBLE_EQ(number("select [销售总数] from [商品信息]"), 7);
        EXPECT_DOUBLE_EQ(number("select [销售总额] from [商品信息]"), 70);
    }
}

TEST_F(LoanSettleTest, ConversionAmountDueIsInCentsAndFollowsThePrice) {
    struct Case {
        double quantity, price, due;
    } cases[] = {{1, 0.125, 0.12}, {2, 1.125, 2.25}, {4, 2.5, 10}, {3, 0.1, 0.3}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(LoanSaleDue(c.quantity, c.price), c.due) << c.quantity << c.price;

    conn().exec("update [借货单明细] set [借出数量]=1");
    conn().exec("update [商品信息] set [预设售价]=0.125");
    onSettle<TjhzxsForm>(&TkhjhglForm::SpeedButton3, [&](TjhzxsForm& w) {
        EXPECT_DOUBLE_EQ(w.CurrencyEdit2->value(), 0.12);
        w.CurrencyEdit3->setValue(0.05);
        w.CurrencyEdit1->setText("3");   // typing a new price sets the paid amount back to the due
        // One piece is out, so the due is 1 * 3, and the 0.05 entered before is overwritten.
        EXPECT_DOUBLE_EQ(w.CurrencyEdit2->value(), 3);
        EXPECT_DOUBLE_EQ(w.CurrencyEdit3->value(), 3);
        w.BitBtn2->click();
    });
    EXPECT_EQ(count("单据汇总"), 0);
}

TEST_F(LoanSettleTest, ConversionRefusedWritesNothing) {
    struct Case {
        const char* name;
        const char* setup;
        double paid;
        const char* message;
    } cases[] = {
        {"product gone", "delete from [商品信息]", 10, "商品编号为“P1”的商品已不存在，不能保存！"},
        {"customer gone", "delete from [客户]", 10, nullptr},
        {"no cash account", "delete from [帐户信息]", 10, "帐户“现金”不存在，单据不能过帐！"},
        {"failure at the loan line",
         "create trigger [stop] before update on [借货单明细] begin select raise(abort, 'injected'); end", 6, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        conn().exec(QString::fromUtf8(c.setup));
        // In the case without a customer this reads -999 both before and after, so the comparison
        // still holds.
        const double before = receivable();
        try {
            SaveLoanSale(conn(), {key(), today, 2.5, c.paid, "张三", "超级用户", ""});
            ADD_FAILURE() << "saved";
        } catch (const db::Error& e) {
            // Cases without a message check only that the save is refused, not how the refusal is
            // worded.
            if (c.message) {
                EXPECT_EQ(e.text(), QString::fromUtf8(c.message));
            }
        }
        for (const char* table : {"还货单明细", "销售单号", "单据明细", "单据汇总"}) EXPECT_EQ(count(table), 0) << table;
        EXPECT_EQ(sales(), 0);
        EXPECT_DOUBLE_EQ(receivable(), before);
        EXPECT_DOUBLE_EQ(outstanding(), 5);
    }
}

TEST_F(LoanSettleTest, ConversionWindowShowsARefusalAndStaysOpen) {
    conn().exec("delete from [客户]");
    ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
    // The loan line outlives its customer, so the window opens as usual and the refusal comes
    // after the confirmation. The message is matched by the customer's name alone.
    ui.expectMessageContaining("乙客户");
    onSettle<TjhzxsForm>(&TkhjhglForm::SpeedButton3, [&](TjhzxsForm& w) {
        w.ComboBox1->setCurrentText("张三");
        w.BitBtn1->click();
        EXPECT_TRUE(w.isVisible());
        w.BitBtn2->click();
    });
    ui.verify();
    EXPECT_EQ(count("单据汇总"), 0);
    EXPECT_DOUBLE_EQ(outstanding(), 5);
}

TEST_F(LoanSettleTest, SettlingRefusesAnEmptyHandler) {
    ui.expectMessage("经办人不能为空！");
    // The quantity of 2 would be accepted, so the empty handler is the sole reason for the
    // refusal.
    takeBack("2", "");
    ui.expectMessage("经办人不能为空！");
    onSettle<TjhzxsForm>(&TkhjhglForm::SpeedButton3, [&](TjhzxsForm& w) {
        w.BitBtn1->click();
        w.BitBtn2->click();
    });
    ui.verify();
    EXPECT_EQ(count("还货单明细"), 0);
}

}  // namespace
