/*
 * Drives the sales window through entering, saving, changing, leaving and printing a sale, and
 * compares both the screen and the stored rows with what is expected. A save first checks its
 * fields and lines, then asks for the state; an audited one goes on to the difference, if the
 * received is not the due, and to a confirmation before anything is written. Tests queue their
 * dialogs in that order before opening the window. An audited sale posts to receivable, cash and
 * stock, a pending one is stored without posting, and a refused or cancelled one must leave the
 * tables untouched.
 */
#include "app/mainform.h"
#include "app/vornpreview.h"
#include "master/xzkh.h"
#include "salesfixture.h"

namespace {

// Asked for an audited sale only: the pending sale below goes from the state dialog straight to
// the notice of success.
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";

// ---- saving an audited sale

struct AuditedCase {
    // Becomes part of the test's name, so it may hold only letters, digits and underscores.
    const char* name;
    const char* received;
    // The values 1 and 2 are passed on as the answer of scriptDifference.
    int difference;              // 0: no difference dialog; 1 debt; 2 discount
    const char* debtChoice;      // the first choice's text
    // The two together make up the due of 100 less the received: 80 received leaves 20 in one or
    // the other.
    double debt, discount;       // stored
    // Always 50 plus the debt; a discount does not touch it.
    double receivable;           // 甲客户 afterwards (50 before)
};

class AuditedSaleTest : public SalesTest, public ::testing::WithParamInterface<AuditedCase> {};

// The lines are the same in every case and come to 100, so the cases differ only in the amount
// received and in what becomes of the difference. Everything the save will ask is queued before
// the window opens.
TEST_P(AuditedSaleTest, PostsReceivableCashStockAndSoldTotals) {
    const AuditedCase& c = GetParam();
    scriptTwoLines();
    scriptState(true);
    // With the received equal to the due no such dialog opens, and a handler queued for it would
    // never be used.
    if (c.difference != 0) scriptDifference(c.difference, QString::fromUtf8(c.debtChoice));
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok).icon(ui::Icon::Question);
    ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
    QString shownBefore, shownAfter;
    withSale([&](TspxsForm& w) {
        EXPECT_EQ(w.Edit1->text(), "普通客户");
        // Replaces the default customer, so that the posting goes to the one whose receivable
        // starts at 50.
        w.Edit1->setText("甲客户");
        w.Edit2->setText("原001");
        w.Edit3->setText("月初");
        enterLines(w);
        EXPECT_EQ(w.CurrencyEdit1->value(), 100);
        EXPECT_EQ(w.CurrencyEdit2->value(), 100);
        // Has to follow enterLines, because lines handed over set the received to the new due and
        // would overwrite it.
        w.CurrencyEdit2->setText(QString::fromUtf8(c.received));
        shownBefore = w.Label2->text();
        w.BitBtn3->click();
        shownAfter = w.Label2->text();
        // reset: amounts, reference, remark and lines; customer, warehouse, handler and date stay
        EXPECT_EQ(w.CurrencyEdit1->value(), 0);
        EXPECT_EQ(w.CurrencyEdit2->value(), 0);
        EXPECT_EQ(w.Edit2->text(), "");
        EXPECT_EQ(w.Edit3->text(), "");
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 0);
        EXPECT_EQ(w.Edit1->text(), "甲客户");
        EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
        EXPECT_EQ(w.ComboBox2->currentText(), "张三");
    });
    const double received = QString::fromUtf8(c.received).toDouble();
    // A number is XS, six digits of the date and a four-digit count within the day: 2009-03-01
    // gives XS090301 and then 0001 for its first sale.
    const QString prefix = "XS" + QDate::currentDate().toString("yyMMdd");
    EXPECT_EQ(shownBefore, "单号：" + prefix + "0001");
    // The save has used up 0001, so the label already offers the number of the next sale.
    EXPECT_EQ(shownAfter, "单号：" + prefix + "0002");
    EXPECT_EQ(conn().scalar("select [单据号] from [销售单号]").toString(), prefix + "0001");
    EXPECT_EQ(conn().scalar("select [开单日期] from [销售单号]").toString(), today());
    EXPECT_EQ(header("单据号").toString(), prefix + "0001");
    EXPECT_EQ(header("状态").toString(), "已审核");
    EXPECT_EQ(header("客户名称").toString(), "甲客户");
    EXPECT_EQ(header("仓库名称").toString(), "主仓库");
    EXPECT_EQ(header("应付金额").toDouble(), 100);
    EXPECT_EQ(header("实付金额").toDouble(), received);
    EXPECT_EQ(header("欠款金额").toDouble(), c.debt);
    EXPECT_EQ(header("优惠金额").toDouble(), c.discount);
    EXPECT_EQ(header("原始单号").toString(), "原001");
    EXPECT_EQ(header("备注").toString(), "月初");
    EXPECT_EQ(header("单据说明").toString(), "销售付款");
    EXPECT_EQ(header("销售类型").toString(), "商品销售付款");
    EXPECT_EQ(header("单据类型").toString(), "销售单");
    EXPECT_EQ(header("客户对象").toInt(), 2);
    EXPECT_EQ(header("退货").toInt(), 0);
    EXPECT_EQ(count("单据明细"), 2);
    // The rate is stored with the line and the amount is net of it: 1 × 25 × 0.8 = 20.
    EXPECT_EQ(number("select [折扣率] from [单据明细] where [商品编号]='P2'"), 0.8);
    EXPECT_EQ(number("select [总金额] from [单据明细] where [商品编号]='P2'"), 20);

    EXPECT_EQ(receivable(), c.receivable);
    // With nothing received there is no cash row at all, not one of 0.
    EXPECT_EQ(cashRows(), received != 0 ? 1 : 0);
    // The whole received goes to cash, also when it is more than the due: 120 gives 1120, while
    // the receivable falls by 20.
    EXPECT_EQ(cash(), 1000 + received);
    if (received != 0) {
        EXPECT_EQ(number("select [金额] from [现金银行明细] where [单据类型]='商品销售'"), received);
        const QString row = " from [现金银行明细] where [单据类型]='商品销售'";
        EXPECT_EQ(conn().scalar("select [日期]" + row).toString(), today());
        EXPECT_EQ(conn().scalar("select [单据号]" + row).toString(), prefix + "0001");
        EXPECT_EQ(conn().scalar("select [科目名称]" + row).toString(), "现金");
        EXPECT_EQ(conn().scalar("select [经办人]" + row).toString(), "张三");
        EXPECT_EQ(conn().scalar("select [供货商/客户]" + row).toString(), "甲客户");
        EXPECT_EQ(conn().scalar("select [备注]" + row).toString(), "月初");
    }
    // P1 goes from 10 to 8 with 2 sold for 80. P2 had none in stock and goes to -1, so a sale
    // beyond the stock is let through.
    EXPECT_EQ(totals("P1"), (Totals{8, 2, 80}));
    EXPECT_EQ(totals("P2"), (Totals{-1, 1, 20}));
    EXPECT_EQ(stockRow("P1").toDouble(), 8);
    EXPECT_EQ(stockRow("P2").toDouble(), -1);   // a new row at the line's price
    // The line's price before its rate; with the 0.8 taken off it would be 20.
    EXPECT_EQ(number("select [单价] from [商品库存] where [商品编号]='P2'"), 25);
    EXPECT_EQ(number("select [期初库存] from [商品库存] where [商品编号]='P2'"), 0);
    EXPECT_EQ(number("select [成本价] from [商品信息] where [商品编号]='P1'"), 1);   // a sale keeps the cost
}

// In part_as_debt 80 received leaves a debt of 20 and a receivable of 50 + 20 = 70. In
// overpaid_as_debt the debt is 100 - 120 = -20, which brings the receivable down to 30. The lambda
// names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Sales, AuditedSaleTest,
    ::testing::Values(AuditedCase{"received_equals_due", "100", 0, "", 0, 0, 50},
                      AuditedCase{"part_as_debt", "80", 1, "该单据客户欠款20.0000元", 20, 0, 70},
                      AuditedCase{"part_as_discount", "80", 2, "", 0, 20, 50},
                      AuditedCase{"nothing_received_as_debt", "0", 1, "该单据客户欠款100.0000元", 100, 0, 150},
                      AuditedCase{"overpaid_as_debt", "120", 1, "该单据客户欠款-20.0000元", -20, 0, 30}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- pending, refusals, cancelled dialogs

TEST_F(SalesTest, APendingSalePostsNothingAndIsListedOnThePendingTab) {
    // The received is left at the due, so no difference dialog is queued.
    scriptTwoLines();
    scriptState(false);
    ui.expectMessage("数据保存成功！");
    withSale([&](TspxsForm& w) {
        w.Edit1->setText("甲客户");
        enterLines(w);
        w.BitBtn3->click();
        // Read while the window is still open: the save itself must refresh the pending list and
        // the lines of its current sale.
        auto& pending = korvexsDMForm().ADODS_dshxsd;
        ASSERT_EQ(pending.recordCount(), 1);
        EXPECT_EQ(pending.field("应收金额").toDouble(), 100);
        EXPECT_EQ(w.Label21->text(), "甲客户");
        EXPECT_EQ(korvexsDMForm().ADOQ_djmxdjh.recordCount(), 2);
    });
    EXPECT_EQ(header("状态").toString(), "待审核");
    // A pending sale takes a number and stores its lines like an audited one; only the postings to
    // receivable, cash and stock are absent.
    EXPECT_EQ(count("销售单号"), 1);
    EXPECT_EQ(count("单据明细"), 2);
    EXPECT_EQ(receivable(), 50);
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(totals("P1"), (Totals{10, 0, 0}));
    EXPECT_EQ(stockRow("P1").toDouble(), 10);
    EXPECT_TRUE(stockRow("P2").isNull());
}

TEST_F(SalesTest, EachRefusalOfTheSaveWritesNothing) {
    // The spoil step runs once the lines are in, on a sale otherwise ready to be saved, so the
    // message comes from that one change.
    struct Case {
        const char* name;
        std::function<void(TspxsForm&)> spoil;
        const char* message;
        ui::Icon icon;
    };
    const std::vector<Case> cases = {
        {"no customer", [](TspxsForm& w) { w.Edit1->setText("  "); }, "客户名称不能为空！", ui::Icon::Error},
        {"no warehouse", [](TspxsForm& w) { w.ComboBox1->setCurrentIndex(-1); }, "出货仓库不能为空！", ui::Icon::Error},
        {"no handler", [](TspxsForm& w) { w.ComboBox2->setCurrentIndex(-1); }, "经办人不能为空！", ui::Icon::Error},
        {"unknown customer", [](TspxsForm& w) { w.Edit1->setText("乙客户"); }, "客户名称不正确，请重新输入！",
         ui::Icon::Error},
        {"line without a code",
         [this](TspxsForm&) {
             // Changes the working table behind the window's back, so the dataset must be
             // refreshed to see the empty code.
             conn().exec("update [临时销售单] set [商品编号]='' where [序号]=2");
             korvexsDMForm().ADODS_tmpxsd.refresh();
         },
         "该行商品编号为空，请核查！", ui::Icon::Warning},
        {"product deleted after entry",
         [this](TspxsForm&) { conn().exec("delete from [商品信息] where [商品编号]='P2'"); },
         "该行商品编号不正确，请核查！", ui::Icon::Warning},
        {"negative amount received", [](TspxsForm& w) { w.CurrencyEdit2->setText("-5"); }, "实收金额不能为负数！",
         ui::Icon::Error},
        {"amount received past the bound", [](TspxsForm& w) { w.CurrencyEdit2->setText("100000000000000"); },
         "实收金额超出范围：数值的绝对值必须小于100000000000！", ui::Icon::Error},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No state dialog is scripted in any case, because each refusal comes before the state is
        // asked for.
        scriptTwoLines();
        ui.expectMessage(QString::fromUtf8(c.message)).icon(c.icon);
        withSale([&](TspxsForm& w) {
            w.Edit1->setText("甲客户");
            enterLines(w);
            c.spoil(w);
            w.BitBtn3->click();
            EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 2);   // the lines stay
            EXPECT_EQ(w.CurrencyEdit1->value(), 100);
        });
        // Checked inside the loop, so that a message that never came is reported under its own
        // case.
        ui.verify();
        expectNothingWritten();
        // One case deletes P2, so it is put back for the next round. Deleting it first keeps the
        // other cases from ending up with two.
        conn().exec("delete from [商品信息] where [商品编号]='P2'");
        addProduct("P2", "螺母", 25, 0);
    }
}

// Two lines each within the bound can add up past it.
TEST_F(SalesTest, LinesAddingUpPastTheBoundAreRefused) {
    scriptTwoLines();
    ui.expectMessage("应收金额超出范围：数值的绝对值必须小于100000000000！").icon(ui::Icon::Error);
    withSale([this](TspxsForm& w) {
        w.Edit1->setText("甲客户");
        enterLines(w);
        // Without a condition this sets both lines: each 60000000000 is below the bound of
        // 100000000000, but the sum of 120000000000 is past it.
        conn().exec("update [临时销售单] set [单价]=60000000000,[折扣率]=1,[数量]=1,[总金额]=60000000000");
        korvexsDMForm().ADODS_tmpxsd.refresh();
        // LinesChanged takes the change in the due, not the new due, so the 100 already shown is
        // subtracted.
        w.LinesChanged(120000000000 - w.CurrencyEdit1->value());
        w.BitBtn3->click();
    });
    ui.verify();
    expectNothingWritten();
}

TEST_F(SalesTest, ASaleWithoutLinesOrAHandlerIsRefused) {
    ui.expectMessage("单据中没有业务发生不能保存！").icon(ui::Icon::Error);
    withSale([](TspxsForm& w) { w.BitBtn3->click(); });
    // a fresh window has no handler chosen
    scriptAddItems({{"P1", "1", "", ""}});
    ui.expectMessage("经办人不能为空！").icon(ui::Icon::Error);
    withSale([](TspxsForm& w) {
        EXPECT_EQ(w.ComboBox2->currentIndex(), -1);
        // Clicked directly, since enterLines would choose a handler and the save would get past
        // the check meant here.
        w.BitBtn1->click();
        w.BitBtn3->click();
    });
    expectNothingWritten();
}

TEST_F(SalesTest, CancellingTheStateTheDifferenceOrTheConfirmationTakesNoNumber) {
    // Step 0 cancels the state dialog, step 1 the difference and step 2 the confirmation. Each
    // round scripts only the dialogs up to the one it cancels.
    for (int step = 0; step < 3; ++step) {
        SCOPED_TRACE(step);
        scriptTwoLines();
        if (step == 0) {
            ui.onModal<TbctsForm>([](TbctsForm& f) { f.BitBtn2->click(); });
        } else {
            scriptState(true);
            // An answer of 0 cancels; step 2 takes the difference as debt in order to reach the
            // confirmation.
            scriptDifference(step == 1 ? 0 : 1);
            if (step == 2) ui.expectMessage(kConfirmSave).answer(ui::Answer::Cancel);
        }
        withSale([](TspxsForm& w) {
            w.Edit1->setText("甲客户");
            w.ComboBox2->setCurrentText("张三");
            w.BitBtn1->click();
            // 1 against a due of 100 makes sure that the difference dialog comes up.
            w.CurrencyEdit2->setText("1");
            w.BitBtn3->click();
            EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 2);
        });
        ui.verify();
        // Includes the table of numbers: the one shown in the window is not taken until the sale
        // is really written.
        expectNothingWritten();
    }
}

// Shows that the save is all or nothing: the trigger stops it at the cash row, and the number,
// lines and header written before that must be gone again.
TEST_F(SalesTest, ASaveTheDatabaseRefusesHalfwayWritesNothing) {
    // the cash row is written after the number, the lines and the header
    conn().exec("create trigger refuse before insert on [现金银行明细] begin select raise(abort, '现金帐被锁定'); end");
    scriptTwoLines();
    scriptState(true);
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
    // Matches only the trigger's own text, so the words around it in the message may vary.
    ui.expectMessageContaining("现金帐被锁定").icon(ui::Icon::Error);
    QString shown;
    withSale([&](TspxsForm& w) {
        w.Edit1->setText("甲客户");
        enterLines(w);
        shown = w.Label2->text();
        w.BitBtn3->click();
        // The number was rolled back along with the rest, so the same one is still on offer.
        EXPECT_EQ(w.Label2->text(), shown);   // the sale stays on screen, ready for a retry
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 2);
        EXPECT_EQ(w.CurrencyEdit1->value(), 100);
    });
    expectNothingWritten();
}

// ---- the number, the amounts, the lines

TEST_F(SalesTest, TheNumberFollowsTheDateFieldAndTheSaveUsesIt) {
    // Makes 0004 the last number of that day, so the next is 0005 whatever the date of the test
    // run.
    conn().exec("insert into [销售单号] values('2009-03-01','XS0903010004')");
    scriptAddItems({{"P1", "1", "", ""}});
    scriptState(true);
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    withSale([](TspxsForm& w) {
        w.DateEdit1->setDate(QDate(2009, 3, 1));
        EXPECT_EQ(w.Label2->text(), "单号：XS0903010005");
        enterLines(w);
        w.BitBtn3->click();
        // The date field keeps 2009-03-01 after the save, so the count goes on within that day.
        EXPECT_EQ(w.Label2->text(), "单号：XS0903010006");
    });
    EXPECT_EQ(header("单据号").toString(), "XS0903010005");
    EXPECT_EQ(header("开单日期").toString(), "2009-03-01");
    // The cash row carries the date of the sale, not the day it was entered.
    EXPECT_EQ(conn().scalar("select [日期] from [现金银行明细] where [单据类型]='商品销售'").toString(), "2009-03-01");
}

TEST_F(SalesTest, ChangingAndDeletingLinesMoveTheDueAndSetTheReceivedToIt) {
    scriptTwoLines();
    // Queued after the two line dialogs of scriptTwoLines, so it is the third to open and answers
    // the change, not the entry.
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.LineMode, kSaleWorkingLine);
        // The line's amount before the change, 2 × 40, from which the move of the due is worked
        // out.
        EXPECT_EQ(d.OldLineTotal, 80);
        EXPECT_EQ(d.Edit1->text(), "2");
        EXPECT_EQ(d.Edit2->text(), "1.00");
        EXPECT_EQ(d.Label23->text(), "80元");
        EXPECT_FALSE(d.PageControl1->isTabVisible(1));
        d.Edit1->setText("3");   // 120: 40 more
        d.BitBtn1->click();
    });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
    withSale([](TspxsForm& w) {
        enterLines(w);
        auto& lines = korvexsDMForm().ADODS_tmpxsd;
        // An amount unlike the due, so that the check after the change proves it was overwritten;
        // the same is done before the deletion.
        w.CurrencyEdit2->setText("30");
        // The change and delete buttons work on the dataset's current row, so P1 is made current
        // first.
        lines.locate("商品编号", "P1");
        w.SpeedButton8->click();
        // 100 + (120 - 80) = 140.
        EXPECT_EQ(w.CurrencyEdit1->value(), 140);
        EXPECT_EQ(w.CurrencyEdit2->value(), 140);
        EXPECT_EQ(lines.field("总金额").toDouble(), 120);
        w.CurrencyEdit2->setText("30");
        lines.locate("商品编号", "P1");
        w.SpeedButton9->click();
        // 140 less the deleted line's 120 leaves P2's 20.
        EXPECT_EQ(w.CurrencyEdit1->value(), 20);
        EXPECT_EQ(w.CurrencyEdit2->value(), 20);
        ASSERT_EQ(lines.recordCount(), 1);
        // The line that remains is renumbered from 1, leaving no gap where P1 was.
        EXPECT_EQ(lines.field("序号").toInt(), 1);
        EXPECT_EQ(lines.fieldText("商品编号"), "P2");
    });
}

TEST_F(SalesTest, OpeningEmptiesTheWorkingLinesLeftFromAnEarlierVisit) {
    // Put in before the window opens; if opening kept it, it would be sold along with the next
    // sale's lines.
    addWorkingLine(1, "P1", 40, 1, 1, 40);
    withSale([](TspxsForm& w) {
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 0);
        EXPECT_EQ(w.CurrencyEdit1->value(), 0);
        // nothing to change or delete: no dialog, no question
        w.SpeedButton8->click();
        w.SpeedButton9->click();
        // With no lines there is nothing to lose, so leaving asks no question and none is
        // scripted.
        w.BitBtn4->click();
    });
}

TEST_F(SalesTest, LeavingWithUnsavedLinesAsksAndCanStayDiscardOrSaveWithoutTheNotice) {
    // 3 stays, 2 leaves without saving
    scriptAddItems({{"P1", "1", "", ""}});
    // The two handlers answer the two clicks of BitBtn4 in turn.
    ui.onModal<TbcxwForm>([](TbcxwForm& f) {
        EXPECT_EQ(f.Label1->text(), "所选商品还未保存，是否保存？");
        f.BitBtn3->click();
    });
    ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn2->click(); });
    withSale([](TspxsForm& w) {
        enterLines(w);
        w.BitBtn4->click();
        EXPECT_TRUE(w.isVisible());
        w.BitBtn4->click();
        EXPECT_FALSE(w.isVisible());
    });
    // Also confirms that the second half of the test starts from the figures of SetUp.
    expectNothingWritten();

    // 1 saves and closes silently
    scriptAddItems({{"P1", "1", "", ""}});
    ui.onModal<TbcxwForm>([](TbcxwForm& f) { f.BitBtn1->click(); });
    scriptState(true);
    // Saving on the way out still asks for the state and the confirmation; only the notice of
    // success is left out.
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
    withSale([](TspxsForm& w) {
        enterLines(w);
        w.BitBtn4->click();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(header("状态").toString(), "已审核");
    // 10 - 1 = 9 in stock, and one sold at 40, which is also what cash gains.
    EXPECT_EQ(totals("P1"), (Totals{9, 1, 40}));
    EXPECT_EQ(cash(), 1040);
}

TEST_F(SalesTest, TheCustomerPickerWritesTheChosenCustomer) {
    ui.onModal<TxzkhForm>([](TxzkhForm& f) {
        // The picker returns its current row, so the customer is made current before BitBtn3 is
        // clicked.
        ASSERT_TRUE(f.dataset().locate("客户名称", "甲客户"));
        f.BitBtn3->click();
    });
    withSale([](TspxsForm& w) {
        w.SpeedButton1->click();
        EXPECT_EQ(w.Edit1->text(), "甲客户");
    });
}

TEST_F(SalesTest, TheOpenerIsGuardedByTheRightOfItsCommand) {
    app::setCurrentOperator("李四");
    // No sales window is scripted, because the refusal comes in its place.
    ui.expectMessage("对不起，您无权进行商品销售操作！").icon(ui::Icon::Error);
    mainForm().runCommand("商品销售");
}

// ---- printing the sale being entered

TEST_F(SalesTest, PrintingTheSaleBeingEnteredShowsItsFieldsAndLines) {
    conn().exec("update [用户信息] set [用户名称]='示例贸易公司',[联系电话]='010-1234',[联系地址]='北京路1号'");
    scriptTwoLines();
    // Meant for the second click on print, after the customer has been cleared.
    ui.expectMessage("客户名称不能为空！").icon(ui::Icon::Error);
    TVornPreview* preview = nullptr;
    QString number;
    withSale([&](TspxsForm& w) {
        w.Edit1->setText("甲客户");
        enterLines(w);
        w.Edit3->setText("送货上门");
        w.CurrencyEdit2->setText("90");
        // Drops the three characters of 单号： and keeps the bare number.
        number = w.Label2->text().mid(3);
        w.SpeedButton10->click();
        // Looks for the preview among the window's children first and then among the top-level
        // widgets, so the test does not depend on who its parent is.
        preview = w.findChild<TVornPreview*>();
        if (!preview)
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
        w.Edit1->clear();
        w.SpeedButton10->click();   // refused
    });
    ASSERT_NE(preview, nullptr);
    const report::Page& page = preview->document().pages[0];
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"商品销售单"});
    EXPECT_EQ(page.textsOf("QRLabel23"), QStringList{number});
    EXPECT_EQ(page.textsOf("QRLabel25"), QStringList{"张三"});
    EXPECT_EQ(page.textsOf("QRLabel27"), QStringList{"甲客户"});
    // Comes from the customer's record in SetUp; the test enters no telephone in the window.
    EXPECT_EQ(page.textsOf("QRLabel28"), QStringList{"021-9"});
    EXPECT_EQ(page.textsOf("QRLabel50"), QStringList{"示例贸易公司"});
    // The due of 100 in words, followed by the received of 90.
    EXPECT_EQ(page.textsOf("QRLabel31"), QStringList{"壹佰元整"});
    EXPECT_EQ(page.textsOf("QRLabel32"), QStringList{"玖拾元整"});
    EXPECT_EQ(page.textsOf("QRLabel33"), QStringList{"超级用户"});
    EXPECT_EQ(page.textsOf("QRLabel40"), QStringList{"送货上门"});
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"P1", "P2"}));
    // The rates print in their shortest form, 1 and not the 1.00 that the line dialog shows.
    EXPECT_EQ(page.textsOf("QRDBText9"), (QStringList{"1", "0.8"}));
}

}  // namespace
