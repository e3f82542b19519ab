#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/spjbxx.h"
#include "master/spjbxxs.h"
#include "master/spxxsz.h"
#include "master/spxxszs.h"
#include "ui/datagrid.h"

namespace {

// A value clicked in an earlier opening of the list is no choice in a later one: "确定" without a click
// never puts an earlier product's unit into another product.
TEST_F(SchemaDbTest, ARowClickedInAnEarlierOpeningIsNotChosenAgain) {
    for (const char* unit : {"个", "箱"}) conn().exec("insert into [单位] ([单位]) values(:u)", {{"u", unit}});
    productrows::addProduct(conn(), "0001", "螺丝");   // unit 个
    ScriptedUi ui;

    // First product: the operator clicks 箱 and confirms.
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
        ui.onModal<TspjbxxForm>([](TspjbxxForm& l) {
            l.DBGrid1->dataset()->setCurrentRow(1);
            l.DBGrid1CellClick();
            l.SpeedButton3Click();
        });
        f.SpeedButton2Click();
        EXPECT_EQ(f.ComboBox3->currentText(), "箱");
        f.reject();
    });
    OpenForNewProduct(kProductListCaller);

    // Another product: a unit is added and the list confirmed with no row clicked.
    db::Dataset row(&conn(), "select * from [商品信息] where [商品编号]='0001'");
    row.open();
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
        ASSERT_EQ(f.ComboBox3->currentText(), "个");
        ui.onModal<TspjbxxForm>([&](TspjbxxForm& l) {
            EXPECT_EQ(l.ChosenListValue, "");
            ui.onModal<TspjbxxsForm>([](TspjbxxsForm& e) {
                e.Edit1->setText("桶");
                e.BitBtn1Click();
            });
            l.SpeedButton1Click();
            l.SpeedButton3Click();
        });
        f.SpeedButton2Click();
        EXPECT_NE(f.ComboBox3->currentText(), "箱");
        f.reject();
    });
    OpenForExistingProduct(row, kProductListCaller);
}

}  // namespace
