/*
 * Works the fixed-asset part of the finance window through its own buttons and dialogs, and checks
 * the list, the totals line, the stored table and the printout after each step. The helpers
 * register a script for a modal dialog before they click the button that opens it, since the
 * script has to act while the dialog is up. Opening balance, increases and decreases build on one
 * another: the opening may be rewritten only until the first movement exists. Alongside, the tests
 * watch the cash tables, because changes in assets must not post money.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/assetbook.h"
#include "accounts/cwzhgl.h"
#include "accounts/gdzcmxreport.h"
#include "accounts/zcjs.h"
#include "accounts/zcqc.h"
#include "accounts/zczj.h"
#include "app/vornpreview.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

using partytest::count;
using partytest::todayText;

class FixedAssetsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        partytest::addEmployee(conn(), "张三");
        win().PrepareFinance();
        // Counted after PrepareFinance, so the cash rows a new database already holds belong to
        // the baseline.
        cashRows = count(conn(), "select count(*) from [现金银行明细]");
    }
    void TearDown() override {
        partytest::takePreviews();
        SchemaDbTest::TearDown();
    }
    TcwzhglForm& win() { return forms::get<TcwzhglForm>(); }

    // expectIsNew is 1 when no opening is stored yet and 0 when the dialog edits the existing one.
    // A failed ASSERT leaves this helper only, and the calling test runs on.
    void opening(const char* amount, const char* remark, int expectIsNew) {
        ScriptedUi ui;
        ui.onModal<TzcqcForm>([&](TzcqcForm& f) {
            EXPECT_EQ(f.windowTitle(), "固定资产期初设定");
            EXPECT_EQ(f.IsNew, expectIsNew);
            f.CurrencyEdit1->setText(QString::fromUtf8(amount));
            f.Edit1->setText(QString::fromUtf8(remark));
            f.BitBtn1->click();
        });
        win().BitBtn17->click();
        ASSERT_EQ(ui.modals().size(), 1u);
        EXPECT_EQ(ui.modals()[0].result, QDialog::Accepted);
    }
    // opener must be the button that opens D. The amount is typed without a sign in both
    // directions: a decrease entered as 500.5 is stored as -500.5.
    template <class D>
    void move(QPushButton* opener, const char* amount) {
        ScriptedUi ui;
        ui.onModal<D>([&](D& f) {
            // No handler is preselected, so the script has to pick one; index 0 is 张三, the
            // employee added in SetUp.
            EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
            f.CurrencyEdit1->setText(QString::fromUtf8(amount));
            f.ComboBox1->setCurrentIndex(0);
            f.Edit1->setText(" 设备 ");
            f.BitBtn1->click();
        });
        opener->click();
        ASSERT_EQ(ui.modals().size(), 1u);
        EXPECT_EQ(ui.modals()[0].result, QDialog::Accepted);
    }
    // Reads the dataset behind the window's list, not the table, so the date filter applies to it.
    // The walk moves that dataset's cursor to its end.
    QStringList rows() {
        QStringList out;
        auto& a = dm().ADOQ_gdzc;
        for (a.first(); !a.eof(); a.next())
            out << a.fieldText("发生日期") + "|" + a.fieldText("类型") + "|" + a.fieldText("金额") + "|" +
                       a.fieldText("经办人") + "|" + a.fieldText("附加说明");
        return out;
    }
    // Balances are compared with zero instead of a baseline, so this holds only in a test that
    // gives no account a balance itself.
    void expectNoMoney() {
        EXPECT_EQ(count(conn(), "select count(*) from [现金银行明细]"), cashRows);
        EXPECT_EQ(count(conn(), "select count(*) from [帐户信息] where [累计余额]<>0"), 0);
    }
    int cashRows = 0;
};

// The Part's road: an opening of 20000 changed to 25000, an increase of 3000 that fixes it, a decrease.
TEST_F(FixedAssetsTest, OpeningIncreaseAndDecreaseKeepTheTotalsLineAndMoveNoMoney) {
    opening("20000", " 厂房 ", 1);
    EXPECT_EQ(rows(), QStringList({todayText() + "|期初资产|20000||厂房"}));
    EXPECT_EQ(win().Label7->text(), "资产总额：20000元  期初金额：20000元");

    // The second opening replaces the first: still one row, now 25000, with no difference posted
    // beside it.
    opening("25000", "厂房及设备", 0);
    EXPECT_EQ(count(conn(), "select count(*) from [固定资产]"), 1);
    EXPECT_EQ(rows(), QStringList({todayText() + "|期初资产|25000||厂房及设备"}));
    EXPECT_EQ(win().Label7->text(), "资产总额：25000元  期初金额：25000元");

    move<TzczjForm>(win().BitBtn15, "3000");
    EXPECT_EQ(win().Label7->text(), "资产总额：28000元  期初金额：25000元");
    EXPECT_EQ(win().AssetTotal, 28000);
    EXPECT_EQ(win().OpeningAssets, 25000);
    {
        // With the 3000 increase stored, the button answers with the warning and the opening
        // dialog never appears.
        ScriptedUi ui;
        ui.expectMessage("固定资产已经存在资产增加或减少，不能再建期初帐！").icon(ui::Icon::Warning).title("提示信息");
        win().BitBtn17->click();
        EXPECT_TRUE(ui.modals().empty());
    }
    // 28000 - 500.5 = 27499.5, a value binary floating point holds exactly, so the plain equality
    // below is sound.
    move<TzcjsForm>(win().BitBtn16, "500.5");
    EXPECT_EQ(win().Label7->text(), "资产总额：27499.5元  期初金额：25000元");
    EXPECT_EQ(rows().size(), 3);
    EXPECT_EQ(rows().front(), todayText() + "|资产减少|-500.5|张三|设备");
    EXPECT_EQ(assetbook::AssetTotal(conn()), 27499.5);
    expectNoMoney();

    // 查询 changes the list alone
    win().DateEdit5->setDateText("2001-01-01");
    win().DateEdit6->setDateText("2001-12-31");
    win().BitBtn20->click();
    EXPECT_TRUE(rows().isEmpty());
    EXPECT_EQ(win().Label7->text(), "资产总额：27499.5元  期初金额：25000元");
    // the window opened again reads the same totals
    win().PrepareFinance();
    EXPECT_EQ(win().Label7->text(), "资产总额：27499.5元  期初金额：25000元");
}

TEST_F(FixedAssetsTest, EachDialogRefusesAMissingAmountOrHandler) {
    // A null message leaves the wording open and asks only that some message appears. The handler
    // flag is not read for the opening dialog.
    const struct {
        const char* name;
        int dialog;   // 0 opening, 1 increase, 2 decrease
        const char* amount;
        bool handler;
        const char* message;
    } cases[] = {
        {"opening empty", 0, "", false, "金额不能为零！"},
        {"opening negative", 0, "-1", false, nullptr},
        {"increase zero", 1, "0", true, "金额不能为零！"},
        {"increase without handler", 1, "10", false, "请选择经办人！"},
        {"decrease empty", 2, "", true, "金额不能为零！"},
        {"decrease without handler", 2, "10", false, "请选择经办人！"},
        {"decrease negative", 2, "-10", true, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        if (c.message)
            ui.expectMessage(QString::fromUtf8(c.message));
        else
            ui.allowOtherMessages();
        // Generic because the opening form and the two movement forms are different types. After
        // the refusal the dialog must still be visible; BitBtn2 then ends it so that the opener's
        // click can return.
        auto script = [&](auto& f) {
            f.CurrencyEdit1->setText(QString::fromUtf8(c.amount));
            f.BitBtn1->click();
            EXPECT_TRUE(f.isVisible());
            f.BitBtn2->click();
        };
        auto withHandler = [&](AssetMoveForm& f) {
            if (c.handler) f.ComboBox1->setCurrentIndex(0);
            script(f);
        };
        if (c.dialog == 0) {
            ui.onModal<TzcqcForm>([&](TzcqcForm& f) { script(f); });
            win().BitBtn17->click();
        } else if (c.dialog == 1) {
            ui.onModal<TzczjForm>(withHandler);
            win().BitBtn15->click();
        } else {
            ui.onModal<TzcjsForm>(withHandler);
            win().BitBtn16->click();
        }
        EXPECT_FALSE(ui.messages().empty());
        // An empty table after each case also keeps the cases independent, as a stored increase
        // would block a later opening.
        EXPECT_EQ(count(conn(), "select count(*) from [固定资产]"), 0);
        EXPECT_EQ(win().Label7->text(), "资产总额：0元  期初金额：0元");
    }
}

TEST_F(FixedAssetsTest, TheStoreRefusesAnOpeningOnceAnIncreaseExists) {
    // Calls the store directly, without the window's own check, so the rule must hold there too.
    // The one row left is the increase of 100.
    assetbook::PostAssetMovement(conn(), assetbook::kIncreaseKind, 100, "张三", QString(), "2024-01-01");
    EXPECT_THROW(assetbook::SetOpening(conn(), 5, QString(), "2024-01-02"), db::Error);
    EXPECT_EQ(count(conn(), "select count(*) from [固定资产]"), 1);
    EXPECT_FALSE(assetbook::ReadOpening(conn()).exists);
}

TEST_F(FixedAssetsTest, ThePrintoutListsTheShownRowsWithTheTotalsLineAndTheSum) {
    opening("1000", "", 1);
    move<TzczjForm>(win().BitBtn15, "250.25");
    move<TzcjsForm>(win().BitBtn16, "50");
    win().BitBtn18->click();
    const auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    const report::Page& p = previews[0].pages.at(0);
    EXPECT_EQ(p.textsOf("QRLabel1"), QStringList({"固定资产明细表"}));
    EXPECT_EQ(p.textsOf("QRLabel2"),
              QStringList({"统计日期：" + win().DateEdit5->dateText() + " 至 " + win().DateEdit6->dateText()}));
    EXPECT_EQ(p.textsOf("QRLabel3"), QStringList({"资产总额：1200.25元  期初金额：1000元    "}));
    // Latest entry first, the reverse of the order in which they were made. The sum is 1000 +
    // 250.25 - 50 = 1200.25, equal to the asset total.
    EXPECT_EQ(p.textsOf("QRDBText2"), QStringList({"资产减少", "资产增加", "期初资产"}));
    EXPECT_EQ(p.textsOf("QRLabel14"), QStringList({"记录数：3"}));
    EXPECT_TRUE(p.hasText("金额合计："));
    EXPECT_EQ(p.textsOf("QRExpr1"), QStringList({"1200.25"}));
    ASSERT_EQ(p.textsOf("QRLabel6").size(), 1);
    EXPECT_TRUE(p.textsOf("QRLabel6")[0].startsWith("打印时间："));
}

}  // namespace
