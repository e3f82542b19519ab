/*
 * Drives the retail counter by simulated keys and clicks and checks the outcome in the window, in
 * the database and on the printed receipt. A modal window holds up its caller until it closes, so
 * each test queues its dialog handlers and message answers first and then clicks the button that
 * needs them; the counter's own steps run the same way, inside a handler. The lines being sold sit
 * in one working table, which the window, its dataset and the tests' direct queries share.
 * Checking out or holding turns those lines into a stored document under a daily number, and the
 * tests compare documents, stock, cash and registered numbers before and after. Test methods click
 * buttons by their field names, so the meaning of each button shows in the messages and effects
 * expected around it.
 */
#include <QApplication>
#include <QGroupBox>
#include <QTest>

#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "data/money.h"
#include "master/xzkh.h"
#include "sales/registration.h"
#include "sales/fk.h"
#include "ui/forms.h"
#include "sales/jg.h"
#include "sales/posxs.h"
#include "sales/posxsreport.h"
#include "sales/retailsale.h"
#include "salesfixture.h"

namespace {

// A working line as the tests compare it.
struct Line {
    int serial;
    QString code;
    double quantity, amount;
    // Compares the doubles exactly, so an expected amount must be the very value stored. The
    // serial takes part too, which makes each comparison a check of order and numbering as well.
    bool operator==(const Line&) const = default;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Line.
// Without it a failed comparison would print raw bytes instead of the values.
void PrintTo(const Line& l, std::ostream* os) {
    *os << "{" << l.serial << " " << l.code.toStdString() << " " << l.quantity << " " << l.amount << "}";
}

// The retail counter over the sales fixture, with P4 小件 at 0.125. Codes are typed as keys and confirmed
// with Enter, as a scanner does.
class RetailTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        // 0.125 has an exact binary form, so one piece falls precisely halfway between 0.12 and
        // 0.13 and shows which way a half cent is rounded.
        addProduct("P4", "小件", 0.125, 0);
        forms::get<TuserinfoForm>().CompanyName = "示例贸易公司";
    }

    // Queues the steps first and then runs the menu opener, so they execute while the counter is
    // open. The steps have to close the window themselves at the end, with BitBtn8 or close(), for
    // the opener to return.
    void withRetail(const std::function<void(TposxsForm&)>& steps) {
        ui.onModal<TposxsForm>([steps](TposxsForm& w) { steps(w); });
        app::runOpener("POS销售");
    }

    // A null quantity leaves the quantity field as the window set it, while an empty but non-null
    // one, as in scan(w, "P1", ""), really blanks it. The keys go into whatever the code field
    // already holds, so a caller must clear a refused code unless it is still selected.
    static void scan(TposxsForm& w, const QString& code, const QString& quantity = {}) {
        if (!quantity.isNull()) w.Edit3->setText(quantity);
        w.Edit2->setFocus();
        QTest::keyClicks(w.Edit2, code);
        QTest::keyClick(w.Edit2, Qt::Key_Return);
    }

    // The payment dialog: checks the due amount, tenders `tendered` (empty keeps it) and confirms.
    void scriptPayment(double due, const QString& tendered = {}, double change = 0) {
        // Captures by copy, because the handler runs long after scriptPayment has returned and its
        // parameters are gone.
        ui.onModal<TfkForm>([=](TfkForm& d) {
            EXPECT_EQ(d.PaymentConfirmed, 0);
            EXPECT_EQ(d.CurrencyEdit1->value(), due);
            // The tendered amount starts out equal to the amount due, so the change starts at 0
            // and a bare Enter pays the exact sum.
            EXPECT_EQ(d.CurrencyEdit2->value(), due);
            EXPECT_EQ(d.CurrencyEdit3->value(), 0);
            if (!tendered.isEmpty()) {
                d.CurrencyEdit2->setText(tendered);
                EXPECT_EQ(d.CurrencyEdit3->value(), change);
            }
            QTest::keyClick(d.CurrencyEdit2, Qt::Key_Return);
        });
    }
    void scriptResume(const std::function<void(TjgForm&)>& steps) { ui.onModal<TjgForm>(steps); }

    // Reads the table through the connection and not through the grid, so it proves what is stored
    // and not just what is displayed.
    std::vector<Line> workingLines() {
        std::vector<Line> out;
        for (const WorkingLine& l : ReadWorkingLines(conn(), WorkingTable::SaleLines))
            out.push_back({l.serial, l.productCode, l.quantity, l.amount});
        return out;
    }
    // A held sale is known by its blank customer. Checking it out fills the customer in, which
    // drops it from this count without any row being deleted.
    int heldCount() {
        return conn().scalar("select count(*) from [单据汇总] where [客户名称]='' and [业务类型]='商品销售'").toInt();
    }
    // Adds detail rows and header rows: a stored sale with one line gives 1 + 1 = 2, and 0 proves
    // that neither half was left behind.
    int rowsOf(const QString& number) {
        return conn().scalar("select count(*) from [单据明细] where [单据号]=:n", {{"n", number}}).toInt() +
               conn().scalar("select count(*) from [单据汇总] where [单据号]=:n", {{"n", number}}).toInt();
    }
    // The day's part of a number: 3 February 2024 gives XS240203, and a four-digit counter
    // follows, as in XS2402030001.
    QString prefix() const { return "XS" + QDate::currentDate().toString("yyMMdd"); }

    // The order of allWidgets() says nothing about age, so a preview counts as new when it has not
    // been returned before. One call remembers one preview; calling after each checkout keeps the
    // answer unambiguous. Returns null when there is no unseen preview.
    TVornPreview* newestPreview() {
        TVornPreview* found = nullptr;
        for (QWidget* top : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(top); p && !seen_.contains(p)) found = p;
        if (found) seen_ << found;
        return found;
    }
    // Used for comparison only; the pointers are never followed.
    QList<TVornPreview*> seen_;
};

// ---- opening

TEST_F(RetailTest, TheOpenerPreparesANewSaleAndEmptiesLeftoverLines) {
    addWorkingLine(1, "P1", 40, 1, 1, 40);   // left by the sales window
    // With 0007 registered for today, the next number to show is 0008.
    conn().exec("insert into [销售单号] values(:d,:n)", {{"d", today()}, {"n", QString(prefix() + "0007")}});
    for (int i = 0; i < 2; ++i)
        withRetail([&](TposxsForm& w) {
            EXPECT_EQ(w.windowTitle(), "零售销售");
            EXPECT_EQ(w.Edit1->text(), "普通客户");
            EXPECT_EQ(w.Edit3->text(), "1.0000");
            EXPECT_EQ(w.ComboBox1->currentText(), "主仓库");
            EXPECT_EQ(w.ComboBox2->currentIndex(), -1);
            EXPECT_EQ(w.Label12->text(), "超级用户");
            EXPECT_EQ(w.Label11->text(), "0.00");
            EXPECT_EQ(w.ShownNumber(), prefix() + "0008");   // shown, not reserved: the same both times
            EXPECT_EQ(w.ResumedSale, 0);
            // The line put in before opening is gone, so a new sale can't inherit goods from
            // another window.
            EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.recordCount(), 0);
            EXPECT_TRUE(w.DBGrid1->isColumnHidden("商品编号"));
            EXPECT_EQ(w.focusWidget(), w.Edit2);
            w.BitBtn8->click();
        });
    // Still just the row inserted above: opening the counter twice registered nothing.
    EXPECT_EQ(count("销售单号"), 1);
}

// ---- code entry and the total

TEST_F(RetailTest, CodesBecomeLinesAndTheTotalIsTheSumOfTheLinesAfterEveryChange) {
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
    // Answers the line dialog opened further down by BitBtn2. Its initial quantity of 3 and code
    // P1 prove that the dialog was loaded from the current row.
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.Edit1->text(), "3");
        EXPECT_EQ(d.Label11->text(), "P1");
        d.Edit1->setText("1");
        d.BitBtn1->click();
    });
    withRetail([&](TposxsForm& w) {
        scan(w, "P4");                       // 0.125 × 1: the line 0.12, the total too
        EXPECT_EQ(w.Label11->text(), "0.12");
        scan(w, "  P1 ", "3");               // blanks around the code; quantity 3
        EXPECT_EQ(w.Label11->text(), "120.12");
        EXPECT_EQ(w.Edit2->text(), "");
        EXPECT_EQ(w.Edit3->text(), "1.0000");
        EXPECT_EQ(w.focusWidget(), w.Edit2);
        scan(w, "P1", "");                   // the same code again: a second line; empty quantity is 1
        EXPECT_EQ(w.Label11->text(), "160.12");
        scan(w, "P3", "-2");                 // a negative line lowers the total
        EXPECT_EQ(w.Label11->text(), "150.12");
        EXPECT_EQ(workingLines(), (std::vector<Line>{{1, "P4", 1, 0.12}, {2, "P1", 3, 120}, {3, "P1", 1, 40},
                                                     {4, "P3", -2, -10}}));

        // The buttons act on the dataset's current row, which counts from 0, so row 1 is the line
        // with serial 2. Changing it from 3 to 1 brings the total to 0.12 + 40 + 40 − 10 = 70.12.
        korvexsDMForm().ADODS_tmpxsd.setCurrentRow(1);
        w.BitBtn2->click();                  // line 2 changed to 1 × 40
        EXPECT_EQ(w.Label11->text(), "70.12");
        korvexsDMForm().ADODS_tmpxsd.setCurrentRow(0);
        w.BitBtn3->click();                  // line 1 deleted, the rest renumbered
        EXPECT_EQ(w.Label11->text(), "70.00");
        EXPECT_EQ(workingLines(), (std::vector<Line>{{1, "P1", 1, 40}, {2, "P1", 1, 40}, {3, "P3", -2, -10}}));
        // Recomputes the total from the stored lines, so the label is checked against the table
        // and not just against a literal.
        EXPECT_EQ(w.Label11->text(), FormatFixed(RetailTotal(ReadWorkingLines(conn(), WorkingTable::SaleLines)), 2));
        ui.expectMessage("是否要删除全部商品信息？").answer(ui::Answer::Ok);
        w.BitBtn4->click();
        EXPECT_EQ(w.Label11->text(), "0.00");
        EXPECT_TRUE(workingLines().empty());
        w.BitBtn8->click();
    });
    // Adding, changing and deleting lines touches the working table alone; no document header
    // appears until a sale is held or checked out.
    EXPECT_EQ(count("单据汇总"), 0);
}

TEST_F(RetailTest, PickedLinesJoinTheCodesAndADoubleClickChangesALine) {
    withRetail([&](TposxsForm& w) {
        scan(w, "P3");
        // Picking goods needs a warehouse. Without one the request is refused before any picking
        // dialog opens, and the focus moves to the field to be filled.
        w.ComboBox1->setCurrentIndex(-1);
        ui.expectMessage("出货仓库不能为空！").icon(ui::Icon::Error);
        w.BitBtn1->click();
        ui.verify();
        EXPECT_EQ(w.focusWidget(), w.ComboBox1);
        w.ComboBox1->setCurrentIndex(0);
        scriptAddItems({{"P1", "2", "", "0.9"}});   // 2 × 40 × 0.9 = 72, after the scanned line
        w.BitBtn1->click();
        EXPECT_EQ(workingLines(), (std::vector<Line>{{1, "P3", 1, 5}, {2, "P1", 2, 72}}));
        EXPECT_EQ(w.Label11->text(), "77.00");
        // The dialog shows the discount as 0.90. Setting it to 1 lifts the line from 72 to 2 × 40
        // = 80, and the total to 5 + 80 = 85.
        ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
            EXPECT_EQ(d.Edit2->text(), "0.90");
            d.Edit2->setText("1");
            d.BitBtn1->click();
        });
        korvexsDMForm().ADODS_tmpxsd.setCurrentRow(1);
        // Emits the grid's signal directly instead of simulating the mouse, so the row to edit is
        // made current beforehand.
        Q_EMIT w.DBGrid1->cellDoubleClicked(1, 1);
        EXPECT_EQ(w.Label11->text(), "85.00");
        // A line is still there, yet no save question is scripted: close() is expected to go
        // without one, whereas BitBtn8 asks when lines remain.
        w.close();
    });
}

TEST_F(RetailTest, AnUnknownCodeOrAQuantityThatIsNoNumberBeginsNoLine) {
    struct Case {
        const char* code;
        const char* quantity;
        const char* message;
    };
    // The first case has a valid quantity, so the code alone is at fault. 99999999999 is just
    // under the limit for a quantity but 40 times it is far above the limit, so the product is
    // refused; 100000000000 equals the limit and is refused as a quantity, since the value must be
    // smaller.
    const Case cases[] = {
        {"NOPE", "1.0000", "仓库里没有所查询的商品信息，请重新录入！"},
        {"P1", "-", "“-”不是有效的数量！"},
        {"P1", ".", "“.”不是有效的数量！"},
        {"P1", "1.2.3", "“1.2.3”不是有效的数量！"},
        // within the bound, but 40 times it is not: refused as the line dialog refuses it, at the first Enter
        {"P1", "99999999999", "单价与数量的乘积过大，无法计算金额！"},
        {"P1", "99999999999", "单价与数量的乘积过大，无法计算金额！"},   // and again at the second Enter
        {"P1", "100000000000", "数量超出范围：数值的绝对值必须小于100000000000！"},
    };
    withRetail([&](TposxsForm& w) {
        // One good line stands in the table throughout, so each refusal also has to leave existing
        // lines and their total of 5.00 alone.
        scan(w, "P3");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.quantity);
            ui.expectMessage(QString::fromUtf8(c.message));
            // A refused code stays in the field, so it is removed here before the next one is
            // typed.
            w.Edit2->clear();
            scan(w, c.code, c.quantity);
            // Verifying inside the loop ties each message to its own case; a missing one can't be
            // made up for by a later round.
            ui.verify();
            EXPECT_EQ(workingLines(), (std::vector<Line>{{1, "P3", 1, 5}}));
            EXPECT_EQ(w.Label11->text(), "5.00");
        }
        // Puts back a valid quantity, so that the blank code is the sole reason why nothing
        // happens.
        w.Edit3->setText("1");
        w.Edit2->clear();
        scan(w, "   ");                      // blanks only: nothing at all
        EXPECT_EQ(workingLines().size(), 1u);
        // Seven cases gave seven messages, so the blank code added none.
        EXPECT_EQ(ui.texts().size(), 7);
        w.close();
    });
}

// The refused code is left selected in the field, so the next code typed replaces it.
TEST_F(RetailTest, AnUnknownCodeIsLeftSelectedAndTheNextCodeReplacesIt) {
    withRetail([&](TposxsForm& w) {
        ui.expectMessage(QStringLiteral("仓库里没有所查询的商品信息，请重新录入！")).icon(ui::Icon::Warning);
        scan(w, "9999");
        ui.verify();
        EXPECT_EQ(w.focusWidget(), w.Edit2);
        EXPECT_EQ(w.Edit2->selectedText(), "9999");
        // Typed without clearing the field first: had the selection been lost, the field would
        // hold 9999P3 and no line would be found.
        QTest::keyClicks(w.Edit2, "P3");
        QTest::keyClick(w.Edit2, Qt::Key_Return);
        EXPECT_EQ(workingLines(), (std::vector<Line>{{1, "P3", 1, 5}}));
        EXPECT_EQ(w.Edit2->text(), "");
        w.close();
    });
}

// ---- checkout

TEST_F(RetailTest, CheckoutStoresPostsAndPrintsThenStartsTheNextSale) {
    // The lines below add up to 80 + 37.5 − 30 = 87.5, so 100 tendered gives 12.5 change.
    scriptPayment(87.5, "100", 12.5);
    QString shown, after;
    TVornPreview* receipt = nullptr;
    withRetail([&](TposxsForm& w) {
        w.Edit1->setText("甲客户");
        w.ComboBox2->setCurrentText("张三");
        w.Edit4->setText(" 门店 ");
        scan(w, "P1", "2");          // 80, from a stock row of 10
        scan(w, "P2", "1.5");        // 37.5, no stock row in 主仓库
        scan(w, "P3", "-6");         // −30: the goods come back
        // The number must be read before the checkout, because the window moves on to the next one
        // as soon as the sale is stored.
        shown = w.ShownNumber();
        w.BitBtn7->click();
        // Fetched right after the checkout, while this receipt is the one unseen preview. The
        // pointer is used again once the counter has closed.
        receipt = newestPreview();
        after = w.ShownNumber();
        EXPECT_EQ(w.Label11->text(), "0.00");
        EXPECT_EQ(w.Edit4->text(), "");
        EXPECT_EQ(w.ResumedSale, 0);
        EXPECT_TRUE(workingLines().empty());
        EXPECT_EQ(w.Edit1->text(), "甲客户");     // customer, warehouse and handler stay
        EXPECT_EQ(w.ComboBox2->currentText(), "张三");
        EXPECT_EQ(w.focusWidget(), w.Edit2);
        w.BitBtn8->click();
    });
    EXPECT_EQ(shown, prefix() + "0001");
    EXPECT_EQ(after, prefix() + "0002");
    const TradeHeader h = ReadTradeHeader(conn(), shown);
    EXPECT_EQ(h.state, "已审核");
    EXPECT_EQ(h.date, today());
    EXPECT_EQ(h.party, "甲客户");
    EXPECT_EQ(h.warehouse, "主仓库");
    EXPECT_EQ(h.due, 87.5);
    // The payment recorded is the amount due, not the 100 handed over; the cash balance below
    // likewise rises by 87.5 and not by 100.
    EXPECT_EQ(h.paid, 87.5);
    EXPECT_EQ(h.debt, 0);
    EXPECT_EQ(h.handler, "张三");
    EXPECT_EQ(h.operatorName, "超级用户");
    // The remark was typed with a blank on either side and is stored trimmed.
    EXPECT_EQ(h.remark, "门店");
    EXPECT_EQ(h.salesType, "商品销售付款");
    EXPECT_EQ(count("单据明细"), 3);
    EXPECT_EQ(count("销售单号"), 1);
    EXPECT_EQ(receivable(), 50);   // no debt
    EXPECT_EQ(cash(), 1087.5);
    EXPECT_EQ(cashRows(), 1);
    EXPECT_EQ(conn().scalar("select [备注] from [现金银行明细] where [单据类型]='商品销售'").toString(), "门店");
    // The totals hold stock, sold quantity and sold amount. P1 goes from 10 to 8; P2 had nothing
    // and falls to −1.5, since missing stock does not stop a sale; the returned P3 raises stock by
    // 6 and lowers the sold figures.
    EXPECT_EQ(totals("P1"), (Totals{8, 2, 80}));
    EXPECT_EQ(totals("P2"), (Totals{-1.5, 1.5, 37.5}));
    EXPECT_EQ(totals("P3"), (Totals{6, -6, -30}));
    EXPECT_EQ(stockRow("P1").toDouble(), 8);
    EXPECT_EQ(stockRow("P2").toDouble(), -1.5);
    EXPECT_EQ(stockRow("P3").toDouble(), 6);

    // Stops the test here on null, because the next line follows the pointer.
    ASSERT_NE(receipt, nullptr);
    const report::Page& page = receipt->document().pages.at(0);
    // The roll is 58 mm wide and 60 mm long plus 6 mm for each line: 3 × 6 + 60 = 78.
    EXPECT_EQ(page.sizeMm, QSizeF(58, 78));
    EXPECT_EQ(page.textsOf("QRLabel11"), QStringList{"￥87.50"});
    EXPECT_EQ(page.textsOf("QRLabel14"), QStringList{shown});
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"螺丝", "螺母", "垫片"}));
    EXPECT_EQ(page.textsOf("QRDBText4"), (QStringList{"2", "1.5", "-6"}));
}

// Two pieces sold and two taken back give 2 × 5 − 2 × 5 = 0. The payment dialog still appears with
// 0 due and the sale is stored, but no cash entry is made and the balance does not move.
TEST_F(RetailTest, ASaleThatAddsUpToNothingIsPostedWithoutCash) {
    scriptPayment(0);
    withRetail([&](TposxsForm& w) {
        w.ComboBox2->setCurrentText("张三");
        scan(w, "P3", "2");
        scan(w, "P3", "-2");
        w.BitBtn7->click();
        w.BitBtn8->click();
    });
    EXPECT_EQ(count("单据汇总"), 1);
    EXPECT_EQ(cashRows(), 0);
    EXPECT_EQ(cash(), 1000);
    EXPECT_EQ(totals("P3"), (Totals{0, 0, 0}));
}

// Each case starts from a sale that would pass and spoils one field, so the message can have just
// one cause. No payment is scripted in the loop, because these checks come before the payment
// dialog.
TEST_F(RetailTest, EachRefusalOfTheCheckoutWritesNothing) {
    struct Case {
        const char* name;
        std::function<void(TposxsForm&)> spoil;
        const char* message;
    };
    const std::vector<Case> cases = {
        {"customer empty", [](TposxsForm& w) { w.Edit1->setText("  "); }, "客户名称不能为空！"},
        {"warehouse empty", [](TposxsForm& w) { w.ComboBox1->setCurrentIndex(-1); }, "仓库名称不能为空！"},
        {"handler empty", [](TposxsForm& w) { w.ComboBox2->setCurrentIndex(-1); }, "经办人不能为空！"},
        {"customer unknown", [](TposxsForm& w) { w.Edit1->setText("乙客户"); }, "客户名称不正确，请重新输入！"},
    };
    withRetail([&](TposxsForm& w) {
        // The handler is blank too at this point, so the message also shows that the check for
        // lines precedes the check for a handler.
        ui.expectMessage("单据中没有业务发生不能保存！").icon(ui::Icon::Error);
        w.BitBtn7->click();
        scan(w, "P1");
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            w.Edit1->setText("普通客户");
            w.ComboBox1->setCurrentIndex(0);
            w.ComboBox2->setCurrentText("张三");
            c.spoil(w);
            ui.expectMessage(QString::fromUtf8(c.message)).icon(ui::Icon::Error);
            w.BitBtn7->click();
            ui.verify();
        }
        w.ComboBox2->setCurrentText("张三");
        w.Edit1->setText("普通客户");
        // the payment cancelled with Esc, then a tendered amount below the amount due refused
        ui.onModal<TfkForm>([](TfkForm& d) { QTest::keyClick(d.CurrencyEdit2, Qt::Key_Escape); });
        w.BitBtn7->click();
        ui.onModal<TfkForm>([this](TfkForm& d) {
            d.CurrencyEdit2->setText("39.99");
            // An exact comparison works because the dialog rounds the change; plain 39.99 − 40 in
            // doubles is not exactly −0.01.
            EXPECT_EQ(d.CurrencyEdit3->value(), -0.01);
            ui.expectMessage("付款金额不能小于应付金额！");
            QTest::keyClick(d.CurrencyEdit2, Qt::Key_Return);
            // A refused amount leaves the dialog open and unconfirmed so that it can be corrected;
            // BitBtn2 then cancels it, and the lines stay with the counter.
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.PaymentConfirmed, 0);
            d.BitBtn2->click();
        });
        w.BitBtn7->click();
        EXPECT_EQ(workingLines().size(), 1u);
        w.close();
    });
    expectNothingWritten();
}

// ---- hold and resume

TEST_F(RetailTest, AHeldSaleComesBackInCodeOrderAndIsCheckedOutUnderItsNumber) {
    ui.expectMessage("确定挂单吗？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
    ui.expectMessage("恭喜，挂单成功！").icon(ui::Icon::Warning);
    QString held;
    // Captures by reference because the held number is not known yet; it is filled in below before
    // the list opens.
    scriptResume([&](TjgForm& d) {
        auto& list = korvexsDMForm().ADODS_tmpgzd;
        ASSERT_EQ(list.recordCount(), 1);
        EXPECT_EQ(list.fieldText("单据号"), held);
        // The names are joined in code order, P1, P2, P3, although P3 was scanned first, and each
        // is followed by a blank.
        EXPECT_EQ(list.fieldText("商品名称"), "螺丝 螺母 垫片 ");
        EXPECT_EQ(list.fieldText("备注"), "稍后来取");
        EXPECT_EQ(d.focusWidget(), d.DBGrid1);
        QTest::keyClick(d.DBGrid1, Qt::Key_Return);   // Enter on the list takes it up
    });
    // Payment follows the deletion of the P3 line, so 120 − 10 = 110 is due.
    scriptPayment(110);
    withRetail([&](TposxsForm& w) {
        w.ComboBox2->setCurrentText("张三");
        w.Edit4->setText("稍后来取");
        scan(w, "P3", "2");   // C, A, B by code
        scan(w, "P1");
        scan(w, "P2", "2.8");
        held = w.ShownNumber();
        w.BitBtn5->click();
        EXPECT_TRUE(workingLines().empty());
        EXPECT_EQ(w.Label11->text(), "0.00");
        EXPECT_EQ(w.Edit4->text(), "");
        // Holding registers 0001, so the fresh sale shows 0002.
        EXPECT_EQ(w.ShownNumber(), prefix() + "0002");
        EXPECT_EQ(w.ResumedSale, 0);

        w.BitBtn6->click();
        // The lines come back sorted by code and numbered from 1 again, so the order of scanning
        // is not kept.
        EXPECT_EQ(workingLines(), (std::vector<Line>{{1, "P1", 1, 40}, {2, "P2", 2.8, 70}, {3, "P3", 2, 10}}));
        EXPECT_EQ(w.ShownNumber(), held);
        EXPECT_EQ(w.Edit4->text(), "稍后来取");
        EXPECT_EQ(w.Label11->text(), "120.00");
        EXPECT_EQ(w.ResumedSale, 1);

        ui.expectMessage("系统处于销售状态，不能解挂！").icon(ui::Icon::Warning);
        w.BitBtn6->click();
        korvexsDMForm().ADODS_tmpxsd.setCurrentRow(2);
        ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
        w.BitBtn3->click();
        w.BitBtn7->click();
        EXPECT_EQ(w.ResumedSale, 0);
        // The resumed sale kept its own number, so 0002 was never used up and is shown again.
        EXPECT_EQ(w.ShownNumber(), prefix() + "0002");
        w.BitBtn8->click();
    });
    EXPECT_EQ(held, prefix() + "0001");
    EXPECT_EQ(heldCount(), 0);
    EXPECT_EQ(count("销售单号"), 1);   // the held number, not registered again
    const TradeHeader h = ReadTradeHeader(conn(), held);
    EXPECT_EQ(h.state, "已审核");
    EXPECT_EQ(h.due, 110);
    EXPECT_EQ(h.remark, "稍后来取");
    // Three lines were held and two are stored: the checkout replaces the held lines with those
    // now in the working table.
    EXPECT_EQ(ReadTradeLines(conn(), held).size(), 2u);
    EXPECT_EQ(cash(), 1110);
    EXPECT_EQ(totals("P1"), (Totals{9, 1, 40}));
    EXPECT_EQ(totals("P3"), (Totals{0, 0, 0}));
}

// The hold is made by calling HoldRetailSale directly, as this is where another date can be
// passed. Checking out changes the document's date to today, while its number and the date in the
// number register stay yesterday's.
TEST_F(RetailTest, ASaleHeldYesterdayIsCheckedOutTodayUnderItsOwnNumber) {
    const QDate yesterday = QDate::currentDate().addDays(-1);
    addWorkingLine(1, "P1", 40, 1, 1, 40);
    const QString held = HoldRetailSale(conn(), {}, "昨天", ReadWorkingLines(conn(), WorkingTable::SaleLines), yesterday);
    EXPECT_EQ(held, "XS" + yesterday.toString("yyMMdd") + "0001");
    scriptResume([](TjgForm& d) { d.BitBtn1->click(); });
    scriptPayment(40);
    withRetail([&](TposxsForm& w) {
        w.ComboBox2->setCurrentText("张三");
        w.BitBtn6->click();
        EXPECT_EQ(w.ShownNumber(), held);
        w.BitBtn7->click();
        EXPECT_EQ(w.ShownNumber(), prefix() + "0001");   // today's numbering starts afresh
        w.BitBtn8->click();
    });
    const TradeHeader h = ReadTradeHeader(conn(), held);
    EXPECT_EQ(h.date, today());
    EXPECT_EQ(h.state, "已审核");
    EXPECT_EQ(count("销售单号"), 1);
    EXPECT_EQ(conn().scalar("select [开单日期] from [销售单号]").toString(), dateText(yesterday));
}

// Another counter took up the same held sale and checked it out, or deleted it, while this one had it up:
// the checkout here is refused in words the cashier can act on, and writes nothing.
TEST_F(RetailTest, AHeldSaleCheckedOutOrDeletedElsewhereIsRefusedAndNothingIsWritten) {
    // The action runs between resuming and checking out, when the counter already shows the held
    // number and its lines.
    struct Case {
        const char* name;
        std::function<void(const QString&)> elsewhere;
    };
    const std::vector<Case> cases = {
        {"checked out elsewhere",
         [this](const QString& held) {
             SaleEntry e;
             e.date = today();
             e.customer = "普通客户";
             e.warehouse = "主仓库";
             e.due = e.received = 40;
             e.handler = "张三";
             e.operatorName = "超级用户";
             // Stores the sale but leaves the working table filled, so this counter still has
             // lines to try its own checkout with.
             CheckOutRetailSale(conn(), e, held, ReadWorkingLines(conn(), WorkingTable::SaleLines));
         }},
        {"deleted elsewhere", [this](const QString& held) { ASSERT_TRUE(DeleteHeldSale(conn(), held)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the documents of the previous round. Cash, product totals and registered numbers
        // carry over, which is why the checks compare with a snapshot and not with fixed figures.
        conn().exec("delete from [单据明细]");
        conn().exec("delete from [单据汇总]");
        EmptyWorkingTable(conn(), WorkingTable::SaleLines);
        addWorkingLine(1, "P1", 40, 1, 1, 40);
        const QString held =
            HoldRetailSale(conn(), {}, "", ReadWorkingLines(conn(), WorkingTable::SaleLines), QDate::currentDate());
        // Gathers row counts, cash and the stock figures of P1 as text, so one comparison covers
        // everything a checkout could touch.
        auto books = [this] {
            return QStringList{QString::number(count("单据汇总")), QString::number(count("单据明细")),
                               QString::number(count("销售单号")), QString::number(cashRows()),
                               QString::number(cash()), QString::number(totals("P1").stock),
                               QString::number(totals("P1").soldQuantity), stockRow("P1").toString()};
        };
        QStringList before;
        scriptResume([](TjgForm& d) { d.BitBtn1->click(); });
        // The payment is still asked for: the held sale is found to be gone only after the cashier
        // has confirmed.
        scriptPayment(40);
        withRetail([&](TposxsForm& w) {
            w.ComboBox2->setCurrentText("张三");
            w.BitBtn6->click();
            ASSERT_EQ(w.ShownNumber(), held);
            c.elsewhere(held);
            // Taken after the other action, so any difference later can come only from this
            // counter's checkout.
            before = books();
            ui.expectMessage(HeldSaleGoneText(held)).icon(ui::Icon::Error);
            w.BitBtn7->click();
            ui.verify();
            EXPECT_EQ(books(), before);
            ui.onModal<TbcxwForm>([](TbcxwForm& d) { d.BitBtn2->click(); });   // leave without saving
            w.BitBtn8->click();
        });
        EXPECT_EQ(books(), before);
    }
    EXPECT_TRUE(HeldSaleGoneText("XS0001").startsWith("挂单“XS0001”已经结帐或已被删除"));
}

// A checkout on a full disk: the cashier is told in Chinese, nothing is half written, and the same
// checkout once there is room stores the sale once.
TEST_F(RetailTest, ACheckoutOnAFullDiskWritesNothingAndTheRetrySavesOnce) {
    scriptPayment(40);
    withRetail([&](TposxsForm& w) {
        w.ComboBox2->setCurrentText("张三");
        w.Edit4->setText(QString(20000, QChar(u'备')));   // more than the pages left can take
        scan(w, "P1");
        // Caps the SQLite file at its present page count, so it can't grow. Free space inside
        // existing pages could still take a small sale, hence the very long remark.
        const int pages = conn().scalar("pragma page_count").toInt();
        conn().scalar("pragma max_page_count=" + QString::number(pages));
        ui.expectMessageContaining("磁盘空间已满，本次操作没有保存任何数据。请清理磁盘空间后重试。")
            .icon(ui::Icon::Error);
        w.BitBtn7->click();
        ui.verify();
        // Drops the first line of the message and compares the rest, which carries SQLite's own
        // error text.
        EXPECT_EQ(ui.messages().back().text.section('\n', 1), "详细信息：database or disk is full");
        EXPECT_EQ(count("单据汇总"), 0);
        EXPECT_EQ(count("单据明细"), 0);
        // The number is not registered either: it is undone together with the document, the cash
        // entry and the stock, so the retry starts from the same state.
        EXPECT_EQ(count("销售单号"), 0);
        EXPECT_EQ(cashRows(), 0);
        EXPECT_EQ(cash(), 1000);
        EXPECT_EQ(totals("P1"), (Totals{10, 0, 0}));
        EXPECT_EQ(workingLines().size(), 1u) << "the lines wait for the retry";

        // Raises the cap far above the current size, so the same checkout now has room.
        conn().scalar("pragma max_page_count=1073741823");
        // The failed attempt used up the first payment script, and the retry asks for payment
        // again.
        scriptPayment(40);
        w.BitBtn7->click();
        EXPECT_TRUE(workingLines().empty());
        w.BitBtn8->click();
    });
    EXPECT_EQ(count("单据汇总"), 1);
    EXPECT_EQ(count("单据明细"), 1);
    EXPECT_EQ(cashRows(), 1);
    EXPECT_EQ(cash(), 1040);
    EXPECT_EQ(totals("P1"), (Totals{9, 1, 40}));
    EXPECT_EQ(header("备注").toString().size(), 20000);
}

// Customer and handler are chosen on screen, yet the held header leaves them blank and its amounts
// at 0. The line itself keeps its amount of 80, which is enough to rebuild the sale on resuming.
TEST_F(RetailTest, TheHeldSaleStoresNoCustomerStateOrAmountsAndPostsNothing) {
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("恭喜，挂单成功！");
    withRetail([&](TposxsForm& w) {
        w.Edit1->setText("甲客户");
        w.ComboBox2->setCurrentText("张三");
        scan(w, "P1", "2");
        w.BitBtn5->click();
        w.BitBtn8->click();
    });
    const TradeHeader h = ReadTradeHeader(conn(), prefix() + "0001");
    EXPECT_EQ(h.state, "");
    EXPECT_EQ(h.party, "");
    EXPECT_EQ(h.warehouse, "");
    EXPECT_EQ(h.handler, "");
    EXPECT_EQ(h.operatorName, "");
    EXPECT_EQ(h.due, 0);
    EXPECT_EQ(h.paid, 0);
    EXPECT_EQ(h.date, today());
    EXPECT_EQ(h.businessType, "商品销售");
    EXPECT_EQ(h.partyObject, 2);
    const auto lines = ReadTradeLines(conn(), h.number);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].amount, 80);
    EXPECT_EQ(count("销售单号"), 1);
    EXPECT_EQ(totals("P1"), (Totals{10, 0, 0}));
    EXPECT_EQ(cash(), 1000);
}

TEST_F(RetailTest, HoldingAResumedSaleMovesItToANewNumberAndAFailedHoldChangesNothing) {
    // Lets the success notices and the failure text pass unscripted; the failure is looked up
    // among the collected texts afterwards.
    ui.allowOtherMessages();
    ui.answerNext(ui::Answer::Ok);
    ui.answerNext(ui::Answer::Ok);
    ui.answerNext(ui::Answer::Ok);
    scriptResume([](TjgForm& d) { d.BitBtn1->click(); });
    scriptResume([](TjgForm& d) { d.BitBtn1->click(); });
    withRetail([&](TposxsForm& w) {
        scan(w, "P1");
        w.BitBtn5->click();                                  // held as 0001
        w.BitBtn6->click();
        ASSERT_EQ(w.ShownNumber(), prefix() + "0001");
        w.BitBtn5->click();                                  // held again as 0002, 0001 gone
        EXPECT_EQ(rowsOf(prefix() + "0001"), 0);
        EXPECT_EQ(rowsOf(prefix() + "0002"), 2);
        w.BitBtn6->click();
        ASSERT_EQ(w.ShownNumber(), prefix() + "0002");
        scan(w, "P3");

        // The trigger makes the header insert abort in the middle of holding, so the test can see
        // whether earlier steps are undone. It is dropped right after the click so that later
        // statements are not affected.
        conn().exec("create trigger refuse before insert on [单据汇总] begin select raise(abort,'磁盘已满'); end");
        w.BitBtn5->click();                                  // fails: everything as it was
        conn().exec("drop trigger refuse");
        EXPECT_EQ(ui.texts().filter("磁盘已满").size(), 1);
        // Still one line and one header: the P3 line scanned since then exists only in the working
        // table, and the old hold was not removed ahead of its replacement.
        EXPECT_EQ(rowsOf(prefix() + "0002"), 2);
        EXPECT_EQ(w.ShownNumber(), prefix() + "0002");
        EXPECT_EQ(w.ResumedSale, 1);
        EXPECT_EQ(workingLines().size(), 2u);
        // 0001 and 0002 remain registered, and the failed hold left no third number.
        EXPECT_EQ(count("销售单号"), 2);
        w.close();
    });
}

// Queues two visits to the list in the order the steps make them: first with nothing held, then
// with two sales.
TEST_F(RetailTest, TheResumeListDeletesAHeldSaleAndDoesNothingWhenEmpty) {
    scriptResume([](TjgForm& d) {
        EXPECT_EQ(korvexsDMForm().ADODS_tmpgzd.recordCount(), 0);
        d.BitBtn1->click();   // nothing
        d.BitBtn2->click();   // nothing
        // The list is still open after both buttons, so they neither closed it nor asked anything
        // on an empty list.
        QTest::keyClick(d.DBGrid1, Qt::Key_Escape);
    });
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("恭喜，挂单成功！");
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("恭喜，挂单成功！");
    scriptResume([this](TjgForm& d) {
        auto& list = korvexsDMForm().ADODS_tmpgzd;
        ASSERT_EQ(list.recordCount(), 2);
        ui.expectMessage("确定要删除该挂帐单据吗？").answer(ui::Answer::Cancel);
        d.BitBtn2->click();
        EXPECT_EQ(list.recordCount(), 2);
        ui.expectMessage("确定要删除该挂帐单据吗？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
        d.BitBtn2->click();
        EXPECT_EQ(list.recordCount(), 1);
        // The list opened on the first row, so 0001 was deleted and 0002 is left. BitBtn3 then
        // closes the list without taking a sale up, which the ResumedSale check below confirms.
        EXPECT_EQ(list.fieldText("单据号"), prefix() + "0002");
        d.BitBtn3->click();
    });
    withRetail([&](TposxsForm& w) {
        w.BitBtn6->click();
        scan(w, "P1");
        w.BitBtn5->click();
        scan(w, "P2");
        w.BitBtn5->click();
        w.BitBtn6->click();
        EXPECT_EQ(w.ResumedSale, 0);
        EXPECT_TRUE(workingLines().empty());
        w.BitBtn8->click();
    });
    EXPECT_EQ(rowsOf(prefix() + "0001"), 0);
    EXPECT_EQ(rowsOf(prefix() + "0002"), 2);
    EXPECT_EQ(count("销售单号"), 2);   // the deleted number stays registered
}

// ---- leaving

TEST_F(RetailTest, LeavingWithLinesSavesLeavesOrStays) {
    // The answer selects which button of the save question is clicked; 0 clicks none, and ending
    // the dialog that way counts as staying.
    struct Case {
        const char* name;
        int answer;
        bool closes;
    };
    const Case cases[] = {{"save", 1, true}, {"leave", 2, true}, {"stay", 3, false}, {"closed", 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        conn().exec("delete from [单据汇总]");
        conn().exec("delete from [单据明细]");
        // Every round holds a sale and resumes it, so the question is asked about a sale that is
        // already stored as held.
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("恭喜，挂单成功！");
        scriptResume([](TjgForm& d) { d.BitBtn1->click(); });
        ui.onModal<TbcxwForm>([&](TbcxwForm& d) {
            EXPECT_EQ(d.Label1->text(), "所选商品还未保存，是否保存？");
            if (c.answer == 1) d.BitBtn1->click();
            if (c.answer == 2) d.BitBtn2->click();
            if (c.answer == 3) d.BitBtn3->click();
        });
        // Saving on the way out runs the normal checkout, payment included; the other answers must
        // not ask for money.
        if (c.answer == 1) scriptPayment(40);
        bool open = false;
        withRetail([&](TposxsForm& w) {
            w.ComboBox2->setCurrentText("张三");
            scan(w, "P1");
            w.BitBtn5->click();
            w.BitBtn6->click();
            w.BitBtn8->click();
            // Read before close(), which then ends the window in the rounds where it stayed open;
            // otherwise the opener would not return.
            open = w.isVisible();
            w.close();
        });
        EXPECT_EQ(open, !c.closes);
        // One header remains whatever the answer: saving converts the held sale in place and does
        // not add a second document.
        EXPECT_EQ(count("单据汇总"), 1);
        // leaving without saving keeps the held sale; saving turns it into the audited sale
        EXPECT_EQ(heldCount(), c.answer == 1 ? 0 : 1);
        newestPreview();
        ui.verify();
    }
}

// The picker is rejected, and the choice is then delivered by hand under the counter's caller key.
// This tests the route back into the customer field, not the picker's own list, and it has to
// happen while the counter is open.
TEST_F(RetailTest, TheCustomerPickerWritesTheRetailCustomer) {
    withRetail([&](TposxsForm& w) {
        ui.onModal<TxzkhForm>([](TxzkhForm& p) {
            p.Edit1->setText("甲客户");
            p.reject();
        });
        w.SpeedButton1->click();
        CustomerPickerTargets().deliver(kPosxsCustomerCaller, "甲客户");
        EXPECT_EQ(w.Edit1->text(), "甲客户");
        w.BitBtn8->click();
    });
}

// ---- the payment dialog's keys

TEST_F(RetailTest, PaymentEnterConfirmsEscCancelsAndTheChangeFollows) {
    ui.onModal<TfkForm>([](TfkForm& d) {
        d.CurrencyEdit2->setText("100");
        EXPECT_EQ(d.CurrencyEdit3->value(), 62.5);
        QTest::keyClick(d.CurrencyEdit2, Qt::Key_Return);
    });
    EXPECT_TRUE(AskPayment(37.5));
    ui.onModal<TfkForm>([](TfkForm& d) { QTest::keyClick(d.CurrencyEdit2, Qt::Key_Escape); });
    EXPECT_FALSE(AskPayment(37.5));
}

// ---- the receipt

TEST_F(RetailTest, TheReceiptIsSizedToItsLinesAndCarriesTheTotalTimeCashierAndNumber) {
    for (int n : {1, 10}) {
        SCOPED_TRACE(n);
        conn().exec("delete from [临时销售单]");
        for (int i = 1; i <= n; ++i) addWorkingLine(i, "P1", 12.5, 1, i, 12.5 * i);
        // The rows were written behind the dataset's back, so it is closed and reopened to read
        // them before rendering.
        auto& lines = korvexsDMForm().ADODS_tmpxsd;
        lines.close();
        lines.open();
        // The caller supplies the total as text and it is printed as given: with ten lines it
        // still reads 12.50. The blank after the customer name is trimmed on the receipt.
        RetailReceipt r{"普通客户 ", "12.50", "24-02-03 09:05", "超级用户", "XS2402030001", "示例贸易公司"};
        const auto doc = RenderRetailReceipt(r, lines);
        ASSERT_EQ(doc->pageCount(), 1);
        const report::Page& page = doc->pages[0];
        // One line gives 66 mm and ten give 120 mm, always on a single page, so the paper grows
        // instead of breaking.
        EXPECT_EQ(page.sizeMm, QSizeF(58, 6 * n + 60));
        EXPECT_EQ(page.textsOf("QRDBText1").size(), size_t(n));
        // The last of n lines carries 12.5 × n, so ten lines end with 125, which proves that none
        // was cut off.
        EXPECT_EQ(page.textsOf("QRDBText5").last(), FormatGeneral(12.5 * n));
        EXPECT_EQ(page.textsOf("QRLabel3"), QStringList{"普通客户"});
        EXPECT_EQ(page.textsOf("QRLabel11"), QStringList{"￥12.50"});
        EXPECT_EQ(page.textsOf("QRLabel12"), QStringList{"24-02-03 09:05"});
        EXPECT_EQ(page.textsOf("QRLabel13"), QStringList{"超级用户"});
        EXPECT_EQ(page.textsOf("QRLabel14"), QStringList{"XS2402030001"});
        EXPECT_EQ(page.textsOf("QRLabel15"), QStringList{"示例贸易公司"});
        EXPECT_TRUE(page.hasText("欢迎下次光临"));
        EXPECT_TRUE(page.hasText("金额合计："));
    }
    // a name too long for its box wraps inside it, and the roll grows by the lines it adds
    conn().exec("delete from [临时销售单]");
    conn().exec("insert into [临时销售单] values(1,'加厚型不锈钢六角螺丝连螺母垫片套装一百件装','个','','',1,1,1,1,'P1')");
    auto& lines = korvexsDMForm().ADODS_tmpxsd;
    lines.refresh();
    const auto doc = RenderRetailReceipt(RetailReceipt{}, lines);
    ASSERT_EQ(doc->pageCount(), 1);
    // 66 mm is the length for one unwrapped line, so anything more comes from the wrapped name.
    EXPECT_GT(doc->pages[0].sizeMm.height(), 66);
    const report::TextRun* name = doc->pages[0].findText("加厚型不锈钢六角螺丝连螺母垫片套装一百件装");
    ASSERT_NE(name, nullptr);
    EXPECT_TRUE(name->wordWrap);
    // The text keeps within the width of its box, so it grew downwards and did not run into the
    // next column.
    EXPECT_LE(name->rectMm.width(), 26.5);
}

}  // namespace
