/*
 * Drives the stock transfer window through its widgets and then checks the database tables behind
 * it. The fixture seeds three products over two warehouses, and withWindow runs a test's steps
 * inside the modal window that the opener shows. Dialog handlers and expected messages are queued
 * before the click that raises them, because that click does not return until the dialog is
 * answered. Unsaved lines sit in a working table, and saving turns them into a header, detail
 * lines and stock changes. The tests follow that path through refusals, a failed write, leaving,
 * import, printing and the query tab.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QRadioButton>
#include <QSet>
#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/bcxw.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/sjdr.h"
#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "harness/gridcheck.h"
#include "harness/realevents.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loans/khjhxgsp.h"
#include "loans/khjhzjsp.h"
#include "production/lltlreport.h"
#include "stockdocs/kcdb.h"
#include "app/periodquery.h"
#include "stockrows.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

using namespace stockrows;

namespace {

// The question put before a save. Ok goes on to write the transfer, while Cancel keeps the window
// and its lines as they were.
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！";

// One product to choose in the picker, with its quantity kept as text because it is typed into the
// dialog's edit.
struct Pick {
    QString code;
    QString quantity;
};

// The seed leaves a gap in each warehouse: P1 lies in both (6 + 4 = 10), P2 only in 主仓库 (6) and P3
// only in 二号库 (4). A transfer can therefore meet a missing row on the receiving side, as with P2,
// or on the giving side, as with P3.
class TransferWindowTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        addEmployee(conn(), "张三");
        addWarehouse(conn(), "二号库");
        addProduct(conn(), "P1", "螺丝", 10, 12.5);
        addStockRow(conn(), "P1", "主仓库", 6);
        addStockRow(conn(), "P1", "二号库", 4);
        addProduct(conn(), "P2", "螺母", 6, 2);
        addStockRow(conn(), "P2", "主仓库", 6);
        addProduct(conn(), "P3", "垫片", 4, 3);
        addStockRow(conn(), "P3", "二号库", 4);
    }
    void TearDown() override {
        // A preview left open would be picked up by takePreview in a later test, since that
        // searches the application's top-level windows.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(w)) delete w;
        // The operator is session state that outlives the fixture, so it is reset for the next
        // test.
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // The date part of a document number: on 1 May 2024 this gives 240501, and the first transfer
    // of that date is DB2405010001.
    QString today() const { return QDate::currentDate().toString("yyMMdd"); }

    // Queues the steps first and then runs the opener, which returns once the window is closed.
    // Anything a test wants to know about the window itself, such as whether it is still visible,
    // must be read inside the steps.
    void withWindow(const std::function<void(TkcdbForm&)>& steps) {
        ui.onModal<TkcdbForm>([steps](TkcdbForm& w) {
            steps(w);
            // Ends the modal loop when the steps leave the window open. Steps that have closed it
            // themselves are not followed by a second close.
            if (w.isVisible()) w.reject();
        });
        app::runOpener("库存调拨");
    }

    // Must be called before the click that opens the picker. The quantity dialogs open while the
    // picker's own handler is still running, one for each pick, so their handlers are queued after
    // it and in the order of the picks.
    void scriptPicks(const std::vector<Pick>& picks) {
        ui.onModal<TkhjhzjspForm>([picks](TkhjhzjspForm& p) {
            EXPECT_EQ(p.windowTitle(), "增加商品（库存调拨）");
            for (const Pick& k : picks) {
                // The picker adds the product on which the shared list currently stands, so the
                // row is located before the button is clicked.
                ASSERT_TRUE(korvexsDMForm().ADOQ_spqdwjck.locate("商品编号", k.code)) << k.code.toStdString();
                p.BitBtn1->click();
            }
            p.BitBtn4->click();
        });
        for (const Pick& k : picks)
            ui.onModal<TkhjhxgspForm>([k](TkhjhxgspForm& d) {
                // A newly picked product is proposed with quantity 1, which the pick's own
                // quantity then replaces.
                EXPECT_EQ(d.Edit1->text(), "1");
                d.Edit1->setText(k.quantity);
                d.BitBtn1->click();
            });
    }

    // A line as the import writes it: any code, any quantity.
    void appendImported(TkcdbForm& w, const QString& code, double quantity) {
        // Goes straight to the table, past the picker and the quantity dialog, so a test can plant
        // codes and quantities that those would not offer.
        AppendWorkingRow(conn(), WorkingTable::LoanLines,
                         {{"商品编号", code}, {"商品名称", "导入"}, {"单位", "个"}, {"数量", quantity}});
        // The row was written behind the grid's dataset, which has to read the table again to show
        // it.
        w.DBGrid1->dataset()->refresh();
    }

    // 主仓库 to 二号库, handler 张三, P1 × 2 and P2 × 3 picked.
    void enterTwoLines(TkcdbForm& w) {
        // The out warehouse comes first because the picker refuses to open without one.
        w.ComboBox1->setCurrentText("主仓库");
        w.ComboBox2->setCurrentText("二号库");
        w.ComboBox3->setCurrentText("张三");
        scriptPicks({{"P1", "2"}, {"P2", "3"}});
        w.BitBtn1->click();
    }

    // Counts the same table that appendImported fills as LoanLines, so picked and imported lines
    // are counted together.
    int workingLines() { return count(conn(), "临时借货单"); }

    // Returns the first page of the open preview and closes it, or nothing when no preview is
    // open. That makes it usable both to read a slip and to prove that none was printed.
    std::optional<report::Page> takePreview() {
        std::optional<report::Page> page;
        // A preview with a parent can turn up twice, as a top-level window and as a child of
        // another one. The set keeps it from being deleted twice.
        QSet<TVornPreview*> found;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TVornPreview*>(top)) found << p;
            for (TVornPreview* p : top->findChildren<TVornPreview*>()) found << p;
        }
        // The page is copied out here, before the previews that own the documents are deleted.
        for (TVornPreview* p : found) page = p->document().pages.at(0);
        qDeleteAll(found);
        return page;
    }

    // Prints a requisition first, so that the slip's one instance holds the other kind's captions.
    void printRequisition() {
        PrintMovementSlip({MovementSlipKind::Requisition, "LT1", "甲", "乙", "", "", "", ""},
                          korvexsDMForm().ADODS_tmpjhd);
        const auto page = takePreview();
        ASSERT_TRUE(page);
        // Confirms that the other kind's caption really is in place. Otherwise a later check for
        // the transfer captions would not show that printing replaces them.
        ASSERT_EQ(page->textsOf("QRLabel2"), QStringList{"领出仓库："});
    }

    // The title, both warehouse captions and the quantity heading of a transfer. Called after
    // printRequisition, it shows that each of them is set anew for the slip.
    void expectTransferCaptions(const report::Page& page) {
        EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{CompanyName() + "库存调拨单"});
        EXPECT_EQ(page.textsOf("QRLabel2"), QStringList{"调出仓库："});
        EXPECT_EQ(page.textsOf("QRLabel3"), QStringList{"调入仓库："});
        EXPECT_EQ(page.textsOf("QRLabel18"), QStringList{"调拨数量"});
    }

    ScriptedUi ui;
};

// The first window is left with two lines, a remark and the second tab showing, and none of that
// may appear in the next one. The second half checks the right needed to open it.
TEST_F(TransferWindowTest, OpensAfreshUnderItsRight) {
    withWindow([&](TkcdbForm& w) {
        enterTwoLines(w);
        w.Edit1->setText("旧");
        w.PageControl1->setCurrentIndex(1);
    });
    withWindow([&](TkcdbForm& w) {
        EXPECT_EQ(w.windowTitle(), "库存调拨");
        EXPECT_EQ(w.size(), QSize(712, 526));
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        EXPECT_EQ(w.PageControl1->tabText(0), "库存调拨单");
        EXPECT_EQ(w.PageControl1->tabText(1), "库存调拨情况");
        // The abandoned window was offered this number too. A number is used up by saving, not by
        // opening the window.
        EXPECT_EQ(w.Label2->text(), "单号：DB" + today() + "0001");
        for (QComboBox* box : {w.ComboBox1, w.ComboBox2, w.ComboBox3}) EXPECT_EQ(box->currentIndex(), -1);
        // Both lists offer the added 二号库 and also 主仓库, which the fixture does not add itself.
        EXPECT_EQ(w.ComboBox1->count(), 2);
        EXPECT_EQ(w.ComboBox2->count(), 2);
        EXPECT_TRUE(w.Edit1->text().isEmpty());
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
        EXPECT_TRUE(w.DBGrid1->isColumnHidden("商品编号"));
        EXPECT_EQ(w.TabSheet2->Label10->text(), "调拨时间：");
    });

    // The right granted belongs to the same category, 库存管理, but to another function. The refusal
    // below therefore shows that a right within the category is not enough.
    conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                "values('李四','库存管理','库存报损报溢',1)");
    app::setCurrentOperator("李四");
    // Taken before the command, so that an unchanged count afterwards proves that no window was
    // opened.
    const size_t shown = ui.modals().size();
    ui.expectMessage("对不起，您无权进行库存调拨操作！").icon(ui::Icon::Error);
    app::runCommand("库存调拨");
    ui.verify();
    EXPECT_EQ(ui.modals().size(), shown);
}

// Covers a transfer between two existing rows (P1), into a missing row (P2) and out of a missing
// row (P3).
TEST_F(TransferWindowTest, ThreeLinesMoveBetweenTheRowsAndLeaveTheTotals) {
    withWindow([&](TkcdbForm& w) {
        enterTwoLines(w);
        appendImported(w, "P3", 1.5);   // no row in 主仓库
        ASSERT_EQ(workingLines(), 3);
        ui.expectMessage(kConfirmSave).icon(ui::Icon::Question).answer(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
        w.BitBtn3->click();
        ui.verify();
        EXPECT_EQ(workingLines(), 0);
        // After a save the window is ready for the next transfer: the lines are gone and the
        // serial has moved on, while the warehouses and the handler stay chosen.
        EXPECT_EQ(w.Label2->text(), "单号：DB" + today() + "0002");
        EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
        EXPECT_EQ(w.ComboBox3->currentText(), "张三");
    });
    const QString number = "DB" + today() + "0001";
    const auto header = conn().readRow("select [调出仓库],[调入仓库],[经办人],[操作员],[备注] from [调拨单] "
                                       "where [调拨单号]=:n", {{"n", number}});
    ASSERT_TRUE(header);
    EXPECT_EQ((*header)[0].toString(), "主仓库");
    EXPECT_EQ((*header)[1].toString(), "二号库");
    EXPECT_EQ((*header)[2].toString(), "张三");
    EXPECT_EQ((*header)[3].toString(), "超级用户");
    // The stored remark begins with the two warehouses and a space, even when nothing was typed.
    EXPECT_EQ((*header)[4].toString(), "(\"主仓库\"调入\"二号库\") ");
    EXPECT_EQ(count(conn(), "调拨单明细"), 3);

    struct Row {
        const char* code;
        const char* warehouse;
        double quantity;
    };
    // P1 moves 2, so 6 becomes 4 and 4 becomes 6. P2 moves 3, so 6 becomes 3 and a new row gets 3.
    // P3 moves 1.5 out of a warehouse without a row, which creates one at -1.5, and 4 becomes 5.5.
    for (const Row& r : {Row{"P1", "主仓库", 4}, Row{"P1", "二号库", 6}, Row{"P2", "主仓库", 3},
                         Row{"P2", "二号库", 3}, Row{"P3", "主仓库", -1.5}, Row{"P3", "二号库", 5.5}}) {
        SCOPED_TRACE(std::string(r.code) + " " + r.warehouse);
        const StockRow s = stockRow(conn(), r.code, r.warehouse);
        ASSERT_TRUE(s.exists);
        EXPECT_DOUBLE_EQ(s.quantity, r.quantity);
    }
    // These two rows were created by the transfer, one on each side, and start with opening
    // quantity and price 0.
    for (const auto& [code, warehouse] : {std::pair{"P2", "二号库"}, std::pair{"P3", "主仓库"}}) {
        const StockRow s = stockRow(conn(), code, warehouse);
        EXPECT_DOUBLE_EQ(s.opening, 0);
        EXPECT_DOUBLE_EQ(s.price, 0);
    }
    // A transfer moves stock without changing how much there is. The rows still add up to the
    // totals: 4 + 6 = 10, 3 + 3 = 6 and -1.5 + 5.5 = 4.
    EXPECT_DOUBLE_EQ(total(conn(), "P1"), 10);
    EXPECT_DOUBLE_EQ(total(conn(), "P2"), 6);
    EXPECT_DOUBLE_EQ(total(conn(), "P3"), 4);
}

TEST_F(TransferWindowTest, TwoTransfersOfOneDateTakeConsecutiveSerials) {
    withWindow([&](TkcdbForm& w) {
        // The stock in 主仓库 covers both rounds: P1 goes from 6 to 4 to 2, and P2 from 6 to 3 to 0.
        for (int i = 0; i < 2; ++i) {
            enterTwoLines(w);
            // The spaces around the first remark must be trimmed, so that a single space separates
            // it from the warehouse prefix in the stored text.
            w.Edit1->setText(i == 0 ? " 补货 " : "");
            ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
            ui.expectMessage("数据保存成功！");
            w.BitBtn3->click();
            ui.verify();
        }
        // The serial counts within one date. Choosing tomorrow, for which nothing is stored,
        // brings it back to 0001 at once.
        w.DateEdit1->setDate(QDate::currentDate().addDays(1));
        EXPECT_EQ(w.Label2->text(), "单号：DB" + QDate::currentDate().addDays(1).toString("yyMMdd") + "0001");
    });
    const QString first = "DB" + today() + "0001", second = "DB" + today() + "0002";
    EXPECT_EQ(conn().scalar("select [备注] from [调拨单] where [调拨单号]=:n", {{"n", first}}).toString(),
              "(\"主仓库\"调入\"二号库\") 补货");
    EXPECT_EQ(conn().scalar("select count(*) from [调拨单] where [调拨单号]=:n", {{"n", second}}).toInt(), 1);
}

// Each case spoils one thing in an otherwise valid transfer. The save must stop with its message,
// write nothing and leave the entered lines for correction.
TEST_F(TransferWindowTest, RefusalsWriteNothingAndKeepTheLines) {
    struct Case {
        const char* what;
        QString from, to, handler;
        QString extraCode;   // an imported line after the picked ones
        double extraQuantity;
        QString message;
        ui::Icon icon;
        // The object name of the widget that should hold the focus after the refusal. An empty
        // string means the focus is not checked.
        const char* focus;
    };
    // The extra line follows two picked ones, hence 第3行 in the message about the negative
    // quantity. The cancelled case carries quantity 0, which passes the checks and gets as far as
    // the question, while -2 does not.
    const Case cases[] = {
        {"no out warehouse", "", "二号库", "张三", "", 0, "调出仓库不能为空！", ui::Icon::Error, "ComboBox1"},
        {"no in warehouse", "主仓库", "", "张三", "", 0, "调入仓库不能为空！", ui::Icon::Error, "ComboBox2"},
        {"same warehouse", "主仓库", "主仓库", "张三", "", 0, "调出仓库和调入仓库不能相同！", ui::Icon::Error, "ComboBox2"},
        {"no handler", "主仓库", "二号库", "", "", 0, "经办人不能为空！", ui::Icon::Error, "ComboBox3"},
        {"empty code", "主仓库", "二号库", "张三", " ", 1, "该行商品编号为空，请核查！", ui::Icon::Warning, ""},
        {"unknown code", "主仓库", "二号库", "张三", "NOPE", 1, "该行商品编号不正确，请核查！", ui::Icon::Warning, ""},
        {"negative quantity", "主仓库", "二号库", "张三", "P3", -2, "第3行商品的数量不能为负数，请核查！", ui::Icon::Warning, ""},
        {"cancelled", "主仓库", "二号库", "张三", "P3", 0, "", ui::Icon::Question, ""},
    };
    // Taken once for the whole table of cases, so a change left behind by one case would also fail
    // the ones after it.
    const QString before = snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withWindow([&](TkcdbForm& w) {
            // A source is needed to open the picker. The case's own warehouses are set after the
            // picking, as they may be empty.
            w.ComboBox1->setCurrentText("主仓库");
            scriptPicks({{"P1", "2"}, {"P2", "3"}});
            w.BitBtn1->click();
            // The empty-code case passes a single space, so its line is still added here, yet
            // saving treats the code as empty.
            if (!c.extraCode.isEmpty()) appendImported(w, c.extraCode, c.extraQuantity);
            // findText gives -1 for an empty name, and index -1 leaves the box with nothing
            // chosen.
            w.ComboBox1->setCurrentIndex(w.ComboBox1->findText(c.from));
            w.ComboBox2->setCurrentIndex(w.ComboBox2->findText(c.to));
            w.ComboBox3->setCurrentIndex(w.ComboBox3->findText(c.handler));
            if (c.message.isEmpty())
                ui.expectMessage(kConfirmSave).answer(ui::Answer::Cancel);
            else
                ui.expectMessage(c.message).icon(c.icon);
            w.BitBtn3->click();
            ui.verify();
            if (*c.focus) {
                EXPECT_EQ(w.focusWidget() ? w.focusWidget()->objectName() : QString(), c.focus);
            }
            EXPECT_EQ(workingLines(), c.extraCode.isEmpty() ? 2 : 3);
        });
        EXPECT_EQ(snapshot(conn()), before);
    }
}

// The save must be all or nothing: the header and P1's line are already written when P2's posting
// fails, and both have to disappear again.
TEST_F(TransferWindowTest, AFailedWriteLeavesNothingAndKeepsTheLines) {
    const QString before = snapshot(conn());
    // the second line's stock posting fails, after the header and the first line are written
    refuseWrites(conn(), "商品库存", "new.[商品编号]='P2'");
    withWindow([&](TkcdbForm& w) {
        enterTwoLines(w);
        ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
        // The database's own error text reaches the user within the message, with the error icon.
        ui.expectMessageContaining("磁盘已满").icon(ui::Icon::Error);
        w.BitBtn3->click();
        ui.verify();
        EXPECT_EQ(workingLines(), 2);
    });
    EXPECT_EQ(snapshot(conn()), before);
}

// Leaving by BitBtn4 with lines entered asks whether to save. Closing that question without an
// answer counts as staying.
TEST_F(TransferWindowTest, LeavingWithLines) {
    struct Case {
        const char* what;
        int answer;   // 0: the dialog closed
        bool saved, stays;
    };
    const Case cases[] = {
        {"save", 1, true, false}, {"leave", 2, false, false}, {"stay", 3, false, true}, {"closed", 0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Stored transfers are cleared for each case so that the counts below belong to it alone.
        // Stock is not reset, and only the first case moves any.
        conn().exec("delete from [调拨单]");
        conn().exec("delete from [调拨单明细]");
        bool open = false;
        withWindow([&](TkcdbForm& w) {
            enterTwoLines(w);
            ui.onModal<TbcxwForm>([&](TbcxwForm& d) {
                EXPECT_EQ(d.Label1->text(), "当前单据还未保存，是否保存？");
                if (c.answer == 1) d.BitBtn1->click();
                else if (c.answer == 2) d.BitBtn2->click();
                else if (c.answer == 3) d.BitBtn3->click();
                else d.reject();
            });
            if (c.saved) ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);   // and no success message
            w.BitBtn4->click();
            ui.verify();
            // Read here because withWindow closes a window that is still open as soon as the steps
            // end.
            open = w.isVisible();
        });
        EXPECT_EQ(open, c.stays);
        EXPECT_EQ(count(conn(), "调拨单"), c.saved ? 1 : 0);
        EXPECT_EQ(count(conn(), "调拨单明细"), c.saved ? 2 : 0);
    }
}

// Saving on the way out goes through the same checks as the save button. A refused save must also
// cancel the leaving, or the lines would be lost.
TEST_F(TransferWindowTest, LeavingRefusesTheSameWarehouseAndStays) {
    bool open = false;
    withWindow([&](TkcdbForm& w) {
        enterTwoLines(w);
        w.ComboBox2->setCurrentText("主仓库");
        ui.onModal<TbcxwForm>([](TbcxwForm& d) { d.BitBtn1->click(); });
        ui.expectMessage("调出仓库和调入仓库不能相同！").icon(ui::Icon::Error);
        w.BitBtn4->click();
        ui.verify();
        open = w.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(count(conn(), "调拨单"), 0);
}

// The program's own close asks nothing; the title bar's close box takes the way of "退出", with its question.
TEST_F(TransferWindowTest, TheProgramsOwnCloseAsksNothingAndTheCloseBoxAsksAboutTheLines) {
    // Starts as true, so the expected false can come only from steps that really ran.
    bool open = true;
    withWindow([&](TkcdbForm& w) {
        enterTwoLines(w);
        w.close();
        // A close event sent by code is not spontaneous, unlike one that comes from the window
        // system. This second one must raise no question either.
        QCloseEvent e;
        QApplication::sendEvent(&w, &e);
        open = w.isVisible();
    });
    ui.verify();
    EXPECT_FALSE(open);
    EXPECT_EQ(count(conn(), "调拨单"), 0);

    int asked = 0;
    withWindow([&](TkcdbForm& w) {
        // The close box is pressed as a user would press it, so the window has to be shown and
        // active first.
        ASSERT_TRUE(realevents::showActive(w));
        enterTwoLines(w);
        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            EXPECT_EQ(q.Label1->text(), "当前单据还未保存，是否保存？");
            q.BitBtn3->click();   // 取消: stays
        });
        EXPECT_FALSE(realevents::pressCloseBox(w));
        EXPECT_TRUE(w.isVisible());
        // Queued after the first press has been dealt with, so each press meets its own answer.
        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            q.BitBtn2->click();   // 否: leaves without saving
        });
        realevents::pressCloseBox(w);
        EXPECT_FALSE(w.isVisible());
    });
    ui.verify();
    // Counted because the checks inside the handlers prove nothing if the question is never asked.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(count(conn(), "调拨单"), 0);
}

// The picker is tied to the out warehouse: without one it is refused, and with 二号库 it lists P1 and
// P3 but not P2, which has no row there.
TEST_F(TransferWindowTest, ThePickerOffersTheOutWarehouseAndAChangeShowsTheTotal) {
    withWindow([&](TkcdbForm& w) {
        ui.expectMessage("调出仓库不能为空！").icon(ui::Icon::Error);
        w.BitBtn1->click();
        ui.verify();
        w.ComboBox1->setCurrentText("二号库");
        ui.onModal<TkhjhzjspForm>([](TkhjhzjspForm& p) {
            auto& list = korvexsDMForm().ADOQ_spqdwjck;
            EXPECT_EQ(list.recordCount(), 2);
            EXPECT_TRUE(list.locate("商品编号", "P3"));
            EXPECT_FALSE(list.locate("商品编号", "P2"));
            p.reject();
        });
        w.BitBtn1->click();
        enterTwoLines(w);
        ui.onModal<TkhjhxgspForm>([](TkhjhxgspForm& d) {
            EXPECT_EQ(d.Label17->text(), "10");   // the product total, not the out warehouse's 6
            // 7 is more than the 6 that 主仓库 holds and is accepted, so the dialog does not limit
            // the quantity to the out warehouse's stock.
            d.Edit1->setText("7");
            d.BitBtn1->click();
        });
        w.SpeedButton8->click();
        ui.verify();
        EXPECT_DOUBLE_EQ(w.DBGrid1->dataset()->field("数量").toDouble(), 7);
    });
}

// tests/app/fixtures/stock.xls: P1 × 7 and the code 12 × 2.5, which no product has.
TEST_F(TransferWindowTest, ImportedLinesFollowTheWorkingLines) {
    withWindow([&](TkcdbForm& w) {
        enterTwoLines(w);
        ui.onModal<TsjdrForm>([](TsjdrForm& f) {
            EXPECT_EQ(f.windowTitle(), "调拨单导入");
            EXPECT_EQ(f.ImportMode, 3);
            // Two lines are already entered, so the import is told to number from 3.
            EXPECT_EQ(f.ImportNextLineNo, 3);
            f.Edit1->setText(QStringLiteral(KORVEXS_SOURCE_DIR) + "/tests/app/fixtures/stock.xls");
            f.BitBtn1->click();
        });
        w.BitBtn5->click();
        ui.verify();
        auto& lines = *w.DBGrid1->dataset();
        QStringList got;
        for (lines.first(); !lines.eof(); lines.next())
            got << lines.fieldText("序号") + ":" + lines.fieldText("商品编号") + ":" + lines.fieldText("数量");
        // Imported lines are appended with numbers 3 and 4. P1 × 7 stays a line of its own and is
        // not added to the P1 × 2 picked before.
        EXPECT_EQ(got, (QStringList{"1:P1:2", "2:P2:3", "3:P1:7", "4:12:2.5"}));
        // the sheet's unknown code is refused only at save, naming nothing but the fault
        ui.expectMessage("该行商品编号不正确，请核查！").icon(ui::Icon::Warning);
        w.BitBtn3->click();
        ui.verify();
        EXPECT_EQ(workingLines(), 4);
    });
    EXPECT_EQ(count(conn(), "调拨单"), 0);
}

TEST_F(TransferWindowTest, TheSlipOfTheWorkingTransferShowsTheTypedRemark) {
    withWindow([&](TkcdbForm& w) {
        enterTwoLines(w);
        w.Edit1->setText(" 补货 ");
        ui.expectMessage("调入仓库不能为空！").icon(ui::Icon::Error);
        // Printing asks for the in warehouse just as saving does, and a refusal must leave no
        // preview behind.
        w.ComboBox2->setCurrentIndex(-1);
        w.SpeedButton10->click();
        ui.verify();
        EXPECT_FALSE(takePreview());
        w.ComboBox2->setCurrentText("二号库");
        printRequisition();
        w.SpeedButton10->click();
        const auto page = takePreview();
        ASSERT_TRUE(page);
        expectTransferCaptions(*page);
        EXPECT_EQ(page->textsOf("QRLabel7"), QStringList{"主仓库"});
        EXPECT_EQ(page->textsOf("QRLabel8"), QStringList{"二号库"});
        // The slip shows the number offered in the window, although the transfer has not been
        // saved yet.
        EXPECT_EQ(page->textsOf("QRLabel10"), QStringList{"DB" + today() + "0001"});
        // The working slip carries the typed remark, trimmed and without the warehouse prefix that
        // a stored transfer has.
        EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"补货"});
        EXPECT_EQ(page->textsOf("QRLabel32"), QStringList{"超级用户"});
        EXPECT_EQ(page->textsOf("QRDBText1"), (QStringList{"P1", "P2"}));
        // The sum of the quantities on the slip, 2 + 3.
        EXPECT_EQ(page->textsOf("QRExpr1"), QStringList{"5"});
    });
}

TEST_F(TransferWindowTest, TheQueryTabListsAndReprintsStoredTransfers) {
    withWindow([&](TkcdbForm& w) {
        // Two transfers of the same two lines, told apart by their remarks, give the query
        // something to order and to add up.
        for (const char* remark : {"第一", "第二"}) {
            enterTwoLines(w);
            w.Edit1->setText(remark);
            ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
            ui.expectMessage("数据保存成功！");
            w.BitBtn3->click();
            ui.verify();
        }
        StockPeriodQuery& q = *w.TabSheet2;
        EXPECT_EQ(q.DBGrid2->dataset()->recordCount(), 0);   // empty until 查询
        q.BitBtn2->click();
        const QString first = "DB" + today() + "0001", second = "DB" + today() + "0002";
        auto& documents = *q.DBGrid2->dataset();
        ASSERT_EQ(documents.recordCount(), 2);
        EXPECT_EQ(documents.fieldText("调拨单号"), second);   // highest number first
        EXPECT_EQ(q.Label9->text(), second);
        harness::expectDocumentNumbersWhole(*q.DBGrid2);
        // The lines of the current document alone, not those of both.
        EXPECT_EQ(q.DBGrid3->dataset()->recordCount(), 2);
        EXPECT_TRUE(q.DBGrid3->isColumnHidden("编号"));
        auto& totals = *q.DBGrid4->dataset();
        ASSERT_EQ(totals.recordCount(), 2);
        EXPECT_EQ(totals.fieldText("商品编号"), "P1");
        // Totals are kept per product across the documents found: P1 was moved twice by 2.
        EXPECT_DOUBLE_EQ(totals.field("调拨数量").toDouble(), 4);
        EXPECT_EQ(q.DBGrid5->dataset()->recordCount(), 2);
        // Every line of both documents, 2 × 2.
        EXPECT_EQ(q.DBGrid6->dataset()->recordCount(), 4);

        printRequisition();
        // Moves off the newest document, so the reprint has to follow the current row and not the
        // top of the list.
        documents.locate("调拨单号", first);
        q.SpeedButton3->click();
        const auto page = takePreview();
        ASSERT_TRUE(page);
        expectTransferCaptions(*page);
        EXPECT_EQ(page->textsOf("QRLabel10"), QStringList{first});
        // A reprint takes the stored remark, so here the warehouse prefix does appear.
        EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"(\"主仓库\"调入\"二号库\") 第一"});
        EXPECT_EQ(page->textsOf("QRDBText1"), (QStringList{"P1", "P2"}));

        // Closes the whole window from the query tab. No unsaved lines are left after the second
        // save, so no question comes up.
        q.SpeedButton4->click();
        EXPECT_FALSE(w.isVisible());
    });
}

}  // namespace

TEST_F(TransferWindowTest, TheQueryBarFitsTheFixedWindowWithNothingCut) {
    withWindow([&](TkcdbForm& w) {
        // The tab has to be the current one, and the layouts activated after it, before the
        // widgets have the sizes and positions measured below.
        w.PageControl1->setCurrentIndex(1);
        QApplication::sendPostedEvents();
        w.layout()->activate();
        StockPeriodQuery& q = *w.TabSheet2;
        q.layout()->activate();
        for (QWidget* field : std::initializer_list<QWidget*>{q.DateEdit2, q.DateEdit3, q.BitBtn2, q.RadioButton1,
                                                              q.RadioButton2, q.RadioButton3}) {
            SCOPED_TRACE(field->objectName().toStdString());
            // A field narrower than its size hint would cut its text, and one whose right edge
            // passes the tab's width would be partly hidden.
            EXPECT_GE(field->width(), field->sizeHint().width());
            EXPECT_LE(field->geometry().right(), q.width());
        }
    });
}
