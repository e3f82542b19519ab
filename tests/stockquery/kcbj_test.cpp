#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "movementrows.h"
#include "report/page.h"
#include "stockquery/kcbj.h"
#include "stockquery/kcbjreport.h"
#include "stockquery/kcbjxgsp.h"
#include "stockqueryfixture.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// "code@warehouse" of every row the alert list shows, in its order.
QStringList alertRows(const db::Dataset& ds) {
    QStringList out;
    for (int r = 0; r < ds.recordCount(); ++r)
        out << ds.text(r, ds.fieldIndex("商品编号")) + "@" + ds.text(r, ds.fieldIndex("仓库名称"));
    return out;
}

// The fixture's stock rows: P1 主仓库 0, 二号库 -3; P2 主仓库 0; P3 二号库 5; P4 主仓库 2.
class StockAlertTest : public StockQueryTest {
protected:
    void limit(const QString& code, const QVariant& value) {
        conn().exec("update [商品信息] set [最低库存]=:z where [商品编号]=:c", {{"z", value}, {"c", code}});
    }
    void withAlert(const std::function<void(TkcbjForm&)>& steps) {
        ui.onModal<TkcbjForm>([steps](TkcbjForm& w) {
            steps(w);
            if (w.isVisible()) w.reject();
        });
        app::runOpener("库存报警");
    }
};

TEST_F(StockAlertTest, TheOpenerChecksItsRight) {
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行库存报警操作！").icon(ui::Icon::Error);
    app::runOpener("库存报警");
    ui.verify();
    EXPECT_TRUE(ui.modals().empty());
    grant("李四", "库存报警");
    withAlert([](TkcbjForm& w) { EXPECT_EQ(w.windowTitle(), "库存报警查询"); });
    EXPECT_EQ(ui.modals().size(), 1u);
}

// Strictly below: equal stock is not listed; a limit of 0 lists negative rows only; every warehouse below
// gives its own row, by warehouse then code; no limit, no row.
TEST_F(StockAlertTest, RowsStrictlyBelowTheLimitByWarehouseThenCode) {
    limit("P1", 0);      // 主仓库 0 equal, 二号库 -3 below
    limit("P4", 2.001);  // 主仓库 2 just below
    limit("P3", 5);      // 二号库 5 equal
    withAlert([&](TkcbjForm& w) {
        EXPECT_EQ(alertRows(dm().ADODS_kcbj), (QStringList{"P4@主仓库", "P1@二号库"}));
        EXPECT_EQ(dm().ADODS_kcbj.fieldNames(), (QStringList{"商品编号", "商品名称", "单位", "规格型号", "颜色",
                                                              "当前库存", "最低库存", "仓库名称"}));
        EXPECT_EQ(w.Label2->text(), "");
    });
    limit("P1", 1);
    withAlert([&](TkcbjForm&) {
        EXPECT_EQ(alertRows(dm().ADODS_kcbj), (QStringList{"P1@主仓库", "P4@主仓库", "P1@二号库"}));
    });
}

TEST_F(StockAlertTest, TheWarehouseFilterDropsTheNameAndQueryJoinsBoth) {
    limit("P1", 1);
    limit("P2", 1);
    limit("P4", 5);
    withAlert([&](TkcbjForm& w) {
        auto& list = dm().ADODS_kcbj;
        w.Edit1->setText(" 螺 ");
        w.BitBtn2->click();
        EXPECT_EQ(alertRows(list), (QStringList{"P1@主仓库", "P2@主仓库", "P1@二号库"}));
        w.ComboBox1->setCurrentText("主仓库");   // the name filter dropped, the text kept
        EXPECT_EQ(alertRows(list), (QStringList{"P1@主仓库", "P2@主仓库", "P4@主仓库"}));
        EXPECT_EQ(w.Edit1->text(), " 螺 ");
        w.BitBtn2->click();
        EXPECT_EQ(alertRows(list), (QStringList{"P1@主仓库", "P2@主仓库"}));
        w.Edit1->setText("%*");
        w.BitBtn2->click();
        EXPECT_EQ(alertRows(list), (QStringList{"P4@主仓库"}));   // taken as characters
        w.ComboBox1->setCurrentIndex(0);
        EXPECT_EQ(list.recordCount(), 4);
        // the printout: the rows as filtered, counted
        w.ComboBox1->setCurrentText("二号库");
        w.SpeedButton2->click();
        const auto doc = forms::get<TkcbjreportForm>().QuickRep1.render();
        EXPECT_EQ(doc->pages[0].textsOf("QRLabel1"), QStringList{"库存报警商品"});
        EXPECT_EQ(doc->pages[0].textsOf("QRDBText1"), QStringList{"P1"});
        EXPECT_EQ(doc->pages[0].textsOf("QRLabel14"), QStringList{"记录数：1"});
    });
}

// The detail: the four trade kinds of the selected product, signs and prices as the ledger maps them.
TEST_F(StockAlertTest, TheDetailShowsTheTradeDocumentsOfTheSelectedRow) {
    using namespace movementrows;
    limit("P4", 5);
    trade(conn(), "CT2403020001", "2024-03-02", "采购退货", "已审核", "供A");
    tradeLine(conn(), "CT2403020001", "P4", "胶水", 10, 1, -3, -30);
    trade(conn(), "XS2403030001", "2024-03-03", "商品销售", "已审核", "客B");
    tradeLine(conn(), "XS2403030001", "P4", "胶水", 5, 0.9, 10, 45);
    trade(conn(), "XT2403040001", "2024-03-04", "销售退货", "已审核", "客B");
    tradeLine(conn(), "XT2403040001", "P4", "胶水", 5, 0.9, -2, -9);
    trade(conn(), "XS2403050001", "2024-03-05", "商品销售", "待审核", "客B");
    tradeLine(conn(), "XS2403050001", "P4", "胶水", 5, 1, 1, 5);
    transfer(conn(), "DB2403050001", "2024-03-05", "主仓库", "二号库");
    movedLine(conn(), "调拨单明细", "调拨", "DB2403050001", "2024-03-05", "P4", 1);
    withAlert([&](TkcbjForm& w) {
        w.DateEdit1->setDateText("2024-03-01");
        w.DateEdit2->setDateText("2024-03-31");
        w.BitBtn1->click();
        EXPECT_EQ(w.Label2->text(), "胶水%*");
        auto& d = dm().ADODS_kcbdmx;
        QStringList rows;
        for (int r = 0; r < d.recordCount(); ++r)
            rows << QStringList{d.text(r, 1), d.text(r, 2), d.text(r, 4), d.text(r, 5), d.text(r, 6), d.text(r, 7)}.join('|');
        EXPECT_EQ(rows, (QStringList{"XT2403040001|销售退货|2|0|5|9", "XS2403030001|销售出库|0|10|4.5|45",
                                     "CT2403020001|退货出库|0|3|10|30"}));
        w.DateEdit1->setDateText("2024-04-01");
        w.BitBtn1->click();   // a period without documents: an empty grid, the name shown
        EXPECT_EQ(d.recordCount(), 0);
        EXPECT_EQ(w.Label2->text(), "胶水%*");
        w.Edit1->setText("无此商品");
        w.BitBtn2->click();   // an empty list: the detail emptied, no name
        EXPECT_EQ(w.Label2->text(), "");
        w.SpeedButton1->click();   // nothing to change
    });
    EXPECT_EQ(ui.modals().size(), 1u);
}

// Raising a limit adds the rows it puts below, under the filter in force; a limit that is no number is
// refused before anything is written or the list closed.
TEST_F(StockAlertTest, TheLowerLimitDialogStoresTheLimitAndRereadsUnderTheFilter) {
    limit("P1", 0);
    withAlert([&](TkcbjForm& w) {
        auto& list = dm().ADODS_kcbj;
        w.ComboBox1->setCurrentText("二号库");
        ASSERT_EQ(alertRows(list), QStringList{"P1@二号库"});
        ui.onModal<TkcbjxgspForm>([&](TkcbjxgspForm& d) {
            EXPECT_EQ(d.Label11->text(), "P1");
            EXPECT_EQ(d.Label15->text(), "-3");
            EXPECT_EQ(d.Edit1->text(), "0");
            d.Edit1->setText("1.2.3");
            ui.expectMessage("新库存下限必须是数字！");
            d.BitBtn1->click();
            ui.verify();
            EXPECT_TRUE(d.isVisible());
            EXPECT_TRUE(list.isOpen());
            d.Edit1->setText("6");
            d.BitBtn1->click();
            EXPECT_FALSE(d.isVisible());
        });
        w.SpeedButton1->click();
        EXPECT_EQ(conn().scalar("select [最低库存] from [商品信息] where [商品编号]='P1'").toDouble(), 6);
        // P1 is now below in 主仓库 too, but 二号库's filter stays; P3 (limit none) never shows
        EXPECT_EQ(alertRows(list), QStringList{"P1@二号库"});
        EXPECT_EQ(w.Label2->text(), "螺丝");
        w.ComboBox1->setCurrentIndex(0);
        EXPECT_EQ(alertRows(list), (QStringList{"P1@主仓库", "P1@二号库"}));
    });
}

TEST_F(StockAlertTest, ADeletedProductCannotBeChangedAndClosingClearsTheFilters) {
    limit("P1", 0);
    withAlert([&](TkcbjForm& w) {
        conn().exec("delete from [商品信息] where [商品编号]='P1'");
        w.ComboBox1->setCurrentText("二号库");
        w.SpeedButton1->click();   // no dialog
        w.SpeedButton6->click();
    });
    EXPECT_EQ(ui.modals().size(), 1u);
    EXPECT_FALSE(dm().ADODS_kcbj.isOpen());
    EXPECT_TRUE(dm().ADODS_kcbj.filter().isEmpty());
    EXPECT_FALSE(dm().ADODS_kcbdmx.isOpen());
}

}  // namespace
