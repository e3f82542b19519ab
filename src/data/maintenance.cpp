#include "data/maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>
#include <map>

#include "data/korvexsDM.h"
#include "data/newdatabase.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/sqltext.h"
#include "db/statement.h"
#include "platform/fileops.h"
#include "platform/settings.h"

namespace data {

namespace {

using db::sqltext::quoteIdent;

const QString kPasswordKey = QStringLiteral("DatabasePassword");

// The files the engine keeps beside a database while it is open (and a rollback journal after a crash).
const char* const kCompanions[] = {"-wal", "-shm", "-journal"};

void removeWithCompanions(const QString& path) {
    QFile::remove(path);
    for (const char* suffix : kCompanions) QFile::remove(path + QLatin1String(suffix));
}

// Removes the file and its companions when it goes, unless kept.
class Scratch {
public:
    explicit Scratch(QString path) : path_(std::move(path)) { removeWithCompanions(path_); }
    ~Scratch() {
        if (!kept_) removeWithCompanions(path_);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    const QString& path() const { return path_; }
    void keep() { kept_ = true; }

private:
    QString path_;
    bool kept_ = false;
};

// A name beside `target` that no file has: the copy grows there and is renamed over `target` once whole.
QString partFileBeside(const QString& target) {
    const QFileInfo t(target);
    return t.absolutePath() + QStringLiteral("/.") + t.fileName() + QStringLiteral(".") +
           QUuid::createUuid().toString(QUuid::Id128).left(12) + QStringLiteral(".part");
}

QStringList columnsOf(db::Connection& c, const QString& schema, const QString& table) {
    QStringList names;
    db::Statement& st = c.prepare(QStringLiteral("PRAGMA ") + schema + QStringLiteral(".table_info(") +
                                  quoteIdent(table) + QStringLiteral(")"));
    while (st.step()) names << st.value(1).toString();
    st.reset();
    return names;
}

// Tables and their columns, in order, as the schema script makes them. Built once, in memory.
const std::map<QString, QStringList>& expectedTables() {
    static const std::map<QString, QStringList> tables = [] {
        db::Connection c;
        c.create(QStringLiteral(":memory:"), QStringLiteral("schema-only"));
        c.execScript(schemaScript());
        std::map<QString, QStringList> t;
        QStringList names;
        db::Statement& st = c.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
        while (st.step()) names << st.value(0).toString();
        st.reset();
        for (const QString& n : names) t.emplace(n, columnsOf(c, QStringLiteral("main"), n));
        return t;
    }();
    return tables;
}

// The CREATE text of a main-schema object rewritten to make the same object in `schema`.
QString createIn(const QString& schema, const QString& sql) {
    static const char* const kHeads[] = {"CREATE TABLE ", "CREATE UNIQUE INDEX ", "CREATE INDEX ", "CREATE VIEW ",
                                         "CREATE TRIGGER "};
    for (const char* head : kHeads) {
        const QLatin1String h(head);
        if (sql.startsWith(h, Qt::CaseInsensitive)) return h + schema + QStringLiteral(".") + sql.mid(h.size());
    }
    throw db::Error(QStringLiteral("无法复制数据库对象：") + sql.left(60));
}

bool hasRowidAlias(db::Connection& c, const QString& table, const QString& sql) {
    if (sql.contains(QStringLiteral("WITHOUT ROWID"), Qt::CaseInsensitive)) return true;   // no rowid at all
    db::Statement& st = c.prepare(QStringLiteral("PRAGMA main.table_info(") + quoteIdent(table) +
                                  QStringLiteral(")"));
    int keys = 0;
    bool integerKey = false;
    while (st.step()) {
        if (st.value(5).toInt() > 0) {
            ++keys;
            integerKey = st.value(2).toString().compare(QStringLiteral("INTEGER"), Qt::CaseInsensitive) == 0;
        }
    }
    st.reset();
    return keys == 1 && integerKey;
}

struct SchemaObject {
    QString type, name, sql, table;
};

// Copies everything of main into the attached, empty `compact`, in one read of main. A table whose
// rowid is its integer key (or that has none) is copied by the engine record by record, its indexes
// made first and filled in key order alongside (as the engine's own export does); a table keyed on a
// rowid of its own gets that rowid written explicitly, with its indexes built after its rows. Triggers
// and views come last.
void exportInto(db::Connection& c) {
    db::Transaction tx(c);
    std::vector<SchemaObject> objects;
    {
        db::Statement& st = c.prepare(QStringLiteral(
            "SELECT type, name, sql, tbl_name FROM main.sqlite_master WHERE sql IS NOT NULL "
            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        while (st.step())
            objects.push_back(
                {st.value(0).toString(), st.value(1).toString(), st.value(2).toString(), st.value(3).toString()});
        st.reset();
    }
    const QString schema = QStringLiteral("compact");
    std::vector<const SchemaObject*> later;   // indexes of tables copied row by row, then views and triggers
    for (const auto& t : objects) {
        if (t.type != QLatin1String("table")) continue;
        c.execScript(createIn(schema, t.sql));
        const bool ownRowid = !hasRowidAlias(c, t.name, t.sql);
        for (const auto& i : objects)
            if (i.type == QLatin1String("index") && i.table == t.name) {
                if (ownRowid)
                    later.push_back(&i);
                else
                    c.execScript(createIn(schema, i.sql));
            }
        if (!ownRowid) {
            c.execScript(QStringLiteral("INSERT INTO compact.") + quoteIdent(t.name) + QStringLiteral(" SELECT * FROM main.") +
                         quoteIdent(t.name));
            continue;
        }
        QStringList quoted{QStringLiteral("rowid")};
        for (const QString& col : columnsOf(c, QStringLiteral("main"), t.name)) quoted << quoteIdent(col);
        const QString list = quoted.join(u',');
        c.execScript(QStringLiteral("INSERT INTO compact.") + quoteIdent(t.name) + QStringLiteral(" (") + list +
                     QStringLiteral(") SELECT ") + list + QStringLiteral(" FROM main.") + quoteIdent(t.name));
    }
    for (const auto& o : objects)
        if (o.type != QLatin1String("table") && o.type != QLatin1String("index")) later.push_back(&o);
    for (const SchemaObject* o : later) c.execScript(createIn(schema, o->sql));
    if (c.scalar(QStringLiteral("SELECT count(*) FROM main.sqlite_master WHERE name='sqlite_sequence'")).toInt() > 0)
        c.execScript(QStringLiteral("DELETE FROM compact.sqlite_sequence;"
                                    "INSERT INTO compact.sqlite_sequence SELECT * FROM main.sqlite_sequence"));
    // Statistics of the planner (sqlite_stat1) are not carried over: they are remade by ANALYZE, and
    // the program runs none.
    for (const char* pragma : {"user_version", "application_id"}) {
        const qint64 v = c.scalar(QStringLiteral("PRAGMA main.") + QLatin1String(pragma)).toLongLong();
        c.execScript(QStringLiteral("PRAGMA compact.") + QLatin1String(pragma) + QStringLiteral(" = ") +
                     QString::number(v));
    }
    tx.commit();
}

void checkFile(const QString& path, const QString& key, bool full) {
    db::Connection c;
    c.open(path, key);
    for (const auto& [table, columns] : expectedTables()) {
        const QStringList found = columnsOf(c, QStringLiteral("main"), table);
        if (found.isEmpty()) throw db::Error(QStringLiteral("文件中没有数据表 [") + table + QStringLiteral("]"));
        if (found != columns)
            throw db::Error(QStringLiteral("数据表 [") + table + QStringLiteral("] 的字段与本系统不符"));
    }
    if (full) {
        const QString verdict = c.scalar(QStringLiteral("PRAGMA quick_check")).toString();
        if (verdict != QLatin1String("ok")) throw db::Error(QStringLiteral("数据库文件已损坏：") + verdict);
    }
}

}  // namespace

QString databasePassword() {
    const QString key = platform::readInstallationSetting(kPasswordKey);
    if (key.isEmpty()) throw db::Error(QStringLiteral("未设置数据库密码（安装设置 DatabasePassword）"));
    return key;
}

void backupDatabase(db::Connection& live, const QString& key, const QString& target) {
    const QFileInfo t(target);
    if (t.isDir()) throw db::Error(QStringLiteral("备份文件的位置是一个文件夹：") + target);
    if (!QFileInfo(t.absolutePath()).isDir())
        throw db::Error(QStringLiteral("备份文件夹不存在：") + QDir::toNativeSeparators(t.absolutePath()));
    Scratch part(partFileBeside(target));
    live.backupTo(part.path(), key);
    if (const platform::FileResult r = platform::replaceFile(part.path(), target); !r)
        throw db::Error(QStringLiteral("无法写入备份文件：") + r.error);
    part.keep();   // renamed: nothing of it is left under its own name
}

void backupDatabaseFile(const QString& databasePath, const QString& key, const QString& target) {
    db::Connection c;
    c.open(databasePath, key);
    backupDatabase(c, key, target);
}

void verifyDatabaseFile(const QString& path, const QString& key) { checkFile(path, key, true); }

void replaceDatabaseFile(const QString& replacement, const QString& databasePath) {
    for (const char* suffix : {"-wal", "-shm"}) {
        if (QFileInfo::exists(databasePath + QLatin1String(suffix)))
            throw db::Error(QStringLiteral("数据库文件正被其它程序使用，请退出其它程序后再试。"));
    }
    if (QFileInfo::exists(databasePath))
        QFile::setPermissions(replacement, QFile::permissions(databasePath));   // as private as before
    if (const platform::FileResult r = platform::replaceFile(replacement, databasePath); !r)
        throw db::Error(QStringLiteral("无法替换数据库文件：") + r.error);
}

void restoreDatabase(const QString& source) {
    const QString key = databasePassword();
    const QString dbPath = TkorvexsDMForm::databasePath();
    const QFileInfo src(source);
    if (!src.isFile()) throw db::Error(QStringLiteral("恢复文件不存在：") + source);
    if (src.canonicalFilePath() == QFileInfo(dbPath).canonicalFilePath())
        throw db::Error(QStringLiteral("不能用正在使用的数据库文件恢复数据"));

    Scratch staged(dbPath + QStringLiteral(".restore"));
    if (const platform::FileResult r = platform::copyFile(source, staged.path(), true); !r)
        throw db::Error(QStringLiteral("无法复制恢复文件：") + r.error);
    // A log beside the source holds rows of it that are not yet in the file itself.
    if (QFileInfo(source + QStringLiteral("-wal")).isFile()) {
        if (const platform::FileResult r =
                platform::copyFile(source + QStringLiteral("-wal"), staged.path() + QStringLiteral("-wal"), true);
            !r)
            throw db::Error(QStringLiteral("无法复制恢复文件：") + r.error);
    }
    try {
        verifyDatabaseFile(staged.path(), key);
    } catch (const db::Error& e) {
        throw db::Error(QStringLiteral("所选文件不是本系统的数据库，或其密码与本系统不同，不能恢复：") + source +
                        QStringLiteral("\n") + e.text());
    }

    auto& dm = korvexsDMForm();
    dm.disconnect();
    try {
        replaceDatabaseFile(staged.path(), dbPath);
    } catch (const db::Error&) {
        dm.connect();   // the old file is still in place
        throw;
    }
    staged.keep();
    dm.connect();
}

QString compactFilePath(const QString& databasePath) {
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/marlo1.vkd");
}

void compactDatabaseFile(const QString& databasePath, const QString& key, const QString& target) {
    Scratch out(target);   // a stale copy of an earlier attempt goes first
    {
        // The connection may not create files; an empty file is an empty database to the engine.
        QFile empty(target);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw db::Error(QStringLiteral("无法写入压缩后的数据库：") + target + QStringLiteral("\n") +
                            empty.errorString());
        empty.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
    db::Connection c;
    c.open(databasePath, key);
    // Attached without a key of its own, the copy is encrypted with the database's key.
    c.exec(QStringLiteral("ATTACH DATABASE :file AS compact"), {{QStringLiteral("file"), target}});
    try {
        c.execScript(QStringLiteral("PRAGMA compact.cipher_page_size = 4096;"
                                    "PRAGMA compact.journal_mode = OFF;"   // a new file: removed on failure
                                    "PRAGMA compact.synchronous = FULL;"
                                    "PRAGMA compact.cache_size = -65536"));   // room to build indexes
        exportInto(c);
        c.execScript(QStringLiteral("DETACH DATABASE compact"));
    } catch (const db::Error& e) {
        throw db::Error(QStringLiteral("无法写入压缩后的数据库：") + target + QStringLiteral("\n") + e.text());
    }
    c.close();
    out.keep();
}

void compactDatabase() {
    const QString key = databasePassword();
    const QString dbPath = TkorvexsDMForm::databasePath();
    const QString target = compactFilePath(dbPath);
    Scratch compacted(target);
    compactDatabaseFile(dbPath, key, target);
    checkFile(target, key, false);   // just written in one transaction: the tables are enough

    auto& dm = korvexsDMForm();
    dm.disconnect();
    try {
        replaceDatabaseFile(target, dbPath);
    } catch (const db::Error&) {
        dm.connect();
        throw;
    }
    compacted.keep();
    dm.connect();
}

const QStringList& cleanupTables() {
    static const QStringList tables = {
        QStringLiteral("报损单"),         QStringLiteral("报损单明细"),     QStringLiteral("报溢单"),
        QStringLiteral("报溢单明细"),     QStringLiteral("拆分单"),         QStringLiteral("拆分单明细"),
        QStringLiteral("单据汇总"),       QStringLiteral("单据明细"),       QStringLiteral("调拨单"),
        QStringLiteral("调拨单明细"),     QStringLiteral("费用收入"),       QStringLiteral("供货商报价"),
        QStringLiteral("供货商付款单号"), QStringLiteral("供货商合同"),     QStringLiteral("供货商联系记录"),
        QStringLiteral("供货商帐务"),     QStringLiteral("还货单明细"),     QStringLiteral("借货单明细"),
        QStringLiteral("进货参考"),       QStringLiteral("进货单号"),       QStringLiteral("进退货商品"),
        QStringLiteral("客户付款单号"),   QStringLiteral("客户合同"),       QStringLiteral("客户联系记录"),
        QStringLiteral("客户帐务"),       QStringLiteral("捆绑单"),         QStringLiteral("捆绑单明细"),
        QStringLiteral("领退单"),         QStringLiteral("领退单明细"),     QStringLiteral("盘点单"),
        QStringLiteral("盘点商品"),       QStringLiteral("生产单"),         QStringLiteral("生产单明细"),
        QStringLiteral("生产单配料明细"), QStringLiteral("退货参考"),       QStringLiteral("退货单号"),
        QStringLiteral("我方报价"),       QStringLiteral("现金银行明细"),   QStringLiteral("销售单号"),
        QStringLiteral("销售退货单号"),   QStringLiteral("员工日志"),
    };
    return tables;
}

void cleanupDocuments(db::Connection& c) {
    db::Transaction tx(c);
    for (const QString& t : cleanupTables()) c.exec(QStringLiteral("Delete From ") + quoteIdent(t));
    tx.commit();
}

QString exitBackupFileName(const QDate& day) {
    return QStringLiteral("marlo") + day.toString(QStringLiteral("yyMMdd")) + QStringLiteral(".vkb");
}

QDate exitBackupDay(const QString& fileName) {
    static const QRegularExpression pattern(QStringLiteral("^marlo(\\d\\d)(\\d\\d)(\\d\\d)\\.vkb$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const auto m = pattern.match(fileName);
    if (!m.hasMatch()) return {};
    return QDate(2000 + m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
}

QStringList pruneExitBackups(const QString& folder, const QDate& today) {
    QStringList failures;
    const QDate last = today.addDays(-30);   // a copy of this day or later stays
    const QFileInfoList entries = QDir(folder).entryInfoList({QStringLiteral("*.vkb")},
                                                             QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : entries) {
        QDate day = exitBackupDay(f.fileName());
        if (!day.isValid()) {
            const auto dates = platform::fileDates(f.filePath());
            if (!dates) continue;
            day = (dates->created.isValid() ? dates->created : dates->modified).toUTC().date();
        }
        if (day >= last) continue;
        if (const platform::FileResult r = platform::removeFile(f.filePath()); !r) failures << r.error;
    }
    return failures;
}

QStringList writeExitBackup(const QString& databasePath, const QString& key, const QString& folder,
                            const QDate& today) {
    if (const platform::FileResult r = platform::makePath(folder); !r) return {r.error};
    QStringList failures;
    try {
        backupDatabaseFile(databasePath, key, QDir(folder).filePath(exitBackupFileName(today)));
    } catch (const db::Error& e) {
        failures << e.text();
    }
    failures << pruneExitBackups(folder, today);
    return failures;
}

}  // namespace data
