#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/accountswindow.h"
#include "accountsrows.h"
#include "app/checkright.h"
#include "app/openers.h"
#include "app/session.h"
#include "bookscheck.h"
#include "data/korvexsDM.h"
#include "data/loansale.h"
#include "data/tradedoc.h"
#include "harness/partyrows.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loans/loandoc.h"
#include "loans/loansettle.h"
#include "sales/gkth.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

// A loan turned into a sale never added to the product's sold totals; taking that sale back whole or
// deleting it leaves them as they were, while stock and money move as for any sale.
namespace {

const QString kCustomer = QStringLiteral("乙客户");

struct Totals {
    double sold = 0, soldAmount = 0, stock = 0, receivable = 0, cash = 0;
    bool operator==(const Totals&) const = default;
};

void PrintTo(const Totals& t, std::ostream* os) {
    *os << "sold " << t.sold << " / " << t.soldAmount << ", stock " << t.stock << ", receivable " << t.receivable
        << ", cash " << t.cash;
}

// P1: 10 in 主仓库, sold so far 7 for 70; 乙客户 owes nothing.
class LoanSaleTotalsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
        partytest::addCustomer(conn(), kCustomer);
        partytest::addEmployee(conn(), "张三");
        productrows::addProduct(conn(), "P1", "螺丝");
        conn().exec("update [商品信息] set [库存数量]=10,[销售总数]=7,[销售总额]=70 where [商品编号]='P1'");
        productrows::addStock(conn(), "P1", "主仓库", 10);
        today = QDate::currentDate().toString("yyyy-MM-dd");
    }
    void TearDown() override {
        accountsrows::closePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    double value(const QString& sql) { return conn().scalar(sql).toDouble(); }
    Totals totals() {
        return {value("select [销售总数] from [商品信息] where [商品编号]='P1'"),
                value("select [销售总额] from [商品信息] where [商品编号]='P1'"),
                value("select [库存数量] from [商品信息] where [商品编号]='P1'"),
                value("select [我方应收金额] from [客户] where [客户名称]='乙客户'"),
                value("select [累计余额] from [帐户信息] where [现金及银行]='现金'")};
    }

    // 4 of P1 lent, then sold at 25 (due 100, paid 60); the sale's number.
    QString lendAndConvert(const QString& remark = {}) {
        LoanHeader h{kCustomer, today, "主仓库", "张三", "超级用户", ""};
        LoanLine l;
        l.serial = 1;
        l.productName = "螺丝";
        l.unit = "个";
        l.quantity = 4;
        l.productCode = "P1";
        SaveLoan(conn(), h, {l});
        const qint64 key = conn().scalar("select [编号] from [借货单明细] where [借出数量]>0").toLongLong();
        return SaveLoanSale(conn(), {key, today, 25, 60, "张三", "超级用户", remark}).saleNumber;
    }

    // An ordinary sale of 4 at 25 (paid 60) whose remark the operator typed.
    QString ordinarySale(const QString& remark) {
        TradeHeader h = makeTradeHeader(TradeKind::Sale);
        h.date = today;
        h.party = kCustomer;
        h.warehouse = "主仓库";
        h.handler = "张三";
        h.operatorName = "超级用户";
        h.due = 100;
        h.paid = 60;
        h.debt = 40;
        h.remark = remark;
        std::vector<TradeLine> lines(1);
        lines[0] = {{}, "P1", "螺丝", "", "", "个", 25, 1, 4, 100};
        return SaveTradeDocument(conn(), h, lines);
    }

    AccountsWindow& window() {
        auto& w = forms::get<TwlzwkhForm>();
        w.Prepare();
        w.FromDate[0]->setDate(QDate::currentDate().addDays(-1));
        w.ToDate[0]->setDate(QDate::currentDate());
        w.BitBtn1Click();
        return w;
    }

    // 整单退货 on the sale in the customer accounts window, saved as loaded.
    void returnWhole(const QString& sale) {
        AccountsWindow& w = window();
        ASSERT_TRUE(w.side().list().locate("单号", sale));
        ScriptedUi ui;
        ui.answerNext(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！");
        ui.onModal<TgkthForm>([&](TgkthForm& r) {
            EXPECT_EQ(r.ReturnOriginNo, sale);
            r.BitBtn3->click();
            static_cast<QDialog&>(r).reject();
        });
        w.SpeedButton4Click();
        ui.verify();
    }

    // 删除单据 on the sale in the customer accounts window.
    void deleteSale(const QString& sale) {
        AccountsWindow& w = window();
        ASSERT_TRUE(w.side().list().locate("单号", sale));
        w.DBGrid1CellClick();
        ScriptedUi ui;
        ui.expectMessage("说明：删除该单后库存将增加，原销售业务将撤销！\r\r确定删除吗？").answer(ui::Answer::Ok);
        w.SpeedButton3Click();
        ui.verify();
    }

    QString today;
};

TEST_F(LoanSaleTotalsTest, AWholeReturnOrADeletionLeavesTheSoldTotalsAsBeforeTheConversion) {
    enum class Undo { WholeReturn, Deletion };
    const struct Case {
        const char* what;
        bool loan;
        QString remark;
        Undo undo;
    } cases[] = {
        {"loan sale returned whole", true, "", Undo::WholeReturn},
        {"loan sale with a remark returned whole", true, "月结", Undo::WholeReturn},
        {"loan sale deleted", true, "", Undo::Deletion},
        // the remark alone marks nothing: the operator may type it
        {"ordinary sale returned whole", false, "销售：借货转销售", Undo::WholeReturn},
        {"ordinary sale deleted", false, "销售：借货转销售", Undo::Deletion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const char* t : {"单据汇总", "单据明细", "销售单号", "销售退货单号", "借货单明细", "还货单明细"})
            conn().exec(QStringLiteral("delete from [%1]").arg(QString::fromUtf8(t)));
        conn().exec("delete from [现金银行明细] where [单据类型]<>'期初金额'");
        conn().exec("update [帐户信息] set [累计余额]=0 where [现金及银行]='现金'");
        conn().exec("update [客户] set [我方应收金额]=0");
        conn().exec("update [商品信息] set [库存数量]=10,[销售总数]=7,[销售总额]=70 where [商品编号]='P1'");
        conn().exec("update [商品库存] set [数量]=10 where [商品编号]='P1'");
        bookscheck::ExpectBooksBalanced(conn());

        const Totals before = totals();
        const QString sale = c.loan ? lendAndConvert(c.remark) : ordinarySale(c.remark);
        EXPECT_EQ(IsLoanSale(conn(), sale), c.loan);
        const Totals sold = totals();
        // the conversion leaves the sold totals and the stock where the loan left them
        if (c.loan) EXPECT_EQ(sold, (Totals{7, 70, 6, 40, 60}));
        else EXPECT_EQ(sold, (Totals{11, 170, 6, 40, 60}));
        bookscheck::ExpectBooksBalanced(conn());

        if (c.undo == Undo::WholeReturn)
            returnWhole(sale);
        else
            deleteSale(sale);
        // the goods come back and the money is undone as for any sale; the sold totals are those from before
        EXPECT_EQ(totals(), (Totals{before.sold, before.soldAmount, 10, 0, 0}));
        bookscheck::ExpectBooksBalanced(conn());
    }
}

// A return line by line names no sale: it lowers the sold totals as any return, loan sale or not.
TEST_F(LoanSaleTotalsTest, AReturnLineByLineLowersTheSoldTotalsAsAnyReturn) {
    lendAndConvert();
    ASSERT_EQ(totals(), (Totals{7, 70, 6, 40, 60}));
    ScriptedUi ui;
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    ui.onModal<TgkthForm>([&](TgkthForm& r) {
        EXPECT_TRUE(r.ReturnOriginNo.isEmpty());
        WorkingLine l;
        l.productCode = "P1";
        l.productName = "螺丝";
        l.unit = "个";
        l.price = 25;
        l.quantity = 2;
        l.amount = 50;
        AppendWorkingLine(conn(), WorkingTable::Lines, l);
        korvexsDMForm().ADODS_tmpdj.refresh();
        r.LinesChanged(50);
        r.Edit1->setText(kCustomer);
        r.ComboBox2->setCurrentText("张三");
        r.CurrencyEdit2->setValue(0);
        r.BitBtn3->click();
        static_cast<QDialog&>(r).reject();
    });
    app::runOpener("顾客退货");
    ui.verify();
    EXPECT_EQ(totals(), (Totals{5, 20, 8, -10, 60}));
    bookscheck::ExpectBooksBalanced(conn());
}

}  // namespace
