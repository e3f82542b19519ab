#include "db/connection.h"

#include <sqlite3.h>

#include <QFile>
#include <QFileInfo>
#include <QtDebug>
#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif
#include <algorithm>
#include <cmath>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "db/statement.h"

namespace db {

namespace {

struct QStringHash {
    size_t operator()(const QString& s) const noexcept { return qHash(s); }
};

// 4 KB pages make the cipher as fast as the plain engine; it must be given before the first read,
// at creation and at every open, or the file cannot be read.
constexpr const char* kPageSize = "PRAGMA cipher_page_size = 4096";
// Durable commits with the write-ahead log; some tens of MB of page cache.
constexpr const char* kTuning[] = {
    "PRAGMA journal_mode = WAL",
    "PRAGMA synchronous = FULL",
    "PRAGMA cache_size = -32768",
};

void run(sqlite3* h, const char* sql) {
    char* msg = nullptr;
    if (sqlite3_exec(h, sql, nullptr, nullptr, &msg) != SQLITE_OK) {
        const QString text = QString::fromUtf8(msg ? msg : sqlite3_errmsg(h));
        sqlite3_free(msg);
        throw engineError(sqlite3_extended_errcode(h), text);
    }
}

// Round(x): to the nearest whole number, halves to the even one, as the program's money rounding does
// (the engine's own one-argument round takes halves away from zero). NULL stays NULL.
void roundHalfEven(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(ctx);
    sqlite3_result_double(ctx, std::nearbyint(sqlite3_value_double(argv[0])));
}

void removeWithCompanions(const QString& path) {
    for (const char* suffix : {"", "-journal", "-wal", "-shm"}) QFile::remove(path + QLatin1String(suffix));
}

// True when `path` opens with `key` and its first page reads.
bool opensWith(const QString& path, const QString& key) {
    sqlite3* h = nullptr;
    const QByteArray name = path.toUtf8();
    bool ok = sqlite3_open_v2(name.constData(), &h, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK;
    if (ok) {
        QByteArray k = key.toUtf8();
        ok = sqlite3_key(h, k.constData(), int(k.size())) == SQLITE_OK;
        k.fill('\0');
    }
    if (ok) {
        try {
            run(h, kPageSize);
            run(h, "SELECT count(*) FROM sqlite_master");
        } catch (const Error&) {
            ok = false;
        }
    }
    sqlite3_close_v2(h);
    return ok;
}

// Copies a file's bytes into the new file `to` and flushes them to the disk once, at the end. On Linux
// the kernel copies (copy_file_range), else one large buffer goes back and forth.
bool copyBytes(const QString& from, const QString& to) {
    QFile in(from);
    QFile out(to);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
    out.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
#ifdef Q_OS_UNIX
    const int src = in.handle(), dst = out.handle();
#ifdef Q_OS_LINUX
    bool kernel = false;   // once the kernel has copied part, a failure is a failure
    for (;;) {
        const ssize_t n = ::copy_file_range(src, nullptr, dst, nullptr, size_t(1) << 30, 0);
        if (n > 0) {
            kernel = true;
            continue;
        }
        if (n == 0) return ::fsync(dst) == 0;
        if (errno == EINTR) continue;
        if (kernel || (errno != EXDEV && errno != ENOSYS && errno != EINVAL && errno != EOPNOTSUPP)) return false;
        break;
    }
#endif
    std::vector<char> buffer(size_t(8) << 20);
    for (;;) {
        ssize_t n = ::read(src, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) break;
        for (const char* p = buffer.data(); n > 0;) {
            const ssize_t w = ::write(dst, p, size_t(n));
            if (w < 0 && errno == EINTR) continue;
            if (w < 0) return false;
            p += w;
            n -= w;
        }
    }
    return ::fsync(dst) == 0;
#else
    QByteArray chunk;
    while (!(chunk = in.read(8 << 20)).isEmpty())
        if (out.write(chunk) != chunk.size()) return false;
    return in.error() == QFileDevice::NoError && out.flush();
#endif
}

// A failure to open or key a file: the connection's own line naming it, the engine's text as the detail.
Error openFailure(const QString& head, const Error& e) {
    return Error(head, e.code(), e.detail().isEmpty() ? e.text() : e.detail());
}

}  // namespace

struct Connection::Impl {
    sqlite3* h = nullptr;
    QString path;
    int depth = 0;               // 0: no transaction; n: n levels joined in one BEGIN
    bool rollbackOnly = false;   // an inner level rolled back: the transaction must not commit
    struct Mark {
        QString name;
        bool rollbackOnly;       // the flag when the savepoint was set, restored by a rollback to it
    };
    std::vector<Mark> savepoints;
    std::vector<std::pair<const void*, std::function<void()>>> pendingReads;
    std::unordered_map<QString, std::unique_ptr<Statement>, QStringHash> cache;
    std::unordered_map<const char*, Statement*> byAddress;   // into `cache`, cleared with it
    // BEGIN, COMMIT and ROLLBACK prepared once: a posting runs them for every document.
    sqlite3_stmt* control[3] = {nullptr, nullptr, nullptr};
    enum Control { Begin, Commit, Rollback };

    sqlite3* need() const {
        if (!h) throw Error(QStringLiteral("数据库未连接"));
        return h;
    }

    void exec(const char* sql) { run(need(), sql); }

    void runControl(Control which) {
        static const char* const texts[] = {"BEGIN", "COMMIT", "ROLLBACK"};
        sqlite3* db = need();
        sqlite3_stmt*& st = control[which];
        if (!st && sqlite3_prepare_v2(db, texts[which], -1, &st, nullptr) != SQLITE_OK) throw lastEngineError(db);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            Error e = lastEngineError(db);
            sqlite3_reset(st);
            throw e;
        }
        sqlite3_reset(st);
    }

    void finalizeControl() {
        for (sqlite3_stmt*& st : control) {
            sqlite3_finalize(st);
            st = nullptr;
        }
    }

    // Ends the whole transaction in a rollback (unless the engine has already rolled it back).
    void rollbackAll() {
        const bool open = !sqlite3_get_autocommit(need());
        depth = 0;
        rollbackOnly = false;
        savepoints.clear();
        if (open) runControl(Rollback);
    }

    void savepointStatement(const char* verb, const QString& name) {
        run(need(), QByteArray(QByteArray(verb) + " " + name.toLatin1()).constData());
    }

    // The fast way of backupTo(): with the log emptied and a read begun on the empty log, this reader
    // holds the lock every checkpoint needs before it writes the file, so the file stays as it is until
    // the read ends, while writers go on appending to the log. False (nothing left behind) when the log
    // cannot be emptied, a writer came first, or the copy does not open with `key`.
    bool copyFileOfOneMoment(const QString& target, const QString& key) {
        sqlite3* db = need();
        int logFrames = -1, done = -1;
        if (sqlite3_wal_checkpoint_v2(db, "main", SQLITE_CHECKPOINT_TRUNCATE, &logFrames, &done) != SQLITE_OK ||
            logFrames != 0)
            return false;   // not in WAL mode (logFrames -1), or busy
        const QString log = path + QStringLiteral("-wal");
        bool copied = false;
        try {
            run(db, "BEGIN");
            try {
                run(db, "SELECT count(*) FROM sqlite_master");   // the read begins here
                if (QFileInfo(log).size() == 0) copied = copyBytes(path, target);
            } catch (const Error&) {
            }
            run(db, "COMMIT");
        } catch (const Error&) {
            copied = false;
        }
        if (copied && opensWith(target, key)) return true;
        removeWithCompanions(target);
        return false;
    }

    // Opens the handle, keys it and proves the key; on any failure the handle is closed again.
    void connect(const QString& file, const QString& key, int flags, const QString& failText) {
        if (key.isEmpty()) throw Error(QStringLiteral("数据库密码为空，不能打开加密数据库"));
        sqlite3* db = nullptr;
        const QByteArray name = file.toUtf8();
        // A connection is used by one thread at a time (the program has one): the engine's lock around
        // every call, a pair for each cell read, buys nothing.
        flags |= SQLITE_OPEN_NOMUTEX;
        if (sqlite3_open_v2(name.constData(), &db, flags, nullptr) != SQLITE_OK) {
            const Error e = lastEngineError(db);
            sqlite3_close_v2(db);
            throw openFailure(failText + QStringLiteral("：") + file, e);
        }
        sqlite3_extended_result_codes(db, 1);
        QByteArray k = key.toUtf8();
        const int rc = sqlite3_key(db, k.constData(), int(k.size()));
        k.fill('\0');
        try {
            if (rc != SQLITE_OK) throw lastEngineError(db);
            run(db, kPageSize);
            // The first read of a page: a wrong key or a file that is not a database fails here.
            run(db, "SELECT count(*) FROM sqlite_master");
            for (const char* p : kTuning) run(db, p);
            if (sqlite3_create_function_v2(db, "Round", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC, nullptr,
                                           roundHalfEven, nullptr, nullptr, nullptr) != SQLITE_OK)
                throw lastEngineError(db);
        } catch (const Error& e) {
            sqlite3_close_v2(db);
            throw openFailure(failText + QStringLiteral("（密码错误或文件不是数据库）：") + file, e);
        }
        h = db;
        path = file;
        depth = 0;
        rollbackOnly = false;
        savepoints.clear();
    }
};

namespace {

// Savepoint names are the program's own identifiers, never typed input.
void checkSavepointName(const QString& name) {
    bool ok = !name.isEmpty() && name.size() <= 64;
    for (QChar ch : name) ok = ok && ch.unicode() < 128 && (ch.isLetterOrNumber() || ch == u'_');
    if (!ok || name.front().isDigit()) throw Error(QStringLiteral("保存点名称无效：") + name);
}

}  // namespace

Connection::Connection() : d(std::make_unique<Impl>()) {}

Connection::~Connection() { close(); }

void Connection::open(const QString& path, const QString& key) {
    close();
    if (!QFileInfo(path).isFile()) throw Error(QStringLiteral("数据库文件不存在：") + path);
    // No CREATE flag: a missing file must never be made empty here.
    d->connect(path, key, SQLITE_OPEN_READWRITE, QStringLiteral("无法打开数据库"));
}

void Connection::create(const QString& path, const QString& key) {
    close();
    if (QFileInfo::exists(path)) throw Error(QStringLiteral("数据库文件已存在：") + path);
    d->connect(path, key, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, QStringLiteral("无法创建数据库"));
}

void Connection::close() {
    if (!d->h) return;
    finishPendingReads();
    d->byAddress.clear();
    d->cache.clear();
    d->finalizeControl();
    sqlite3_close_v2(d->h);   // an open transaction is rolled back by the engine
    d->h = nullptr;
    d->path.clear();
    d->depth = 0;
    d->rollbackOnly = false;
    d->savepoints.clear();
}

bool Connection::isOpen() const { return d->h != nullptr; }

QString Connection::path() const { return d->path; }

Statement& Connection::prepare(const QString& sql) {
    sqlite3* h = d->need();
    auto it = d->cache.find(sql);
    if (it != d->cache.end()) {
        it->second->reset();
        return *it->second;
    }
    auto st = std::make_unique<Statement>(h, sql);
    st->setOwner(this);
    Statement& ref = *st;
    d->cache.emplace(sql, std::move(st));
    return ref;
}

Statement& Connection::prepare(const char* sql) {
    d->need();
    auto it = d->byAddress.find(sql);
    if (it != d->byAddress.end() && std::strcmp(it->second->utf8().constData(), sql) == 0) {
        it->second->reset();
        return *it->second;
    }
    Statement& st = prepare(QString::fromUtf8(sql));
    d->byAddress[sql] = &st;
    return st;
}

void Connection::exec(const QString& sql, const Params& params) {
    Statement& st = prepare(sql);
    st.bindAll(params);
    while (st.step()) {
    }
    st.reset();
}

void Connection::execScript(const QString& sql) {
    sqlite3* h = d->need();
    finishPendingReads();
    char* msg = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_exec(h, text.constData(), nullptr, nullptr, &msg) != SQLITE_OK) {
        const QString e = QString::fromUtf8(msg ? msg : sqlite3_errmsg(h));
        sqlite3_free(msg);
        throw engineError(sqlite3_extended_errcode(h), e);
    }
}

QVariant Connection::scalar(const QString& sql, const Params& params) {
    Statement& st = prepare(sql);
    st.bindAll(params);
    QVariant v;
    if (st.step()) {
        v = st.value(0);
        if (!v.isValid()) v = QVariant::fromValue(nullptr);   // a row with NULL, not "no row"
    }
    st.reset();
    return v;
}

qint64 Connection::lastInsertId() const { return sqlite3_last_insert_rowid(d->need()); }

int Connection::changes() const { return sqlite3_changes(d->need()); }

void Connection::begin() {
    finishPendingReads();
    if (d->depth == 0) {
        d->runControl(Impl::Begin);
        d->rollbackOnly = false;
        d->savepoints.clear();
    }
    ++d->depth;
}

void Connection::commit() {
    if (d->depth == 0) throw Error(QStringLiteral("没有进行中的事务"));
    finishPendingReads();
    if (d->depth > 1) {
        --d->depth;
        return;
    }
    if (d->rollbackOnly) {
        d->rollbackAll();
        throw Error(QStringLiteral("事务中有操作失败，全部修改已撤销"));
    }
    if (sqlite3_get_autocommit(d->need())) {
        // The engine rolled the transaction back by itself (a full disk, say): nothing is committed.
        d->depth = 0;
        d->savepoints.clear();
        throw Error(QStringLiteral("事务已被数据库撤销，全部修改未保存"));
    }
    d->runControl(Impl::Commit);   // on failure the transaction stays open for the rollback
    d->depth = 0;
    d->savepoints.clear();
}

void Connection::rollback() {
    if (d->depth == 0) throw Error(QStringLiteral("没有进行中的事务"));
    finishPendingReads();
    if (d->depth > 1) {
        d->rollbackOnly = true;
        --d->depth;
        return;
    }
    d->rollbackAll();
}

bool Connection::rollbackOnly() const { return d->depth > 0 && d->rollbackOnly; }

int Connection::transactionDepth() const { return d->depth; }

void Connection::savepoint(const QString& name) {
    checkSavepointName(name);
    finishPendingReads();
    if (d->depth == 0) throw Error(QStringLiteral("没有进行中的事务，不能设保存点：") + name);
    d->savepointStatement("SAVEPOINT", name);
    d->savepoints.push_back({name, d->rollbackOnly});
}

void Connection::releaseSavepoint(const QString& name) {
    checkSavepointName(name);
    finishPendingReads();
    auto it = std::find_if(d->savepoints.rbegin(), d->savepoints.rend(), [&](const Impl::Mark& m) { return m.name == name; });
    if (it == d->savepoints.rend()) throw Error(QStringLiteral("保存点不存在：") + name);
    d->savepointStatement("RELEASE", name);
    d->savepoints.erase(std::next(it).base(), d->savepoints.end());
}

void Connection::rollbackToSavepoint(const QString& name) {
    checkSavepointName(name);
    finishPendingReads();
    auto it = std::find_if(d->savepoints.rbegin(), d->savepoints.rend(), [&](const Impl::Mark& m) { return m.name == name; });
    if (it == d->savepoints.rend()) throw Error(QStringLiteral("保存点不存在：") + name);
    d->savepointStatement("ROLLBACK TO", name);
    d->rollbackOnly = it->rollbackOnly;
    d->savepoints.erase(it.base(), d->savepoints.end());   // later ones are gone; this one stays
}

void Connection::backupTo(const QString& target, const QString& key) {
    sqlite3* src = d->need();
    if (d->depth > 0) throw Error(QStringLiteral("事务进行中，不能备份数据库"));
    if (key.isEmpty()) throw Error(QStringLiteral("数据库密码为空，不能写加密备份"));
    if (QFileInfo::exists(target)) throw Error(QStringLiteral("备份文件已存在：") + target);
    finishPendingReads();

    if (d->copyFileOfOneMoment(target, key)) return;

    const QByteArray name = target.toUtf8();
    sqlite3* dst = nullptr;
    auto discard = [&] {
        sqlite3_close_v2(dst);
        removeWithCompanions(target);
    };
    try {
        if (sqlite3_open_v2(name.constData(), &dst, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            throw lastEngineError(dst);
        QByteArray k = key.toUtf8();
        const int rc = sqlite3_key(dst, k.constData(), int(k.size()));
        k.fill('\0');
        if (rc != SQLITE_OK) throw lastEngineError(dst);
        run(dst, kPageSize);
        // The target is a new file nobody reads until it is complete: no journal; a failure removes it.
        run(dst, "PRAGMA journal_mode = OFF");
        run(dst, "PRAGMA synchronous = FULL");
        sqlite3_backup* b = sqlite3_backup_init(dst, "main", src, "main");
        if (!b) throw lastEngineError(dst);
        const int step = sqlite3_backup_step(b, -1);   // all pages in one step: one read transaction
        const int finish = sqlite3_backup_finish(b);
        if (step != SQLITE_DONE || finish != SQLITE_OK) {
            // the handle's message is the failure's own text: the code's generic text would only repeat it
            const int code = step != SQLITE_DONE ? step : finish;
            throw engineError(sqlite3_extended_errcode(dst) ? sqlite3_extended_errcode(dst) : code,
                              QString::fromUtf8(sqlite3_errmsg(dst)));
        }
        if (sqlite3_close(dst) != SQLITE_OK) throw lastEngineError(dst);
        dst = nullptr;
        QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner);
    } catch (const Error& e) {
        discard();
        throw Error(QStringLiteral("无法备份数据库到：") + target + QStringLiteral("\n") + engineFailureText(e.code()),
                    e.code(), e.detail());
    }
}

bool Connection::inTransaction() const { return d->h && d->depth > 0; }

sqlite3* Connection::handle() const { return d->h; }

void Connection::addPendingRead(const void* owner, std::function<void()> finish) {
    removePendingRead(owner);
    d->pendingReads.emplace_back(owner, std::move(finish));
}

void Connection::removePendingRead(const void* owner) {
    auto& v = d->pendingReads;
    v.erase(std::remove_if(v.begin(), v.end(), [owner](const auto& p) { return p.first == owner; }), v.end());
}

void Connection::finishPendingReads() {
    // Each is taken off before it runs: one that fails leaves the others registered.
    auto& v = d->pendingReads;
    while (!v.empty()) {
        const std::function<void()> finish = std::move(v.back().second);
        v.pop_back();
        finish();
    }
}

Transaction::Transaction(Connection& c) : c_(c) {
    c_.begin();
    level_ = c_.transactionDepth();
}

Transaction::~Transaction() {
    if (done_ || c_.transactionDepth() < level_) return;   // committed, or ended by a failed commit
    try {
        c_.rollback();
    } catch (const Error& e) {
        // A destructor must not throw; the exception that unwound us is the one the caller sees.
        qWarning("rollback failed: %s", e.what());
    }
}

void Transaction::commit() {
    c_.commit();
    done_ = true;
}

// ---- one row and one statement through the statement cache

namespace {

std::optional<std::vector<QVariant>> readRowOf(Statement& st, const Params& params) {
    st.reset();
    st.bindAll(params);
    std::optional<std::vector<QVariant>> row;
    if (st.step()) {
        row.emplace();
        const int n = st.columnCount();
        row->reserve(size_t(n));
        for (int i = 0; i < n; ++i) row->push_back(st.value(i));
    }
    st.reset();
    return row;
}

}  // namespace

int Connection::executeOf(Statement& st, const Params& params) {
    st.reset();
    st.bindAll(params);
    st.step();
    const int changed = changes();
    st.reset();
    return changed;
}

std::optional<std::vector<QVariant>> Connection::readRow(const QString& sql, const Params& params) {
    return readRowOf(prepare(sql), params);
}

std::optional<std::vector<QVariant>> Connection::readRow(const char* sql, const Params& params) {
    return readRowOf(prepare(sql), params);
}

int Connection::execute(const QString& sql, const Params& params) { return executeOf(prepare(sql), params); }

int Connection::execute(const char* sql, const Params& params) { return executeOf(prepare(sql), params); }

Savepoint::Savepoint(Connection& c, const QString& name) : c_(c), name_(name) {
    c_.begin();
    level_ = c_.transactionDepth();
    try {
        c_.savepoint(name_);
    } catch (...) {
        c_.rollback();
        throw;
    }
}

Savepoint::~Savepoint() {
    if (done_ || c_.transactionDepth() < level_) return;
    try {
        c_.rollbackToSavepoint(name_);
        c_.releaseSavepoint(name_);
        c_.commit();   // leaves this level; what it wrote is gone
    } catch (const Error& e) {
        qWarning("rollback to savepoint failed: %s", e.what());
        try {
            if (c_.inTransaction()) c_.rollback();
        } catch (const Error&) {
        }
    }
}

void Savepoint::release() {
    c_.releaseSavepoint(name_);
    c_.commit();
    done_ = true;
}

}  // namespace db
