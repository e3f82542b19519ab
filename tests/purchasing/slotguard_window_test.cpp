#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/session.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"

// A read that fails inside a handler (here the lines table is gone) is told to the operator, and the
// receipt window goes on: the next click works and the window leaves normally.
namespace {

class HandlerErrorTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator("超级用户");
    }
    ScriptedUi ui;
};

TEST_F(HandlerErrorTest, AFailedReadInAClickIsShownAndTheWindowGoesOn) {
    bool closed = false;
    ui.expectMessageContaining("单据明细").icon(ui::Icon::Error);
    ui.onModal<TcgjhForm>([&](TcgjhForm& w) {
        w.PageControl1->setCurrentIndex(1);
        conn().exec("drop table [单据明细]");
        w.Edit4->setText("CJ");
        w.BitBtn5->click();   // 查询 reads the selected receipt's lines
        EXPECT_TRUE(w.isVisible());
        w.SpeedButton7->click();
        closed = !w.isVisible();
    });
    OpenCgjh();
    ui.verify();
    EXPECT_TRUE(closed);
}

}  // namespace
