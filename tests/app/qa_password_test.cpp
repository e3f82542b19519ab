#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "app/changemm.h"
#include "app/gzrysingle.h"
#include "app/relogin.h"
#include "app/session.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/forms.h"

namespace {

using harness::SchemaDbTest;

class PasswordWindowAgainTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::AddOperator(QStringLiteral("张三"), QStringLiteral("zhang-pw"));
        app::setCurrentOperator(QStringLiteral("张三"));
    }
    void TearDown() override {
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }
};

// The window is made once; a refusal leaves the focus on the field to correct. Opened again with all three
// fields empty, it must start at the old password, not where the last attempt stopped.
TEST_F(PasswordWindowAgainTest, OpensAgainAtTheOldPasswordAfterARefusal) {
    ScriptedUi ui;
    ui.expectMessage("两次密码不同，请重新输入！").icon(ui::Icon::Warning);
    ui.onModal<TchangemmForm>([](TchangemmForm& f) {
        f.Edit1->setText("zhang-pw");
        f.Edit2->setText("neu-1");
        f.Edit3->setText("neu-2");
        f.BitBtn1->click();
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.Edit2);
        f.BitBtn2->click();
    });
    OpenChangemm();
    ui.verify();

    QWidget* focused = nullptr;
    ui.onModal<TchangemmForm>([&](TchangemmForm& f) {
        focused = f.focusWidget();
        f.BitBtn2->click();
    });
    OpenChangemm();
    ui.verify();
    EXPECT_EQ(focused, forms::get<TchangemmForm>().Edit1);
}

// The shift window refills its list with the first operator chosen; after a wrong password last time it
// must not open with the cursor in the password field, as if that operator had been chosen on purpose.
TEST_F(PasswordWindowAgainTest, ShiftWindowOpensAgainAtTheOperatorList) {
    ScriptedUi ui;
    ui.expectMessage("输入的密码不正确，不能换班登录！").icon(ui::Icon::Error);
    ui.onModal<TreloginForm>([](TreloginForm& f) {
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText("张三"));
        f.Edit1->setText("wrong");
        f.BitBtn1->click();
        ASSERT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.Edit1);
        f.BitBtn2->click();
    });
    OpenRelogin();
    ui.verify();

    QWidget* focused = nullptr;
    ui.onModal<TreloginForm>([&](TreloginForm& f) {
        EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
        focused = f.focusWidget();
        f.BitBtn2->click();
    });
    OpenRelogin();
    ui.verify();
    EXPECT_EQ(focused, forms::get<TreloginForm>().ComboBox1);
}

}  // namespace
