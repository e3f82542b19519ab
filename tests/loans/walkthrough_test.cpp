/*
 * Plays two complete working sessions, lending and then settling, through the login, the main
 * form's command and the nested loan windows, and saves pictures along the way. Both tests are
 * skipped unless the folder variable is set. They first fill the database, then log in, register
 * what to do in the windows, and finally start the command, which runs the whole chain. A few
 * assertions at the end confirm that the session really stored its rows, so the pictures are not
 * of a run that failed halfway.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>

#include "app/login.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "data/passwordhash.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loanrows.h"
#include "loans/jhzxs.h"
#include "loans/khhh.h"
#include "loans/khjh.h"
#include "loans/khjhgl.h"
#include "loans/khjhxgsp.h"
#include "loans/khjhzjsp.h"
#include "master/xzkh.h"
#include "ui/currencyedit.h"

namespace {

// With KORVEXS_LOANS_PICTURES set to a folder, a new operator logs in, opens 客户借货管理, lends two
// products and finds the loan; the windows and the loan note's preview are saved there as pictures.
class LoanWalkthrough : public SchemaDbTest {};

// Handling an event can post further ones, such as layout and repaint requests, so several rounds
// are run before a window is grabbed.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST_F(LoanWalkthrough, PicturesOfANewOperatorLendingTwoProducts) {
    const QString folder = qEnvironmentVariable("KORVEXS_LOANS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_LOANS_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    auto save = [&](QWidget& w, const char* name) {
        settle();
        // A picture that cannot be written is reported as a failure, but the session carries on.
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    app::registerAllOpeners();
    using namespace loanrows;
    conn().exec("update [用户信息] set [用户名称]='示例商贸有限公司'");
    // The password is stored as a hash, while the login below is given the plain text.
    conn().exec("insert into [操作人员] ([操作人员],[操作密码]) values('李四',:h)", {{"h", data::hashPassword("li-si-pass")}});
    conn().exec("insert into [工作人员操作权限] values('李四','日常管理','客户借货管理',1)");
    addEmployee(conn(), "张三");
    addCustomer(conn(), "乙客户", "王五", "021-5566", 0, "上海路3号");
    addProduct(conn(), "0001", "不锈钢螺丝", 2.5, 100);
    addStock(conn(), "0001", "主仓库", 100);
    addProduct(conn(), "0002", "六角螺母", 0.8, 40);
    addStock(conn(), "0002", "主仓库", 40);

    ScriptedUi ui;
    ui.allowOtherMessages();
    ui.answerNext(ui::Answer::Ok);   // 单据保存后不能再修改，是否确认保存！
    TLoginForm& login = loginForm();
    login.ComboBox1->setCurrentText("李四");
    // The login handlers are called directly, in the order a user would cause them: name chosen,
    // password typed, button pressed.
    login.ComboBox1Change();
    login.Edit1->setText("li-si-pass");
    login.BitBtn1Click();
    ASSERT_EQ(app::currentOperator(), "李四");

    TVornPreview* preview = nullptr;
    // The handlers are matched to windows by type and must be in place before runCommand, because
    // the windows open from within one another's clicks and the call returns only after the last
    // has closed.
    ui.onModal<TkhjhglForm>([&](TkhjhglForm& g) {
        g.SpeedButton1->click();   // 客户借货
        g.BitBtn2->click();        // 查询: the new loan is listed
        save(g, "khjhgl");
        g.SpeedButton7->click();
    });
    ui.onModal<TkhjhForm>([&](TkhjhForm& w) {
        w.SpeedButton1->click();
        w.ComboBox2->setCurrentText("张三");
        w.Edit2->setText("展会样品");
        w.BitBtn1->click();
        w.SpeedButton4->click();   // 打印
        // The preview is looked for among the window's children and then among the top-level
        // widgets, so it is found whether or not it has a parent.
        for (TVornPreview* p : w.findChildren<TVornPreview*>()) preview = p;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(top)) preview = p;
        // Without a preview the picture is skipped and the session is still played to its end; the
        // missing preview is reported after runCommand.
        if (preview) {
            preview->resize(900, 1000);
            save(*preview, "khjhreport");
        }
        save(w, "khjh");
        w.BitBtn3->click();   // 保存
        w.BitBtn4->click();   // 退出
    });
    ui.onModal<TxzkhForm>([](TxzkhForm& f) {
        ASSERT_TRUE(f.dataset().locate("客户名称", "乙客户"));
        f.BitBtn3->click();
    });
    ui.onModal<TkhjhzjspForm>([&](TkhjhzjspForm& p) {
        for (const char* code : {"0001", "0002"}) {
            // Moves the shared dataset to the product, so that the button acts on that row.
            ASSERT_TRUE(korvexsDMForm().ADOQ_spqdwjck.locate("商品编号", code));
            p.BitBtn1->click();
        }
        save(p, "khjhzjsp");
        p.BitBtn4->click();
    });
    // Two handlers for the same window type, in the order of the products picked: 12 of 0001, then
    // 30 of 0002, both within the stock of 100 and 40.
    for (const char* q : {"12", "30"})
        ui.onModal<TkhjhxgspForm>([q](TkhjhxgspForm& d) {
            d.Edit1->setText(q);
            d.BitBtn1->click();
        });
    mainForm().runCommand("客户借货管理");
    ASSERT_NE(preview, nullptr);
    // Counting by operator shows that the lines were stored under the name that logged in.
    EXPECT_EQ(conn().scalar("select count(*) from [借货单明细] where [操作员]='李四'").toInt(), 2);
}

// With KORVEXS_LOANS_PICTURES set, a new operator takes back 4 of a loan of 10, sells the other 6 and
// prints the line list; the windows and the preview are saved there as pictures.
TEST_F(LoanWalkthrough, PicturesOfANewOperatorSettlingALoan) {
    const QString folder = qEnvironmentVariable("KORVEXS_LOANS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_LOANS_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    auto save = [&](QWidget& w, const char* name) {
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    app::registerAllOpeners();
    using namespace loanrows;
    conn().exec("insert into [操作人员] ([操作人员],[操作密码]) values('李四',:h)", {{"h", data::hashPassword("li-si-pass")}});
    conn().exec("insert into [工作人员操作权限] values('李四','日常管理','客户借货管理',1)");
    addEmployee(conn(), "张三");
    addCustomer(conn(), "乙客户", "王五", "021-5566", 0, "上海路3号");
    addCustomer(conn(), "丙客户", "赵六", "021-7788", 0, "");
    addProduct(conn(), "0001", "不锈钢螺丝", 2.5, 90);
    conn().exec("update [商品信息] set [预设售价]=3.8");
    addStock(conn(), "0001", "主仓库", 90);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    addLoanLine(conn(), "乙客户", today, "JH0001", "0001", "不锈钢螺丝", 10, 2.5);
    addLoanLine(conn(), "丙客户", today, "JH0002", "0001", "不锈钢螺丝", 3, 2.5);

    // The loop after printing takes in every open preview and saves under one file name, so a
    // leftover could replace the right picture.
    partytest::takePreviews();   // earlier tests' previews
    ScriptedUi ui;
    ui.allowOtherMessages();
    TLoginForm& login = loginForm();
    login.ComboBox1->setCurrentText("李四");
    login.ComboBox1Change();
    login.Edit1->setText("li-si-pass");
    login.BitBtn1Click();
    ASSERT_EQ(app::currentOperator(), "李四");

    // Two answers are queued because the session saves twice.
    ui.answerNext(ui::Answer::Ok);   // the take-back's confirmation
    ui.answerNext(ui::Answer::Ok);   // the conversion's
    ui.onModal<TkhjhglForm>([&](TkhjhglForm& g) {
        korvexsDMForm().ADOQ_khjhdmx.last();   // 乙客户's line
        ui.onModal<TkhhhForm>([&](TkhhhForm& w) {
            w.ComboBox1->setCurrentText("张三");
            w.Edit2->setText("4");
            save(w, "khhh");
            w.BitBtn1->click();
        });
        g.SpeedButton2->click();
        // The take-back has read the list again, so the line has to be selected anew before it is
        // converted.
        korvexsDMForm().ADOQ_khjhdmx.last();
        ui.onModal<TjhzxsForm>([&](TjhzxsForm& w) {
            w.ComboBox1->setCurrentText("张三");
            // The 6 still out cost 6 * 3.8 = 22.8, so paying 20 leaves 2.8 owed.
            w.CurrencyEdit3->setValue(20);
            save(w, "jhzxs");
            w.BitBtn1->click();
        });
        g.SpeedButton3->click();
        // Now just 丙客户's line of 3 is still open; the printed list is taken in this state.
        save(g, "khjhgl-settled");
        g.SpeedButton6->click();   // 打印
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(top)) {
                p->resize(1100, 800);
                save(*p, "khjhtjreport");
            }
        g.SpeedButton7->click();
    });
    mainForm().runCommand("客户借货管理");
    // One row comes from the take-back of 4, the other from the conversion, which books the
    // remaining 6 as returned.
    EXPECT_EQ(conn().scalar("select count(*) from [还货单明细]").toInt(), 2);
    EXPECT_EQ(conn().scalar("select [借出数量] from [借货单明细] where [客户名称]='乙客户'").toDouble(), 0.0);
}

}  // namespace
