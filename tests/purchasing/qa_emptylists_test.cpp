#include <gtest/gtest.h>

#include <QPushButton>
#include <QTabWidget>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhzjsp.h"
#include "ui/datagrid.h"

// Every button and grid of the receipt and add-items windows on a database with no product, no working
// line and no pending receipt: nothing may be asked, shown or written.
namespace {

class EmptyListsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator("超级用户");
    }
    ScriptedUi ui;
};

TEST_F(EmptyListsTest, ButtonsAndDoubleClicksOnEmptyListsDoNothing) {
    ui.onModal<TcgjhForm>([](TcgjhForm& w) {
        for (QPushButton* b : {w.SpeedButton8, w.SpeedButton9}) b->click();
        Q_EMIT w.DBGrid1->cellDoubleClicked(0, 0);
        w.PageControl1->setCurrentIndex(1);
        for (QPushButton* b : {w.SpeedButton2, w.SpeedButton3, w.SpeedButton4, w.SpeedButton11, w.SpeedButton12,
                               w.SpeedButton13, w.BitBtn5})
            b->click();
        Q_EMIT w.DBGrid2->cellDoubleClicked(0, 0);
        Q_EMIT w.DBGrid3->cellDoubleClicked(0, 0);
        w.PageControl1->setCurrentIndex(0);
        w.BitBtn1->click();   // the add-items window over no product at all
        w.SpeedButton7->click();
    });
    ui.onModal<TcgjhzjspForm>([](TcgjhzjspForm& a) {
        for (int tab = 0; tab < 3; ++tab) {
            a.PageControl1->setCurrentIndex(tab);
            a.BitBtn1->click();
        }
        a.CheckBox1->click();
        for (ui::DataGrid* g : {a.DBGrid1, a.DBGrid2, a.DBGrid3, a.DBGrid4}) Q_EMIT g->cellDoubleClicked(0, 0);
        a.BitBtn2->click();
        a.BitBtn3->click();
        a.BitBtn4->click();
    });
    OpenCgjh();
    ui.verify();
    EXPECT_EQ(conn().scalar("select count(*) from [单据汇总]").toInt(), 0);
}

}  // namespace
