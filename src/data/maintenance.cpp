#include "data/maintenance.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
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
#include "platform/singleinstance.h"

namespace data {

namespace {

using db::sqltext::quoteIdent;

const QString kPasswordKey = QStringLiteral("DatabasePassword");
const QString kDamaged = QStringLiteral("数据库文件已损坏");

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

// The name partFileBeside gives a backup copy (and the files the engine may have begun beside it).
bool isBackupPartName(const QString& fileName) {
    static const QRegularExpression pattern(
        QStringLiteral("^\\.[^/]+\\.vkb\\.[0-9a-f]{12}\\.part(-journal|-wal|-shm)?$"));
    return pattern.match(fileName).hasMatch();
}

// Removes the copies that backups into `folder` began and never finished (the program was ended
// midway). Only while the folder's lock is held: then no backup is writing into it.
void removeUnfinishedBackups(const QString& folder) {
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QFileInfo& f : entries)
        if (isBackupPartName(f.fileName())) platform::removeFile(f.filePath());
}

QString native(const QString& path) { return QDir::toNativeSeparators(path); }

// The system's or engine's own text, once: without the scratch files it names (the operator never
// chose them), and without a piece said twice ("database or disk is full：database or disk is full").
QString detailOf(const QString& text, const QStringList& scratch = {}) {
    static const QRegularExpression separator(QStringLiteral("\\s*(：|: )\\s*"));
    QStringList pieces;
    for (QString line : text.split(QLatin1Char('\n'))) {
        for (const QString& path : scratch) {
            for (const QString& p : {path, native(path)}) {
                // "无法备份数据库到：<scratch>" says no more than the message itself.
                line.remove(QRegularExpression(QStringLiteral("[^：\n]*：\\s*") + QRegularExpression::escape(p)));
                line.remove(p);
            }
        }
        for (QString piece : line.split(separator, Qt::SkipEmptyParts)) {
            piece = piece.trimmed();
            if (piece == QLatin1String("详细信息")) continue;
            if (!piece.isEmpty() && !pieces.contains(piece)) pieces << piece;
        }
    }
    // A damaged file's check lists every page: the first of it is enough to tell what it is.
    constexpr qsizetype kLongest = 300;
    QString detail = pieces.join(QStringLiteral("："));
    if (detail.size() > kLongest) detail = detail.left(kLongest) + QStringLiteral("……");
    return detail;
}

// What the engine itself said of a failure: its own words when it was the engine's, else the whole text.
QString engineWords(const db::Error& e) { return e.code() != 0 && !e.detail().isEmpty() ? e.detail() : e.text(); }

// A failure in the operator's words: what happened, what to do, the file it concerns, then the
// detail line (as start-up errors show it).
db::Error failure(const QString& what, const QString& advice, const QString& fileCaption, const QString& file,
                  const QString& detail = {}) {
    QString text = what + QLatin1Char('\n') + advice + QStringLiteral("\n\n") + fileCaption + QStringLiteral("：") +
                   native(file);
    if (!detail.isEmpty()) text += QStringLiteral("\n详细信息：") + detail;
    return db::Error(text);
}

// True when a write failed for want of room: the engine or the system says so, or the folder has less
// room than the file needs.
bool outOfRoom(const QString& text, const QString& folder, qint64 needed) {
    if (text.contains(QLatin1String("disk is full"), Qt::CaseInsensitive) ||
        text.contains(QLatin1String("No space left"), Qt::CaseInsensitive) || text.contains(QStringLiteral("空间不足")))
        return true;
    const QStorageInfo storage(folder);
    return storage.isValid() && needed > 0 && storage.bytesAvailable() < needed;
}

qint64 fileSize(const QString& path) { return QFileInfo(path).size(); }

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
        if (verdict != QLatin1String("ok")) throw db::Error(kDamaged + QStringLiteral("：") + verdict);
    }
}

}  // namespace

QString databasePassword() {
    const QString key = platform::readInstallationSetting(kPasswordKey);
    if (key.isEmpty()) throw db::Error(QStringLiteral("未设置数据库密码（安装设置 DatabasePassword）"));
    return key;
}

void makeBackupFolder(const QString& folder) {
    if (const platform::FileResult r = platform::makePath(folder); !r)
        throw failure(QStringLiteral("无法建立备份文件夹，备份没有完成。"),
                      QStringLiteral("请检查该位置是否允许写入（路径中是否有同名的文件），或另选一个备份文件夹后再试。"),
                      QStringLiteral("备份文件夹"), folder, detailOf(r.error));
}

void backupDatabase(db::Connection& live, const QString& key, const QString& target) {
    const QFileInfo t(target);
    const QString folder = t.absolutePath();
    const QString kept = QStringLiteral("原有的同名备份文件（如有）保持不变。");
    if (t.isDir())
        throw failure(QStringLiteral("备份文件的位置已有一个同名的文件夹，备份没有完成。"),
                      QStringLiteral("请另选一个备份文件夹，或移走该文件夹后再试。"), QStringLiteral("备份文件"),
                      target);
    if (!QFileInfo(folder).isDir())
        throw failure(QStringLiteral("备份文件夹不存在，备份没有完成。"),
                      QStringLiteral("请选择一个已有的文件夹，或先建立该文件夹后再试。"), QStringLiteral("备份文件夹"),
                      folder);
    // Held while the copy is written: a backup of another program folder into this one leaves ours alone.
    const platform::ExclusiveLock folderLock(folder);
    if (folderLock.held()) removeUnfinishedBackups(folder);

    Scratch part(partFileBeside(target));
    try {
        const platform::OwnerOnlyFiles ownerOnly;   // the copy and its side files, from their first byte
        live.backupTo(part.path(), key);
    } catch (const db::Error& e) {
        if (outOfRoom(engineWords(e), folder, fileSize(live.path())))
            throw failure(QStringLiteral("备份文件夹所在的磁盘空间不足，备份没有完成；") + kept,
                          QStringLiteral("请删除该磁盘上不再需要的文件，或另选一个空间足够的备份文件夹后再试。"),
                          QStringLiteral("备份文件"), target, detailOf(engineWords(e), {part.path()}));
        throw failure(QStringLiteral("无法写入备份文件，备份没有完成；") + kept,
                      QStringLiteral("请检查备份文件夹是否允许写入、磁盘是否可用，或另选一个备份文件夹后再试。"),
                      QStringLiteral("备份文件"), target, detailOf(engineWords(e), {part.path()}));
    }
    if (const platform::FileResult r = platform::replaceFile(part.path(), target); !r)
        throw failure(QStringLiteral("无法以该名称保存备份文件，备份没有完成；") + kept,
                      QStringLiteral("请检查原有的备份文件是否只读或正被其它程序使用，或另选一个备份文件夹后再试。"),
                      QStringLiteral("备份文件"), target, detailOf(r.error, {part.path()}));
    part.keep();   // renamed: nothing of it is left under its own name
}

void backupDatabaseFile(const QString& databasePath, const QString& key, const QString& target) {
    db::Connection c;
    try {
        c.open(databasePath, key);
    } catch (const db::Error& e) {
        throw failure(QStringLiteral("无法打开数据库文件，备份没有完成。"),
                      QStringLiteral("请重新启动本系统，确认数据库能够打开后再备份。"), QStringLiteral("数据库文件"),
                      databasePath, detailOf(engineWords(e), {databasePath}));
    }
    backupDatabase(c, key, target);
}

void verifyDatabaseFile(const QString& path, const QString& key) { checkFile(path, key, true); }

void replaceDatabaseFile(const QString& replacement, const QString& databasePath) {
    for (const char* suffix : {"-wal", "-shm"}) {
        if (QFileInfo::exists(databasePath + QLatin1String(suffix)))
            throw db::Error(QStringLiteral("数据库文件正被其它程序使用，请退出其它程序后再试。"));
    }
    // The owner's alone, whatever the file it replaces allowed (a file made before may be 0644).
    QFile::setPermissions(replacement, platform::kOwnerReadWrite);
    if (const platform::FileResult r = platform::replaceFile(replacement, databasePath); !r)
        throw failure(QStringLiteral("无法替换数据库文件，数据库没有改动。"),
                      QStringLiteral("请检查数据库文件夹是否允许写入后再试。"), QStringLiteral("数据库文件"),
                      databasePath, detailOf(r.error, {replacement}));
}

void restoreDatabase(const QString& source) {
    const QString key = databasePassword();
    const QString dbPath = TkorvexsDMForm::databasePath();
    const QFileInfo src(source);
    const QString chooseBackup = QStringLiteral("请选择备份文件夹中由本系统备份的文件（*.vkb）后再试。");
    if (!src.isFile())
        throw failure(QStringLiteral("所选的恢复文件不存在。"), chooseBackup, QStringLiteral("恢复文件"), source);
    if (src.canonicalFilePath() == QFileInfo(dbPath).canonicalFilePath())
        throw failure(QStringLiteral("所选文件就是正在使用的数据库文件，不能用它恢复数据。"), chooseBackup,
                      QStringLiteral("恢复文件"), source);

    Scratch staged(dbPath + QStringLiteral(".restore"));
    const QStringList scratch{staged.path(), staged.path() + QStringLiteral("-wal")};
    auto copied = [&](const QString& from, const QString& to) {
        const platform::FileResult r = platform::copyFile(from, to, true, platform::kOwnerReadWrite);
        if (r) return;
        if (outOfRoom(r.error, QFileInfo(dbPath).absolutePath(), fileSize(from)))
            throw failure(QStringLiteral("数据库文件夹所在的磁盘空间不足，无法复制恢复文件，数据没有恢复。"),
                          QStringLiteral("请删除该磁盘上不再需要的文件后再试。"), QStringLiteral("恢复文件"), source,
                          detailOf(r.error, scratch));
        throw failure(QStringLiteral("无法把恢复文件复制到数据库文件夹，数据没有恢复。"),
                      QStringLiteral("请检查恢复文件能否读取、数据库文件夹是否允许写入后再试。"),
                      QStringLiteral("恢复文件"), source, detailOf(r.error, scratch));
    };
    copied(source, staged.path());
    // A log beside the source holds rows of it that are not yet in the file itself.
    if (QFileInfo(source + QStringLiteral("-wal")).isFile()) copied(source + QStringLiteral("-wal"), scratch[1]);
    try {
        verifyDatabaseFile(staged.path(), key);
    } catch (const db::Error& e) {
        if (engineWords(e).contains(kDamaged) || engineWords(e).contains(QLatin1String("malformed")))
            throw failure(QStringLiteral("所选的备份文件已损坏，不能恢复。"),
                          QStringLiteral("请选择另一个备份文件（例如退出备份文件夹中较早的一份）后再试。"),
                          QStringLiteral("恢复文件"), source, detailOf(engineWords(e), scratch));
        throw failure(QStringLiteral("所选文件不是本系统的数据库，或其密码与本系统不同，不能恢复。"), chooseBackup,
                      QStringLiteral("恢复文件"), source, detailOf(engineWords(e), scratch));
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
    const QString unchanged = QStringLiteral("压缩没有完成，数据库没有改动。");
    auto cannotWrite = [&](const QString& detail) {
        if (outOfRoom(detail, QFileInfo(target).absolutePath(), fileSize(databasePath)))
            return failure(QStringLiteral("数据库文件夹所在的磁盘空间不足，") + unchanged,
                           QStringLiteral("压缩需要与数据库文件大小相当的空闲空间：请删除该磁盘上不再需要的文件后再试。"),
                           QStringLiteral("数据库文件"), databasePath, detailOf(detail, {target}));
        return failure(QStringLiteral("无法写入压缩后的数据库，") + unchanged,
                       QStringLiteral("请检查数据库文件夹是否允许写入后再试。"), QStringLiteral("数据库文件"),
                       databasePath, detailOf(detail, {target}));
    };
    {
        // The connection may not create files; an empty file is an empty database to the engine.
        const platform::OwnerOnlyFiles ownerOnly;
        QFile empty(target);
        if (!empty.open(QIODevice::WriteOnly | QIODevice::NewOnly)) throw cannotWrite(empty.errorString());
    }
    db::Connection c;
    c.open(databasePath, key);
    try {
        // Attached without a key of its own, the copy is encrypted with the database's key.
        c.exec(QStringLiteral("ATTACH DATABASE :file AS compact"), {{QStringLiteral("file"), target}});
        c.execScript(QStringLiteral("PRAGMA compact.cipher_page_size = 4096;"
                                    "PRAGMA compact.journal_mode = OFF;"   // a new file: removed on failure
                                    "PRAGMA compact.synchronous = FULL;"
                                    "PRAGMA compact.cache_size = -65536"));   // room to build indexes
        exportInto(c);
        c.execScript(QStringLiteral("DETACH DATABASE compact"));
    } catch (const db::Error& e) {
        throw cannotWrite(engineWords(e));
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
        if (const platform::FileResult r = platform::removeFile(f.filePath()); !r)
            failures << failure(QStringLiteral("无法删除 31 天前的备份文件。"),
                                QStringLiteral("请检查备份文件夹是否允许写入，或自行删除该文件。"),
                                QStringLiteral("备份文件"), f.filePath(), detailOf(r.error, {f.filePath()}))
                            .text();
    }
    return failures;
}

QStringList writeExitBackup(const QString& databasePath, const QString& key, const QString& folder,
                            const QDate& today) {
    QStringList failures;
    try {
        makeBackupFolder(folder);
        backupDatabaseFile(databasePath, key, QDir(folder).filePath(exitBackupFileName(today)));
    } catch (const db::Error& e) {
        failures << e.text();
        if (!QFileInfo(folder).isDir()) return failures;
    }
    failures << pruneExitBackups(folder, today);
    return failures;
}

}  // namespace data
