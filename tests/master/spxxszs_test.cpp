/*
 * Works the product edit window for new and for existing products, from the texts in its fields to
 * the rows it leaves in 商品信息 and 商品库存. withNew and withExisting queue a script for the modal
 * window, open it and run the test's body while it is shown; the checks on the database mostly
 * follow once they return. BitBtn1 saves: the refusals must come in a fixed order, product and
 * opening stock must be written together, and a caller with a registered target must be handed the
 * saved product. The picture tests add temporary files and scripted file choices to the same
 * fixture.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QFrame>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <functional>

#include "data/korvexsDM.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/photo.h"
#include "master/spxxszs.h"
#include "ui/categorytree.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

namespace {

using namespace productrows;

// The event goes straight to the widget, so it need not have the focus. A line edit inserts the
// event's text, not its key code, so text must be given for a key that types something.
void press(QWidget* w, int key, const QString& text = {}) {
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &up);
}

void type(QWidget* w, const QString& text) {
    // The key code only tells letters, point, minus and the rest apart; the character itself
    // travels in the text. A 5 is sent as Key_0 with the text "5".
    for (QChar c : text) press(w, c.isLetter() ? Qt::Key_A : c == '.' ? Qt::Key_Period : c == '-' ? Qt::Key_Minus : Qt::Key_0, QString(c));
}

// Categories 食品 (a leaf) and 饮料 with its sub-category 果汁; units 个 and 箱, colours 红 and 蓝, the
// 规格型号 大号; warehouses 主仓库 (from the schema) and 分仓库.
class ProductEditTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        food = addCategory(conn(), "食品", 0);
        drinks = addCategory(conn(), "饮料", 0);
        // This child makes 饮料 a category that cannot be chosen, while 食品 and 果汁 stay choosable.
        juice = addCategory(conn(), "果汁", drinks);
        for (const char* u : {"个", "箱"}) conn().exec("insert into [单位] ([单位]) values(:v)", {{"v", u}});
        for (const char* c : {"红", "蓝"}) conn().exec("insert into [颜色] ([颜色]) values(:v)", {{"v", c}});
        conn().exec("insert into [规格型号] ([规格型号]) values('大号')");
        // Added after the schema's 主仓库, which therefore remains the first warehouse and the one
        // chosen at opening.
        conn().exec("insert into [仓库] ([仓库名称]) values('分仓库')");
    }

    void TearDown() override {
        SchemaDbTest::TearDown();
    }

    // Opens the window for a new product and runs the body while it is shown.
    void withNew(int caller, const std::function<void(TspxxszsForm&)>& body) {
        // The script must be queued before OpenForNewProduct shows the window. A body that saved
        // has closed it already; any other leaves it open, and the reject ends it without saving.
        ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
            body(f);
            if (f.isVisible()) f.reject();
        });
        OpenForNewProduct(caller);
    }

    void withExisting(const QString& code, const std::function<void(TspxxszsForm&)>& body) {
        db::Dataset row(&conn(), "select * from [商品信息] where [商品编号]=:spbh");
        row.param("spbh", code).open();
        // The window is opened on this row, so a code that is not in the table stops here, before
        // a script is queued that nothing would use up.
        ASSERT_FALSE(row.isEmpty());
        ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
            body(f);
            if (f.isVisible()) f.reject();
        });
        OpenForExistingProduct(row, kProductListCaller);
    }

    // The category chooser as the operator uses it.
    static void chooseCategory(TspxxszsForm& f, int id) {
        // Follows the three steps of the operator: show the tree, mark a node, confirm. The node
        // must have no sub-categories, or the confirmation is ignored and the former category
        // stays.
        f.SpeedButton5Click();
        f.TreeView1->setCurrentItem(f.TreeView1->findNode(id));
        f.BitBtn3Click();
    }

    // What every valid new product needs: a category, a name and a unit.
    void fillMinimal(TspxxszsForm& f, const QString& name = "苹果汁") {
        // Leaves the code the window proposes, so the first product of a test is stored as 0001
        // unless the test sets another.
        chooseCategory(f, food);
        f.Edit3->setText(name);
        f.ComboBox3->setCurrentText("个");
    }

    QVariant column(const QString& code, const QString& name) {
        // A column name cannot be bound as a parameter, so it is put into the text of the query;
        // the code is bound.
        return conn().scalar(QStringLiteral("select [%1] from [商品信息] where [商品编号]=:c").arg(name), {{"c", code}});
    }
    int products() { return conn().scalar("select count(*) from [商品信息]").toInt(); }

    int food = 0, drinks = 0, juice = 0;
    ScriptedUi ui;
};

// ---- new products and their opening stock

TEST_F(ProductEditTest, ANewProductWithOpeningStockWritesTheProductAndOneStockRow) {
    withNew(kProductListCaller, [&](TspxxszsForm& f) {
        EXPECT_EQ(f.Edit2->text(), "0001");
        EXPECT_EQ(f.ComboBox1->currentText(), "原材料");
        // isVisibleTo answers for the group's own state relative to the window, whether or not the
        // window itself is on the screen.
        EXPECT_TRUE(f.GroupBox2->isVisibleTo(&f));
        // The blanks round the name, the 规格型号 and the maker must be gone from the stored row.
        fillMinimal(f, "  苹果汁 ");
        // setEditText takes a text that is not in the list: the only 规格型号 in the table is 大号, and
        // 特大号 must still be stored.
        f.ComboBox2->setEditText(" 特大号 ");
        f.ComboBox4->setCurrentText("蓝");
        // 1.23445 lies halfway between 1.2344 and 1.2345; the tie goes to the even last digit, so
        // 1.2344 is stored.
        f.Edit4->setText("1.23445");
        f.CurrencyEdit1->setText("3.5");
        f.CurrencyEdit2->setText("6");
        f.CurrencyEdit4->setText("0.5");
        f.Edit5->setText(" 果园 ");
        f.ComboBox1->setCurrentText("成品");
        // Ticking the box opens the opening-stock fields for input, and the click goes through the
        // same signal as the operator's.
        f.CheckBox1->click();
        EXPECT_TRUE(f.Edit7->isEnabled());
        f.Edit7->setText("10");
        f.CurrencyEdit3->setText("5");
        f.ComboBox5->setCurrentText("分仓库");
        f.BitBtn1->click();
        EXPECT_FALSE(f.isVisible());
    });
    // Reports scripts that were not met before the stored rows are looked at.
    ui.verify();

    db::Dataset p(&conn(), "select * from [商品信息] where [商品编号]='0001'");
    p.open();
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(p.fieldText("商品名称"), "苹果汁");
    EXPECT_EQ(p.fieldText("禁用"), "否");
    EXPECT_EQ(p.fieldText("单位"), "个");
    EXPECT_EQ(p.fieldText("规格型号"), "特大号");
    EXPECT_EQ(p.fieldText("颜色"), "蓝");
    EXPECT_DOUBLE_EQ(p.field("最低库存").toDouble(), 1.2344) << "rounded to 4 places, halves to even";
    EXPECT_DOUBLE_EQ(p.field("预设进价").toDouble(), 3.5);
    // The purchase price of 3.5 is stored twice, as the preset and as the latest one, while the
    // opening cost of 5 goes to 成本价 and to the stock row's 单价.
    EXPECT_DOUBLE_EQ(p.field("最近进价").toDouble(), 3.5);
    EXPECT_DOUBLE_EQ(p.field("预设售价").toDouble(), 6);
    EXPECT_DOUBLE_EQ(p.field("成本价").toDouble(), 5);
    EXPECT_DOUBLE_EQ(p.field("提成金额").toDouble(), 0.5);
    EXPECT_DOUBLE_EQ(p.field("库存数量").toDouble(), 10);
    EXPECT_DOUBLE_EQ(p.field("销售总数").toDouble(), 0);
    EXPECT_DOUBLE_EQ(p.field("销售总额").toDouble(), 0);
    EXPECT_EQ(p.fieldText("生产厂商"), "果园");
    EXPECT_EQ(p.field("类别编号").toInt(), food);
    EXPECT_EQ(p.fieldText("商品类型"), "成品");
    // Opening stock is no purchase, so the date stays null and is not set to the day of entry.
    EXPECT_TRUE(p.field("进货日期").isNull());

    db::Dataset s(&conn(), "select * from [商品库存] where [商品编号]='0001'");
    s.open();
    ASSERT_EQ(s.recordCount(), 1);
    EXPECT_EQ(s.fieldText("收货仓库"), "分仓库");
    EXPECT_DOUBLE_EQ(s.field("期初库存").toDouble(), 10);
    EXPECT_DOUBLE_EQ(s.field("数量").toDouble(), 10);
    EXPECT_DOUBLE_EQ(s.field("单价").toDouble(), 5);
}

TEST_F(ProductEditTest, TheOpeningStockRowFollowsTheBoxAndItsQuantity) {
    struct Case {
        const char* code;
        bool ticked;
        const char* quantity;   // typed into 期初库存
        int stockRows;
        double total;
    };
    // The tick alone decides whether there is a stock row: 0002 and 0003 get one with the quantity
    // 0, and 0001 gets none.
    const Case cases[] = {
        {"0001", false, "", 0, 0},
        {"0002", true, "0", 1, 0},
        {"0003", true, "", 1, 0},   // an empty quantity is saved as 0
        {"0004", true, "2.5", 1, 2.5},
    };
    for (const Case& c : cases) {
        withNew(kProductListCaller, [&](TspxxszsForm& f) {
            fillMinimal(f);
            f.Edit2->setText(c.code);
            f.CurrencyEdit1->setValue(4);
            if (c.ticked) {
                // click() toggles, so this relies on each opening starting with the box clear,
                // although the case before left it ticked.
                f.CheckBox1->click();
                f.Edit7->setText(c.quantity);
                f.CurrencyEdit3->setValue(2);
            }
            f.BitBtn1Click();
        });
        EXPECT_EQ(count(conn(), "商品库存", c.code), c.stockRows) << c.code;
        EXPECT_DOUBLE_EQ(column(c.code, "库存数量").toDouble(), c.total) << c.code;
        // The cost comes from the opening field, 2 when ticked and otherwise 0. The purchase price
        // of 4 is not used for it, though it does become 最近进价 in each case.
        EXPECT_DOUBLE_EQ(column(c.code, "成本价").toDouble(), c.ticked ? 2 : 0) << c.code;
        EXPECT_DOUBLE_EQ(column(c.code, "最近进价").toDouble(), 4) << c.code;
        if (c.stockRows) {
            EXPECT_EQ(conn().scalar("select [收货仓库] from [商品库存] where [商品编号]=:c", {{"c", c.code}}).toString(),
                      "主仓库")
                << "the first warehouse is chosen at opening";
        }
    }
}

TEST_F(ProductEditTest, UntickingClearsTheOpeningFields) {
    withNew(kProductListCaller, [&](TspxxszsForm& f) {
        f.CheckBox1->click();
        f.Edit7->setText("8");
        f.CurrencyEdit3->setValue(3);
        f.CheckBox1->click();
        // The quantity goes back to an empty text, not to "0", and the fields are disabled again
        // so that a value cannot be left in them unseen.
        EXPECT_EQ(f.Edit7->text(), "");
        EXPECT_DOUBLE_EQ(f.CurrencyEdit3->value(), 0);
        EXPECT_FALSE(f.Edit7->isEnabled());
        EXPECT_FALSE(f.CurrencyEdit3->isEnabled());
        EXPECT_FALSE(f.ComboBox5->isEnabled());
    });
}

TEST_F(ProductEditTest, AFailedStockRowTakesTheProductRowBackWithIt) {
    // A stock row left behind for the code (an imported duplicate, say) makes the second insert fail.
    addStock(conn(), "0001", "主仓库", 3);
    // UNIQUE is part of SQLite's own message for a duplicate key, so the database's error reaches
    // the operator.
    ui.expectMessageContaining("UNIQUE").icon(ui::Icon::Error);
    withNew(kProductListCaller, [&](TspxxszsForm& f) {
        fillMinimal(f);
        f.CheckBox1->click();
        f.Edit7->setText("10");
        f.BitBtn1Click();
        EXPECT_TRUE(f.isVisible()) << "the window stays open with everything as typed";
        EXPECT_EQ(f.Edit3->text(), "苹果汁");
    });
    // The product row was inserted before the stock row failed, so a count of 0 shows that both
    // share one transaction. The single stock row below is the one put there at the start.
    EXPECT_EQ(products(), 0);
    EXPECT_EQ(count(conn(), "商品库存", "0001"), 1);
}

// ---- refusals

TEST_F(ProductEditTest, TheChecksRefuseInOrderAndWriteNothing) {
    struct Case {
        const char* what;
        // Starts from a form that fillMinimal has made valid. The first three cases also spoil the
        // field checked next: the category case empties the code, the code case the name, the name
        // case the unit. The one expected message then proves the order of the checks.
        std::function<void(TspxxszsForm&)> spoil;
        const char* text;
        ui::Icon icon;
    };
    // The duplicate is given as " 0007 ", so the code must be trimmed before it is looked up. The
    // limit itself is refused: 100000000000 is already out of range, in both directions, as the
    // commission of -100000000000 shows.
    const std::vector<Case> cases = {
        {"category", [](TspxxszsForm& f) { f.Edit1->clear(); f.Edit2->clear(); }, "所属类别不能为空！", ui::Icon::Error},
        {"code", [](TspxxszsForm& f) { f.Edit2->setText("  "); f.Edit3->clear(); }, "商品编号不能为空！", ui::Icon::Error},
        {"name", [](TspxxszsForm& f) { f.Edit3->setText(" "); f.ComboBox3->setCurrentIndex(-1); }, "商品名称不能为空！",
         ui::Icon::Error},
        {"unit", [](TspxxszsForm& f) { f.ComboBox3->setCurrentIndex(-1); }, "单位不能为空！", ui::Icon::Error},
        {"duplicate", [](TspxxszsForm& f) { f.Edit2->setText(" 0007 "); }, "重复的商品编号！", ui::Icon::Warning},
        {"lower limit", [](TspxxszsForm& f) { f.Edit4->setText("1.2.3"); }, "库存下限“1.2.3”不是有效的数值！",
         ui::Icon::Error},
        {"purchase price", [](TspxxszsForm& f) { f.CurrencyEdit1->setText("1-2"); }, "预设进价“1-2”不是有效的数值！",
         ui::Icon::Error},
        {"opening quantity",
         [](TspxxszsForm& f) {
             // An opening value counts only while the box is ticked, so these cases tick it before
             // they set a bad number.
             f.CheckBox1->click();
             f.Edit7->setText("..");
         },
         "期初库存“..”不是有效的数值！", ui::Icon::Error},
        {"opening cost",
         [](TspxxszsForm& f) {
             f.CheckBox1->click();
             f.CurrencyEdit3->setText("5..");
         },
         "成本价“5..”不是有效的数值！", ui::Icon::Error},
        // Prices are never negative; no number may outgrow what the books hold exactly.
        {"negative purchase price", [](TspxxszsForm& f) { f.CurrencyEdit1->setValue(-570); }, "预设进价不能为负数！",
         ui::Icon::Error},
        {"negative sale price", [](TspxxszsForm& f) { f.CurrencyEdit2->setText("-0.01"); }, "预设售价不能为负数！",
         ui::Icon::Error},
        {"too large a lower limit", [](TspxxszsForm& f) { f.Edit4->setText("100000000000"); },
         "库存下限超出范围：数值的绝对值必须小于100000000000！", ui::Icon::Error},
        {"too large a commission", [](TspxxszsForm& f) { f.CurrencyEdit4->setText("-100000000000"); },
         "销售提成超出范围：数值的绝对值必须小于100000000000！", ui::Icon::Error},
        {"too large an opening quantity",
         [](TspxxszsForm& f) {
             f.CheckBox1->click();
             // Larger than a signed 64-bit integer can hold, about 9.22e18, so it must be caught
             // as out of range and not wrap round to a small number.
             f.Edit7->setText("9999999999999999999");
         },
         "期初库存超出范围：数值的绝对值必须小于100000000000！", ui::Icon::Error},
        {"negative opening cost",
         [](TspxxszsForm& f) {
             f.CheckBox1->click();
             // A valid quantity, so that the negative cost is the only thing left to refuse.
             f.Edit7->setText("5");
             f.CurrencyEdit3->setValue(-2);
         },
         "成本价不能为负数！", ui::Icon::Error},
    };
    // The product the duplicate case runs into, and the one row products() must still count after
    // each refusal.
    addProduct(conn(), "0007", "旧商品");
    for (const Case& c : cases) {
        ui.expectMessage(c.text).icon(c.icon);
        withNew(kProductListCaller, [&](TspxxszsForm& f) {
            fillMinimal(f);
            c.spoil(f);
            f.BitBtn1Click();
            EXPECT_TRUE(f.isVisible()) << c.what;
        });
        // Verified inside the loop, so a message that did not appear is blamed on its own case and
        // cannot be met by the next one.
        ui.verify();
        EXPECT_EQ(products(), 1) << c.what;
        EXPECT_EQ(conn().scalar("select count(*) from [商品库存]").toInt(), 0) << c.what;
    }
}

TEST_F(ProductEditTest, TheProposedCodeFollowsTheNewestProduct) {
    withNew(kProductListCaller, [](TspxxszsForm& f) { EXPECT_EQ(f.Edit2->text(), "0001"); });
    addProduct(conn(), "0005", "甲");
    addProduct(conn(), "0002", "乙");
    withNew(kProductListCaller, [](TspxxszsForm& f) {
        // Newest means last added, not highest: 0002 came after 0005, so the proposal is 0003 and
        // not 0006.
        EXPECT_EQ(f.Edit2->text(), "0003");
        EXPECT_TRUE(f.Edit2->isEnabled());
    });
    addProduct(conn(), "A-1", "丙");
    // A-1 is now the newest product and is no plain number to count up from, so the code is left
    // for the operator to type.
    withNew(kProductListCaller, [](TspxxszsForm& f) { EXPECT_EQ(f.Edit2->text(), ""); });
}

// ---- existing products

TEST_F(ProductEditTest, EditingKeepsValuesThatAreNotInTheirListsAndTouchesNoRunningColumn) {
    // 桶, 超大, 紫 and 配件 are not in the lists the boxes are filled from, and the cost, stock and
    // sales figures differ from the preset prices, so a save that overwrote one of them would
    // show.
    conn().exec(
        "insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[最低库存],[预设进价],[预设售价],"
        "[最近进价],[成本价],[类别编号],[库存数量],[销售总数],[销售总额],[商品类型],[进货日期])"
        " values('0100','旧名','是','桶','超大','紫',2.5,1,2,1.8,1.7,:k,40,3,9,'配件','2024-05-01')",
        {{"k", juice}});
    withExisting("0100", [&](TspxxszsForm& f) {
        // An existing product's code is locked, and its opening stock, which belongs to new
        // products, is not offered.
        EXPECT_FALSE(f.Edit2->isEnabled());
        EXPECT_FALSE(f.GroupBox2->isVisibleTo(&f));
        EXPECT_EQ(f.Edit1->text(), "果汁");
        EXPECT_EQ(f.Edit4->text(), "2.5");
        EXPECT_EQ(f.ComboBox3->currentText(), "桶");
        EXPECT_EQ(f.ComboBox4->currentText(), "紫");
        EXPECT_EQ(f.ComboBox2->currentText(), "超大");
        EXPECT_EQ(f.ComboBox1->currentText(), "配件");
        f.Edit3->setText("新名");
        f.BitBtn1Click();
        EXPECT_FALSE(f.isVisible());
    });
    db::Dataset p(&conn(), "select * from [商品信息] where [商品编号]='0100'");
    p.open();
    EXPECT_EQ(p.fieldText("商品名称"), "新名");
    EXPECT_EQ(p.fieldText("单位"), "桶");
    EXPECT_EQ(p.fieldText("颜色"), "紫");
    EXPECT_EQ(p.fieldText("规格型号"), "超大");
    EXPECT_EQ(p.fieldText("商品类型"), "配件");
    EXPECT_EQ(p.fieldText("禁用"), "是");
    // Still 1.8 although 预设进价 is 1. Only a new product takes its latest price from the preset; an
    // edit must leave that column alone.
    EXPECT_DOUBLE_EQ(p.field("最近进价").toDouble(), 1.8);
    EXPECT_DOUBLE_EQ(p.field("成本价").toDouble(), 1.7);
    EXPECT_DOUBLE_EQ(p.field("库存数量").toDouble(), 40);
    EXPECT_DOUBLE_EQ(p.field("销售总数").toDouble(), 3);
    EXPECT_DOUBLE_EQ(p.field("销售总额").toDouble(), 9);
    EXPECT_EQ(p.fieldText("进货日期"), "2024-05-01");

    // The next product opened does not inherit the stored values added to the boxes.
    addProduct(conn(), "0101", "另一个");
    withExisting("0101", [](TspxxszsForm& f) {
        // The boxes got 紫 and 配件 added so that they could show product 0100. Each opening has to
        // rebuild the lists, or values that belong to one product would be offered for the next.
        EXPECT_EQ(f.ComboBox4->findText("紫"), -1);
        EXPECT_EQ(f.ComboBox1->findText("配件"), -1);
        EXPECT_EQ(f.ComboBox4->currentIndex(), -1);
    });
}

TEST_F(ProductEditTest, AnExistingCodeIsNotADuplicateOfItself) {
    addProduct(conn(), "0200", "自己", food);
    withExisting("0200", [](TspxxszsForm& f) {
        EXPECT_EQ(f.Edit1->text(), "食品");
        // The lookup for duplicates finds the product's own row here and must not count it;
        // otherwise no existing product could be saved.
        f.BitBtn1Click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(products(), 1);
}

TEST_F(ProductEditTest, AProductWhoseCategoryWasDeletedMustBeGivenOne) {
    // No category has the id 999, so the window finds no name for it and leaves Edit1 empty.
    addProduct(conn(), "0300", "孤儿", 999);
    // One message for two saves: the second, after a category was chosen, must pass without a
    // refusal.
    ui.expectMessage("所属类别不能为空！");
    withExisting("0300", [&](TspxxszsForm& f) {
        EXPECT_EQ(f.Edit1->text(), "");
        f.BitBtn1Click();
        EXPECT_TRUE(f.isVisible());
        chooseCategory(f, food);
        f.BitBtn1Click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(column("0300", "类别编号").toInt(), food);
}

// ---- category chooser

TEST_F(ProductEditTest, OnlyACategoryWithoutSubCategoriesCanBeChosen) {
    withNew(kProductListCaller, [&](TspxxszsForm& f) {
        f.SpeedButton5Click();
        EXPECT_TRUE(f.Panel1->isVisible());
        f.TreeView1->setCurrentItem(f.TreeView1->findNode(drinks));
        f.BitBtn3Click();
        EXPECT_TRUE(f.Panel1->isVisible()) << "饮料 has a sub-category";
        // Still -1, the value for nothing chosen: the refused confirmation must not leave half a
        // choice behind.
        EXPECT_EQ(f.CategoryId, -1);
        f.TreeView1DblClick(f.TreeView1->findNode(juice));
        EXPECT_FALSE(f.Panel1->isVisible());
        EXPECT_EQ(f.CategoryId, juice);
        EXPECT_EQ(f.Edit1->text(), "果汁");
        f.SpeedButton5Click();
        // Sent to the window itself, where QDialog would normally take Esc as a reject. The
        // chooser has to get it first while it shows.
        press(&f, Qt::Key_Escape);
        EXPECT_FALSE(f.Panel1->isVisible()) << "Esc hides the chooser";
        EXPECT_TRUE(f.isVisible()) << "and leaves the window open";
    });
}

// The chooser and the picture panel widen the window while they show; hidden again, the window is back at
// the size it opened with, at each opening (the opening-stock group shows for the product list only).
TEST_F(ProductEditTest, TheSidePanelsWidenTheWindowOnlyWhileTheyShow) {
    // Qt puts off a new layout by posting LayoutRequest events. Delivering them at once, for all
    // widgets, makes the sizes read next the final ones.
    auto settle = [] { QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest); };
    // The list comes before and after another caller, so that a size kept from one kind of opening
    // would show up in the other.
    for (int caller : {kProductListCaller, kPurchaseReceiptCaller, kProductListCaller}) {
        SCOPED_TRACE(caller);
        withNew(caller, [&](TspxxszsForm& f) {
            settle();
            const QSize own = f.size();
            f.SpeedButton5Click();
            settle();
            EXPECT_GT(f.width(), own.width()) << "the chooser is given room";
            f.TreeView1DblClick(f.TreeView1->findNode(food));
            settle();
            EXPECT_EQ(f.size(), own) << "after a category is chosen";
            f.SpeedButton5Click();
            settle();
            f.SpeedButton6Click();
            settle();
            // Hides the chooser while the picture panel is still open. The window must stay wide
            // until the second panel has gone too, so neither panel may restore the size on its
            // own.
            f.BitBtn4Click();
            settle();
            EXPECT_GT(f.width(), own.width()) << "the picture still shows";
            f.SpeedButton6Click();
            settle();
            EXPECT_EQ(f.size(), own) << "after both panels are hidden";
            f.SpeedButton5Click();
            settle();
            press(&f, Qt::Key_Escape);
            settle();
            EXPECT_EQ(f.size(), own) << "after Esc";
            f.SpeedButton5Click();   // left open: the next opening starts without it
        });
    }
}

// The "..." buttons beside the fields keep their small size; the column is as wide as the commission's note.
TEST_F(ProductEditTest, TheButtonsBesideTheFieldsStaySmall) {
    withNew(kProductListCaller, [&](TspxxszsForm& f) {
        // The widths mean something only after the pending layout has run.
        QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        for (QPushButton* b : {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.SpeedButton5})
            EXPECT_LE(b->width(), 40) << b->objectName().toStdString();
    });
}

TEST(ProductEditChooser, WithNoCategoriesTheRootIsChosenAsZero) {
    // Set up by hand and not with ProductEditTest, whose SetUp adds categories. The unit is needed
    // because a save without one is refused.
    harness::SchemaDb db;
    ScriptedUi ui;
    db.connection().exec("insert into [单位] ([单位]) values('个')");
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
        f.SpeedButton5Click();
        // Without categories the root has no children, so it passes the same rule as any node
        // without sub-categories, and its id 0 is stored.
        f.TreeView1->setCurrentItem(f.TreeView1->topLevelItem(0));
        f.BitBtn3Click();
        EXPECT_EQ(f.Edit1->text(), "所有类别");
        f.Edit3->setText("甲");
        f.ComboBox3->setCurrentText("个");
        f.BitBtn1Click();
    });
    OpenForNewProduct(kProductListCaller);
    EXPECT_EQ(db.connection().scalar("select [类别编号] from [商品信息] where [商品编号]='0001'").toInt(), 0);
}

// ---- numeric fields

TEST_F(ProductEditTest, NumericFieldsTakeOnlyDigitsAndPointsAndDefaultToZero) {
    withNew(kProductListCaller, [](TspxxszsForm& f) {
        // Enables Edit7; a disabled field takes no key events.
        f.CheckBox1->click();
        for (QLineEdit* field : {f.Edit4, f.Edit7}) {
            field->clear();
            type(field, "a1-2.5.x");
            // The letters and the minus are dropped and each point is kept, so "a1-2.5.x" becomes
            // "12.5.". Whether the text is a number is decided at the save.
            EXPECT_EQ(field->text(), "12.5.") << field->objectName().toStdString();
            field->clear();
            // Sent directly, so the field need not have had the focus. Leaving it empty fills in
            // 0.
            QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
            QApplication::sendEvent(field, &out);
            EXPECT_EQ(field->text(), "0") << field->objectName().toStdString();
        }
    });
}

// ---- callers

TEST_F(ProductEditTest, PurchasingCallersGetTheProductBackWhileTheWindowIsOpenAndNeverAStockRow) {
    // An earlier opening from the list left "期初设定" ticked.
    withNew(kProductListCaller, [](TspxxszsForm& f) {
        // The body does not save and withNew rejects the window, so no product is written and the
        // next code is still 0001. What carries over is the state of the form.
        f.ComboBox1->setCurrentText("成品");
        f.CheckBox1->click();
        f.Edit7->setText("5");
    });
    std::vector<SavedProduct> handed;
    bool windowOpen = false;
    // Scoped: purchasing registers the same code once registerAllOpeners has run.
    ui::HandBack<const SavedProduct&>::Scoped target(ProductEditTargets(), kPurchaseAddItemsCaller,
                                                     [&](const SavedProduct& p) {
                                                         handed.push_back(p);
                                                         // Has to be noted inside the hand-back, since the
                                                         // window is closed by the time withNew returns.
                                                         windowOpen = forms::get<TspxxszsForm>().isVisible();
                                                     });
    withNew(kPurchaseAddItemsCaller, [&](TspxxszsForm& f) {
        EXPECT_FALSE(f.GroupBox2->isVisibleTo(&f));
        EXPECT_EQ(f.ComboBox1->currentText(), "成品") << "callers 2 and 3 keep the kind as last left";
        fillMinimal(f, "进货新品");
        f.ComboBox4->setCurrentText("红");
        f.Edit6->setText(" 备注 ");
        f.CurrencyEdit1->setValue(7.25);
        f.BitBtn1Click();
        EXPECT_FALSE(f.isVisible());
    });
    ASSERT_EQ(handed.size(), 1u);
    EXPECT_TRUE(windowOpen) << "the line dialog opens before the edit window closes";
    EXPECT_EQ(handed[0].code, "0001");
    EXPECT_EQ(handed[0].name, "进货新品");
    EXPECT_EQ(handed[0].unit, "个");
    EXPECT_EQ(handed[0].colour, "红");
    EXPECT_EQ(handed[0].remark, "备注");
    // The stock text is "0" and not the 5 left in the opening field by the earlier visit.
    EXPECT_EQ(handed[0].stockText, "0");
    EXPECT_DOUBLE_EQ(handed[0].purchasePrice, 7.25);
    // The box ticked earlier must have no effect for a caller that does not see the group.
    EXPECT_EQ(count(conn(), "商品库存", "0001"), 0);
    EXPECT_DOUBLE_EQ(column("0001", "库存数量").toDouble(), 0);
}

TEST_F(ProductEditTest, ACallerWithoutATargetJustClosesAndTheListShowsTheNewRow) {
    auto& list = dm().ADODS_spxx;
    // Opened before the save, so the new row can only appear if the window refreshes this shared
    // dataset.
    list.open();
    EXPECT_EQ(list.recordCount(), 0);
    withNew(kBillOfMaterialsCaller, [&](TspxxszsForm& f) {
        // This caller gets the default kind, unlike the callers that keep the one last left.
        EXPECT_EQ(f.ComboBox1->currentText(), "原材料");
        fillMinimal(f);
        f.BitBtn1Click();
        EXPECT_FALSE(f.isVisible());
    });
    EXPECT_EQ(visibleCodes(list), QStringList{"0001"});
    list.close();
}

// ---- picture

class ProductPictureTest : public ProductEditTest {
protected:
    void SetUp() override {
        ProductEditTest::SetUp();
        // A fatal failure in SetUp makes the test framework skip the test body, so no test runs
        // without its picture files.
        ASSERT_TRUE(pictures.isValid());
        good = pictures.filePath("good.png");
        // 40 by 30 is the size the enlarged picture's window is later compared with.
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::red);
        ASSERT_TRUE(image.save(good));
        // This file exists but holds plain text, so it fails in the decoding, whereas missing.png
        // fails in the opening.
        broken = pictures.filePath("broken.jpg");
        QFile f(broken);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
    }
    QTemporaryDir pictures;
    QString good, broken;
};

TEST_F(ProductPictureTest, AnUnreadableOrMissingFileIsReportedAndNotStored) {
    // The four choices are used up in order: the double click takes good.png, and the three
    // ChoosePictureClick calls take the broken file, the missing one and the empty name of a
    // cancelled dialog. Only the broken and the missing file bring a message.
    ui.nextOpenFile(good);
    ui.nextOpenFile(broken);
    ui.expectMessage("该图片文件不存在或无法读取！").icon(ui::Icon::Warning);
    ui.nextOpenFile(pictures.filePath("missing.png"));
    ui.expectMessage("该图片文件不存在或无法读取！");
    ui.nextOpenFile("");
    withNew(kProductListCaller, [&](TspxxszsForm& f) {
        fillMinimal(f);
        f.SpeedButton6Click();
        EXPECT_EQ(f.SpeedButton6->text(), "隐藏图片");
        f.Image1DblClick();   // no picture yet: choose one
        EXPECT_EQ(f.PhotoPath, good);
        EXPECT_FALSE(f.Image1->pixmap().isNull());
        f.ChoosePictureClick();
        f.ChoosePictureClick();
        f.ChoosePictureClick();   // cancelled
        EXPECT_EQ(f.PhotoPath, good) << "the refused choices change nothing";
        f.BitBtn1Click();
    });
    EXPECT_EQ(column("0001", "商品图片").toString(), good);
}

TEST_F(ProductPictureTest, EnlargingShowsThePictureAtItsSizeAndClearingStoresNoPath) {
    ui.onModal<TphotoForm>([](TphotoForm& p) {
        EXPECT_EQ(p.size(), QSize(40, 30));
        EXPECT_FALSE(p.Image1->pixmap().isNull());
        p.accept();
    });
    // Belongs to EnlargePictureClick after the picture was cleared; the enlarging before that
    // opens the photo window instead.
    ui.expectMessage("该商品图片不存在！").icon(ui::Icon::Warning);
    withNew(kProductListCaller, [&](TspxxszsForm& f) {
        fillMinimal(f);
        ui.nextOpenFile(good);
        f.ChoosePictureClick();
        // The same double click that chooses a file while there is no picture enlarges the picture
        // once there is one.
        f.Image1DblClick();   // a picture: enlarge it
        f.ClearPictureClick();
        EXPECT_TRUE(f.PhotoPath.isEmpty());
        f.EnlargePictureClick();
        f.BitBtn1Click();
    });
    EXPECT_EQ(column("0001", "商品图片").toString(), "");
}

TEST_F(ProductPictureTest, AStoredPathWhoseFileMovedStaysUntilChanged) {
    addProduct(conn(), "0400", "有图", food);
    // The file gone.png is not created, so the stored path leads nowhere.
    conn().exec("update [商品信息] set [商品图片]=:p where [商品编号]='0400'", {{"p", pictures.filePath("gone.png")}});
    // One message, for the enlarging. Opening the product, showing the panel and saving must stay
    // silent about the missing file.
    ui.expectMessage("该商品图片不存在！");
    withExisting("0400", [&](TspxxszsForm& f) {
        f.SpeedButton6Click();
        EXPECT_TRUE(f.Image1->pixmap().isNull());
        f.EnlargePictureClick();
        f.SpeedButton6Click();
        EXPECT_EQ(f.SpeedButton6->text(), "商品图片");
        f.BitBtn1Click();
    });
    // The path is kept as text independently of the picture that could not be loaded, so saving
    // other changes does not wipe it.
    EXPECT_EQ(column("0400", "商品图片").toString(), pictures.filePath("gone.png"));
}

}  // namespace
