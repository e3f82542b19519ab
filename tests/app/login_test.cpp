/*
 * Drives the login window, the shift-change dialog and the password-change dialog through their
 * own widgets, then checks the session, the main window and the stored hashes. LoginTest adds two
 * operators and starts with nobody logged in; the two later fixtures derive from it and log in
 * during SetUp. The current operator, the splash and the end-of-program hook live outside the
 * fixture, so SetUp and TearDown reset them between tests. Messages and modal handlers are queued
 * on ui before the click or command that raises them, because a modal command returns only once
 * its dialog is done.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/changemm.h"
#include "app/checkright.h"
#include "app/gzrysingle.h"
#include "app/login.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/relogin.h"
#include "app/session.h"
#include "app/splash.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/forms.h"

namespace {

// Lives at namespace scope because the hook handed to setProgramEnder is a plain function with no
// fixture to write to. SetUp zeroes it, so a test reads only its own count.
int programEnds = 0;
void recordEnd() { ++programEnds; }

const QString kTitle = QStringLiteral("岚禾通用企业进销存管理系统");

class LoginTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        programEnds = 0;
        TLoginForm::setProgramEnder(&recordEnd);
        app::setCurrentOperator(QString());
        // Added in this order because the login list shows table order: 超级用户, 张三, 李四. Their
        // passwords differ, so a test can offer one operator's password for the other.
        app::AddOperator("张三", "zhang-pw");
        app::AddOperator("李四", "li-pw");
        conn().exec("update [用户信息] set [用户名称]='岚禾测试公司'");
    }
    void TearDown() override {
        app::freeSplash();
        app::setCurrentOperator(QString());
        TLoginForm::setProgramEnder(nullptr);
        SchemaDbTest::TearDown();
    }

    // The login window as start-up leaves it: shown, the splash behind it.
    TLoginForm& shownLogin() {
        app::showSplash();
        TLoginForm& f = loginForm();
        f.show();
        return f;
    }

    // Imitates a pick by the user. In Qt setCurrentIndex emits no activated signal, so a handler
    // bound to it would stay silent unless it is emitted here. The ASSERT leaves only this
    // function: with an unknown name findText gives -1, the list keeps its old choice and the
    // caller goes on.
    static void choose(QComboBox* list, const QString& name) {
        const int i = list->findText(name);
        ASSERT_GE(i, 0) << name.toStdString();
        list->setCurrentIndex(i);
        Q_EMIT list->activated(i);
    }

    // Checks nothing itself, so it serves admitted and refused logins alike. The click is handled
    // before it returns: queue an expected refusal first, and read the results straight after.
    void logIn(TLoginForm& f, const QString& name, const QString& password) {
        choose(f.ComboBox1, name);
        f.Edit1->setText(password);
        f.BitBtn1->click();
    }

    QString storedHash(const QString& name) {
        auto& q = dm().ADOQ_change;
        q.setSql("select [操作密码] from [操作人员] where [操作人员]=:czry");
        q.param("czry", name).open();
        const QString h = q.fieldText("操作密码");
        q.close();
        return h;
    }

    // A picture file under the program folder.
    QString writePicture(int w, int h) {
        const QString path = QDir(programFolder()).filePath("back.png");
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::darkCyan);
        // EXPECT rather than ASSERT because GoogleTest's ASSERT macros need a function returning
        // void.
        EXPECT_TRUE(img.save(path));
        return path;
    }

    ScriptedUi ui;
};

// The window is only created, not shown. SetUp added just 张三 and 李四, so 超级用户 was in the table
// before them and is the first row. SetUp stores no picture, and the background sizes read 450 by
// 60.
TEST_F(LoginTest, TheListHoldsTheOperatorsInTableOrderWithTheFirstChosen) {
    TLoginForm& f = loginForm();
    QStringList names;
    for (int i = 0; i < f.ComboBox1->count(); ++i) names << f.ComboBox1->itemText(i);
    EXPECT_EQ(names, (QStringList{"超级用户", "张三", "李四"}));
    EXPECT_EQ(f.ComboBox1->currentText(), "超级用户");
    EXPECT_EQ(f.CurrentOperator, "超级用户");
    EXPECT_EQ(f.BackgroundWidth, 450);
    EXPECT_EQ(f.BackgroundHeight, 60);
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(f.Edit1->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(f.BitBtn1->isDefault());
    EXPECT_EQ(f.windowTitle(), "欢迎使用岚禾企业进销存管理系统");
    // Nobody is logged in merely by being chosen.
    EXPECT_TRUE(app::currentOperator().isEmpty());
}

// One table of admitted and refused logins, each run from a new login window. Case and length
// count: ZHANG-PW and zhang-p are refused for 张三, and so is 李四's li-pw, while blanks around the
// superuser's password are dropped.
TEST_F(LoginTest, PasswordsDecideTheLogin) {
    struct Case {
        const char* op;
        QString typed;
        bool admitted;
    };
    const Case cases[] = {
        {"超级用户", harness::kSuperUserPassword, true},
        {"超级用户", " " + harness::kSuperUserPassword + "  ", true},   // blanks around are not part of it
        {"超级用户", "zhang-pw", false},
        {"超级用户", "", false},
        {"张三", "zhang-pw", true},
        {"张三", "ZHANG-PW", false},
        {"张三", "li-pw", false},
        {"张三", "zhang-p", false},
        {"李四", "li-pw", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.op) + " / " + c.typed.toStdString());
        forms::reset();
        // The operator outlives the windows. The second case admits 超级用户 and the third must
        // refuse; without clearing, the third would still find an operator.
        app::setCurrentOperator(QString());
        TLoginForm& f = shownLogin();
        if (!c.admitted)
            ui.expectMessage("您输入的密码不对，不能登录！").icon(ui::Icon::Error).title("提示信息");
        logIn(f, c.op, c.typed);
        ui.verify();
        if (c.admitted) {
            EXPECT_EQ(app::currentOperator(), c.op);
            EXPECT_TRUE(f.loggedIn());
            EXPECT_FALSE(f.isVisible());
            EXPECT_TRUE(mainForm().isVisible());
            EXPECT_EQ(app::splashForm(), nullptr);
        } else {
            EXPECT_TRUE(app::currentOperator().isEmpty());
            EXPECT_FALSE(f.loggedIn());
            EXPECT_TRUE(f.isVisible());
            EXPECT_TRUE(f.Edit1->text().isEmpty());
            EXPECT_FALSE(forms::exists<TmainForm>() && mainForm().isVisible());
            EXPECT_NE(app::splashForm(), nullptr);
        }
        // A refused login leaves the splash standing, so it is removed here before the next case
        // shows its own.
        app::freeSplash();
    }
}

TEST_F(LoginTest, AWrongPasswordOnlyEmptiesTheFieldAndTheNextTryWorks) {
    TLoginForm& f = shownLogin();
    ui.expectMessage("您输入的密码不对，不能登录！").icon(ui::Icon::Error);
    logIn(f, "张三", "wrong");
    EXPECT_EQ(f.ComboBox1->currentText(), "张三");
    EXPECT_TRUE(f.Edit1->text().isEmpty());
    EXPECT_EQ(f.focusWidget(), f.Edit1);
    f.Edit1->setText("zhang-pw");
    f.BitBtn1->click();
    EXPECT_EQ(app::currentOperator(), "张三");
    // Nothing about the password reaches the operator's messages.
    for (const QString& t : ui.texts()) {
        EXPECT_FALSE(t.contains("wrong"));
        EXPECT_FALSE(t.contains("zhang-pw"));
    }
}

TEST_F(LoginTest, EnterInThePasswordFieldLogsIn) {
    TLoginForm& f = shownLogin();
    choose(f.ComboBox1, "李四");
    f.Edit1->setText("li-pw");
    f.Edit1->setFocus();
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(f.Edit1, &enter);
    EXPECT_EQ(app::currentOperator(), "李四");
}

// 王五 gets the same password as 张三. Without a salt of its own each row would hold the same text, so
// the inequality shows the salt, and the login at the end shows that the second hash still
// verifies.
TEST_F(LoginTest, StoredPasswordsAreSaltedHashes) {
    app::AddOperator("王五", "zhang-pw");
    const QString zhang = storedHash("张三");
    const QString wang = storedHash("王五");
    EXPECT_TRUE(zhang.startsWith("$argon2id$")) << zhang.toStdString();
    EXPECT_FALSE(zhang.contains("zhang-pw"));
    EXPECT_NE(zhang, wang);   // the same password, two salts
    EXPECT_FALSE(storedHash("超级用户").contains(harness::kSuperUserPassword));
    TLoginForm& f = shownLogin();
    logIn(f, "王五", "zhang-pw");
    EXPECT_EQ(app::currentOperator(), "王五");
}

// The list keeps the deleted name, so the refusal has to come from reading the table again at the
// click. It has its own message, distinct from a wrong password, and clears the choice instead of
// leaving the name selected.
TEST_F(LoginTest, AnOperatorDeletedAfterTheListWasFilledIsRefused) {
    TLoginForm& f = shownLogin();
    choose(f.ComboBox1, "李四");
    app::DeleteOperator("李四");
    ui.expectMessage("查无此人！").icon(ui::Icon::Error);
    f.Edit1->setText("li-pw");
    f.BitBtn1->click();
    ui.verify();
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
    EXPECT_EQ(f.focusWidget(), f.ComboBox1);
    EXPECT_TRUE(app::currentOperator().isEmpty());
    EXPECT_TRUE(f.isVisible());
    logIn(f, "张三", "zhang-pw");
    EXPECT_EQ(app::currentOperator(), "张三");
}

TEST_F(LoginTest, ADatabaseErrorIsToldAndTheWindowStaysUsable) {
    TLoginForm& f = shownLogin();
    choose(f.ComboBox1, "张三");
    // Cut only now, after the list is filled and the operator chosen, so the error arises inside
    // the click.
    dm().disconnect();
    ui.expectMessageContaining("读取数据库失败").icon(ui::Icon::Error);
    f.Edit1->setText("zhang-pw");
    f.BitBtn1->click();
    ui.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_TRUE(app::currentOperator().isEmpty());
    EXPECT_FALSE(ui.texts().join("").contains("zhang-pw"));
    dm().connect();
    // Nothing is typed again. A wrong password empties the field, but a database error leaves
    // zhang-pw in it, and a second click is enough once the connection is back.
    f.BitBtn1->click();
    EXPECT_EQ(app::currentOperator(), "张三");
}

TEST_F(LoginTest, TheMainWindowReadsAsTheLoginLeavesIt) {
    TLoginForm& f = shownLogin();
    logIn(f, "张三", "zhang-pw");
    TmainForm& m = mainForm();
    EXPECT_EQ(m.windowTitle(), kTitle + "     用户名称：岚禾测试公司");
    EXPECT_EQ(m.statusText(1), " 操作人员：张三");
    EXPECT_EQ(m.statusText(2), " 本软件使用单位：岚禾测试公司");
    EXPECT_TRUE(m.isVisible());
    EXPECT_EQ(m.focusWidget(), m.TabStrip);
    // The rights of the logged-in operator: 张三 has none yet.
    ui.expectMessage(app::RefusalText("采购进货")).icon(ui::Icon::Error);
    EXPECT_FALSE(CheckRight("采购进货"));
}

TEST_F(LoginTest, AMissingPictureFileKeepsTheDefaultSizes) {
    // The row asks for 800 by 500, but no file is written under that name. The sizes must then
    // stay 450 by 60, and the rest of the login must complete as usual.
    conn().exec("update [用户信息] set [图片路径]=:p, [图片宽度]=800, [图片高度]=500, [显示方式]=2",
                {{"p", QDir(programFolder()).filePath("nowhere.jpg")}});
    TLoginForm& f = shownLogin();
    logIn(f, "张三", "zhang-pw");
    EXPECT_EQ(f.BackgroundWidth, 450);
    EXPECT_EQ(f.BackgroundHeight, 60);
    EXPECT_EQ(mainForm().windowTitle(), kTitle + "     用户名称：岚禾测试公司");
    EXPECT_EQ(mainForm().statusText(1), " 操作人员：张三");
}

// Modes 2 (proportional) and 3 (stretch) fill the stored box, as right after choosing the picture; mode 1
// (crop) draws it unscaled.
TEST_F(LoginTest, TheStoredPictureIsPlacedAndScaledByItsMode) {
    const QString path = writePicture(300, 200);
    const struct {
        int mode;
        bool stretched;
    } cases[] = {{1, false}, {2, true}, {3, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        forms::reset();
        conn().exec("update [用户信息] set [图片路径]=:p, [图片宽度]=240, [图片高度]=120, [显示方式]=:m",
                    {{"p", path}, {"m", c.mode}});
        TmainForm& m = mainForm();
        m.setWindowState(Qt::WindowNoState);
        // Sized before the login, because the login places the picture. At 1000 by 700 it would
        // stand at x = (1000 - 240) / 2 + 50 = 430 and y = (700 - 120 - 20) / 2 = 280; the check
        // uses the window's actual size, should the login change it.
        m.resize(1000, 700);
        TLoginForm& f = shownLogin();
        logIn(f, "张三", "zhang-pw");
        EXPECT_EQ(f.BackgroundWidth, 240);
        EXPECT_EQ(f.BackgroundHeight, 120);
        const QLabel* image = m.Image1;
        EXPECT_EQ(image->size(), QSize(240, 120));
        EXPECT_EQ(image->hasScaledContents(), c.stretched);
        ASSERT_FALSE(image->pixmap().isNull());
        EXPECT_EQ(image->pixmap().size(), QSize(300, 200));
        // Centred a little right of the middle, by the window's size and the stored size.
        EXPECT_EQ(image->pos(), QPoint((m.width() - 240) / 2 + 50, (m.height() - 120 - 20) / 2));
        app::freeSplash();
    }
}

TEST_F(LoginTest, ClosingTheLoginWindowDisconnectsAndEndsTheProgram) {
    TLoginForm& f = shownLogin();
    f.BitBtn2->click();
    EXPECT_EQ(programEnds, 1);
    EXPECT_FALSE(dm().isConnected());
    EXPECT_FALSE(f.isVisible());
}

TEST_F(LoginTest, EscapeDoesNotCloseTheLoginWindow) {
    TLoginForm& f = shownLogin();
    // An unhandled key climbs from the list to the window, and a Qt dialog by default rejects
    // itself on Escape. Here the window must stay open and the database connected.
    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(f.ComboBox1, &esc);
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(programEnds, 0);
    EXPECT_TRUE(dm().isConnected());
}

// ---------------------------------------------------------------- shift change

class ShiftChangeTest : public LoginTest {
protected:
    // Begins where a shift change does, with 超级用户 logged in and the main window up. A fatal
    // failure here makes GoogleTest skip the test body.
    void SetUp() override {
        LoginTest::SetUp();
        logIn(shownLogin(), "超级用户", harness::kSuperUserPassword);
        ASSERT_EQ(app::currentOperator(), "超级用户");
    }
    // Queues what to do in the dialog, then opens it through the main window's command; the
    // handler runs inside runCommand. When relogin returns, the dialog has been dealt with.
    void relogin(const QString& name, const QString& password) {
        ui.onModal<TreloginForm>([this, name, password](TreloginForm& f) {
            EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
            EXPECT_TRUE(f.Edit1->text().isEmpty());
            choose(f.ComboBox1, name);
            f.Edit1->setText(password);
            f.BitBtn1->click();
        });
        mainForm().runCommand("换班登录");
    }
};

TEST_F(ShiftChangeTest, AnotherOperatorTakesOverTheStatusBarAndTheRightsButNotTheCaption) {
    const QString caption = mainForm().windowTitle();
    relogin("李四", "li-pw");
    EXPECT_EQ(app::currentOperator(), "李四");
    EXPECT_EQ(loginForm().CurrentOperator, "李四");
    EXPECT_EQ(mainForm().statusText(1), " 操作人员：李四");
    EXPECT_EQ(mainForm().windowTitle(), caption);
    ASSERT_FALSE(ui.modals().empty());
    EXPECT_EQ(ui.modals().back().result, QDialog::Accepted);
    ui.expectMessage(app::RefusalText("商品管理")).icon(ui::Icon::Error);
    EXPECT_FALSE(CheckRight("商品管理"));
}

// zhang-pw is a valid password, but 张三's and not 李四's. After the refusal the dialog stays open, so
// the handler has to cancel it itself for the command to return.
TEST_F(ShiftChangeTest, AWrongPasswordKeepsTheOperator) {
    ui.expectMessage("输入的密码不正确，不能换班登录！").icon(ui::Icon::Error);
    ui.onModal<TreloginForm>([this](TreloginForm& f) {
        choose(f.ComboBox1, "李四");
        f.Edit1->setText("zhang-pw");
        f.BitBtn1->click();
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.focusWidget(), f.Edit1);
        f.BitBtn2->click();   // 取消
    });
    mainForm().runCommand("换班登录");
    EXPECT_EQ(app::currentOperator(), "超级用户");
    EXPECT_EQ(mainForm().statusText(1), " 操作人员：超级用户");
}

TEST_F(ShiftChangeTest, TheListIsReadAfreshAndAVanishedOperatorIsRefused) {
    // Added after the login window was filled; finding 赵六 in the dialog shows that its list is
    // read when it opens.
    app::AddOperator("赵六", "zhao-pw");
    ui.expectMessage("查无此人！").icon(ui::Icon::Error);
    ui.onModal<TreloginForm>([this](TreloginForm& f) {
        choose(f.ComboBox1, "赵六");
        app::DeleteOperator("赵六");
        f.Edit1->setText("zhao-pw");
        f.BitBtn1->click();
        EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
        f.reject();
    });
    mainForm().runCommand("换班登录");
    EXPECT_EQ(app::currentOperator(), "超级用户");
}

// ---------------------------------------------------------------- password change

class PasswordChangeTest : public LoginTest {
protected:
    void SetUp() override {
        LoginTest::SetUp();
        logIn(shownLogin(), "张三", "zhang-pw");
        ASSERT_EQ(app::currentOperator(), "张三");
    }
    // Fills the three fields and presses 确定; the window is left open when refused.
    void change(const QString& oldPw, const QString& newPw, const QString& confirm, bool closes) {
        ui.onModal<TchangemmForm>([=](TchangemmForm& f) {
            EXPECT_EQ(f.PasswordOperator, "张三");
            EXPECT_TRUE(f.Edit1->text().isEmpty() && f.Edit2->text().isEmpty() && f.Edit3->text().isEmpty());
            f.Edit1->setText(oldPw);
            f.Edit2->setText(newPw);
            f.Edit3->setText(confirm);
            f.BitBtn1->click();
            EXPECT_EQ(!f.isVisible(), closes);
        });
        mainForm().runCommand("更改密码");
    }
    bool accepts(const QString& name, const QString& typed) {
        return app::CheckOperatorPassword(name, app::TypedPassword(typed)) == app::PasswordCheck::Match;
    }
};

TEST_F(PasswordChangeTest, TheNewPasswordReplacesTheOld) {
    const QString before = storedHash("张三");
    change("zhang-pw", "neu-pw", "neu-pw", true);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_NE(storedHash("张三"), before);
    EXPECT_FALSE(storedHash("张三").contains("neu-pw"));
    EXPECT_TRUE(accepts("张三", "neu-pw"));
    EXPECT_FALSE(accepts("张三", "zhang-pw"));
    // The next login: a fresh login window takes the new password and refuses the old.
    forms::reset();
    ui.expectMessage("您输入的密码不对，不能登录！");
    TLoginForm& f = shownLogin();
    logIn(f, "张三", "zhang-pw");
    ui.verify();
    // SetUp already made 张三 current. Unless that is cleared, the last check could pass without the
    // second login having worked.
    app::setCurrentOperator(QString());
    logIn(f, "张三", "neu-pw");
    EXPECT_EQ(app::currentOperator(), "张三");
}

TEST_F(PasswordChangeTest, BlanksAroundTheNewPasswordAreNotPartOfIt) {
    // The confirmation is typed without blanks and still agrees, so blanks are dropped before the
    // two are compared.
    change("zhang-pw", "  neu-pw ", "neu-pw", true);
    EXPECT_TRUE(accepts("张三", "neu-pw"));
    EXPECT_TRUE(accepts("张三", " neu-pw "));
}

TEST_F(PasswordChangeTest, RefusalsLeaveThePasswordAsItWas) {
    const struct {
        const char* oldPw;
        const char* newPw;
        const char* confirm;
        const char* message;
        ui::Icon icon;
    } cases[] = {
        {"wrong", "neu-pw", "neu-pw", "原密码不正确，不能更改密码！", ui::Icon::Error},
        {"", "neu-pw", "neu-pw", "原密码不正确，不能更改密码！", ui::Icon::Error},
        {"zhang-pw", "", "", "操作密码不能为空！", ui::Icon::Error},
        {"zhang-pw", "   ", "   ", "操作密码不能为空！", ui::Icon::Error},
        {"zhang-pw", "neu-pw", "neu-pX", "两次密码不同，请重新输入！", ui::Icon::Warning},
    };
    const QString before = storedHash("张三");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ui.expectMessage(c.message).icon(c.icon);
        change(c.oldPw, c.newPw, c.confirm, false);
        ui.verify();
        // Hashes are salted, so even saving the same password again would change this text.
        // Equality shows that nothing was written.
        EXPECT_EQ(storedHash("张三"), before);
    }
    EXPECT_TRUE(accepts("张三", "zhang-pw"));
}

// Both refusals happen in one visit to the dialog, with the messages queued in that order. A wrong
// old password empties only its own field; a1 against a2 empties both new fields and keeps the old
// one.
TEST_F(PasswordChangeTest, EachRefusalEmptiesAndFocusesTheFieldToCorrect) {
    ui.expectMessage("原密码不正确，不能更改密码！");
    ui.expectMessage("两次密码不同，请重新输入！");
    ui.onModal<TchangemmForm>([](TchangemmForm& f) {
        f.Edit1->setText("wrong");
        f.Edit2->setText("a1");
        f.Edit3->setText("a1");
        f.BitBtn1->click();
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        EXPECT_EQ(f.Edit2->text(), "a1");
        EXPECT_EQ(f.focusWidget(), f.Edit1);
        f.Edit1->setText("zhang-pw");
        f.Edit3->setText("a2");
        f.BitBtn1->click();
        EXPECT_TRUE(f.Edit2->text().isEmpty());
        EXPECT_TRUE(f.Edit3->text().isEmpty());
        EXPECT_EQ(f.Edit1->text(), "zhang-pw");
        EXPECT_EQ(f.focusWidget(), f.Edit2);
        f.BitBtn2->click();
    });
    mainForm().runCommand("更改密码");
    EXPECT_TRUE(accepts("张三", "zhang-pw"));
}

TEST_F(PasswordChangeTest, ADeletedOperatorCannotChangeHisPassword) {
    // The session still names 张三, so the dialog opens for him. The missing row is reported just as
    // a wrong old password is.
    app::DeleteOperator("张三");
    ui.expectMessage("原密码不正确，不能更改密码！").icon(ui::Icon::Error);
    change("zhang-pw", "neu-pw", "neu-pw", false);
}

TEST_F(PasswordChangeTest, AFailedUpdateKeepsTheOldPasswordAndSaysSo) {
    // A SQLite trigger whose abort makes the update on this table fail. Only the save is hit:
    // reading and checking the old password still work, so the dialog gets as far as writing.
    conn().exec("create trigger [no_password_change] before update on [操作人员] "
                "begin select raise(abort, 'locked by test'); end");
    ui.expectMessageContaining("密码未能保存").icon(ui::Icon::Error);
    change("zhang-pw", "neu-pw", "neu-pw", false);
    EXPECT_TRUE(accepts("张三", "zhang-pw"));
    EXPECT_FALSE(accepts("张三", "neu-pw"));
}

// All three fields hold values that 确定 would accept, so only the cancel button keeps the hash
// unchanged.
TEST_F(PasswordChangeTest, CancelChangesNothing) {
    const QString before = storedHash("张三");
    ui.onModal<TchangemmForm>([](TchangemmForm& f) {
        f.Edit1->setText("zhang-pw");
        f.Edit2->setText("neu-pw");
        f.Edit3->setText("neu-pw");
        f.BitBtn2->click();
    });
    mainForm().runCommand("更改密码");
    EXPECT_EQ(storedHash("张三"), before);
}

}  // namespace
