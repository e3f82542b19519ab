/*
 * Drives the purchase-return window from entry to posting, and its list of earlier returns,
 * against a test database. A test scripts the dialogs and messages first, then opens the window
 * through its opener or through LoadReceiptForReturn, and the steps run while it is modal. Lines
 * collect in a working table shared through korvexsDMForm().ADODS_tmpdj. Saving turns them into a
 * document with negative quantities and amounts and moves stock, cost, payable and cash. Results
 * are read back by SQL, so most expected numbers depend on the opening figures in
 * ReturnTest::SetUp.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <set>

#include "app/bcxw.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "data/numbering.h"
#include "data/tradedoc.h"
#include "harness/purchaserows.h"
#include "harness/replaced.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgth.h"
#include "purchasing/cgthgjcx.h"
#include "purchasing/cgthxgsp.h"
#include "purchasing/cgthzjsp.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// Kept in one place because several tests expect this exact question. Tests that don't care about
// its wording use answerNext instead.
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";

struct Pick {
    QString code;
    QString quantity;
    QString price;   // empty keeps the offered price
};

class ReturnTest : public SchemaDbTest {
protected:
    // Opening figures for the expected results: 100 owed to 甲供货商, 1000 in cash, 10 of P1 at cost 5
    // with a last purchase price of 4.5, and 5 of P2 at cost 8. Both products also have a stock
    // row in 主仓库. The openers must be registered here, since withReturn starts the window by its
    // opener name.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        using namespace purchaserows;
        addEmployee(conn(), "张三");
        addSupplier(conn(), "甲供货商", "020-5678", "广州路2号", 100);
        addSupplier(conn(), "乙供货商", "", "", 0);
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        addProduct(conn(), "P1", "螺丝", 10, 5, 4.5);
        addStockRow(conn(), "P1", "主仓库", 10);
        addProduct(conn(), "P2", "螺母", 5, 8, 8);
        addStockRow(conn(), "P2", "主仓库", 5);
        // A fixed old date makes it visible if a return were to change the date of the last
        // purchase.
        conn().exec("update [商品信息] set [进货日期]='2020-01-02'");
    }

    QString today() const { return dateText(QDate::currentDate()); }

    // The script is registered before the opener runs, because the opener returns only after the
    // modal window has closed. Dialogs that the steps will raise have to be scripted before this
    // call or inside the steps.
    void withReturn(const std::function<void(TcgthForm&)>& steps) {
        ui.onModal<TcgthForm>([steps](TcgthForm& w) { steps(w); });
        app::runOpener("采购退货");
    }

    // Products chosen in the add-items window, each confirmed in the line dialog, then handed over.
    void scriptAddItems(const std::vector<Pick>& picks) {
        ui.onModal<TcgthzjspForm>([picks](TcgthzjspForm& w) {
            EXPECT_EQ(w.windowTitle(), "增加商品（采购退货）");
            EXPECT_FALSE(w.CheckBox1->isVisibleTo(&w));
            EXPECT_EQ(w.PageControl1->count(), 2);   // no "最近进货"
            for (const Pick& p : picks) {
                // A failed ASSERT leaves only this lambda, not the test, so the remaining picks
                // and the handing over are then skipped.
                ASSERT_TRUE(w.productList().locate("商品编号", p.code)) << p.code.toStdString();
                w.BitBtn1->click();
            }
            w.BitBtn4->click();
        });
        // One script per pick, in the same order, because each BitBtn1 click above opens a line
        // dialog of its own.
        for (const Pick& p : picks)
            ui.onModal<TcgthxgspForm>([p](TcgthxgspForm& d) {
                d.Edit1->setText(p.quantity);
                if (!p.price.isEmpty()) d.CurrencyEdit1->setText(p.price);
                d.BitBtn1->click();
            });
    }

    // Working lines written straight into the table while the window shows.
    void putLines(TcgthForm& w, const std::vector<WorkingLine>& lines) {
        // The sum covers the lines of this call only. It equals the whole table because the tests
        // call this once per window, before other lines are there.
        double sum = 0;
        for (const WorkingLine& l : lines) {
            AppendWorkingLine(conn(), WorkingTable::Lines, l);
            sum += l.amount;
        }
        // The rows were written behind the dataset's back, so it must be refreshed before the
        // window is told that its lines have changed.
        korvexsDMForm().ADODS_tmpdj.refresh();
        w.LinesChanged(sum);
    }
    static WorkingLine line(const QString& code, double price, double qty, double amount) {
        WorkingLine l;
        l.productCode = code;
        l.productName = code;
        l.price = price;
        l.quantity = qty;
        l.amount = amount;
        return l;
    }

    // An audited receipt of P1 10 × 6 and P2 5 × 8, due 100, saved and posted.
    QString saveReceipt(double paid, double debt, double discount) {
        // The receipt is saved without setting a state, unlike the pending ones of the audit
        // tests, so it is posted at once: P1 goes up by 10, the debt is added to the payable and
        // the paid amount leaves the cash account.
        TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
        h.date = today();
        h.party = "甲供货商";
        h.warehouse = "主仓库";
        h.handler = "张三";
        h.operatorName = "超级用户";
        h.due = 100;
        h.paid = paid;
        h.debt = debt;
        h.discount = discount;
        h.remark = "三月货";
        std::vector<TradeLine> lines(2);
        // P2 is stored before P1 on purpose, so that a test can see the loader sorting by code.
        // The last four values are price, discount rate, quantity and amount.
        lines[0] = {{}, "P2", "螺母", "规格", "红", "个", 8, 1, 5, 40};
        lines[1] = {{}, "P1", "螺丝", "规格", "红", "个", 6, 1, 10, 60};
        return SaveTradeDocument(conn(), h, lines);
    }

    // Callers pass positive figures and the document stores them negated. With 8 due and 3
    // refunded the debt becomes 3 − 8 = -5, which lowers what we owe the supplier. The quantity
    // must not be zero, as the price is worked out from it.
    QString saveReturn(const QString& supplier, const QString& date, const QString& warehouse, double due, double refund,
                       const QString& code, double qty, const QString& operatorName = "超级用户") {
        TradeHeader h = makeTradeHeader(TradeKind::PurchaseReturn);
        h.date = date;
        h.party = supplier;
        h.warehouse = warehouse;
        h.handler = "张三";
        h.operatorName = operatorName;
        h.due = -due;
        h.paid = -refund;
        h.debt = refund - due;
        std::vector<TradeLine> lines(1);
        lines[0] = {{}, code, code == "P1" ? "螺丝" : "螺母", "规格", "红", "个", due / qty, 1, -qty, -due};
        return SaveTradeDocument(conn(), h, lines);
    }

    double stock(const QString& code) {
        return conn().scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
    }
    double cost(const QString& code) {
        return conn().scalar("select [成本价] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
    }
    double stockRow(const QString& code) {
        return conn().scalar("select [数量] from [商品库存] where [商品编号]=:c and [收货仓库]='主仓库'", {{"c", code}})
            .toDouble();
    }
    double payable() { return conn().scalar("select [我方应付金额] from [供货商] where [供货商名称]='甲供货商'").toDouble(); }
    double cash() { return conn().scalar("select [累计余额] from [帐户信息] where [现金及银行]='现金'").toDouble(); }
    // Receipts are kept in the same table, so this and header() select by the type of business.
    int returns() { return conn().scalar("select count(*) from [单据汇总] where [业务类型]='采购退货'").toInt(); }
    QVariant header(const QString& column) {
        return conn().scalar("select [" + column + "] from [单据汇总] where [业务类型]='采购退货'");
    }

    // Compares with the figures of SetUp, so it fits only tests that have saved no document
    // before. The check on 退货单号 makes sure that a refused save uses up no number either.
    void expectNothingWritten() {
        EXPECT_EQ(returns(), 0);
        EXPECT_EQ(conn().scalar("select count(*) from [退货单号]").toInt(), 0);
        EXPECT_EQ(conn().scalar("select count(*) from [单据明细]").toInt(), 0);
        EXPECT_EQ(stock("P1"), 10);
        EXPECT_EQ(payable(), 100);
        EXPECT_EQ(cash(), 1000);
    }

    // The warehouse is left as the window proposes it, which is 主仓库. Supplier and handler are the
    // two fields a save still needs.
    void enter(TcgthForm& w) {
        w.Edit1->setText("甲供货商");
        w.ComboBox2->setCurrentText("张三");
    }

    ScriptedUi ui;
};

// ---- saving

TEST_F(ReturnTest, ATwoLineReturnRefundedInPartPostsStockCostPayableAndCash) {
    // The empty price for P2 keeps the offered 8, so the lines come to 2 × 6 + 1 × 8 = 20.
    scriptAddItems({{"P1", "2", "6"}, {"P2", "1", ""}});
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok).icon(ui::Icon::Question);
    ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
    QString shownBefore, shownAfter;
    withReturn([&](TcgthForm& w) {
        EXPECT_EQ(w.Edit1->text(), "普通供货商");
        EXPECT_FALSE(w.Panel3->isVisibleTo(&w));
        enter(w);
        w.Edit2->setText("退回次品");
        w.BitBtn1->click();
        EXPECT_EQ(w.CurrencyEdit1->value(), 20);   // 12 + 8
        EXPECT_EQ(w.CurrencyEdit2->value(), 20);
        // Refunding 15 of 20 leaves 5 open. The difference is booked as debt without a question.
        w.CurrencyEdit2->setText("15");
        shownBefore = w.Label2->text();
        w.BitBtn3->click();
        shownAfter = w.Label2->text();
        // A save empties amounts, remark and lines for the next return but keeps supplier and
        // handler.
        EXPECT_EQ(w.CurrencyEdit1->value(), 0);
        EXPECT_EQ(w.CurrencyEdit2->value(), 0);
        EXPECT_EQ(w.Edit2->text(), "");
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 0);
        EXPECT_EQ(w.Edit1->text(), "甲供货商");
        EXPECT_EQ(w.ComboBox2->currentText(), "张三");
    });
    const QString next = NextDocumentNumber(conn(), DocumentFamily::PurchaseReturn, QDate::currentDate());
    EXPECT_TRUE(shownBefore.startsWith("单号：CT"));
    // The window showed the first number of the day. It is rebuilt from the number that is next
    // after the save by putting 0001 in place of the last four digits, so the test needs no fixed
    // date.
    EXPECT_EQ(shownBefore, "单号：" + next.left(next.size() - 4) + "0001");
    EXPECT_EQ(shownAfter, "单号：" + next);
    // Cuts off the three characters of "单号：".
    const QString number = shownBefore.mid(3);
    EXPECT_EQ(header("单据号").toString(), number);
    EXPECT_EQ(header("状态").toString(), "已审核");
    // A return is stored with negative amounts: -20 due and -15 paid leave -5 as debt.
    EXPECT_EQ(header("应付金额").toDouble(), -20);
    EXPECT_EQ(header("实付金额").toDouble(), -15);
    EXPECT_EQ(header("欠款金额").toDouble(), -5);
    EXPECT_EQ(header("优惠金额").toDouble(), 0);
    EXPECT_EQ(header("单据说明").toString(), "退货返还");
    EXPECT_EQ(header("单据类型").toString(), "退货单");
    EXPECT_EQ(header("原始单号").toString(), "");
    EXPECT_EQ(header("备注").toString(), "退回次品");
    EXPECT_EQ(header("客户对象").toInt(), 1);
    EXPECT_EQ(conn().scalar("select [开单日期] from [退货单号]").toString(), today());
    const auto lines = ReadTradeLines(conn(), number);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].productCode, "P1");
    EXPECT_EQ(lines[0].price, 6);
    EXPECT_EQ(lines[0].discountRate, 1);
    EXPECT_EQ(lines[0].quantity, -2);
    EXPECT_EQ(lines[0].amount, -12);
    EXPECT_EQ(lines[1].quantity, -1);
    EXPECT_EQ(lines[1].amount, -8);

    EXPECT_EQ(stock("P1"), 8);
    EXPECT_DOUBLE_EQ(cost("P1"), 4.75);   // (50 − 12) / 8
    EXPECT_EQ(stockRow("P1"), 8);
    EXPECT_EQ(stock("P2"), 4);
    // The unit goes back at its own cost: (40 − 8) / 4 is again 8.
    EXPECT_EQ(cost("P2"), 8);
    // A return lowers stock and cost but must leave the last purchase price and date as they were.
    EXPECT_EQ(conn().scalar("select [最近进价] from [商品信息] where [商品编号]='P1'").toDouble(), 4.5);
    EXPECT_EQ(conn().scalar("select [进货日期] from [商品信息] where [商品编号]='P1'").toString(), "2020-01-02");
    EXPECT_EQ(payable(), 95);   // the 5 not refunded comes off what we owe
    EXPECT_EQ(cash(), 1015);
    EXPECT_EQ(conn().scalar("select [金额] from [现金银行明细] where [单据类型]='采购退货'").toDouble(), 15);
}

TEST_F(ReturnTest, TheCostIsAveragedDownLineByLineAndNeverBelowZero) {
    // The new cost is the stock's value less the value returned, divided by the pieces left, taken
    // line by line. The old cost is kept where that can't work: with nothing left there is nothing
    // to divide by, and 50 − 60 would give a negative cost.
    struct Case {
        const char* what;
        std::vector<WorkingLine> lines;
        double stock, cost;
    };
    const std::vector<Case> cases = {
        {"2 of 10 at 5 worth 12", {line("P1", 6, 2, 12)}, 8, 4.75},
        {"exactly the stock keeps the cost", {line("P1", 4, 10, 40)}, 0, 5},
        {"one product on two lines, the second from what the first wrote",
         {line("P1", 6, 2, 12), line("P1", 4, 2, 8)}, 6, 5},   // (8 × 4.75 − 8) / 6
        {"worth more than the stock's value keeps the cost", {line("P1", 30, 2, 60)}, 8, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The save of the case before has changed stock and cost, so both are set back to 10 at 5.
        conn().exec("update [商品信息] set [库存数量]=10,[成本价]=5 where [商品编号]='P1'");
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
        withReturn([&](TcgthForm& w) {
            enter(w);
            putLines(w, c.lines);
            w.BitBtn3->click();
        });
        // Verifying inside the loop ties a message that never came to the case that expected it.
        ui.verify();
        EXPECT_EQ(stock("P1"), c.stock);
        EXPECT_DOUBLE_EQ(cost("P1"), c.cost);
    }
}

TEST_F(ReturnTest, EachRefusalOfTheSaveWritesNothing) {
    // Each case starts from a window that could be saved and spoils one thing in it, so the
    // message can only come from that one check.
    struct Case {
        const char* name;
        std::function<void(TcgthForm&)> spoil;
        const char* message;
        ui::Icon icon;
    };
    // A supplier of blanks counts as empty. The deleted product is on the second line, so the
    // later check that P1 still has 10 in stock also shows that the first line was not posted
    // before the refusal.
    const std::vector<Case> cases = {
        {"no lines", [](TcgthForm&) { EmptyWorkingTable(korvexsDMForm().mainADOC, WorkingTable::Lines);
                                       korvexsDMForm().ADODS_tmpdj.refresh(); },
         "单据中没有业务发生不能保存！", ui::Icon::Error},
        {"no supplier", [](TcgthForm& w) { w.Edit1->setText("  "); }, "供货商名称不能为空！", ui::Icon::Error},
        {"no warehouse", [](TcgthForm& w) { w.ComboBox1->setCurrentIndex(-1); }, "出货仓库不能为空！", ui::Icon::Error},
        {"no handler", [](TcgthForm& w) { w.ComboBox2->setCurrentIndex(-1); }, "经办人不能为空！", ui::Icon::Error},
        {"unknown supplier", [](TcgthForm& w) { w.Edit1->setText("丙供货商"); }, "供货商名称不正确，请重新输入！",
         ui::Icon::Error},
        {"product deleted after entry",
         [this](TcgthForm&) { conn().exec("delete from [商品信息] where [商品编号]='P2'"); },
         "该行商品编号不正确，请核查！", ui::Icon::Warning},
        {"negative refund", [](TcgthForm& w) { w.CurrencyEdit2->setText("-1"); }, "实退金额不能为负数！", ui::Icon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.expectMessage(c.message).icon(c.icon);
        withReturn([&](TcgthForm& w) {
            enter(w);
            putLines(w, {line("P1", 6, 2, 12), line("P2", 8, 1, 8)});
            c.spoil(w);
            w.BitBtn3->click();
            // A refusal must leave the entered lines in place. They may be gone only in the case
            // that removed them itself.
            EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.isEmpty(), std::string(c.name) == "no lines");
            // reject() ends the window without the question that BitBtn4 asks while lines are
            // there, so no answer to it has to be scripted.
            static_cast<QDialog&>(w).reject();
        });
        ui.verify();
        expectNothingWritten();
        // One case has deleted P2 and the others have not. Deleting it first lets the product be
        // added again in either situation without a duplicate.
        conn().exec("delete from [商品信息] where [商品编号]='P2'");
        purchaserows::addProduct(conn(), "P2", "螺母", 5, 8, 8);
    }
}

TEST_F(ReturnTest, TheConfirmationCancelledWritesNothing) {
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Cancel);
    withReturn([&](TcgthForm& w) {
        enter(w);
        putLines(w, {line("P1", 6, 2, 12)});
        w.BitBtn3->click();
        // The line is still there, so the user can correct the return and save again.
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 1);
        static_cast<QDialog&>(w).reject();
    });
    expectNothingWritten();
}

TEST_F(ReturnTest, PrintingBeforeSavingShowsTheProposedNumberAndPositiveLines) {
    // The preview isn't scripted as a modal window. It is found as the top-level widget that was
    // not there before the click, which keeps previews of other tests from being taken for it.
    std::set<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets()) before.insert(top);
    TVornPreview* preview = nullptr;
    QString number;
    withReturn([&](TcgthForm& w) {
        enter(w);
        putLines(w, {line("P1", 6, 2, 12), line("P2", 8, 1, 8)});
        w.CurrencyEdit2->setText("15");
        number = w.Label2->text().mid(3);
        w.SpeedButton7->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.count(top))
                if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
        static_cast<QDialog&>(w).reject();
    });
    // This has to be an ASSERT, because the next line uses the pointer.
    ASSERT_NE(preview, nullptr);
    const report::Page& page = preview->document().pages[0];
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"采购退货单"});
    EXPECT_EQ(page.textsOf("QRLabel23"), QStringList{number});
    EXPECT_EQ(page.textsOf("QRLabel31"), QStringList{"贰拾元整"});
    EXPECT_EQ(page.textsOf("QRLabel32"), QStringList{"拾伍元整"});
    EXPECT_TRUE(page.textsOf("QRLabel44").isEmpty());   // no note before the save
    // The quantities print as entered. They turn negative only in the saved document.
    EXPECT_EQ(page.textsOf("QRDBText7"), (QStringList{"2", "1"}));
    // Printing must not save: the number on the page is only a proposal at this point.
    EXPECT_EQ(returns(), 0);
    preview->close();
}

// ---- the line dialog

TEST_F(ReturnTest, TheLineDialogChangesAWorkingLineAndRefusesQuantitiesThatAreNoneOrNegative) {
    // Both refusals are expected in the order of the clicks below, and the dialog stays open after
    // each of them.
    ui.expectMessage("“abc”不是有效的数量！").icon(ui::Icon::Error);
    ui.expectMessage("数量不能为负数！").icon(ui::Icon::Error);
    ui.onModal<TcgthxgspForm>([](TcgthxgspForm& d) {
        EXPECT_EQ(d.LineMode, kReturnWorkingLine);
        EXPECT_EQ(d.Label17->text(), "10");   // the warehouse's stock row
        EXPECT_EQ(d.Edit1->text(), "2");
        EXPECT_FALSE(d.PageControl1->isTabVisible(1));
        d.Edit1->setText("abc");
        d.BitBtn1->click();
        d.Edit1->setText("-1");
        d.BitBtn1->click();
        // The refused inputs must not have touched the working line, which still holds 2.
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.field("数量").toDouble(), 2);
        d.Edit1->setText("1");
        d.CurrencyEdit1->setText("5");
        d.BitBtn1->click();
    });
    withReturn([&](TcgthForm& w) {
        putLines(w, {line("P1", 4, 2, 8)});
        // The typed refund is there to be overwritten: when the lines change, the refund is set to
        // the new amount due, here 1 × 5 = 5.
        w.CurrencyEdit2->setText("1");
        w.SpeedButton5->click();
        auto& lines = korvexsDMForm().ADODS_tmpdj;
        EXPECT_EQ(lines.recordCount(), 1);
        EXPECT_EQ(lines.field("总金额").toDouble(), 5);
        EXPECT_EQ(w.CurrencyEdit1->value(), 5);   // 8 → 5
        EXPECT_EQ(w.CurrencyEdit2->value(), 5);
        static_cast<QDialog&>(w).reject();
    });
}

TEST_F(ReturnTest, BasketLinesArriveAfterTheWorkingLinesNumberedOn) {
    // P1 is picked twice and also stands in the working lines, yet nothing is merged. There are
    // five lines, and 8 + 8 + 6 + 8 + 6 = 36.
    scriptAddItems({{"P1", "1", "6"}, {"P2", "1", "8"}, {"P1", "1", "6"}});
    withReturn([&](TcgthForm& w) {
        putLines(w, {line("P1", 4, 2, 8), line("P2", 8, 1, 8)});
        w.BitBtn1->click();
        EXPECT_EQ(w.CurrencyEdit1->value(), 36);
        std::vector<int> serials;
        auto& lines = korvexsDMForm().ADODS_tmpdj;
        for (lines.first(); !lines.eof(); lines.next()) serials.push_back(lines.field("序号").toInt());
        EXPECT_EQ(serials, (std::vector<int>{1, 2, 3, 4, 5}));
        static_cast<QDialog&>(w).reject();
    });
}

// ---- leaving

TEST_F(ReturnTest, LeavingWithLinesAsksSaveLeaveOrStay) {
    struct Case {
        const char* what;
        // A pointer to member lets the table name the button to press. It is applied to the dialog
        // once that exists.
        QPushButton* TbcxwForm::*answer;
        bool saved, closed;
    };
    const Case cases[] = {
        {"1 saves and closes", &TbcxwForm::BitBtn1, true, true},
        {"2 leaves without saving", &TbcxwForm::BitBtn2, false, true},
        {"3 stays", &TbcxwForm::BitBtn3, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // returns() counts the whole table, so a document saved by an earlier case has to go
        // first.
        conn().exec("delete from [单据汇总]");
        conn().exec("delete from [单据明细]");
        ui.onModal<TbcxwForm>([&](TbcxwForm& f) { (f.*c.answer)->click(); });
        if (c.saved) ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
        bool closed = false;
        withReturn([&](TcgthForm& w) {
            enter(w);
            putLines(w, {line("P1", 6, 2, 12)});
            w.BitBtn4->click();
            // This must be read while the steps still run, because the window is closed in any
            // case when withReturn comes back.
            closed = !w.isVisible();
            if (!closed) static_cast<QDialog&>(w).reject();
        });
        ui.verify();   // no success message after a save on leaving
        EXPECT_EQ(closed, c.closed);
        EXPECT_EQ(returns(), c.saved ? 1 : 0);
    }
}

TEST_F(ReturnTest, LeavingWithoutLinesClosesAtOnce) {
    bool closed = false;
    withReturn([&](TcgthForm& w) {
        w.BitBtn4->click();
        closed = !w.isVisible();
    });
    EXPECT_TRUE(closed);
}

// ---- whole returns

TEST_F(ReturnTest, AWholeReceiptReturnedUnchangedUndoesItsPayableAndCash) {
    // The amount due is the receipt's 100 less its discount, and the refund is what was paid. So
    // 60 paid and 40 owed load as 100 and 60, while 90 paid with 10 off loads as 90 and 90,
    // leaving no debt.
    struct Case {
        const char* what;
        double paid, debt, discount;
        double due, refund;   // loaded
    };
    const Case cases[] = {
        {"in debt: 100, 60 paid, 40 owed", 60, 40, 0, 100, 60},
        {"with a discount: 100, 90 paid, 10 off", 90, 0, 10, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString receipt = saveReceipt(c.paid, c.debt, c.discount);
        // Taken after the receipt has been posted, so the differences below belong to the return
        // alone. In the first case that is -40 on the payable and +60 in cash.
        const double payableBefore = payable(), cashBefore = cash();
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
        // The loader shows the window itself, so the script is registered directly and withReturn,
        // which goes through the opener, isn't used.
        ui.onModal<TcgthForm>([&](TcgthForm& w) {
            EXPECT_EQ(w.PageControl1->currentIndex(), 0);
            EXPECT_EQ(w.Edit1->text(), "甲供货商");
            EXPECT_EQ(w.Edit2->text(), "三月货");
            EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
            EXPECT_EQ(w.ComboBox2->currentText(), "张三");
            EXPECT_EQ(w.CurrencyEdit1->value(), c.due);
            EXPECT_EQ(w.CurrencyEdit2->value(), c.refund);
            EXPECT_EQ(w.ReturnOriginNo, receipt);
            auto& lines = korvexsDMForm().ADODS_tmpdj;
            ASSERT_EQ(lines.recordCount(), 2);
            lines.first();
            EXPECT_EQ(lines.field("商品编号").toString(), "P1");   // in the order of the codes
            EXPECT_EQ(lines.field("序号").toInt(), 1);
            EXPECT_EQ(lines.field("数量").toDouble(), 10);
            EXPECT_EQ(lines.field("总金额").toDouble(), 60);
            w.BitBtn3->click();
            // The link to the receipt ends with the save. If it stayed, the next return entered in
            // this window would be tied to the same receipt.
            EXPECT_EQ(w.ReturnOriginNo, "");
            static_cast<QDialog&>(w).reject();
        });
        EXPECT_TRUE(LoadReceiptForReturn(receipt, ReturnLoad::ShowWindow));
        ui.verify();
        EXPECT_EQ(payable() - payableBefore, -c.debt);
        EXPECT_EQ(cash() - cashBefore, c.paid);
        EXPECT_EQ(conn().scalar("select [退货] from [单据汇总] where [单据号]=:n", {{"n", receipt}}).toInt(), 1);
        EXPECT_EQ(stock("P1"), 10);   // back where it was before the receipt
        EXPECT_EQ(stock("P2"), 5);
        conn().exec("delete from [单据汇总]");
    }
}

TEST_F(ReturnTest, LoadedIntoTheOpenWindowTheDateNumberAndListStay) {
    const QString receipt = saveReceipt(90, 10, 0);
    withReturn([&](TcgthForm& w) {
        const QDate earlier = QDate::currentDate().addDays(-3);
        // Date, page and search text are set to values the window would not have by itself, so a
        // load that reset them would show.
        w.DateEdit1->setDate(earlier);
        const QString number = w.Label2->text();
        w.PageControl1->setCurrentIndex(1);
        w.Edit3->setText("甲");
        EXPECT_TRUE(LoadReceiptForReturn(receipt, ReturnLoad::IntoOpenWindow));
        EXPECT_EQ(w.DateEdit1->date(), earlier);
        EXPECT_EQ(w.Label2->text(), number);
        EXPECT_EQ(w.Edit3->text(), "甲");
        EXPECT_EQ(w.CurrencyEdit1->value(), 100);
        EXPECT_EQ(w.CurrencyEdit2->value(), 90);
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 2);
        EXPECT_EQ(w.ReturnOriginNo, receipt);
        static_cast<QDialog&>(w).reject();
    });
    EXPECT_EQ(ui.modals().size(), 1u);   // the window itself, shown once by its opener
}

TEST_F(ReturnTest, AReceiptReturnedOnceIsRefusedTheSecondTime) {
    const QString receipt = saveReceipt(100, 0, 0);
    // The mark is set by hand in place of a first whole return, since the loader's refusal depends
    // on this column.
    conn().exec("update [单据汇总] set [退货]=1 where [单据号]=:n", {{"n", receipt}});
    ui.expectMessage("该单据已经进行过整单退货，不能重复退货！").icon(ui::Icon::Warning);
    EXPECT_FALSE(LoadReceiptForReturn(receipt, ReturnLoad::ShowWindow));
    EXPECT_TRUE(ui.modals().empty());
}

TEST_F(ReturnTest, TheLoaderShowingTheWindowChecksTheRight) {
    const QString receipt = saveReceipt(100, 0, 0);
    // Switches to an operator whom the fixture has given no rights. The loader doesn't pass
    // through the opener, so it has to refuse by itself, before a window appears.
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行采购退货操作！").icon(ui::Icon::Error);
    EXPECT_FALSE(LoadReceiptForReturn(receipt, ReturnLoad::ShowWindow));
    EXPECT_TRUE(ui.modals().empty());
}

TEST_F(ReturnTest, AWholeReturnOverUnsavedLinesIsRefused) {
    bool asked = false;
    // The replacement only notes that it was called, so the test can tell whether the button got
    // as far as choosing a receipt.
    harness::Replaced picker(WholeReturnPicker(), [&] { asked = true; });
    ui.expectMessage("请先保存本次的退货单据！").icon(ui::Icon::Warning);
    withReturn([&](TcgthForm& w) {
        putLines(w, {line("P1", 6, 2, 12)});
        w.BitBtn2->click();
        static_cast<QDialog&>(w).reject();
    });
    EXPECT_FALSE(asked);
    // The same click without lines must reach the picker. Without this second half the test would
    // also pass with a button that does nothing.
    withReturn([&](TcgthForm& w) {
        w.BitBtn2->click();
        static_cast<QDialog&>(w).reject();
    });
    EXPECT_TRUE(asked);
}

// ---- 退货查询

class ReturnListTest : public ReturnTest {
protected:
    void SetUp() override {
        ReturnTest::SetUp();
        // The doubled quote is SQL's way of writing one quote. The name is there to break a search
        // that puts its text into a statement unescaped.
        conn().exec("insert into [仓库] ([仓库名称]) values('王''s库')");
        purchaserows::addStockRow(conn(), "P1", "王's库", 10);
        const QString d = today();
        a1 = saveReturn("甲供货商", d, "主仓库", 12, 12, "P1", 2);
        a2 = saveReturn("甲供货商", d, "王's库", 8, 3, "P2", 1, "李四");
        b1 = saveReturn("乙供货商", d, "主仓库", 6, 6, "P1", 1);
        saveReturn("乙供货商", dateText(QDate::currentDate().addDays(-40)), "主仓库", 5, 5, "P1", 1);
    }

    // The numbers are sorted, so these comparisons don't depend on the order of the rows. Where
    // order matters, the tests look at the current row instead.
    QStringList numbers(db::Dataset& ds) {
        QStringList n;
        for (ds.first(); !ds.eof(); ds.next()) n << ds.fieldText("单据号");
        ds.first();   // the grid over it follows the current row
        std::sort(n.begin(), n.end());
        return n;
    }
    QStringList sorted(QStringList l) {
        std::sort(l.begin(), l.end());
        return l;
    }

    QString a1, a2, b1;
};

TEST_F(ReturnListTest, TheThreeViewsFollowTheSearchText) {
    auto& dm = korvexsDMForm();
    withReturn([&](TcgthForm& w) {
        EXPECT_EQ(dm.ADOQ_thd.recordCount(), 0);   // the placeholders
        w.BitBtn5->click();
        EXPECT_EQ(numbers(dm.ADOQ_thd), sorted({a1, a2, b1}));   // the one 40 days ago is outside
        EXPECT_EQ(w.Label18->text(), b1 + "    乙供货商");        // newest number first
        EXPECT_EQ(dm.ADOQ_thd.field("应收金额").toDouble(), 6);    // negated back
        EXPECT_EQ(dm.ADOQ_djmxdjh3.recordCount(), 1);
        EXPECT_EQ(dm.ADOQ_djmxdjh3.field("数量").toDouble(), 1);
        // The summary has two datasets: ADOQ_thdhz is shown without a search text and ADOQ_thdhzX
        // with one. The grid has to be switched along with them.
        EXPECT_EQ(w.DBGrid4->dataset(), &dm.ADOQ_thdhz);
        EXPECT_EQ(dm.ADOQ_thdhz.recordCount(), 2);
        dm.ADOQ_thdhz.first();
        EXPECT_EQ(dm.ADOQ_thdhz.field("商品编号").toString(), "P1");
        // P1 was returned in a1 and b1: 2 + 1 pieces for 12 + 6.
        EXPECT_EQ(dm.ADOQ_thdhz.field("数量").toDouble(), 3);
        EXPECT_EQ(dm.ADOQ_thdhz.field("总金额").toDouble(), 18);
        EXPECT_EQ(w.Label20->text(), "螺丝");
        // The detail list follows the summary's current product, so a2, which holds only P2, is
        // not in it.
        EXPECT_EQ(numbers(dm.ADOQ_thdhzmx), sorted({a1, b1}));
        EXPECT_EQ(dm.ADOQ_thdmx.recordCount(), 3);

        w.Edit3->setText("甲供");   // part of a name: lists narrowed, the summary wants the exact name
        w.BitBtn5->click();
        EXPECT_EQ(numbers(dm.ADOQ_thd), sorted({a1, a2}));
        EXPECT_EQ(numbers(dm.ADOQ_thdmx), sorted({a1, a2}));
        EXPECT_EQ(w.DBGrid4->dataset(), &dm.ADOQ_thdhzX);
        EXPECT_EQ(dm.ADOQ_thdhzX.recordCount(), 0);
        EXPECT_EQ(w.Label20->text(), "");

        w.Edit3->setText("甲供货商");
        w.BitBtn5->click();
        EXPECT_EQ(dm.ADOQ_thdhzX.recordCount(), 2);
        EXPECT_EQ(numbers(dm.ADOQ_thdhzmx), QStringList{a1});   // only this supplier's return of P1

        // The end of a document number is enough, so the one search box serves for names and
        // numbers alike.
        w.Edit3->setText(b1.right(6));   // a number
        w.BitBtn5->click();
        EXPECT_EQ(numbers(dm.ADOQ_thd), QStringList{b1});

        w.RadioButton2->click();
        EXPECT_EQ(w.PageControl2->currentIndex(), 1);
        w.RadioButton3->click();
        EXPECT_EQ(w.PageControl2->currentIndex(), 2);
        w.SpeedButton4->click();
    });
    // The queries live in the shared data module and outlast the window, so leaving it must close
    // them.
    EXPECT_FALSE(dm.ADOQ_thd.isOpen());
    EXPECT_FALSE(dm.ADOQ_thdhzmx.isOpen());
}

TEST_F(ReturnListTest, TheFindDialogNarrowsTheReturnsByEachCriterionAndTogether) {
    // An empty warehouse or operator leaves the box on its first entry, which stands for all of
    // them.
    struct Case {
        const char* what;
        QString supplier, warehouse, operatorName;
        QStringList expected;   // filled below
    };
    std::vector<Case> cases = {
        {"none", "", "", "", {a1, a2, b1}},
        {"supplier part", "甲", "", "", {a1, a2}},
        {"warehouse with a quote", "", "王's库", "", {a2}},
        {"operator", "", "", "李四", {a2}},
        {"supplier and warehouse", "乙", "主仓库", "", {b1}},
        {"all three, matching nothing", "乙", "王's库", "李四", {}},
    };
    // setCurrentText on a box that can't be edited selects only entries it already has, so the
    // operator must be in the table before the dialog fills its list.
    conn().exec("insert into [操作人员] ([操作人员]) values('李四')");
    auto& dm = korvexsDMForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui.onModal<TcgthgjcxForm>([&](TcgthgjcxForm& f) {
            EXPECT_EQ(f.FindCallerCode, 1);
            EXPECT_EQ(f.ComboBox1->itemText(0), "所有仓库");
            EXPECT_EQ(f.ComboBox2->itemText(0), "所有操作员");
            f.Edit1->setText(c.supplier);
            if (!c.warehouse.isEmpty()) f.ComboBox1->setCurrentText(c.warehouse);
            if (!c.operatorName.isEmpty()) f.ComboBox2->setCurrentText(c.operatorName);
            f.BitBtn1->click();
        });
        withReturn([&](TcgthForm& w) {
            w.SpeedButton2->click();
            EXPECT_EQ(numbers(dm.ADOQ_thd), sorted(c.expected));
            if (c.expected.isEmpty()) {
                // With no match the heading and the lines must be emptied, not left on the return
                // shown before.
                EXPECT_EQ(w.Label18->text(), "");
                EXPECT_EQ(dm.ADOQ_djmxdjh3.recordCount(), 0);
            } else {
                // numbers() has just moved the dataset to its first row, and the heading has to
                // have followed.
                EXPECT_TRUE(w.Label18->text().startsWith(dm.ADOQ_thd.fieldText("单据号")));
            }
            static_cast<QDialog&>(w).reject();
        });
        ui.verify();
    }
}

TEST_F(ReturnListTest, AReprintShowsTheStoredReturnPositiveWithItsNote) {
    std::set<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets()) before.insert(top);
    TVornPreview* preview = nullptr;
    withReturn([&](TcgthForm& w) {
        // The full number leaves a single row, so the print is sure to be of a2.
        w.Edit3->setText(a2);
        w.BitBtn5->click();
        w.SpeedButton3->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.count(top))
                if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
        static_cast<QDialog&>(w).reject();
    });
    ASSERT_NE(preview, nullptr);
    const report::Page& page = preview->document().pages[0];
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"采购退货单"});
    EXPECT_EQ(page.textsOf("QRLabel23"), QStringList{a2});
    EXPECT_EQ(page.textsOf("QRLabel41"), QStringList{"甲供货商"});
    // Stored as 3 − 8 = -5 and printed as 5. The note appears here because the debt is known from
    // the saved document, unlike in a print made before saving.
    EXPECT_EQ(page.textsOf("QRLabel44"), QStringList{"此单欠款金额：5.0000元"});
    EXPECT_EQ(page.textsOf("QRLabel31"), QStringList{"捌元整"});
    EXPECT_EQ(page.textsOf("QRDBText1"), QStringList{"P2"});
    EXPECT_EQ(page.textsOf("QRDBText7"), QStringList{"1"});
    EXPECT_EQ(page.textsOf("QRDBText8"), QStringList{"8"});
    preview->close();
}

// Pictures of the window with lines and of a re-print, for a look by eye.
TEST_F(ReturnListTest, PicturesOfTheWindowAndAReprint) {
    const QString folder = qEnvironmentVariable("KORVEXS_RETURN_PICTURES");
    // An ordinary run has no folder set and skips the test, so no files are written unless someone
    // asks for them.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_RETURN_PICTURES to a folder to save the pictures";
    skin::apply(*qApp);
    std::set<QWidget*> before;
    for (QWidget* top : QApplication::topLevelWidgets()) before.insert(top);
    TVornPreview* preview = nullptr;
    withReturn([&](TcgthForm& w) {
        enter(w);
        w.Edit2->setText("包装破损");
        putLines(w, {line("P1", 6, 2, 12), line("P2", 8, 1, 8)});
        w.CurrencyEdit2->setText("15");
        w.resize(900, 600);
        // Pending layout and paint events have to be handled before the grab, or the picture could
        // show the old size or content.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/return-window.png"));
        w.PageControl1->setCurrentIndex(1);
        w.BitBtn5->click();
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/return-list.png"));
        w.Edit3->setText(a2);
        w.BitBtn5->click();
        w.SpeedButton3->click();
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.count(top))
                if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
        static_cast<QDialog&>(w).reject();
    });
    ASSERT_NE(preview, nullptr);
    // The pointer stays usable after the return window has closed, so the preview can be sized and
    // shown on its own before its picture is taken.
    preview->resize(900, 1100);
    preview->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->grab().save(folder + "/reprint.png"));
    preview->close();
}

}  // namespace
