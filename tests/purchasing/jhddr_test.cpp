/*
 * Runs the receipt's sheet import from the opener to the saved document, with scripted answers in
 * place of the operator. The fixture seeds an employee and two of the sheet's three products; one
 * helper opens the receipt, imports, and hands the open window to the test's callback. Both tests
 * then press save and compare the tables: with product 456 unknown nothing may be stored, and once
 * it exists the document must carry the sheet's amounts. Answers are queued before the click that
 * needs them, because the modal windows run inside that click.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "app/bcts.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/sjdr.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"

namespace {

QString fixture(const QString& name) { return QStringLiteral(KORVEXS_SOURCE_DIR) + "/tests/app/fixtures/" + name; }

// The receipt's "数据导入" with the sheet tests/app/fixtures/receipt.xls: P1 3 × 10.5 = 31.5, 456 held as
// a number (2.5 × 4.004 = 10.01), 0012 with no price or amount.
class ReceiptImportTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        using namespace purchaserows;
        addEmployee(conn(), "张三");
        addProduct(conn(), "P1", "螺丝");
        // 456 is on the sheet but not added here, so a test that wants the save to succeed has to
        // add it first.
        addProduct(conn(), "0012", "纸箱");
    }

    // Opens the receipt, imports the sheet through the chooser, then runs `then`.
    void importIntoReceipt(const std::function<void(TcgjhForm&)>& then) {
        ui.onModal<TcgjhForm>([this, then](TcgjhForm& w) {
            w.ComboBox2->setCurrentText("张三");
            ui.onModal<TsjdrForm>([](TsjdrForm& f) {
                EXPECT_EQ(f.windowTitle(), "进货单导入");
                f.BitBtn2->click();
                f.BitBtn1->click();
            });
            ui.nextOpenFile(fixture("receipt.xls"));
            // A fatal assertion only leaves this lambda: with the button disabled, `then` is
            // skipped and the outer test still goes on.
            ASSERT_TRUE(w.BitBtn12->isEnabled());
            w.BitBtn12->click();
            EXPECT_EQ(ui.modals().back().result, QDialog::Accepted);
            then(w);
        });
        app::runOpener("采购进货");
    }

    int count(const char* table) { return conn().scalar(QStringLiteral("select count(*) from [%1]").arg(table)).toInt(); }

    ScriptedUi ui;
};

TEST_F(ReceiptImportTest, ImportedLinesShowInTheReceiptAndAnUnknownCodeIsRefusedAtSave) {
    ui.expectMessage("该行商品编号不正确，请核查！").icon(ui::Icon::Warning);
    importIntoReceipt([](TcgjhForm& w) {
        auto& lines = korvexsDMForm().ADODS_tmpdj;
        EXPECT_EQ(lines.recordCount(), 3);
        EXPECT_EQ(w.DBGrid1->model()->rowCount(), 3);
        // 31.5 + 10.01 + 0 for the line without an amount; the paid amount follows the due amount.
        EXPECT_DOUBLE_EQ(w.CurrencyEdit1->value(), 41.51);
        EXPECT_DOUBLE_EQ(w.CurrencyEdit2->value(), 41.51);
        w.BitBtn3->click();
        EXPECT_EQ(lines.recordCount(), 3);              // the lines stay for the operator to mend
        EXPECT_EQ(lines.fieldText("商品编号"), "456");   // the refused line is the current one
    });
    ui.verify();
    EXPECT_EQ(count("单据汇总"), 0);
    EXPECT_EQ(count("单据明细"), 0);
    EXPECT_EQ(count("进货单号"), 0);
}

TEST_F(ReceiptImportTest, AReceiptOfImportedLinesSavesTheSheetsOwnAmounts) {
    purchaserows::addProduct(conn(), "456", "垫片");
    ui.onModal<TbctsForm>([](TbctsForm& f) {
        f.RadioButton2->setChecked(true);   // pending
        f.BitBtn1->click();
    });
    ui.expectMessage("数据保存成功！");
    importIntoReceipt([](TcgjhForm& w) { w.BitBtn3->click(); });
    ui.verify();
    EXPECT_DOUBLE_EQ(conn().scalar("select [应付金额] from [单据汇总]").toDouble(), 41.51);
    EXPECT_DOUBLE_EQ(conn().scalar("select [实付金额] from [单据汇总]").toDouble(), 41.51);
    // Each line reads code:price x quantity=amount, so 0012 has quantity 5 at price 0 and keeps
    // its leading zeros.
    EXPECT_EQ(conn().scalar("select group_concat([商品编号]||':'||[单价]||'x'||[数量]||'='||[总金额], ' ') from "
                            "(select * from [单据明细] order by 1)")
                  .toString(),
              "P1:3.0x10.5=31.5 456:2.5x4.004=10.01 0012:0.0x5.0=0.0");
}

}  // namespace
