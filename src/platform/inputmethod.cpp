/*
 * Collects input-method names from the environment, the executables found and Qt's locale, and
 * keeps a chosen name on a widget as a dynamic property. Setting and reading that name share
 * nothing but the property's name.
 */
#include "platform/inputmethod.h"

#include <QGuiApplication>
#include <QInputMethod>
#include <QLocale>
#include <QStandardPaths>
#include <QWidget>

namespace platform {
namespace {

const char* const kNameProperty = "korvexsInputMethod";

// Case is ignored when looking for duplicates, and the spelling added first stays.
void addOnce(QStringList& list, const QString& name)
{
    const QString n = name.trimmed();
    if (!n.isEmpty() && !list.contains(n, Qt::CaseInsensitive))
        list << n;
}

} // namespace

QStringList installedInputMethods()
{
    QStringList names;
    addOnce(names, qEnvironmentVariable("QT_IM_MODULE"));
    addOnce(names, qEnvironmentVariable("GTK_IM_MODULE"));
    const QString xmodifiers = qEnvironmentVariable("XMODIFIERS");
    const qsizetype at = xmodifiers.indexOf(QLatin1String("@im="));
    // "@im=fcitx@x=y" yields "fcitx": the text after "@im=" up to the next '@'.
    if (at >= 0)
        addOnce(names, xmodifiers.mid(at + 4).section(QLatin1Char('@'), 0, 0));
    for (const char* framework : {"fcitx5", "fcitx", "ibus"}) {
        const QString exe = QString::fromLatin1(framework);
        if (!QStandardPaths::findExecutable(exe).isEmpty())
            addOnce(names, exe);
    }
    // The cast gives null without a GUI application, and the language is then left out.
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (QInputMethod* im = app->inputMethod(); im && im->locale() != QLocale::c())
            addOnce(names, im->locale().bcp47Name());
    }
    return names;
}

void applyInputMethod(QWidget* field, const QString& name)
{
    if (!field)
        return;
    // The name is stored before the attribute test, so a field without input-method support still
    // returns it.
    field->setProperty(kNameProperty, name);
    if (field->testAttribute(Qt::WA_InputMethodEnabled))
        field->setInputMethodHints(Qt::ImhNone);
}

QString inputMethodOf(const QWidget* field)
{
    return field ? field->property(kNameProperty).toString() : QString();
}

} // namespace platform
