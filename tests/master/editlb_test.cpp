/*
 * Exercises the category dialog as the product list opens it, either to add a category under the
 * chosen node or to rename that node. The helper onNode makes the round trip: it opens the list,
 * chooses the node, presses the button, lets the test work the dialog, and can then hand over the
 * list while it is still shown. The checks look at the tree and at the category table separately,
 * because a change has to reach both without the tree being filled again.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "app/checkright.h"
#include "app/openers.h"
#include "app/session.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/editlb.h"
#include "master/spxxsz.h"
#include "ui/categorytree.h"
#include "ui/forms.h"

namespace {

using namespace productrows;

class CategoryDialogTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // The helper onNode starts the list by its command name, which needs the openers to be
        // registered.
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);   // the commands check their right
        // The order counts: 食品 and 饮料 become children 0 and 1 of the root, so a category added
        // there later is child 2.
        food = addCategory(conn(), "食品", 0);
        drinks = addCategory(conn(), "饮料", 0);
        addProduct(conn(), "0001", "可乐", drinks);
        addProduct(conn(), "0002", "雪碧", drinks, true);
    }

    // Opens the product list, chooses a node (0 the root) and presses "增加类别" or "修改类别"; the dialog
    // handler fills the name and presses the dialog's buttons.
    void onNode(int id, bool add, const std::function<void(TeditlbForm&)>& dialog,
                const std::function<void(TspxxszForm&)>& after = {}) {
        // The dialog's handler is queued before the list's although the list opens first; handlers
        // are told apart by the type of form they are for.
        ui.onModal<TeditlbForm>([&](TeditlbForm& d) {
            dialog(d);
            // Cancels a dialog that the test left open, for instance after a refused name, so that
            // the list can go on.
            if (d.isVisible()) d.reject();
        });
        ui.onModal<TspxxszForm>([&](TspxxszForm& f) {
            f.TreeView1MouseDown(f.TreeView1->findNode(id));
            (add ? f.BitBtn1 : f.BitBtn2)->click();
            // Runs after the dialog has closed but before the list does, so it sees the tree as
            // the operator would.
            if (after) after(f);
            f.reject();
        });
        // A failed ASSERT returns from this helper alone; the test that called it carries on.
        ASSERT_TRUE(app::runOpener("商品管理"));
    }
    static void confirm(TeditlbForm& d, const QString& name) {
        d.Edit1->setText(name);
        d.BitBtn1->click();
    }
    // A parent of -1 means that no such category was found, because 0 already stands for the root.
    struct Row {
        QString name;
        int parent = -1;
    };
    Row category(int id) {
        Row r;
        const QVariant name = conn().scalar("select [商品类型] from [商品类型] where [编号]=:i", {{"i", id}});
        if (!name.isValid()) return r;
        r.name = name.toString();
        r.parent = conn().scalar("select [父结点] from [商品类型] where [编号]=:i", {{"i", id}}).toInt();
        return r;
    }
    int categories() { return conn().scalar("select count(*) from [商品类型]").toInt(); }
    // Relies on the numbers rising with each insert, so that the highest belongs to the category
    // added last.
    int newest() { return conn().scalar("select max([编号]) from [商品类型]").toInt(); }

    ScriptedUi ui;
    int food = 0, drinks = 0;
};

TEST_F(CategoryDialogTest, StartsAsARenameOfNoNodeAndConfirmsOnEnter) {
    auto& d = forms::get<TeditlbForm>();
    // Read before any list has opened the dialog. The index -1 is no node of the tree, so a caller
    // has to set it before a confirm can work.
    EXPECT_EQ(d.IsNew, 0);
    EXPECT_EQ(d.CategoryNodeIndex, -1);
    EXPECT_TRUE(d.BitBtn1->isDefault());
    EXPECT_FALSE(d.BitBtn2->isDefault());
}

TEST_F(CategoryDialogTest, AddingUnderTheRootMakesATopLevelCategoryInPlace) {
    // Keeps the address of an existing item to compare after the change, since filling the tree
    // again would create new items.
    QTreeWidgetItem* before = nullptr;
    onNode(0, true, [&](TeditlbForm& d) {
        before = forms::get<TspxxszForm>().TreeView1->findNode(food);
        confirm(d, "  文具  ");
        EXPECT_FALSE(d.isVisible());
    }, [&](TspxxszForm& f) {
        const int id = newest();
        QTreeWidgetItem* root = f.TreeView1->topLevelItem(0);
        ASSERT_EQ(root->childCount(), 3);
        QTreeWidgetItem* added = root->child(2);   // the last child
        EXPECT_EQ(ui::CategoryTree::nodeId(added), id);
        EXPECT_EQ(added->text(0), "文具");
        EXPECT_EQ(f.TreeView1->findNode(food), before);   // the tree was not refilled
    });
    const Row r = category(newest());
    EXPECT_EQ(r.name, "文具");
    EXPECT_EQ(r.parent, 0);
}

TEST_F(CategoryDialogTest, SameNamesUnderOneParentAreBothAccepted) {
    onNode(food, true, [&](TeditlbForm& d) { confirm(d, "饼干"); });
    onNode(food, true, [&](TeditlbForm& d) { confirm(d, "饼干"); }, [&](TspxxszForm& f) {
        QTreeWidgetItem* n = f.TreeView1->findNode(food);
        ASSERT_EQ(n->childCount(), 2);
        EXPECT_EQ(n->child(0)->text(0), "饼干");
        EXPECT_EQ(n->child(1)->text(0), "饼干");
    });
    // Two categories come from SetUp and two were added here. The added ones hold the two highest
    // numbers, so newest() - 1 is the first 饼干.
    EXPECT_EQ(categories(), 4);
    EXPECT_EQ(category(newest()).parent, food);
    EXPECT_EQ(category(newest() - 1).parent, food);
}

TEST_F(CategoryDialogTest, ASubCategoryUnderACategoryWithProductsLeavesThemWhereTheyAre) {
    onNode(drinks, true, [&](TeditlbForm& d) { confirm(d, "果汁"); }, [&](TspxxszForm& f) {
        // 食品 is chosen first to empty the list. Only from there can a list that stays as it was be
        // told from one that was filled with the products of 饮料.
        auto& spxx = dm().ADODS_spxx;
        f.TreeView1MouseDown(f.TreeView1->findNode(food));     // a leaf without products: empty list
        ASSERT_TRUE(visibleCodes(spxx).isEmpty());
        f.TreeView1MouseDown(f.TreeView1->findNode(drinks));   // now has a child: the list stays
        EXPECT_TRUE(visibleCodes(spxx).isEmpty());
        f.Edit1->setText("饮料");
        f.Edit1Enter();                                         // the quick find still lists them
        EXPECT_EQ(visibleCodes(spxx), (QStringList{"0001", "0002"}));
    });
    EXPECT_EQ(conn().scalar("select count(*) from [商品信息] where [类别编号]=:k", {{"k", drinks}}).toInt(), 2);
}

TEST_F(CategoryDialogTest, RenamingStoresTheTrimmedNameAndShowsItAtOnce) {
    onNode(drinks, false, [&](TeditlbForm& d) {
        EXPECT_EQ(d.Edit1->text(), "饮料");
        confirm(d, " 酒水 ");
    }, [&](TspxxszForm& f) { EXPECT_EQ(f.TreeView1->findNode(drinks)->text(0), "酒水"); });
    EXPECT_EQ(category(drinks).name, "酒水");
    EXPECT_EQ(category(drinks).parent, 0);
    EXPECT_EQ(categories(), 2);
}

TEST_F(CategoryDialogTest, ABlankNameIsRefusedWithTheDialogLeftOpen) {
    ui.expectMessage("类型名称不能为空！").icon(ui::Icon::Error).title("提示信息");
    onNode(drinks, false, [&](TeditlbForm& d) {
        confirm(d, "   ");
        EXPECT_TRUE(d.isVisible());
        // A confirmed dialog would give QDialog::Accepted, which is 1.
        EXPECT_EQ(d.result(), 0);
        d.BitBtn2->click();
    }, [&](TspxxszForm& f) { EXPECT_EQ(f.TreeView1->findNode(drinks)->text(0), "饮料"); });
    EXPECT_EQ(category(drinks).name, "饮料");
}

TEST_F(CategoryDialogTest, CancelWritesNothing) {
    onNode(food, true, [&](TeditlbForm& d) {
        // Something is typed before cancelling, so that there is a name which could wrongly be
        // stored.
        d.Edit1->setText("饼干");
        d.BitBtn2->click();
    }, [&](TspxxszForm& f) { EXPECT_EQ(f.TreeView1->findNode(food)->childCount(), 0); });
    EXPECT_EQ(categories(), 2);
}

TEST_F(CategoryDialogTest, ANodeIndexOutsideTheTreeStopsWithoutAMessage) {
    onNode(food, true, [&](TeditlbForm& d) {
        // The tree holds the root and two categories, so 99 is out of range. The confirm must stop
        // before its insert, which keeps the count at 2.
        d.CategoryNodeIndex = 99;
        confirm(d, "饼干");
        EXPECT_TRUE(d.isVisible());
    });
    EXPECT_EQ(categories(), 2);
    EXPECT_TRUE(ui.messages().empty());
}

}  // namespace
