#include "data/newdatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "data/passwordhash.h"
#include "db/connection.h"
#include "db/error.h"
#include "platform/fileops.h"

// The resource lives in this library; naming it here keeps it linked into every program that makes databases.
static void initSchemaResource() { Q_INIT_RESOURCE(schema); }

namespace data {

QString databaseFilePath(const QString& programFolder) {
    return QDir(programFolder).filePath(QStringLiteral("data/marlo.vkd"));
}

QString schemaScript() {
    initSchemaResource();
    QFile f(QStringLiteral(":/data/schema.sql"));
    if (!f.open(QIODevice::ReadOnly)) throw db::Error(QStringLiteral("数据库结构脚本缺失"));
    return QString::fromUtf8(f.readAll());
}

void createDatabase(const QString& programFolder, const QString& databasePassword,
                    const QString& superUserPassword) {
    const QString path = databaseFilePath(programFolder);
    if (QFileInfo::exists(path)) throw db::Error(QStringLiteral("数据库文件已存在，不能覆盖：") + path);
    if (databasePassword.isEmpty()) throw db::Error(QStringLiteral("数据库密码不能为空"));
    if (superUserPassword.isEmpty()) throw db::Error(QStringLiteral("超级用户的初始密码不能为空"));

    const QString script = schemaScript();
    const QString hash = hashPassword(superUserPassword);

    db::Connection c;
    {
        // The folder, the file and the engine's side files are the owner's alone from the moment they exist.
        const platform::OwnerOnlyFiles ownerOnly;
        if (!QDir().mkpath(QFileInfo(path).absolutePath()))
            throw db::Error(QStringLiteral("无法创建数据库文件夹：") + QFileInfo(path).absolutePath());
        c.create(path, databasePassword);   // refuses a file that appeared meanwhile
    }
    try {
        db::Transaction t(c);
        c.execScript(script);
        c.exec(QStringLiteral("update [操作人员] set [操作密码]=:czmm where [操作人员]='超级用户'"),
               {{QStringLiteral("czmm"), hash}});
        if (c.changes() != 1) throw db::Error(QStringLiteral("数据库结构脚本缺少超级用户"));
        t.commit();
        c.close();
    } catch (...) {
        c.close();
        // Only the file made above (and its write-ahead companions) is removed.
        QFile::remove(path);
        QFile::remove(path + QStringLiteral("-wal"));
        QFile::remove(path + QStringLiteral("-shm"));
        throw;
    }
}

}  // namespace data
