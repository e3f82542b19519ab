/*
 * Walks a newly created operator through the production and material windows and saves a picture
 * of each stage. Each test skips unless the folder variable is set; otherwise it seeds rows and
 * stock, logs in through the real login form, queues handlers for the modal windows and then runs
 * a main form command, which blocks until the window's handler closes it. A dialog opened from
 * inside another therefore needs its handler queued before the click that opens it, and the tests
 * rely on handlers of one window type being used in the order they were queued. The lists live in
 * the shared korvexsDMForm(), so handlers choose rows there.
 */
#include <QComboBox>
#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>

#include "app/login.h"
#include "app/mainform.h"
#include "data/passwordhash.h"
#include "app/periodquery.h"
#include "app/vornpreview.h"
#include "loans/khjhxgsp.h"
#include "loans/khjhzjsp.h"
#include "production/lltl.h"
#include "production/sccx.h"
#include "production/scjg.h"
#include "production/scjgdjsh.h"
#include "production/scjgxgsp.h"
#include "production/scjgzjsp.h"
#include "scdfixture.h"

namespace {

// With KORVEXS_PRODUCTION_PICTURES set to a folder, a new operator logs in, opens 产品加工, adds two
// products and opens a third whose glue is short; the entry tab and the line dialog are saved as pictures.
class ProductionWalkthrough : public ScdTest {};

// Handling one batch of events can post further ones, such as the layout and paint requests after
// show(), so a single pass could leave a window half drawn when it is grabbed.
void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

TEST_F(ProductionWalkthrough, PicturesOfANewOperatorEnteringAnOrder) {
    const QString folder = qEnvironmentVariable("KORVEXS_PRODUCTION_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_PRODUCTION_PICTURES to a folder to save the pictures";
    // Saving a picture does not create directories, so the folder has to exist before the first
    // save.
    QDir().mkpath(folder);
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    conn().exec("insert into [操作人员] ([操作人员],[操作密码]) values('李四',:h)", {{"h", data::hashPassword("li-si-pass")}});
    conn().exec("insert into [工作人员操作权限] values('李四','生产加工','产品加工',1)");
    conn().exec("insert into [员工信息] ([员工姓名]) values('张三')");
    setStock("A", "主仓库", 10);
    // B is held at 2 so that the last quantity dialog, where 6 pieces need 3 of B, shows a
    // shortage.
    setStock("B", "二号库", 2);
    ui.allowOtherMessages();
    TLoginForm& login = loginForm();
    login.ComboBox1->setCurrentText("李四");
    login.ComboBox1Change();
    login.Edit1->setText("li-si-pass");
    login.BitBtn1Click();
    // The rights rows above belong to this name, so a failed login stops the test here instead of
    // at a window that does not open.
    ASSERT_EQ(app::currentOperator(), "李四");

    auto pick = [](const char* product, const char* quantity) {
        // The captured pointers outlive pick() because callers pass string literals. A failed
        // ASSERT leaves only this handler, not the whole test.
        return [product, quantity](TscjgzjspForm& p) {
            ASSERT_TRUE(korvexsDMForm().ADODS_plqd.locate("商品编号", product));
            p.Choose(korvexsDMForm().ADODS_plqd);
            p.BitBtn1->click();
            p.BitBtn4->click();
            (void)quantity;
        };
    };
    // One picker and one quantity dialog are queued for each of the two BitBtn1 clicks in the
    // production window below.
    ui.onModal<TscjgzjspForm>(pick("P1", "3"));
    ui.onModal<TscjgxgspForm>([](TscjgxgspForm& d) {
        d.Edit1->setText("3");
        d.BitBtn1->click();
    });
    ui.onModal<TscjgzjspForm>(pick("S1", "2"));
    ui.onModal<TscjgxgspForm>([](TscjgxgspForm& d) {
        d.BitBtn1->click();   // R1 has no stock: refused, stays open
        // After the refusal the dialog is still open, and without this the modal call would not
        // return.
        d.reject();
    });
    ui.onModal<TscjgxgspForm>([&](TscjgxgspForm& d) {
        d.Edit1->setText("6");   // B needs 3 of 2: red
        save(d, "scjgxgsp");
        d.reject();
    });
    ui.onModal<TscjgForm>([&](TscjgForm& w) {
        w.BitBtn1->click();
        w.BitBtn1->click();
        // Puts the current row on the first order line, so that SpeedButton8 opens the third
        // queued quantity dialog for it.
        korvexsDMForm().ADODS_tmpscd.first();
        w.ComboBox2->setCurrentText("张三");
        w.Edit1->setText("三月第一批");
        w.SpeedButton8->click();
        save(w, "scjg");
        w.reject();
    });
    mainForm().runCommand("产品加工");
}

// Looks at the top-level windows and at previews parented below them, keeps the last match and
// gives null when there is none. Qt promises no creation order for that list, so callers delete
// each preview after its picture and keep a single one alive.
TVornPreview* newestPreview() {
    TVornPreview* found = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets()) {
        if (auto* p = qobject_cast<TVornPreview*>(top)) found = p;
        for (TVornPreview* p : top->findChildren<TVornPreview*>()) found = p;
    }
    return found;
}

// A new operator audits a pending order from the pending tab, then queries the production of the month
// and previews the products made.
TEST_F(ProductionWalkthrough, PicturesOfANewOperatorAuditingAPendingOrder) {
    const QString folder = qEnvironmentVariable("KORVEXS_PRODUCTION_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_PRODUCTION_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    conn().exec("insert into [操作人员] ([操作人员],[操作密码]) values('李四',:h)", {{"h", data::hashPassword("li-si-pass")}});
    conn().exec("insert into [工作人员操作权限] values('李四','生产加工','产品加工',1)");
    conn().exec("insert into [工作人员操作权限] values('李四','生产加工','生产查询',1)");
    setStock("A", "主仓库", 10);
    setStock("B", "二号库", 2);
    const QString today = QDate::currentDate().toString("yyyy-MM-dd");
    // Two orders are saved so that the pending list has a second record for setRecNo(2) to select.
    SaveProductionOrder(conn(), {today, "主仓库", "张三", "超级用户", "三月第一批", false},
                        {line("P1", 3), line("F2", 2, 0)});
    SaveProductionOrder(conn(), {today, "主仓库", "王五", "超级用户", "", false}, {line("P1", 1)});
    ui.allowOtherMessages();
    TLoginForm& login = loginForm();
    login.ComboBox1->setCurrentText("李四");
    login.ComboBox1Change();
    login.Edit1->setText("li-si-pass");
    login.BitBtn1Click();
    ASSERT_EQ(app::currentOperator(), "李四");

    // SpeedButton4 opens this dialog while the production window's handler is still running, so
    // both it and the Ok answer must be waiting beforehand.
    ui.onModal<TscjgdjshForm>([&](TscjgdjshForm& d) {
        save(d, "scjgdjsh");
        d.BitBtn1->click();
    });
    ui.answerNext(ui::Answer::Ok);
    ui.onModal<TscjgForm>([&](TscjgForm& w) {
        w.PageControl1->setCurrentWidget(w.TabSheet2);
        korvexsDMForm().ADODS_dshscd.setRecNo(2);
        save(w, "scjg-pending");
        w.SpeedButton4->click();
        save(w, "scjg-pending-after-audit");
        w.reject();
    });
    mainForm().runCommand("产品加工");
    // Queued after the first command has returned, because the query window belongs to the second
    // command.
    ui.onModal<TsccxForm>([&](TsccxForm& w) {
        w.SpeedButton1->click();
        save(w, "sccx");
        w.SpeedButton2->click();
        if (TVornPreview* preview = newestPreview()) {
            // A fixed size and zoom keep the picture independent of the size the preview opened
            // with.
            preview->resize(900, 1000);
            preview->setZoom(100);
            save(*preview, "sccx-preview");
            delete preview;
        }
        w.reject();
    });
    mainForm().runCommand("生产查询");
}

// A new operator moves materials from the store to the workshop: the entry tab with its lines, the printed
// slip, and the query tab after the save.
TEST_F(ProductionWalkthrough, PicturesOfANewOperatorMovingMaterialsToTheWorkshop) {
    const QString folder = qEnvironmentVariable("KORVEXS_PRODUCTION_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_PRODUCTION_PICTURES to a folder to save the pictures";
    QDir().mkpath(folder);
    auto save = [&](QWidget& w, const char* name) {
        w.show();
        settle();
        EXPECT_TRUE(w.grab().save(folder + "/" + name + ".png")) << name;
    };
    conn().exec("insert into [操作人员] ([操作人员],[操作密码]) values('李四',:h)", {{"h", data::hashPassword("li-si-pass")}});
    conn().exec("insert into [工作人员操作权限] values('李四','生产加工','领料退料',1)");
    conn().exec("insert into [员工信息] ([员工姓名]) values('张三')");
    // The workshop is entered as a warehouse of its own, so it can be chosen as the destination of
    // the move.
    conn().exec("insert into [仓库] ([仓库名称]) values('车间')");
    setStock("A", "主仓库", 10);
    setStock("B", "主仓库", 6);
    ui.allowOtherMessages();
    TLoginForm& login = loginForm();
    login.ComboBox1->setCurrentText("李四");
    login.ComboBox1Change();
    login.Edit1->setText("li-si-pass");
    login.BitBtn1Click();
    ASSERT_EQ(app::currentOperator(), "李四");

    for (const char* code : {"A", "B"}) {
        // The code is captured by value because the handler runs only after the loop, when the
        // loop variable is gone.
        ui.onModal<TkhjhzjspForm>([code](TkhjhzjspForm& p) {
            ASSERT_TRUE(korvexsDMForm().ADOQ_spqdwjck.locate("商品编号", code));
            p.BitBtn1->click();
            p.BitBtn4->click();
        });
        ui.onModal<TkhjhxgspForm>([code](TkhjhxgspForm& d) {
            // Moves 4 of the 10 A and 1.5 of the 6 B, so both lines stay within stock and one has
            // a fraction.
            d.Edit1->setText(QString::fromUtf8(code) == "A" ? "4" : "1.5");
            d.BitBtn1->click();
        });
    }
    ui.onModal<TlltlForm>([&](TlltlForm& w) {
        w.ComboBox1->setCurrentText("主仓库");
        w.ComboBox2->setCurrentText("车间");
        w.ComboBox3->setCurrentText("张三");
        w.BitBtn1->click();
        w.BitBtn1->click();
        w.Edit1->setText("书架三月第一批");
        save(w, "lltl");
        w.SpeedButton6->click();
        if (TVornPreview* preview = newestPreview()) {
            preview->resize(900, 1000);
            preview->setZoom(100);
            save(*preview, "lltl-slip");
            delete preview;
        }
        // Queued after the slip has been printed, so that the answer is left for the question
        // BitBtn3 asks.
        ui.answerNext(ui::Answer::Ok);
        w.BitBtn3->click();
        w.PageControl1->setCurrentIndex(1);
        w.TabSheet2->BitBtn2->click();
        save(w, "lltl-query");
        w.reject();
    });
    mainForm().runCommand("领料退料");
    // Checked once the window has closed: the 4 entered for A must have arrived in the workshop's
    // stock.
    EXPECT_EQ(stock("A", "车间"), "4@0");
}

}  // namespace
