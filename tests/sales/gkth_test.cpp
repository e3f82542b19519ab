/*
 * Drives the customer return window (顾客退货) the way an operator would and checks what reaches the
 * database. Each test first scripts the windows and messages it expects through ui, then opens the
 * window, whose lines live in the working table behind ADODS_tmpdj until the save turns them into
 * a stored document. Afterwards the stored headers and lines, stock, receivable and cash are
 * compared with the fixture's starting values. Returns are stored with negative quantities and
 * amounts, while the query lists and the reprint show them positive. The second fixture adds
 * stored returns for the query tab.
 */
#include <QApplication>
#include <set>

#include "app/skin.h"
#include "app/vornpreview.h"
#include "data/tradedoc.h"
#include "harness/replaced.h"
#include "sales/gkth.h"
#include "sales/gkthgjcx.h"
#include "sales/gkthxgsp.h"
#include "sales/gkthzjsp.h"
#include "sales/salesfixture.h"

namespace {

const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";

class CustomerReturnTest : public SalesTest {
protected:
    // Registers the steps first and opens the window afterwards, because the opener runs the
    // window modally and the steps must already be waiting. The steps have to close the window
    // themselves, which is why they end in reject() or a click that closes it.
    void withReturn(const std::function<void(TgkthForm&)>& steps) {
        ui.onModal<TgkthForm>([steps](TgkthForm& w) { steps(w); });
        app::runOpener("顾客退货");
    }

    // Products chosen in the add-items window at `price` (empty keeps the offered one), each confirmed in
    // the line dialog, then handed over.
    void scriptReturnItems(const std::vector<Pick>& picks) {
        // Scripts one add-items window and then one line dialog for each pick, in the order of the
        // picks. The picks are captured by value because the handlers run only later, when the
        // window is opened.
        ui.onModal<TgkthzjspForm>([picks](TgkthzjspForm& w) {
            EXPECT_EQ(w.windowTitle(), "增加商品（销售退货）");
            EXPECT_FALSE(w.CheckBox1->isVisibleTo(&w));
            for (const Pick& p : picks) {
                ASSERT_TRUE(w.productList().locate("商品编号", p.code)) << p.code.toStdString();
                // Opens the line dialog for the product just located, which is answered by the
                // next handler registered below.
                w.BitBtn1->click();
            }
            w.BitBtn4->click();
        });
        for (const Pick& p : picks)
            ui.onModal<TgkthxgspForm>([p](TgkthxgspForm& d) {
                EXPECT_EQ(d.LineMode, kReturnBasketLine);
                EXPECT_TRUE(d.PageControl1->isTabVisible(1));   // 客户消费该商品记录
                d.Edit1->setText(p.quantity);
                if (!p.price.isEmpty()) d.CurrencyEdit1->setText(p.price);
                d.BitBtn1->click();
            });
    }

    // Puts lines straight into the working table without the add-items window. The refresh lets
    // the dataset see the new rows, and LinesChanged() gets the sum of the lines added by this
    // call, so that the window's amounts follow.
    void putLines(TgkthForm& w, const std::vector<WorkingLine>& lines) {
        double sum = 0;
        for (const WorkingLine& l : lines) {
            AppendWorkingLine(conn(), WorkingTable::Lines, l);
            sum += l.amount;
        }
        korvexsDMForm().ADODS_tmpdj.refresh();
        w.LinesChanged(sum);
    }
    // The amount is passed in and not worked out from price and quantity, so callers have to keep
    // the three consistent. The code doubles as the product name.
    static WorkingLine line(const QString& code, double price, double qty, double amount) {
        WorkingLine l;
        l.productCode = code;
        l.productName = code;
        l.price = price;
        l.quantity = qty;
        l.amount = amount;
        return l;
    }
    // Customer and handler are what a save still needs from the operator, since the window opens
    // with 主仓库 chosen and no handler. The customer must be one that exists in the firm.
    static void enter(TgkthForm& w) {
        w.Edit1->setText("甲客户");
        w.ComboBox2->setCurrentText("张三");
    }

    // An audited sale to 甲客户 from 主仓库: P1 2 × 40 at 0.9 = 72 and P3 3 × 5 = 15, due 87.
    QString saveSale(double paid, double debt, double discount) {
        // Paid, debt and discount should add up to the 87 due, as in 60 + 27 + 0 or 80 + 0 + 7.
        TradeHeader h = makeTradeHeader(TradeKind::Sale);
        h.state = kStateAudited;
        h.date = today();
        h.party = "甲客户";
        h.warehouse = "主仓库";
        h.handler = "张三";
        h.operatorName = "超级用户";
        h.due = 87;
        h.paid = paid;
        h.debt = debt;
        h.discount = discount;
        h.remark = "四月货";
        // P3 gets the same 10 as its total stock and as its row in the warehouse, enough to cover
        // the three sold.
        conn().exec("update [商品信息] set [库存数量]=10 where [商品编号]='P3'");
        addStockRow("P3", "主仓库", 10);
        std::vector<TradeLine> lines(2);
        // P3 is deliberately stored before P1, so a test can tell sorting by product code from the
        // order of saving.
        lines[0] = {{}, "P3", "垫片", "规格", "红", "个", 5, 1, 3, 15};
        lines[1] = {{}, "P1", "螺丝", "规格", "红", "个", 40, 0.9, 2, 72};
        return SaveTradeDocument(conn(), h, lines);
    }

    // A stored customer return of one line, as the window saves it.
    QString saveReturn(const QString& customer, const QString& date, double due, double refund, const QString& code,
                       double qty, const QString& operatorName = "超级用户") {
        // Callers pass positive figures and the signs are turned here. Due 50 with 20 refunded is
        // stored as due -50, paid -20 and debt -30, which lowers what the customer owes by 30.
        TradeHeader h = makeTradeHeader(TradeKind::CustomerReturn);
        h.date = date;
        h.party = customer;
        h.warehouse = "主仓库";
        h.handler = "张三";
        h.operatorName = operatorName;
        h.due = -due;
        h.paid = -refund;
        h.debt = refund - due;
        std::vector<TradeLine> lines(1);
        // The unit price is due divided by quantity, 30 / 3 = 10, so the quantity must not be
        // zero. The price stays positive while quantity and amount are negated.
        lines[0] = {{}, code, code == "P1" ? "螺丝" : "螺母", "规格", "红", "个", due / qty, 1, -qty, -due};
        return SaveTradeDocument(conn(), h, lines);
    }

    // The firm as the fixture made it, for the next case of a table.
    void resetFirm() {
        // Emptying the number tables as well as the documents lets each case start again from
        // number 0001. The stock rows go too, which is why P1's is added again below.
        for (const char* table : {"单据汇总", "单据明细", "销售退货单号", "销售单号", "现金银行明细", "商品库存"})
            conn().exec(QString("delete from [%1]").arg(QString::fromUtf8(table)));
        conn().exec("update [客户] set [我方应收金额]=50 where [客户名称]='甲客户'");
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        // P1's total stock and its warehouse row must agree at 10, or the sums after the next save
        // would not fit the expectations.
        conn().exec("update [商品信息] set [库存数量]=10,[销售总数]=0,[销售总额]=0 where [商品编号]='P1'");
        addStockRow("P1", "主仓库", 10);
    }

    int returns() { return conn().scalar("select count(*) from [单据汇总] where [业务类型]='销售退货'").toInt(); }
    // Reads one column of the stored return, so it is meant for tests that have exactly one in the
    // database.
    QVariant returnHeader(const QString& column) {
        return conn().scalar("select [" + column + "] from [单据汇总] where [业务类型]='销售退货'");
    }
    // The cash book names the type 顾客退货, whereas the document header calls the same return 销售退货.
    int returnCashRows() { return conn().scalar("select count(*) from [现金银行明细] where [单据类型]='顾客退货'").toInt(); }

    // Compares against the untouched firm: cash 1000, 50 receivable, and for P1 a stock of 10 with
    // nothing sold in number or amount. It therefore fits only tests that store no documents of
    // their own.
    void expectNoReturnWritten() {
        EXPECT_EQ(returns(), 0);
        EXPECT_EQ(count("销售退货单号"), 0);
        EXPECT_EQ(count("单据明细"), 0);
        EXPECT_EQ(returnCashRows(), 0);
        EXPECT_EQ(cash(), 1000);
        EXPECT_EQ(receivable(), 50);
        EXPECT_EQ(totals("P1"), (Totals{10, 0, 0}));
    }
};

// ---- saving

TEST_F(CustomerReturnTest, ALineOfThreeWorthThirtyGoesBackNegatedWhateverIsRefunded) {
    struct Case {
        const char* what;
        QString refund;
        double receivable, cash, debt;
        int cashRows;
    };
    // From the starting 50 the receivable becomes 50 - 30 + refund, and cash becomes 1000 -
    // refund. The stored debt is refund - 30, so 40 gives 60, 960 and 10. A refund of zero must
    // leave no row in the cash book.
    const Case cases[] = {
        {"refunded in full", "30", 50, 970, 0, 1},
        {"nothing refunded: the customer owes 30 less", "0", 20, 1000, -30, 0},
        {"refunded 40: the customer owes 10 more", "40", 60, 960, 10, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFirm();
        scriptReturnItems({{"P1", "3", "10", ""}});
        // A save asks for confirmation first and reports success second, so the two messages are
        // scripted in that order.
        ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok).icon(ui::Icon::Question);
        ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
        QString shown;
        withReturn([&](TgkthForm& w) {
            EXPECT_EQ(w.windowTitle(), "顾客退货");
            EXPECT_EQ(w.Edit1->text(), "普通客户");
            EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
            EXPECT_EQ(w.ComboBox2->currentIndex(), -1);
            enter(w);
            w.Edit2->setText("质量问题");
            w.BitBtn1->click();
            EXPECT_EQ(w.CurrencyEdit1->value(), 30);
            // The refund is offered equal to the amount due. It is overwritten only after the
            // lines are in, because a change of lines sets it anew.
            EXPECT_EQ(w.CurrencyEdit2->value(), 30);
            w.CurrencyEdit2->setText(c.refund);
            // Taken before the save, since the label moves on to the next number, 0002, as soon as
            // the document is stored.
            shown = w.Label2->text();
            w.BitBtn3->click();
            // reset for the next return; customer, warehouse and handler stay
            EXPECT_EQ(w.CurrencyEdit1->value(), 0);
            EXPECT_EQ(w.Edit2->text(), "");
            EXPECT_EQ(w.Edit1->text(), "甲客户");
            EXPECT_EQ(w.ComboBox2->currentText(), "张三");
            EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 0);
            EXPECT_EQ(w.Label2->text().right(4), "0002");
            static_cast<QDialog&>(w).reject();
        });
        ui.verify();
        // The number consists of XT, the date as six digits and a four-digit count.
        const QString first = "XT" + QDate::currentDate().toString("yyMMdd") + "0001";
        EXPECT_EQ(shown, "单号：" + first);
        EXPECT_EQ(returnHeader("单据号").toString(), first);
        EXPECT_EQ(returnHeader("状态").toString(), "已审核");
        EXPECT_EQ(returnHeader("单据说明").toString(), "退货支出");
        EXPECT_EQ(returnHeader("销售类型").toString(), "销售退货支出");
        EXPECT_EQ(returnHeader("客户对象").toInt(), 2);
        EXPECT_EQ(returnHeader("应付金额").toDouble(), -30);
        // For a refund of "0" the expected value is negative zero, which compares equal to 0.
        EXPECT_EQ(returnHeader("实付金额").toDouble(), -c.refund.toDouble());
        EXPECT_EQ(returnHeader("欠款金额").toDouble(), c.debt);
        EXPECT_EQ(returnHeader("优惠金额").toDouble(), 0);
        EXPECT_EQ(returnHeader("原始单号").toString(), "");
        // This flag marks a sale that has been returned whole, so a return entered by hand does
        // not carry it.
        EXPECT_FALSE(returnHeader("退货").toBool());
        EXPECT_EQ(count("销售退货单号"), 1);
        EXPECT_EQ(number("select [数量] from [单据明细]"), -3);
        EXPECT_EQ(number("select [总金额] from [单据明细]"), -30);
        EXPECT_EQ(number("select [单价] from [单据明细]"), 10);
        EXPECT_EQ(number("select [折扣率] from [单据明细]"), 1);
        // Three pieces come back: stock 10 + 3 = 13, with the sales figures lowered by 3 pieces
        // and 30 in money.
        EXPECT_EQ(totals("P1"), (Totals{13, -3, -30}));
        EXPECT_EQ(stockRow("P1").toDouble(), 13);
        EXPECT_EQ(number("select [成本价] from [商品信息] where [商品编号]='P1'"), 1);   // cost untouched
        EXPECT_EQ(receivable(), c.receivable);
        EXPECT_EQ(cash(), c.cash);
        EXPECT_EQ(returnCashRows(), c.cashRows);
        if (c.cashRows) {
            EXPECT_EQ(number("select [金额] from [现金银行明细] where [单据类型]='顾客退货'"), -c.refund.toDouble());
            EXPECT_EQ(conn().scalar("select [供货商/客户] from [现金银行明细]").toString(), "甲客户");
        }
    }
}

TEST_F(CustomerReturnTest, AProductWithoutAStockRowGetsOneAtTheLinePrice) {
    // Answers the confirmation without checking its wording, which the first test already does.
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    withReturn([&](TgkthForm& w) {
        enter(w);
        // P2 has no stock row in 二号库, so the save has to create one. It takes the line price of
        // 22.5 and an opening stock of 0, and the two returned pieces appear only in the current
        // quantity.
        w.ComboBox1->setCurrentText("二号库");
        putLines(w, {line("P2", 22.5, 2, 45)});
        w.BitBtn3->click();
        static_cast<QDialog&>(w).reject();
    });
    EXPECT_EQ(stockRow("P2", "二号库").toDouble(), 2);
    EXPECT_EQ(number("select [单价] from [商品库存] where [商品编号]='P2' and [收货仓库]='二号库'"), 22.5);
    EXPECT_EQ(number("select [期初库存] from [商品库存] where [商品编号]='P2' and [收货仓库]='二号库'"), 0);
    EXPECT_EQ(totals("P2"), (Totals{2, -2, -45}));
}

TEST_F(CustomerReturnTest, EachRefusalOfTheSaveWritesNothing) {
    struct Case {
        const char* what;
        std::function<void(TgkthForm&)> spoil;
        QString message;
        ui::Icon icon;
    };
    // Each case starts from a form that could be saved and breaks one thing, so the message shown
    // belongs to that one fault. Two blanks count as an empty customer. The unknown product PX is
    // added after the good P1 line, so one bad line among several must stop the whole document.
    const Case cases[] = {
        {"no lines",
         [this](TgkthForm&) {
             // Removes the line that was just put in, then refreshes so that the window sees an
             // empty list.
             conn().exec("delete from [临时单据]");
             korvexsDMForm().ADODS_tmpdj.refresh();
         },
         "单据中没有业务发生不能保存！", ui::Icon::Error},
        {"no customer", [](TgkthForm& w) { w.Edit1->setText("  "); }, "客户名称不能为空！", ui::Icon::Error},
        {"no warehouse", [](TgkthForm& w) { w.ComboBox1->setCurrentIndex(-1); }, "收货仓库不能为空！", ui::Icon::Error},
        {"no handler", [](TgkthForm& w) { w.ComboBox2->setCurrentIndex(-1); }, "经办人不能为空！", ui::Icon::Error},
        {"unknown customer", [](TgkthForm& w) { w.Edit1->setText("乙客户"); }, "客户名称不正确，请重新输入！",
         ui::Icon::Error},
        {"a product that is gone",
         [this](TgkthForm& w) { putLines(w, {line("PX", 1, 1, 1)}); }, "该行商品编号不正确，请核查！", ui::Icon::Warning},
        {"a negative refund", [](TgkthForm& w) { w.CurrencyEdit2->setText("-1"); }, "实退金额不能为负数！",
         ui::Icon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the refusal is scripted, as the checks come before the question whether to save.
        ui.expectMessage(c.message).icon(c.icon);
        withReturn([&](TgkthForm& w) {
            enter(w);
            putLines(w, {line("P1", 10, 3, 30)});
            c.spoil(w);
            w.BitBtn3->click();
            static_cast<QDialog&>(w).reject();
        });
        ui.verify();
        // Because nothing may have been written, the next case can start from the same firm
        // without resetFirm().
        expectNoReturnWritten();
    }
}

TEST_F(CustomerReturnTest, AddingLinesWithoutAWarehouseIsRefused) {
    // No add-items window is scripted, since the click must stop at this message.
    ui.expectMessage("收货仓库不能为空！").icon(ui::Icon::Error);
    withReturn([&](TgkthForm& w) {
        w.ComboBox1->setCurrentIndex(-1);
        w.BitBtn1->click();
        static_cast<QDialog&>(w).reject();
    });
    ui.verify();
}

// ---- the line dialog on a working line

TEST_F(CustomerReturnTest, TheLineDialogShowsTheTotalStockAndRefusesQuantitiesThatAreNoneOrNegative) {
    // The messages come in the order of the clicks below: "abc" first, then -1. The dialog stays
    // open after each of them, and the third click with quantity 1 is accepted.
    ui.expectMessage("“abc”不是有效的数量！").icon(ui::Icon::Error);
    ui.expectMessage("数量不能为负数！").icon(ui::Icon::Error);
    ui.onModal<TgkthxgspForm>([](TgkthxgspForm& d) {
        EXPECT_EQ(d.LineMode, kReturnWorkingLine);
        // The window stands on 二号库 while P1's ten pieces lie in 主仓库, so the figure cannot be the
        // stock of the chosen warehouse.
        EXPECT_EQ(d.Label17->text(), "10");   // the product's total stock
        EXPECT_EQ(d.Edit1->text(), "2");
        // The customer's purchase history is offered only for a line in the basket, not for one
        // already in the working table.
        EXPECT_FALSE(d.PageControl1->isTabVisible(1));
        d.Edit1->setText("abc");
        d.BitBtn1->click();
        d.Edit1->setText("-1");
        d.BitBtn1->click();
        d.Edit1->setText("1");
        d.CurrencyEdit1->setText("15");
        d.BitBtn1->click();
    });
    withReturn([&](TgkthForm& w) {
        w.ComboBox1->setCurrentText("二号库");
        putLines(w, {line("P1", 10, 2, 20)});
        // A refund typed by hand does not survive a change of lines. After the edit, 1 × 15 = 15
        // becomes both the new due and the new refund.
        w.CurrencyEdit2->setText("1");
        w.SpeedButton5->click();
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.field("总金额").toDouble(), 15);
        EXPECT_EQ(w.CurrencyEdit1->value(), 15);   // 20 → 15
        EXPECT_EQ(w.CurrencyEdit2->value(), 15);
        static_cast<QDialog&>(w).reject();
    });
    ui.verify();
}

// ---- whole sales

TEST_F(CustomerReturnTest, AWholeSaleReturnedUnchangedLeavesTheReceivableWhereItWas) {
    struct Case {
        const char* what;
        double paid, debt, discount;
        double due, refund;   // loaded
    };
    // The loaded due is the sale less its discount, 87 - 7 = 80, and the refund is what was paid.
    // In the first case the 27 left over cancels the debt from the sale, so receivable and cash
    // both end where they began.
    const Case cases[] = {
        {"in debt: 87, 60 paid, 27 owed", 60, 27, 0, 87, 60},
        {"with a discount: 87, 80 paid, 7 off", 80, 0, 7, 80, 80},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetFirm();
        const QString sale = saveSale(c.paid, c.debt, c.discount);
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
        // The handler is registered here directly, not through withReturn(), because
        // LoadSaleForReturn() opens the window itself.
        ui.onModal<TgkthForm>([&](TgkthForm& w) {
            EXPECT_EQ(w.PageControl1->currentIndex(), 0);
            EXPECT_EQ(w.Edit1->text(), "甲客户");
            EXPECT_EQ(w.Edit2->text(), "四月货");
            EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
            EXPECT_EQ(w.ComboBox2->currentText(), "张三");
            EXPECT_EQ(w.CurrencyEdit1->value(), c.due);
            EXPECT_EQ(w.CurrencyEdit2->value(), c.refund);
            // The number of the sale is kept in the window, so that the save can mark that sale as
            // returned.
            EXPECT_EQ(w.ReturnOriginNo, sale);
            auto& lines = korvexsDMForm().ADODS_tmpdj;
            lines.first();
            EXPECT_EQ(lines.fieldText("商品编号"), "P1");   // by product code
            // The discount rate is folded into the price, and 2 × 36 still makes 72. The return
            // line is stored at 36 too, so the 10 % is not taken off twice.
            EXPECT_EQ(lines.field("单价").toDouble(), 36);   // 40 × 0.9
            EXPECT_EQ(lines.field("总金额").toDouble(), 72);
            lines.next();
            EXPECT_EQ(lines.field("单价").toDouble(), 5);
            w.BitBtn3->click();
            static_cast<QDialog&>(w).reject();
        });
        EXPECT_TRUE(LoadSaleForReturn(sale, ReturnLoad::ShowWindow));
        ui.verify();
        EXPECT_EQ(receivable(), 50);
        EXPECT_EQ(cash(), 1000);
        EXPECT_EQ(totals("P1"), (Totals{10, 0, 0}));
        // Three pieces of P3 were sold and three came back, which leaves the ten set up by
        // saveSale().
        EXPECT_EQ(stockRow("P3").toDouble(), 10);
        EXPECT_TRUE(conn().scalar("select [退货] from [单据汇总] where [单据号]=:n", {{"n", sale}}).toBool());
        EXPECT_EQ(number("select [单价] from [单据明细] where [商品编号]='P1' and [数量]<0"), 36);

        // Loading the same sale again must stop at the flag set by the save. No window handler is
        // scripted for this second call.
        ui.expectMessage("该单据已经进行过整单退货，不能重复退货！").icon(ui::Icon::Warning);
        EXPECT_FALSE(LoadSaleForReturn(sale, ReturnLoad::ShowWindow));
        ui.verify();
    }
}

TEST_F(CustomerReturnTest, TheLoaderRefusesAnOperatorWithoutTheRightAndWhatIsNoSale) {
    const QString sale = saveSale(87, 0, 0);
    const QString returned = saveReturn("甲客户", today(), 10, 10, "P1", 1);
    // 李四 lacks the right to make returns, so even a proper sale is refused. The operator is
    // switched back before the second check, or that refusal would again be about the right and
    // not about the document.
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行顾客退货操作！").icon(ui::Icon::Error);
    EXPECT_FALSE(LoadSaleForReturn(sale, ReturnLoad::ShowWindow));
    app::setCurrentOperator("超级用户");
    // The number handed over belongs to a return and begins with XT, not with the XS of a sale.
    ui.expectMessage("该单据不能退货，只有以“XS”开头的单据才能退货！").icon(ui::Icon::Warning);
    EXPECT_FALSE(LoadSaleForReturn(returned, ReturnLoad::ShowWindow));
    // Neither call may have opened a window.
    EXPECT_TRUE(ui.modals().empty());
    ui.verify();
}

TEST_F(CustomerReturnTest, LoadedIntoTheOpenWindowTheDateNumberAndQueryTabStay) {
    const QString sale = saveSale(87, 0, 0);
    // Takes the place of the picker behind BitBtn2 and loads the sale at once, as if the operator
    // had chosen it. It uses the sale number by reference, so that variable has to be declared
    // before it.
    harness::Replaced picker(WholeSaleReturnPicker(), [&] { EXPECT_TRUE(LoadSaleForReturn(sale, ReturnLoad::IntoOpenWindow)); });
    withReturn([&](TgkthForm& w) {
        // Three days back, so a date reset to today by the loader would show up.
        const QDate earlier = QDate::currentDate().addDays(-3);
        w.DateEdit1->setDate(earlier);
        const QString number = w.Label2->text();
        w.Edit3->setText("甲");
        w.BitBtn2->click();
        EXPECT_EQ(w.DateEdit1->date(), earlier);
        EXPECT_EQ(w.Label2->text(), number);
        EXPECT_EQ(w.Edit3->text(), "甲");
        EXPECT_EQ(w.CurrencyEdit1->value(), 87);
        EXPECT_EQ(korvexsDMForm().ADODS_tmpdj.recordCount(), 2);
        EXPECT_EQ(w.ReturnOriginNo, sale);
        static_cast<QDialog&>(w).reject();
    });
}

// ---- 退货查询

class CustomerReturnListTest : public CustomerReturnTest {
protected:
    void SetUp() override {
        CustomerReturnTest::SetUp();
        // The doubled quote is SQL's way of writing the single one in O'Brien. The name is there
        // to see that search texts with a quote are handled.
        conn().exec("insert into [客户] ([客户名称],[我方应收金额]) values('O''Brien 商行',0)");
        conn().exec("insert into [客户] ([客户名称],[我方应收金额]) values('乙客户',0)");
        const QString d = today();
        // Three returns of today with different customers, and one of them with a debt and another
        // operator. The fourth is 40 days old, and its number is not kept because it must stay
        // outside the lists.
        a1 = saveReturn("甲客户", d, 30, 30, "P1", 3);
        a2 = saveReturn("O'Brien 商行", d, 50, 20, "P2", 2, "李四");
        b1 = saveReturn("乙客户", d, 10, 10, "P1", 1);
        saveReturn("乙客户", dateText(QDate::currentDate().addDays(-40)), 5, 5, "P1", 1);
    }

    // Collects the document numbers and puts the dataset back on its first row, since the views
    // that follow the current row would otherwise be left at the end. Sorting makes the comparison
    // independent of the query's order, so expected lists need sorted() when they hold more than
    // one number.
    QStringList numbers(db::Dataset& ds) {
        QStringList n;
        for (ds.first(); !ds.eof(); ds.next()) n << ds.fieldText("单据号");
        ds.first();
        std::sort(n.begin(), n.end());
        return n;
    }
    static QStringList sorted(QStringList l) {
        std::sort(l.begin(), l.end());
        return l;
    }
    // Finds the preview that is not in the snapshot taken before, so previews left over from
    // elsewhere are passed over. Gives null if no new one was opened.
    TVornPreview* newPreview(const std::set<QWidget*>& before) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.count(top))
                if (auto* p = qobject_cast<TVornPreview*>(top)) return p;
        return nullptr;
    }

    QString a1, a2, b1;
};

TEST_F(CustomerReturnListTest, TheThreeViewsShowReturnsPositiveAndFollowTheSearchText) {
    auto& dm = korvexsDMForm();
    withReturn([&](TgkthForm& w) {
        EXPECT_EQ(dm.ADOQ_xsthd.recordCount(), 0);   // the placeholders
        // Runs the query with an empty search text, which shows today's three returns but not the
        // one from 40 days ago.
        w.BitBtn5->click();
        EXPECT_EQ(numbers(dm.ADOQ_xsthd), sorted({a1, a2, b1}));
        EXPECT_EQ(w.Label18->text(), b1 + "    乙客户");
        dm.ADOQ_xsthd.locate("单据号", a2);
        // Stored as -50, -20 and -30, but shown with the signs turned.
        EXPECT_EQ(dm.ADOQ_xsthd.field("应付金额").toDouble(), 50);
        EXPECT_EQ(dm.ADOQ_xsthd.field("实付金额").toDouble(), 20);
        EXPECT_EQ(dm.ADOQ_xsthd.field("欠款金额").toDouble(), 30);
        EXPECT_EQ(dm.ADOQ_xsthd.field("单据类型").toString(), "销售退货");
        EXPECT_EQ(w.DBGrid4->dataset(), &dm.ADOQ_xsthdhz);
        dm.ADOQ_xsthdhz.first();
        EXPECT_EQ(dm.ADOQ_xsthdhz.fieldText("商品编号"), "P1");
        // P1 came back in a1 with 3 and in b1 with 1, worth 30 + 10 = 40. The old return of P1
        // would make it 5 and 45.
        EXPECT_EQ(dm.ADOQ_xsthdhz.field("退货数量").toDouble(), 4);
        EXPECT_EQ(dm.ADOQ_xsthdhz.field("退货总金额").toDouble(), 40);
        EXPECT_EQ(w.Label20->text(), "螺丝");
        // The list under the summary follows its current product, here P1, so a2 with P2 is
        // missing.
        EXPECT_EQ(numbers(dm.ADOQ_xsthdhzmx), sorted({a1, b1}));
        dm.ADOQ_xsthdhzmx.locate("单据号", a1);
        EXPECT_EQ(dm.ADOQ_xsthdhzmx.field("数量").toDouble(), 3);
        EXPECT_EQ(dm.ADOQ_xsthdhzmx.field("总金额").toDouble(), 30);
        // One row for each return, as each was saved with a single line.
        EXPECT_EQ(dm.ADOQ_xsthdmx.recordCount(), 3);
        dm.ADOQ_xsthdmx.locate("单据号", a2);
        EXPECT_EQ(dm.ADOQ_xsthdmx.field("数量").toDouble(), 2);
        EXPECT_EQ(dm.ADOQ_xsthdmx.field("总金额").toDouble(), 50);

        w.Edit3->setText("O'Bri");   // part of a name with a quote: lists narrowed, the summary wants it whole
        w.BitBtn5->click();
        EXPECT_EQ(numbers(dm.ADOQ_xsthd), QStringList{a2});
        EXPECT_EQ(numbers(dm.ADOQ_xsthdmx), QStringList{a2});
        EXPECT_EQ(w.DBGrid4->dataset(), &dm.ADOQ_xsthdhzX);
        EXPECT_EQ(dm.ADOQ_xsthdhzX.recordCount(), 0);

        w.Edit3->setText("甲客户");
        w.BitBtn5->click();
        // The full customer name matches in the summary, and 甲客户 has returned just one product.
        EXPECT_EQ(dm.ADOQ_xsthdhzX.recordCount(), 1);
        EXPECT_EQ(numbers(dm.ADOQ_xsthdhzmx), QStringList{a1});

        // The search text may also be part of a document number. The last six characters reach
        // into the running count, which tells b1 from the others.
        w.Edit3->setText(b1.right(6));
        w.BitBtn5->click();
        EXPECT_EQ(numbers(dm.ADOQ_xsthd), QStringList{b1});
        // Closes the window in place of reject(). The queries it opened must be shut afterwards.
        w.SpeedButton4->click();
    });
    EXPECT_FALSE(dm.ADOQ_xsthd.isOpen());
    EXPECT_FALSE(dm.ADOQ_xsthdhzmx.isOpen());
}

TEST_F(CustomerReturnListTest, TheFindDialogNarrowsTheReturnsByEachCriterion) {
    struct Case {
        const char* what;
        QString customer, warehouse, operatorName;
        QStringList expected;
    };
    // The criteria apply together: 客户 is contained in two names, but 李四 handled only the return of
    // O'Brien 商行, so nothing is left. 二号库 finds nothing because saveReturn() books into 主仓库.
    const std::vector<Case> cases = {
        {"none", "", "", "", {a1, a2, b1}},
        {"a customer with a quote, contained", "'Brien", "", "", {a2}},
        {"a customer and the operator", "客户", "", "李四", {}},
        {"the operator", "", "", "李四", {a2}},
        {"a warehouse", "", "二号库", "", {}},
    };
    // Puts 李四 on the staff list, so that the dialog can offer him for selection.
    conn().exec("insert into [操作人员] ([操作人员]) values('李四')");
    auto& dm = korvexsDMForm();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Registered before the window is opened, as the find dialog appears on top of it when
        // SpeedButton2 is clicked.
        ui.onModal<TgkthgjcxForm>([&](TgkthgjcxForm& f) {
            EXPECT_EQ(f.SearchTarget, 1);
            EXPECT_EQ(f.ComboBox1->itemText(0), "所有仓库");
            f.Edit1->setText(c.customer);
            // A criterion left empty keeps the dialog's own default, such as 所有仓库 for the
            // warehouse.
            if (!c.warehouse.isEmpty()) f.ComboBox1->setCurrentText(c.warehouse);
            if (!c.operatorName.isEmpty()) f.ComboBox2->setCurrentText(c.operatorName);
            f.BitBtn1->click();
        });
        withReturn([&](TgkthForm& w) {
            w.SpeedButton2->click();
            EXPECT_EQ(numbers(dm.ADOQ_xsthd), sorted(c.expected));
            EXPECT_EQ(w.Label18->text().isEmpty(), c.expected.isEmpty());
            // The header for printing follows the current return: one row if the list has any,
            // none if it is empty.
            EXPECT_EQ(dm.ADOQ_djmxdjh3.recordCount(), c.expected.isEmpty() ? 0 : 1);
            static_cast<QDialog&>(w).reject();
        });
        ui.verify();
    }
}

TEST_F(CustomerReturnListTest, AReprintShowsTheCustomerAboveTheFirmWithTheDebtNote) {
    conn().exec("update [用户信息] set [用户名称]='本公司',[联系电话]='010-1',[联系地址]='北京路1号'");
    std::set<QWidget*> before;
    // The snapshot has to be taken before the window opens, so that the preview created inside can
    // be told apart.
    for (QWidget* top : QApplication::topLevelWidgets()) before.insert(top);
    TVornPreview* preview = nullptr;
    withReturn([&](TgkthForm& w) {
        // The full number leaves a2 as the only return in the list, and so it is the one that gets
        // printed.
        w.Edit3->setText(a2);
        w.BitBtn5->click();
        w.RadioButton3->click();   // the detail view
        w.SpeedButton3->click();
        preview = newPreview(before);
        static_cast<QDialog&>(w).reject();
    });
    // The preview is read after the return window has closed, so it must not be closed along with
    // it.
    ASSERT_NE(preview, nullptr);
    const report::Page& page = preview->document().pages[0];
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"顾客退货单"});
    EXPECT_EQ(page.textsOf("QRLabel6"), QStringList{"退货"});
    EXPECT_EQ(page.textsOf("QRLabel23"), QStringList{a2});
    EXPECT_EQ(page.textsOf("QRLabel27"), QStringList{"O'Brien 商行"});
    // 50 due less 20 refunded leaves 30, printed with four decimals. The two amounts in words
    // below are the same 50 and 20, without the minus sign they are stored with.
    EXPECT_EQ(page.textsOf("QRLabel30"), QStringList{"此单欠款金额：30.0000元"});
    EXPECT_EQ(page.textsOf("QRLabel41"), QStringList{"本公司"});
    EXPECT_EQ(page.textsOf("QRLabel31"), QStringList{"伍拾元整"});
    EXPECT_EQ(page.textsOf("QRLabel32"), QStringList{"贰拾元整"});
    EXPECT_EQ(page.textsOf("QRDBText1"), QStringList{"P2"});
    EXPECT_EQ(page.textsOf("QRDBText7"), QStringList{"2"});
    EXPECT_EQ(page.textsOf("QRDBText8"), QStringList{"50"});
    // Closed by hand, as it would otherwise remain open after the test.
    preview->close();
}

// A picture of the window with a whole sale loaded, for a look by eye.
TEST_F(CustomerReturnTest, PictureOfALoadedWholeReturn) {
    const QString folder = qEnvironmentVariable("KORVEXS_RETURN_PICTURES");
    // Skipped in ordinary runs, because the picture is for a person to judge and needs a folder to
    // go to.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_RETURN_PICTURES to a folder to save the picture";
    skin::apply(*qApp);
    const QString sale = saveSale(80, 0, 7);
    ui.onModal<TgkthForm>([&](TgkthForm& w) {
        w.resize(900, 600);
        // Lets the new size and the layout take effect before the window is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/customer-return.png"));
        static_cast<QDialog&>(w).reject();
    });
    EXPECT_TRUE(LoadSaleForReturn(sale, ReturnLoad::ShowWindow));
}

}  // namespace
