/*
 * Closes the database connection, then writes the dated copy through data::writeExitBackup.
 * Failures it returns and a db::Error it throws are gathered into one list, so the operator sees a
 * single warning or none.
 */
#include "app/exitbackup.h"

#include <QDate>
#include <QDir>

#include "data/korvexsDM.h"
#include "data/maintenance.h"
#include "db/error.h"
#include "platform/settings.h"
#include "ui/seams.h"

QString ExitBackupFolder() {
#ifdef Q_OS_WIN
    const QString fallback = QStringLiteral("D:/lhbak");
#else
    const QString fallback = QDir::homePath() + QStringLiteral("/lhbak");
#endif
    // Trimmed first, so a setting made only of blanks counts as unset and gives the fallback.
    const QString folder = platform::readInstallationSetting(QStringLiteral("ExitBackupFolder")).trimmed();
    return folder.isEmpty() ? fallback : folder;
}

void RunExitBackup() {
    auto& dm = korvexsDMForm();
    dm.disconnect();
    const QString folder = ExitBackupFolder();
    QStringList failures;
    try {
        failures = data::writeExitBackup(TkorvexsDMForm::databasePath(), data::databasePassword(), folder,
                                         QDate::currentDate());
    } catch (const db::Error& e) {
        failures << e.text();
    }
    if (!failures.isEmpty())
        ui::warn(QStringLiteral("退出时的数据备份未能完成（备份文件夹：") + QDir::toNativeSeparators(folder) +
                 QStringLiteral("）：\n") + failures.join(u'\n'));
}
