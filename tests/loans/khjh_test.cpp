/*
 * Tests lending goods to a customer, from picking the products to the saved loan lines and the
 * stock they take. withLending() opens the window by way of the management window and runs a
 * test's steps inside it. Lines reach the working table either through the scripted picker or
 * directly through putLines(), and saving turns them into loan lines and lowers the stock of the
 * chosen warehouse and the product's total. Messages and dialogs must be scripted before the
 * action that raises them. Most checks read the database after the window has closed, against the
 * figures set up by the fixture.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/bcxw.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/numbering.h"
#include "harness/realevents.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loanrows.h"
#include "loans/khjh.h"
#include "loans/khjhgl.h"
#include "loans/khjhxgsp.h"
#include "loans/khjhzjsp.h"
#include "master/khszs.h"
#include "master/xzkh.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

namespace {

const QString kConfirm = "单据保存后不能再修改，是否确认保存！";

// The quantity is text because scriptPicker() types it into an edit field; putLines() converts it
// to a number.
struct Pick {
    QString code;
    QString quantity;
};

class LendingTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        using namespace loanrows;
        addEmployee(conn(), "张三");
        addCustomer(conn(), "乙客户", "王五", "021-9", 40, "上海路3号");
        conn().exec("insert into [仓库] ([仓库名称]) values('二号库')");
        // The total of 10 is the sum of the two stock rows below, 3 and 7.
        addProduct(conn(), "P1", "螺丝", 2.5, 10);
        addStock(conn(), "P1", "主仓库", 3);
        addStock(conn(), "P1", "二号库", 7);
        addProduct(conn(), "P2", "螺母", 4, 8);
        // P2 gets no row in 主仓库, so lending it from there has to insert one. Several tests rely on
        // this.
        addStock(conn(), "P2", "二号库", 8);
    }

    // The lending window, opened as the operator does: 客户借货管理, then 客户借货.
    void withLending(const std::function<void(TkhjhForm&)>& steps) {
        // The first click shows the lending window and returns when that has closed; only then
        // does the second click close the management window.
        ui.onModal<TkhjhglForm>([](TkhjhglForm& g) {
            g.SpeedButton1->click();
            g.SpeedButton7->click();
        });
        // Handlers are matched by window class: tests script pickers and questions before this
        // call, though those windows appear later than these two.
        ui.onModal<TkhjhForm>([steps](TkhjhForm& w) {
            steps(w);
            // Some steps close the window themselves. Leaving by reject() raises no question about
            // unsaved lines, so a test may end with lines still in the table.
            if (w.isVisible()) w.reject();
        });
        app::runOpener("客户借货管理");
    }

    // Products chosen in the stock picker, each confirmed in the line dialog, then handed over.
    void scriptPicker(const std::vector<Pick>& picks) {
        ui.onModal<TkhjhzjspForm>([picks](TkhjhzjspForm& p) {
            for (const Pick& pick : picks) {
                // The button acts on the current row, so the product is located first. A failed
                // ASSERT leaves this handler only, not the test.
                ASSERT_TRUE(korvexsDMForm().ADOQ_spqdwjck.locate("商品编号", pick.code)) << pick.code.toStdString();
                p.BitBtn1->click();
            }
            p.BitBtn4->click();
        });
        // One line dialog for each pick, scripted in the order of the picks. The pick is captured
        // by value because the handler runs after this function has returned.
        for (const Pick& pick : picks)
            ui.onModal<TkhjhxgspForm>([pick](TkhjhxgspForm& d) {
                d.Edit1->setText(pick.quantity);
                d.BitBtn1->click();
            });
    }

    // Lines put straight into the working table of an open lending window.
    void putLines(std::initializer_list<Pick> lines) {
        // Numbering starts at 1 in each call, so the working table should be empty before it: at
        // the start of a loan or after a save.
        int serial = 0;
        for (const Pick& l : lines)
            loanrows::addWorkingLine(conn(), "临时借货单", ++serial, l.code, l.code == "P1" ? "螺丝" : "螺母",
                                     l.quantity.toDouble());
        // The rows went in through the connection, so the open dataset shows them only after it is
        // opened again.
        dm().ADODS_tmpjhd.close();
        dm().ADODS_tmpjhd.open();
    }

    // Gives a null value when the product has no row in that warehouse, which the tests tell apart
    // from a quantity of 0.
    QVariant stockRow(const QString& code, const QString& warehouse) {
        return conn().scalar("select [数量] from [商品库存] where [商品编号]=:c and [收货仓库]=:w",
                             {{"c", code}, {"w", warehouse}});
    }
    // The product's own stored total, not a sum over the warehouse rows; a save has to change
    // both.
    double total(const QString& code) {
        return conn().scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
    }
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }

    // Compares with the fixture's figures, so it fits only tests in which no loan at all was
    // saved.
    void expectNothingLent() {
        EXPECT_EQ(count("借货单明细"), 0);
        EXPECT_EQ(stockRow("P1", "主仓库").toDouble(), 3);
        EXPECT_TRUE(stockRow("P2", "主仓库").isNull());
        EXPECT_EQ(total("P1"), 10);
        EXPECT_EQ(total("P2"), 8);
    }

    ScriptedUi ui;
};

TEST_F(LendingTest, ThreeLinesLeaveTheWarehouseChosenAtSaveAtThePresetPriceAndBookNoMoney) {
    // P1 is picked twice on purpose: the two picks stay separate lines of 3 and 2 and are not
    // merged into one of 5.
    scriptPicker({{"P1", "3"}, {"P1", "2"}, {"P2", "5"}});
    ui.expectMessage(kConfirm).answer(ui::Answer::Ok).icon(ui::Icon::Question);
    ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
    QString before, after;
    // Counted beforehand, so that rows already in the table do not matter; the loan must add none.
    const int cashRows = count("现金银行明细");
    withLending([&](TkhjhForm& w) {
        EXPECT_EQ(w.Edit1->text(), "普通客户");
        EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
        EXPECT_EQ(w.ComboBox2->currentIndex(), -1);
        EXPECT_EQ(w.DateEdit1->date(), QDate::currentDate());
        w.Edit1->setText("  乙客户 ");
        w.ComboBox1->setCurrentText("二号库");   // picked from the second warehouse …
        w.BitBtn1->click();
        EXPECT_EQ(dm().ADODS_tmpjhd.recordCount(), 3);
        w.ComboBox1->setCurrentText("主仓库");   // … and lent from the first
        w.ComboBox2->setCurrentText("张三");
        w.Edit2->setText(" 展会样品 ");
        // The label is read on both sides of the save: the first number belongs to this loan, the
        // second is offered for the next.
        before = w.Label2->text();
        w.BitBtn3->click();
        after = w.Label2->text();
        EXPECT_TRUE(w.Edit2->text().isEmpty());
        EXPECT_EQ(dm().ADODS_tmpjhd.recordCount(), 0);
        EXPECT_EQ(w.Edit1->text(), "  乙客户 ");   // customer, warehouse and handler stay for the next loan
        EXPECT_EQ(w.ComboBox2->currentText(), "张三");
    });
    // Cuts off the three characters "单号：" and leaves the bare number.
    const QString number = before.mid(3);
    EXPECT_EQ(number, "JH" + QDate::currentDate().toString("yyMMdd") + "0001");
    EXPECT_EQ(after, "单号：JH" + QDate::currentDate().toString("yyMMdd") + "0002");

    db::Dataset rows(&conn(), "select [客户名称],[借出日期],[单据号],[商品编号],[单价],[借出数量],[总金额],[出货仓库],"
                              "[经办人],[操作员],[备注],[规格型号],[颜色],[单位],[商品名称] from [借货单明细] order by [编号]");
    rows.open();
    ASSERT_EQ(rows.recordCount(), 3);
    // Each amount is price times quantity: 2.5 × 3 = 7.5, 2.5 × 2 = 5 and 4 × 5 = 20. The prices
    // are those given to addProduct().
    const double prices[] = {2.5, 2.5, 4}, quantities[] = {3, 2, 5}, amounts[] = {7.5, 5, 20};
    for (int i = 0; i < 3; ++i, rows.next()) {
        EXPECT_EQ(rows.fieldText("客户名称"), "乙客户");
        EXPECT_EQ(rows.fieldText("借出日期"), dateText(QDate::currentDate()));
        EXPECT_EQ(rows.fieldText("单据号"), number);
        EXPECT_EQ(rows.field("单价").toDouble(), prices[i]);
        EXPECT_EQ(rows.field("借出数量").toDouble(), quantities[i]);
        EXPECT_EQ(rows.field("总金额").toDouble(), amounts[i]);
        EXPECT_EQ(rows.fieldText("出货仓库"), "主仓库");
        EXPECT_EQ(rows.fieldText("经办人"), "张三");
        EXPECT_EQ(rows.fieldText("操作员"), "超级用户");
        EXPECT_EQ(rows.fieldText("备注"), "展会样品");
        EXPECT_EQ(rows.fieldText("规格型号"), "M6");
        EXPECT_EQ(rows.fieldText("颜色"), "红");
        EXPECT_EQ(rows.fieldText("单位"), "个");
    }
    EXPECT_EQ(stockRow("P1", "主仓库").toDouble(), -2);   // 3 − 3 − 2
    EXPECT_EQ(stockRow("P2", "主仓库").toDouble(), -5);   // a new row
    // The inserted stock row carries no price and no opening stock, only the negative quantity.
    EXPECT_EQ(conn().scalar("select [单价] from [商品库存] where [商品编号]='P2' and [收货仓库]='主仓库'").toDouble(), 0);
    EXPECT_EQ(conn().scalar("select [期初库存] from [商品库存] where [商品编号]='P2' and [收货仓库]='主仓库'").toDouble(), 0);
    // The goods were picked while 二号库 was selected, but its stock stays as it was, because the
    // warehouse at the time of saving counts.
    EXPECT_EQ(stockRow("P1", "二号库").toDouble(), 7);
    EXPECT_EQ(stockRow("P2", "二号库").toDouble(), 8);
    // The totals fall by the lent quantities: 10 − 3 − 2 = 5 and 8 − 5 = 3.
    EXPECT_EQ(total("P1"), 5);
    EXPECT_EQ(total("P2"), 3);
    EXPECT_EQ(count("单据汇总"), 0);
    EXPECT_EQ(count("现金银行明细"), cashRows);
    // 40 is the balance the fixture gave this customer; a loan adds nothing to what is owed.
    EXPECT_EQ(conn().scalar("select [我方应收金额] from [客户] where [客户名称]='乙客户'").toDouble(), 40);
}

TEST_F(LendingTest, LoansOfOneDayNumberOnAndAnotherDayStartsAtOne) {
    // One question and one success notice for each of the three saves below.
    for (int i = 0; i < 3; ++i) {
        ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
    }
    const QString day = QDate::currentDate().toString("yyMMdd");
    withLending([&](TkhjhForm& w) {
        w.Edit1->setText("乙客户");
        w.ComboBox2->setCurrentText("张三");
        putLines({{"P1", "1"}});
        w.BitBtn3->click();
        // The save before has emptied the working table, so the serial numbers can start at 1
        // again.
        putLines({{"P2", "1"}});
        EXPECT_EQ(w.Label2->text(), "单号：JH" + day + "0002");
        w.BitBtn3->click();
        w.DateEdit1->setDateText("2024-03-05");
        // The running number is counted for each loan date. A day without loans starts at 0001,
        // although today is already at 0002.
        EXPECT_EQ(w.Label2->text(), "单号：JH2403050001");
        putLines({{"P1", "1"}});
        w.BitBtn3->click();
    });
    // The inner query fixes the order of the rows that group_concat joins, so the result shows the
    // order of saving.
    EXPECT_EQ(conn().scalar("select group_concat([单据号]) from (select [单据号] from [借货单明细] order by [编号])").toString(),
              "JH" + day + "0001,JH" + day + "0002,JH2403050001");
    EXPECT_EQ(conn().scalar("select [借出日期] from [借货单明细] where [单据号]='JH2403050001'").toString(), "2024-03-05");
}

TEST_F(LendingTest, EachRefusalOfTheSaveComesInOrderAndLendsNothing) {
    struct Case {
        const char* name;
        std::function<void(TkhjhForm&)> spoil;
        QString message;
        bool withLines = true;
    };
    // The cases follow the order of the checks. Three of them spoil two things at once, and the
    // message expected shows which check comes first: lines before customer, warehouse before
    // handler, handler before an unknown customer.
    const std::vector<Case> cases = {
        {"no line, also no customer", [](TkhjhForm& w) { w.Edit1->clear(); }, "单据中没有业务发生不能保存！", false},
        {"customer blank", [](TkhjhForm& w) { w.Edit1->setText("   "); }, "客户名称不能为空！"},
        {"no warehouse, also no handler",
         [](TkhjhForm& w) {
             w.ComboBox1->setCurrentIndex(-1);
             w.ComboBox2->setCurrentIndex(-1);
         },
         "出货仓库不能为空！"},
        {"no handler, also unknown customer",
         [](TkhjhForm& w) {
             w.ComboBox2->setCurrentIndex(-1);
             w.Edit1->setText("丙客户");
         },
         "经办人不能为空！"},
        {"unknown customer", [](TkhjhForm& w) { w.Edit1->setText("丙客户"); }, "客户名称不正确，请重新输入！"},
        {"product deleted since it was picked",
         [this](TkhjhForm&) { conn().exec("delete from [商品信息] where [商品编号]='P2'"); },
         "商品编号为“P2”的商品已不存在，不能借出！"},
    };
    // The database is set up once for the whole test, and the last case deletes P2 from it. A new
    // case that needs P2 has to go before that one.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The confirmation is not scripted, since each of these refusals comes before the question
        // is asked.
        ui.expectMessage(c.message).icon(ui::Icon::Error);
        withLending([&](TkhjhForm& w) {
            w.Edit1->setText("乙客户");
            w.ComboBox2->setCurrentText("张三");
            if (c.withLines) putLines({{"P1", "3"}, {"P2", "5"}});
            // Runs after the valid entries are made, so that nothing is wrong but what the case
            // itself names.
            c.spoil(w);
            w.BitBtn3->click();
            EXPECT_EQ(dm().ADODS_tmpjhd.recordCount(), c.withLines ? 2 : 0);   // the lines wait for a mend
        });
        ui.verify();
        EXPECT_EQ(count("借货单明细"), 0);
        EXPECT_EQ(stockRow("P1", "主仓库").toDouble(), 3);
        EXPECT_TRUE(stockRow("P2", "主仓库").isNull());
        EXPECT_EQ(total("P1"), 10);
    }
}

TEST_F(LendingTest, CancellingTheConfirmationLendsNothing) {
    ui.expectMessage(kConfirm).answer(ui::Answer::Cancel);
    withLending([&](TkhjhForm& w) {
        w.Edit1->setText("乙客户");
        w.ComboBox2->setCurrentText("张三");
        putLines({{"P1", "3"}, {"P2", "5"}});
        w.BitBtn3->click();
        // The lines stay in the working table, so the operator can still change the loan or save
        // it later.
        EXPECT_EQ(dm().ADODS_tmpjhd.recordCount(), 2);
    });
    expectNothingLent();
}

TEST_F(LendingTest, AFailureInTheMiddleOfTheSaveLeavesNothingWritten) {
    // The stock row insert of the last line is refused, after every loan line and the first stock change.
    conn().exec("create trigger [refuse_stock] before insert on [商品库存] begin select raise(abort, '磁盘已满'); end");
    // P1 already has a row in 主仓库, which is only updated; P2 has none there, so its insert sets
    // off the trigger.
    ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
    ui.expectMessageContaining("磁盘已满").icon(ui::Icon::Error);
    withLending([&](TkhjhForm& w) {
        w.Edit1->setText("乙客户");
        w.ComboBox2->setCurrentText("张三");
        putLines({{"P1", "3"}, {"P2", "5"}});
        w.BitBtn3->click();
        EXPECT_EQ(dm().ADODS_tmpjhd.recordCount(), 2);
        // No loan was stored, so the number on show is still free and stays.
        EXPECT_EQ(w.Label2->text(), "单号：JH" + QDate::currentDate().toString("yyMMdd") + "0001");
    });
    // P1 back at 3 in 主仓库 shows that the stock change made before the failure was undone together
    // with the loan lines.
    expectNothingLent();
}

TEST_F(LendingTest, LeavingWithLinesAsksAndActsOnTheAnswer) {
    // `answer` stands for the button pressed in the question: 1 to 3 for BitBtn1 to BitBtn3, 0 for
    // closing it without a button. Closing it counts as staying.
    struct Case {
        const char* name;
        int answer;
        bool closes;
        int loanLines;
    };
    const Case cases[] = {{"save", 1, true, 2}, {"leave without saving", 2, true, 0}, {"stay", 3, false, 0},
                          {"closed question", 0, false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The "save" case leaves two loan lines behind, which would spoil the counts of the cases
        // after it.
        conn().exec("delete from [借货单明细]");
        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            EXPECT_EQ(q.Label1->text(), "所选商品还未保存，是否保存？");
            if (c.answer == 1) q.BitBtn1->click();
            else if (c.answer == 2) q.BitBtn2->click();
            else if (c.answer == 3) q.BitBtn3->click();
            else q.reject();
        });
        if (c.answer == 1) ui.expectMessage(kConfirm).answer(ui::Answer::Ok);   // and no success notice
        bool open = false;
        withLending([&](TkhjhForm& w) {
            w.Edit1->setText("乙客户");
            w.ComboBox2->setCurrentText("张三");
            putLines({{"P1", "1"}, {"P2", "1"}});
            w.BitBtn4->click();
            // Read inside the steps, because withLending() closes a window that is still open as
            // soon as they end.
            open = w.isVisible();
        });
        ui.verify();
        EXPECT_EQ(open, !c.closes);
        EXPECT_EQ(count("借货单明细"), c.loanLines);
    }
}

TEST_F(LendingTest, LeavingToSaveStaysOpenWhenACheckRefuses) {
    ui.onModal<TbcxwForm>([](TbcxwForm& q) { q.BitBtn1->click(); });
    ui.expectMessage("经办人不能为空！");
    bool open = false;
    withLending([&](TkhjhForm& w) {
        // No handler is chosen, while customer and warehouse keep the values the window opens
        // with, so the handler check is the one that refuses.
        putLines({{"P1", "1"}});
        w.BitBtn4->click();
        open = w.isVisible();
    });
    EXPECT_TRUE(open);
    EXPECT_EQ(count("借货单明细"), 0);
}

TEST_F(LendingTest, TheCustomerComesFromThePickerWithCodeTen) {
    // The script picks 乙客户 because the window opens with 普通客户; an unchanged field would not pass.
    ui.onModal<TxzkhForm>([](TxzkhForm& f) {
        EXPECT_EQ(f.CallerCode, 10);
        ASSERT_TRUE(f.dataset().locate("客户名称", "乙客户"));
        f.BitBtn3->click();
    });
    withLending([](TkhjhForm& w) {
        w.SpeedButton1->click();
        EXPECT_EQ(w.Edit1->text(), "乙客户");
    });
}

TEST_F(LendingTest, ACustomerCreatedFromThePickerComesBackAndCanBorrow) {
    // This window opens from within the picker scripted below it, so it closes first and the
    // picker then hands the new customer on.
    ui.onModal<TkhszsForm>([](TkhszsForm& e) {
        EXPECT_EQ(e.PartyEditCallerCode, 11);
        e.Edit1->setText("新客户");
        e.BitBtn1Click();
    });
    ui.onModal<TxzkhForm>([](TxzkhForm& f) { f.BitBtn1Click(); });
    ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    withLending([&](TkhjhForm& w) {
        w.SpeedButton1->click();
        EXPECT_EQ(w.Edit1->text(), "新客户");
        // Saving checks that the customer is known, so a successful loan proves that the new one
        // was really stored.
        w.ComboBox2->setCurrentText("张三");
        putLines({{"P1", "1"}});
        w.BitBtn3->click();
    });
    EXPECT_EQ(conn().scalar("select [客户名称] from [借货单明细]").toString(), "新客户");
}

TEST_F(LendingTest, AddingProductsWithoutAWarehouseIsRefused) {
    ui.expectMessage("借货仓库不能为空！").icon(ui::Icon::Error);
    withLending([](TkhjhForm& w) {
        w.ComboBox1->setCurrentIndex(-1);
        w.BitBtn1->click();   // no picker is shown: the script has none
    });
}

TEST_F(LendingTest, ChangingAndDeletingLinesOfTheOpenLoan) {
    ui.onModal<TkhjhxgspForm>([](TkhjhxgspForm& d) {
        EXPECT_EQ(d.Label11->text(), "P2");
        EXPECT_EQ(d.Label17->text(), "8");   // the product's total stock
        EXPECT_EQ(d.Edit1->text(), "5");
        d.Edit1->setText("6.5");
        d.BitBtn1->click();
    });
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
    withLending([&](TkhjhForm& w) {
        // Three lines, the first and last of the same product, so that the result shows which P1
        // line was deleted.
        putLines({{"P1", "3"}, {"P2", "5"}, {"P1", "1"}});
        // Record numbers start at 1, so this is the P2 line; the buttons act on the current
        // record.
        dm().ADODS_tmpjhd.setRecNo(2);
        w.SpeedButton2->click();
        EXPECT_EQ(dm().ADODS_tmpjhd.field("数量").toDouble(), 6.5);
        dm().ADODS_tmpjhd.setRecNo(1);
        w.SpeedButton3->click();
    });
    const auto lines = conn().scalar("select group_concat([序号] || ':' || [商品编号] || ':' || [数量], ' ') from [临时借货单]");
    // From 1:P1:3, 2:P2:5 and 3:P1:1 the second becomes 6.5 and the first is deleted. The
    // remaining two are numbered again from 1, without a gap.
    EXPECT_EQ(lines.toString(), "1:P2:6.5 2:P1:1.0");
}

TEST_F(LendingTest, TheLoanNotePrintsTheOpenLinesWithTheShownNumber) {
    ui.expectMessage("客户名称不能为空！").icon(ui::Icon::Error);
    TVornPreview* preview = nullptr;
    withLending([&](TkhjhForm& w) {
        w.Edit1->setText(" ");
        // The blank in the customer field counts as empty, so the one scripted message is used up
        // here and no note is made.
        w.SpeedButton4->click();   // refused
        w.Edit1->setText(" 乙客户 ");
        w.ComboBox2->setCurrentText("张三");
        w.Edit2->setText("样品");
        putLines({{"P1", "3"}, {"P2", "5"}});
        w.SpeedButton4->click();
        // The preview is not scripted as a modal window. It is looked for after the click, both
        // among the top-level windows and among the children of the lending window.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
        for (TVornPreview* child : w.findChildren<TVornPreview*>()) preview = child;
    });
    ASSERT_NE(preview, nullptr);
    const report::Page& page = preview->document().pages[0];
    EXPECT_EQ(page.textsOf("QRLabel23"), QStringList{"JH" + QDate::currentDate().toString("yyMMdd") + "0001"});
    EXPECT_EQ(page.textsOf("QRLabel27"), QStringList{"乙客户"});
    // The contact is not entered in the window; it comes from the customer's record in the
    // fixture.
    EXPECT_EQ(page.textsOf("QRLabel28"), QStringList{"王五"});
    EXPECT_EQ(page.textsOf("QRDBText6"), (QStringList{"3", "5"}));
    // The sum of the printed quantities, 3 + 5.
    EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{"8"});
    EXPECT_EQ(page.textsOf("QRLabel40"), QStringList{"样品"});
    EXPECT_EQ(count("借货单明细"), 0);   // printing saves nothing
}

TEST_F(LendingTest, TheManagementWindowIsGuardedByItsRight) {
    // Replaces the super user set by SetUp(). No window is scripted, because the refusal comes
    // before one opens.
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行客户借货管理！").icon(ui::Icon::Error);
    mainForm().runCommand("客户借货管理");
}

}  // namespace

// Esc leaves the lending window open with its lines; the close box takes the way of "退出", with its question.
TEST_F(LendingTest, EscapeDoesNothingAndTheCloseBoxAsksAboutTheLines) {
    int asked = 0;
    withLending([&](TkhjhForm& w) {
        // The window has to be the active one for the key press to reach it as it would from the
        // keyboard.
        ASSERT_TRUE(realevents::showActive(w));
        putLines({{"P1", "2"}});
        // The question is not scripted yet at this point, so Esc must close nothing and ask
        // nothing.
        QTest::keyClick(w.Edit2, Qt::Key_Escape);
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(dm().ADODS_tmpjhd.recordCount(), 1);

        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            q.BitBtn3->click();   // 取消: stays
        });
        // False means the window refused to close, which is the effect of the answer to stay.
        EXPECT_FALSE(realevents::pressCloseBox(w));
        EXPECT_TRUE(w.isVisible());
        ui.onModal<TbcxwForm>([&](TbcxwForm& q) {
            ++asked;
            q.BitBtn2->click();   // 否: leaves without saving
        });
        realevents::pressCloseBox(w);
        EXPECT_FALSE(w.isVisible());
    });
    ui.verify();
    // Both presses of the close box asked and Esc did not, which makes two.
    EXPECT_EQ(asked, 2);
    expectNothingLent();
}
