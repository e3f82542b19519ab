/*
 * Brings the program up and takes it down again. StartUp runs its steps in a fixed order, since
 * later ones build on earlier ones: the folder claim, the openers, the database connection, the
 * windows that need it, then the input method and the login window. RunProgram adds the event loop
 * and ShutDown, which destroys things in the reverse direction. The input method is kept as one
 * shared name; windows that exist get it at once, and an application-wide event filter gives it to
 * others when they are shown, using a table of class and field names.
 */
#include "app/startup.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QRegularExpression>
#include <typeinfo>
#if defined(__GNUG__)
#include <cxxabi.h>
#include <cstdlib>
#endif

#include "app/bcts.h"
#include "app/bcxw.h"
#include "app/bqxx.h"
#include "app/cecl.h"
#include "app/changemm.h"
#include "app/czsz.h"
#include "app/exitbackup.h"
#include "app/gzrysingle.h"
#include "app/login.h"
#include "app/mainform.h"
#include "app/openers.h"
#include "app/programclaim.h"
#include "app/startuperror.h"
#include "app/relogin.h"
#include "app/sjdr.h"
#include "app/skin.h"
#include "app/splash.h"
#include "app/userinfo.h"
#include "app/xtjs.h"
#include "data/korvexsDM.h"
#include "db/error.h"
#include "platform/inputmethod.h"
#include "platform/settings.h"
#include "ui/enterkeys.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace app {

namespace {

// The one shared copy of the name, written by ApplyInputMethod and read by the event filter
// whenever a window is shown.
QString& inputMethodName() {
    static QString name;
    return name;
}

// "Edit1-4,Edit6,Memo1" -> Edit1 Edit2 Edit3 Edit4 Edit6 Memo1
QStringList expand(const char* list) {
    // The three groups are the name's letters, the first number and the last number. A part
    // without a hyphen, such as Edit6, does not match and is taken as it stands.
    static const QRegularExpression range(QStringLiteral("^([A-Za-z]+)(\\d+)-(\\d+)$"));
    QStringList names;
    for (const QString& part : QString::fromLatin1(list).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const auto m = range.match(part.trimmed());
        if (!m.hasMatch()) {
            names << part.trimmed();
            continue;
        }
        // Both ends are included: Edit6-9 gives Edit6, Edit7, Edit8 and Edit9. A range whose first
        // number is the larger gives nothing.
        for (int i = m.captured(2).toInt(); i <= m.captured(3).toInt(); ++i) names << m.captured(1) + QString::number(i);
    }
    return names;
}

// Dynamic property on a window that holds the name last applied to it.
const char* const kApplied = "korvexsInputMethodApplied";

void applyToWindow(QWidget* window, const QString& name) {
    const QVariant done = window->property(kApplied);
    // A window shown again with the same name is skipped. isValid matters for an empty name: a
    // window not yet handled has no property, which would also read as an empty string, and would
    // wrongly count as done.
    if (done.isValid() && done.toString() == name) return;
    const QString cls = WindowClassName(window);
    for (const InputMethodWindow& w : InputMethodFields()) {
        if (w.windowClass != cls) continue;
        for (const QString& field : w.fields)
            if (QWidget* f = window->findChild<QWidget*>(field)) platform::applyInputMethod(f, name);
        // A class is listed once in the table, so the search ends at the first match.
        break;
    }
    // Set for unlisted windows too, so the table is not searched again each time they are shown.
    window->setProperty(kApplied, name);
}

// Windows made after start-up (on first use) get the name when they are first shown.
class InputMethodWatcher : public QObject {
public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Installed on the application, the filter sees the events of all its objects, so the
        // cheap type test comes first. Child widgets get Show events as well; isWindow drops them.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* w = static_cast<QWidget*>(watched);
            if (w->isWindow()) applyToWindow(w, inputMethodName());
        }
        // False lets the event go on to its receiver; the filter just observes.
        return false;
    }
};

void watchNewWindows() {
    static QPointer<InputMethodWatcher> watcher;
    // Installing once is enough, because the filter reads the current name at each Show. The
    // watcher belongs to the application object, so the pointer turns null when that object is
    // destroyed.
    if (watcher || !QCoreApplication::instance()) return;
    watcher = new InputMethodWatcher;
    watcher->setParent(QCoreApplication::instance());
    QCoreApplication::instance()->installEventFilter(watcher);
}

// The frame's own windows, in the order the program has always made them; the windows of the business
// subsystems are made by their openers on first use and live from then on.
void createWindows() {
    loginForm();
    mainForm();
    forms::get<TuserinfoForm>();
    forms::get<TxtjsForm>();
    forms::get<TbqxxForm>();
    forms::get<TczszForm>();
    forms::get<TgzrysingleForm>();
    forms::get<TchangemmForm>();
    forms::get<TreloginForm>();
    forms::get<TbcxwForm>();
    forms::get<TbctsForm>();
    forms::get<TceclForm>();
    forms::get<TsjdrForm>();
}

}  // namespace

// The class's own name, without namespaces: windows are listed by it.
QString WindowClassName(const QWidget* window) {
    if (!window) return {};
    // Dereferencing makes typeid give the object's real class, not QWidget; this relies on QWidget
    // being polymorphic.
    const char* raw = typeid(*window).name();
    QString name = QString::fromLatin1(raw);
#if defined(__GNUG__)
    int status = 0;
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    if (status == 0 && demangled) name = QString::fromLatin1(demangled);
    // The demangler allocates the buffer with malloc, so it is freed here; free accepts null when
    // demangling failed.
    std::free(demangled);
#endif
    // Some compilers write the type as "class TczszForm"; the prefix is six characters long.
    if (name.startsWith(QLatin1String("class "))) name = name.mid(6);
    // Everything up to the last scope mark goes, so "app::TczszForm" would become "TczszForm".
    const qsizetype scope = name.lastIndexOf(QLatin1String("::"));
    return scope >= 0 ? name.mid(scope + 2) : name;
}

const std::vector<InputMethodWindow>& InputMethodFields() {
    // Built at the first call and kept, so the returned reference stays valid. The class names
    // must equal what WindowClassName returns and the fields must be object names; a mismatch
    // raises no error, and the field simply gets no input method.
    static const std::vector<InputMethodWindow> fields = [] {
        const std::pair<const char*, const char*> table[] = {
            {"TbjglForm", "Edit1-4"},
            {"TbsbyForm", "Edit1"},
            {"TbsbyzjspForm", "Edit1"},
            {"TbsbyxgspForm", "Edit2"},
            {"TcfkbForm", "Edit1,Edit3,Edit4,Edit6-9"},
            {"TcgdjcxForm", "Edit1"},
            {"TcgjhForm", "Edit1-4"},
            {"TcgjhzjspForm", "Edit1"},
            {"TcgthForm", "Edit1-3"},
            {"TcgthgjcxForm", "Edit1"},
            {"TcgthzjspForm", "Edit1"},
            {"TckcxForm", "Edit1-4"},
            {"TckszsForm", "Edit1-5"},
            {"TdqkccxForm", "Edit1-6"},
            {"TeditlbForm", "Edit1"},
            {"TghsbjForm", "Edit1-3"},
            {"TghscxForm", "Edit1-4"},
            {"TghsszsForm", "Edit1-4,Memo1"},
            {"TgkthForm", "Edit1-3"},
            {"TgkthgjcxForm", "Edit1"},
            {"TgkthzjspForm", "Edit1"},
            {"TgysglForm", "Edit1-3,Memo1,Memo2"},
            {"TgzrysingleForm", "Edit1"},
            {"ThtglcxForm", "Edit1"},
            {"ThtglForm", "Edit1,Edit2,Memo1"},
            {"TjhgjcxForm", "Edit1"},
            {"TjhzxsForm", "Edit1"},
            {"TkcdbForm", "Edit1"},
            {"TkhcxForm", "Edit1-4"},
            {"TkhglForm", "Edit1-3,Memo1,Memo2"},
            {"TkhhhForm", "Edit1"},
            {"TkhjhForm", "Edit1,Edit2"},
            {"TkhjhglForm", "Edit1-3"},
            {"TkhszsForm", "Edit1-4,Memo1"},
            {"TlltlForm", "Edit1"},
            {"TlxjlForm", "Memo1"},
            {"TplnrForm", "Edit1-3"},
            {"TposxsForm", "Edit1,Edit4"},
            {"TsccxForm", "Edit1,Edit2"},
            {"TscjgForm", "Edit1,Edit2"},
            {"TscjgzjspForm", "Edit1"},
            {"TspsjxgForm", "Edit1"},
            {"TspxsForm", "Edit1-4"},
            {"TspxszjspForm", "Edit1"},
            {"TspxxszForm", "Edit1,Edit2"},
            {"TspxxszsForm", "Edit2,Edit3,Edit5,Edit6"},
            {"TtjbjspForm", "Edit1-3"},
            {"TuserinfoForm", "Edit1-5"},
            {"TwffkForm", "Edit1"},
            {"TwlzwghsForm", "Edit1-4"},
            {"TwlzwghsgjcxForm", "Edit1"},
            {"TwlzwkhForm", "Edit1-3"},
            {"TwlzwkhgjcxForm", "Edit1"},
            {"TxsdjcxForm", "Edit1"},
            {"TxsspphForm", "Edit1"},
            {"TxzghsForm", "Edit1"},
            {"TxzkhForm", "Edit1"},
            {"TxzygForm", "Edit1"},
            {"TygcxForm", "Edit1-4"},
            {"TygszsForm", "Edit1,Edit2,Edit4-6"},
            {"TywycgcxForm", "Edit1"},
            {"TywyglForm", "Memo1"},
            {"TywyrzForm", "Memo1"},
            {"TywyxscxForm", "Edit1"},
            {"TcwzhglForm", "Edit1"},
            {"TfyszForm", "Edit1"},
            {"TjkForm", "Edit1"},
            {"TckForm", "Edit1"},
            {"TzcqcForm", "Edit1"},
            {"TzczjForm", "Edit1"},
            {"TzcjsForm", "Edit1"},
            {"TsrszForm", "Edit1"},
            {"TfyxmForm", "Edit1,Edit2"},
            {"TyhzzForm", "Edit1"},
            {"TxjyhszForm", "Edit1,Edit2"},
            {"TkhjhzjspForm", "Edit1"},
            {"TcfkbzjspForm", "Edit1"},
            {"TsppdForm", "Edit1,Edit2"},
            {"TspjbxxsForm", "Edit1"},
        };
        std::vector<InputMethodWindow> v;
        for (const auto& [cls, list] : table) v.push_back({QString::fromLatin1(cls), expand(list)});
        return v;
    }();
    return fields;
}

QString InputMethodName() { return inputMethodName(); }

QString ReadInputMethodSetting() {
    return platform::readIni(QStringLiteral("korvexs"), QStringLiteral("Input"), QString());
}

void ApplyInputMethod(const QString& name) {
    // The name is stored before any window is touched, because the event filter reads it from
    // there.
    inputMethodName() = name;
    for (QWidget* w : forms::detail::registry().order) applyToWindow(w, name);
    watchNewWindows();
}

bool StartUp(QApplication& application) {
    QCoreApplication::setApplicationName(kApplicationTitle);
    // The program ends when the login window closes, never because some other window was the last shown.
    QApplication::setQuitOnLastWindowClosed(false);
    skin::apply(application);
    // The claim comes before the splash and the database, so a refused start has opened neither.
    if (!ClaimProgramFolder()) return false;
    try {
        registerAllOpeners();
    } catch (const RegistrationError& e) {
        ui::error(e.text());
        return false;
    }

    showSplash();
    try {
        // Drops any connection the data module may already hold, so that connect starts afresh.
        korvexsDMForm().disconnect();
        korvexsDMForm().connect();
    } catch (const db::Error& e) {
        // The splash goes first, so the error message does not share the screen with it.
        freeSplash();
        ui::error(StartupErrorText(QStringLiteral("数据库连接失败，程序将退出。"), e, TkorvexsDMForm::databasePath()));
        return false;
    }

    try {
        createWindows();
    } catch (const db::Error& e) {
        // A later window may throw when earlier ones exist already. They are destroyed before the
        // connection they were made on is closed.
        forms::reset();
        korvexsDMForm().disconnect();
        freeSplash();
        ui::error(StartupErrorText(QStringLiteral("读取数据库失败，程序将退出。"), e, TkorvexsDMForm::databasePath()));
        return false;
    }
    // Comes after createWindows, so that windows already registered get the name now and the
    // filter handles those made later.
    ApplyInputMethod(ReadInputMethodSetting());

    ui::installEnterKeys();   // the login and the main window are no modal dialogs
    TLoginForm& login = loginForm();
    login.show();
    login.activateWindow();
    // With an operator already chosen, what is typed at once is the password.
    if (login.ComboBox1->currentIndex() >= 0) login.Edit1->setFocus();
    else login.ComboBox1->setFocus();
    return true;
}

int RunProgram(QApplication& application) {
    // A failed start returns 1 without entering the event loop or calling ShutDown.
    if (!StartUp(application)) return 1;
    const int code = QApplication::exec();
    ShutDown();
    return code;
}

void ExitProgram() {
    RunExitBackup();   // disconnects, then writes the dated copy; the exit goes on whatever happened
    // Closing the login window lets exec return in RunProgram, which then calls ShutDown. The
    // backup has to come first, while the windows and the data module still exist.
    loginForm().close();
}

void ShutDown() {
    freeSplash();
    forms::reset();
    // Objects given to deleteLater wait for an event loop, and that has ended. Sending the
    // deferred deletions by hand, for all receivers, destroys them before the data module goes.
    if (QCoreApplication::instance()) QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    resetKorvexsDMForm();
    // Given up last, so another copy can claim the folder only after the data module here has been
    // reset.
    ReleaseProgramFolder();
}

}  // namespace app
