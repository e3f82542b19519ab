#include "harness/schemadb.h"

#include <QDir>
#include <QFile>

#include "data/newdatabase.h"
#include "db/error.h"
#include "platform/programfolder.h"
#include "platform/settings.h"
#include "ui/forms.h"

namespace harness {

namespace {

// Made once per process: the schema's 90 tables and the Argon2 hash of the super user would cost every
// test otherwise. Kept closed; each test copies the file.
const QString& templateDatabase() {
    static QTemporaryDir dir;
    static const QString path = [] {
        if (!dir.isValid()) throw db::Error(QStringLiteral("cannot make a temporary folder for the template"));
        data::createDatabase(dir.path(), kTestDatabasePassword, kSuperUserPassword);
        return data::databaseFilePath(dir.path());
    }();
    return path;
}

void dropModule() {
    forms::reset();
    resetKorvexsDMForm();   // disconnects as the connection goes
}

}  // namespace

SchemaDb::SchemaDb() {
    if (!dir_.isValid()) throw db::Error(QStringLiteral("cannot make a temporary program folder"));
    dropModule();   // nothing a previous test left behind reaches this one

    const QString path = databasePath();
    QDir().mkpath(QDir(dir_.path()).filePath(QStringLiteral("data")));
    if (!QFile::copy(templateDatabase(), path))
        throw db::Error(QStringLiteral("cannot copy the template database to ") + path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);

    platform::setProgramFolder(dir_.path());
    platform::writeInstallationSetting(QStringLiteral("DatabasePassword"), kTestDatabasePassword);
    korvexsDMForm().connect();
}

SchemaDb::~SchemaDb() {
    dropModule();
    platform::setProgramFolder(QString());
}

QString SchemaDb::databasePath() const { return data::databaseFilePath(dir_.path()); }

}  // namespace harness
