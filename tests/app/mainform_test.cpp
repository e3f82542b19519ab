/*
 * Checks the main window against a table of what the operator should see, then the rights behind
 * its commands, the help page, the placement of the background picture, the closing question and
 * the skin. MainFormTest swaps the function that opens a command's window for one that notes the
 * key in ran_ and answers registered_, so clicks show which command got through without opening
 * its window. A guarded command has the operator's right checked first; only then is its key
 * handed to that function. Operator, grants and registered_ are therefore set before the click,
 * and expected messages are queued before it too.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolBar>
#include <QUrl>

#include "app/bqxx.h"
#include "app/checkright.h"
#include "app/gzrysingle.h"
#include "app/mainform.h"
#include "app/session.h"
#include "app/openers.h"
#include "app/skin.h"
#include "app/xtjs.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/forms.h"
#include "ui/wholetitlestyle.h"

namespace {

using harness::SchemaDbTest;

// The desk as the operator sees it: per tab its caption and, per button, the caption and the right.
struct ExpectedButton {
    // The two differ where a caption repeats: 往来帐务 stands on two tabs, with the rights 供货商往来帐务 and
    // 客户往来帐务. The right is also the key that ran_ receives.
    QString caption, right;
};
struct ExpectedTab {
    QString caption;
    std::vector<ExpectedButton> buttons;
};
// Entry i describes tab i, with its buttons from the top down. It covers tabs 0 to 7; the about
// tab, 8, is tested apart. Built once, so references into it stay good.
const std::vector<ExpectedTab>& expectedDesk() {
    static const std::vector<ExpectedTab> d = {
        {"进货管理",
         {{"采购进货", "采购进货"}, {"采购退货", "采购退货"}, {"往来帐务", "供货商往来帐务"},
          {"采购单据查询", "采购单据查询"}, {"当前库存查询", "进货库存查询"}}},
        {"销售管理",
         {{"商品销售", "商品销售"}, {"POS销售", "POS销售"}, {"顾客退货", "顾客退货"},
          {"往来帐务", "客户往来帐务"}, {"销售单据查询", "销售单据查询"}, {"当前库存查询", "销售库存查询"}}},
        {"生产加工",
         {{"产品配料", "产品配料"}, {"产品加工", "产品加工"}, {"领料退料", "领料退料"},
          {"报损报溢", "加工报损报溢"}, {"生产查询", "生产查询"}}},
        {"库存管理",
         {{"库存调拨", "库存调拨"}, {"拆分捆绑", "拆分捆绑"}, {"报损报溢", "库存报损报溢"},
          {"库存盘点", "库存盘点"}, {"库存变动", "库存变动"}, {"库存报警", "库存报警"}}},
        {"统计报表",
         {{"供货商统计", "供货商统计"}, {"业务员采购统计", "业务员采购统计"}, {"库存变动表", "库存变动表"},
          {"客户销售统计", "客户销售统计"}, {"业务员销售统计", "业务员销售统计"},
          {"商品销售排行", "商品销售排行"}, {"销售营业分析", "销售营业分析"}}},
        {"日常管理",
         {{"供应商管理", "供应商管理"}, {"业务员管理", "业务员管理"}, {"客户综合管理", "客户综合管理"},
          {"客户借货管理", "客户借货管理"}, {"合同管理", "合同管理"}, {"报价管理", "报价管理"},
          {"财务综合管理", "财务综合管理"}}},
        {"系统设置",
         {{"商品管理", "商品管理"}, {"仓库设置", "仓库设置"}, {"供货商设置", "供货商设置"},
          {"客户设置", "客户设置"}, {"员工设置", "员工设置"}}},
        {"系统维护",
         {{"操作权限", "操作权限"}, {"数据备份", "数据备份"}, {"数据恢复", "数据恢复"},
          {"数据压缩", "数据压缩"}, {"数据清理", "数据清理"}}},
    };
    return d;
}

class MainFormTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator(QString());
        loginAs("超级用户");
        main_ = &mainForm();
        main_->setOpenerRunner([this](const QString& key) {
            ran_ << key;
            return registered_;
        });
    }
    void TearDown() override {
        // URL handlers are process-wide; none may outlive its test, since the recorder behind it
        // is a local variable.
        QDesktopServices::unsetUrlHandler("file");
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    void loginAs(const QString& name) { app::setCurrentOperator(name); }
    // Only updates, so the pair must already have a row. For an unknown operator or function
    // nothing matches and no right is given.
    void grant(const QString& op, const QString& function) {
        conn().exec("update [工作人员操作权限] set [操作权限]=1 where [操作人员]=:o and [系统功能名称]=:f",
                    {{"o", op}, {"f", function}});
    }

    // Relies on Qt listing children in the order they were created, which the tests match against
    // the table by index. Children that are not push buttons are skipped.
    std::vector<QPushButton*> buttons(int tab) const {
        std::vector<QPushButton*> v;
        for (QObject* o : main_->ButtonPanels[tab]->children())
            if (auto* b = qobject_cast<QPushButton*>(o)) v.push_back(b);
        return v;
    }
    QMenu* menu(int tab) const { return main_->menuBar()->actions().at(tab)->menu(); }
    QAction* tool(const QString& caption) const {
        for (QAction* a : main_->ToolBar1->actions())
            if (a->text() == caption) return a;
        return nullptr;
    }
    // Sends a press with no release, so the tabs must react to the press. sendEvent delivers it at
    // once and the result can be checked on return.
    static void click(QWidget* w) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), w->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &press);
    }

    TmainForm* main_ = nullptr;
    QStringList ran_;
    bool registered_ = true;
};

// Records what the desktop is asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    // setUrlHandler finds this slot by its name, so it needs Q_OBJECT and the moc file included at
    // the end; renaming it means changing the "open" strings too.
    void open(const QUrl& url) { urls << url; }
};

// ---- the desk -----------------------------------------------------------------------------------------

TEST_F(MainFormTest, TabsButtonsAndMenusAsTheOperatorSeesThem) {
    ASSERT_EQ(main_->menuBar()->actions().size(), 10);
    for (int t = 0; t < int(expectedDesk().size()); ++t) {
        const ExpectedTab& e = expectedDesk()[t];
        SCOPED_TRACE(e.caption.toStdString());
        EXPECT_EQ(main_->Tabs[t]->text(), e.caption);
        EXPECT_EQ(main_->menuBar()->actions().at(t)->text(), e.caption);
        const auto bs = buttons(t);
        ASSERT_EQ(bs.size(), e.buttons.size());
        for (size_t i = 0; i < bs.size(); ++i) {
            EXPECT_EQ(bs[i]->text(), e.buttons[i].caption);
            EXPECT_EQ(bs[i]->size(), QSize(120, 38));
            if (i > 0) {   // a column, no overlap
                // Touching is allowed: a button 38 high at y = 10 ends at 47, so the next may
                // start at 48.
                EXPECT_GT(bs[i]->y(), bs[i - 1]->y() + bs[i - 1]->height() - 1);
            }
        }
    }
    EXPECT_EQ(main_->menuBar()->actions().at(9)->text(), "输入法");
    EXPECT_EQ(main_->Tabs[8]->size(), QSize(80, 32));

    QStringList statsMenu;
    // The menu keeps its own order and words: its first entry says 供应商统计 where the button says
    // 供货商统计.
    for (QAction* a : menu(4)->actions()) statsMenu << a->text();
    EXPECT_EQ(statsMenu, QStringList({"供应商统计", "客户销售统计", "业务员采购统计", "业务员销售统计", "库存变动表",
                                      "商品销售排行", "销售营业分析"}));
    QStringList aboutMenu;
    for (QAction* a : menu(8)->actions()) aboutMenu << a->text();
    EXPECT_EQ(aboutMenu, QStringList({"版权信息", "系统介绍"}));

    QStringList toolbar;
    for (QAction* a : main_->ToolBar1->actions()) toolbar << (a->isSeparator() ? "|" : a->text());
    EXPECT_EQ(toolbar, QStringList({"库存查询", "财务管理", "软件帮助", "|", "公司信息", "更改密码", "背景图片",
                                    "换班登录", "退出系统"}));
    // An operator is set in the session, yet the panels show bare labels, because the login fills
    // them and none took place here.
    EXPECT_EQ(main_->statusText(1), " 操作人员：");
    EXPECT_EQ(main_->statusText(2), " 用户名称：");
    EXPECT_EQ(main_->StatusPanels[0]->width(), 400);
    EXPECT_EQ(main_->StatusPanels[1]->width(), 160);
    EXPECT_EQ(main_->StatusPanels[2]->width(), 300);
    EXPECT_EQ(main_->windowTitle(), "岚禾通用企业进销存管理系统");
    EXPECT_EQ(main_->Image1->size(), QSize(450, 60));
    EXPECT_EQ(main_->AnimatedStrip->height(), 32);
}

TEST_F(MainFormTest, EachButtonAndItsMenuItemRunTheSameCommand) {
    for (int t = 0; t < int(expectedDesk().size()); ++t) {
        SCOPED_TRACE(expectedDesk()[t].caption.toStdString());
        ran_.clear();
        for (QPushButton* b : buttons(t)) b->click();
        QStringList byButtons = ran_;
        QStringList expected;
        for (const ExpectedButton& e : expectedDesk()[t].buttons) expected << e.right;
        EXPECT_EQ(byButtons, expected);

        ran_.clear();
        for (QAction* a : menu(t)->actions()) a->trigger();
        QStringList byMenu = ran_;
        // Menus may order their entries differently from the buttons, so order is left out of the
        // comparison. Sorted lists still show a command that is missing or run twice.
        byButtons.sort();
        byMenu.sort();
        EXPECT_EQ(byMenu, byButtons);
    }
    ran_.clear();
    main_->N11Click();
    main_->N30Click();
    EXPECT_EQ(ran_, QStringList({"财务综合管理", "库存盘点"}));
}

// Each button is tried twice, refused first and then run after its right is granted. Grants pile
// up from button to button, so each refusal also shows that no earlier right opens it: with
// 供货商往来帐务 granted, 客户往来帐务 is still refused.
TEST_F(MainFormTest, AnOperatorWithoutTheRightGetsItsRefusalForEveryCommand) {
    app::AddOperator("张三", "pw");
    loginAs("张三");
    for (int t = 0; t < int(expectedDesk().size()); ++t)
        for (size_t i = 0; i < expectedDesk()[t].buttons.size(); ++i) {
            const QString right = expectedDesk()[t].buttons[i].right;
            SCOPED_TRACE(right.toStdString());
            QPushButton* b = buttons(t)[i];
            {
                ScriptedUi ui;
                ui.expectMessage(app::RefusalText(right)).icon(ui::Icon::Error).title("提示信息");
                ran_.clear();
                b->click();
                ui.verify();
                EXPECT_TRUE(ran_.isEmpty());
            }
            // Works at the next click without a new login, so rights are read at each check rather
            // than kept from the login.
            grant("张三", right);
            ScriptedUi ui;
            ran_.clear();
            b->click();
            EXPECT_EQ(ran_, QStringList{right});
            EXPECT_TRUE(ui.messages().empty());
        }
}

TEST_F(MainFormTest, TheSuperUserIsRefusedNothing) {
    ScriptedUi ui;
    for (int t = 0; t < int(expectedDesk().size()); ++t)
        for (QPushButton* b : buttons(t)) b->click();
    // The eight tabs of the table hold 5 + 6 + 5 + 6 + 7 + 7 + 5 + 5 = 46 buttons.
    EXPECT_EQ(ran_.size(), 46);
    EXPECT_TRUE(ui.messages().empty());
}

// Two tabs have a stock query, each with its own right, but the toolbar's one goes by 销售库存查询. 张三
// starts with 进货库存查询 alone and is refused. The refusal speaks of 当前库存查询, not of the right's name.
TEST_F(MainFormTest, ToolbarStockQueryNeedsTheSalesRightAlone) {
    app::AddOperator("张三", "pw");
    grant("张三", "进货库存查询");
    loginAs("张三");
    {
        ScriptedUi ui;
        ui.expectMessage("对不起，您无权进行当前库存查询！");
        tool("库存查询")->trigger();
        EXPECT_TRUE(ran_.isEmpty());
    }
    {
        ScriptedUi ui;
        ui.expectMessage("对不起，您无权进行财务综合管理！");
        tool("财务管理")->trigger();
    }
    grant("张三", "销售库存查询");
    grant("张三", "财务综合管理");
    ScriptedUi ui;
    tool("库存查询")->trigger();
    tool("财务管理")->trigger();
    EXPECT_EQ(ran_, QStringList({"销售库存查询", "财务综合管理"}));
}

// These carry no right, so the key goes straight to the runner even for an operator without
// grants.
TEST_F(MainFormTest, UnguardedCommandsRunForAnOperatorWithNoRights) {
    app::AddOperator("张三", "pw");
    loginAs("张三");
    ScriptedUi ui;
    for (const QString& c : QStringList{"公司信息", "更改密码", "背景图片", "换班登录"}) tool(c)->trigger();
    main_->menuBar()->actions().at(9)->trigger();
    EXPECT_EQ(ran_, QStringList({"公司信息", "更改密码", "背景图片", "换班登录", "输入法"}));
    EXPECT_TRUE(ui.messages().empty());
}

// The message uses the key, not the caption: the third button of tab 0 reads 往来帐务 but is reported
// as 供货商往来帐务. The superuser is logged in, so the rights check does not get in first.
TEST_F(MainFormTest, ACommandNotInstalledIsNamedAndNothingBreaks) {
    registered_ = false;
    ScriptedUi ui;
    ui.expectMessage("“供货商往来帐务”功能尚未安装，暂时不能使用！");
    ui.expectMessage("“公司信息”功能尚未安装，暂时不能使用！");
    buttons(0)[2]->click();
    tool("公司信息")->trigger();
}

TEST_F(MainFormTest, TheRealRegistryAnswersForUnknownCommands) {
    main_->setOpenerRunner(nullptr);   // back to the program's registry
    EXPECT_FALSE(app::runOpener("没有这个命令"));
    ScriptedUi ui;
    // Picks the first guarded command that has no opener and stops after it. If each one has its
    // opener there is nothing to try, and the test is skipped rather than passed.
    for (const TmainForm::Command& c : main_->commands())
        if (!c.right.isEmpty() && !app::hasOpener(c.key)) {
            ui.expectMessage("“" + c.key + "”功能尚未安装，暂时不能使用！");
            main_->runCommand(c.key);
            return;
        }
    GTEST_SKIP() << "every guarded command has its opener";
}

// ---- tabs ---------------------------------------------------------------------------------------------

TEST_F(MainFormTest, ClickingATabShowsOnlyItsPanelAndHighlightsOnlyIt) {
    auto check = [&](int shown) {
        for (int i = 0; i < TmainForm::kTabCount; ++i) {
            SCOPED_TRACE(i);
            // isVisibleTo asks whether the panel would show if the window did. This test does not
            // show the window, so isVisible would be false even for the chosen panel.
            EXPECT_EQ(main_->ButtonPanels[i]->isVisibleTo(main_), i == shown);
            const QPalette p = main_->Tabs[i]->palette();
            if (i == shown) {
                EXPECT_EQ(p.color(QPalette::Window), QColor(255, 255, 0));
                EXPECT_EQ(p.color(QPalette::WindowText), QColor(255, 0, 0));
            } else {
                EXPECT_EQ(p.color(QPalette::Window), QColor(240, 240, 240));
                EXPECT_EQ(p.color(QPalette::WindowText), QColor(Qt::black));
            }
        }
        EXPECT_EQ(main_->ButtonPanels[shown]->pos(), main_->ButtonPanels[0]->pos());
        EXPECT_EQ(main_->currentTab(), shown);
    };
    check(0);
    click(main_->Tabs[6]);
    check(6);
    click(main_->Tabs[6]);   // the highlighted tab again
    check(6);
    click(main_->Tabs[8]);
    check(8);
    // The visible panel lies under the strip, clear of it.
    EXPECT_GE(main_->ButtonPanels[8]->y(), main_->TabStrip->y() + main_->TabStrip->height());
}

// ---- about tab and help -----------------------------------------------------------------------------------

TEST_F(MainFormTest, AboutBoxAndIntroductionOpenFromButtonsAndMenu) {
    ScriptedUi ui;
    int about = 0, intro = 0;
    // Handlers are queued about box, introduction, about box, introduction, the order in which the
    // two buttons and then the two menu entries open them.
    for (int i = 0; i < 2; ++i) {
        ui.onModal<TbqxxForm>([&](TbqxxForm& f) {
            ++about;
            EXPECT_EQ(f.windowTitle(), "版权信息");
            f.accept();
        });
        ui.onModal<TxtjsForm>([&](TxtjsForm& f) {
            ++intro;
            EXPECT_EQ(f.windowTitle(), "软件简介");
            EXPECT_TRUE(f.Memo1->isReadOnly());
            f.BitBtn1->click();
        });
    }
    buttons(8)[0]->click();
    buttons(8)[1]->click();
    menu(8)->actions().at(0)->trigger();
    menu(8)->actions().at(1)->trigger();
    EXPECT_EQ(about, 2);
    EXPECT_EQ(intro, 2);
    EXPECT_TRUE(ran_.isEmpty());
}

TEST_F(MainFormTest, HelpWithoutThePageSaysSoFromBothPlaces) {
    UrlRecorder rec;
    QDesktopServices::setUrlHandler("file", &rec, "open");
    ScriptedUi ui;
    ui.expectMessage("操作手册不存在！").icon(ui::Icon::Error).title("提示信息");
    ui.expectMessage("操作手册不存在！").icon(ui::Icon::Error);
    buttons(8)[2]->click();
    tool("软件帮助")->trigger();
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_TRUE(rec.urls.isEmpty());
}

TEST_F(MainFormTest, HelpOpensThePageBesideTheProgram) {
    QFile page(QDir(programFolder()).filePath("readme.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    UrlRecorder rec;
    QDesktopServices::setUrlHandler("file", &rec, "open");
    ScriptedUi ui;
    buttons(8)[2]->click();
    tool("软件帮助")->trigger();
    QDesktopServices::unsetUrlHandler("file");
    ASSERT_EQ(rec.urls.size(), 2);
    // Canonical paths are compared because the program folder may be reached through a symbolic
    // link, which would make the same file look different.
    EXPECT_EQ(QFileInfo(rec.urls[0].toLocalFile()).canonicalFilePath(), QFileInfo(page).canonicalFilePath());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(MainFormTest, HelpOnAMachineWithoutABrowserSaysWhereThePageIs) {
    QFile page(QDir(programFolder()).filePath("readme.htm"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    // The offscreen platform opens no URL: as a desktop without a browser.
    ScriptedUi ui;
    // The page exists this time and no handler is set; the failure comes from opening it, and the
    // message has to give the full path in the system's own notation.
    ui.expectMessage("无法打开操作手册，请用浏览器打开：\n" + QDir::toNativeSeparators(page.fileName()))
        .icon(ui::Icon::Error);
    tool("软件帮助")->trigger();
    ui.verify();
}

// The build puts the operator's guide beside the program, as shipped: a UTF-8 page with its five parts.
TEST(HelpPage, TheBuildShipsTheGuideBesideTheProgram) {
    QFile shipped(QStringLiteral(KORVEXS_PROGRAM_DIR "/readme.htm"));
    QFile source(QStringLiteral(KORVEXS_SOURCE_DIR "/src/app/readme.htm"));
    ASSERT_TRUE(shipped.open(QIODevice::ReadOnly)) << shipped.fileName().toStdString();
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = shipped.readAll();
    EXPECT_EQ(bytes, source.readAll());
    const QString page = QString::fromUtf8(bytes);
    EXPECT_TRUE(page.contains(QStringLiteral("<meta charset=\"utf-8\">")));
    for (const char* part : {"id=\"first-start\"", "id=\"login\"", "id=\"master-data\"", "id=\"purchase\"",
                             "id=\"backup\""})
        EXPECT_TRUE(page.contains(QString::fromUtf8(part))) << part;
    // What it tells the operator to click exists under that name.
    for (const char* caption : {"更改密码", "换班登录", "采购进货", "添加商品", "数据备份", "数据恢复", "操作权限"})
        EXPECT_TRUE(page.contains(QString::fromUtf8(caption))) << caption;
}

// ---- background placement -----------------------------------------------------------------------------------

TEST_F(MainFormTest, ResizingRecentresThePictureByItsStoredSize) {
    struct Case {
        int w, h, bw, bh;
    };
    const std::vector<Case> cases = {
        {1600, 1000, 450, 60},   // nothing stored: the default size
        {1601, 1001, 450, 60},   // odd widths truncate
        {1024, 768, 300, 200},
        {300, 200, 451, 301},    // picture larger than the window: truncation towards zero, not down
    };
    // The reader refers to this variable, so assigning it is enough to change the picture's size
    // for the next placement.
    QSize stored;
    main_->setBackgroundSizeReader([&] { return stored; });
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1x%2 / %3x%4").arg(c.w).arg(c.h).arg(c.bw).arg(c.bh).toStdString());
        stored = QSize(c.bw, c.bh);
        main_->resize(c.w, c.h);
        // Called by hand: Qt holds back the resize event of a window that is not shown. For 1601
        // by 1001 the offsets are 1151 / 2 + 50 = 625 and 921 / 2 = 460.
        main_->FormResize();
        EXPECT_EQ(main_->Image1->pos(), QPoint((c.w - c.bw) / 2 + 50, (c.h - c.bh - 20) / 2));
    }
    // C++ division drops the fraction towards zero: -151 / 2 is -75 and -121 / 2 is -60. Rounding
    // down would give -26 and -61 here.
    EXPECT_EQ(main_->Image1->pos(), QPoint(-25, -60));   // -75 + 50 and (200 - 321) / 2
}

// No reader is set here. The default 450 by 60 gives x = 550 / 2 + 50 = 325 and y = 620 / 2 = 310.
TEST_F(MainFormTest, WithoutAStoredSizeThePictureIsPlacedAsTheDefault) {
    main_->resize(1000, 700);
    main_->FormResize();
    EXPECT_EQ(main_->Image1->pos(), QPoint((1000 - 450) / 2 + 50, (700 - 60 - 20) / 2));
}

// ---- closing ------------------------------------------------------------------------------------------------

TEST_F(MainFormTest, ClosingAsksAndCancelKeepsTheWindow) {
    main_->show();
    ScriptedUi ui;
    ui.expectMessage("您确定退出本系统吗？").icon(ui::Icon::Question).buttons(ui::Buttons::OkCancel)
        .title("提示信息").answer(ui::Answer::Cancel);
    // A second question is queued because the window's close and the toolbar entry each ask once.
    // Neither may reach the runner after Cancel.
    ui.expectMessage("您确定退出本系统吗？").answer(ui::Answer::Cancel);
    main_->close();
    EXPECT_TRUE(main_->isVisible());
    tool("退出系统")->trigger();
    EXPECT_TRUE(main_->isVisible());
    EXPECT_TRUE(ran_.isEmpty());
    EXPECT_TRUE(dm().isConnected());
}

// The exit itself is a command: after Ok its key passes through the runner exactly once.
TEST_F(MainFormTest, ClosingWithOkRunsTheExitPathOnce) {
    main_->show();
    ScriptedUi ui;
    ui.expectMessage("您确定退出本系统吗？").answer(ui::Answer::Ok);
    main_->close();
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(ran_, QStringList{"退出系统"});
}

// The toolbar entry both starts the exit and closes the window. One queued answer and one key in
// ran_ must do for the two steps together.
TEST_F(MainFormTest, ToolbarExitWithOkRunsTheExitPathOnceAndAsksOnce) {
    main_->show();
    ScriptedUi ui;
    ui.expectMessage("您确定退出本系统吗？").answer(ui::Answer::Ok);
    tool("退出系统")->trigger();
    EXPECT_FALSE(main_->isVisible());
    EXPECT_EQ(ran_, QStringList{"退出系统"});
}

// ---- skin ---------------------------------------------------------------------------------------------------

TEST_F(MainFormTest, TheSkinRestylesWindowsButNotTheDesk) {
    const QPalette before = qApp->palette();
    QStyle* beforeStyle = qApp->style();
    // Taken as text before the skin is applied. setStyle may delete the style it replaces, so the
    // old pointer could not be used to go back.
    const QString beforeName = beforeStyle->name();
    skin::apply(*qApp);
    EXPECT_NE(dynamic_cast<ui::WholeTitleStyle*>(qApp->style()), nullptr) << "group-box titles measured whole";
    QDialog other;
    EXPECT_EQ(other.palette().color(QPalette::Window), skin::palette().color(QPalette::Window));
    EXPECT_EQ(main_->TabStrip->palette().color(QPalette::Window), QColor(0, 128, 0));
    EXPECT_EQ(main_->ButtonPanels[0]->palette().color(QPalette::Window), QColor(30, 80, 190));
    EXPECT_EQ(buttons(0)[0]->palette().color(QPalette::Button), QColor(240, 240, 240));
    EXPECT_EQ(main_->Tabs[0]->palette().color(QPalette::Window), QColor(255, 255, 0));
    qApp->setPalette(before);
    qApp->setStyle(beforeName);
}

// ---- what a new user sees ------------------------------------------------------------------------------------

// With KORVEXS_MAINFORM_PICTURE set to a .png path, saves the desk after a login as the operator sees it.
TEST_F(MainFormTest, PictureOfTheDeskAfterLogin) {
    const QString path = qEnvironmentVariable("KORVEXS_MAINFORM_PICTURE");
    if (path.isEmpty()) GTEST_SKIP() << "set KORVEXS_MAINFORM_PICTURE to save a picture";
    skin::apply(*qApp);
    main_->setWindowTitle(TmainForm::defaultCaption() + "     用户名称：示例商贸有限公司");
    main_->setStatusText(1, " 操作人员：超级用户");
    main_->setStatusText(2, " 本软件使用单位：示例商贸有限公司");
    main_->showMaximized();
    // Lets the maximising take effect before the fixed size is set; the second round lets the
    // layout settle before the grab.
    QCoreApplication::processEvents();
    main_->resize(1600, 1000);
    QCoreApplication::processEvents();
    EXPECT_TRUE(main_->grab().save(path));
}

}  // namespace

#include "mainform_test.moc"
