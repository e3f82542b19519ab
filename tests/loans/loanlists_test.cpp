/*
 * Opens the loan management window over a small filled database and checks the texts of the print
 * previews that its buttons and menu actions produce. The fixture stores the loan lines; printed()
 * registers the clicks, runs the window and returns one text list per preview, in which the tests
 * look for headings, sums and record counts. The clicks must be registered before the window
 * opens, because it is modal. Expected dates follow the current day, since the lines are stored
 * under today's date.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QPushButton>
#include <QTabWidget>

#include "app/openers.h"
#include "app/session.h"
#include "data/numbering.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loanrows.h"
#include "loans/khjhgl.h"
#include "loans/loanlists.h"
#include "ui/dateedit.h"

namespace {

using loanrows::addLoanLine;

// This month: JH0001 of 乙客户 with 3 of P1 at 2.5 and P2 returned in full; JH0002 of 丙客户 with 1.5 of P1.
class LoanListsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        loanrows::addCustomer(conn(), "乙客户", "王五", "021-9", 0, "");
        loanrows::addCustomer(conn(), "丙客户", "赵六", "021-7", 0, "");
        today = dateText(QDate::currentDate());
        addLoanLine(conn(), "乙客户", today, "JH0001", "P1", "螺丝", 3, 2.5);
        // Nothing is out on this line, so the lists pass it over: they show two records and 3 +
        // 1.5 = 4.5. It comes back when the whole document is viewed.
        addLoanLine(conn(), "乙客户", today, "JH0001", "P2", "螺母", 0, 4);
        addLoanLine(conn(), "丙客户", today, "JH0002", "P1", "螺丝", 1.5, 2.5);
    }

    // Runs `steps` in the loan management window and returns the texts of every preview it opened.
    std::vector<QStringList> printed(const std::function<void(TkhjhglForm&)>& steps) {
        partytest::takePreviews();   // what earlier tests left open
        ui.onModal<TkhjhglForm>([&](TkhjhglForm& w) {
            steps(w);
            // Closes the window, so that runOpener returns and the previews can be collected.
            w.SpeedButton7->click();
        });
        app::runOpener("客户借货管理");
        std::vector<QStringList> out;
        for (const auto& d : partytest::takePreviews()) out.push_back(partytest::allTexts(d));
        return out;
    }

    // The heading runs from the first of the month to today: on the 17th it names day 1 and day
    // 17, on the 1st the same day twice.
    QString period() {
        const QDate d = QDate::currentDate();
        return "统计日期：" + dateText(QDate(d.year(), d.month(), 1)) + " 至 " + today;
    }

    QString today;
    ScriptedUi ui;
};

TEST_F(LoanListsTest, EachListPrintsItsRowsSumsAndCount) {
    struct Case {
        const char* name;
        std::function<void(TkhjhglForm&)> steps;
        QStringList expected;
    } cases[] = {
        {"listed lines", [](TkhjhglForm& w) { w.SpeedButton6->click(); },
         {"客户借货统计", "记录数：2", "数量合计：", "4.5", "JH0001", "JH0002", "乙客户", "丙客户", "备    注"}},
        {"customer summary",
         [](TkhjhglForm& w) {
             w.BitBtn1->click();
             w.N1->trigger();
         },
         {"借货客户统计", "记录数：2", "4.5", "021-9", "021-7", "联系电话"}},
        {"one customer's lines",
         [](TkhjhglForm& w) {
             // Both customers have exactly one open line, so the count is 1 whichever of them is
             // current.
             w.BitBtn1->click();
             w.N2->trigger();
         },
         {"客户借货统计", "记录数：1"}},
        {"product summary",
         [](TkhjhglForm& w) {
             // Both open lines are for P1, so they merge into one product row of 4.5.
             w.BitBtn3->click();
             w.N3->trigger();
         },
         {"借货商品统计", "记录数：1", "借货合计：", "4.5", "P1", "螺丝"}},
        {"one product's lines",
         [](TkhjhglForm& w) {
             w.BitBtn3->click();
             w.N4->trigger();
         },
         {"客户借货统计", "记录数：2", "4.5"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto docs = printed(c.steps);
        ASSERT_EQ(docs.size(), 1u);
        QStringList expected = c.expected;
        expected << period();
        // QStringList::contains compares whole entries, so “记录数：1” is not met by “记录数：10”, and
        // "4.5" must stand as a text of its own.
        for (const QString& t : expected) EXPECT_TRUE(docs[0].contains(t)) << t.toStdString();
        // The time of printing changes from run to run, so just its label is checked.
        EXPECT_TRUE(std::any_of(docs[0].begin(), docs[0].end(), [](const QString& t) { return t.startsWith("打印时间："); }));
    }
}

TEST_F(LoanListsTest, EmptyListsStillPrintTheirHeadingsAndAZeroCount) {
    conn().exec("delete from [借货单明细]");
    const auto docs = printed([](TkhjhglForm& w) {
        w.SpeedButton6->click();
        w.N1->trigger();
        w.N3->trigger();
    });
    ASSERT_EQ(docs.size(), 3u);
    for (const auto& texts : docs) EXPECT_TRUE(texts.contains("记录数：0")) << texts.join('|').toStdString();
}

TEST_F(LoanListsTest, TheListedLinesPrintAsNarrowed) {
    const auto docs = printed([](TkhjhglForm& w) {
        w.Edit1->setText("丙");
        w.BitBtn2->click();
        w.SpeedButton6->click();
    });
    ASSERT_EQ(docs.size(), 1u);
    EXPECT_TRUE(docs[0].contains("记录数：1"));
    // 乙客户 also has an open line today, so its absence shows that the preview follows the narrowed
    // list.
    EXPECT_FALSE(docs[0].contains("乙客户"));
}

TEST_F(LoanListsTest, ViewDocumentPrintsTheWholeLoanWithWhatIsStillOut) {
    const auto docs = printed([this](TkhjhglForm& w) {
        // The list is newest first: JH0002, then JH0001's open line.
        dm().ADOQ_khjhdmx.last();
        w.SpeedButton5->click();
    });
    ASSERT_EQ(docs.size(), 1u);
    // 螺母 is the line with nothing out: the document prints it although the list leaves it out.
    for (const char* t : {"客户借货单", "JH0001", "螺丝", "螺母", "王五", "021-9", "3"})
        EXPECT_TRUE(docs[0].contains(QString::fromUtf8(t))) << t;
}

TEST_F(LoanListsTest, ViewDocumentWithNothingListedDoesNothing) {
    conn().exec("delete from [借货单明细]");
    const auto docs = printed([](TkhjhglForm& w) {
        w.SpeedButton5->click();
        w.SpeedButton10->click();
        w.SpeedButton14->click();
    });
    EXPECT_TRUE(docs.empty());
    EXPECT_TRUE(ui.texts().isEmpty());
}

}  // namespace
