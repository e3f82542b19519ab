/*
 * Runs the price list of a product through its windows and checks what reaches the table 商品售价 and
 * the product's preset sale price. A test queues a handler for a modal window with ui.onModal and
 * only then triggers the call that shows it; handlers for inner windows are queued while the outer
 * one's handler runs. So control passes from the product window to the list, from there to the
 * price editor, and back the same way. The list works on the shared dataset dm().ADOQ_spsj, which
 * must be closed again once the list returns.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <functional>
#include <utility>
#include <vector>

#include "data/korvexsDM.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/spsjlb.h"
#include "master/spsjxg.h"
#include "master/spxxszs.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

namespace {

using namespace productrows;

struct Price {
    QString name;
    double price;
    // Prices compare exactly, so a stored 8.8 has to come back as the same double as the literal.
    bool operator==(const Price& o) const { return name == o.name && price == o.price; }
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Price. A
// failed comparison then prints 会员价=12.5 rather than raw bytes.
void PrintTo(const Price& p, std::ostream* os) { *os << p.name.toStdString() << "=" << p.price; }

class PriceListTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        category = addCategory(conn(), "食品", 0);
        addProduct(conn(), "0001", "饼干", category);   // 预设售价 2.5
    }

    // Keeps the order in which the query returns the rows, and the tests compare by position:
    // index 1 is 售价2, index 2 is 售价3. A code without rows gives an empty vector.
    std::vector<Price> prices(const QString& code) {
        db::Dataset ds(&conn(), "select [售价列表],[售价] from [商品售价] where [商品编号]=:c");
        std::vector<Price> out;
        for (ds.param("c", code).open(); !ds.eof(); ds.next())
            out.push_back({ds.fieldText("售价列表"), ds.field("售价").toDouble()});
        return out;
    }

    // The product 0001 in its edit window, the body run while it is shown.
    void withProduct(const std::function<void(TspxxszsForm&)>& body) {
        // Read anew on each call, so a second opening in the same test starts from what the first
        // one saved.
        db::Dataset row(&conn(), "select * from [商品信息] where [商品编号]='0001'");
        row.open();
        ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
            body(f);
            // A body that saved or cancelled has already closed the window; otherwise it is
            // rejected here so that the modal call can return.
            if (f.isVisible()) f.reject();
        });
        OpenForExistingProduct(row, kProductListCaller);
    }

    // Static, so the caller hands in the fixture's ui. The current row decides which price is
    // edited and must be set before the button is clicked.
    static void editRow(TspsjlbForm& l, int row, const QString& name, const QString& price, ScriptedUi& ui) {
        l.DBGrid1->dataset()->setCurrentRow(row);
        // Name and price are captured by value; the handler itself runs inside SpeedButton1Click
        // below.
        ui.onModal<TspsjxgForm>([=](TspsjxgForm& d) {
            d.Edit1->setText(name);
            d.CurrencyEdit1->setText(price);
            d.BitBtn1Click();
        });
        l.SpeedButton1Click();
    }

    int category = 0;
    ScriptedUi ui;
};

// The rows a product has before any edit, whether made by addPrices or by the first opening of the
// list. Tests copy this and change the one entry they expect to differ.
const std::vector<Price> kFresh = {{"售价1", 0}, {"售价2", 0}, {"售价3", 0}, {"售价4", 0}, {"售价5", 0}};

TEST_F(PriceListTest, TheFirstOpeningCreatesFivePricesAndLaterOnesShowThemAsEdited) {
    withProduct([&](TspxxszsForm& f) {
        ui.onModal<TspsjlbForm>([&](TspsjlbForm& l) {
            EXPECT_EQ(l.PriceListMode, 1);
            EXPECT_EQ(l.DBGrid1->dataset()->recordCount(), 5);
            EXPECT_TRUE(l.DBGrid1->isColumnHidden("编号"));
            EXPECT_EQ(l.DBGrid1->columnWidth("售价列表"), 120);
            // The blanks around the name are deliberate: the list and the table must both hold the
            // trimmed 会员价.
            editRow(l, 1, " 会员价 ", "12.5", ui);
            EXPECT_EQ(l.DBGrid1->dataset()->fieldText("售价列表"), "会员价") << "the list shows the change";
            l.SpeedButton3Click();
        });
        f.SpeedButton4Click();
        EXPECT_FALSE(dm().ADOQ_spsj.isOpen());

        // The second opening finds rows already there. Still five means it showed them and did not
        // create another set, which would make ten.
        ui.onModal<TspsjlbForm>([](TspsjlbForm& l) {
            EXPECT_EQ(l.DBGrid1->dataset()->recordCount(), 5);
            l.SpeedButton3Click();
        });
        f.SpeedButton4Click();
    });
    std::vector<Price> expected = kFresh;
    expected[1] = {"会员价", 12.5};
    EXPECT_EQ(prices("0001"), expected);
}

TEST_F(PriceListTest, ChoosingAPriceFillsThePresetSalePriceWhichIsSavedOnlyWithTheProduct) {
    addPrices(conn(), "0001");
    // 8.8 differs from the preset 2.5 and from the other prices, which are 0, so the checks can
    // tell which value ended up in the product.
    conn().exec("update [商品售价] set [售价]=8.8 where [售价列表]='售价3'");

    // Chosen, then the product window cancelled: the product keeps its price.
    withProduct([&](TspxxszsForm& f) {
        ui.onModal<TspsjlbForm>([](TspsjlbForm& l) {
            // Row index 2 is 售价3, the one priced 8.8.
            l.DBGrid1->dataset()->setCurrentRow(2);
            l.SpeedButton2Click();
            EXPECT_FALSE(l.isVisible());
        });
        f.SpeedButton4Click();
        // The choice reaches the edit field at once, while the table keeps 2.5 until the product
        // is saved.
        EXPECT_DOUBLE_EQ(f.CurrencyEdit2->value(), 8.8);
        f.BitBtn2Click();
    });
    EXPECT_DOUBLE_EQ(conn().scalar("select [预设售价] from [商品信息] where [商品编号]='0001'").toDouble(), 2.5);

    // Chosen by a double click, then saved.
    withProduct([&](TspxxszsForm& f) {
        ui.onModal<TspsjlbForm>([](TspsjlbForm& l) {
            l.DBGrid1->dataset()->setCurrentRow(2);
            // Emits the grid's signal directly, so the handler connected to it runs without a real
            // mouse event.
            Q_EMIT l.DBGrid1->cellDoubleClicked(2, 1);
        });
        f.SpeedButton4Click();
        f.BitBtn1Click();
    });
    EXPECT_DOUBLE_EQ(conn().scalar("select [预设售价] from [商品信息] where [商品编号]='0001'").toDouble(), 8.8);
    std::vector<Price> expected = kFresh;
    expected[2].price = 8.8;
    EXPECT_EQ(prices("0001"), expected) << "choosing changes no price row";
}

TEST_F(PriceListTest, LeavingTheListHandsNothingBack) {
    addPrices(conn(), "0001");
    withProduct([&](TspxxszsForm& f) {
        // 3 is neither the stored 2.5 nor a list price of 0, so both a reload of the product and a
        // price handed back would show up.
        f.CurrencyEdit2->setValue(3);
        ui.onModal<TspsjlbForm>([](TspsjlbForm& l) { l.reject(); });
        f.SpeedButton4Click();
        EXPECT_DOUBLE_EQ(f.CurrencyEdit2->value(), 3);
        EXPECT_FALSE(dm().ADOQ_spsj.isOpen());
    });
}

TEST_F(PriceListTest, BadNamesAndPricesAreRefusedWithTheRowUnchanged) {
    struct Case {
        const char* name;
        const char* price;
        const char* text;
    };
    // Each case breaks one field and keeps the other valid, so the message can only come from the
    // check it names. A name made of blanks counts as empty.
    const Case cases[] = {
        {"  ", "5", "售价名称不能为空！"},
        {"批发价", "5.5.5", "售价“5.5.5”不是有效的数值！"},
    };
    addPrices(conn(), "0001");
    for (const Case& c : cases) {
        ui.expectMessage(c.text).icon(ui::Icon::Error);
        withProduct([&](TspxxszsForm& f) {
            ui.onModal<TspsjlbForm>([&](TspsjlbForm& l) {
                ui.onModal<TspsjxgForm>([&](TspsjxgForm& d) {
                    d.Edit1->setText(c.name);
                    d.CurrencyEdit1->setText(c.price);
                    d.BitBtn1Click();
                    // A refusal leaves the editor open for correction; the test then has to cancel
                    // it, or the list below would never get control back.
                    EXPECT_TRUE(d.isVisible()) << c.text;
                    d.BitBtn2Click();
                });
                l.SpeedButton1Click();
                l.SpeedButton3Click();
            });
            f.SpeedButton4Click();
        });
        // Verified inside the loop, so a missing message is reported for its own case before the
        // next expectation is queued.
        ui.verify();
        EXPECT_EQ(prices("0001"), kFresh) << c.text;
    }
}

TEST_F(PriceListTest, WithoutACodeNothingIsWritten) {
    ui.expectMessage("请输入商品编号！").icon(ui::Icon::Warning);
    // No handler for the price list is queued: with a blank code the button has to stop at the
    // warning.
    ui.onModal<TspxxszsForm>([](TspxxszsForm& f) {
        f.Edit2->setText("  ");
        f.SpeedButton4Click();
        f.reject();
    });
    OpenForNewProduct(kProductListCaller);
    EXPECT_EQ(conn().scalar("select count(*) from [商品售价]").toInt(), 0);
}

// The price button writes at once; for a product never saved its rows go when the entry is left.
TEST_F(PriceListTest, ANewProductLeftUnsavedLeavesNoPriceRows) {
    // Both ways out of the product window must clean up alike, so the same steps run once for
    // each.
    const std::vector<std::pair<const char*, std::function<void(TspxxszsForm&)>>> leavings = {
        {"取消", [](TspxxszsForm& f) { f.BitBtn2Click(); }},
        {"close box", [](TspxxszsForm& f) { f.close(); }},
    };
    for (const auto& [how, leave] : leavings) {
        ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
            f.Edit2->setText("0900");
            ui.onModal<TspsjlbForm>([&](TspsjlbForm& l) {
                editRow(l, 0, "会员价", "12.5", ui);
                l.SpeedButton3Click();
            });
            f.SpeedButton4Click();
            // The rows exist although no product 0900 has been saved, which is what makes the
            // clean-up on leaving necessary.
            EXPECT_EQ(prices("0900").size(), 5u) << how << ": the list works on rows written at once";
            leave(f);
            EXPECT_FALSE(f.isVisible()) << how;
        });
        OpenForNewProduct(kProductListCaller);
        EXPECT_TRUE(prices("0900").empty()) << how;
        EXPECT_EQ(count(conn(), "商品信息", "0900"), 0) << how;
    }
}

TEST_F(PriceListTest, ASavedNewProductKeepsTheRowsOfTheCodeItIsSavedUnder) {
    conn().exec("insert into [单位] ([单位]) values('个')");
    // Prices of an unrelated product, there to show at the end that the clean-up touches only
    // codes used in this entry.
    addPrices(conn(), "0001");
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
        f.Edit2->setText("0900");
        ui.onModal<TspsjlbForm>([](TspsjlbForm& l) { l.SpeedButton3Click(); });
        f.SpeedButton4Click();

        // The code changed before the save: the first code's rows are the entry's, not a product's.
        f.Edit2->setText("0901");
        // This opening creates five rows for 0901 and edits the second, while those made for 0900
        // are still waiting to be removed.
        ui.onModal<TspsjlbForm>([&](TspsjlbForm& l) {
            editRow(l, 1, "会员价", "12.5", ui);
            l.SpeedButton3Click();
        });
        f.SpeedButton4Click();

        f.Edit1->setText("食品");
        // Text and id of the category are set together, since no category chooser runs here.
        f.CategoryId = category;
        f.Edit3->setText("苹果汁");
        f.ComboBox3->setCurrentText("个");
        f.BitBtn1Click();
        EXPECT_FALSE(f.isVisible());
    });
    OpenForNewProduct(kProductListCaller);
    // Asserted because the reopening further down needs this product row.
    ASSERT_EQ(count(conn(), "商品信息", "0901"), 1);
    std::vector<Price> expected = kFresh;
    expected[1] = {"会员价", 12.5};
    EXPECT_EQ(prices("0901"), expected);
    EXPECT_TRUE(prices("0900").empty());
    EXPECT_EQ(prices("0001"), kFresh) << "another product's rows are untouched";

    // Cancelling a later change of the saved product keeps its rows.
    db::Dataset row(&conn(), "select * from [商品信息] where [商品编号]='0901'");
    row.open();
    ui.onModal<TspxxszsForm>([](TspxxszsForm& f) { f.BitBtn2Click(); });
    OpenForExistingProduct(row, kProductListCaller);
    // The clean-up belongs to entries never saved; cancelling an existing product must not trigger
    // it.
    EXPECT_EQ(prices("0901"), expected);
}

}  // namespace
