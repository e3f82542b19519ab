#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/drspxx.h"
#include "ui/categorytree.h"

namespace {

// The window's "取消" closes the import window, also while the category chooser is shown; only Escape
// belongs to the chooser.
TEST_F(SchemaDbTest, ImportCancelClosesTheWindowWhileTheChooserShows) {
    productrows::addCategory(conn(), "五金", 0);
    ScriptedUi ui;
    bool closed = false;
    ui.onModal<TdrspxxForm>([&](TdrspxxForm& f) {
        f.BitBtn6->click();
        ASSERT_TRUE(f.Panel1->isVisible());
        f.BitBtn3->click();
        closed = !f.isVisible();
        if (f.isVisible()) f.done(0);
    });
    OpenDrspxx();
    EXPECT_TRUE(closed);
    EXPECT_EQ(conn().scalar("select count(*) from [商品信息]").toInt(), 0);
}

}  // namespace
