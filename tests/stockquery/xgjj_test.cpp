/*
 * Drives the dialog that rewrites a product's cost price, opened from the current-stock window.
 * The tests cover where the dialog takes its values from, which list is read again after saving,
 * who may open it, which entries it refuses, and how a later receipt averages from the new cost.
 * Each goes through editCost inside withWindow, so two modal windows are nested: the dialog must
 * close before the window's steps can go on. Results are checked both in the database and in the
 * list shown.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "stockquery/xgjj.h"
#include "stockqueryfixture.h"
#include "ui/currencyedit.h"

namespace {

// Opens the editor from the window's current row of `code`, lets `inDialog` work in it.
void editCost(TdqkccxForm& w, ScriptedUi& ui, const QString& code, const std::function<void(TxgjjForm&)>& inDialog) {
    // The dialog works on the row that is current in the list, so the list is positioned first. A
    // failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_TRUE(w.shownStockList().locate("商品编号", code));
    // Registered before the click, because the click does not return until the modal dialog has
    // closed.
    ui.onModal<TxgjjForm>([inDialog](TxgjjForm& d) {
        inDialog(d);
        // A dialog left open by the steps, as after a refused entry, would otherwise block the
        // click for good.
        if (d.isVisible()) d.reject();
    });
    w.SpeedButton1->click();
}

TEST_F(StockQueryTest, FromTheAllWarehouseListTheNewCostIsStoredAndThatListReadAgain) {
    withWindow([&](TdqkccxForm& w) {
        // The model M5 belongs to P1 and P3, so the list read again must still show just these
        // two.
        w.Edit6->setText("M5");
        w.BitBtn2->click();
        editCost(w, ui, "P1", [](TxgjjForm& d) {
            EXPECT_EQ(d.windowTitle(), "修改商品成本价");
            EXPECT_EQ(d.Label7->text(), "P1");
            EXPECT_EQ(d.Label8->text(), "螺丝");
            EXPECT_EQ(d.Label9->text(), "个");
            EXPECT_EQ(d.Label10->text(), "M5");
            EXPECT_EQ(d.Label11->text(), "2.50");
            EXPECT_DOUBLE_EQ(d.CurrencyEdit1->value(), 2.5);
            // Mode 1 stands for the list over all warehouses; the next test sees mode 2 together
            // with a warehouse name.
            EXPECT_EQ(d.CostEditMode, 1);
            d.CurrencyEdit1->setText("4");
            d.BitBtn1->click();
            EXPECT_FALSE(d.isVisible());
        });
        EXPECT_DOUBLE_EQ(cost("P1"), 4);
        db::Dataset& list = w.shownStockList();
        EXPECT_EQ(&list, &dm().ADODS_kcbdtj);
        EXPECT_DOUBLE_EQ(valueOf(list, "P1", "成本均价").toDouble(), 4);
        // The stock of -3 at the new cost of 4 gives -12, so the value column was computed anew,
        // not only the cost.
        EXPECT_DOUBLE_EQ(valueOf(list, "P1", "库存总值").toDouble(), -12);
        EXPECT_EQ(codes(list), (QStringList{"P1", "P3"}));   // the filter stays
        EXPECT_EQ(list.recNo(), 1);
    });
}

TEST_F(StockQueryTest, FromOneWarehouseTheEditorRereadsThatWarehousesList) {
    withWindow([&](TdqkccxForm& w) {
        w.ComboBox1->setCurrentText("二号库");
        w.CheckBox1->click();
        editCost(w, ui, "P3", [](TxgjjForm& d) {
            // The mode and the warehouse name tell the dialog which list to read again after
            // saving.
            EXPECT_EQ(d.CostEditMode, 2);
            EXPECT_EQ(d.CostEditWarehouse, "二号库");
            d.CurrencyEdit1->setText("2.3456");
            d.BitBtn1->click();
        });
        EXPECT_DOUBLE_EQ(cost("P3"), 2.346);   // three decimals, as the moving average keeps
        db::Dataset& list = w.shownStockList();
        EXPECT_EQ(&list, &dm().ADOQ_kcbdtjX);
        EXPECT_EQ(codes(list), (QStringList{"P1", "P3"}));
        EXPECT_DOUBLE_EQ(valueOf(list, "P3", "库存总值").toDouble(), 5 * 2.346);

        editCost(w, ui, "P3", [](TxgjjForm& d) {
            // The label rounds to two decimals while the edit field holds the stored 2.346, so the
            // third decimal is not lost from the field.
            EXPECT_EQ(d.Label11->text(), "2.35");
            EXPECT_DOUBLE_EQ(d.CurrencyEdit1->value(), 2.346);
            d.CurrencyEdit1->setText("9");
            d.BitBtn2->click();   // 取消 writes nothing
        });
        EXPECT_DOUBLE_EQ(cost("P3"), 2.346);
    });
}

TEST_F(StockQueryTest, AnOperatorWithoutProductRightsCannotRewriteTheCost) {
    // This right opens the window but not the dialog; the refusal comes from the missing 商品管理.
    grant("李四", "销售库存查询");
    app::setCurrentOperator("李四");
    withWindow([&](TdqkccxForm& w) {
        ASSERT_TRUE(w.shownStockList().locate("商品编号", "P1"));
        ui.expectMessage("对不起，您无权进行商品管理！").icon(ui::Icon::Error);
        w.SpeedButton1->click();
        // Verified while the window is still open, so the message must have come from the button
        // and not from closing the window.
        ui.verify();
    });
    EXPECT_EQ(ui.modals().size(), 1u);   // the window only, no editor
    EXPECT_DOUBLE_EQ(cost("P1"), 2.5);

    grant("李四", "商品管理");
    // The same operator stays signed in, so the new right takes effect without signing in again.
    withWindow([&](TdqkccxForm& w) {
        editCost(w, ui, "P1", [](TxgjjForm& d) {
            d.CurrencyEdit1->setText("3");
            d.BitBtn1->click();
        });
    });
    EXPECT_DOUBLE_EQ(cost("P1"), 3);
}

TEST_F(StockQueryTest, ANegativeOrUnreadableCostIsRefusedBeforeAnythingIsWritten) {
    // "2-5" uses characters a number may contain but is not one. The last entry is the limit
    // itself, which is refused because the value must stay below it.
    const std::pair<const char*, const char*> cases[] = {
        {"-1", "新成本价不能为负数！"},
        {"2-5", "新成本价必须是数字！"},
        {"100000000000", "新成本价超出范围：数值的绝对值必须小于100000000000！"},
    };
    withWindow([&](TdqkccxForm& w) {
        for (const auto& [typed, refusal] : cases) {
            SCOPED_TRACE(typed);
            ui.allowOtherMessages();   // the field's own complaint when it loses focus
            editCost(w, ui, "P1", [&](TxgjjForm& d) {
                d.CurrencyEdit1->setText(typed);
                ui.expectMessage(refusal).icon(ui::Icon::Error);
                d.BitBtn1->click();
                ui.verify();
                // The dialog stays open after a refusal; editCost then rejects it, and the stored
                // cost must still be 2.5.
                EXPECT_TRUE(d.isVisible());
            });
            EXPECT_DOUBLE_EQ(cost("P1"), 2.5);
        }
        // an empty list: the button does nothing
        w.ComboBox1->setCurrentText("空仓库");
        w.SpeedButton1->click();
    });
}

TEST_F(StockQueryTest, TheNextPurchaseReceiptAveragesFromTheCostEntered) {
    // Raised from 2 to 10 so that the old stock and the receipt weigh the same. Averaging from the
    // former cost of 10 would give (100 + 50) / 20 = 7.5 instead of 4.
    conn().exec("update [商品信息] set [库存数量]=10 where [商品编号]='P4'");
    withWindow([&](TdqkccxForm& w) {
        editCost(w, ui, "P4", [](TxgjjForm& d) {
            d.CurrencyEdit1->setText("3");
            d.BitBtn1->click();
        });
    });
    TradeLine l;
    l.productCode = "P4";
    l.price = 5;
    l.quantity = 10;
    l.amount = 50;
    db::Transaction t(conn());
    PostReceiptLine(conn(), l, "主仓库", "2024-03-01");
    t.commit();
    EXPECT_DOUBLE_EQ(cost("P4"), 4);   // (10 × 3 + 50) / 20
}

}  // namespace
