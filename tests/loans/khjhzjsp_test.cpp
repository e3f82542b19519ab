/*
 * Runs the stock picker and its line dialog as an operator would, and checks what reaches the
 * document. Lines picked from either stock list gather in the basket table 临时新增借货单; OK, or a
 * confirmed 取消, copies them to the end of the document's lines in 临时借货单. Handlers for the windows
 * are queued before the click or call that opens them, because that call returns only when the
 * window is done. They are matched by window type, so a dialog's handler may be queued before or
 * after the picker's. Callers register under a number with their own messages, and optionally
 * their own lines dataset.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/bcxw.h"
#include "app/openers.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loanrows.h"
#include "loans/khjhxgsp.h"
#include "loans/khjhzjsp.h"
#include "ui/categorytree.h"
#include "ui/datagrid.h"

namespace {

// What the operator does in the picker, one step at a time.
struct Step {
    // Add picks from the first tab's list and AddFromTree from the second tab's, which the
    // category tree narrows; both open the same line dialog.
    enum Kind { Add, AddFromTree, Change, Delete, Ok, Cancel } kind;
    QString code;       // Add: the list row
    QString quantity;   // typed into the line dialog
    int row = 0;        // Change and Delete: the basket row, 1-based
    int answer = 0;     // Cancel: the answer to the unsaved-lines question (0 closes it, -1 none asked)
};
Step add(const QString& code, const QString& q) { return {Step::Add, code, q, 0, 0}; }
Step addFromTree(const QString& code, const QString& q) { return {Step::AddFromTree, code, q, 0, 0}; }
Step change(int row, const QString& q) { return {Step::Change, {}, q, row, 0}; }
Step remove(int row) { return {Step::Delete, {}, {}, row, 0}; }
Step ok() { return {Step::Ok, {}, {}, 0, 0}; }
// By default no question is scripted, which fits a basket without lines. With unsaved lines an
// answer from 0 to 3 must be given.
Step cancel(int answer = -1) { return {Step::Cancel, {}, {}, 0, answer}; }

class StockPickerTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        using namespace loanrows;
        // 空库 gets no stock rows, for the case of a picker with empty lists.
        conn().exec("insert into [仓库] ([仓库名称]) values('二号库'),('空库')");
        conn().exec("insert into [商品类型] ([编号],[商品类型],[父结点]) values(2,'五金',0),(3,'螺钉',2),(5,'小件',7),"
                    "(7,'工具',0),(8,'更小件',5)");
        // The product's total stock (10, 8, 0) deliberately differs from the warehouse rows (3,
        // -1.5) for P1 and P2, so a test can tell which of the two a dialog shows.
        addProduct(conn(), "P1", "螺丝", 2.5, 10, 3);
        addStock(conn(), "P1", "主仓库", 3);
        addProduct(conn(), "P2", "螺母", 4, 8, 7);
        addStock(conn(), "P2", "主仓库", -1.5);
        addProduct(conn(), "P3", "垫片", 1, 0, 3);
        addStock(conn(), "P3", "二号库", 0);
        warehouse.addItems({"主仓库", "二号库", "空库"});
        // The document's dataset is open before any picker, as the lines handed over must show up
        // in it.
        dm().ADODS_tmpjhd.open();
    }

    // Opens the picker for the loan caller over `from`, runs the steps inside it.
    void runPicker(const QString& from, const std::vector<Step>& steps, bool leaveOpen = false) {
        warehouse.setCurrentText(from);
        // The handler copies the steps and carries them out while OpenStockPicker below is still
        // waiting. It works on the picker's basket and lists through dm().
        ui.onModal<TkhjhzjspForm>([this, steps, leaveOpen](TkhjhzjspForm& p) {
            EXPECT_EQ(p.windowTitle(), "增加商品（客户借货）");
            for (const Step& s : steps) {
                auto& list = s.kind == Step::AddFromTree ? dm().ADOQ_splbwjck : dm().ADOQ_spqdwjck;
                switch (s.kind) {
                case Step::Add:
                case Step::AddFromTree:
                    p.PageControl1->setCurrentIndex(s.kind == Step::Add ? 0 : 1);
                    ASSERT_TRUE(list.locate("商品编号", s.code)) << s.code.toStdString();
                    // Queued before the click, since BitBtn1 returns only after the line dialog
                    // has been answered.
                    scriptQuantity(s.quantity);
                    p.BitBtn1->click();
                    break;
                case Step::Change:
                    // The basket row is the current record of its dataset, so it is placed first;
                    // Delete does the same.
                    dm().ADODS_tmpxzjhd.setRecNo(s.row);
                    scriptQuantity(s.quantity);
                    p.BitBtn2->click();
                    break;
                case Step::Delete:
                    dm().ADODS_tmpxzjhd.setRecNo(s.row);
                    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
                    p.BitBtn3->click();
                    break;
                case Step::Ok: p.BitBtn4->click(); break;
                case Step::Cancel:
                    // A negative answer queues nothing for the question. The values 1, 2 and 3
                    // press the button of that number, and 0 dismisses the question without a
                    // button.
                    if (s.answer >= 0)
                        ui.onModal<TbcxwForm>([a = s.answer](TbcxwForm& q) {
                            EXPECT_EQ(q.Label1->text(), "所选商品还未保存，是否保存？");
                            if (a == 1) q.BitBtn1->click();
                            else if (a == 2) q.BitBtn2->click();
                            else if (a == 3) q.BitBtn3->click();
                            else q.reject();
                        });
                    p.BitBtn5->click();
                    break;
                }
            }
            stillOpen = p.isVisible();
            // Read inside the handler, before a picker that stayed open is rejected. After OK the
            // rows are still there: handing over copies the basket, and the next opening empties
            // it.
            basketAtEnd = basket();
            // Rejecting ends the wait in OpenStockPicker when the steps did not close the picker.
            // With leaveOpen the handler returns while it still shows.
            if (p.isVisible() && !leaveOpen) p.reject();
        });
        OpenStockPicker(kLoanPickerCaller, &warehouse);
    }

    // Queues the answer for one line dialog, so it is needed once for each add or change, ahead of
    // the click.
    void scriptQuantity(const QString& q) {
        ui.onModal<TkhjhxgspForm>([q](TkhjhxgspForm& d) {
            d.Edit1->setText(q);
            d.BitBtn1->click();
        });
    }

    QString rows(const QString& table) {
        // Writes the table as one line of serial:code:quantity in the order of insertion, such as
        // "1:P1:2.0 2:P1:3.0". A table without rows gives a null, which becomes the empty string
        // the cases compare with.
        return conn()
            .scalar("select group_concat(l, ' ') from (select [序号] || ':' || [商品编号] || ':' || [数量] as l from [" + table +
                    "] order by rowid)")
            .toString();
    }
    QString basket() { return rows("临时新增借货单"); }
    QString lines() { return rows("临时借货单"); }

    QComboBox warehouse;
    bool stillOpen = false;
    QString basketAtEnd;
    ScriptedUi ui;
};

TEST_F(StockPickerTest, BasketAndHandOverCases) {
    // One run of the picker: the document's lines before, the steps, then the basket and the
    // document as rows() writes them. open tells that the picker must still show after the last
    // step.
    struct Case {
        const char* name;
        QString from;
        std::vector<std::pair<QString, double>> existing;   // document lines before
        std::vector<Step> steps;
        QString basket;      // when the picker is left
        QString lines;       // the document's lines afterwards
        bool open = false;
    };
    const std::vector<Case> cases = {
        {"a warehouse without stock rows", "空库", {}, {ok()}, "", ""},
        {"a product twice",
         "主仓库",
         {},
         {add("P1", "2"), add("P1", "3"), ok()},
         "1:P1:2.0 2:P1:3.0",
         "1:P1:2.0 2:P1:3.0"},
        {"three lines and a basket of two",
         "主仓库",
         {{"P1", 1}, {"P2", 2}, {"P1", 3}},
         {add("P2", "4"), addFromTree("P1", "5"), ok()},
         "1:P2:4.0 2:P1:5.0",
         "1:P1:1.0 2:P2:2.0 3:P1:3.0 4:P2:4.0 5:P1:5.0"},
        {"basket line 2 of 3 deleted",
         "主仓库",
         {},
         {add("P1", "1"), add("P2", "2"), add("P1", "3"), remove(2), ok()},
         "1:P1:1.0 2:P1:3.0",
         "1:P1:1.0 2:P1:3.0"},
        {"a basket line changed",
         "主仓库",
         {},
         {add("P1", "1"), add("P2", "2"), change(1, "0"), ok()},
         "1:P1:0.0 2:P2:2.0",
         "1:P1:0.0 2:P2:2.0"},
        {"取消 answered 1 hands over", "主仓库", {}, {add("P2", "2"), cancel(1)}, "1:P2:2.0",
         "1:P2:2.0"},
        {"取消 answered 2 drops the basket", "主仓库", {}, {add("P2", "2"), cancel(2)},
         "1:P2:2.0", ""},
        {"取消 answered 3 stays", "主仓库", {}, {add("P2", "2"), cancel(3)}, "1:P2:2.0", "",
         true},
        {"取消 with the question closed stays", "主仓库", {}, {add("P2", "2"), cancel(0)},
         "1:P2:2.0", "", true},
        {"取消 with an empty basket closes", "主仓库", {}, {cancel()}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the document is cleared between cases; the basket is left to the picker, which
        // empties it on opening.
        conn().exec("delete from [临时借货单]");
        int serial = 0;
        // The serial starts at 1 in each case, and the code doubles as the product name.
        for (const auto& [code, q] : c.existing) loanrows::addWorkingLine(conn(), "临时借货单", ++serial, code, code, q);
        // The rows were changed behind an open dataset, which has to be read again before the
        // picker appends to the same table.
        dm().ADODS_tmpjhd.refresh();
        runPicker(c.from, c.steps);
        ui.verify();
        EXPECT_EQ(stillOpen, c.open);
        EXPECT_EQ(basketAtEnd, c.basket);
        EXPECT_EQ(lines(), c.lines);
        // Rows are separated by one blank, so "1:P1:2.0 2:P1:3.0" has one blank and two rows; the
        // empty string needs its own 0. This shows that the open dataset was brought up to date,
        // not just the table.
        EXPECT_EQ(dm().ADODS_tmpjhd.recordCount(), int(c.lines.isEmpty() ? 0 : c.lines.count(' ') + 1));
    }
}

TEST_F(StockPickerTest, AnEmptyListAddsNothingAndTheListsShowEveryStockRowOfTheWarehouse) {
    runPicker("空库", {});
    // Forgets the opening over 空库, so that modals() at the end counts the second opening alone.
    ui.clearRecord();
    warehouse.setCurrentText("主仓库");
    ui.onModal<TkhjhzjspForm>([this](TkhjhzjspForm& p) {
        // zero and negative stock rows are offered; a product without a row here is not
        EXPECT_EQ(dm().ADOQ_spqdwjck.recordCount(), 2);
        EXPECT_EQ(dm().ADOQ_splbwjck.recordCount(), 2);
        // P3 is in stock only in 二号库, with a row of 0.
        EXPECT_FALSE(dm().ADOQ_spqdwjck.locate("商品编号", "P3"));
        EXPECT_EQ(dm().ADOQ_spqdwjck.fieldNames(), (QStringList{"商品编号", "商品名称", "单位", "规格", "颜色", "库存数"}));
        EXPECT_TRUE(p.DBGrid2->isColumnHidden("类别编号"));
        EXPECT_TRUE(p.DBGrid3->isColumnHidden("序号"));
        EXPECT_TRUE(p.DBGrid3->isColumnHidden("商品编号"));
        p.reject();
    });
    OpenStockPicker(kLoanPickerCaller, &warehouse);
    EXPECT_TRUE(ui.modals().size() == 1);   // the empty list showed no line dialog
}

TEST_F(StockPickerTest, CurrentStockIsTheWarehousesWhenAddingAndTheTotalWhenChanging) {
    QStringList shown;
    warehouse.setCurrentText("主仓库");
    ui.onModal<TkhjhzjspForm>([&](TkhjhzjspForm& p) {
        ASSERT_TRUE(dm().ADOQ_spqdwjck.locate("商品编号", "P2"));
        // Adding opens the first dialog; BitBtn2 then opens the second on the basket line just
        // made, which is the only one.
        p.BitBtn1->click();
        p.BitBtn2->click();
        p.reject();
    });
    // One handler for each of the two dialogs. Both accept the quantity as offered, so the line
    // enters the basket with 1.
    for (int i = 0; i < 2; ++i)
        ui.onModal<TkhjhxgspForm>([&](TkhjhxgspForm& d) {
            shown << d.Label17->text() + "|" + d.Edit1->text() + "|" + d.Label12->text() + "|" + d.Label15->text();
            d.BitBtn1->click();
        });
    OpenStockPicker(kLoanPickerCaller, &warehouse);
    // -1.5 is the stock of P2 in 主仓库 and 8 its total. The quantity 1 is the dialog's default the
    // first time and the basket line's own value the second.
    EXPECT_EQ(shown, (QStringList{"-1.5|1|螺母|厂家", "8|1|螺母|厂家"}));
}

TEST_F(StockPickerTest, AQuantityThatIsNoNumberPastTheBoundOrNegativeIsRefusedBeforeAnyRowChanges) {
    // Text that does not read as a number is quoted in its message. The bound itself is refused as
    // well, as the amount has to stay below it, and the sign has a message of its own.
    const std::pair<QString, QString> cases[] = {
        {".", "“.”不是有效的数量！"},
        {"1.2.3", "“1.2.3”不是有效的数量！"},
        {"..", "“..”不是有效的数量！"},
        {"99999999999999999999", "数量超出范围：数值的绝对值必须小于100000000000！"},
        {"100000000000", "数量超出范围：数值的绝对值必须小于100000000000！"},
        {"-1", "数量不能为负数！"},
    };
    for (const auto& [typed, message] : cases) {
        SCOPED_TRACE(typed.toStdString());
        ui.expectMessage(message).icon(ui::Icon::Error);
        bool dialogOpen = false;
        warehouse.setCurrentText("主仓库");
        ui.onModal<TkhjhzjspForm>([&](TkhjhzjspForm& p) {
            // No row is located first: the add takes whichever stock row is current on opening.
            p.BitBtn1->click();
            p.reject();
        });
        ui.onModal<TkhjhxgspForm>([&](TkhjhxgspForm& d) {
            d.Edit1->setText(typed);
            d.BitBtn1->click();
            // A refusal must leave the dialog up for another try, so this is read before the
            // handler rejects it.
            dialogOpen = d.isVisible();
            d.reject();
        });
        OpenStockPicker(kLoanPickerCaller, &warehouse);
        ui.verify();
        EXPECT_TRUE(dialogOpen);
        EXPECT_EQ(basket(), "");
    }
    // and a document line keeps its quantity
    loanrows::addWorkingLine(conn(), "临时借货单", 1, "P1", "螺丝", 4);
    dm().ADODS_tmpjhd.refresh();
    // EditStockLine opens the same dialog on a document line without a picker, and the same check
    // has to hold there before the row is written.
    ui.expectMessage("“.”不是有效的数量！");
    ui.onModal<TkhjhxgspForm>([](TkhjhxgspForm& d) {
        d.Edit1->setText(".");
        d.BitBtn1->click();
        d.reject();
    });
    EditStockLine(dm().ADODS_tmpjhd);
    EXPECT_EQ(lines(), "1:P1:4.0");
}

TEST_F(StockPickerTest, SearchNarrowsBothListsAndACategoryTheTreeList) {
    warehouse.setCurrentText("主仓库");
    ui.onModal<TkhjhzjspForm>([this](TkhjhzjspForm& p) {
        auto& first = dm().ADOQ_spqdwjck;
        auto& second = dm().ADOQ_splbwjck;
        // Setting the text is enough to filter both lists; no button is pressed. The blanks around
        // 螺母 are trimmed, and p1 below finds P1 regardless of case.
        p.Edit1->setText(" 螺母 ");
        EXPECT_EQ(first.recordCount(), 1);
        EXPECT_EQ(second.recordCount(), 1);
        p.Edit1->setText("p1");
        EXPECT_EQ(first.fieldText("商品编号"), "P1");
        p.Edit1->clear();
        EXPECT_EQ(first.recordCount(), 2);

        // the tree: 五金 > 螺钉 and 工具; 小件 comes before its parent and is missing with 更小件
        QStringList names;
        for (QTreeWidgetItem* n : p.TreeView1->nodesInTreeOrder()) names << ui::CategoryTree::nodeName(n);
        EXPECT_EQ(names, (QStringList{"所有类别", "五金", "螺钉", "工具"}));
        p.PageControl1->setCurrentIndex(1);
        // Stands in for a mouse press: the handler gets a position, not a node, so the node is
        // scrolled into view before its rectangle is taken.
        auto click = [&](int id) {
            QTreeWidgetItem* node = p.TreeView1->findNode(id);
            ASSERT_NE(node, nullptr);
            p.TreeView1->scrollToItem(node);
            p.TreeView1MouseDown(p.TreeView1->visualItemRect(node).center());
        };
        click(3);   // 螺钉: P1
        // P1 is in category 3 and P2 in category 7, so one row remains. The category narrows the
        // tree tab's list alone; the first list keeps both.
        EXPECT_EQ(second.recordCount(), 1);
        EXPECT_EQ(second.fieldText("商品编号"), "P1");
        EXPECT_EQ(first.recordCount(), 2);
        click(2);   // a category with children changes nothing
        EXPECT_EQ(second.recordCount(), 1);
        click(0);   // 所有类别
        EXPECT_EQ(second.recordCount(), 2);
        // OK with an empty basket simply closes the picker.
        p.BitBtn4->click();
    });
    OpenStockPicker(kLoanPickerCaller, &warehouse);
    // The lists live in dm() and are used again by the next opening, so the picker has to take its
    // filter off and close them.
    EXPECT_TRUE(dm().ADOQ_spqdwjck.filter().isEmpty());
    EXPECT_FALSE(dm().ADOQ_spqdwjck.isOpen());
}

TEST_F(StockPickerTest, EachOpeningStartsAfreshForItsCaller) {
    // Registrations outlast a test, and registering a number twice throws, as the next check
    // shows. The test therefore registers the caller only if it is not there yet.
    if (!HasStockPickerCaller(kTransferPickerCaller))
        RegisterStockPickerCaller(kTransferPickerCaller, {"调出仓库不能为空！", "增加商品（库存调拨）"});
    EXPECT_THROW(RegisterStockPickerCaller(kTransferPickerCaller, {"x", "y"}), ui::RegistrationError);

    runPicker("主仓库", {add("P1", "2")}, true);   // left by the close box with a search and a basket
    // No warehouse is chosen, so the caller's own message appears and OpenStockPicker returns
    // false without showing the picker.
    warehouse.setCurrentIndex(-1);
    ui.expectMessage("调出仓库不能为空！").icon(ui::Icon::Error);
    EXPECT_FALSE(OpenStockPicker(kTransferPickerCaller, &warehouse));
    ui.verify();

    warehouse.setCurrentText("二号库");
    ui.onModal<TkhjhzjspForm>([this](TkhjhzjspForm& p) {
        EXPECT_EQ(p.windowTitle(), "增加商品（库存调拨）");
        // The 2 of P1 left in the basket by the run before must be gone, even though another
        // caller left them.
        EXPECT_EQ(basket(), "");
        EXPECT_TRUE(p.Edit1->text().isEmpty());
        EXPECT_EQ(p.PageControl1->currentIndex(), 0);
        EXPECT_EQ(dm().ADOQ_spqdwjck.recordCount(), 1);   // P3 of 二号库
        p.reject();
    });
    EXPECT_TRUE(OpenStockPicker(kTransferPickerCaller, &warehouse));
}

TEST_F(StockPickerTest, ACallerNamingItsOwnLinesDatasetSeesTheHandedOverLinesThere) {
    // Static because the registered lambda captures nothing and stays registered after the test.
    // It reads the pointer at each call, so a repeated run gets its own dataset through the old
    // registration.
    static db::Dataset* ownLines = nullptr;
    db::Dataset mine(&conn(), "select * from [临时借货单]");
    ownLines = &mine;
    // The lines still go to the loan working table, which mine selects from; the fourth member
    // makes the picker refresh mine in place of the default dataset.
    if (!HasStockPickerCaller(98))
        RegisterStockPickerCaller(98, {"领料仓库不能为空！", "增加商品（领料退料）", WorkingTable::LoanLines,
                                       []() -> db::Dataset& { return *ownLines; }});
    mine.open();
    warehouse.setCurrentText("主仓库");
    scriptQuantity("7");
    ui.onModal<TkhjhzjspForm>([](TkhjhzjspForm& p) {
        EXPECT_EQ(p.windowTitle(), "增加商品（领料退料）");
        p.BitBtn1->click();
        p.BitBtn4->click();
    });
    OpenStockPicker(98, &warehouse);
    EXPECT_EQ(mine.recordCount(), 1);   // reopened by the picker
    EXPECT_EQ(mine.field("数量").toDouble(), 7);
    // mine ends with this test while the registration stays, so the pointer must not keep its
    // address.
    ownLines = nullptr;
}

}  // namespace
