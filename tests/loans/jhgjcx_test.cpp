/*
 * Tests the search dialog that narrows the loan list of the customer loan window. Each test
 * scripts the modal windows in advance, opens the list through its registered opener and reads the
 * result from the shared datasets and the labels. The list's handler runs while its window is
 * open, and from inside it the test scripts the search dialog and presses the button that shows
 * it. The fixture's five loan lines differ in date, customer, warehouse and handler, so that each
 * criterion keeps a different set.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/openers.h"
#include "app/session.h"
#include "data/numbering.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loanrows.h"
#include "loans/jhgjcx.h"
#include "loans/khjhgl.h"
#include "ui/dateedit.h"

namespace {

using loanrows::addLoanLine;

// This month, newest number first: JH0004 丙客户 (副仓库, 李四) today, JH0003 乙客户 today, JH0002 乙客户 on
// the first of the month, JH0001 甲'客户 today; last month JH0000 乙客户, outside the window's period.
class LoanSearchTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        loanrows::addEmployee(conn(), "张三");
        loanrows::addEmployee(conn(), "李四");
        partytest::addWarehouse(conn(), "副仓库");
        const QDate now = QDate::currentDate();
        first = QDate(now.year(), now.month(), 1);
        // The day before the first is the last day of the previous month, whatever that month's
        // length.
        addLoanLine(conn(), "乙客户", dateText(first.addDays(-1)), "JH0000", "P1", "螺丝", 1);
        addLoanLine(conn(), "甲'客户", dateText(now), "JH0001", "P1", "螺丝", 1);
        addLoanLine(conn(), "乙客户", dateText(first), "JH0002", "P2", "螺母", 2);
        addLoanLine(conn(), "乙客户", dateText(now), "JH0003", "P1", "螺丝", 3);
        addLoanLine(conn(), "丙客户", dateText(now), "JH0004", "P3", "垫片", 4);
        // Moves one line to another warehouse and handler, so that these two criteria have
        // something to tell apart.
        conn().exec("update [借货单明细] set [出货仓库]='副仓库',[经办人]='李四' where [单据号]='JH0004'");
        loanrows::addReturnLine(conn(), "丙客户", dateText(now), "HH0001", "P3", 1);
    }

    // Reads by row index and keeps the dataset's order, so a comparison checks the sorting as well
    // as the selection.
    static QStringList numbers(const db::Dataset& ds) {
        QStringList out;
        const int c = ds.fieldIndex("单据号");
        for (int r = 0; r < ds.recordCount(); ++r) out << ds.value(r, c).toString();
        return out;
    }

    QDate first;
    ScriptedUi ui;
};

TEST_F(LoanSearchTest, NarrowsTheListedLinesWithinTheWindowsPeriod) {
    // On the first of the month JH0002 would carry the same date as the other lines, and the
    // "first day" case would list all four.
    if (first == QDate::currentDate()) GTEST_SKIP() << "needs a day of the month after the first";
    // `listed` holds the numbers in the order shown. `label` is customer and product of the first
    // of them: JH0003 on top gives 乙客户：螺丝, and an empty list gives an empty label.
    struct Case {
        const char* name;
        QDate from, to;
        const char* customer;
        const char* warehouse;
        const char* handler;
        QStringList listed;
        const char* label;
    } cases[] = {
        {"date only", first, QDate::currentDate(), "", "所有仓库", "所有员工", {"JH0004", "JH0003", "JH0002", "JH0001"},
         "丙客户：垫片"},
        {"first day", first, first, "", "所有仓库", "所有员工", {"JH0002"}, "乙客户：螺母"},
        {"earlier dates add nothing", first.addMonths(-1), QDate::currentDate(), "", "所有仓库", "所有员工",
         {"JH0004", "JH0003", "JH0002", "JH0001"}, "丙客户：垫片"},
        {"part of a name", first, QDate::currentDate(), " 乙 ", "所有仓库", "所有员工", {"JH0003", "JH0002"},
         "乙客户：螺丝"},
        {"a quote is text", first, QDate::currentDate(), "甲'", "所有仓库", "所有员工", {"JH0001"}, "甲'客户：螺丝"},
        {"one warehouse", first, QDate::currentDate(), "", "主仓库", "所有员工", {"JH0003", "JH0002", "JH0001"},
         "乙客户：螺丝"},
        {"one handler", first, QDate::currentDate(), "", "所有仓库", "李四", {"JH0004"}, "丙客户：垫片"},
        {"nothing left", first, QDate::currentDate(), "丙", "主仓库", "所有员工", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.onModal<TkhjhglForm>([&](TkhjhglForm& list) {
            // Scripted before SpeedButton4 is pressed, because that click shows the dialog modally
            // and returns only after it has closed.
            ui.onModal<TjhgjcxForm>([&](TjhgjcxForm& d) {
                EXPECT_EQ(d.ComboBox1->itemText(0), "所有仓库");
                EXPECT_EQ(d.ComboBox2->itemText(0), "所有员工");
                EXPECT_EQ(d.ComboBox1->count(), 3);   // 主仓库 from the schema, 副仓库
                EXPECT_EQ(d.DateEdit1->date(), first);
                d.DateEdit1->setDate(c.from);
                d.DateEdit2->setDate(c.to);
                d.Edit1->setText(QString::fromUtf8(c.customer));
                d.ComboBox1->setCurrentText(QString::fromUtf8(c.warehouse));
                d.ComboBox2->setCurrentText(QString::fromUtf8(c.handler));
                d.BitBtn1->click();
            });
            list.SpeedButton4->click();
            EXPECT_EQ(numbers(dm().ADOQ_khjhdmx), c.listed);
            EXPECT_EQ(list.Label4->text(), QString::fromUtf8(c.label));
            // The one return in the fixture is of P3 by 丙客户, so the list of returns has a row only
            // when that loan line is the current one.
            EXPECT_EQ(dm().ADOQ_khhhdmx.recordCount(), QString::fromUtf8(c.label) == "丙客户：垫片" ? 1 : 0);
            list.SpeedButton7->click();
        });
        app::runOpener("客户借货管理");
        ui.verify();
    }
}

TEST_F(LoanSearchTest, CancelLeavesTheListAndTheNextQueryDropsTheNarrowing) {
    ui.onModal<TkhjhglForm>([&](TkhjhglForm& list) {
        ui.onModal<TjhgjcxForm>([](TjhgjcxForm& d) {
            // A criterion is set before cancelling; if it took effect, one line would be left
            // instead of four.
            d.ComboBox2->setCurrentText("李四");
            d.BitBtn2->click();
        });
        list.SpeedButton4->click();
        EXPECT_EQ(dm().ADOQ_khjhdmx.recordCount(), 4);
        ui.onModal<TjhgjcxForm>([](TjhgjcxForm& d) {
            d.ComboBox2->setCurrentText("李四");
            d.BitBtn1->click();
        });
        list.SpeedButton4->click();
        // Only JH0004 was handled by 李四.
        EXPECT_EQ(dm().ADOQ_khjhdmx.recordCount(), 1);
        list.BitBtn2->click();   // 查询
        // The query button goes back to the whole period, so the handler chosen in the last search
        // no longer counts.
        EXPECT_EQ(dm().ADOQ_khjhdmx.recordCount(), 4);
        list.SpeedButton7->click();
    });
    app::runOpener("客户借货管理");
}

}  // namespace
