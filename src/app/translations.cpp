#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace app {

bool InstallChineseTranslations() {
    const QLocale chinese(QLocale::Chinese, QLocale::China);
    QLocale::setDefault(chinese);
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    // Kept for the life of the application; a second call finds it installed already.
    static QPointer<QTranslator> qt;
    if (qt) return true;
    auto* translator = new QTranslator(app);
    // "qt" is the catalogue that gathers qtbase and the other modules' translations.
    if (!translator->load(chinese, QStringLiteral("qt"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    qt = translator;
    return true;
}

}  // namespace app
