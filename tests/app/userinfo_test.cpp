/*
 * Tests the window for the company's details and the one for choosing the input method, each from
 * opening to what is stored. A test prepares the table or the settings file, registers a handler
 * with ScriptedUi::onModal, and then calls the opener. The handler fills in the window and presses
 * a button while the window is open, so it has to be registered before the opener runs. Results
 * are then read back from the database through stored(), from the settings file, or from the main
 * window's texts.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>

#include "app/mainform.h"
#include "app/openers.h"
#include "app/srf.h"
#include "app/startup.h"
#include "app/userinfo.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "platform/settings.h"
#include "ui/forms.h"

namespace {

struct StoredCompany {
    QString name, phone, email, website, address;
};

// Reads the table afresh, so the tests compare what was really saved and not what a window still
// shows. The texts are taken before the query is closed, since its current row goes with it.
StoredCompany stored(db::Connection& c) {
    auto& q = korvexsDMForm().ADOQ_change;
    q.setSql("select * from [用户信息]");
    q.open();
    StoredCompany s{q.fieldText("用户名称"), q.fieldText("联系电话"), q.fieldText("电子邮箱"), q.fieldText("公司网址"),
                    q.fieldText("联系地址")};
    q.close();
    return s;
}

// An update adds no row, so the table must already have one; there is no where clause, so each row
// present is changed.
void setCompanyRow(db::Connection& c) {
    c.exec("update [用户信息] set [用户名称]='岚禾测试公司',[联系电话]='010-1234',[电子邮箱]='a@b.cn',"
           "[公司网址]='www.b.cn',[联系地址]='北京'");
}

class CompanyTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // runOpener finds windows by a name such as "公司信息", so the openers must be registered
        // first.
        app::registerAllOpeners();
    }
};

TEST_F(CompanyTest, OpenerShowsTheStoredRowAndCancelChangesNothing) {
    setCompanyRow(conn());
    ScriptedUi ui;
    QStringList shown;
    ui.onModal<TuserinfoForm>([&](TuserinfoForm& f) {
        shown = {f.Edit1->text(), f.Edit2->text(), f.Edit3->text(), f.Edit4->text(), f.Edit5->text()};
        // Changed and then cancelled, so that a cancel which saved after all would show in the
        // stored name.
        f.Edit1->setText("别的名字");
        f.BitBtn2->click();
    });
    ASSERT_TRUE(app::runOpener("公司信息"));
    EXPECT_EQ(shown, QStringList({"岚禾测试公司", "010-1234", "a@b.cn", "www.b.cn", "北京"}));
    EXPECT_EQ(stored(conn()).name, "岚禾测试公司");
    EXPECT_EQ(ui.modals().back().result, QDialog::Rejected);
    EXPECT_TRUE(forms::get<TuserinfoForm>().CompanyName.isEmpty());
}

TEST_F(CompanyTest, SavingStoresTrimmedTextsAndShowsTheNameAtOnce) {
    ScriptedUi ui;
    ui.onModal<TuserinfoForm>([](TuserinfoForm& f) {
        // Blanks are placed before, after or on both sides of the texts, so trimming is tested at
        // each end: "  新公司  " must be stored as "新公司".
        f.Edit1->setText("  新公司  ");
        f.Edit2->setText(" 020-888 ");
        f.Edit3->setText("x@y.cn ");
        f.Edit4->setText(" www.y.cn");
        f.Edit5->setText(" 广州 ");
        f.BitBtn1->click();
    });
    OpenUserinfo();
    EXPECT_EQ(ui.modals().back().result, QDialog::Accepted);
    const StoredCompany s = stored(conn());
    EXPECT_EQ(s.name, "新公司");
    EXPECT_EQ(s.phone, "020-888");
    EXPECT_EQ(s.email, "x@y.cn");
    EXPECT_EQ(s.website, "www.y.cn");
    EXPECT_EQ(s.address, "广州");
    EXPECT_EQ(CompanyName(), "新公司");
    // The saved name must reach the caption and the status bar without a restart or a new login.
    EXPECT_EQ(mainForm().windowTitle(), "岚禾通用企业进销存管理系统     用户名称：新公司");
    EXPECT_EQ(mainForm().statusText(2), " 本软件使用单位：新公司");
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(CompanyTest, BlankNameIsRefusedAndTheWindowStaysOpen) {
    setCompanyRow(conn());
    ScriptedUi ui;
    ui.expectMessage("公司名称不能为空！").icon(ui::Icon::Warning).title("提示信息");
    bool stillOpen = false;
    ui.onModal<TuserinfoForm>([&](TuserinfoForm& f) {
        // Three blanks, not an empty text: the name has to be trimmed before it is tested for
        // being empty.
        f.Edit1->setText("   ");
        // A valid new phone number beside the bad name shows that nothing is saved in part:
        // 010-1234 must remain.
        f.Edit2->setText("999");
        f.BitBtn1->click();
        // Read inside the handler, because OpenUserinfo() has already returned by the time the
        // test goes on.
        stillOpen = f.isVisible();
    });
    const QString captionBefore = mainForm().windowTitle();
    OpenUserinfo();
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(stored(conn()).name, "岚禾测试公司");
    EXPECT_EQ(stored(conn()).phone, "010-1234");
    EXPECT_EQ(mainForm().windowTitle(), captionBefore);
}

// A database whose company row went missing: the save brings the row back rather than updating nothing
// and closing as if it had worked.
TEST_F(CompanyTest, SavingWithoutACompanyRowWritesOne) {
    conn().exec("delete from [用户信息]");
    ScriptedUi ui;
    ui.onModal<TuserinfoForm>([](TuserinfoForm& f) {
        f.Edit1->setText("补回的公司");
        f.BitBtn1->click();
    });
    OpenUserinfo();
    // Exactly one row: the save must add the missing row once, not leave the table empty.
    EXPECT_EQ(conn().scalar("select count(*) from [用户信息]").toInt(), 1);
    EXPECT_EQ(stored(conn()).name, "补回的公司");
    EXPECT_EQ(app::LoadCompanyInfo().name, "补回的公司");
}

TEST_F(CompanyTest, LoadCompanyInfoSetsTheNameThePrintoutsRead) {
    setCompanyRow(conn());
    conn().exec("update [用户信息] set [图片路径]='/x/y.jpg',[图片宽度]=640,[图片高度]=480,[显示方式]=1");
    // One call does two things: it returns the row's values and sets the name that CompanyName()
    // gives out.
    const app::CompanyInfo info = app::LoadCompanyInfo();
    EXPECT_EQ(CompanyName(), "岚禾测试公司");
    EXPECT_EQ(info.picturePath, "/x/y.jpg");
    EXPECT_EQ(info.pictureWidth, 640);
    EXPECT_EQ(info.pictureHeight, 480);
    EXPECT_EQ(info.displayMode, 1);
}

// ------------------------------------------------------------------------------------------ input method

TEST_F(CompanyTest, InputMethodChoiceIsWrittenForTheNextStartOnly) {
    TsrfForm& f = forms::get<TsrfForm>();
    EXPECT_EQ(f.windowTitle(), "设置输入法");
    EXPECT_EQ(f.ComboBox1->currentIndex(), -1);
    EXPECT_FALSE(f.ComboBox1->isEditable());
    // The list holds what the platform reports; give it a known entry to choose.
    f.ComboBox1->addItem("测试输入法");
    // Kept so that the last check can show the running program still uses its old input method.
    const QString before = app::InputMethodName();

    ScriptedUi ui;
    ui.onModal<TsrfForm>([](TsrfForm& s) {
        s.ComboBox1->setCurrentIndex(s.ComboBox1->findText("测试输入法"));
        s.BitBtn1->click();
    });
    ASSERT_TRUE(app::runOpener("输入法"));
    EXPECT_EQ(platform::readIni("korvexs", "Input"), "测试输入法");
    EXPECT_EQ(app::ReadInputMethodSetting(), "测试输入法");
    EXPECT_EQ(app::InputMethodName(), before);   // nothing changes before the restart
}

TEST_F(CompanyTest, InputMethodCancelWritesNothingAndNoChoiceWritesEmpty) {
    platform::writeIni("korvexs", "Input", "原来的");
    ScriptedUi ui;
    ui.onModal<TsrfForm>([](TsrfForm& s) {
        // With no entry chosen, a cancel that wrote anyway would replace the old value with an
        // empty one.
        s.ComboBox1->setCurrentIndex(-1);
        s.BitBtn2->click();
    });
    OpenSrf();
    EXPECT_EQ(platform::readIni("korvexs", "Input"), "原来的");

    ui.onModal<TsrfForm>([](TsrfForm& s) { s.BitBtn1->click(); });
    OpenSrf();
    // The default "missing" tells a key written with an empty value from a key that is not there.
    EXPECT_EQ(platform::readIni("korvexs", "Input", "missing"), "");
}

TEST_F(CompanyTest, InputMethodWriteFailureIsReportedAndTheWindowStaysOpen) {
    // A folder where the settings file should be: the rewrite cannot replace it.
    const QString ini = platform::iniFilePath();
    // The file has to go first, since a folder cannot be made under the same name. The subfolder
    // keeps that folder from being empty, so it cannot simply be replaced by a file.
    QFile::remove(ini);
    ASSERT_TRUE(QDir().mkpath(ini + "/blocked"));
    ScriptedUi ui;
    ui.expectMessageContaining("输入法设置保存失败").icon(ui::Icon::Error);
    bool stillOpen = false;
    ui.onModal<TsrfForm>([&](TsrfForm& s) {
        s.BitBtn1->click();
        stillOpen = s.isVisible();
    });
    OpenSrf();
    EXPECT_TRUE(stillOpen);
    // Clears the folder away so that a settings file can be written at this path again.
    QDir(ini).removeRecursively();
}

}  // namespace
