/*
 * Builds a small firm in the test database and scripts the dialogs of the sales window, so that a
 * test can enter and save a sale through the forms and then read what was stored. A test first
 * queues its dialog handlers and expected messages on ui, and only then calls withSale, whose
 * steps click the buttons that bring the dialogs up. The reading helpers query the tables
 * directly, so they show what was written and not what the window displays.
 */
#pragma once
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <functional>
#include <vector>

#include "app/bcts.h"
#include "app/bcxw.h"
#include "app/cecl.h"
#include "app/openers.h"
#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/numbering.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "sales/spxs.h"
#include "sales/spxsxgsp.h"
#include "sales/spxszjsp.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

// A product's 库存数量, 销售总数 and 销售总额.
struct Totals {
    double stock, soldQuantity, soldAmount;
    // Compares the three figures exactly, with no tolerance for rounding.
    bool operator==(const Totals&) const = default;
};
// googletest finds this by the argument's type and prints the figures when a comparison fails,
// instead of the raw bytes.
inline void PrintTo(const Totals& t, std::ostream* os) {
    *os << "{" << t.stock << ", " << t.soldQuantity << ", " << t.soldAmount << "}";
}

// A firm with a customer 甲客户 (receivable 50), the default 普通客户, cash 1000, the handler 张三, the
// warehouses 主仓库 and 二号库 and three products at their preset sale prices:
// P1 螺丝 at 40 (stock 10, a stock row of 10 in 主仓库), P2 螺母 at 25 (no stock row), P3 垫片 at 5.
class SalesTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        // One test switches to another operator afterwards to meet the refusal of the sales
        // command.
        app::setCurrentOperator("超级用户");
        conn().exec("insert into [员工信息] ([员工姓名]) values('张三')");
        conn().exec("insert into [客户] ([客户名称],[联系人],[联系电话],[我方应收金额],[联系地址]) "
                    "values('甲客户','','021-9',50,'上海路3号')");
        // An update, not an insert: the cash account's row must already be there from the base
        // set-up.
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        conn().exec("insert into [仓库] ([仓库名称]) values('二号库')");
        addProduct("P1", "螺丝", 40, 10);
        addStockRow("P1", "主仓库", 10);
        addProduct("P2", "螺母", 25, 0);
        addProduct("P3", "垫片", 5, 0);
    }

    // Sets only the product's own 库存数量. The quantity in a warehouse is a row of 商品库存, so stock
    // that is to agree in both places needs addStockRow as well, as P1 has with 10 and 10.
    void addProduct(const QString& code, const QString& name, double salePrice, double stock) {
        conn().exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[生产厂商],[备注],"
                    "[类别编号],[预设进价],[预设售价],[最近进价],[成本价],[库存数量],[销售总数],[销售总额]) "
                    "values(:c,:n,'否','个','规格','红','厂家','',0,1,:p,1,1,:s,0,0)",
                    {{"c", code}, {"n", name}, {"p", salePrice}, {"s", stock}});
    }
    void addStockRow(const QString& code, const QString& warehouse, double qty) {
        conn().exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values(:c,:w,0,:q,1)",
                    {{"c", code}, {"w", warehouse}, {"q", qty}});
    }
    // The insert names no columns, so the values must stay in the order of the table's columns.
    void addWorkingLine(int serial, const QString& code, double price, double rate, double qty, double amount) {
        conn().exec("insert into [临时销售单] values(:x,'名','个','规格','红',:p,:r,:q,:a,:c)",
                    {{"x", serial}, {"p", price}, {"r", rate}, {"q", qty}, {"a", amount}, {"c", code}});
    }

    // The sales window, opened by its opener and driven by `steps`.
    void withSale(const std::function<void(TspxsForm&)>& steps) {
        // Queued before the opener runs, since the window is driven while it is open. Locals that
        // the steps capture by reference stay alive, as the caller is still waiting in withSale.
        ui.onModal<TspxsForm>([steps](TspxsForm& w) { steps(w); });
        app::runOpener("商品销售");
    }

    struct Pick {
        QString code;
        QString quantity;
        QString price;   // empty keeps the offered price
        QString rate;    // empty keeps "1.00"
    };
    // Chooses products in the add-items window (each confirmed in the line dialog) and hands them over.
    void scriptAddItems(const std::vector<Pick>& picks) {
        // The handler holds its own copy of the picks, because it runs only when the window opens,
        // after this method has returned. Each click of BitBtn1 brings up one line dialog.
        ui.onModal<TspxszjspForm>([picks](TspxszjspForm& w) {
            for (const Pick& p : picks) {
                ASSERT_TRUE(w.productList().locate("商品编号", p.code)) << p.code.toStdString();
                w.BitBtn1->click();
            }
            w.BitBtn4->click();
        });
        // One line dialog is queued for each pick and in the same order, so the first click gets
        // the first pick's quantity, price and rate.
        for (const Pick& p : picks)
            ui.onModal<TspxsxgspForm>([p](TspxsxgspForm& d) {
                d.Edit1->setText(p.quantity);
                if (!p.price.isEmpty()) d.CurrencyEdit1->setText(p.price);
                if (!p.rate.isEmpty()) d.Edit2->setText(p.rate);
                d.BitBtn1->click();
            });
    }
    // Two lines, due 100: P1 2 × 40 = 80 and P2 1 × 25 × 0.8 = 20.
    void scriptTwoLines() { scriptAddItems({{"P1", "2", "", ""}, {"P2", "1", "", "0.8"}}); }
    // Opens the add-items window by BitBtn1, so scriptAddItems or scriptTwoLines has to be called
    // beforehand.
    static void enterLines(TspxsForm& w) {
        w.ComboBox2->setCurrentText("张三");
        w.BitBtn1->click();
    }

    void scriptState(bool audited) {
        ui.onModal<TbctsForm>([audited](TbctsForm& f) {
            EXPECT_TRUE(f.RadioButton2->isChecked());   // 未审核状态 preselected
            (audited ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            f.BitBtn1->click();
        });
    }
    // An answer of 1 takes the first choice, debt, and 2 the second, discount. An empty
    // expectedDebtChoice leaves the first choice's text unchecked.
    void scriptDifference(int answer, const QString& expectedDebtChoice = {}) {
        ui.onModal<TceclForm>([answer, expectedDebtChoice](TceclForm& f) {
            EXPECT_EQ(f.Label1->text(), "商品销售的实收金额小于应收金额，");
            if (!expectedDebtChoice.isEmpty()) {
                EXPECT_EQ(f.RadioButton1->text(), expectedDebtChoice);
            }
            EXPECT_TRUE(f.RadioButton1->isChecked());
            if (answer == 0) return;   // left open: cancelled
            (answer == 1 ? f.RadioButton1 : f.RadioButton2)->setChecked(true);
            f.BitBtn1->click();
        });
    }

    // A null result turns into 0 here, so a test that must tell "no row" from "zero" needs the
    // QVariant itself.
    double number(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toDouble(); }
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }
    double receivable(const QString& customer = "甲客户") {
        return number("select [我方应收金额] from [客户] where [客户名称]=:k", {{"k", customer}});
    }
    double cash() { return number("select [累计余额] from [帐户信息] where [现金及银行]='现金'"); }
    int cashRows() { return conn().scalar("select count(*) from [现金银行明细] where [单据类型]='商品销售'").toInt(); }
    // The condition names no number, so this suits tests that store a single sale.
    QVariant header(const QString& column) {
        return conn().scalar("select [" + column + "] from [单据汇总] where [业务类型]='商品销售'");
    }
    // Stays a QVariant so that a missing row shows as null, distinct from a quantity of 0.
    QVariant stockRow(const QString& code, const QString& warehouse = "主仓库") {
        return conn().scalar("select [数量] from [商品库存] where [商品编号]=:c and [收货仓库]=:w",
                             {{"c", code}, {"w", warehouse}});
    }
    Totals totals(const QString& code) {
        return {number("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}),
                number("select [销售总数] from [商品信息] where [商品编号]=:c", {{"c", code}}),
                number("select [销售总额] from [商品信息] where [商品编号]=:c", {{"c", code}})};
    }
    QString today() const { return dateText(QDate::currentDate()); }

    // Compares with the figures SetUp leaves, so it fits only where no sale has been saved yet. P2
    // begins without a stock row, so finding one would mean that something was posted.
    void expectNothingWritten() {
        EXPECT_EQ(count("单据汇总"), 0);
        EXPECT_EQ(count("单据明细"), 0);
        EXPECT_EQ(count("销售单号"), 0);
        EXPECT_EQ(cashRows(), 0);
        EXPECT_EQ(cash(), 1000);
        EXPECT_EQ(receivable(), 50);
        EXPECT_EQ(totals("P1"), (Totals{10, 0, 0}));
        EXPECT_EQ(stockRow("P1").toDouble(), 10);
        EXPECT_TRUE(stockRow("P2").isNull());
    }

    // googletest builds a new fixture for every test, so no script carries over from one test to
    // the next.
    ScriptedUi ui;
};
