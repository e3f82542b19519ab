/*
 * Exercises the dialog that edits a single sale line, in its three uses: a new line from the
 * product picker, a line of the unsaved sale, and a line of a stored pending sale. Handlers queued
 * on `ui` fill in price, quantity and rate and then confirm or cancel, while the steps in withSale
 * click the button that opens the dialog. Afterwards the line's stored amount is compared with the
 * window's total or the sale's header, because the two must move together.
 */
#include <QCoreApplication>
#include <QFocusEvent>

#include "salesfixture.h"

namespace {

// The stored amount is rounded half to even; the display is not.
struct AmountCase {
    const char* price;
    const char* quantity;
    const char* rate;
    // The amount as kept in the line, to two decimals.
    double stored;
    const char* discountedShown;   // Label22
    const char* totalShown;        // Label23
};

class SaleLineAmountTest : public SalesTest, public ::testing::WithParamInterface<AmountCase> {};

TEST_P(SaleLineAmountTest, StoresTheRoundedAmountAndShowsTheUnroundedOne) {
    const AmountCase& c = GetParam();
    // The picker opens first and the line dialog follows for the chosen product, so the handlers
    // are queued in that order.
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) {
        ASSERT_TRUE(w.productList().locate("商品编号", "P3"));
        w.BitBtn1->click();
        w.BitBtn4->click();
    });
    ui.onModal<TspxsxgspForm>([&c](TspxsxgspForm& d) {
        d.CurrencyEdit1->setText(QString::fromUtf8(c.price));
        d.Edit1->setText(QString::fromUtf8(c.quantity));
        d.Edit2->setText(QString::fromUtf8(c.rate));
        // Read before confirming, because the labels are worked out anew while the fields are
        // being typed.
        EXPECT_EQ(d.Label22->text(), QString::fromUtf8(c.discountedShown));
        EXPECT_EQ(d.Label23->text(), QString::fromUtf8(c.totalShown));
        d.BitBtn1->click();
    });
    withSale([&c](TspxsForm& w) {
        w.BitBtn1->click();
        auto& lines = korvexsDMForm().ADODS_tmpxsd;
        ASSERT_EQ(lines.recordCount(), 1);
        EXPECT_EQ(lines.field("总金额").toDouble(), c.stored);
        // An empty text converts to 0, which is also the rate stored for an emptied field.
        EXPECT_EQ(lines.field("折扣率").toDouble(), QString::fromUtf8(c.rate).toDouble());
        EXPECT_EQ(w.CurrencyEdit1->value(), c.stored);
    });
}

// 0.125 and 0.375 are exact in binary, so they are true ties and go to the even digit: 0.12 and
// 0.38. In the fifth case 0.333 × 0.85 = 0.28305 is shown, times 3 is 0.84915, and 0.85 is stored.
// The last case has no rate, which counts as 0 and makes the line free.
INSTANTIATE_TEST_SUITE_P(Sales, SaleLineAmountTest,
                         ::testing::Values(AmountCase{"0.125", "1", "1", 0.12, "0.125元", "0.125元"},
                                           AmountCase{"0.375", "1", "1", 0.38, "0.375元", "0.375元"},
                                           AmountCase{"10", "3", "0.85", 25.5, "8.5元", "25.5元"},
                                           AmountCase{"10", "3", "0.95", 28.5, "9.5元", "28.5元"},
                                           AmountCase{"0.333", "3", "0.85", 0.85, "0.28305元", "0.84915元"},
                                           AmountCase{"12", "2", "", 0, "0元", "0元"}));

// Opens the dialog for a product not yet in the sale and checks the values it starts with, then
// the tab listing earlier sales of that product.
TEST_F(SalesTest, ANewLineStartsAtTheListPriceWithQuantityOneRateOneAndTheCustomerHistory) {
    // two earlier sales of P1, and a purchase that is no sale
    conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[业务类型]) values "
                "('XS0901010001','2009-01-01','已审核','甲客户','商品销售'),"
                "('XS0902010001','2009-02-01','待审核','普通客户','商品销售'),"
                "('CJ0902010001','2009-02-01','已审核','普通供货商','采购进货')");
    // The first sale has a rate of 0.5, so the history must show 40 × 0.5 = 20 as its price and
    // not the 40 of the line.
    conn().exec("insert into [单据明细] ([单据号],[商品编号],[单价],[折扣率],[数量],[总金额]) values "
                "('XS0901010001','P1',40,0.5,1,20),('XS0902010001','P1',40,1,2,80),('CJ0902010001','P1',1,1,5,5)");
    ui.onModal<TspxszjspForm>([](TspxszjspForm& w) {
        ASSERT_TRUE(w.productList().locate("商品编号", "P1"));
        w.BitBtn1->click();
        w.BitBtn4->click();
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.windowTitle(), "商品信息");
        EXPECT_EQ(d.LineMode, kSaleBasketLine);
        EXPECT_EQ(d.IsNew, 1);
        // A new line replaces nothing, so its whole amount will be added to the total.
        EXPECT_EQ(d.OldLineTotal, 0);
        EXPECT_EQ(d.Label11->text(), "P1");
        EXPECT_EQ(d.Label12->text(), "螺丝");
        EXPECT_EQ(d.Label15->text(), "厂家");
        EXPECT_EQ(d.Label17->text(), "10");
        EXPECT_EQ(d.CurrencyEdit1->value(), 40);
        EXPECT_EQ(d.Edit1->text(), "1");
        EXPECT_EQ(d.Edit2->text(), "1.00");
        EXPECT_EQ(d.Label22->text(), "40元");
        EXPECT_EQ(d.Label23->text(), "40元");
        EXPECT_TRUE(d.PageControl1->isTabVisible(1));
        EXPECT_EQ(d.PageControl1->tabText(1), "客户消费该商品记录");
        auto& history = korvexsDMForm().ADOQ_xsspjl;
        ASSERT_EQ(history.recordCount(), 2);   // newest number first, every customer, pending too
        EXPECT_EQ(history.fieldText("单据号"), "XS0902010001");
        history.next();
        EXPECT_EQ(history.field("销售单价").toDouble(), 20);
        EXPECT_EQ(history.fieldText("消费日期"), "2009-01-01");
        d.BitBtn1->click();
        // Confirming also closes the history dataset.
        EXPECT_FALSE(history.isOpen());
    });
    withSale([](TspxsForm& w) { w.BitBtn1->click(); });
}

TEST_F(SalesTest, AQuantityOrRateThatIsNoNumberChangesNeitherLineNorTotal) {
    addWorkingLine(1, "P1", 40, 1, 2, 80);
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        d.Edit1->setText("1.2.3");
        // A refused value leaves the dialog open with its text in place, so the same visit can go
        // on to the next bad input.
        d.BitBtn1->click();
        EXPECT_TRUE(d.isVisible());
        d.Edit1->setText("3");
        d.Edit2->setText(".");
        // While the rate cannot be read there is no amount to show, so the label is blank rather
        // than left at its last value.
        EXPECT_EQ(d.Label23->text(), "");
        d.BitBtn1->click();
        EXPECT_TRUE(d.isVisible());
        d.BitBtn2->click();
    });
    ui.expectMessage("“1.2.3”不是有效的数量！").icon(ui::Icon::Error);
    ui.expectMessage("“.”不是有效的打折率！").icon(ui::Icon::Error);
    withSale([this](TspxsForm& w) {
        // the opener emptied the table: put the line back as a visit would have left it
        addWorkingLine(1, "P1", 40, 1, 2, 80);
        korvexsDMForm().ADODS_tmpxsd.refresh();
        // The row was written without the window's knowledge, so it has to be told of the 80.
        // Without this, its total would not match the line.
        w.LinesChanged(80);
        w.SpeedButton8->click();
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.field("总金额").toDouble(), 80);
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.field("数量").toDouble(), 2);
        EXPECT_EQ(w.CurrencyEdit1->value(), 80);
    });
}

// "85" typed for 八五折 would charge 85 times the price: a rate is from 0 to 1.
TEST_F(SalesTest, ARateOutsideZeroToOneIsRefusedAndChangesNeitherLineNorTotal) {
    addWorkingLine(1, "P1", 3.5, 1, 5, 17.5);
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        for (const char* rate : {"85", "1.5", "-0.1"}) {
            d.Edit2->setText(rate);
            d.BitBtn1->click();
            EXPECT_TRUE(d.isVisible()) << rate;
            // The refused rate is left selected, so the next key typed replaces it.
            EXPECT_EQ(d.Edit2->selectedText(), d.Edit2->text()) << rate;
        }
        d.BitBtn2->click();
    });
    // One message for each of the three rates tried.
    for (int i = 0; i < 3; ++i) ui.expectMessage("打折率必须在0到1之间（八五折为0.85）！").icon(ui::Icon::Error);
    withSale([this](TspxsForm& w) {
        addWorkingLine(1, "P1", 3.5, 1, 5, 17.5);
        korvexsDMForm().ADODS_tmpxsd.refresh();
        w.LinesChanged(17.5);
        w.SpeedButton8->click();
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.field("总金额").toDouble(), 17.5);
        EXPECT_EQ(w.CurrencyEdit1->value(), 17.5);
    });
    ui.verify();
}

// Clearing the rate does not bring back the starting 1.00. The field turns into 0.00 and the line
// costs nothing.
TEST_F(SalesTest, AnEmptiedRateBecomesZeroAndGivesALineOfZero) {
    scriptAddItems({{"P1", "2", "", ""}});
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        d.Edit2->clear();
        QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);   // leaving the field fills in the default
        // sendEvent delivers the event before it returns, so the filled-in text can be checked on
        // the next line.
        QCoreApplication::sendEvent(d.Edit2, &leave);
        EXPECT_EQ(d.Edit2->text(), "0.00");
        d.BitBtn1->click();
    });
    withSale([](TspxsForm& w) {
        enterLines(w);
        w.SpeedButton8->click();
        EXPECT_EQ(korvexsDMForm().ADODS_tmpxsd.field("总金额").toDouble(), 0);
        EXPECT_EQ(w.CurrencyEdit1->value(), 0);
    });
}

// Changes P2 from 1 to 3 pieces: 25 × 0.8 × 3 = 60 against the old 20. The 40 more goes onto both
// amounts, 100 to 140 due and 90 to 130 received, so the debt stays at 10.
TEST_F(SalesTest, APendingLineChangedMovesBothHeaderAmountsByTheDifference) {
    conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                "[欠款金额],[优惠金额],[业务类型]) values('XS0903010001','2009-03-01','待审核','甲客户','主仓库',"
                "100,90,10,0,'商品销售')");
    conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单价],[折扣率],[数量],[总金额]) values "
                "('XS0903010001','P1','螺丝',40,1,2,80),('XS0903010001','P2','螺母',25,0.8,1,20)");
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        EXPECT_EQ(d.LineMode, kPendingSaleLine);
        // The line's amount before the change, from which the difference for the header is taken.
        EXPECT_EQ(d.OldLineTotal, 20);
        EXPECT_EQ(d.Edit2->text(), "0.80");
        EXPECT_EQ(d.Label22->text(), "20元");
        d.Edit1->setText("3");   // 60: 40 more
        d.BitBtn1->click();
    });
    withSale([](TspxsForm& w) {
        w.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(w.Label21->text(), "甲客户");
        // The button opens the current line, so P2 has to be made current first.
        ASSERT_TRUE(korvexsDMForm().ADOQ_djmxdjh.locate("商品编号", "P2"));
        w.SpeedButton12->click();
    });
    EXPECT_EQ(header("应付金额").toDouble(), 140);
    EXPECT_EQ(header("实付金额").toDouble(), 130);
    EXPECT_EQ(header("欠款金额").toDouble(), 10);
    EXPECT_EQ(number("select [总金额] from [单据明细] where [商品编号]='P2'"), 60);
    EXPECT_EQ(totals("P2"), (Totals{0, 0, 0}));   // still nothing posted
}

TEST_F(SalesTest, ThePictureButtonSaysWhenTheProductHasNoPicture) {
    conn().exec("update [商品信息] set [商品图片]='/no/such/picture.jpg' where [商品编号]='P2'");
    scriptAddItems({{"P1", "1", "", ""}, {"P2", "1", "", ""}});
    // One handler for each visit, in the order of the clicks below: P1 first, then P2. Both
    // cancel, so the lines stay as entered.
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        d.SpeedButton6->click();   // P1: no path stored
        d.BitBtn2->click();
    });
    ui.onModal<TspxsxgspForm>([](TspxsxgspForm& d) {
        d.SpeedButton6->click();   // P2: a path to no file
        d.BitBtn2->click();
    });
    ui.expectMessage("该商品图片不存在！").icon(ui::Icon::Warning);
    ui.expectMessage("该商品图片不存在！").icon(ui::Icon::Warning);
    withSale([](TspxsForm& w) {
        enterLines(w);
        auto& lines = korvexsDMForm().ADODS_tmpxsd;
        lines.locate("商品编号", "P1");
        w.SpeedButton8->click();
        lines.locate("商品编号", "P2");
        w.SpeedButton8->click();
    });
}

}  // namespace
