#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>
#include <utility>

namespace app {

namespace {

// The kinds of file the file dialog lists, which Qt's catalogue of this version leaves untranslated.
class FileKinds : public QTranslator {
public:
    using QTranslator::QTranslator;
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override {
        if (qstrcmp(context, "QAbstractFileIconProvider") != 0) return {};
        static const std::pair<const char*, const char*> kinds[] = {
            {"Folder", "文件夹"}, {"Drive", "驱动器"}, {"File", "文件"}, {"%1 File", "%1 文件"}};
        for (const auto& [english, chinese] : kinds)
            if (qstrcmp(source, english) == 0) return QString::fromUtf8(chinese);
        return {};
    }
};

}  // namespace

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
    QCoreApplication::installTranslator(new FileKinds(app));
    return true;
}

}  // namespace app
