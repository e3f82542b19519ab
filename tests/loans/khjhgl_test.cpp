/*
 * Drives the loan window through its three tabs, and runs RebuildUnreturnedGoods directly, against
 * rows seeded by SetUp. A window test hands its steps to withWindow, which queues them, runs the
 * opener and leaves the window again. Inside, a step types a filter, clicks the tab's query button
 * and reads the datasets of dm() that feed the grids. Those datasets outlive the window, so some
 * checks stand after withWindow has returned. A loan line's quantity is what is still out, so the
 * expected sums come from loan lines alone, without subtracting return lines.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/openers.h"
#include "app/session.h"
#include "data/numbering.h"
#include "harness/gridcheck.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loanrows.h"
#include "loans/khjhgl.h"
#include "loans/loandoc.h"
#include "master/xzkh.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

namespace {

using loanrows::addLoanLine;
using loanrows::addReturnLine;

// This month: 乙客户 holds 3 of P1 and has returned all P2; 丙客户 has returned everything (P3); 丁客户,
// missing from [客户], holds 2 of P1. Last month 乙客户 borrowed 4 of P2, still out.
class LoanViewsTest : public SchemaDbTest {
protected:
    // The base SetUp must come first, as conn() is used right after it, and the openers must be
    // registered before withWindow can run one by name.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        loanrows::addCustomer(conn(), "乙客户", "王五", "021-9", 40, "上海路3号");
        loanrows::addCustomer(conn(), "丙客户", "赵六", "", 7, "");
        // The dates follow the current day because the window opens on the current month. On
        // 2024-03-15, first is 2024-03-01 and lastMonth is 2024-02-29, one day outside the opening
        // period.
        const QDate today = QDate::currentDate();
        first = dateText(QDate(today.year(), today.month(), 1));
        lastMonth = dateText(QDate(today.year(), today.month(), 1).addDays(-1));
        addLoanLine(conn(), "乙客户", first, "JH0001", "P1", "螺丝", 3, 2.5);
        addLoanLine(conn(), "乙客户", first, "JH0001", "P2", "螺母", 0, 4);
        addLoanLine(conn(), "丙客户", first, "JH0002", "P3", "垫片", 0, 1);
        addLoanLine(conn(), "丁客户", dateText(today), "JH0003", "P1", "螺丝", 2, 2.5);
        addLoanLine(conn(), "乙客户", lastMonth, "JH0000", "P2", "螺母", 4, 4);
        // Returns stand beside the loan lines and do not lower them: 乙客户 still holds 3 of P1
        // despite HH0001. HH0002 differs from it in the product and HH0000 in the month, so a
        // query that drops either condition lists one return too many.
        addReturnLine(conn(), "乙客户", first, "HH0001", "P1", 1);
        addReturnLine(conn(), "乙客户", first, "HH0002", "P2", 5);
        addReturnLine(conn(), "丁客户", first, "HH0003", "P1", 1);
        addReturnLine(conn(), "乙客户", lastMonth, "HH0000", "P1", 9);
    }

    // The handler has to be queued before the opener runs, because it acts while the window is up.
    // It keeps its own copy of steps and finishes with SpeedButton7, so a test's steps must not
    // leave the window themselves.
    void withWindow(const std::function<void(TkhjhglForm&)>& steps) {
        ui.onModal<TkhjhglForm>([steps](TkhjhglForm& w) {
            steps(w);
            w.SpeedButton7->click();
        });
        app::runOpener("客户借货管理");
    }

    // Reads by row index and leaves the current record alone, so a selection made by a test
    // survives the check. A dataset without records gives an empty list.
    static QStringList column(const db::Dataset& ds, const QString& name) {
        QStringList out;
        const int c = ds.fieldIndex(name);
        for (int r = 0; r < ds.recordCount(); ++r) out << ds.value(r, c).toString();
        return out;
    }

    QString first, lastMonth;
    ScriptedUi ui;
};

TEST_F(LoanViewsTest, OpeningListsThisMonthsOutstandingLinesAndLeavesTheOtherGridsEmpty) {
    withWindow([&](TkhjhglForm& w) {
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        for (ui::DateEdit* from : {w.DateEdit1, w.DateEdit3, w.DateEdit5}) EXPECT_EQ(from->dateText(), first);
        for (ui::DateEdit* to : {w.DateEdit2, w.DateEdit4, w.DateEdit6})
            EXPECT_EQ(to->date(), QDate::currentDate());
        // The lines with quantity 0, JH0001's P2 and JH0002, are left out, and JH0000 is too old.
        // JH0003 must come first even when today is the first of the month and both lines carry
        // the same date.
        EXPECT_EQ(column(dm().ADOQ_khjhdmx, "单据号"), (QStringList{"JH0003", "JH0001"}));
        EXPECT_EQ(dm().ADOQ_khjhdmx.fieldNames().size(), 16);
        // On opening no line, customer or product counts as selected, so the detail sets and the
        // two other tabs are open without rows and their labels stay blank.
        for (db::Dataset* empty : {&dm().ADOQ_khhhdmx, &dm().ADOQ_jhdkhhz, &dm().ADOQ_jhdkhhzmx, &dm().ADOQ_jhdsphz,
                                   &dm().ADOQ_jhdsphzmx}) {
            EXPECT_TRUE(empty->isOpen());
            EXPECT_EQ(empty->recordCount(), 0);
        }
        for (QLabel* l : {w.Label4, w.Label10, w.Label15}) EXPECT_TRUE(l->text().isEmpty());
        EXPECT_TRUE(w.DBGrid1->isColumnHidden("编号"));
    });
    // Checked outside the window: leaving it has to close the datasets, which would otherwise stay
    // open in dm().
    for (db::Dataset* view : {&dm().ADOQ_khjhdmx, &dm().ADOQ_khhhdmx, &dm().ADOQ_jhdkhhz, &dm().ADOQ_jhdkhhzmx,
                              &dm().ADOQ_jhdsphz, &dm().ADOQ_jhdsphzmx})
        EXPECT_FALSE(view->isOpen());
}

TEST_F(LoanViewsTest, AFullLengthNumberShowsWholeInTheLineList) {
    // Twelve characters, twice the length of the seeded numbers. Dated today, the line falls into
    // the opening period and is listed without a query.
    addLoanLine(conn(), "乙客户", dateText(QDate::currentDate()), "JH2612260001", "P1", "螺丝", 1, 2.5);
    withWindow([&](TkhjhglForm& w) { harness::expectDocumentNumbersWhole(*w.DBGrid1); });
}

TEST_F(LoanViewsTest, TheLineListNarrowsByCustomerAndShowsTheReturnsOfTheSelectedLine) {
    // One search on the first tab: the text typed, the loan numbers then listed, and the label and
    // return numbers belonging to the first of those lines.
    struct Case {
        QString typed;
        QStringList lines;
        QString label;
        QStringList returns;
    };
    // An empty text lists all customers of the period. The blanks around 乙 must be trimmed and the
    // rest matched as a part of the name; without a match the label and the returns of the search
    // before must go too.
    const std::vector<Case> cases = {
        {"", {"JH0003", "JH0001"}, "丁客户：螺丝", {"HH0003"}},
        {" 乙 ", {"JH0001"}, "乙客户：螺丝", {"HH0001"}},   // the month's P1 returns of 乙客户 only
        {"戊", {}, "", {}},
        {"%", {}, "", {}},   // typed literally, no pattern
    };
    withWindow([&](TkhjhglForm& w) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed.toStdString());
            w.Edit1->setText(c.typed);
            w.BitBtn2->click();
            EXPECT_EQ(column(dm().ADOQ_khjhdmx, "单据号"), c.lines);
            EXPECT_EQ(w.Label4->text(), c.label);
            EXPECT_EQ(column(dm().ADOQ_khhhdmx, "单据号"), c.returns);
        }
        // Brings both lines back, so that record 2 is JH0001. setRecNo only places the record;
        // DBGrid1CellClick is then called as a user's click would, to load label and returns.
        w.Edit1->clear();
        w.BitBtn2->click();
        dm().ADOQ_khjhdmx.setRecNo(2);
        w.DBGrid1CellClick();
        EXPECT_EQ(w.Label4->text(), "乙客户：螺丝");
        EXPECT_EQ(column(dm().ADOQ_khhhdmx, "单据号"), QStringList{"HH0001"});
        w.DateEdit1->setDateText(lastMonth);   // a wider period reaches last month's line and return
        w.BitBtn2->click();
        EXPECT_EQ(column(dm().ADOQ_khjhdmx, "单据号"), (QStringList{"JH0003", "JH0001", "JH0000"}));
        // Record 2 is still JH0001 with P1. The wider period now adds HH0000 to its returns, while
        // HH0002 stays out because it is for P2.
        dm().ADOQ_khjhdmx.setRecNo(2);
        w.DBGrid1CellClick();
        EXPECT_EQ(column(dm().ADOQ_khhhdmx, "单据号"), (QStringList{"HH0001", "HH0000"}));
    });
}

TEST_F(LoanViewsTest, TheCustomerViewListsCustomersOfTheTableWithWhatTheyStillHold) {
    withWindow([&](TkhjhglForm& w) {
        w.PageControl1->setCurrentIndex(1);
        w.BitBtn1->click();
        auto& s = dm().ADOQ_jhdkhhz;
        EXPECT_EQ(s.fieldNames(), (QStringList{"客户名称", "联系人", "借货数量", "借货金额", "往来金额", "联系电话"}));
        ASSERT_EQ(s.recordCount(), 2);   // 丁客户 is not in [客户]
        ASSERT_TRUE(s.locate("客户名称", "乙客户"));
        EXPECT_EQ(s.fieldText("联系人"), "王五");
        EXPECT_EQ(s.field("借货数量").toDouble(), 3);
        // 3 of P1 at 2.5 make 7.5; the returned P2 line adds 0 × 4, and last month's 4 of P2 lie
        // outside the period.
        EXPECT_EQ(s.field("借货金额").toDouble(), 7.5);
        EXPECT_EQ(s.field("往来金额").toDouble(), 40);
        EXPECT_EQ(s.fieldText("联系电话"), "021-9");
        ASSERT_TRUE(s.locate("客户名称", "丙客户"));   // all returned: listed with 0
        EXPECT_EQ(s.field("借货数量").toDouble(), 0);
        EXPECT_EQ(s.field("借货金额").toDouble(), 0);
        EXPECT_TRUE(w.DBGrid3->isColumnHidden("联系电话"));

        w.Edit2->setText("乙");
        w.BitBtn1->click();
        EXPECT_EQ(s.recordCount(), 1);
        EXPECT_EQ(w.Label10->text(), "乙客户");
        EXPECT_EQ(column(dm().ADOQ_jhdkhhzmx, "商品编号"), QStringList{"P1"});   // the returned P2 line is not listed
        // 丙客户 is found and selected, but its one line has nothing left out, so the label is filled
        // and the line list is empty.
        w.Edit2->setText("丙");
        w.BitBtn1->click();
        EXPECT_EQ(w.Label10->text(), "丙客户");
        EXPECT_EQ(dm().ADOQ_jhdkhhzmx.recordCount(), 0);
        // 丁 holds goods but has no row in this view, so nothing is selected and the label left by
        // 丙客户 must be cleared.
        w.Edit2->setText("丁");
        w.BitBtn1->click();
        EXPECT_TRUE(w.Label10->text().isEmpty());
        EXPECT_EQ(dm().ADOQ_jhdkhhzmx.recordCount(), 0);
    });
}

TEST_F(LoanViewsTest, TheProductViewHidesWhatIsAllBackAndListsTheLinesOfTheSelectedProduct) {
    withWindow([&](TkhjhglForm& w) {
        w.PageControl1->setCurrentIndex(2);
        w.BitBtn3->click();
        auto& s = dm().ADOQ_jhdsphz;
        EXPECT_EQ(s.fieldNames(), (QStringList{"商品编号", "商品名称", "单位", "规格型号", "颜色", "借货数量"}));
        EXPECT_EQ(column(s, "商品编号"), QStringList{"P1"});   // P2 and P3 are all back this month
        // 3 from JH0001 and 2 from JH0003.
        EXPECT_EQ(s.field("借货数量").toDouble(), 5);           // 丁客户's line counts here
        EXPECT_EQ(w.Label15->text(), "螺丝");
        EXPECT_EQ(column(dm().ADOQ_jhdsphzmx, "单据号"), (QStringList{"JH0003", "JH0001"}));

        // From last month on, JH0000 brings 4 of P2 back into the list, and 螺 matches both 螺丝 and
        // 螺母.
        w.DateEdit5->setDateText(lastMonth);
        w.Edit3->setText("螺");
        w.BitBtn3->click();
        EXPECT_EQ(column(s, "商品编号"), (QStringList{"P1", "P2"}));
        s.setRecNo(2);
        w.DBGrid5CellClick();
        EXPECT_EQ(w.Label15->text(), "螺母");
        // JH0001 also has a P2 line within the period, but with 0 left, so it is not listed.
        EXPECT_EQ(column(dm().ADOQ_jhdsphzmx, "单据号"), QStringList{"JH0000"});
        // 垫片 is P3, which exists in the period with nothing out: the search must not bring a
        // hidden product back.
        w.Edit3->setText("垫片");
        w.BitBtn3->click();
        EXPECT_EQ(s.recordCount(), 0);
        EXPECT_TRUE(w.Label15->text().isEmpty());
        EXPECT_EQ(dm().ADOQ_jhdsphzmx.recordCount(), 0);
    });
    EXPECT_TRUE(dm().ADOQ_jhdsphz.filter().isEmpty());   // leaving removed it
}

TEST_F(LoanViewsTest, TheCustomerPickersFillTheirTabsFieldsAndQueryNothing) {
    // Both handlers wait for the same kind of window and are used in the order queued, so 11
    // answers SpeedButton8 and 13 answers SpeedButton16. The loan window's own handler is queued
    // later although it opens first, as handlers are matched by window type.
    for (int code : {11, 13})
        ui.onModal<TxzkhForm>([code](TxzkhForm& f) {
            EXPECT_EQ(f.CallerCode, code);
            ASSERT_TRUE(f.dataset().locate("客户名称", "丙客户"));
            f.BitBtn3->click();
        });
    withWindow([&](TkhjhglForm& w) {
        w.SpeedButton8->click();
        w.SpeedButton16->click();
        EXPECT_EQ(w.Edit1->text(), "丙客户");
        EXPECT_EQ(w.Edit2->text(), "丙客户");
        // Still the two lines from the opening, and no customer rows: with 丙客户 applied as a filter
        // the first count would have been 0.
        EXPECT_EQ(dm().ADOQ_khjhdmx.recordCount(), 2);
        EXPECT_EQ(dm().ADOQ_jhdkhhz.recordCount(), 0);
    });
}

TEST_F(LoanViewsTest, UnreturnedGoodsHoldOneRowPerProductTheCustomerStillHoldsOfAnyDate) {
    // The rebuild must empty the whole table first; if it only replaced the customer's own rows,
    // X9 would show up in the list below.
    conn().exec("insert into [未归还商品] ([商品编号],[借货数量]) values('X9',1)");   // another customer's
    // p1 and P1 have to fall into one row. Neither 2020 date matters, since the rebuild takes no
    // period.
    addLoanLine(conn(), "乙客户", "2020-01-01", "JH9", "p1", "旧螺丝", 0.1);
    addLoanLine(conn(), "乙客户", "2020-01-02", "JH9", "P1", "螺丝", 0.2);
    RebuildUnreturnedGoods(conn(), "乙客户");
    auto& goods = dm().ADODS_wghsp;
    goods.open();
    EXPECT_EQ(column(goods, "商品编号"), (QStringList{"P1", "P2"}));
    ASSERT_TRUE(goods.locate("商品编号", "P1"));
    // Adding the three as doubles in this order gives 3.3000000000000003, which this exact
    // comparison would reject.
    EXPECT_EQ(goods.field("借货数量").toDouble(), 3.3);   // 3 + 0.1 + 0.2, exactly
    // First does not mean earliest by date: that would be the 2020-01-01 line and its name 旧螺丝.
    EXPECT_EQ(goods.fieldText("商品名称"), "螺丝");       // from the first outstanding line
    ASSERT_TRUE(goods.locate("商品编号", "P2"));
    EXPECT_EQ(goods.field("借货数量").toDouble(), 4);     // last month's line; the returned one adds nothing
    goods.close();
    // A customer without loans still has the table emptied, so the rows of 乙客户 do not linger.
    RebuildUnreturnedGoods(conn(), "戊客户");
    EXPECT_EQ(conn().scalar("select count(*) from [未归还商品]").toInt(), 0);
}

// Codes compare as their column does, ASCII letters alone case-blind: "ÉP" and "éP" are two products,
// "éP" and "ép" one.
TEST_F(LoanViewsTest, UnreturnedGoodsKeepCodesDifferingInALetterBeyondASCIIApart) {
    // éP and ép add up to 30 + 20 = 50, apart from the 100 of ÉP. Folding case beyond ASCII would
    // merge all three into one row of 150.
    addLoanLine(conn(), "戊客户", "2020-01-01", "JH7", "ÉP", "大写", 100);
    addLoanLine(conn(), "戊客户", "2020-01-02", "JH8", "éP", "小写", 30);
    addLoanLine(conn(), "戊客户", "2020-01-03", "JH9", "ép", "小写", 20);
    RebuildUnreturnedGoods(conn(), "戊客户");
    auto& goods = dm().ADODS_wghsp;
    goods.open();
    ASSERT_EQ(goods.recordCount(), 2);
    ASSERT_TRUE(goods.locate("商品编号", "ÉP"));
    // Reads the code back to show that locate stopped at this product and not at the one differing
    // only in the accented letter.
    EXPECT_EQ(goods.fieldText("商品编号"), "ÉP");
    EXPECT_EQ(goods.field("借货数量").toDouble(), 100);
    ASSERT_TRUE(goods.locate("商品编号", "éP"));
    EXPECT_EQ(goods.fieldText("商品编号"), "éP");
    EXPECT_EQ(goods.field("借货数量").toDouble(), 50);
    goods.close();
}

}  // namespace
