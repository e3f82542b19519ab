/*
 * Drives the sale window by clicking its widgets and then reads the tables back with SQL. Most
 * tests take the same path: savePending stores a sale, the expected dialogs and messages are
 * queued on `ui`, withPending opens the window on its pending tab and clicks, and the tables are
 * compared with their earlier state. The queueing has to come first, because a click opens modal
 * dialogs whose answers must already be waiting. PendingSaleTest carries the shared helpers, and
 * two parameterized classes derive from it to run one test over several amounts.
 */
#include <QApplication>
#include <QTest>

#include "app/vornpreview.h"
#include "harness/realevents.h"
#include "report/report.h"
#include "sales/spxsdjsh.h"
#include "salesfixture.h"

// The sales window's second tab: a pending sale's lines, its deletion, its audit and the list printout.
namespace {

// The question asked before a pending sale is deleted. It tells the user that stock and accounts
// stay as they are, which the deletion test also checks in the tables.
const QString kDeletePending =
    "说明：\n此处删除单据后并不会使库存及帐务发生变化。\n单据只有在“往来帐务”中进行删除操作，\n"
    "才会使商品库存和相应帐务发生变化！\n\n确定要删除该“待审核”的单据吗？";

class PendingSaleTest : public SalesTest {
protected:
    // One pending sale of 甲客户 dated yesterday: P1 2 × 40 = 80 and P2 1 × 25 × 0.8 = 20, due 100, with
    // `received` ("100" in full, "0" an unpaid order, its difference booked as debt).
    QString savePending(const QString& received = "100", const QString& customer = "甲客户") {
        // The answers are queued in the order the save needs them: the lines, the state, a
        // possible difference, then the success message.
        scriptTwoLines();
        scriptState(false);
        // Only a received amount other than the due 100 leaves a difference to ask about. The test
        // is on the text, so pass exactly "100" for a sale paid in full. Answer 1 books the
        // difference as debt.
        if (received != "100") scriptDifference(1);
        ui.expectMessage("数据保存成功！");
        withSale([&](TspxsForm& w) {
            w.Edit1->setText(customer);
            w.DateEdit1->setDate(QDate::currentDate().addDays(-1));
            enterLines(w);
            w.CurrencyEdit2->setText(received);
            w.BitBtn3->click();
        });
        ui.verify();
        // The greatest number is taken to be the sale just saved, which holds as long as numbers
        // sort in the order they are given out.
        return conn().scalar("select max([单据号]) from [单据汇总]").toString();
    }
    // With the window open on the pending tab.
    void withPending(const std::function<void(TspxsForm&)>& steps) {
        withSale([&](TspxsForm& w) {
            w.PageControl1->setCurrentIndex(1);
            steps(w);
        });
    }
    // The audit dialog answered with `received` typed ("" keeps the offered amount).
    void scriptAudit(const QString& received, const std::function<void(TspxsdjshForm&)>& check = {}) {
        // Copies both arguments, because the handler runs later, when the audit dialog opens and
        // this call has long returned. Whatever `check` itself captures by reference must live
        // until then.
        ui.onModal<TspxsdjshForm>([received, check](TspxsdjshForm& a) {
            // Runs before anything is typed, so `check` still sees the amount the dialog offers.
            if (check) check(a);
            if (!received.isEmpty()) a.CurrencyEdit1->setText(received);
            a.BitBtn1->click();
        });
    }
    QString yesterday() const { return dateText(QDate::currentDate().addDays(-1)); }

    // Every table an audit posts to, as it stood before.
    struct Books {
        // The first three members come from the sale's header, the rest from the customer, cash,
        // product and stock tables.
        QString state;
        double paid, debt, receivable, cash;
        int cashRows;
        Totals p1, p2;
        double stockP1;
        // Whether P2 has a stock row at all. It has none until an audit inserts one, and a bare
        // number could not tell a missing row from a quantity of zero.
        bool stockP2;
        // Compares the doubles exactly. That works because an untouched table gives back the same
        // value on the second reading.
        bool operator==(const Books&) const = default;
    };
    Books books() {
        // The values must stay in the order of the members, since they are matched by position.
        // header() takes no document number, so the tests that use this keep a single sale on
        // file.
        return {header("状态").toString(), header("实付金额").toDouble(), header("欠款金额").toDouble(),
                receivable(), cash(), cashRows(), totals("P1"), totals("P2"), stockRow("P1").toDouble(),
                !stockRow("P2").isNull()};
    }

    // The previews shown since the fixture began (earlier tests' previews stay open).
    QList<TVornPreview*> previews() const {
        QList<TVornPreview*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w); p && !earlier_.contains(p)) out << p;
        return out;
    }
    void SetUp() override {
        SalesTest::SetUp();
        // Remembers the previews already open, so that previews() can leave them out. The pointers
        // are only compared with those found later.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) earlier_ << p;
    }
    QList<TVornPreview*> earlier_;
    // Gives the text of an item expected exactly once on the page. With none or several it returns
    // a count such as "<2 texts>", which makes the comparison fail and shows the reason in the
    // message.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

// ---- the lines of a pending sale

struct LinesCase {
    // Becomes the suffix of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    const char* received;                       // at the pending save
    double afterAdd, afterChange, afterRemove;  // 实收金额 after each step (due: 110, 90, 70)
};

class PendingLinesTest : public PendingSaleTest, public ::testing::WithParamInterface<LinesCase> {};

// Takes one pending sale through an added, a changed and a removed line in a single visit. After
// each step it checks the amounts in the open dataset, and at the end those in the tables.
TEST_P(PendingLinesTest, AddingChangingAndRemovingMoveBothAmountsAndReceivedNeverBelowZero) {
    const LinesCase& c = GetParam();
    savePending(QString::fromUtf8(c.received));
    scriptAddItems({{"P3", "2", "", ""}});   // 10 more
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.OldLineTotal, 80);
        d.CurrencyEdit1->setText("30");   // P1 2 × 30 = 60: 20 less
        d.BitBtn1->click();
    });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
    withPending([&](TspxsForm& w) {
        // These are the data module's own datasets, the ones the window works on, so moving their
        // current row here decides which line the buttons act on.
        auto& pending = korvexsDMForm().ADODS_dshxsd;
        auto& lines = korvexsDMForm().ADOQ_djmxdjh;
        w.SpeedButton11->click();
        EXPECT_EQ(lines.recordCount(), 3);
        EXPECT_EQ(pending.field("应收金额").toDouble(), 110);
        EXPECT_EQ(pending.field("实收金额").toDouble(), c.afterAdd);
        ASSERT_TRUE(lines.locate("商品编号", "P1"));
        w.SpeedButton12->click();
        EXPECT_EQ(pending.field("应收金额").toDouble(), 90);
        EXPECT_EQ(pending.field("实收金额").toDouble(), c.afterChange);
        ASSERT_TRUE(lines.locate("商品编号", "P2"));
        w.SpeedButton13->click();
        EXPECT_EQ(lines.recordCount(), 2);
    });
    // Read by SQL rather than from the dataset, to prove that the amounts were stored. P1 at 60
    // and P3 at 10 remain, so the header and the sum of the lines must both be 70.
    EXPECT_EQ(header("应付金额").toDouble(), 70);
    EXPECT_EQ(header("实付金额").toDouble(), c.afterRemove);
    EXPECT_EQ(conn().scalar("select sum([总金额]) from [单据明细]").toDouble(), 70);
    EXPECT_EQ(number("select [单价] from [单据明细] where [商品编号]='P1'"), 30);
    EXPECT_EQ(header("状态").toString(), "待审核");
    EXPECT_EQ(totals("P1"), (Totals{10, 0, 0}));   // still nothing posted
    EXPECT_EQ(cashRows(), 0);
}

// Paid in full, the received amount follows the due one: 100 + 10 = 110, then 110 - 20 = 90, then
// 90 - 20 = 70. Unpaid, it goes from 0 to 10, would then reach -10 and is held at 0, and stays 0
// when the last 20 go.
INSTANTIATE_TEST_SUITE_P(Sales, PendingLinesTest,
                         ::testing::Values(LinesCase{"received_in_full", "100", 110, 90, 70},
                                           LinesCase{"unpaid_order", "0", 10, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PendingSaleTest, ALineChangeTheDatabaseRefusesLeavesLineAndHeaderAsTheyWere) {
    savePending();
    // Refuses the header update but leaves the line table writable. An unchanged line therefore
    // proves that line and header are written as one unit.
    conn().exec("create trigger refuse before update on [单据汇总] begin select raise(abort, '单据被锁定'); end");
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        d.CurrencyEdit1->setText("30");
        d.BitBtn1->click();
    });
    ui.expectMessageContaining("单据被锁定").icon(ui::Icon::Error);
    // The removal meets the same trigger after its own question, so a second error is expected.
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    ui.expectMessageContaining("单据被锁定").icon(ui::Icon::Error);
    withPending([](TspxsForm& w) {
        korvexsDMForm().ADOQ_djmxdjh.locate("商品编号", "P1");
        w.SpeedButton12->click();
        w.SpeedButton13->click();
        EXPECT_EQ(korvexsDMForm().ADOQ_djmxdjh.recordCount(), 2);
    });
    ui.verify();
    EXPECT_EQ(number("select [总金额] from [单据明细] where [商品编号]='P1'"), 80);
    EXPECT_EQ(count("单据明细"), 2);
    EXPECT_EQ(header("应付金额").toDouble(), 100);
}

// ---- deleting, previewing

TEST_F(PendingSaleTest, DeletingAPendingSaleRemovesItsRowsKeepsItsNumberAndChangesNothingElse) {
    savePending();
    const Books before = books();
    // The same question is refused first and accepted second, so one visit shows both outcomes:
    // the list keeps its row, then loses it.
    ui.expectMessage(kDeletePending).answer(ui::Answer::Cancel).icon(ui::Icon::Question);
    ui.expectMessage(kDeletePending).answer(ui::Answer::Ok);
    withPending([](TspxsForm& w) {
        w.SpeedButton3->click();
        EXPECT_EQ(korvexsDMForm().ADODS_dshxsd.recordCount(), 1);
        w.SpeedButton3->click();
        EXPECT_EQ(korvexsDMForm().ADODS_dshxsd.recordCount(), 0);
        EXPECT_EQ(w.Label21->text(), "");
        EXPECT_EQ(korvexsDMForm().ADOQ_djmxdjh.recordCount(), 0);
    });
    ui.verify();
    EXPECT_EQ(count("单据汇总"), 0);
    EXPECT_EQ(count("单据明细"), 0);
    // The row in the number table outlives the deleted sale.
    EXPECT_EQ(count("销售单号"), 1);
    // Compared one by one instead of as whole Books, because the header is gone and its state,
    // paid and debt can no longer match.
    EXPECT_EQ(receivable(), before.receivable);
    EXPECT_EQ(cash(), before.cash);
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(totals("P1"), before.p1);
    EXPECT_EQ(stockRow("P1").toDouble(), before.stockP1);
}

// Saved with nothing received, so the whole 100 is debt and the note has an amount to print.
TEST_F(PendingSaleTest, ViewingAPendingSalePrintsItWithItsDebtNote) {
    const QString docNumber = savePending("0");
    withPending([](TspxsForm& w) { w.SpeedButton2->click(); });
    const auto shown = previews();
    ASSERT_EQ(shown.size(), 1);
    const report::Page& page = shown.front()->document().pages[0];
    EXPECT_EQ(one(page, "QRLabel23"), docNumber);
    EXPECT_EQ(one(page, "QRLabel27"), "甲客户");
    EXPECT_EQ(one(page, "QRLabel30"), "此单欠款金额：100.0000元");
    // One product code is printed for each of the two lines.
    EXPECT_EQ(page.textsOf("QRDBText1").size(), 2);
}

// Clicks the tab's buttons on an empty list. Each handler has to notice that there is no current
// sale before it asks, opens or prints anything.
TEST_F(PendingSaleTest, WithNoPendingSaleTheTabsButtonsOpenAndAskNothing) {
    withPending([](TspxsForm& w) {
        for (QPushButton* b : {w.SpeedButton2, w.SpeedButton3, w.SpeedButton4, w.SpeedButton11, w.SpeedButton12,
                               w.SpeedButton13})
            b->click();
    });
    ui.verify();   // nothing asked, no dialog opened
    EXPECT_TRUE(previews().isEmpty());
}

// ---- the audit

struct AuditCase {
    const char* name;
    int answer;   // 1 debt, 2 discount
    double debt, discount, receivable;
};

class PendingAuditTest : public PendingSaleTest, public ::testing::WithParamInterface<AuditCase> {};

// Audits a sale saved as fully paid, but with 70 received instead of 100. The missing 30 goes to
// debt or discount depending on the case, while stock, sales totals and cash come out the same in
// both.
TEST_P(PendingAuditTest, TheNextDaysAuditWithTheReceivedChangedPostsTheSaleAndKeepsItsDate) {
    const AuditCase& c = GetParam();
    const QString docNumber = savePending();
    scriptAudit("70", [&](TspxsdjshForm& a) {
        EXPECT_EQ(a.windowTitle(), "单据审核确认");
        EXPECT_EQ(a.Label11->text(), docNumber);
        EXPECT_EQ(a.Label12->text(), "甲客户");
        EXPECT_EQ(a.Label13->text(), yesterday());
        EXPECT_EQ(a.Label14->text(), "主仓库");
        EXPECT_EQ(a.Label15->text(), "张三");
        EXPECT_EQ(a.Label19->text(), "100元");
        EXPECT_EQ(a.CurrencyEdit1->value(), 100);
    });
    // 100 due less the 70 typed leaves the 30 named in the question.
    scriptDifference(c.answer, "该单据客户欠款30.0000元");
    ui.expectMessage("单据审核完成！").icon(ui::Icon::Warning);
    withPending([](TspxsForm& w) {
        w.SpeedButton4->click();
        EXPECT_EQ(korvexsDMForm().ADODS_dshxsd.recordCount(), 0);
        EXPECT_EQ(w.Label21->text(), "");
    });
    ui.verify();
    EXPECT_EQ(header("状态").toString(), "已审核");
    // The sale keeps the day it was written, while the cash row further down carries the day of
    // the audit.
    EXPECT_EQ(header("开单日期").toString(), yesterday());
    EXPECT_EQ(header("应付金额").toDouble(), 100);
    EXPECT_EQ(header("实付金额").toDouble(), 70);
    EXPECT_EQ(header("欠款金额").toDouble(), c.debt);
    EXPECT_EQ(header("优惠金额").toDouble(), c.discount);
    EXPECT_EQ(receivable(), c.receivable);
    ASSERT_EQ(cashRows(), 1);
    EXPECT_EQ(conn().scalar("select [日期] from [现金银行明细] where [单据类型]='商品销售'").toString(), today());
    EXPECT_EQ(number("select [金额] from [现金银行明细] where [单据类型]='商品销售'"), 70);
    // The account held 1000 and gains only the 70 received.
    EXPECT_EQ(cash(), 1070);
    // Totals lists stock, quantity sold and amount sold: 10 - 2 = 8 in stock, 2 sold for 80.
    EXPECT_EQ(totals("P1"), (Totals{8, 2, 80}));
    // P2 had no stock, so selling one gives -1. An audit is not stopped by a lack of stock.
    EXPECT_EQ(totals("P2"), (Totals{-1, 1, 20}));
    EXPECT_EQ(stockRow("P1").toDouble(), 8);
    EXPECT_EQ(stockRow("P2").toDouble(), -1);
    EXPECT_EQ(count("销售单号"), 1);
}

// The customer owed 50 beforehand. Booked as debt, the 30 raises that to 80; given as discount, it
// leaves 50.
INSTANTIATE_TEST_SUITE_P(Sales, PendingAuditTest,
                         ::testing::Values(AuditCase{"difference_as_debt", 1, 30, 0, 80},
                                           AuditCase{"difference_as_discount", 2, 0, 30, 50}),
                         [](const auto& info) { return std::string(info.param.name); });

// Answer 0 chooses neither debt nor discount, so the audit has no way to book the 30 and must not
// write anything.
TEST_F(PendingSaleTest, ClosingTheDifferenceKeepsTheAuditOpenWithNothingWritten) {
    savePending();
    const Books before = books();
    scriptAudit("70", {});
    scriptDifference(0);
    withPending([](TspxsForm& w) { w.SpeedButton4->click(); });
    EXPECT_EQ(books(), before);
}

// Each pass removes a record the audit needs, sees the audit refused, restores the record and
// audits again. The second try must post exactly once, with no trace of the first.
TEST_F(PendingSaleTest, AnAuditIsRefusedForAMissingCustomerOrProductAndLaterPostsOnce) {
    struct Case {
        const char* name;
        const char* spoil;
        const char* mend;
        const char* message;
    };
    const Case cases[] = {
        {"customer deleted", "delete from [客户] where [客户名称]='甲客户'",
         "insert into [客户] ([客户名称],[我方应收金额]) values('甲客户',50)", "甲客户"},
        {"product deleted", "delete from [商品信息] where [商品编号]='P2'", nullptr, "P2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        savePending();
        conn().exec(QString::fromUtf8(c.spoil));
        // Taken after the record is deleted, so that a difference can only come from the refused
        // audit.
        const Books before = books();
        // Keeps the offered 100, so no difference question comes between the dialog and the error.
        scriptAudit("", {});
        ui.expectMessageContaining(QString::fromUtf8(c.message)).icon(ui::Icon::Error);
        withPending([](TspxsForm& w) {
            w.SpeedButton4->click();
            EXPECT_EQ(korvexsDMForm().ADODS_dshxsd.recordCount(), 1);   // still pending, still listed
        });
        EXPECT_EQ(books(), before);

        // The customer comes back with the 50 owed before. The product has no statement of its own
        // and is recreated through the fixture.
        if (c.mend) conn().exec(QString::fromUtf8(c.mend));
        else addProduct("P2", "螺母", 25, 0);
        scriptAudit("", {});
        ui.expectMessage("单据审核完成！");
        withPending([](TspxsForm& w) { w.SpeedButton4->click(); });
        ui.verify();
        EXPECT_EQ(header("状态").toString(), "已审核");
        EXPECT_EQ(cashRows(), 1);
        EXPECT_EQ(totals("P1"), (Totals{8, 2, 80}));

        // SetUp runs once for the whole test, so the tables must be put back by hand before the
        // next pass. A table newly written by the audit would need its reset here as well.
        conn().exec("delete from [单据明细]");
        conn().exec("delete from [单据汇总]");
        conn().exec("delete from [现金银行明细]");
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        conn().exec("update [商品信息] set [库存数量]=10,[销售总数]=0,[销售总额]=0 where [商品编号]='P1'");
        conn().exec("update [商品库存] set [数量]=10 where [商品编号]='P1'");
        conn().exec("delete from [商品库存] where [商品编号]='P2'");
        conn().exec("update [商品信息] set [库存数量]=0,[销售总数]=0,[销售总额]=0 where [商品编号]='P2'");
    }
}

TEST_F(PendingSaleTest, AFailureMidAuditLeavesTheSalePendingAndEveryTableAsItWas) {
    savePending("0");
    const Books before = books();
    // the stock row of P2 is the audit's last write, after the balance, the cash row, the header and P1
    conn().exec("create trigger refuse before insert on [商品库存] begin select raise(abort, '库存被锁定'); end");
    scriptAudit("60", {});
    // 60 received of 100 leaves 40, booked as debt, so the failing audit would have changed the
    // balance as well.
    scriptDifference(1);
    ui.expectMessageContaining("库存被锁定").icon(ui::Icon::Error);
    withPending([](TspxsForm& w) {
        w.SpeedButton4->click();
        EXPECT_EQ(korvexsDMForm().ADODS_dshxsd.recordCount(), 1);
    });
    ui.verify();
    EXPECT_EQ(books(), before);
    EXPECT_EQ(header("实付金额").toDouble(), 0);
    // The discount is not part of Books and needs its own check.
    EXPECT_EQ(header("优惠金额").toDouble(), 0);
}

// ---- searching and printing the list

TEST_F(PendingSaleTest, TheSearchNarrowsTheListAndThePrintoutCountsAndSumsOnlyItsRows) {
    // The fixture's customer alone could not show a narrowed list, so a second one is added.
    conn().exec("insert into [客户] ([客户名称],[我方应收金额]) values('乙客户',0)");
    savePending("100", "甲客户");
    savePending("0", "乙客户");
    withPending([](TspxsForm& w) {
        auto& pending = korvexsDMForm().ADODS_dshxsd;
        EXPECT_EQ(pending.recordCount(), 2);
        // Only part of the name, with blanks around it: the search trims its text and does not
        // need the full name.
        w.Edit4->setText(" 乙客 ");
        w.BitBtn5->click();
        EXPECT_EQ(pending.recordCount(), 1);
        // The detail label follows the row that is now current.
        EXPECT_EQ(w.Label21->text(), "乙客户");
        w.SpeedButton6->click();
        EXPECT_EQ(pending.recordCount(), 1);   // printing leaves the filter
    });
    const auto shown = previews();
    ASSERT_EQ(shown.size(), 1);
    const auto& doc = shown.front()->document();
    ASSERT_EQ(doc.pageCount(), 1);
    // Sums over the filtered row alone. With both sales included, the due and received amounts
    // would be 200 and 100 instead of 100 and 0.
    const report::Page& page = doc.pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "待审核销售单据清单");
    EXPECT_EQ(page.textsOf("QRDBText2"), QStringList{"乙客户"});
    EXPECT_EQ(page.textsOf("QRDBText4"), QStringList{"待审核"});
    EXPECT_EQ(one(page, "QRExpr1"), "100");   // 应收金额
    EXPECT_EQ(one(page, "QRExpr2"), "0");     // 实收金额
    EXPECT_EQ(one(page, "QRExpr3"), "100");   // 欠款金额
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：1");
}

// ---- the ways out

TEST_F(PendingSaleTest, EscapeDoesNothingAndTheCloseBoxTakesTheWayOfExitWithItsQuestion) {
    scriptAddItems({{"P1", "1", "", ""}});
    int asked = 0;
    withSale([&](TspxsForm& w) {
        // Key presses need a shown, active window, so the test stops here if it cannot get one.
        ASSERT_TRUE(realevents::showActive(w));
        enterLines(w);
        // Sent to an edit and to the grid, since the focused widget gets the key first and could
        // treat it in its own way.
        QTest::keyClick(w.Edit3, Qt::Key_Escape);
        QTest::keyClick(static_cast<QWidget*>(w.DBGrid1), Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 1);

        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            EXPECT_EQ(q.Label1->text(), "所选商品还未保存，是否保存？");
            q.BitBtn3->click();   // 取消: stays
        });
        // False means the window refused to close, because the question was cancelled.
        EXPECT_FALSE(realevents::pressCloseBox(w));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 1);

        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            q.BitBtn2->click();   // 否: leaves without saving
        });
        realevents::pressCloseBox(w);
        EXPECT_FALSE(w.isVisible());
    });
    ui.verify();
    // Proves that both handlers ran, so the question came up at each press of the close box.
    EXPECT_EQ(asked, 2);
    expectNothingWritten();

    // "退出" of the pending tab leaves at once, the working lines not offered for saving
    scriptAddItems({{"P1", "1", "", ""}});
    withPending([](TspxsForm& w) {
        // Lines are entered on the first tab, and then the pending tab's button is clicked from
        // code. No save question is queued for this visit.
        w.PageControl1->setCurrentIndex(0);
        enterLines(w);
        w.SpeedButton7->click();
        EXPECT_FALSE(w.isVisible());
    });
    ui.verify();
    // Leaving also closes the pending list's dataset.
    EXPECT_FALSE(korvexsDMForm().ADODS_dshxsd.isOpen());
    expectNothingWritten();
}

TEST_F(PendingSaleTest, TheAuditDialogsCloseBoxCancelsAndEscapeDoesNothing) {
    savePending();
    const Books before = books();
    ui.onModal<TspxsdjshForm>([](TspxsdjshForm& a) {
        ASSERT_TRUE(realevents::showActive(a));
        // Escape would close an ordinary Qt dialog, so the test makes sure that this one stays
        // open.
        QTest::keyClick(a.CurrencyEdit1, Qt::Key_Escape);
        EXPECT_TRUE(a.isVisible());
        realevents::pressCloseBox(a);
        EXPECT_FALSE(a.isVisible());
    });
    withPending([](TspxsForm& w) { w.SpeedButton4->click(); });
    ui.verify();
    EXPECT_EQ(books(), before);
}

}  // namespace
