/*
 * Makes the main window's commands fail and checks that each failure ends as one error message,
 * with no exception leaving the click or the call. The first test closes the database and takes
 * two routes to the same command, its button and its menu item; the second installs an opener
 * runner that throws. Both script the expected messages in a ScriptedUi before acting and call
 * verify() afterwards.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <stdexcept>

#include "app/mainform.h"
#include "app/openers.h"
#include "app/session.h"
#include "db/error.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"

namespace {

using harness::SchemaDbTest;

class FrameFailureTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(QStringLiteral("超级用户"));
    }
    void TearDown() override {
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    QAction* menuItem(const QString& name) { return mainForm().menuBar()->findChild<QAction*>(name); }
};

// A restore or compaction that cannot reconnect leaves the database closed; the super user's commands
// then pass the right check without a read, and the window behind them fails to read its lists.
TEST_F(FrameFailureTest, ACommandWhoseWindowCannotReadTheDatabaseIsToldAndTheDeskGoesOn) {
    TmainForm& main = mainForm();
    dm().disconnect();
    ScriptedUi ui;
    // One message for each route below: the button's click and the menu item's trigger must both
    // report the failure.
    ui.expectMessageContaining("采购进货").icon(ui::Icon::Error);
    ui.expectMessageContaining("采购进货").icon(ui::Icon::Error);
    auto* button = main.findChild<QPushButton*>(QStringLiteral("BitBtn1"));
    ASSERT_NE(button, nullptr);
    EXPECT_NO_THROW(button->click());
    QAction* item = menuItem(QStringLiteral("BitBtn1Item"));
    ASSERT_NE(item, nullptr);
    EXPECT_NO_THROW(item->trigger());
    ui.verify();
    EXPECT_TRUE(ui.modals().empty());
}

TEST_F(FrameFailureTest, AnyFailureOfAnOpenerIsShownInsteadOfEndingTheProgram) {
    struct Case {
        const char* what;
        std::function<void()> fail;
        QString shown;
    };
    // One database error and one plain standard exception, so that reporting only the database's
    // own type would not pass.
    const Case cases[] = {
        {"database", [] { throw db::Error(QStringLiteral("磁盘已满")); }, QStringLiteral("磁盘已满")},
        {"other", [] { throw std::runtime_error("out of memory"); }, QStringLiteral("out of memory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TmainForm& main = mainForm();
        main.setOpenerRunner([&](const QString&) -> bool {
            c.fail();
            return true;
        });
        ScriptedUi ui;
        ui.expectMessageContaining(c.shown).icon(ui::Icon::Error);
        EXPECT_NO_THROW(main.runCommand(QStringLiteral("公司信息")));
        ui.verify();
        // The runner refers to this test's local cases, so it must not stay on the window after
        // they are gone.
        main.setOpenerRunner(nullptr);
    }
}

}  // namespace
