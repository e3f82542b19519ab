/*
 * Runs the program's life from start to exit inside one test process, on the database and program
 * folder that SchemaDbTest prepares. A test writes settings, calls app::StartUp, works the login
 * and main windows directly, and then reads the form registry, the connection and the files on
 * disk. Questions and errors go to the ScriptedUi member, so an expected message has to be queued
 * before the step that raises it. Tests that end the program act from inside runLoop, because the
 * exit shows as the return code of the event loop. Several tests start the program more than once
 * and call forms::reset() in between.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QTimer>

#include "app/gzrysingle.h"
#include "app/login.h"
#include "app/mainform.h"
#include "app/programclaim.h"
#include "app/session.h"
#include "app/splash.h"
#include "app/startup.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "platform/inputmethod.h"
#include "platform/settings.h"
#include "platform/singleinstance.h"
#include "ui/forms.h"

namespace {

// A window of a later subsystem, made on first use after start-up.
class TlxjlForm : public QDialog {
public:
    TlxjlForm() {
        // app::InputMethodFields names fields as text, such as "Edit1" or "Memo1", so each object
        // name here is spelled like its member. Memo1 stands for a listed field and Edit9 for one
        // that is not listed.
        Memo1 = new QPlainTextEdit(this);
        Memo1->setObjectName("Memo1");
        Edit9 = new QLineEdit(this);
        Edit9->setObjectName("Edit9");
    }
    QPlainTextEdit* Memo1;
    QLineEdit* Edit9;
};

// The cast is unchecked and the pointer is dereferenced at once, so a QApplication must exist
// before a test calls this.
QApplication& application() { return *static_cast<QApplication*>(QCoreApplication::instance()); }

class StartupTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // Puts the exit backup below the program folder, where backupFiles() searches and where
        // each test can look for it.
        platform::writeInstallationSetting("ExitBackupFolder", backupFolder());
    }
    void TearDown() override {
        // Splash, input method and operator are state of the process, not of the fixture, so they
        // are put back before the base class takes its part down.
        app::freeSplash();
        app::ApplyInputMethod(QString());
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    QString backupFolder() const { return QDir(programFolder()).filePath("lhbak"); }
    QStringList backupFiles() const {
        QStringList found;
        // Searches subfolders too, so a backup written to an unexpected place below the program
        // folder is still found. Only file names are returned, without their paths.
        QDirIterator it(programFolder(), {"*.vkb"}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) found << QFileInfo(it.next()).fileName();
        return found;
    }
    // On 5 March 2024 this gives "marlo240305.vkb": two digits each for year, month and day.
    static QString todaysBackup() { return "marlo" + QDate::currentDate().toString("yyMMdd") + ".vkb"; }

    // Runs the event loop until the program ends it; a loop that does not end in time fails.
    int runLoop(std::function<void()> whileRunning) {
        // The zero timer fires only once exec() is running. Called directly, the action could ask
        // for the exit before there was a loop to end, and the request would be lost.
        QTimer::singleShot(0, whileRunning);
        QTimer guard;
        guard.setSingleShot(true);
        // 99 marks a loop stopped by the guard after 10 seconds; the tests expect 0, so a hang
        // shows as a failed comparison. The guard is local and cannot fire into a later loop.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(99); });
        guard.start(10000);
        return QApplication::exec();
    }

    void logInAsSuperUser() {
        TLoginForm& f = loginForm();
        f.Edit1->setText(harness::kSuperUserPassword);
        f.BitBtn1->click();
        // ASSERT_TRUE leaves the enclosing function without a value, which is why this helper
        // returns void. It ends the helper only, not the calling test.
        ASSERT_TRUE(f.loggedIn());
    }

    // As a member it exists before SetUp and until after TearDown, so messages raised in either
    // also reach it.
    ScriptedUi ui;
};

TEST_F(StartupTest, StartsWithTheLoginWindowShownAndTheSplashBehindIt) {
    // StartUp returns without running the event loop, so the windows can be examined here as
    // start-up left them.
    ASSERT_TRUE(app::StartUp(application()));
    EXPECT_EQ(QCoreApplication::applicationName(), "岚禾通用企业进销存管理系统");
    EXPECT_TRUE(dm().isConnected());
    ASSERT_NE(app::splashForm(), nullptr);
    EXPECT_TRUE(app::splashForm()->isVisible());
    EXPECT_EQ(app::splashForm()->size(), QSize(500, 228));
    EXPECT_TRUE(loginForm().isVisible());
    EXPECT_FALSE(loginForm().loggedIn());
    EXPECT_FALSE(mainForm().isVisible());
    // The first operator stands chosen: a password typed at once goes into 用户密码.
    ASSERT_GE(loginForm().ComboBox1->currentIndex(), 0);
    EXPECT_EQ(loginForm().focusWidget(), loginForm().Edit1);
    // The login window is made first of all windows, the main window next.
    const auto& order = forms::detail::registry().order;
    ASSERT_GE(order.size(), 2u);
    EXPECT_EQ(order[0], &loginForm());
    EXPECT_EQ(order[1], &mainForm());
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(StartupTest, WithoutASettingsFileTheInputMethodIsEmpty) {
    QFile::remove(platform::iniFilePath());
    ASSERT_TRUE(app::StartUp(application()));
    EXPECT_TRUE(app::InputMethodName().isEmpty());
    EXPECT_TRUE(platform::inputMethodOf(forms::get<TgzrysingleForm>().Edit1).isEmpty());
    TlxjlForm& later = forms::get<TlxjlForm>();
    // The method is given to a window when it is first shown, so the window must be shown for the
    // empty result to mean anything.
    later.show();
    EXPECT_TRUE(platform::inputMethodOf(later.Memo1).isEmpty());
}

TEST_F(StartupTest, TheSettingsFileNamesTheInputMethodOfTheListedFields) {
    // Written before StartUp, which takes the name from the settings file.
    platform::writeIni("korvexs", "Input", "fcitx5");
    ASSERT_TRUE(app::StartUp(application()));
    EXPECT_EQ(app::InputMethodName(), "fcitx5");
    auto& operators = forms::get<TgzrysingleForm>();
    EXPECT_EQ(platform::inputMethodOf(operators.Edit1), "fcitx5");
    EXPECT_TRUE(platform::inputMethodOf(operators.Edit2).isEmpty());   // a password field is not listed
    // A window made after start-up gets it when first shown, on its listed fields only.
    TlxjlForm& later = forms::get<TlxjlForm>();
    EXPECT_TRUE(platform::inputMethodOf(later.Memo1).isEmpty());
    later.show();
    EXPECT_EQ(platform::inputMethodOf(later.Memo1), "fcitx5");
    EXPECT_TRUE(platform::inputMethodOf(later.Edit9).isEmpty());
    later.hide();
}

TEST_F(StartupTest, AnEmptyNameClearsWhatTheFieldsHad) {
    // The window is made and given "ibus" before start-up, so an empty result at the end means the
    // name was cleared and not merely never set.
    auto& operators = forms::get<TgzrysingleForm>();
    platform::applyInputMethod(operators.Edit1, "ibus");
    platform::writeIni("korvexs", "Input", "");
    ASSERT_TRUE(app::StartUp(application()));
    EXPECT_TRUE(platform::inputMethodOf(operators.Edit1).isEmpty());
}

TEST_F(StartupTest, TheInputMethodListCoversTheFreeTextFieldsOnce) {
    int edits = 0, memos = 0;
    QSet<QString> windows;
    for (const auto& w : app::InputMethodFields()) {
        EXPECT_FALSE(windows.contains(w.windowClass)) << w.windowClass.toStdString();
        windows.insert(w.windowClass);
        // A set drops repeats: Edit1, Edit1, Memo1 would make a set of 2 against a list of 3, and
        // the comparison fails.
        EXPECT_EQ(QSet<QString>(w.fields.begin(), w.fields.end()).size(), w.fields.size())
            << w.windowClass.toStdString();
        for (const QString& f : w.fields) {
            if (f.startsWith("Edit")) ++edits;
            else if (f.startsWith("Memo")) ++memos;
            else ADD_FAILURE() << f.toStdString();
        }
    }
    // 79 windows; their fields, listed one by one, come to 159 edit boxes and 10 memos.
    EXPECT_EQ(windows.size(), 79);
    EXPECT_EQ(edits, 159);
    EXPECT_EQ(memos, 10);
    // A class that is not listed gives an empty list, so a missing window shows up as a plain
    // mismatch below.
    auto fieldsOf = [](const QString& cls) {
        for (const auto& w : app::InputMethodFields())
            if (w.windowClass == cls) return w.fields;
        return QStringList();
    };
    EXPECT_EQ(fieldsOf("TcfkbForm"), (QStringList{"Edit1", "Edit3", "Edit4", "Edit6", "Edit7", "Edit8", "Edit9"}));
    EXPECT_EQ(fieldsOf("TygszsForm"), (QStringList{"Edit1", "Edit2", "Edit4", "Edit5", "Edit6"}));
    EXPECT_EQ(fieldsOf("TgysglForm"), (QStringList{"Edit1", "Edit2", "Edit3", "Memo1", "Memo2"}));
}

TEST_F(StartupTest, ADatabaseThatCannotBeOpenedEndsStartUpBeforeAnyWindow) {
    // The cases run in this order on one database. The last one puts the right key back, so that
    // the missing file is the only thing wrong, and it deletes the file, so no case that needs the
    // database can follow it.
    const struct {
        const char* what;
        std::function<void()> spoil;
    } cases[] = {
        {"wrong key", [] { platform::writeInstallationSetting("DatabasePassword", "not-the-key"); }},
        {"no key", [] { platform::writeInstallationSetting("DatabasePassword", ""); }},
        {"missing file",
         [] {
             platform::writeInstallationSetting("DatabasePassword", harness::kTestDatabasePassword);
             ASSERT_TRUE(QFile::remove(TkorvexsDMForm::databasePath()));
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Windows left from before would spoil the check that the registry is empty.
        forms::reset();
        // Closed first, so that StartUp has to open the database itself and isConnected() below
        // speaks of this attempt.
        dm().disconnect();
        c.spoil();
        ui.expectMessageContaining("数据库连接失败").icon(ui::Icon::Error);
        EXPECT_FALSE(app::StartUp(application()));
        ui.verify();
        EXPECT_TRUE(forms::detail::registry().order.empty());
        EXPECT_FALSE(forms::exists<TLoginForm>());
        EXPECT_EQ(app::splashForm(), nullptr);
        EXPECT_FALSE(dm().isConnected());
        // The real database key must not appear in what the user is told, whichever case failed.
        for (const ui::Message& m : ui.messages()) EXPECT_FALSE(m.text.contains(harness::kTestDatabasePassword));
    }
}

// Two copies on one folder would work in the same working tables of the one database.
TEST_F(StartupTest, ASecondCopyOnTheSameProgramFolderIsToldAndEndsBeforeAnyWindow) {
    const QString lockFile = QDir(programFolder()).filePath(app::kProgramLockFileName);
    forms::reset();
    {
        // Held until the end of the block; leaving the block frees the folder for the start that
        // follows.
        const platform::ExclusiveLock firstCopy(lockFile);   // its own descriptor: as another process
        ASSERT_TRUE(firstCopy.held());
        ui.expectMessageContaining("本系统已经在运行，不能再启动一次，程序将退出。").icon(ui::Icon::Error);
        EXPECT_FALSE(app::StartUp(application()));
        ui.verify();
        EXPECT_TRUE(forms::detail::registry().order.empty());
        EXPECT_EQ(app::splashForm(), nullptr);
        ASSERT_EQ(ui.messages().size(), 1u);
        EXPECT_TRUE(ui.messages().front().text.contains(QDir::toNativeSeparators(programFolder())));
    }
    // Once the first copy has ended, the program starts and holds the folder until it shuts down.
    ASSERT_TRUE(app::StartUp(application()));
    EXPECT_TRUE(loginForm().isVisible());
    // The temporary tries for the lock and is gone at the end of the statement. Busy means that
    // the running program holds it.
    EXPECT_EQ(platform::ExclusiveLock(lockFile).state(), platform::ExclusiveLock::State::Busy);
    app::ShutDown();
    // Taking the lock now succeeds, which shows that ShutDown released it.
    EXPECT_TRUE(platform::ExclusiveLock(lockFile).held());
}

TEST_F(StartupTest, ClosingTheLoginWindowBeforeALoginEndsTheProgramWithoutABackup) {
    ASSERT_TRUE(app::StartUp(application()));
    const int code = runLoop([] { loginForm().close(); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(dm().isConnected());
    // Nobody has logged in, so no backup may appear anywhere below the program folder.
    EXPECT_TRUE(backupFiles().isEmpty()) << backupFiles().join(", ").toStdString();
}

TEST_F(StartupTest, TheLoginWindowsCloseButtonEndsTheProgram) {
    ASSERT_TRUE(app::StartUp(application()));
    const int code = runLoop([] { loginForm().BitBtn2->click(); });
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(dm().isConnected());
    EXPECT_TRUE(backupFiles().isEmpty());
}

TEST_F(StartupTest, CancelToTheExitQuestionKeepsTheMainWindowAndTheDatabase) {
    ASSERT_TRUE(app::StartUp(application()));
    logInAsSuperUser();
    ui.expectMessage("您确定退出本系统吗？").icon(ui::Icon::Question).buttons(ui::Buttons::OkCancel)
        .title("提示信息").answer(ui::Answer::Cancel);
    // One answer for each of the two ways of asking below: close() uses up the first,
    // ToolButton10Click() this one.
    ui.expectMessage("您确定退出本系统吗？").answer(ui::Answer::Cancel);
    // QWidget::close() returns false when the window refuses the close event, as it does after
    // Cancel.
    EXPECT_FALSE(mainForm().close());
    mainForm().ToolButton10Click();
    EXPECT_TRUE(mainForm().isVisible());
    EXPECT_TRUE(dm().isConnected());
    EXPECT_TRUE(forms::exists<TLoginForm>());
    EXPECT_EQ(app::currentOperator(), "超级用户");
    EXPECT_TRUE(backupFiles().isEmpty());
}

TEST_F(StartupTest, OkToTheExitQuestionEndsTheProgramThroughTheLoginWindow) {
    const struct {
        const char* way;
        std::function<void()> ask;
    } ways[] = {
        {"closing the main window", [] { mainForm().close(); }},
        {"the toolbar's 退出系统", [] { mainForm().ToolButton10Click(); }},
    };
    for (const auto& w : ways) {
        SCOPED_TRACE(w.way);
        // Each way is a whole run of the program, so the windows of the previous run have to go
        // first.
        forms::reset();
        ASSERT_TRUE(app::StartUp(application()));
        logInAsSuperUser();
        ui.expectMessage("您确定退出本系统吗？").answer(ui::Answer::Ok);
        const int code = runLoop(w.ask);
        ui.verify();
        EXPECT_EQ(code, 0);
        EXPECT_FALSE(dm().isConnected());
        EXPECT_FALSE(mainForm().isVisible());
        EXPECT_FALSE(loginForm().isVisible());
        EXPECT_TRUE(QFileInfo::exists(QDir(backupFolder()).filePath(todaysBackup()))) << backupFiles().join(", ").toStdString();
        // Both ways write the same file name on the same day. Without the removal, the second pass
        // could find the first one's backup and succeed without having written any.
        QFile::remove(QDir(backupFolder()).filePath(todaysBackup()));
    }
}

TEST_F(StartupTest, TheProgramEndsEvenWhenTheExitBackupCannotBeWritten) {
    // An ordinary file in the place of a folder: nothing can be created below it, so
    // "blocker/lhbak" is a path that cannot be made, whatever rights the user has.
    QFile blocker(QDir(programFolder()).filePath("blocker"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    platform::writeInstallationSetting("ExitBackupFolder", QDir(programFolder()).filePath("blocker/lhbak"));
    ASSERT_TRUE(app::StartUp(application()));
    logInAsSuperUser();
    ui.expectMessage("您确定退出本系统吗？").answer(ui::Answer::Ok);
    ui.allowOtherMessages();   // the backup's own report of its failure
    const int code = runLoop([] { mainForm().ToolButton10Click(); });
    // The failed backup must not hold up the exit: the code is still 0 and the database is still
    // closed.
    EXPECT_EQ(code, 0);
    EXPECT_FALSE(dm().isConnected());
    EXPECT_TRUE(backupFiles().isEmpty());
}

}  // namespace
