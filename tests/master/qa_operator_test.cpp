/*
 * Operates the supplier and product windows with real key presses and mouse clicks and checks
 * where the focus goes, what Esc leaves alone and which amounts are refused. The checks run inside
 * the ui.onModal handler while the window is shown, and they first make it active, since focus can
 * only be followed in an active window. Messages are announced before the click that raises them
 * and verified after the window has closed. Table counts then confirm that a refused or cancelled
 * entry wrote nothing.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "harness/realevents.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/ghsszs.h"
#include "master/spxxszs.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

// The master dialogs as a new operator meets them: the focus starts on the first field to fill, Enter
// and Tab move through the fields and never onto a speed button, and Esc keeps what was typed.
namespace {

class OperatorMasterTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // Set before any window opens, so that every test runs under the same operator.
        app::setCurrentOperator("超级用户");
    }
    // The table name is joined into the statement because a bound parameter cannot stand for a
    // table.
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }
    // Clicks near the left edge and then types, as an operator would. The field's own reaction to
    // the click decides whether its old content is replaced, which setText would bypass.
    static void typeInto(QWidget* field, const QString& text) {
        QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
        QTest::keyClicks(field, text);
    }
    ScriptedUi ui;
};

TEST_F(OperatorMasterTest, ANewSupplierStartsOnItsNameAndEnterWalksTheFieldsToTheButtons) {
    auto& e = forms::get<TghsszsForm>();
    // The window is prepared and given its caller code before it is shown; ui::showModal at the
    // end then runs the handler queued in between.
    e.PrepareNew();
    e.PartyEditCallerCode = 1;
    ui.onModal<TghsszsForm>([&](TghsszsForm& f) {
        ASSERT_TRUE(realevents::showActive(f));
        EXPECT_EQ(QApplication::focusWidget(), f.Edit1) << "the name, not 确定";
        QTest::keyClick(f.Edit1, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.Edit2);
        // A QPlainTextEdit takes Tab as text by default, so leaving the memo by Tab is behaviour
        // the window has to set up.
        f.Memo1->setFocus();
        QTest::keyClick(f.Memo1, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.CurrencyEdit1) << "Tab leaves the memo";
        QTest::keyClick(f.CurrencyEdit1, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), f.BitBtn1) << "确定 comes after the fields";
        // Esc keeps the half-typed supplier.
        f.Edit2->setFocus();
        QTest::keyClicks(f.Edit2, "Li");
        QTest::keyClick(f.Edit2, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Edit2->text(), "Li");
        // The opening payable, typed after a click into its "0.00", is what was typed.
        f.Edit1->setText("新供货商");
        typeInto(f.CurrencyEdit1, "1500");
        EXPECT_DOUBLE_EQ(f.CurrencyEdit1->value(), 1500);
        ui.expectMessage("期初应付超出范围：数值的绝对值必须小于100000000000！").icon(ui::Icon::Error);
        f.CurrencyEdit1->setFocus();
        // Selecting everything first makes the typed digits replace the 1500 entered above.
        f.CurrencyEdit1->selectAll();
        // Twelve nines lie above the limit of 100000000000 named in the message, so saving must be
        // refused.
        QTest::keyClicks(f.CurrencyEdit1, "999999999999");
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(conn().scalar("select count(*) from [供货商] where [供货商名称]='新供货商'").toInt(), 0);
        f.BitBtn2->click();
    });
    ui::showModal(&e);
    ui.verify();
}

TEST_F(OperatorMasterTest, ANewProductStartsOnItsNameSkipsTheSpeedButtonsAndRefusesANegativePrice) {
    // One unit and one specification, so that both combo boxes have an entry.
    conn().exec("insert into [单位] ([单位]) values('个')");
    conn().exec("insert into [规格型号] ([规格型号]) values('M6')");
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
        ASSERT_TRUE(realevents::showActive(f));
        EXPECT_EQ(QApplication::focusWidget(), f.Edit3) << "商品名称";
        QTest::keyClicks(f.Edit3, "screw");
        QTest::keyClick(f.Edit3, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.ComboBox2);
        QTest::keyClick(f.ComboBox2, Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), f.ComboBox3) << "not the speed button beside 规格型号";
        // Without focus the buttons are skipped by Enter and Tab alike but can still be clicked.
        for (QPushButton* b : {f.SpeedButton1, f.SpeedButton2, f.SpeedButton3, f.SpeedButton4, f.SpeedButton5})
            EXPECT_EQ(b->focusPolicy(), Qt::NoFocus) << b->objectName().toStdString();

        // Esc leaves the half-filled product as it is.
        QTest::keyClick(f.ComboBox3, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Edit3->text(), "screw");

        f.Edit1->setText("五金");
        // Index 0 is 个, the only unit in the table.
        f.ComboBox3->setCurrentIndex(0);
        typeInto(f.CurrencyEdit1, "-570");
        ui.expectMessage("预设进价不能为负数！").icon(ui::Icon::Error);
        QTest::mouseClick(f.BitBtn1, Qt::LeftButton);
        EXPECT_TRUE(f.isVisible());
        // After the refusal the cursor is back in the rejected field, ready for the correction.
        EXPECT_TRUE(f.CurrencyEdit1->hasFocus());
        EXPECT_EQ(count("商品信息"), 0);

        // The close box is "取消": the window closes, nothing is written.
        realevents::pressCloseBox(f);
        EXPECT_FALSE(f.isVisible());
    });
    OpenForNewProduct(kProductListCaller);
    ui.verify();
    EXPECT_EQ(count("商品信息"), 0);
}

}  // namespace
