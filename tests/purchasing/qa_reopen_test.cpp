/*
 * Runs the receipt window and the add-items window opened from it twice over, checking that the
 * second showing starts clean. A test queues its window steps with onModal in the order the
 * windows will appear, then calls OpenCgjh, which works through the queue while the windows are
 * up. Clicking BitBtn1 inside the receipt window brings up the add-items window, so that script is
 * taken from the queue in the middle of the outer one. The windows keep their rows in the datasets
 * of the shared korvexsDMForm, which is why the tests look there as well as at the controls.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "db/connection.h"
#include "data/tradedoc.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhzjsp.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"

// The receipt and add-items windows are single instances: what one showing left behind (a search, the
// warehouse lists, a tab, a basket line) must not shape the next.
namespace {

class ReopenTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator("超级用户");
        purchaserows::addProduct(conn(), "P1", "螺丝", 10, 2, 1.8);
        purchaserows::addStockRow(conn(), "P1", "主仓库", 10);
        // P2 and P3 have names without 螺丝, so a search for 螺丝 finds P1 alone, while the unfiltered
        // list has three rows.
        purchaserows::addProduct(conn(), "P2", "螺母");
        purchaserows::addProduct(conn(), "P3", "垫片");
    }
    ScriptedUi ui;
};

TEST_F(ReopenTest, TheAddItemsWindowOpensAfreshAfterASearchTheWarehouseListsAndTheCloseBox) {
    // Queued first because it is the outer window. Its two BitBtn1 clicks each hold until the
    // add-items window has gone, and so use up the next two scripts in turn.
    ui.onModal<TcgjhForm>([](TcgjhForm& w) {
        w.BitBtn1->click();   // first showing, left by its close box
        w.BitBtn1->click();   // second showing
        w.SpeedButton7->click();
    });
    ui.onModal<TcgjhzjspForm>([this](TcgjhzjspForm& a) {
        a.CheckBox1->click();
        a.Edit1->setText("螺丝");
        // Setting the text is enough to narrow the list; no button is clicked in between.
        EXPECT_EQ(a.productList().recordCount(), 1);
        a.PageControl1->setCurrentIndex(2);
        // The basket row goes straight into the working table, so there is something left over for
        // the next opening to remove.
        conn().exec("insert into [临时新增单据] values(1,'螺丝','个','规格','红',1,1,1,'P1')");
        a.close();
    });
    ui.onModal<TcgjhzjspForm>([](TcgjhzjspForm& a) {
        EXPECT_FALSE(a.CheckBox1->isChecked());
        EXPECT_TRUE(a.Edit1->text().isEmpty());
        EXPECT_EQ(a.PageControl1->currentIndex(), 0);
        // The search left this list with one row. The grid must be bound to the all-products
        // dataset, and that dataset must be back to three rows.
        EXPECT_EQ(a.DBGrid1->dataset(), &korvexsDMForm().ADODS_spqdjj);
        EXPECT_EQ(a.productList().recordCount(), 3);
        EXPECT_EQ(a.categoryList().recordCount(), 3);
        EXPECT_TRUE(korvexsDMForm().ADODS_tmpxzdj.isEmpty());
        a.BitBtn5->click();
    });
    OpenCgjh();
    ui.verify();
}

// Over more products than the grid's first screens the two all-products lists show those at once and
// read the rest meanwhile; a search still covers every product, and once closed they read at open again.
TEST_F(ReopenTest, TheAddItemsListsOfALongCatalogueShowTheirFirstRowsAtOnceAndSearchThemAll) {
    {
        // One transaction spans the 2500 inserts and the update, so they are committed together
        // rather than one by one.
        db::Transaction tx(conn());
        for (int i = 0; i < 2500; ++i)
            purchaserows::addProduct(conn(), QStringLiteral("L%1").arg(i, 4, 10, QLatin1Char('0')),
                                     QStringLiteral("长列表%1").arg(i));
        // Gives the L products a purchase date. ADODS_zjjh later holds exactly these 2500 and not
        // P1 to P3.
        conn().exec("update [商品信息] set [进货日期]='2024-03-01' where [商品编号] like 'L%'");
        tx.commit();
    }
    // The names are not padded, so the pattern matches 24, 240 to 249 and 2400 to 2499: 1 + 10 +
    // 100 = 111 rows. The matches lie both near the start and near the end of the catalogue.
    const int matching = conn().scalar("select count(*) from [商品信息] where [商品名称] like '%长列表24%'").toInt();
    auto& dm = korvexsDMForm();
    ui.onModal<TcgjhForm>([](TcgjhForm& w) {
        w.BitBtn1->click();
        w.SpeedButton7->click();
    });
    ui.onModal<TcgjhzjspForm>([&](TcgjhzjspForm& a) {
        // The window is already showing while its three lists are still being read.
        EXPECT_TRUE(dm.ADODS_spqdjj.isReading());
        EXPECT_TRUE(dm.ADODS_splbjj.isReading());
        EXPECT_TRUE(dm.ADODS_zjjh.isReading());
        EXPECT_EQ(a.DBGrid1->model()->rowCount(), ui::DataGrid::kFittedRows);
        EXPECT_EQ(a.DBGrid3->model()->rowCount(), ui::DataGrid::kFittedRows);
        a.Edit1->setText("长列表24");
        // A filter can cover the whole catalogue only once it has been read, so the search must
        // finish the reading before it counts its matches.
        EXPECT_FALSE(dm.ADODS_spqdjj.isReading());
        EXPECT_EQ(a.DBGrid1->model()->rowCount(), matching);
        EXPECT_EQ(a.DBGrid2->model()->rowCount(), matching);
        a.BitBtn5->click();
    });
    OpenCgjh();
    ui.verify();
    EXPECT_FALSE(dm.ADODS_spqdjj.isOpen());
    EXPECT_FALSE(dm.ADODS_zjjh.isOpen());
    // Opened here without the window, the same shared dataset must be complete when open()
    // returns. The reading in stages belongs to the window's showing and must not stick to the
    // dataset.
    dm.ADODS_zjjh.open();
    EXPECT_FALSE(dm.ADODS_zjjh.isReading());
    EXPECT_EQ(dm.ADODS_zjjh.recordCount(), 2500);
    dm.ADODS_zjjh.close();
    dm.ADODS_spqdjj.open();
    EXPECT_FALSE(dm.ADODS_spqdjj.isReading());
    // The 2500 products added here plus the three from SetUp.
    EXPECT_EQ(dm.ADODS_spqdjj.recordCount(), 2503);
    dm.ADODS_spqdjj.close();
}

TEST_F(ReopenTest, TheReceiptWindowOpensAfreshAfterASearchAnotherTabTypedValuesAndTheCloseBox) {
    purchaserows::addSupplier(conn(), "甲供货商");
    TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
    h.state = kStatePending;
    h.date = "2024-03-01";
    h.party = "甲供货商";
    h.warehouse = "主仓库";
    h.handler = "张三";
    // Stored without lines, this receipt gives the pending list its one row, and accounts for the
    // empty line list expected in the second showing.
    SaveTradeDocument(conn(), h, {});
    ui.onModal<TcgjhForm>([this](TcgjhForm& w) {
        w.Edit1->setText("甲供货商");
        w.Edit2->setText("S-1");
        w.Edit3->setText("备注");
        purchaserows::addWorkingLine(conn(), 1, "P1", "螺丝", 3, 10, 30);
        // The line was inserted behind the dataset's back, so it must be read again before the
        // window is told of the new total, 3 × 10 = 30.
        korvexsDMForm().ADODS_tmpdj.refresh();
        w.LinesChanged(30);
        w.PageControl1->setCurrentIndex(1);
        // No receipt matches this text, so the pending list is left empty, and the next showing
        // has to bring its row back.
        w.Edit4->setText("无此单据");
        w.BitBtn5->click();
        EXPECT_TRUE(korvexsDMForm().ADODS_dshjhd.isEmpty());
        w.close();
    });
    ui.onModal<TcgjhForm>([](TcgjhForm& w) {
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        // The supplier field starts with this name rather than blank, unlike the fields checked
        // after it.
        EXPECT_EQ(w.Edit1->text(), "普通供货商");
        EXPECT_TRUE(w.Edit2->text().isEmpty());
        EXPECT_TRUE(w.Edit3->text().isEmpty());
        EXPECT_TRUE(w.Edit4->text().isEmpty());
        EXPECT_EQ(w.CurrencyEdit1->value(), 0);
        EXPECT_EQ(w.CurrencyEdit2->value(), 0);
        EXPECT_TRUE(korvexsDMForm().ADODS_tmpdj.isEmpty());
        EXPECT_EQ(korvexsDMForm().ADODS_dshjhd.recordCount(), 1);
        // Label21 follows the selected pending receipt, so it shows that the row was selected
        // afresh as well as listed.
        EXPECT_EQ(w.Label21->text(), "甲供货商");
        EXPECT_EQ(korvexsDMForm().ADOQ_djmxdjh.recordCount(), 0);
        w.SpeedButton7->click();
    });
    // The two openings take the two scripts in order, the first leaving its traces and the second
    // looking for them.
    OpenCgjh();
    OpenCgjh();
    ui.verify();
}

}  // namespace
