#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhdjsh.h"
#include "purchasing/cgjhxgsp.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

// Amounts pasted into the money fields (the key filters let a paste through) or typed so large that no
// line amount can be formed: each is refused with its message before anything is written, instead of
// travelling on as a non-number into the sums and postings.
namespace {

class PastedAmountsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator("超级用户");
        purchaserows::addEmployee(conn(), "张三");
        purchaserows::addSupplier(conn(), "甲供货商");
        purchaserows::addProduct(conn(), "P1", "螺丝", 10, 2);
    }
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }

    ScriptedUi ui;
};

const char* const kNotANumber[] = {"nan", "inf", "-inf", "1e400"};

TEST_F(PastedAmountsTest, APaidAmountThatIsNoNumberStopsTheSaveWithNothingWritten) {
    for (const char* paid : kNotANumber) {
        SCOPED_TRACE(paid);
        ui.onModal<TcgjhForm>([&](TcgjhForm& w) {
            purchaserows::addWorkingLine(conn(), 1, "P1", "螺丝", 3, 10, 30);
            korvexsDMForm().ADODS_tmpdj.refresh();
            w.LinesChanged(30);
            w.ComboBox2->setCurrentText("张三");
            w.CurrencyEdit2->setText(paid);
            w.BitBtn3->click();
            w.SpeedButton7->click();
        });
        ui.expectMessage(QStringLiteral("实付金额“%1”不正确！").arg(paid)).icon(ui::Icon::Error);
        OpenCgjh();
        ui.verify();
        EXPECT_EQ(count("单据汇总"), 0);
        EXPECT_EQ(count("进货单号"), 0);
    }
}

TEST_F(PastedAmountsTest, AnAuditWithAPaidAmountThatIsNoNumberLeavesTheReceiptPending) {
    TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
    h.state = kStatePending;
    h.date = "2024-03-01";
    h.party = "甲供货商";
    h.warehouse = "主仓库";
    h.handler = "张三";
    h.due = h.paid = 30;
    TradeLine l;
    l.productCode = "P1";
    l.productName = "螺丝";
    l.price = 3;
    l.quantity = 10;
    l.amount = 30;
    SaveTradeDocument(conn(), h, {l});
    forms::get<TcgjhForm>().ReopenPendingList();
    ui.onModal<TcgjhdjshForm>([](TcgjhdjshForm& a) {
        a.CurrencyEdit1->setText("nan");
        a.BitBtn1->click();
    });
    ui.expectMessage("实付金额“nan”不正确！").icon(ui::Icon::Error);
    forms::get<TcgjhdjshForm>().OpenAudit();
    ui.verify();
    EXPECT_EQ(conn().scalar("select [状态] from [单据汇总]").toString(), "待审核");
    EXPECT_DOUBLE_EQ(conn().scalar("select [库存数量] from [商品信息] where [商品编号]='P1'").toDouble(), 10);
}

// The line dialog over a working line of the receipt: a price or a product of price and quantity that is
// no number writes no line and leaves the receipt's amounts alone.
TEST_F(PastedAmountsTest, TheLineDialogRefusesALineWhoseAmountIsNoNumber) {
    struct Case {
        const char* price;
        const char* quantity;
        QString message;
    };
    const Case cases[] = {
        {"nan", "1", "“nan”不是有效的单价！"},
        {"inf", "1", "“inf”不是有效的单价！"},
        {"1e307", "10", "单价超出范围：数值的绝对值必须小于100000000000！"},
        {"100000", "10000000", "单价与数量的乘积过大，无法计算金额！"},
    };
    auto& receipt = forms::get<TcgjhForm>();
    auto& d = forms::get<TcgjhxgspForm>();
    auto& lines = korvexsDMForm().ADODS_tmpdj;
    lines.open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        receipt.CurrencyEdit1->setValue(30);
        receipt.CurrencyEdit2->setValue(25);
        d.Fill(*ReadLineProduct("P1"), "10", 0, c.quantity);
        d.CurrencyEdit1->setText(c.price);
        d.LineMode = kWorkingLine;
        d.IsNew = 1;
        d.OldLineAmount = 0;
        ui.expectMessage(c.message).icon(ui::Icon::Error);
        d.BitBtn1->click();
        ui.verify();
        EXPECT_EQ(count("临时单据"), 0);
        EXPECT_DOUBLE_EQ(receipt.CurrencyEdit1->value(), 30);
        EXPECT_DOUBLE_EQ(receipt.CurrencyEdit2->value(), 25);
    }
    lines.close();
}

}  // namespace
