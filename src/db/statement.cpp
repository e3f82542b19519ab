/*
 * Wraps one SQLite prepared statement from compiling its text to reading its rows. A run goes
 * reset, bind, step until it returns false, with value read after each step that returned true.
 * Names are turned into positions by resolve, which remembers them across runs, and failures of
 * the engine are thrown as Error with the message taken from the connection.
 */
#include "db/statement.h"

#include <sqlite3.h>

#include "db/value.h"

namespace db {

namespace {


bool onlyWhitespace(const char* p) {
    for (; p && *p; ++p)
        if (*p != ' ' && *p != '\t' && *p != '\r' && *p != '\n' && *p != ';') return false;
    return true;
}

}  // namespace

// Compiles the text and throws unless it holds exactly one statement. A constructor that throws
// gets no destructor call, so the failing paths finalize st_ themselves.
Statement::Statement(sqlite3* db, const QString& sql) : db_(db), sql_(sql), utf8_(sql.toUtf8()) {
    const QByteArray& text = utf8_;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &st_, &tail) != SQLITE_OK) {
        // The message belongs to the connection and a later engine call may replace it, so it is
        // fetched before the finalize.
        Error e = lastEngineError(db_);
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw e;
    }
    // SQLite reports success with a null statement when the text holds only blanks or comments.
    if (!st_) throw Error(QStringLiteral("空的SQL语句"));
    // A second statement in the text would be silently ignored by the engine.
    if (!onlyWhitespace(tail)) {
        sqlite3_finalize(st_);
        st_ = nullptr;
        throw Error(QStringLiteral("一次只能执行一条SQL语句\nSQL: ") + sql_);
    }
    writes_ = !sqlite3_stmt_readonly(st_);
}

Statement::~Statement() { sqlite3_finalize(st_); }

void Statement::reset() {
    sqlite3_reset(st_);
    // sqlite3_reset alone keeps the old bindings; after this call a parameter that is not bound
    // again is NULL.
    sqlite3_clear_bindings(st_);
    // names_ stays, since positions are fixed once the text is prepared; only the guess goes back
    // to the first name.
    hint_ = 0;
}

// SQLite's parameter names include their prefix character. A bare name is therefore tried as
// :name, @name and $name, and the first match wins.
int Statement::parameterIndex(const QString& name) {
    int idx = 0;
    if (name.startsWith(u':') || name.startsWith(u'@') || name.startsWith(u'$')) {
        idx = sqlite3_bind_parameter_index(st_, name.toUtf8().constData());
    } else {
        const QByteArray n = name.toUtf8();
        for (const char* prefix : {":", "@", "$"}) {
            idx = sqlite3_bind_parameter_index(st_, QByteArray(QByteArray(prefix) + n).constData());
            if (idx) break;
        }
    }
    return idx;
}

// When a, b and c are bound in the same order on each run, every run after the first hits at hint_
// 0, 1 and 2 with one comparison each. Any other order falls back to a linear search, which moves
// the hint to the name after the match.
int Statement::resolve(const QString& name) {
    if (hint_ < names_.size() && names_[hint_].first == name) return names_[hint_++].second;
    for (size_t i = 0; i < names_.size(); ++i)
        if (names_[i].first == name) {
            hint_ = i + 1;
            return names_[i].second;
        }
    const int idx = parameterIndex(name);
    if (!idx) throw Error(QStringLiteral("参数不存在：") + name + QStringLiteral("\nSQL: ") + sql_);
    names_.emplace_back(name, idx);
    hint_ = names_.size();
    return idx;
}

void Statement::bind(const QString& name, const QVariant& v) { bind(resolve(name), v); }

void Statement::bind(int idx, const QVariant& v) {
    int rc = SQLITE_OK;
    // The common types go straight to the engine; the rest through the shared conversion.
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString& s = *static_cast<const QString*>(v.constData());
        // A UTF-16 unit needs at most 3 bytes, a surrogate pair 4 for its two units, so this is
        // the room utf8Into requires.
        text_.resize(s.size() * 3);
        const qsizetype n = utf8Into(text_.data(), s);
        // SQLITE_TRANSIENT makes the engine take its own copy, which lets text_ be reused for the
        // next parameter.
        rc = sqlite3_bind_text(st_, idx, text_.constData(), int(n), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::Double: rc = sqlite3_bind_double(st_, idx, *static_cast<const double*>(v.constData())); break;
    case QMetaType::Int: rc = sqlite3_bind_int64(st_, idx, *static_cast<const int*>(v.constData())); break;
    case QMetaType::LongLong:
        rc = sqlite3_bind_int64(st_, idx, *static_cast<const qlonglong*>(v.constData()));
        break;
    default: {
        const SqlValue s = toSqlValue(v);
        switch (s.kind) {
        case SqlValue::Null: rc = sqlite3_bind_null(st_, idx); break;
        case SqlValue::Int: rc = sqlite3_bind_int64(st_, idx, s.i); break;
        case SqlValue::Real: rc = sqlite3_bind_double(st_, idx, s.r); break;
        case SqlValue::Text:
            rc = sqlite3_bind_text(st_, idx, s.bytes.constData(), int(s.bytes.size()), SQLITE_TRANSIENT);
            break;
        case SqlValue::Blob:
            rc = sqlite3_bind_blob(st_, idx, s.bytes.constData(), int(s.bytes.size()), SQLITE_TRANSIENT);
            break;
        }
    }
    }
    // The engine refuses a position outside the statement's range, and also any binding while a
    // run has not been reset.
    if (rc != SQLITE_OK) throw lastEngineError(db_);
}

void Statement::bindAll(const Params& params) {
    for (const auto& [name, value] : params) bind(name, value);
}

bool Statement::step() {
    // The statement is not busy before its first step and busy between rows, so the pending reads
    // are finished once per run and not again for each row.
    if (writes_ && owner_ && !sqlite3_stmt_busy(st_)) owner_->finishPendingReads();
    const int rc = sqlite3_step(st_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    Error e = lastEngineError(db_);
    // Ends the failed run, after its message was saved, so the statement does not stay active.
    sqlite3_reset(st_);
    throw e;
}

int Statement::columnCount() const { return sqlite3_column_count(st_); }

QString Statement::columnName(int i) const { return QString::fromUtf8(sqlite3_column_name(st_, i)); }

// For an expression the engine returns null, which fromUtf8 turns into an empty string. SQLite
// offers this call only when built with SQLITE_ENABLE_COLUMN_METADATA.
QString Statement::originTable(int i) const { return QString::fromUtf8(sqlite3_column_table_name(st_, i)); }

QString Statement::originColumn(int i) const { return QString::fromUtf8(sqlite3_column_origin_name(st_, i)); }

QVariant Statement::value(int i) const {
    switch (sqlite3_column_type(st_, i)) {
    case SQLITE_INTEGER: return QVariant(qlonglong(sqlite3_column_int64(st_, i)));
    case SQLITE_FLOAT: return QVariant(sqlite3_column_double(st_, i));
    case SQLITE_TEXT: {
        const char* p = reinterpret_cast<const char*>(sqlite3_column_text(st_, i));
        // The engine's pointer lasts only until the next step, reset or conversion, so the
        // characters are copied. The length is asked for after the text, because fetching the text
        // may convert the value.
        return QVariant(QString::fromUtf8(p, sqlite3_column_bytes(st_, i)));
    }
    case SQLITE_BLOB: {
        const char* p = static_cast<const char*>(sqlite3_column_blob(st_, i));
        return QVariant(QByteArray(p, sqlite3_column_bytes(st_, i)));
    }
    default: return QVariant();
    }
}

}  // namespace db
