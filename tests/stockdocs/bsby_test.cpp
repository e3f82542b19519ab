/*
 * Drives the loss and overflow window with scripted dialogs over a test database and checks both
 * what it shows and what it stores. A test runs an opener command and works inside the modal
 * callback. Answers for nested dialogs are queued before the click that opens them, because that
 * click returns only after they have closed. Picked products pass through a line dialog into the
 * picker's buffer, then into the working table 临时报损单. Saving turns those lines into a header with
 * detail rows and changes the stock. Working lines outlive the window, so the next opening has to
 * empty them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include "app/bcxw.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/numbering.h"
#include "harness/realevents.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "stockdocs/bsby.h"
#include "stockdocs/bsbyxgsp.h"
#include "stockdocs/bsbyzjsp.h"
#include "app/periodquery.h"
#include "stockrows.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

using namespace stockrows;

namespace {

// Asked by the save button and again when 是 is chosen on leaving. Tests that do not care about the
// wording answer it with answerNext instead.
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！";

// One product for the scripted picker. The quantity is text because it is typed into the line
// dialog's edit, which also has to cope with empty and malformed input.
struct Pick {
    QString code;
    QString quantity;
    QString remark;
};

// P1 and P2 lie only in 主仓库 and P3 only in 二号库, so a test can tell a list limited to one warehouse
// from a list of all products. Just 二号库 is added here; the tests count on 主仓库 being there already.
class WriteOffWindowTest : public SchemaDbTest {
protected:
    // The base set-up comes first because the helpers below write through conn(), and the openers
    // must be registered before runOpener can find a command. The operator named here is the one
    // the saved documents are expected to carry.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        addEmployee(conn(), "张三");
        addWarehouse(conn(), "二号库");
        // 10 is the product's total over all warehouses and 12.5 its price, while addStockRow
        // writes the quantity of one warehouse. The two figures are stored apart, so a test can
        // change one and see which of them a dialog shows.
        addProduct(conn(), "P1", "螺丝", 10, 12.5);
        addStockRow(conn(), "P1", "主仓库", 10);
        addProduct(conn(), "P2", "螺母", 6, 2);
        addStockRow(conn(), "P2", "主仓库", 6);
        addProduct(conn(), "P3", "垫片", 4, 3);
        addStockRow(conn(), "P3", "二号库", 4);
    }
    // Previews are top-level widgets of their own and would stay for the next test. The operator
    // is cleared too, since it is set outside the fixture and would otherwise carry over.
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(w)) delete w;
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // The date part of a document number: 2023-01-15 becomes 230115, as in BS2301150001.
    QString today() const { return QDate::currentDate().toString("yyMMdd"); }
    // The same day in the form the tables and date edits use, such as 2023-01-15.
    QString todayText() const { return dateText(QDate::currentDate()); }

    // The window, opened by the stock tab's opener and driven by `steps`.
    void withWindow(const std::function<void(TbsbyForm&)>& steps, const QString& command = "库存报损报溢") {
        // Queued before the opener runs, because the opener shows the window modally and comes
        // back only when it is closed. Whatever follows a withWindow call therefore sees the state
        // after closing.
        ui.onModal<TbsbyForm>([steps](TbsbyForm& w) {
            steps(w);
            // A save or a refusal leaves the window open, and the opener would then not return.
            // reject() closes it without the question about unsaved lines.
            if (w.isVisible()) w.reject();
        });
        app::runOpener(command);
    }

    // Chooses products in the picker, each confirmed in the line dialog, and hands them over.
    void scriptPicks(const std::vector<Pick>& picks) {
        // Call this before the click that opens the picker. The list is captured by value, since
        // the callback runs after this function has returned.
        ui.onModal<TbsbyzjspForm>([picks](TbsbyzjspForm& p) {
            for (const Pick& k : picks) {
                ASSERT_TRUE(p.productList().locate("商品编号", k.code)) << k.code.toStdString();
                p.BitBtn1->click();
            }
            p.BitBtn4->click();
        });
        // Each click on BitBtn1 in the picker opens one line dialog, so one callback per pick is
        // queued, in the order of the picks.
        for (const Pick& k : picks)
            ui.onModal<TbsbyxgspForm>([k](TbsbyxgspForm& d) {
                d.Edit1->setText(k.quantity);
                d.Edit2->setText(k.remark);
                d.BitBtn1->click();
            });
    }

    // Warehouse 主仓库, handler 张三, P1 × 3 "破损" and P2 × 1 picked.
    void enterTwoLines(TbsbyForm& w) {
        // The warehouse has to be chosen before adding: without one BitBtn1 refuses with an error
        // and the picker never opens. The handler is needed only for saving.
        w.ComboBox2->setCurrentText("主仓库");
        w.ComboBox3->setCurrentText("张三");
        scriptPicks({{"P1", "3", "破损"}, {"P2", "1", ""}});
        w.BitBtn1->click();
    }

    // Counts in the table itself, so the result does not depend on whether the grid's dataset was
    // refreshed.
    int workingLines() { return count(conn(), "临时报损单"); }

    // Shares its name with the namespace ui. ui::Icon and ui::Answer still resolve, because a name
    // in front of :: is looked up among namespaces and types, not among members.
    ScriptedUi ui;
};

// ---- opening

TEST_F(WriteOffWindowTest, EachOpenerNeedsItsOwnRight) {
    // Gives 李四 the right of the stock opener alone. The production button leads to the same
    // window, so its refusal shows that the right belongs to the opener and not to the window.
    conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                "values('李四','库存管理','库存报损报溢',1)");
    app::setCurrentOperator("李四");
    auto& desk = mainForm();
    auto* production = desk.findChild<QPushButton*>("BitBtn15");
    auto* stock = desk.findChild<QPushButton*>("BitBtn19");
    ASSERT_TRUE(production && stock);

    ui.expectMessage("对不起，您无权进行报损报溢操作！").icon(ui::Icon::Error);
    production->click();
    ui.verify();
    // The refusal comes before any window is shown, not after opening one and closing it again.
    EXPECT_TRUE(ui.modals().empty());

    // Needed because the click alone would also return normally if no window had opened.
    bool shown = false;
    ui.onModal<TbsbyForm>([&](TbsbyForm& w) {
        shown = true;
        w.reject();
    });
    stock->click();
    EXPECT_TRUE(shown);
}

// The window object is kept between openings, so whatever the last user left in it would reappear
// unless the opener resets it. The first pass changes the kind, warehouse, remark, query view and
// page; the second comes in by the other opener and expects none of that.
TEST_F(WriteOffWindowTest, BothOpenersPrepareTheSameWindowAfresh) {
    TbsbyForm* first = nullptr;
    withWindow(
        [&](TbsbyForm& w) {
            first = &w;
            // leave it in another state
            w.ComboBox1->setCurrentIndex(1);
            w.ComboBox2->setCurrentText("二号库");
            w.Edit1->setText("旧备注");
            w.TabSheet2->RadioButton3->click();
            w.PageControl1->setCurrentIndex(1);
        },
        "加工报损报溢");
    withWindow([&](TbsbyForm& w) {
        // Proves that the object is reused; with a fresh window the checks below would pass
        // without any reset.
        EXPECT_EQ(&w, first);
        EXPECT_EQ(w.windowTitle(), "商品报损/报溢");
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        EXPECT_EQ(w.PageControl1->tabText(0), "报损/报溢");
        EXPECT_EQ(w.PageControl1->tabText(1), "报损/报溢查询");
        EXPECT_EQ(w.Label1->text(), "商品报损");
        EXPECT_EQ(w.Label5->text(), "报损日期：");
        EXPECT_EQ(w.Label2->text(), "单号：BS" + today() + "0001");
        EXPECT_EQ(w.ComboBox1->currentIndex(), 0);
        EXPECT_EQ(w.ComboBox2->currentIndex(), -1);
        // 主仓库 and 二号库 are offered but neither is preselected, so the user has to choose one before
        // adding products.
        EXPECT_EQ(w.ComboBox2->count(), 2);
        EXPECT_EQ(w.ComboBox3->currentIndex(), -1);
        EXPECT_EQ(w.ComboBox3->count(), 1);
        EXPECT_TRUE(w.Edit1->text().isEmpty());
        EXPECT_EQ(w.DateEdit1->dateText(), todayText());
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
        EXPECT_TRUE(w.DBGrid1->isColumnHidden("商品编号"));
        const StockPeriodQuery& q = *w.TabSheet2;
        EXPECT_EQ(q.ComboBox4->currentIndex(), 0);
        EXPECT_EQ(q.Label10->text(), "报损时间：");
        // The query period starts as the last 30 days up to and including today.
        EXPECT_EQ(q.DateEdit2->date(), QDate::currentDate().addDays(-30));
        EXPECT_EQ(q.DateEdit3->date(), QDate::currentDate());
        EXPECT_TRUE(q.RadioButton1->isChecked());
        EXPECT_EQ(q.PageControl2->currentIndex(), 0);
    });
}

// ---- saving

TEST_F(WriteOffWindowTest, ALossAndAnOverflowFromEachOpener) {
    // P1 starts at 10 and P2 at 6, with 3 and 1 picked. A loss leaves 10 - 3 = 7 and 6 - 1 = 5, an
    // overflow gives 13 and 7. p1Total is the product's total over all warehouses, which must move
    // along with the warehouse row.
    struct Case {
        const char* command;
        int kind;
        QString prefix, header, lines;
        double p1Row, p1Total, p2Row;
    };
    const Case cases[] = {
        {"加工报损报溢", 0, "BS", "报损单", "报损单明细", 7, 7, 5},
        {"加工报损报溢", 1, "BY", "报溢单", "报溢单明细", 13, 13, 7},
        {"库存报损报溢", 0, "BS", "报损单", "报损单明细", 7, 7, 5},
        {"库存报损报溢", 1, "BY", "报溢单", "报溢单明细", 13, 13, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1 %2").arg(c.command, c.prefix).toStdString());
        // Removing the earlier documents makes the numbering start at 0001 again; the number
        // expected below relies on it.
        for (const char* table : {"报损单", "报损单明细", "报溢单", "报溢单明细"})
            conn().exec(QString("delete from [%1]").arg(QString::fromUtf8(table)));
        // Stock goes back to the fixture's figures, so the cases do not build on each other. Of
        // the totals just P1's is reset, being the one that is checked.
        conn().exec("update [商品库存] set [数量]=10 where [商品编号]='P1'");
        conn().exec("update [商品库存] set [数量]=6 where [商品编号]='P2'");
        conn().exec("update [商品信息] set [库存数量]=10 where [商品编号]='P1'");
        withWindow(
            [&](TbsbyForm& w) {
                w.ComboBox1->setCurrentIndex(c.kind);
                enterTwoLines(w);
                ASSERT_EQ(workingLines(), 2);
                // The blanks around the text must be gone in the stored remark.
                w.Edit1->setText(" 月末清点 ");
                // Both messages are queued before the click, because the confirmation and the
                // success message appear while it is still running.
                ui.expectMessage(kConfirmSave).icon(ui::Icon::Question).answer(ui::Answer::Ok);
                ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
                w.BitBtn3->click();
                ui.verify();
                // ready for the next document of the same kind, warehouse, handler and date
                EXPECT_EQ(w.Label2->text(), "单号：" + c.prefix + today() + "0002");
                EXPECT_TRUE(w.Edit1->text().isEmpty());
                EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
                EXPECT_EQ(w.ComboBox1->currentIndex(), c.kind);
                EXPECT_EQ(w.ComboBox2->currentText(), "主仓库");
                EXPECT_EQ(w.ComboBox3->currentText(), "张三");
                EXPECT_EQ(w.DateEdit1->dateText(), todayText());
            },
            c.command);
        const QString number = c.prefix + today() + "0001";
        // 报损单 gives 报损 and 报溢单 gives 报溢. The columns of the two headers differ just in this
        // prefix, as in 报损单号 and 报溢单号, so one query text serves both.
        const QString n = c.header.left(2);
        EXPECT_EQ(conn().scalar("select [仓库名称]||'/'||[经办人]||'/'||[操作员]||'/'||[备注]||'/'||[" + n + "日期] from [" +
                                c.header + "] where [" + n + "单号]=:n",
                                {{"n", number}})
                      .toString(),
                  "主仓库/张三/超级用户/月末清点/" + todayText());
        // Each line reads code:price:quantity:amount:remark. The picks name no price, so 12.5 and
        // 2 come from the products, and the amounts are 12.5 × 3 = 37.5 and 2 × 1 = 2.
        EXPECT_EQ(conn().scalar("select group_concat([商品编号]||':'||[单价]||':'||[数量]||':'||[总金额]||':'||[备注], ',') "
                                "from [" + c.lines + "] where [" + n + "单号]=:n",
                                {{"n", number}})
                      .toString(),
                  "P1:12.5:3.0:37.5:破损,P2:2.0:1.0:2.0:");
        EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, c.p1Row);
        EXPECT_DOUBLE_EQ(stockRow(conn(), "P2", "主仓库").quantity, c.p2Row);
        EXPECT_DOUBLE_EQ(total(conn(), "P1"), c.p1Total);
        // A save by the button empties the working table; a save on leaving does not.
        EXPECT_EQ(workingLines(), 0);
    }
}

// The checks run in the order lines, warehouse, handler, confirmation. Each case meets one
// condition more than the one before, so the message shows which check stopped the save.
TEST_F(WriteOffWindowTest, TheSaveRefusesInItsOrderAndWritesNothing) {
    struct Case {
        const char* what;
        bool lines;
        QString warehouse, handler;
        QString message;   // empty: the confirmation is cancelled
        QString focused;
    };
    const Case cases[] = {
        {"no line, nothing chosen", false, "", "", "单据中没有业务发生不能保存！", ""},
        {"lines without warehouse or handler", true, "", "", "仓库名称不能为空！", "ComboBox2"},
        {"lines and warehouse without handler", true, "主仓库", "", "经办人不能为空！", "ComboBox3"},
        {"confirmation cancelled", true, "主仓库", "张三", "", ""},
    };
    // The snapshot does not cover the working table: it is compared below while a working line is
    // still there.
    const QString before = snapshot(conn());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withWindow([&](TbsbyForm& w) {
            if (c.lines) {
                // Written straight into the working table, past the picker, which would have
                // demanded a warehouse. The 3 is the quantity.
                appendLine(conn(), WorkingTable::LossGainLines, {"P1", "螺丝", "个", "规格", "红", 0, 3, 0, ""});
                // The line was added behind the window's back, so the dataset has to read the
                // table again to see it.
                w.DBGrid1->dataset()->refresh();
            }
            // findText gives -1 for a name that is not in the list, so an empty name leaves the
            // box without a choice.
            w.ComboBox2->setCurrentIndex(w.ComboBox2->findText(c.warehouse));
            w.ComboBox3->setCurrentIndex(w.ComboBox3->findText(c.handler));
            if (c.message.isEmpty())
                ui.expectMessage(kConfirmSave).answer(ui::Answer::Cancel);
            else
                ui.expectMessage(c.message).icon(ui::Icon::Error);
            w.BitBtn3->click();
            ui.verify();
            EXPECT_EQ(workingLines(), c.lines ? 1 : 0);
        });
        EXPECT_EQ(snapshot(conn()), before);
    }
}

// Losses and overflows share one working table, so a switch changes captions and number but leaves
// the lines alone. The kind set at the moment of saving decides which tables are written.
TEST_F(WriteOffWindowTest, SwitchingTheKindKeepsTheLinesAndSavesThemAsAnOverflow) {
    withWindow([&](TbsbyForm& w) {
        enterTwoLines(w);
        w.ComboBox1->setCurrentIndex(1);
        EXPECT_EQ(w.Label1->text(), "商品报溢");
        EXPECT_EQ(w.Label5->text(), "报溢日期：");
        EXPECT_EQ(w.Label2->text(), "单号：BY" + today() + "0001");
        EXPECT_EQ(workingLines(), 2);
        // The number follows the date edit as well as the kind: the prefix comes from the box,
        // 230115 from the date, and the counter starts at 0001 for that day.
        w.DateEdit1->setDate(QDate(2023, 1, 15));
        EXPECT_EQ(w.Label2->text(), "单号：BY2301150001");
        w.ComboBox1->setCurrentIndex(0);
        EXPECT_EQ(w.Label2->text(), "单号：BS2301150001");
        w.ComboBox1->setCurrentIndex(1);
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
        w.BitBtn3->click();
    });
    EXPECT_EQ(count(conn(), "报损单"), 0);
    // Number and date joined without a separator: BY2301150001 followed by 2023-01-15.
    EXPECT_EQ(conn().scalar("select [报溢单号]||[报溢日期] from [报溢单]").toString(), "BY23011500012023-01-15");
    EXPECT_EQ(count(conn(), "报溢单明细"), 2);
}

// The lines carry no warehouse of their own; the one chosen when saving receives the stock. P1 has
// no row in 二号库 yet, so the save must create it with opening 0, the product's price 12.5 and the
// quantity 0 + 3 = 3, and must leave the 10 in 主仓库 alone.
TEST_F(WriteOffWindowTest, ChangingTheWarehouseAfterPickingPostsToTheNewOne) {
    withWindow([&](TbsbyForm& w) {
        w.ComboBox1->setCurrentIndex(1);
        enterTwoLines(w);
        w.ComboBox2->setCurrentText("二号库");
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
        w.BitBtn3->click();
    });
    const StockRow r = stockRow(conn(), "P1", "二号库");
    ASSERT_TRUE(r.exists);
    EXPECT_DOUBLE_EQ(r.quantity, 3);
    EXPECT_DOUBLE_EQ(r.opening, 0);
    EXPECT_DOUBLE_EQ(r.price, 12.5);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 10);
}

TEST_F(WriteOffWindowTest, AFailedSaveKeepsTheLinesAndLeavesEveryTableAsBefore) {
    // Only stock writes for P2 fail, so P1's part of the save can already have gone through when
    // the error comes. The snapshot then proves that it was taken back as well.
    refuseWrites(conn(), "商品库存", "new.[商品编号]='P2'");
    const QString before = snapshot(conn());
    withWindow([&](TbsbyForm& w) {
        enterTwoLines(w);
        // The number on screen must survive the failure, so the user can try again with the same
        // document.
        const QString shown = w.Label2->text();
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessageContaining("磁盘已满").icon(ui::Icon::Error);
        w.BitBtn3->click();
        ui.verify();
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 2);
        EXPECT_EQ(w.Label2->text(), shown);
    });
    EXPECT_EQ(snapshot(conn()), before);
    EXPECT_EQ(workingLines(), 2);
}

// The product vanishes between picking and saving, so the check has to happen at the save. P1 is
// still valid, yet its stock must not move either: a document is posted whole or not at all.
TEST_F(WriteOffWindowTest, ALineOfADeletedProductRefusesTheSaveNamingItsCode) {
    withWindow([&](TbsbyForm& w) {
        enterTwoLines(w);
        conn().exec("delete from [商品信息] where [商品编号]='P2'");
        // The confirmation is still asked; the missing product is reported only after it.
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("商品编号“P2”的商品已不存在，单据不能保存！").icon(ui::Icon::Error);
        w.BitBtn3->click();
        ui.verify();
        EXPECT_EQ(workingLines(), 2);
    });
    EXPECT_EQ(count(conn(), "报损单"), 0);
    EXPECT_EQ(count(conn(), "报损单明细"), 0);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P2", "主仓库").quantity, 6);
    EXPECT_DOUBLE_EQ(stockRow(conn(), "P1", "主仓库").quantity, 10);
    EXPECT_DOUBLE_EQ(total(conn(), "P1"), 10);
}

// ---- leaving

TEST_F(WriteOffWindowTest, LeavingWithLinesOffersToSave) {
    // answer is the button of the question: 1 是, 2 否, 3 取消, and 0 closes the dialog without a
    // button, which must count as 取消. refusal is the error that stops a save chosen by 是.
    struct Case {
        const char* what;
        int answer;
        bool handler;
        bool stays, saved;
        QString refusal;
    };
    const Case cases[] = {
        {"是 without a handler stays with its lines", 1, false, true, false, "经办人不能为空！"},
        {"是 saves and closes without a message", 1, true, false, true, ""},
        {"否 closes without saving", 2, true, false, false, ""},
        {"取消 stays", 3, true, true, false, ""},
        {"closed dialog stays", 0, true, true, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One of the cases saves a document, which would spoil the counts of the cases after it.
        conn().exec("delete from [报损单]");
        conn().exec("delete from [报损单明细]");
        // Read inside the callback, because withWindow closes a window that is still open and its
        // state would be lost afterwards.
        bool open = false;
        withWindow([&](TbsbyForm& w) {
            enterTwoLines(w);
            // Cleared after the lines are in, so 是 runs into the save's own handler check and the
            // window has to stay.
            if (!c.handler) w.ComboBox3->setCurrentIndex(-1);
            ui.onModal<TbcxwForm>([&](TbcxwForm& d) {
                EXPECT_EQ(d.Label1->text(), "当前单据还未保存，是否保存？");
                if (c.answer == 1) d.BitBtn1->click();
                else if (c.answer == 2) d.BitBtn2->click();
                else if (c.answer == 3) d.BitBtn3->click();
                else d.reject();
            });
            if (!c.refusal.isEmpty()) ui.expectMessage(c.refusal).icon(ui::Icon::Error);
            // Choosing 是 does not replace the save's own confirmation; both questions come, one
            // after the other. The success message is left out on this way.
            if (c.saved) ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
            w.BitBtn4->click();
            ui.verify();
            open = w.isVisible();
        });
        EXPECT_EQ(open, c.stays);
        EXPECT_EQ(count(conn(), "报损单"), c.saved ? 1 : 0);
        EXPECT_EQ(count(conn(), "报损单明细"), c.saved ? 2 : 0);
        EXPECT_EQ(workingLines(), 2);   // a save on leaving keeps them until the next opening
    }
}

// The question belongs to the exit button and to the close box. Without lines there is nothing to
// ask, and reject(), the way the program itself closes the window, skips the question even when
// lines exist. Those lines then stay in the working table.
TEST_F(WriteOffWindowTest, LeavingWithoutLinesAndTheProgramsOwnCloseAskNothing) {
    withWindow([&](TbsbyForm& w) {
        w.BitBtn4->click();
        EXPECT_FALSE(w.isVisible());
    });
    withWindow([&](TbsbyForm& w) {
        enterTwoLines(w);
        w.reject();
        EXPECT_FALSE(w.isVisible());
    });
    EXPECT_EQ(workingLines(), 2);
    EXPECT_EQ(count(conn(), "报损单"), 0);
    EXPECT_TRUE(ui.messages().empty());
}

// Esc leaves the window open with its lines; the close box takes the way of "退出", with its question.
TEST_F(WriteOffWindowTest, EscapeDoesNothingAndTheCloseBoxAsksAboutTheLines) {
    int asked = 0;
    withWindow([&](TbsbyForm& w) {
        ASSERT_TRUE(realevents::showActive(w));
        enterTwoLines(w);
        // By default Escape makes a QDialog call reject(), which here would close the window
        // without asking. The key goes to a child widget, from where an unused key press travels
        // up to the window.
        QTest::keyClick(w.ComboBox3, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(workingLines(), 2);

        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            EXPECT_EQ(q.Label1->text(), "当前单据还未保存，是否保存？");
            q.BitBtn3->click();   // 取消: stays
        });
        EXPECT_FALSE(realevents::pressCloseBox(w));
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(workingLines(), 2);

        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            q.BitBtn2->click();   // 否: leaves without saving
        });
        realevents::pressCloseBox(w);
        EXPECT_FALSE(w.isVisible());
    });
    ui.verify();
    // One question for each press of the close box and none for Escape.
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(count(conn(), "报损单"), 0);
}

// ---- lines: picker and line dialog

TEST_F(WriteOffWindowTest, ThePickerListsTheWarehousesStockRowsAndNumbersItsLines) {
    withWindow([&](TbsbyForm& w) {
        // With no warehouse chosen the picker has no stock rows to offer, so the button refuses
        // before opening it.
        ui.expectMessage("仓库名称不能为空！").icon(ui::Icon::Error);
        w.BitBtn1->click();
        ui.verify();

        w.ComboBox2->setCurrentText("主仓库");
        conn().exec("update [商品库存] set [数量]=8 where [商品编号]='P1'");   // the total stays 10
        // Two lines of one product exist before the picker opens. The picker must leave them
        // alone, and the lines it hands over must be numbered from 3.
        appendLine(conn(), WorkingTable::LossGainLines, {"P3", "垫片", "个", "", "", 0, 1, 0, ""});
        appendLine(conn(), WorkingTable::LossGainLines, {"P3", "垫片", "个", "", "", 0, 1, 0, ""});
        w.DBGrid1->dataset()->refresh();
        ui.onModal<TbsbyzjspForm>([&](TbsbyzjspForm& p) {
            EXPECT_EQ(p.windowTitle(), "增加商品（商品报损）");
            EXPECT_EQ(p.PageControl1->currentIndex(), 0);
            EXPECT_EQ(p.productList().recordCount(), 2);   // P3 has no row in 主仓库
            EXPECT_FALSE(p.productList().locate("商品编号", "P3"));
            // Choosing a product again adds another line; quantities of the same code are not
            // merged.
            for (const char* code : {"P1", "P2", "P1", "P2"}) {
                ASSERT_TRUE(p.productList().locate("商品编号", QString::fromUtf8(code)));
                p.BitBtn1->click();
            }
            EXPECT_EQ(p.buffer().recordCount(), 4);
            // Record numbers start at 1, so this is the first P2. Deleting it closes the gap: 1P1,
            // 2P2, 3P1, 4P2 becomes 1P1, 2P1, 3P2.
            p.buffer().setRecNo(2);
            ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
            p.BitBtn3->click();
            EXPECT_EQ(conn().scalar("select group_concat([序号]||[商品编号], ',') from [临时新增报损单]").toString(),
                      "1P1,2P1,3P2");
            // a chosen line changed: the product's total stock is shown, the line's values offered
            p.buffer().setRecNo(2);
            // Record 2 is now the third pick, entered with quantity 3. The dialog shows 10, the
            // total, where the same product showed 8 when it was first picked.
            ui.onModal<TbsbyxgspForm>([&](TbsbyxgspForm& d) {
                EXPECT_EQ(d.windowTitle(), "修改商品信息");
                EXPECT_EQ(d.Label17->text(), "10");
                EXPECT_EQ(d.Edit1->text(), "3");
                d.Edit1->setText("7");
                d.Edit2->setText("改");
                d.BitBtn1->click();
            });
            Q_EMIT p.DBGrid3->cellDoubleClicked(1, 0);
            EXPECT_EQ(conn().scalar("select [数量]||[备注] from [临时新增报损单] where [序号]=2").toString(), "7.0改");
            p.BitBtn4->click();
        });
        int dialog = 0;
        // These four answer the four picks made inside the picker callback above. They must be
        // queued before the click that opens the picker, and i is copied so that each callback
        // keeps its own index.
        for (int i = 0; i < 4; ++i)
            ui.onModal<TbsbyxgspForm>([&, i](TbsbyxgspForm& d) {
                ++dialog;
                EXPECT_EQ(d.windowTitle(), "商品信息（商品报损）");
                EXPECT_EQ(d.Label17->text(), i % 2 == 0 ? "8" : "6");   // the warehouse's stock row
                EXPECT_TRUE(d.Edit1->text().isEmpty());
                if (i == 3) d.Edit1->clear();   // an empty quantity becomes 0
                else d.Edit1->setText(QString::number(i + 1));
                d.BitBtn1->click();
            });
        w.BitBtn1->click();
        EXPECT_EQ(dialog, 4);
        // The two P3 lines keep 1 and 2. The buffer follows: P1 with 1, P1 changed from 3 to 7,
        // and P2 whose cleared quantity became 0. The deleted second pick does not appear.
        EXPECT_EQ(conn().scalar("select group_concat([序号]||[商品编号]||'x'||[数量], ',') from [临时报损单]").toString(),
                  "1P3x1.0,2P3x1.0,3P1x1.0,4P1x7.0,5P2x0.0");
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 5);
    });
}

TEST_F(WriteOffWindowTest, ThePickerSearchesAndBrowsesByCategory) {
    // 紧固件 lies below 五金, so the tree has a node with a child and a node without. Only P2 is put
    // into the lower category.
    conn().exec("insert into [商品类型] ([编号],[商品类型],[父结点]) values(1,'五金',0),(2,'紧固件',1)");
    conn().exec("update [商品信息] set [类别编号]=2 where [商品编号]='P2'");
    withWindow([&](TbsbyForm& w) {
        w.ComboBox2->setCurrentText("主仓库");
        ui.onModal<TbsbyzjspForm>([&](TbsbyzjspForm& p) {
            // The search text narrows the product list and the category list together.
            p.Edit1->setText("螺母");
            EXPECT_EQ(p.productList().recordCount(), 1);
            EXPECT_EQ(p.categoryList().recordCount(), 1);
            // A small p finds P1 and P2, so the search also looks at the code and ignores case.
            p.Edit1->setText("p");
            EXPECT_EQ(p.productList().recordCount(), 2);
            p.Edit1->clear();
            auto* tree = p.TreeView1;
            p.PageControl1->setCurrentIndex(1);
            // An item inside a collapsed branch has no rectangle, and the clicks below aim at the
            // centre of the item's rectangle.
            tree->expandAll();
            auto click = [&](int id) { p.TreeView1Click(tree->visualItemRect(tree->findNode(id)).center()); };
            click(1);   // has sub-categories: nothing changes
            EXPECT_EQ(p.categoryList().recordCount(), 2);
            click(2);
            EXPECT_EQ(p.categoryList().recordCount(), 1);
            EXPECT_EQ(p.categoryList().fieldText("商品编号"), "P2");
            // The root lifts the category limit, so both products of the warehouse are back.
            click(0);
            EXPECT_EQ(p.categoryList().recordCount(), 2);
            ui.onModal<TbsbyxgspForm>([](TbsbyxgspForm& d) {
                d.Edit1->setText("1");
                d.BitBtn1->click();
            });
            Q_EMIT p.DBGrid2->cellDoubleClicked(0, 0);   // a double click on the category list picks too
            EXPECT_EQ(p.buffer().recordCount(), 1);
            // Sets a filter just before closing, so the checks below show that closing clears it
            // in both lists.
            p.Edit1->setText("螺");
            p.reject();   // the close box asks nothing and hands nothing over
            EXPECT_FALSE(p.productList().isOpen());
            EXPECT_TRUE(p.productList().filter().isEmpty());
            EXPECT_TRUE(p.categoryList().filter().isEmpty());
        });
        w.BitBtn1->click();
        EXPECT_EQ(workingLines(), 0);
    });
}

TEST_F(WriteOffWindowTest, ThePickersCancelAsksAboutChosenLines) {
    // answer is coded as in the question on leaving the window. closes says whether the picker
    // goes away, copied whether its line reaches the working table.
    struct Case {
        const char* what;
        int answer;
        bool closes, copied;
    };
    const Case cases[] = {{"是 hands over", 1, true, true},
                          {"否 drops", 2, true, false},
                          {"取消 stays", 3, false, false},
                          {"closed dialog stays", 0, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withWindow([&](TbsbyForm& w) {
            w.ComboBox2->setCurrentText("主仓库");
            ui.onModal<TbsbyzjspForm>([&](TbsbyzjspForm& p) {
                p.BitBtn5->click();   // nothing chosen: closes without asking
                EXPECT_FALSE(p.isVisible());
            });
            w.BitBtn1->click();
            ui.onModal<TbsbyzjspForm>([&](TbsbyzjspForm& p) {
                // Picks whatever product is current. The line dialog this opens is answered by the
                // callback queued further down, still before the click that opens the picker.
                p.BitBtn1->click();
                ui.onModal<TbcxwForm>([&](TbcxwForm& d) {
                    EXPECT_EQ(d.Label1->text(), "所选商品还未保存，是否保存？");
                    if (c.answer == 0) d.reject();
                    else if (c.answer == 1) d.BitBtn1->click();
                    else if (c.answer == 2) d.BitBtn2->click();
                    else d.BitBtn3->click();
                });
                p.BitBtn5->click();
                EXPECT_EQ(!p.isVisible(), c.closes);
            });
            ui.onModal<TbsbyxgspForm>([](TbsbyxgspForm& d) {
                d.Edit1->setText("2");
                d.BitBtn1->click();
            });
            w.BitBtn1->click();
            EXPECT_EQ(workingLines(), c.copied ? 1 : 0);
        });
        ui.verify();
    }
}

TEST_F(WriteOffWindowTest, TheLineDialogRefusesAQuantityThatIsNoNumber) {
    conn().exec("update [商品库存] set [数量]=8 where [商品编号]='P1'");   // the total stays 10
    withWindow([&](TbsbyForm& w) {
        appendLine(conn(), WorkingTable::LossGainLines, {"P1", "螺丝", "个", "规格", "红", 0, 3, 0, "旧"});
        w.DBGrid1->dataset()->refresh();
        ui.onModal<TbsbyxgspForm>([&](TbsbyxgspForm& d) {
            EXPECT_EQ(d.windowTitle(), "修改商品信息");
            EXPECT_EQ(d.Label17->text(), "10");   // the product's total over all warehouses
            EXPECT_EQ(d.Edit1->text(), "3");
            EXPECT_EQ(d.Edit2->text(), "旧");
            // Both texts consist of characters a number may contain and still are no number. An
            // empty text is a different matter: it counts as 0.
            for (const char* bad : {".", "1..2"}) {
                d.Edit1->setText(QString::fromUtf8(bad));
                ui.expectMessage(QString("“%1”不是有效的数量！").arg(QString::fromUtf8(bad))).icon(ui::Icon::Error);
                d.BitBtn1->click();
                ui.verify();
                // The dialog stays open after a refusal, so the same callback can correct the
                // quantity and confirm again.
                EXPECT_TRUE(d.isVisible());
            }
            d.Edit1->setText("4.5");
            // The remark is trimmed when taken over, and the joined result below reads 4.5新.
            d.Edit2->setText(" 新 ");
            d.BitBtn1->click();
        });
        w.SpeedButton1->click();
    });
    EXPECT_EQ(conn().scalar("select [数量]||[备注] from [临时报损单]").toString(), "4.5新");
}

TEST_F(WriteOffWindowTest, DeletingALineAsksAndRenumbers) {
    // Lines left behind before the window opens, as after a leave without saving.
    for (const char* code : {"P1", "P2", "P1"})
        appendLine(conn(), WorkingTable::LossGainLines, {QString::fromUtf8(code), "", "", "", "", 0, 1, 0, ""});
    withWindow([&](TbsbyForm& w) {
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);   // the opening emptied them
        for (const char* code : {"P1", "P2", "P1"})
            appendLine(conn(), WorkingTable::LossGainLines, {QString::fromUtf8(code), "", "", "", "", 0, 1, 0, ""});
        w.DBGrid1->dataset()->refresh();
        w.DBGrid1->dataset()->setRecNo(1);
        ui.expectMessage("是否要删除该商品信息？").icon(ui::Icon::Question).answer(ui::Answer::Cancel);
        w.SpeedButton2->click();
        EXPECT_EQ(workingLines(), 3);
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
        w.SpeedButton2->click();
        // The first line is gone and the rest move up: 1P1, 2P2, 3P1 becomes 1P2, 2P1.
        EXPECT_EQ(conn().scalar("select group_concat([序号]||[商品编号], ',') from [临时报损单]").toString(), "1P2,2P1");
    });
}

}  // namespace
