/*
 * Drives the product list window through its controls and handlers against a test database, then
 * checks the codes left visible, the grid's row count, the dialogs opened and the rows in the
 * tables. A test first scripts the dialogs and messages it expects on ScriptedUi, then calls
 * withList, which opens the list through its registered opener and runs the body while the window
 * is shown. Window, helpers and checks meet in the shared dataset dm().ADODS_spxx: its filter,
 * current row and open state are what the actions change. The parameterised suites run one body
 * over tables of filter moves, category deletes and business records.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>

#include "app/checkright.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "db/connection.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/drspxx.h"
#include "master/editlb.h"
#include "master/spxxsz.h"
#include "master/spxxszs.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

namespace {

using namespace productrows;

// Categories 食品 (with the sub-category 饼干) and 饮料; six products, two of them disabled; one filed
// under 食品 before 饼干 was added, one without a category.
class ProductListTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // withList opens the window by the name 商品管理, which runOpener can only find once the
        // openers are registered.
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);   // the commands check their right
        food = addCategory(conn(), "食品", 0);
        biscuits = addCategory(conn(), "饼干", food);
        drinks = addCategory(conn(), "饮料", 0);
        addProduct(conn(), "0001", "红豆饼干", biscuits);
        addProduct(conn(), "0002", "奶油饼干", biscuits, true);
        addProduct(conn(), "0003", "可乐", drinks);
        addProduct(conn(), "0004", "红茶", drinks, true);
        // HX-5 is inserted before 0006, yet the expected lists put 0006 first: they are in code
        // order, not in the order of the inserts.
        addProduct(conn(), "HX-5", "零食礼包", food);
        addProduct(conn(), "0006", "50%折扣券", 0);
    }

    void TearDown() override {
        // Collected first: deleting a preview deletes its children, which the widget list still holds.
        QList<QPointer<TVornPreview>> previews;
        // A preview outlives the list window that made it, and the print tests find theirs by the
        // same search through allWidgets, so one left behind could be picked up by a later test.
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
        // A preview destroyed as the child of an earlier one has left its QPointer null, and
        // deleting null does nothing.
        for (const auto& p : previews) delete p.data();
        SchemaDbTest::TearDown();
    }

    // Opens the list as the main window does and runs the body while it is shown.
    void withList(const std::function<void(TspxxszForm&)>& body) {
        // The script has to be queued before runOpener shows the window. A body that closes the
        // list itself is fine; otherwise the list is rejected here, so the checks after withList
        // see it closed.
        ui.onModal<TspxxszForm>([&](TspxxszForm& f) {
            body(f);
            if (f.isVisible()) f.reject();
        });
        ASSERT_TRUE(app::runOpener("商品管理"));
    }

    // Gives null once the category is gone from the tree, which CategoryDeleteTest uses to tell a
    // delete from a refusal.
    static QTreeWidgetItem* node(TspxxszForm& f, int id) { return f.TreeView1->findNode(id); }
    static QTreeWidgetItem* root(TspxxszForm& f) { return f.TreeView1->topLevelItem(0); }
    // Calls the handler directly, without a mouse event; APressOnATreeRowFilters... covers the way
    // from a real press to this handler.
    static void click(TspxxszForm& f, QTreeWidgetItem* n) { f.TreeView1MouseDown(n); }
    // Edit1 needs the separate Edit1Enter call to search, whereas a change of the text in Edit2
    // filters by itself.
    static void quickFind(TspxxszForm& f, const QString& text) {
        f.Edit1->setText(text);
        f.Edit1Enter();
    }
    // click() toggles, so the present state is compared first; asking for the state the box
    // already has does nothing.
    static void tick(TspxxszForm& f, bool on) {
        if (f.CheckBox1->isChecked() != on) f.CheckBox1->click();
    }
    // Reads the dataset and not the grid, which is why many tests also compare the grid model's
    // rowCount with it.
    QStringList shown() { return visibleCodes(dm().ADODS_spxx); }
    // Moves the list to one product.
    void select(const QString& code) { ASSERT_TRUE(dm().ADODS_spxx.locate("商品编号", code)) << code.toStdString(); }

    ScriptedUi ui;
    int food = 0, biscuits = 0, drinks = 0;
    // Expected codes in list order: inUse leaves out the disabled 0002 and 0004, all holds the six
    // products of SetUp.
    const QStringList inUse{"0001", "0003", "0006", "HX-5"};
    const QStringList all{"0001", "0002", "0003", "0004", "0006", "HX-5"};
};

// ---- Opening, the grid, leaving ---------------------------------------------------------------------

TEST_F(ProductListTest, OpensWithTheTreeEmptyFieldsAndOnlyProductsInUse) {
    withList([&](TspxxszForm& f) {
        EXPECT_EQ(root(f)->text(0), "所有类别");
        // 食品 and 饮料 only; 饼干 hangs below 食品 and is no direct child of the root.
        EXPECT_EQ(root(f)->childCount(), 2);
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        EXPECT_TRUE(f.Edit2->text().isEmpty());
        EXPECT_FALSE(f.CheckBox1->isChecked());
        EXPECT_EQ(f.ChosenNode(), nullptr);
        EXPECT_EQ(shown(), inUse);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), inUse.size());
    });
}

TEST_F(ProductListTest, ReopeningResetsWhatTheLastVisitLeft) {
    withList([&](TspxxszForm& f) {
        // The first visit changes the tick, the node and both texts without undoing them, so the
        // second would show whichever of them an opening fails to reset.
        tick(f, true);
        click(f, node(f, drinks));
        f.Edit1->setText("饮");
        f.Edit2->setText("红");
    });
    withList([&](TspxxszForm& f) {
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        EXPECT_TRUE(f.Edit2->text().isEmpty());
        EXPECT_FALSE(f.CheckBox1->isChecked());
        EXPECT_EQ(f.ChosenNode(), nullptr);
        EXPECT_EQ(shown(), inUse);
    });
}

TEST_F(ProductListTest, GridShowsTheColumnsInTableOrderWithTheListLayout) {
    withList([&](TspxxszForm& f) {
        // Pairs of column name and width, in the order the columns must stand. A width of 0 marks
        // a hidden column: 编号, 销售总数, 商品类型 and 进货日期.
        const std::vector<std::pair<QString, int>> layout = {
            {"编号", 0},     {"商品编号", 80}, {"商品名称", 120}, {"禁用", 50},     {"单位", 50},     {"规格型号", 60},
            {"颜色", 60},     {"最低库存", 60}, {"预设进价", 60},  {"预设售价", 80}, {"最近进价", 60}, {"成本价", 60},
            {"生产厂商", 60}, {"备注", 60},     {"类别编号", 60},  {"提成金额", 60}, {"库存数量", 60}, {"销售总数", 0},
            {"销售总额", 150}, {"商品图片", 200}, {"商品类型", 0},  {"进货日期", 0}};
        for (int position = 0; position < int(layout.size()); ++position) {
            const auto& [name, width] = layout[size_t(position)];
            SCOPED_TRACE(name.toStdString());
            EXPECT_EQ(f.DBGrid1->columnPosition(name), position);
            EXPECT_EQ(f.DBGrid1->isColumnHidden(position), width == 0);
            // A hidden column has no width of its own to compare, so for it the hidden check above
            // is the whole test.
            if (width) {
                EXPECT_EQ(f.DBGrid1->columnWidth(position), width);
            }
        }
        EXPECT_TRUE(f.DBGrid1->rowSelect());
        EXPECT_TRUE(f.DBGrid1->isReadOnly());
    });
}

// A list longer than the grid's first screens shows them at once and reads the rest meanwhile; a search
// still runs over every product, and once the window is gone the list reads at open again.
TEST_F(ProductListTest, ALongListShowsItsFirstRowsAtOnceAndSearchesThemAll) {
    {
        // One transaction spares 2500 separate commits, and the block ends it before the list is
        // opened on the rows.
        db::Transaction tx(conn());
        // Codes run from L0000 to L2499, the number padded to four digits, so 7 gives L0007. Each
        // twentieth product is disabled, 125 in all, which lets the search prove that it covers
        // these too.
        for (int i = 0; i < 2500; ++i)
            addProduct(conn(), QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')), QStringLiteral("长列表%1").arg(i),
                       drinks, i % 20 == 0);
        tx.commit();
    }
    // Counts 长列表24, 长列表240 to 长列表249 and 长列表2400 to 长列表2499, that is 1 + 10 + 100 = 111 names,
    // disabled ones included because a search lists them as well.
    const int matching =
        conn().scalar("select count(*) from [商品信息] where [商品名称] like '%长列表24%'").toInt();
    withList([&](TspxxszForm& f) {
        EXPECT_TRUE(dm().ADODS_spxx.isReading());
        // While the reading goes on, the grid offers only the rows of its first fill; the code in
        // the first of them shows that they are real rows and not blanks.
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), ui::DataGrid::kFittedRows);
        EXPECT_EQ(f.DBGrid1->model()->index(0, 1).data().toString(), "0001");
        // The search needs the complete list, so the rest must have been read by the time setText
        // returns. A search over the first rows alone would come out short of matching.
        f.Edit2->setText("长列表24");
        EXPECT_FALSE(dm().ADODS_spxx.isReading());
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), matching);
    });
    EXPECT_FALSE(dm().ADODS_spxx.isOpen());
    dm().ADODS_spxx.open();
    EXPECT_FALSE(dm().ADODS_spxx.isReading());
    // The 2500 rows added here and the 6 of SetUp. With the window gone the open reads to the end
    // before it returns, and the count also shows that no filter was left on.
    EXPECT_EQ(dm().ADODS_spxx.recordCount(), 2506);
    // The dataset is shared through dm(), so the test closes what it opened by itself.
    dm().ADODS_spxx.close();
}

TEST_F(ProductListTest, LeavingClosesTheListAndDropsItsFilter) {
    withList([&](TspxxszForm& f) {
        // The window's own way out; the body has closed the list by the time withList looks
        // whether to reject it.
        f.SpeedButton5->click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_FALSE(dm().ADODS_spxx.isOpen());
    EXPECT_TRUE(dm().ADODS_spxx.filter().isEmpty());
    // Closed any other way, the same.
    withList([&](TspxxszForm& f) { f.Edit2->setText("红"); });
    // This visit was ended by withList's reject with a search still set, so closing the dataset
    // and dropping the filter must not hang on SpeedButton5.
    EXPECT_FALSE(dm().ADODS_spxx.isOpen());
    EXPECT_TRUE(dm().ADODS_spxx.filter().isEmpty());
}

// ---- The filter states ------------------------------------------------------------------------------

// The operator's moves on the open list, by category id (0 the root, -1 beside every node).
struct Moves {
    TspxxszForm& f;
    int food, biscuits, drinks;
    // A null node is a press on the empty part of the tree. It must keep the present filter, as
    // BesideEveryNode shows: 饮料 is clicked first and its 0003 and 0004 stay.
    void click(int id) { f.TreeView1MouseDown(id < 0 ? nullptr : f.TreeView1->findNode(id)); }
    void quickFind(const QString& text) {
        f.Edit1->setText(text);
        f.Edit1Enter();
    }
    void tick(bool on) {
        if (f.CheckBox1->isChecked() != on) f.CheckBox1->click();
    }
    void search(const QString& text) { f.Edit2->setText(text); }
};

struct FilterCase {
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits or underscores.
    const char* name;
    // Takes the ids through Moves because the table is built before SetUp has added a category; a
    // lambda in the table has no id to capture.
    std::function<void(Moves&)> steps;
    QStringList expected;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// beside the one ProductListTest already has.
class ProductListFilterTest : public ProductListTest, public ::testing::WithParamInterface<FilterCase> {};

TEST_P(ProductListFilterTest, EachActionReplacesTheFilter) {
    withList([&](TspxxszForm& f) {
        // Filled by position: the three ids are plain ints, so a change in the order of the
        // members of Moves would swap categories without a compile error.
        Moves m{f, food, biscuits, drinks};
        GetParam().steps(m);
        EXPECT_EQ(shown(), GetParam().expected);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), GetParam().expected.size());
    });
}

// Three unlike ways to a full or partial list meet here. Opening and unticking leave out disabled
// products, while a leaf, a search, the root and an emptied search include them. A click on 食品
// changes nothing since it has a sub-category, yet the quick find does filter on it and gives
// HX-5. In the searches "  00  " is trimmed and finds the five codes with 00, and "%" finds just
// 0006, whose name is 50%折扣券; taken as a wildcard it would list all six.
INSTANTIATE_TEST_SUITE_P(
    States, ProductListFilterTest,
    ::testing::Values(
        FilterCase{"Opening", [](Moves&) {}, {"0001", "0003", "0006", "HX-5"}},
        FilterCase{"ShowDisabled", [](Moves& m) { m.tick(true); }, {"0001", "0002", "0003", "0004", "0006", "HX-5"}},
        FilterCase{"ShowDisabledCleared", [](Moves& m) { m.tick(true); m.tick(false); }, {"0001", "0003", "0006", "HX-5"}},
        FilterCase{"Root", [](Moves& m) { m.click(0); }, {"0001", "0002", "0003", "0004", "0006", "HX-5"}},
        FilterCase{"LeafIncludesDisabled", [](Moves& m) { m.click(m.biscuits); }, {"0001", "0002"}},
        FilterCase{"NodeWithChildrenChangesNothing", [](Moves& m) { m.click(m.food); }, {"0001", "0003", "0006", "HX-5"}},
        FilterCase{"NodeWithChildrenKeepsTheLeaf", [](Moves& m) { m.click(m.drinks); m.click(m.food); }, {"0003", "0004"}},
        FilterCase{"BesideEveryNode", [](Moves& m) { m.click(m.drinks); m.click(-1); }, {"0003", "0004"}},
        FilterCase{"QuickFindLeaf", [](Moves& m) { m.quickFind("饼"); }, {"0001", "0002"}},
        // The root's text holds "类别": it is found first and lists category 0.
        FilterCase{"QuickFindRoot", [](Moves& m) { m.quickFind("类别"); }, {"0006"}},
        // A node with children filters too when found, and lists what was filed there before its sub-category.
        FilterCase{"QuickFindNodeWithChildren", [](Moves& m) { m.quickFind(" 食品 "); }, {"HX-5"}},
        FilterCase{"QuickFindNoMatch", [](Moves& m) { m.click(m.drinks); m.quickFind("无此类"); }, {"0003", "0004"}},
        FilterCase{"QuickFindBlank", [](Moves& m) { m.quickFind("   "); }, {"0001", "0003", "0006", "HX-5"}},
        FilterCase{"SearchNameOrCodeIncludesDisabled", [](Moves& m) { m.search("红"); }, {"0001", "0004"}},
        FilterCase{"SearchCodeAnyCase", [](Moves& m) { m.search("hx"); }, {"HX-5"}},
        FilterCase{"SearchTrimmed", [](Moves& m) { m.search("  00  "); }, {"0001", "0002", "0003", "0004", "0006"}},
        FilterCase{"SearchPercentIsLiteral", [](Moves& m) { m.search("%"); }, {"0006"}},
        FilterCase{"SearchQuoteIsLiteral", [](Moves& m) { m.search("'"); }, {}},
        FilterCase{"SearchEmptiedListsAll", [](Moves& m) { m.search("红"); m.search(""); },
                   {"0001", "0002", "0003", "0004", "0006", "HX-5"}},
        FilterCase{"SearchReplacesCategory", [](Moves& m) { m.click(m.biscuits); m.search("可"); }, {"0003"}},
        FilterCase{"CategoryReplacesSearch", [](Moves& m) { m.search("可"); m.click(m.biscuits); }, {"0001", "0002"}},
        FilterCase{"TickReplacesSearch", [](Moves& m) { m.search("可"); m.tick(true); m.tick(false); },
                   {"0001", "0003", "0006", "HX-5"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ProductListTest, APressOnATreeRowFiltersAndEnterInTheQuickFindPressesNoButton) {
    withList([&](TspxxszForm& f) {
        QTreeWidgetItem* n = node(f, drinks);
        // visualItemRect answers in the viewport's coordinates, so the press is sent to the
        // viewport and not to the tree widget.
        const QPoint p = f.TreeView1->visualItemRect(n).center();
        QWidget* vp = f.TreeView1->viewport();
        QMouseEvent press(QEvent::MouseButtonPress, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(vp, &press);
        EXPECT_EQ(f.ChosenNode(), n);
        EXPECT_EQ(shown(), (QStringList{"0003", "0004"}));

        // With a node chosen, an Enter that reached a button would open the category dialog (unscripted).
        f.Edit1->setText("饼干");
        f.Edit1->setFocus();
        // In a QDialog an Enter that the line edit lets through goes on to the dialog, which then
        // clicks its default button. The key must therefore be used up by the quick find.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(f.Edit1, &enter);
        EXPECT_EQ(f.ChosenNode(), node(f, biscuits));
        EXPECT_EQ(f.TreeView1->currentItem(), node(f, biscuits));
        EXPECT_EQ(shown(), (QStringList{"0001", "0002"}));
    });
    EXPECT_EQ(ui.modals().size(), 1u);   // only the list itself
}

// ---- Category buttons -------------------------------------------------------------------------------

TEST_F(ProductListTest, CategoryButtonsDoNothingWithoutAChosenNode) {
    withList([&](TspxxszForm& f) {
        f.BitBtn1->click();
        f.BitBtn2->click();
        f.BitBtn3->click();
        // BitBtn1 is left out from here on: with the root chosen it does open the dialog, as
        // CategoryButtonsPrepareTheDialog shows.
        click(f, root(f));
        f.BitBtn2->click();   // the root keeps its name
        f.BitBtn3->click();   // and cannot be deleted
    });
    EXPECT_EQ(ui.modals().size(), 1u);
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(ProductListTest, CategoryButtonsPrepareTheDialog) {
    // The two scripts are met in the order they are queued: first BitBtn1 with the root chosen,
    // then BitBtn2 with 饮料 chosen.
    ui.onModal<TeditlbForm>([&](TeditlbForm& d) {
        EXPECT_EQ(d.IsNew, 1);
        EXPECT_TRUE(d.Edit1->text().isEmpty());
        EXPECT_EQ(d.CategoryNodeIndex, 0);   // the root
        d.reject();
    });
    ui.onModal<TeditlbForm>([&](TeditlbForm& d) {
        EXPECT_EQ(d.IsNew, 0);
        EXPECT_EQ(d.Edit1->text(), "饮料");
        EXPECT_EQ(d.CategoryNodeIndex, 3);   // 所有类别, 食品, 饼干, 饮料
        d.reject();
    });
    // Gives the reused form a text to get rid of; on an untouched form the check for an empty
    // Edit1 would prove nothing.
    forms::get<TeditlbForm>().Edit1->setText("旧名");   // left over from an earlier use
    withList([&](TspxxszForm& f) {
        click(f, root(f));
        f.BitBtn1->click();
        click(f, node(f, drinks));
        f.BitBtn2->click();
    });
}

struct CategoryDeleteCase {
    const char* name;
    // A name and not an id, since the categories are added inside the test; RefusesWhatIsInUse
    // looks the id up in its map, where a name that is not listed throws.
    const char* category;                 // the node chosen
    ui::Answer answer;
    QString refusal;                      // empty: deleted
};

class CategoryDeleteTest : public ProductListTest, public ::testing::WithParamInterface<CategoryDeleteCase> {};

TEST_P(CategoryDeleteTest, RefusesWhatIsInUse) {
    const CategoryDeleteCase& c = GetParam();
    const int lonely = addCategory(conn(), "空类", 0);
    const int onlyDisabled = addCategory(conn(), "停用类", 0);
    // 0009 is disabled and the only product in 停用类, so the refusal shows that products out of use
    // still hold their category.
    addProduct(conn(), "0009", "停用品", onlyDisabled, true);
    const int emptyParent = addCategory(conn(), "空父", 0);
    addCategory(conn(), "空子", emptyParent);
    const std::map<QString, int> ids{{"空类", lonely}, {"停用类", onlyDisabled}, {"空父", emptyParent}};
    const int id = ids.at(c.category);

    // Queued ahead of the refusal because the question comes first, even for a category that
    // cannot be deleted.
    ui.expectMessage("是否要删除该商品类型？").icon(ui::Icon::Question).buttons(ui::Buttons::OkCancel).answer(c.answer);
    if (!c.refusal.isEmpty()) ui.expectMessage(c.refusal).icon(ui::Icon::Error);
    withList([&](TspxxszForm& f) {
        // Starts from the list of all products. The second click then keeps that list for 空父,
        // which has a child, and narrows it to nothing for 空类 and to 0009 for 停用类.
        click(f, root(f));
        click(f, node(f, id));
        const QStringList before = shown();
        f.BitBtn3->click();
        // An empty refusal alone does not mean deleted: the Cancelled case has one too, and its
        // category stays.
        const bool deleted = c.answer == ui::Answer::Ok && c.refusal.isEmpty();
        EXPECT_EQ(node(f, id) == nullptr, deleted);
        // The chosen node has to be forgotten together with its tree item, or the next button
        // press would work on an item that no longer exists. After a refusal or a cancel it stays
        // chosen.
        EXPECT_EQ(f.ChosenNode() == nullptr, deleted);
        EXPECT_EQ(conn().scalar("select count(*) from [商品类型] where [编号]=:i", {{"i", id}}).toInt(), deleted ? 0 : 1);
        EXPECT_EQ(shown(), before);   // the product filter is left as it was
    });
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CategoryDeleteTest,
    ::testing::Values(CategoryDeleteCase{"Unused", "空类", ui::Answer::Ok, ""},
                      CategoryDeleteCase{"Cancelled", "空类", ui::Answer::Cancel, ""},
                      CategoryDeleteCase{"WithSubCategory", "空父", ui::Answer::Ok, "该类型下有子类型，不能删除！"},
                      CategoryDeleteCase{"OnlyADisabledProduct", "停用类", ui::Answer::Ok, "该类型下有商品信息，不能删除！"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Product buttons --------------------------------------------------------------------------------

TEST_F(ProductListTest, ProductButtonsDoNothingOnAnEmptyList) {
    const int empty = addCategory(conn(), "空类", 0);
    withList([&](TspxxszForm& f) {
        click(f, node(f, empty));
        // A failed ASSERT leaves only this lambda; withList still closes the window afterwards.
        ASSERT_TRUE(shown().isEmpty());
        // Change, delete and disable each need a current row. A delete that went ahead would at
        // least ask its question, and a change would open a second modal, so the two checks below
        // would catch them.
        f.SpeedButton2->click();
        f.SpeedButton3->click();
        f.SpeedButton6->click();
    });
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(ui.modals().size(), 1u);
}

TEST_F(ProductListTest, AddChangeAndImportOpenTheirWindowsForTheList) {
    // The four scripts follow the clicks further down: add, change, double click, import. Each
    // rejects its window, so no product is written and the list keeps its rows.
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& e) {
        EXPECT_EQ(e.IsNew, 1);
        EXPECT_EQ(e.ProductEditCallerCode, kProductListCaller);
        e.reject();
    });
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& e) {
        EXPECT_EQ(e.IsNew, 0);
        EXPECT_EQ(e.ProductEditCallerCode, kProductListCaller);
        EXPECT_EQ(e.Edit2->text(), "0003");
        e.reject();
    });
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& e) {   // a double click on the grid
        EXPECT_EQ(e.IsNew, 0);
        EXPECT_EQ(e.Edit2->text(), "HX-5");
        e.reject();
    });
    ui.onModal<TdrspxxForm>([&](TdrspxxForm& d) {
        EXPECT_TRUE(d.Edit1->text().isEmpty());
        EXPECT_TRUE(d.Edit2->text().isEmpty());
        EXPECT_EQ(d.CategoryId, 0);
        EXPECT_FALSE(d.Panel1->isVisible());
        d.reject();
    });
    withList([&](TspxxszForm& f) {
        f.SpeedButton1->click();
        select("0003");
        f.SpeedButton2->click();
        select("HX-5");
        // Column 2 is 商品名称. Column 0 is hidden and has no rectangle to click in.
        const QModelIndex cell = f.DBGrid1->model()->index(dm().ADODS_spxx.currentRow(), 2);
        const QPoint p = f.DBGrid1->visualRect(cell).center();
        QWidget* vp = f.DBGrid1->viewport();
        // Qt's item views accept a double click only on the cell that was pressed before, and
        // otherwise treat it as a plain press, so the press and release go first.
        for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick}) {
            QMouseEvent e(t, p, vp->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(vp, &e);
        }
        f.SpeedButton8->click();
    });
}

TEST_F(ProductListTest, DeletingAnUnusedProductTakesItsStockAndPricesInOneGo) {
    // 0003 gets the same rows as 0001 and must keep them, which shows that the delete is limited
    // to the one code. The stock of -2 shows that neither a remaining nor a negative quantity
    // prevents it.
    for (const char* code : {"0001", "0003"}) {
        addStock(conn(), code, "主仓库", 5);
        addStock(conn(), code, "二号库", -2);
        addPrices(conn(), code);
    }
    // Rows the delete leaves: working tables are no business record.
    conn().exec("insert into [临时单据] ([商品编号]) values('0001')");
    ui.expectMessage("是否要删除该商品信息？").icon(ui::Icon::Question).buttons(ui::Buttons::OkCancel).answer(ui::Answer::Ok);
    withList([&](TspxxszForm& f) {
        select("0001");
        f.SpeedButton3->click();
        EXPECT_EQ(shown(), (QStringList{"0003", "0006", "HX-5"}));
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 3);
    });
    EXPECT_EQ(count(conn(), "商品信息", "0001"), 0);
    EXPECT_EQ(count(conn(), "商品库存", "0001"), 0);
    EXPECT_EQ(count(conn(), "商品售价", "0001"), 0);
    EXPECT_EQ(count(conn(), "商品库存", "0003"), 2);
    // addPrices writes five rows for a code, and none of those of 0003 may be missing.
    EXPECT_EQ(count(conn(), "商品售价", "0003"), 5);
    EXPECT_EQ(count(conn(), "临时单据", "0001"), 1);
}

TEST_F(ProductListTest, DeletingCancelledKeepsEverything) {
    addStock(conn(), "0001", "主仓库", 5);
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Cancel);
    withList([&](TspxxszForm& f) {
        select("0001");
        f.SpeedButton3->click();
        EXPECT_EQ(shown(), inUse);
    });
    EXPECT_EQ(count(conn(), "商品信息", "0001"), 1);
    EXPECT_EQ(count(conn(), "商品库存", "0001"), 1);
}

// The parameter is an SQL insert that gives product 0003 one line in a business table.
class ProductInUseTest : public ProductListTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(ProductInUseTest, DeletingIsRefusedAndNothingGoes) {
    addStock(conn(), "0003", "主仓库", 5);
    addPrices(conn(), "0003");
    conn().exec(QString::fromUtf8(GetParam()));
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    // The refusal comes after the question was answered with OK, so the check for business lines
    // runs once the operator has confirmed.
    ui.expectMessage("该商品已经发生业务，不能删除！").icon(ui::Icon::Warning).title("提示信息");
    withList([&](TspxxszForm& f) {
        select("0003");
        f.SpeedButton3->click();
        EXPECT_EQ(shown(), inUse);
    });
    EXPECT_EQ(count(conn(), "商品信息", "0003"), 1);
    EXPECT_EQ(count(conn(), "商品库存", "0003"), 1);
    EXPECT_EQ(count(conn(), "商品售价", "0003"), 5);
}

// A line in any one of these tables is enough to refuse. The last case has 0003 under 配料编号, so a
// look at 商品编号 columns alone would miss it. 临时单据 is not among them, since the delete test above
// goes through with a line there.
INSTANTIATE_TEST_SUITE_P(
    Lines, ProductInUseTest,
    ::testing::Values("insert into [单据明细] ([单据号],[商品编号]) values('XS1','0003')",
                      "insert into [报损单明细] ([商品编号]) values('0003')",
                      "insert into [借货单明细] ([商品编号]) values('0003')",
                      "insert into [领退单明细] ([商品编号]) values('0003')",
                      "insert into [生产单明细] ([商品编号]) values('0003')",
                      "insert into [盘点商品] ([商品编号]) values('0003')",
                      "insert into [产品配料] ([产品编号],[配料编号]) values('0001','0003')"));

TEST_F(ProductListTest, AFailedDeleteLeavesTheStockAndPricesAndTheListedProduct) {
    addStock(conn(), "0003", "主仓库", 5);
    addPrices(conn(), "0003");
    // The trigger fails only the delete from 商品信息. Whatever stock or price rows went before it in
    // the same run have to come back, which the counts at the end check.
    conn().exec("create trigger [refuse] before delete on [商品信息] begin select raise(abort, '不许删除'); end");
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    ui.expectMessageContaining("不许删除").icon(ui::Icon::Error);
    withList([&](TspxxszForm& f) {
        select("0003");
        f.SpeedButton3->click();
        EXPECT_EQ(shown(), inUse);
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), inUse.size());
    });
    EXPECT_EQ(count(conn(), "商品信息", "0003"), 1);
    EXPECT_EQ(count(conn(), "商品库存", "0003"), 1);
    EXPECT_EQ(count(conn(), "商品售价", "0003"), 5);
}

TEST_F(ProductListTest, DisableTogglesAndWritesAtOnce) {
    // Asks the table and not the dataset, so it sees 是 or 否 only if the button has written the
    // change through.
    auto stored = [&](const QString& code) {
        return conn().scalar("select [禁用] from [商品信息] where [商品编号]=:c", {{"c", code}}).toString();
    };
    withList([&](TspxxszForm& f) {
        // Under the opening filter a product just disabled leaves the list at once, and the grid with it.
        select("0003");
        f.SpeedButton6->click();
        EXPECT_EQ(stored("0003"), "是");
        EXPECT_EQ(shown(), (QStringList{"0001", "0006", "HX-5"}));
        EXPECT_EQ(f.DBGrid1->model()->rowCount(), 3);
        EXPECT_EQ(dm().ADODS_spxx.fieldText("商品编号"), "0006");   // the row that took its place

        // The disabled 0002 has to be listed before select can find it. With the box ticked the
        // filter no longer depends on 禁用, so the product stays in the list after the press.
        tick(f, true);
        select("0002");
        f.SpeedButton6->click();   // a disabled product comes back into use
        EXPECT_EQ(stored("0002"), "否");
        // 0002 is in use again, so the button offers to disable it.
        EXPECT_EQ(f.SpeedButton6->text(), "禁用");
        EXPECT_EQ(shown(), all);
    });
}

TEST_F(ProductListTest, PrintHoldsTheFilteredRowsAndTheirCount) {
    withList([&](TspxxszForm& f) {
        // Matches the names of 0001 and 0002, so the printed rows must include the disabled 0002
        // just as the grid does.
        f.Edit2->setText("饼干");
        f.SpeedButton7->click();
    });
    TVornPreview* preview = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<TVornPreview*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    const report::Document& doc = preview->document();
    // An ASSERT, because the next line takes the first page.
    ASSERT_EQ(doc.pageCount(), 1);
    const report::Page& page = doc.pages[0];
    EXPECT_TRUE(page.hasText("商品基本信息"));
    for (const char* title : {"商品编号", "商品名称", "单位", "进价", "售价", "规格型号", "颜色", "生产厂商"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(title))) << title;
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"0001", "0002"}));
    EXPECT_EQ(page.textsOf("QRDBText2"), (QStringList{"红豆饼干", "奶油饼干"}));
    // Two places are printed even where the last digit is 0.
    EXPECT_EQ(page.textsOf("QRDBText4"), (QStringList{"1.50", "1.50"}));
    EXPECT_EQ(page.textsOf("QRDBText5"), (QStringList{"2.50", "2.50"}));
    EXPECT_EQ(page.textsOf("QRLabel3"), QStringList{"记录数：2"});
    ASSERT_EQ(page.textsOf("QRLabel2").size(), 1);
    // The four blanks at the end are part of the printed text, and the anchored pattern demands
    // them.
    EXPECT_TRUE(QRegularExpression("^打印时间：\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d    $")
                    .match(page.textsOf("QRLabel2")[0])
                    .hasMatch())
        << page.textsOf("QRLabel2")[0].toStdString();
}

TEST_F(ProductListTest, AnEmptyListIsStillPrinted) {
    withList([&](TspxxszForm& f) {
        // No name or code holds this text, so the report has no detail rows but must still make a
        // page with its count of 0.
        f.Edit2->setText("无此商品");
        f.SpeedButton7->click();
    });
    TVornPreview* preview = nullptr;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<TVornPreview*>(w)) preview = p;
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(preview->document().pages[0].textsOf("QRDBText1").isEmpty());
    EXPECT_EQ(preview->document().pages[0].textsOf("QRLabel3"), QStringList{"记录数：0"});
}

}  // namespace
