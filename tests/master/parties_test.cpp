/*
 * Tests the lists of warehouses, suppliers, customers and employees, which share PartyListForm but
 * differ in layout, reserved rows, checks before a delete, query window and printout. The helper
 * whileShown opens a list, runs a body that presses its buttons and reads its dataset, and leaves
 * by the exit button. Messages, answers and query windows are scripted before the click that
 * raises them. Printouts are gathered outside the forms and fetched with takePreviews once the
 * list has closed.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QRegularExpression>
#include <functional>

#include "app/openers.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/ckcx.h"
#include "master/cksz.h"
#include "master/ghscx.h"
#include "master/ghssz.h"
#include "master/khcx.h"
#include "master/khsz.h"
#include "master/ygcx.h"
#include "master/ygsz.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

using namespace partytest;

namespace {

class PartyLists : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
    // Fetches and drops previews that a test left behind, so that the next test counts only its
    // own.
    void TearDown() override {
        takePreviews();
        SchemaDbTest::TearDown();
    }

    // Opens the list as its opener does and runs `body` while it is shown; leaves by "退出".
    template <class Form>
    void whileShown(const std::function<void(Form&)>& body) {
        // The body runs while OpenList below is still waiting. A failed ASSERT in it returns to
        // this handler, so the exit button is pressed all the same and the list is not left open.
        ui.onModal<Form>([&](Form& f) {
            body(f);
            f.SpeedButton7Click();
        });
        // Opens the list without its command name, so tests that use this helper do not have to
        // register the openers.
        forms::get<Form>().OpenList();
    }

    // Row count and values follow the dataset's filter, so the result is what the list shows at
    // that moment and not the whole table.
    QStringList names(db::Dataset& ds, const QString& column) {
        QStringList out;
        for (int r = 0; r < ds.recordCount(); ++r) out << ds.value(r, ds.fieldIndex(column)).toString();
        return out;
    }

    ScriptedUi ui;
};

// ---- the openers

struct OpenerCase {
    const char* command;
    // A function and not a reference, so the form is fetched when a case asks for it and not while
    // the table of cases is built.
    std::function<PartyListForm&()> form;
    QString title;
    std::vector<int> widths;      // columns 1 to n
    std::vector<int> hidden;      // besides 编号
};

TEST_F(PartyLists, EachCommandOpensItsListWithTheLayout) {
    const OpenerCase cases[] = {
        {"仓库设置", [] () -> PartyListForm& { return forms::get<TckszForm>(); }, "仓库设置", {120, 120, 120, 170, 200}, {}},
        {"供货商设置", [] () -> PartyListForm& { return forms::get<TghsszForm>(); }, "供货商信息",
         {120, 80, 100, 100, 150, 180}, {7}},
        {"客户设置", [] () -> PartyListForm& { return forms::get<TkhszForm>(); }, "客户设置",
         {120, 80, 100, 100, 150, 180}, {7}},
        {"员工设置", [] () -> PartyListForm& { return forms::get<TygszForm>(); }, "员工设置",
         {120, 120, 120, 170, 200}, {6}},
    };
    app::registerAllOpeners();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // Set by the handler, so that a command which opens no list at all cannot pass.
        bool shown = false;
        // Queued for the base class, which fits whichever of the four lists appears; comparing the
        // addresses then proves that it is the right one.
        ui.onModal<PartyListForm>([&](PartyListForm& f) {
            shown = true;
            EXPECT_EQ(&f, &c.form());
            EXPECT_EQ(f.windowTitle(), c.title);
            EXPECT_TRUE(f.dataset().isOpen());
            EXPECT_TRUE(f.DBGrid1->isColumnHidden(0));
            // Column 0 is hidden, so the first width belongs to column 1. The suppliers, for
            // example, have widths for columns 1 to 6 and hide column 7.
            for (int i = 0; i < int(c.widths.size()); ++i) EXPECT_EQ(f.DBGrid1->columnWidth(i + 1), c.widths[i]);
            for (int h : c.hidden) EXPECT_TRUE(f.DBGrid1->isColumnHidden(h));
            f.SpeedButton7Click();
        });
        ASSERT_TRUE(app::runOpener(QString::fromUtf8(c.command)));
        EXPECT_TRUE(shown);
        EXPECT_FALSE(c.form().dataset().isOpen()) << "the list is closed on leaving";
    }
}

// ---- deleting

struct ReservedCase {
    const char* family;
    std::function<PartyListForm&()> form;
    QString nameColumn;
    QString reserved;
    QString refusal;
    QString table;
};

TEST_F(PartyLists, ReservedRowsAreRefusedAndStay) {
    // Employees have no case here, since a new database holds no employee row that could be
    // reserved.
    const ReservedCase cases[] = {
        {"warehouse", [] () -> PartyListForm& { return forms::get<TckszForm>(); }, "仓库名称", "主仓库",
         "“主仓库”是系统保留名称，不能删除！", "仓库"},
        {"supplier", [] () -> PartyListForm& { return forms::get<TghsszForm>(); }, "供货商名称", "普通供货商",
         "普通供货商为系统默认名称，不能删除！", "供货商"},
        {"customer", [] () -> PartyListForm& { return forms::get<TkhszForm>(); }, "客户名称", "普通客户",
         "普通客户为系统默认名称，不能删除！", "客户"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        ui.expectMessage(c.refusal).icon(ui::Icon::Warning).title("提示信息");
        ui.onModal<PartyListForm>([&](PartyListForm& f) {
            ASSERT_TRUE(f.dataset().locate(c.nameColumn, c.reserved));
            f.SpeedButton3Click();
            f.SpeedButton7Click();
        });
        c.form().OpenList();
        ui.verify();
        // Nothing in this test inserts these rows: they come with the database, and exactly one
        // must be left after the refusal.
        EXPECT_EQ(count(conn(), QStringLiteral("select count(*) from [%1] where [%2]=:n").arg(c.table, c.nameColumn),
                        {{"n", c.reserved}}),
                  1);
    }
}

TEST_F(PartyLists, AnEmployeeGoesAfterTheQuestionAndCancelKeepsIt) {
    addEmployee(conn(), "李四");
    addEmployee(conn(), "王五");
    // Two answers for two presses: the first is cancelled and leaves both employees, the second is
    // confirmed and leaves 李四.
    ui.expectMessage("是否要删除该员工信息？").icon(ui::Icon::Question).buttons(ui::Buttons::OkCancel).answer(ui::Answer::Cancel);
    ui.expectMessage("是否要删除该员工信息？").answer(ui::Answer::Ok);
    whileShown<TygszForm>([&](TygszForm& f) {
        ASSERT_TRUE(f.dataset().locate("员工姓名", "王五"));
        f.SpeedButton3Click();
        EXPECT_EQ(f.dataset().recordCount(), 2);
        // Needs no new locate, because the cancelled delete has left the list standing on 王五.
        f.SpeedButton3Click();
        EXPECT_EQ(names(f.dataset(), "员工姓名"), QStringList{"李四"});
    });
    EXPECT_EQ(count(conn(), "select count(*) from [员工信息]"), 1);
}

// The list lets nothing go that other rows still count on: stock in a warehouse, money owed either way.
TEST_F(PartyLists, PartiesStillHoldingStockOrMoneyAreRefused) {
    addWarehouse(conn(), "二号库");
    // The opening stock is 0 and the present quantity 5, so the refusal has to come from the
    // present quantity.
    conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('P1','二号库',0,5,1)");
    addSupplier(conn(), "欠款商", {}, {}, 800);
    // A negative balance blocks the delete just as a positive one does, so the check is for a
    // difference from zero and not for a debt.
    addCustomer(conn(), "赊账客户", {}, {}, -0.5);

    ui.expectMessage("该仓库中还有商品库存，不能删除！").icon(ui::Icon::Warning);
    whileShown<TckszForm>([&](TckszForm& f) {
        ASSERT_TRUE(f.dataset().locate("仓库名称", "二号库"));
        f.SpeedButton3Click();
    });
    ui.expectMessage("该供货商尚有应付金额，不能删除！").icon(ui::Icon::Warning);
    whileShown<TghsszForm>([&](TghsszForm& f) {
        ASSERT_TRUE(f.dataset().locate("供货商名称", "欠款商"));
        f.SpeedButton3Click();
    });
    ui.expectMessage("该客户尚有应收金额，不能删除！").icon(ui::Icon::Warning);
    whileShown<TkhszForm>([&](TkhszForm& f) {
        ASSERT_TRUE(f.dataset().locate("客户名称", "赊账客户"));
        f.SpeedButton3Click();
    });
    EXPECT_EQ(count(conn(), "select count(*) from [仓库] where [仓库名称]='二号库'"), 1);
    EXPECT_EQ(count(conn(), "select count(*) from [供货商] where [供货商名称]='欠款商'"), 1);
    EXPECT_EQ(count(conn(), "select count(*) from [客户] where [客户名称]='赊账客户'"), 1);
}

// The balance is read from the table at the moment of deleting, not from the rows the list read earlier.
TEST_F(PartyLists, ABalancePostedWhileTheListIsOpenStillRefusesTheDelete) {
    const qint64 id = addSupplier(conn(), "新欠款商");
    ui.expectMessage("该供货商尚有应付金额，不能删除！");
    whileShown<TghsszForm>([&](TghsszForm& f) {
        // Runs after the list has read its rows, which therefore still lack the 120.
        conn().exec("update [供货商] set [我方应付金额]=120 where [编号]=:bh", {{"bh", id}});
        ASSERT_TRUE(f.dataset().locate("供货商名称", "新欠款商"));
        f.SpeedButton3Click();
    });
    EXPECT_EQ(count(conn(), "select count(*) from [供货商] where [编号]=:bh", {{"bh", id}}), 1);
}

TEST_F(PartyLists, SettledPartiesAndEmptyWarehousesCanGo) {
    addWarehouse(conn(), "空库");
    // Stock in 主仓库 must not hold back 空库, so the check has to look at the stock of the chosen
    // warehouse alone.
    conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values('P1','主仓库',0,5,1)");
    // At two decimals 0.004 is 0.00, so a remainder this small counts as settled, unlike the -0.5
    // of the test before.
    addSupplier(conn(), "结清商", {}, {}, 0.004);
    ui.answerNext(ui::Answer::Ok);
    whileShown<TckszForm>([&](TckszForm& f) {
        ASSERT_TRUE(f.dataset().locate("仓库名称", "空库"));
        f.SpeedButton3Click();
    });
    ui.expectMessage("是否要删除该供货商信息？").answer(ui::Answer::Ok);
    whileShown<TghsszForm>([&](TghsszForm& f) {
        ASSERT_TRUE(f.dataset().locate("供货商名称", "结清商"));
        f.SpeedButton3Click();
    });
    EXPECT_EQ(count(conn(), "select count(*) from [仓库] where [仓库名称]='空库'"), 0);
    EXPECT_EQ(count(conn(), "select count(*) from [供货商] where [供货商名称]='结清商'"), 0);
}

TEST_F(PartyLists, ChangeAndDeleteOnAnEmptyListDoNothing) {
    // A new database has no employees; a filter that matches nothing empties the others.
    whileShown<TygszForm>([&](TygszForm& f) {
        ASSERT_TRUE(f.dataset().isEmpty());
        f.SpeedButton2Click();
        f.SpeedButton3Click();
        f.DBGrid1DblClick();
    });
    whileShown<TghsszForm>([&](TghsszForm& f) {
        // The table still has suppliers but the list shows none, so the commands must go by the
        // rows shown.
        f.dataset().setFilter(db::contains("供货商名称", "没有这个"));
        f.SpeedButton2Click();
        f.SpeedButton3Click();
    });
    // Neither a question nor a refusal may appear when there is no row to act on.
    EXPECT_TRUE(ui.messages().empty());
}

// ---- searching

struct QueryCase {
    const char* name;
    // A field that is empty or blank takes no part in the search.
    QStringList fields;       // Edit1 to Edit4
    QStringList expected;     // names left, in table order
};

// GoogleTest finds this by argument-dependent lookup, so it stays in the namespace of QueryCase.
// Without it a failing case would be printed as raw bytes instead of its name.
void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.name; }

// Adds the parameter to the fixture of the lists, so SetUp runs anew for each query case.
class SupplierQuery : public PartyLists, public ::testing::WithParamInterface<QueryCase> {};

TEST_P(SupplierQuery, NarrowsTheListByEveryFilledField) {
    // Together with the reserved 普通供货商 this makes five suppliers. The third one carries a quote, a
    // star and a percent sign, which a filter could take for syntax or wildcards.
    addSupplier(conn(), "张记五金", "张三", "13912345678", 0, "东街1号");
    addSupplier(conn(), "张家商行", "李四", "0571-8888", 0, "西街");
    addSupplier(conn(), "O'Neil*贸易", "王%", "86139000", 0, "北路");
    addSupplier(conn(), "宏达", "赵六", "020-139-55", 0, "东街9号");
    const auto& c = GetParam();
    ui.onModal<TghscxForm>([&](TghscxForm& q) {
        EXPECT_TRUE(q.Edit1->text().isEmpty() && q.Edit4->text().isEmpty()) << "查找 empties the fields";
        QLineEdit* edits[] = {q.Edit1, q.Edit2, q.Edit3, q.Edit4};
        // Past the end of the list value() gives an empty string, so a shorter list of fields
        // would leave the rest blank.
        for (int i = 0; i < 4; ++i) edits[i]->setText(c.fields.value(i));
        q.BitBtn1Click();
    });
    whileShown<TghsszForm>([&](TghsszForm& f) {
        // If the query narrowed the rows already shown, 张 with 139 would find nothing here instead
        // of 张记五金.
        f.dataset().setFilter(db::contains("供货商名称", "宏达"));   // a query starts from the whole list
        f.SpeedButton4Click();
        EXPECT_EQ(names(f.dataset(), "供货商名称"), c.expected);
    });
}

// Filled fields must match together, each as a fragment anywhere in its column. The phone fragment
// 139 occurs in 13912345678, 86139000 and 020-139-55 but not in 0571-8888; adding 张 leaves 张记五金
// alone. Read as wildcards, the star or percent sign would let other rows through. In
// NothingMatches 张 and 赵 each fit some supplier, but no single row has both.
INSTANTIATE_TEST_SUITE_P(
    Fields, SupplierQuery,
    ::testing::Values(
        QueryCase{"NameAndPhone", {"张", "", "139", ""}, {"张记五金"}},
        QueryCase{"PhoneFragmentInTheMiddle", {"", "", "139", ""}, {"张记五金", "O'Neil*贸易", "宏达"}},
        QueryCase{"AllFourTerms", {"张", "张三", "1234", "东街"}, {"张记五金"}},
        QueryCase{"BlanksAroundAreTrimmed", {"  张家 ", "", "", ""}, {"张家商行"}},
        QueryCase{"AllEmptyShowsEveryRow", {" ", "", "", ""}, {"普通供货商", "张记五金", "张家商行", "O'Neil*贸易", "宏达"}},
        QueryCase{"QuoteIsLiteral", {"'", "", "", ""}, {"O'Neil*贸易"}},
        QueryCase{"StarIsLiteral", {"l*", "", "", ""}, {"O'Neil*贸易"}},
        QueryCase{"PercentIsLiteral", {"", "%", "", ""}, {"O'Neil*贸易"}},
        QueryCase{"CaseOfLatinLettersIgnored", {"o'neil", "", "", ""}, {"O'Neil*贸易"}},
        QueryCase{"NothingMatches", {"张", "赵", "", ""}, {}}));

TEST_F(PartyLists, CancelKeepsTheListAsItWasAndAllShowsEveryRow) {
    addCustomer(conn(), "王家", "王一", "1380000");
    addCustomer(conn(), "刘家", "刘二", "1390000");
    ui.onModal<TkhcxForm>([&](TkhcxForm& q) {
        // A query that was applied in spite of the cancel would show 刘家 in place of 王家.
        q.Edit1->setText("刘");
        q.BitBtn2Click();
    });
    whileShown<TkhszForm>([&](TkhszForm& f) {
        f.dataset().setFilter(db::contains("客户名称", "王"));
        f.SpeedButton4Click();
        EXPECT_EQ(names(f.dataset(), "客户名称"), QStringList{"王家"});
        f.SpeedButton5Click();
        EXPECT_EQ(names(f.dataset(), "客户名称"), (QStringList{"普通客户", "王家", "刘家"}));
        // Filtered once more, so that leaving the list has a filter to remove; the check follows
        // after the list has closed.
        f.dataset().setFilter(db::contains("客户名称", "王"));
    });
    EXPECT_TRUE(forms::get<TkhszForm>().dataset().filter().isEmpty()) << "leaving removes the filter";
}

// The same edit field stands for different columns: Edit2 finds 老周 in the warehouse window and 仓管
// in the employee window.
TEST_F(PartyLists, TheQueryWindowsSearchTheirOwnColumns) {
    addWarehouse(conn(), "二号库", "老周");
    addEmployee(conn(), "小陈", "仓管", "555", "南门");
    ui.onModal<TckcxForm>([&](TckcxForm& q) {
        q.Edit2->setText("周");
        q.BitBtn1Click();
    });
    whileShown<TckszForm>([&](TckszForm& f) {
        f.SpeedButton4Click();
        EXPECT_EQ(names(f.dataset(), "仓库名称"), QStringList{"二号库"});
    });
    ui.onModal<TygcxForm>([&](TygcxForm& q) {
        q.Edit2->setText("仓管");
        q.Edit4->setText("南");
        q.BitBtn1Click();
    });
    whileShown<TygszForm>([&](TygszForm& f) {
        f.SpeedButton4Click();
        EXPECT_EQ(names(f.dataset(), "员工姓名"), QStringList{"小陈"});
    });
}

// ---- printing

TEST_F(PartyLists, AFilteredSupplierListPrintsAndCountsOnlyItsRows) {
    addSupplier(conn(), "张记五金", "张三", "139", 12.5);
    addSupplier(conn(), "张家商行", "李四", "0571", 0);
    addSupplier(conn(), "宏达", "赵六", "020", 3);
    whileShown<TghsszForm>([&](TghsszForm& f) {
        // Keeps two of the four suppliers, so the printed count must be 2, and the reserved
        // supplier must be missing as well as 宏达.
        f.dataset().setFilter(db::contains("供货商名称", "张"));
        f.SpeedButton6Click();
    });
    const auto docs = takePreviews();
    ASSERT_EQ(docs.size(), 1u);
    const QStringList texts = allTexts(docs[0]);
    EXPECT_TRUE(texts.contains("供货商信息"));
    EXPECT_TRUE(texts.contains("张记五金"));
    EXPECT_TRUE(texts.contains("张家商行"));
    // The balance 12.5 is printed with two decimals.
    EXPECT_TRUE(texts.contains("12.50"));
    EXPECT_FALSE(texts.contains("宏达"));
    EXPECT_FALSE(texts.contains("普通供货商"));
    EXPECT_TRUE(texts.contains("记录数：2"));
    // Anchored at both ends, so the whole text has to match, including the four blanks after the
    // seconds.
    const QRegularExpression printTime(QStringLiteral("^打印时间：\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}    $"));
    EXPECT_EQ(texts.filter(printTime).size(), 1) << texts.join('|').toStdString();
}

TEST_F(PartyLists, TheWarehousePrintoutHasNoRecordCount) {
    addWarehouse(conn(), "二号库", "老周");
    whileShown<TckszForm>([&](TckszForm& f) { f.SpeedButton6Click(); });
    const auto docs = takePreviews();
    ASSERT_EQ(docs.size(), 1u);
    const QStringList texts = allTexts(docs[0]);
    EXPECT_TRUE(texts.contains("仓库信息"));
    EXPECT_TRUE(texts.contains("主仓库"));
    EXPECT_TRUE(texts.contains("老周"));
    // The filter looks for a fragment, so a count line would be found whatever its number.
    EXPECT_TRUE(texts.filter("记录数").isEmpty());
}

TEST_F(PartyLists, CustomerAndEmployeePrintoutsCountTheirRows) {
    addCustomer(conn(), "王家");
    addEmployee(conn(), "小陈");
    addEmployee(conn(), "小李");
    whileShown<TkhszForm>([&](TkhszForm& f) { f.SpeedButton6Click(); });
    whileShown<TygszForm>([&](TygszForm& f) { f.SpeedButton6Click(); });
    const auto docs = takePreviews();
    ASSERT_EQ(docs.size(), 2u);
    QStringList titles, counts;
    for (const auto& d : docs) {
        const QStringList t = allTexts(d);
        // Anchored so that only a text consisting of the title alone is taken.
        titles += t.filter(QRegularExpression("^(客户|员工)信息$"));
        counts += t.filter("记录数：");
    }
    // Sorting makes the comparison independent of the order of the previews. It goes by character
    // code, which puts 员 (U+5458) before 客 (U+5BA2).
    titles.sort();
    counts.sort();
    EXPECT_EQ(titles, (QStringList{"员工信息", "客户信息"}));
    // The added customer and the reserved 普通客户 make 2; the employee table starts empty, so its 2
    // are the ones added here.
    EXPECT_EQ(counts, (QStringList{"记录数：2", "记录数：2"}));
}

}  // namespace
