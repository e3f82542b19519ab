/*
 * Saves a new name through the product edit window and reads the row back from the database, to
 * show that an edit lands on the row that was opened even when two stored codes differ only by a
 * blank. Each test adds its products and passes the exact stored code to changeName, which scripts
 * the window and opens it on that row.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "data/korvexsDM.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/spxxsz.h"
#include "master/spxxszs.h"

using namespace productrows;

namespace {

// A change is written to the product that was opened, whatever blanks its stored code carries (the
// import keeps a sheet's codes exactly as the cells hold them).
class ProductEditStoredCode : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        category = addCategory(conn(), "五金", 0);
    }

    void changeName(const QString& code, const QString& newName) {
        db::Dataset row(&conn(), "select * from [商品信息] where [商品编号]=:spbh");
        row.param("spbh", code).open();
        ASSERT_EQ(row.recordCount(), 1);
        ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
            f.Edit3->setText(newName);
            f.BitBtn1Click();
            EXPECT_FALSE(f.isVisible());
            // EXPECT_FALSE lets the test run on, so a window that refused the save is closed here
            // instead of staying open.
            if (f.isVisible()) f.reject();
        });
        OpenForExistingProduct(row, kProductListCaller);
    }

    QString nameOf(qint64 id) {
        return conn().scalar("select [商品名称] from [商品信息] where [编号]=:id", {{"id", id}}).toString();
    }

    int category = 0;
    ScriptedUi ui;
};

TEST_F(ProductEditStoredCode, AProductWhoseCodeHasBlanksIsChanged) {
    addProduct(conn(), " A1 ", "旧名", category);
    // Taken right after its insert, because the next insert replaces the last id.
    const qint64 id = conn().lastInsertId();
    changeName(" A1 ", "新名");
    EXPECT_EQ(nameOf(id), "新名");
}

TEST_F(ProductEditStoredCode, TheProductWithTheTrimmedCodeIsLeftAlone) {
    addProduct(conn(), "A1", "正品", category);
    const qint64 plain = conn().lastInsertId();
    addProduct(conn(), "A1 ", "导入品", category);
    const qint64 imported = conn().lastInsertId();
    changeName("A1 ", "改过");
    EXPECT_EQ(nameOf(imported), "改过");
    EXPECT_EQ(nameOf(plain), "正品");
}

TEST_F(ProductEditStoredCode, SavingAnUnchangedProductKeepsItsPricesToTheLastDecimal) {
    addProduct(conn(), "P1", "螺丝", category);
    // Both prices have a third decimal, so a save that went through a two-place text would alter
    // them.
    conn().exec("update [商品信息] set [预设进价]=0.035, [预设售价]=0.125 where [商品编号]='P1'");
    changeName("P1", "螺丝钉");
    EXPECT_DOUBLE_EQ(conn().scalar("select [预设进价] from [商品信息] where [商品编号]='P1'").toDouble(), 0.035);
    EXPECT_DOUBLE_EQ(conn().scalar("select [预设售价] from [商品信息] where [商品编号]='P1'").toDouble(), 0.125);
}

}  // namespace
