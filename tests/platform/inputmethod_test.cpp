/*
 * Checks how input method names are found and kept with a widget, and which paths the desktop
 * opener refuses. EnvGuard controls the variables that installedInputMethods is tested with, while
 * the widget test stores names with applyInputMethod and reads them through inputMethodOf. Qt
 * widgets need an application object to exist before that test runs.
 */
#include "platform/inputmethod.h"
#include "platform/shell.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
    void set(const char* name, const QByteArray& value)
    {
        // The old state is read before the change. Only the pointer to name is stored, so it must
        // outlive the guard, as string literals do.
        saved_.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
        // A null array removes the variable, while "" leaves it set but empty.
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    }
    ~EnvGuard()
    {
        // Undoing backwards matters if one name is set twice: going from 1 to 2 to 3 saves 1 and
        // 2, and only the reverse order ends at 1.
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->wasSet)
                qputenv(it->name, it->value);
            else
                qunsetenv(it->name);
        }
    }

private:
    struct Saved { const char* name; bool wasSet; QByteArray value; };
    std::vector<Saved> saved_;
};

TEST(InputMethod, ListsTheFrameworksTheSessionNamesOnce)
{
    EnvGuard env;
    env.set("QT_IM_MODULE", "fcitx");
    env.set("GTK_IM_MODULE", "ibus");
    env.set("XMODIFIERS", "@im=fcitx");
    const QStringList names = platform::installedInputMethods();
    // Two variables name fcitx, yet it may appear only once, ahead of ibus.
    EXPECT_EQ(names.count("fcitx"), 1);
    EXPECT_EQ(names.count("ibus"), 1);
    EXPECT_EQ(names.indexOf("fcitx"), 0);
    EXPECT_EQ(names.indexOf("ibus"), 1);
}

TEST(InputMethod, WithoutFrameworkVariablesTheListHasNoBlanks)
{
    EnvGuard env;
    env.set("QT_IM_MODULE", QByteArray());
    env.set("GTK_IM_MODULE", "");
    // Nothing follows the prefix, so cutting it off yields an empty name that must not reach the
    // list.
    env.set("XMODIFIERS", "@im=");
    for (const QString& name : platform::installedInputMethods())
        EXPECT_FALSE(name.trimmed().isEmpty());
}

TEST(InputMethod, NameIsKeptWithTheFieldAndEmptyClearsIt)
{
    QLineEdit edit;
    QPlainTextEdit memo;
    edit.setInputMethodHints(Qt::ImhDigitsOnly);
    platform::applyInputMethod(&edit, "fcitx");
    platform::applyInputMethod(&memo, "微软拼音");
    EXPECT_EQ(platform::inputMethodOf(&edit), QString("fcitx"));
    EXPECT_EQ(platform::inputMethodOf(&memo), QString("微软拼音"));
    EXPECT_EQ(edit.inputMethodHints(), Qt::ImhNone);   // free text, so the framework composes there

    platform::applyInputMethod(&edit, QString());
    EXPECT_EQ(platform::inputMethodOf(&edit), QString());
    platform::applyInputMethod(nullptr, "x");          // nothing to do, no crash
    EXPECT_EQ(platform::inputMethodOf(nullptr), QString());
}

TEST(Shell, OpensOnlyExistingLocalFiles)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The folder is new, so this file does not exist. The next call passes an existing path that
    // is a folder, not a file.
    EXPECT_FALSE(platform::openWithDesktop(dir.path() + "/readme.htm"));
    EXPECT_FALSE(platform::openWithDesktop(dir.path()));
    EXPECT_FALSE(platform::openWithDesktop("http://example.invalid/readme.htm"));
    EXPECT_FALSE(platform::openWithDesktop(QString()));
}

} // namespace
