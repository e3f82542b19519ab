/*
 * Plays an operator through the loss, transfer and stocktaking windows and saves pictures of them.
 * Each test seeds its data, queues handlers for the modal windows, and only then runs the opener,
 * which starts the whole chain. A handler queues those for the windows it is about to open, so the
 * script nests as the windows do. Apart from each picture being written, little is checked here.
 * Without the folder variable the tests are skipped.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>

#include "app/bcxw.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "stockdocs/bsby.h"
#include "stockdocs/bsbyxgsp.h"
#include "stockdocs/bsbyzjsp.h"
#include "stockdocs/kcdb.h"
#include "loans/khjhxgsp.h"
#include "loans/khjhzjsp.h"
#include "data/korvexsDM.h"
#include "app/periodquery.h"
#include "stockdocs/pdspsl.h"
#include "stockdocs/sppd.h"
#include "ui/datagrid.h"
#include "stockrows.h"

using namespace stockrows;

namespace {

// With KORVEXS_STOCKDOCS_PICTURES set to a folder, an operator enters a loss of two products, prints it,
// saves it and finds it again on the query tab; the windows and the slip are saved there as pictures.
class WriteOffWalkthrough : public SchemaDbTest {};

// Handling one event can post others, such as a layout followed by a repaint, so a single pass may
// leave a window half drawn.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Looks through top-level widgets and their children, since a preview may have a parent window.
// The last one met is returned, or null if there is none. Callers delete a preview once it is
// pictured, so that a later search does not find it again.
TVornPreview* newestPreview() {
    TVornPreview* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<TVornPreview*>(top)) found = p;
        for (TVornPreview* p : top->findChildren<TVornPreview*>()) found = p;
    }
    return found;
}

TEST_F(WriteOffWalkthrough, PicturesOfALossEnteredPrintedAndFound) {
    const QString folder = qEnvironmentVariable("KORVEXS_STOCKDOCS_PICTURES");
    // Leaves the test here, before any window is opened or any row is written.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_STOCKDOCS_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    skin::apply(*qApp);
    auto save = [&](QWidget& w, const char* name) {
        // The window has to be shown and its events handled before the grab, or the picture could
        // miss its final layout.
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    app::registerAllOpeners();
    app::setCurrentOperator("李四");
    // This walkthrough runs as 李四, who is given an entry for this window; the other two run as
    // 超级用户 and add none.
    conn().exec("insert into [工作人员操作权限] values('李四','库存管理','库存报损报溢',1)");
    addWarehouse(conn(), "二号库");
    addEmployee(conn(), "张三");
    addProduct(conn(), "0001", "不锈钢螺丝", 100, 0.25);
    addStockRow(conn(), "0001", "主仓库", 100);
    addProduct(conn(), "0002", "六角螺母", 40, 0.8);
    addStockRow(conn(), "0002", "主仓库", 40);
    // The only one of the three names without 螺, so the search picture can show a product being
    // filtered out.
    addProduct(conn(), "0003", "平垫片", 12, 0.1);
    addStockRow(conn(), "0003", "主仓库", 12);

    ScriptedUi ui;
    ui.allowOtherMessages();
    // Must be queued before runOpener at the end of the test, because the window opens inside that
    // call.
    ui.onModal<TbsbyForm>([&](TbsbyForm& w) {
        w.resize(820, 560);
        save(w, "1-opened");
        w.ComboBox2->setCurrentText("主仓库");
        w.ComboBox3->setCurrentText("张三");
        ui.onModal<TbsbyzjspForm>([&](TbsbyzjspForm& p) {
            p.Edit1->setText("螺");
            save(p, "2-picker-search");
            p.Edit1->clear();
            for (const char* code : {"0001", "0002"}) {
                p.productList().locate("商品编号", QString::fromUtf8(code));
                p.BitBtn1->click();
            }
            save(p, "4-picker-chosen");
            p.BitBtn4->click();
        });
        // The two line dialogs are the same type and are answered in the order queued: the first
        // pick gets 5 units, the second gets 2. Both are queued before the click that opens the
        // picker.
        ui.onModal<TbsbyxgspForm>([&](TbsbyxgspForm& d) {
            d.Edit1->setText("5");
            d.Edit2->setText("运输破损");
            save(d, "3-line-dialog");
            d.BitBtn1->click();
        });
        ui.onModal<TbsbyxgspForm>([&](TbsbyxgspForm& d) {
            d.Edit1->setText("2");
            d.Edit2->setText("受潮");
            d.BitBtn1->click();
        });
        // Runs the picker and, within it, both line dialogs. When the click returns, the chosen
        // lines are in the window and can be pictured.
        w.BitBtn1->click();
        w.Edit1->setText("仓库月末清点");
        save(w, "5-window-with-lines");
        w.SpeedButton5->click();
        if (TVornPreview* preview = newestPreview()) {
            preview->resize(900, 1000);
            preview->setZoom(100);
            save(*preview, "6-slip-preview");
            delete preview;
        }
        // The answer has to be waiting before the click, because the message box blocks until it
        // is closed.
        ui.answerNext(ui::Answer::Ok);
        w.BitBtn3->click();
        save(w, "7-after-save");
        w.PageControl1->setCurrentIndex(1);
        w.TabSheet2->BitBtn2->click();
        save(w, "8-query-documents");
        w.TabSheet2->RadioButton2->click();
        save(w, "9-query-totals");
        // Closes the window, so that runOpener can return and the test can end.
        w.reject();
    });
    app::runOpener("库存报损报溢");
}

// With KORVEXS_STOCKDOCS_PICTURES set: a transfer of two products from 主仓库 to 二号库, its slip, and the
// query tab after the save.
TEST_F(WriteOffWalkthrough, PicturesOfATransferEnteredPrintedAndFound) {
    const QString folder = qEnvironmentVariable("KORVEXS_STOCKDOCS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_STOCKDOCS_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    skin::apply(*qApp);
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    app::registerAllOpeners();
    app::setCurrentOperator("超级用户");
    addWarehouse(conn(), "二号库");
    addEmployee(conn(), "张三");
    addProduct(conn(), "0001", "不锈钢螺丝", 100, 0.25);
    addStockRow(conn(), "0001", "主仓库", 100);
    addProduct(conn(), "0002", "六角螺母", 40, 0.8);
    addStockRow(conn(), "0002", "主仓库", 40);

    ScriptedUi ui;
    ui.allowOtherMessages();
    ui.onModal<TkcdbForm>([&](TkcdbForm& w) {
        w.ComboBox1->setCurrentText("主仓库");
        w.ComboBox2->setCurrentText("二号库");
        w.ComboBox3->setCurrentText("张三");
        // The transfer is scripted with the picker and line dialog from the loans folder, not with
        // those of the loss window.
        ui.onModal<TkhjhzjspForm>([&](TkhjhzjspForm& p) {
            for (const char* code : {"0001", "0002"}) {
                // The product is chosen by moving the current row of the shared data module, where
                // the loss test goes through the picker's own list.
                korvexsDMForm().ADOQ_spqdwjck.locate("商品编号", QString::fromUtf8(code));
                p.BitBtn1->click();
            }
            save(p, "t2-picker-chosen");
            p.BitBtn4->click();
        });
        ui.onModal<TkhjhxgspForm>([&](TkhjhxgspForm& d) {
            d.Edit1->setText("30");
            // Taken before t2, because the line dialog opens while the picker is still working
            // through its two products.
            save(d, "t1-line-dialog");
            d.BitBtn1->click();
        });
        ui.onModal<TkhjhxgspForm>([&](TkhjhxgspForm& d) {
            d.Edit1->setText("12");
            d.BitBtn1->click();
        });
        // Both dialogs are queued by now: 30 of the 100 screws and 12 of the 40 nuts go to 二号库.
        w.BitBtn1->click();
        w.Edit1->setText("门店补货");
        save(w, "t3-window-with-lines");
        w.SpeedButton10->click();
        if (TVornPreview* preview = newestPreview()) {
            preview->resize(900, 1000);
            preview->setZoom(100);
            save(*preview, "t4-slip-preview");
            delete preview;
        }
        ui.answerNext(ui::Answer::Ok);
        w.BitBtn3->click();
        w.PageControl1->setCurrentIndex(1);
        w.TabSheet2->BitBtn2->click();
        save(w, "t5-query-documents");
        w.reject();
    });
    app::runOpener("库存调拨");
}

// With KORVEXS_STOCKDOCS_PICTURES set: a count of 主仓库 entered, saved and shown on the list tab, then
// its sheet printed.
TEST_F(WriteOffWalkthrough, PicturesOfAStocktakingCountedSavedAndListed) {
    const QString folder = qEnvironmentVariable("KORVEXS_STOCKDOCS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_STOCKDOCS_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    skin::apply(*qApp);
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    app::registerAllOpeners();
    app::setCurrentOperator("超级用户");
    addProduct(conn(), "0001", "不锈钢螺丝", 100, 0.25);
    addStockRow(conn(), "0001", "主仓库", 100);
    addProduct(conn(), "0002", "六角螺母", 40, 0.8);
    addStockRow(conn(), "0002", "主仓库", 40);
    addProduct(conn(), "0003", "平垫片", 12, 0.1);
    addStockRow(conn(), "0003", "主仓库", 12);

    ScriptedUi ui;
    ui.allowOtherMessages();
    ui.onModal<TsppdForm>([&](TsppdForm& w) {
        w.resize(900, 600);
        w.ComboBox1->setCurrentText("主仓库");
        w.Edit1->setText("月末盘点");
        // One count falls short and one runs over: 98 against 100 on the books and 41 against 40.
        // The third product is left uncounted.
        for (const auto& [code, count] : {std::pair{"0001", "98"}, std::pair{"0002", "41"}}) {
            korvexsDMForm().ADOQ_pdsysp.locate("商品编号", QString::fromUtf8(code));
            // Before C++20 a lambda cannot capture a structured binding directly, so count is
            // copied under its own name. A new handler is queued on each round, ahead of the click
            // that opens the dialog.
            ui.onModal<TpdspslForm>([&, count = count](TpdspslForm& d) {
                d.Edit1->setText(QString::fromUtf8(count));
                // Only the second count is pictured, so the same file is not written twice.
                if (QString::fromUtf8(count) == "41") save(d, "st-2-count-dialog");
                d.BitBtn1->click();
            });
            w.BitBtn10->click();
        }
        save(w, "st-1-entry-tab");
        w.BitBtn3->click();
        // The script does not switch tabs itself; the picture relies on the click above bringing
        // up the list.
        save(w, "st-3-list-tab");
        w.BitBtn9->click();
        if (TVornPreview* preview = newestPreview()) {
            preview->resize(900, 1000);
            preview->setZoom(100);
            save(*preview, "st-4-sheet-preview");
            delete preview;
        }
        w.reject();
    });
    app::runOpener("库存盘点");
}

}  // namespace
