/*
 * Builds a throwaway encrypted database for one test and keeps its random key, so that reopen()
 * can open the same file again.
 */
#include "tempdb.h"

#include <QFile>
#include <QUuid>

#include "db/error.h"

namespace harness {

TempDb::TempDb(const QString& schemaSql, const QString& fileName)
    : key_(QUuid::createUuid().toString(QUuid::WithoutBraces)) {
    if (!dir_.isValid()) throw db::Error(QStringLiteral("cannot make a temporary folder"));
    path_ = dir_.filePath(fileName);
    conn_.create(path_, key_);
    if (!schemaSql.trimmed().isEmpty()) conn_.execScript(schemaSql);
}

// dir_ is declared before conn_, so it is destroyed later and the folder goes only after the
// connection has closed its file.
TempDb::~TempDb() { conn_.close(); }

QString TempDb::notADatabase(const QString& name) const {
    const QString path = filePath(name);
    QFile junk(path);
    if (!junk.open(QIODevice::WriteOnly) || junk.write(QByteArray(8192, 'x')) != 8192)
        throw db::Error(QStringLiteral("cannot write ") + path);
    return path;
}

void TempDb::reopen() {
    conn_.close();
    conn_.open(path_, key_);
}

}  // namespace harness
