/*
 * Runs a select, copies its rows into an in-memory row store and offers them through a cursor over
 * the rows that pass a filter. Cursor positions index the list of visible rows, which in turn
 * holds stored row numbers. The rows are read whole on opening, or a first block at once and the
 * rest from a timer; members that need the complete set finish the reading first. When the rows
 * can be traced to one table by rowid, a change runs through edit() or append(), setField() and
 * post(), which writes it at once or, with batch updates, leaves it for applyUpdates().
 */
#include "db/dataset.h"

#include <sqlite3.h>

#include <QHash>
#include <QTimer>
#include <algorithm>
#include <climits>
#include <map>

#include "db/rowstore.h"
#include "db/sqltext.h"
#include "db/statement.h"
#include "db/value.h"

namespace db {

namespace {

// A change kept in memory by batch updates until applyUpdates() writes it.
struct Pending {
    // The net effect on the file: an inserted row that is edited again stays Insert, an updated
    // row that is removed becomes Delete, and an inserted row that is removed loses its entry
    // altogether.
    enum Kind { Insert, Update, Delete } kind;
    std::vector<QVariant> original;   // the row before its first change (Update, Delete)
    std::vector<bool> modified;       // result columns written (Insert, Update)
};

}  // namespace

struct Dataset::Impl {
    Dataset* q;
    Connection* conn = nullptr;
    QString sql;
    Params params;

    bool active = false;
    State state = State::Inactive;
    QStringList names;
    // With duplicate column names the first column keeps the name, here and in `folded`; the later
    // ones are reached by position.
    QHash<QString, int> exact;
    QHash<QString, int> folded;
    QStringList origins;          // origin column of each result column (editable datasets)
    QString table;                // base table, empty when read-only
    bool editable = false;
    // Holds for the current `table` only; prepareForRead() clears it when the base table changes.
    bool keyAliasKnown = false;
    QString keyAlias;             // the base table's INTEGER PRIMARY KEY column, if it has one

    RowStore store;
    int lastRows = 0;             // rows of the last read, the room the next one starts with
    std::vector<int> visible;     // stored row of each visible row
    // A position in `visible`, not a stored row; -1 when there is no current row.
    int cur = -1;
    // A flag of its own, not derived from `cur`: next() on the last row leaves the cursor there
    // and sets it, so a loop up to eof() sees the last row exactly once.
    bool atEof = true;
    bool atBof = true;
    Filter filter;

    bool batch = false;
    std::map<uint32_t, Pending> pending;   // by row id, so in row order

    // The edited row is remembered by id and looked up again on use, so the edit does not hang on
    // a stored row number.
    uint32_t editId = 0;
    std::vector<QVariant> editOriginal;
    // One flag per result column; post() writes the flagged columns and cancel() restores just
    // these.
    std::vector<bool> editModified;

    int firstRows = 0;                    // reading in steps when > 0
    int stepRows = 4000;
    std::unique_ptr<Statement> reader;    // the select still being read; its own, not the cache's
    QTimer* stepper = nullptr;

    explicit Impl(Dataset* owner) : q(owner) {}

    // The rowid sits right behind the named columns: with three names the data is in columns 0 to
    // 2 and the key in column 3. -1 tells the store that there is no key to take.
    int keyColumn() const { return editable ? int(names.size()) : -1; }

    // Reads up to `maxRows` more rows, or until `untilVisible` rows pass the filter; the filter applies
    // to each row as it arrives. Ends the reading when no row is left. A failure closes the dataset, as
    // a failed open leaves it, and reaches the caller.
    void readSome(int maxRows, int untilVisible) {
        try {
            const BoundFilter f(filter, *q);
            const int key = keyColumn();
            // `maxRows` counts rows read and `untilVisible` counts rows shown. With a filter that
            // passes one row in ten, asking for 50 visible rows reads about 500.
            for (int i = 0; i < maxRows && int(visible.size()) < untilVisible; ++i) {
                if (!reader->step()) {
                    endReading();
                    return;
                }
                store.appendFrom(reader->handle(), 0, key);
                const int r = store.rows() - 1;
                if (f.matches(r)) visible.push_back(r);
            }
        } catch (...) {
            // The reading ends before close(), which then has only the rows and the state to
            // clear; the caller gets the original error with the dataset already inactive.
            endReading();
            q->close();
            throw;
        }
    }

    // Does nothing when no reading is under way. It must take back the registration with the
    // connection, as a finished read is expected to, and stop the timer, which would otherwise go
    // on firing with nothing to read.
    void endReading() {
        if (!reader) return;
        reader.reset();
        stepper->stop();
        if (conn) conn->removePendingRead(this);
        store.shrink();
        // Becomes the room reserved by the next open of the same text.
        lastRows = store.rows();
    }

    // The single guard of every member that needs all rows.
    void ensureAll() {
        // Const members reach this too, through the pointer to Impl, so even recordCount() may
        // read from the file, emit rowsAppended or throw.
        if (!reader) return;
        const int before = int(visible.size());
        readSome(INT_MAX, INT_MAX);
        announce(before);
    }

    // Both ends of the range are inclusive: growing from 100 to 130 visible rows is announced as
    // 100 to 129. Nothing is sent when every new row failed the filter.
    void announce(int before) {
        if (active && int(visible.size()) > before) Q_EMIT q->rowsAppended(before, int(visible.size()) - 1);
    }

    // Runs from the timer, so a db::Error must not leave it and enter the event loop.
    void step() {
        if (!reader) return;
        const int before = int(visible.size());
        try {
            readSome(stepRows, INT_MAX);
        } catch (const Error& e) {
            // Nobody waits on a step to hear of it; the dataset is closed, as a failed open leaves it.
            qWarning("reading in steps failed: %s", e.what());
            return;
        }
        announce(before);
    }

    Connection& need() const {
        if (!conn) throw Error(QStringLiteral("数据集没有连接"));
        return *conn;
    }
    void needOpen() const {
        if (!active) throw Error(QStringLiteral("数据集未打开"));
    }
    void needEditable() const {
        needOpen();
        if (!editable) throw Error(QStringLiteral("数据集是只读的，不能修改：") + sql);
    }
    // Turns the cursor into a stored row; -1 means no current row, which callers check before they
    // touch the store.
    int storedCurrent() const { return cur >= 0 && cur < int(visible.size()) ? visible[cur] : -1; }
    int column(const QString& name) const {
        const int i = q->fieldIndex(name);
        if (i < 0) throw Error(QStringLiteral("字段不存在：") + name);
        return i;
    }
    // The limit is the number of names, so the hidden key column cannot be reached by position.
    int position(int i) const {
        if (i < 0 || i >= names.size()) throw Error(QStringLiteral("字段序号超出范围：") + QString::number(i));
        return i;
    }

    // Prepares the text and, when its rows come from one table, the text with that table's rowid as an
    // extra last column. Returns the statement to read from.
    Statement& prepareForRead() {
        Connection& c = need();
        Statement& plain = c.prepare(sql);
        const int n = plain.columnCount();
        // A statement without result columns, such as an update, belongs in execSql().
        if (n == 0) throw Error(QStringLiteral("语句不返回记录，不能打开：") + sql);

        names.clear();
        origins.clear();
        exact.clear();
        folded.clear();
        for (int i = 0; i < n; ++i) {
            const QString name = plain.columnName(i);
            names << name;
            origins << plain.originColumn(i);
            if (!exact.contains(name)) exact.insert(name, i);
            const QString f = foldAscii(name);
            if (!folded.contains(f)) folded.insert(f, i);
        }

        editable = false;
        const QString t = plain.originTable(0);
        // A column that is an expression has no origin table, so a single one among the columns
        // already makes the dataset read-only.
        bool oneTable = !t.isEmpty() && sqlite3_stmt_readonly(plain.handle());
        for (int i = 1; oneTable && i < n; ++i) oneTable = equalsNoCase(plain.originTable(i), t);
        const sqltext::SelectShape shape = sqltext::analyse(sql);
        // A grouped row does not stand for one row of the table, so there is no rowid to write it
        // back by.
        if (!oneTable || !shape.isSelect || shape.grouped || shape.fromPos < 0) {
            table.clear();
            return plain;
        }
        // Another table may have another primary key, so findKeyAlias() has to ask again.
        if (t != table) keyAliasKnown = false;
        table = t;
        // Qualified first; a table given an alias in FROM answers only to the bare name.
        const QStringList keys{sqltext::quoteIdent(t) + QStringLiteral(".rowid"), QStringLiteral("rowid")};
        for (const QString& key : keys) {
            const QString text = sqltext::withExtraColumn(sql, key);
            try {
                Statement& keyed = c.prepare(text);
                // Preparing without an error is not enough: the added column must be the single
                // extra one and must come from the same base table, or an update by this key could
                // hit a different row.
                if (keyed.columnCount() == n + 1 && equalsNoCase(keyed.originTable(n), t)) {
                    editable = true;
                    return keyed;
                }
            } catch (const Error&) {
                // Not a shape the key can be added to: the dataset stays read-only.
            }
        }
        // Neither form of the key worked; the plain text is read and the dataset stays read-only.
        table.clear();
        c.prepare(sql);   // reset the plain statement for reading
        return plain;
    }

    // Walks the store upwards, so `visible` comes out in ascending order; the binary search in
    // rebuildKeeping() depends on that.
    void rebuildVisible() {
        visible.clear();
        visible.reserve(size_t(store.rows()));
        const BoundFilter f(filter, *q);
        for (int r = 0, n = store.rows(); r < n; ++r)
            if (!store.deleted(r) && f.matches(r)) visible.push_back(r);
    }

    // Rebuilds the visible rows and keeps the row with id `id` current if it is still visible.
    void rebuildKeeping(uint32_t id) {
        rebuildVisible();
        // An id of 0 means no row to keep, so the cursor just holds its position.
        const int row = id ? store.rowOfId(id) : -1;
        const auto it = std::lower_bound(visible.begin(), visible.end(), row);
        if (row >= 0 && it != visible.end() && *it == row)
            cur = int(it - visible.begin());
        else
            cur = std::min(cur, int(visible.size()) - 1);
        if (cur < 0 && !visible.empty()) cur = 0;
        atEof = atBof = visible.empty();
    }

    void resetNotify() {
        Q_EMIT q->rowsReset();
        Q_EMIT q->currentChanged(q->currentRow());
    }

    // An open edit is posted before the cursor moves. If that write fails the error passes through
    // here and the move does not happen.
    void checkBrowse() {
        if (state == State::Edit || state == State::Insert) q->post();
    }

    std::vector<QVariant> rowValues(int row) const {
        std::vector<QVariant> v(size_t(names.size()));
        for (int c = 0; c < names.size(); ++c) v[size_t(c)] = store.get(row, c);
        return v;
    }

    // SQLite makes a single primary key column declared INTEGER another name for the rowid, so
    // writing to it changes the key the row is found by.
    const QString& findKeyAlias() {
        if (keyAliasKnown) return keyAlias;
        keyAlias.clear();
        Statement& st = need().prepare(QStringLiteral("PRAGMA table_info(") + sqltext::quoteIdent(table) +
                                       QStringLiteral(")"));
        QString pk;
        int pkCount = 0;
        while (st.step()) {
            // Field 5 is the column's place in the primary key, 0 for columns outside it; a key of
            // two columns counts 2 and gives no alias.
            if (st.value(5).toInt() > 0) {
                ++pkCount;
                if (st.value(2).toString().compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0)
                    pk = st.value(1).toString();
            }
        }
        st.reset();
        if (pkCount == 1) keyAlias = pk;
        keyAliasKnown = true;
        return keyAlias;
    }

    // Writes one row to the base table; returns its key afterwards (new for an insert, or when the
    // update changed the table's integer primary key).
    qint64 write(int row, Pending::Kind kind, const std::vector<bool>& modified) {
        Connection& c = need();
        const QString t = sqltext::quoteIdent(table);
        const qint64 key = store.key(row);
        if (kind == Pending::Delete) {
            // Rows are addressed by rowid, so the select need not contain the table's own key
            // columns.
            c.exec(QStringLiteral("DELETE FROM ") + t + QStringLiteral(" WHERE rowid = :k"), {{"k", key}});
            return key;
        }
        // Aliased columns write to their origin column; a column given twice is written once.
        QStringList cols;
        Params values;
        for (int i = 0; i < names.size(); ++i) {
            if (!modified[size_t(i)]) continue;
            const QString col = sqltext::quoteIdent(origins[i]);
            // `cols` and `values` grow together, so an index into one fits the other. When the
            // same origin column was written through two result columns, the later one's value is
            // kept.
            const int at = int(cols.indexOf(col));
            const QVariant v = store.get(row, i);
            if (at >= 0) {
                values[size_t(at)].second = v;
            } else {
                cols << col;
                // Parameters are named by position, v0, v1 and so on, so a column name never has
                // to serve as a parameter name.
                values.emplace_back(QStringLiteral("v") + QString::number(values.size()), v);
            }
        }
        if (kind == Pending::Insert) {
            QString text = QStringLiteral("INSERT INTO ") + t;
            if (cols.isEmpty()) {
                // SQL has no insert with an empty column list, so a row posted without a field set
                // needs this form.
                text += QStringLiteral(" DEFAULT VALUES");
            } else {
                QStringList marks;
                for (const auto& p : values) marks << QStringLiteral(":") + p.first;
                text += QStringLiteral(" (") + cols.join(u',') + QStringLiteral(") VALUES (") + marks.join(u',') +
                        QStringLiteral(")");
            }
            c.exec(text, values);
            return c.lastInsertId();
        }
        // Nothing was changed, and an UPDATE with an empty SET list would be a syntax error.
        if (cols.isEmpty()) return key;
        QStringList sets;
        for (int i = 0; i < cols.size(); ++i) sets << cols[i] + QStringLiteral(" = :") + values[size_t(i)].first;
        Params all = values;
        all.emplace_back(QStringLiteral("k"), key);
        c.exec(QStringLiteral("UPDATE ") + t + QStringLiteral(" SET ") + sets.join(u',') +
                   QStringLiteral(" WHERE rowid = :k"),
               all);
        // The row was deleted from the table since it was read; without this check the change
        // would be lost silently.
        if (c.changes() == 0) throw Error(QStringLiteral("要修改的记录已不存在：") + table);
        const QString& alias = findKeyAlias();
        if (!alias.isEmpty()) {
            const int at = int(cols.indexOf(sqltext::quoteIdent(alias)));
            // The update moved the row to a new rowid. Setting the key column from 5 to 9 returns
            // 9, and the reread and later writes must look for 9.
            if (at >= 0) return values[size_t(at)].second.toLongLong();
        }
        return key;
    }

    // Reads a written row back from its table, so defaults and stored types show as the file holds them.
    void reread(int row) {
        QStringList cols;
        for (const QString& o : origins) cols << sqltext::quoteIdent(o);
        Statement& st = need().prepare(QStringLiteral("SELECT ") + cols.join(u',') + QStringLiteral(" FROM ") +
                                       sqltext::quoteIdent(table) + QStringLiteral(" WHERE rowid = :k"));
        st.bind(QStringLiteral("k"), store.key(row));
        // If the row is not found, the values already in memory stay.
        if (st.step())
            for (int i = 0; i < names.size(); ++i) store.set(row, i, st.value(i));
        // Leaves the cached statement reset, so its read does not stay open.
        st.reset();
    }

    // The caller passes a stored row. An insert keeps no original values, because cancelling it
    // removes the whole row.
    void beginEdit(State s, int row) {
        editId = store.id(row);
        editOriginal = s == State::Edit ? rowValues(row) : std::vector<QVariant>();
        editModified.assign(size_t(names.size()), false);
        state = s;
    }
};

Dataset::Dataset(Connection* connection, const QString& sql, QObject* parent)
    : QObject(parent), d(std::make_unique<Impl>(this)) {
    d->conn = connection;
    d->sql = sql;
}

Dataset::~Dataset() {
    // The connection holds a callback into this object, so the registration must go before the
    // object does. No signal is emitted here.
    if (d->reader && d->conn) d->conn->removePendingRead(d.get());
}

void Dataset::setConnection(Connection* c) {
    // Closing first takes a running read off the old connection's list while the pointer still
    // leads there.
    close();
    d->conn = c;
}

Connection* Dataset::connection() const { return d->conn; }

void Dataset::setSql(const QString& sql) {
    close();
    // The row count of one select says nothing about the size of another, so the hint is dropped.
    if (sql != d->sql) d->lastRows = 0;
    d->sql = sql;
    // Parameters belong to the old text; set them after setSql(), not before.
    d->params.clear();
}

QString Dataset::sql() const { return d->sql; }

// Replaces a value already given under the same name and returns the dataset for chaining. Rows
// already open are not affected; the value is bound at the next open() or execSql().
Dataset& Dataset::param(const QString& name, const QVariant& value) {
    for (auto& p : d->params)
        if (p.first == name) {
            p.second = value;
            return *this;
        }
    d->params.emplace_back(name, value);
    return *this;
}

void Dataset::clearParams() { d->params.clear(); }

Dataset& Dataset::open() {
    // An open dataset is left as it is; to see new parameter values, call refresh() or close it
    // first.
    if (d->active) return *this;
    Statement& st = d->prepareForRead();
    const int n = int(d->names.size());
    d->store.reset(n);
    if (d->firstRows > 0) return openReading(st);
    try {
        d->store.reserve(d->lastRows);
        st.bindAll(d->params);
        while (st.step()) d->store.appendFrom(st.handle(), 0, d->editable ? n : -1);
        // Reset before the signals go out, so a handler that writes does not meet a select still
        // open.
        st.reset();
        d->store.shrink();
        d->lastRows = d->store.rows();
        d->active = true;
        d->state = State::Browse;
        d->rebuildVisible();
    } catch (...) {
        st.reset();
        d->store.reset(0);
        d->visible.clear();
        d->active = false;
        d->state = State::Inactive;
        throw;
    }
    d->cur = d->visible.empty() ? -1 : 0;
    d->atEof = d->atBof = d->visible.empty();
    // After opening, the cursor counts as before the first row even when it stands on it; eof is
    // true only for an empty result.
    d->atBof = true;
    Q_EMIT opened();
    d->resetNotify();
    return *this;
}

Dataset& Dataset::openReading(Statement& prepared) {
    try {
        // A statement of its own with the same text: the cached one may be prepared again by other
        // code between two steps, which would disturb the reading.
        d->reader = std::make_unique<Statement>(d->need().handle(), prepared.sql());
    } catch (...) {
        prepared.reset();
        throw;
    }
    prepared.reset();
    try {
        d->reader->bindAll(d->params);
    } catch (...) {
        // The dataset is not active yet and close() would return early, so a failed bind is undone
        // by hand.
        d->reader.reset();
        d->store.reset(0);
        throw;
    }
    d->store.reserve(d->lastRows);
    d->visible.clear();
    // Must be set before readSome(): its failure path relies on close(), which clears rows and
    // state only for an active dataset.
    d->active = true;
    d->state = State::Browse;
    // Before a write on this connection the callback reads the rest, and endReading() then removes
    // the registration.
    d->conn->addPendingRead(d.get(), [this] { d->ensureAll(); });
    if (!d->stepper) {
        d->stepper = new QTimer(this);
        // A zero interval fires each time the event loop has handled its waiting events, so the
        // steps fill the idle time between them.
        d->stepper->setInterval(0);
        connect(d->stepper, &QTimer::timeout, this, [this] { d->step(); });
    }
    d->readSome(INT_MAX, d->firstRows);   // closes the dataset and throws on failure
    // A short result is finished already: with 100 first rows and 60 in the table the reader is
    // gone. With exactly 100 the loop stops before it sees the end, and the first step finds it.
    if (d->reader) d->stepper->start();
    d->cur = d->visible.empty() ? -1 : 0;
    d->atEof = d->visible.empty();
    d->atBof = true;
    Q_EMIT opened();
    d->resetNotify();
    return *this;
}

// Zero or less turns reading in steps off, from the next open() on. A step takes at least one row,
// since a step of none would never reach the end.
void Dataset::setIncremental(int firstRows, int stepRows) {
    d->firstRows = std::max(firstRows, 0);
    d->stepRows = std::max(stepRows, 1);
}

bool Dataset::isReading() const { return d->reader != nullptr; }

void Dataset::readAll() { d->ensureAll(); }

// Unlike recordCount(), this does not finish the reading; while isReading() holds, the number may
// still grow.
int Dataset::loadedCount() const { return int(d->visible.size()); }

void Dataset::close() {
    if (d->reader) {
        // What is still unread is dropped with the rows: nothing of it can be asked for once closed.
        d->reader.reset();
        d->stepper->stop();
        if (d->conn) d->conn->removePendingRead(d.get());
    }
    // A dataset that is already closed emits nothing. The field names are kept after closing, so
    // fieldNames() still answers.
    if (!d->active) return;
    // Unposted edits and unapplied batch changes are dropped, as closing a client-side dataset does.
    d->state = State::Inactive;
    d->pending.clear();
    d->store.reset(0);
    d->store.shrink();
    d->visible.clear();
    d->visible.shrink_to_fit();
    d->cur = -1;
    d->atEof = d->atBof = true;
    // Cleared before the signals, so their handlers find the dataset closed.
    d->active = false;
    Q_EMIT closed();
    d->resetNotify();
}

bool Dataset::isOpen() const { return d->active; }

void Dataset::refresh() {
    d->needOpen();
    d->ensureAll();
    // Posts an open edit, which close() below would drop.
    d->checkBrowse();
    const int row = d->storedCurrent();
    // The key finds the same record again even if its position changed; 0 stands for no key and
    // leads to the record number instead.
    const qint64 key = row >= 0 && d->editable ? d->store.key(row) : 0;
    const int rec = recNo();
    close();
    open();
    d->ensureAll();   // the row kept current may lie past the first block
    if (key) {
        for (int v = 0; v < int(d->visible.size()); ++v)
            if (d->store.key(d->visible[size_t(v)]) == key) {
                setCurrentRow(v);
                return;
            }
    }
    // Without the old row the cursor goes to the same number, or to the last row: record 8 with 5
    // rows left becomes record 5.
    if (rec > 0 && !d->visible.empty()) setCurrentRow(std::min(rec, int(d->visible.size())) - 1);
}

void Dataset::execSql() {
    d->ensureAll();
    d->need().exec(d->sql, d->params);
}

void Dataset::first() {
    d->checkBrowse();
    if (d->visible.empty()) d->ensureAll();
    d->cur = d->visible.empty() ? -1 : 0;
    d->atBof = true;
    d->atEof = d->visible.empty();
    Q_EMIT currentChanged(currentRow());
}

void Dataset::next() {
    d->checkBrowse();
    // Stepping past the loaded rows reads the whole rest, not just the next block.
    if (d->cur + 1 >= int(d->visible.size())) d->ensureAll();
    if (d->cur + 1 < int(d->visible.size())) {
        ++d->cur;
        d->atBof = false;
        d->atEof = false;
        Q_EMIT currentChanged(d->cur);
    } else {
        // The cursor stays on the last row and no signal is sent; only the flag tells that the end
        // was passed.
        d->atEof = true;
    }
}

void Dataset::prior() {
    d->checkBrowse();
    if (d->cur > 0) {
        --d->cur;
        d->atBof = false;
        d->atEof = false;
        Q_EMIT currentChanged(d->cur);
    } else {
        d->atBof = true;
    }
}

void Dataset::last() {
    d->checkBrowse();
    d->ensureAll();
    d->cur = int(d->visible.size()) - 1;
    d->atEof = true;
    d->atBof = d->visible.empty();
    Q_EMIT currentChanged(currentRow());
}

bool Dataset::eof() const { return d->atEof; }
bool Dataset::bof() const { return d->atBof; }
int Dataset::recNo() const { return d->cur >= 0 ? d->cur + 1 : 0; }
// Record numbers start at 1 and rows at 0, so record 1 is row 0; recNo() gives 0 when there is no
// current row.
void Dataset::setRecNo(int recNo) { setCurrentRow(recNo - 1); }
int Dataset::recordCount() const {
    d->ensureAll();
    return int(d->visible.size());
}

bool Dataset::isEmpty() const {
    // One visible row settles the answer, so the rest is read only while none has passed the
    // filter.
    if (d->visible.empty()) d->ensureAll();
    return d->visible.empty();
}

// Searches the visible rows from the top, not from the cursor. Without a match the cursor stays
// where it was; an unknown column throws instead of counting as not found.
bool Dataset::locate(const QString& column, const QVariant& value) {
    d->needOpen();
    d->checkBrowse();
    d->ensureAll();
    d->column(column);
    const BoundFilter f(equals(column, value), *this);
    for (int v = 0; v < int(d->visible.size()); ++v)
        if (f.matches(d->visible[size_t(v)])) {
            setCurrentRow(v);
            return true;
        }
    return false;
}

QStringList Dataset::fieldNames() const { return d->names; }

// The exact spelling wins over the folded one, so two columns that differ only in case can both be
// reached. Returns -1 for an unknown name.
int Dataset::fieldIndex(const QString& name) const {
    auto it = d->exact.constFind(name);
    if (it != d->exact.constEnd()) return it.value();
    return d->folded.value(foldAscii(name), -1);
}

int Dataset::fieldCount() const { return int(d->names.size()); }

QVariant Dataset::field(const QString& name) const {
    d->needOpen();
    const int c = d->column(name);
    const int row = d->storedCurrent();
    // No current row gives an invalid QVariant, while an unknown field or a closed dataset throws.
    return row >= 0 ? d->store.get(row, c) : QVariant();
}

QVariant Dataset::field(int position) const {
    d->needOpen();
    const int c = d->position(position);
    const int row = d->storedCurrent();
    return row >= 0 ? d->store.get(row, c) : QVariant();
}

QString Dataset::fieldText(const QString& name) const {
    d->needOpen();
    const int c = d->column(name);
    const int row = d->storedCurrent();
    // Text is taken from the store directly, without the detour through a QVariant.
    if (row >= 0 && d->store.kind(row, c) == SqlValue::Text) return d->store.text(row, c);
    return row >= 0 ? d->store.get(row, c).toString() : QString();
}

QString Dataset::fieldText(int position) const {
    d->needOpen();
    const int c = d->position(position);
    const int row = d->storedCurrent();
    if (row >= 0 && d->store.kind(row, c) == SqlValue::Text) return d->store.text(row, c);
    return row >= 0 ? d->store.get(row, c).toString() : QString();
}

double Dataset::fieldNumber(const QString& name) const { return fieldNumber(d->column(name)); }

double Dataset::fieldNumber(int position) const {
    d->needOpen();
    const int c = d->position(position);
    const int row = d->storedCurrent();
    if (row < 0) return 0;
    switch (d->store.kind(row, c)) {
    case SqlValue::Real: return d->store.real(row, c);
    case SqlValue::Int: return double(d->store.integer(row, c));
    case SqlValue::Null: return 0;
    // Text is converted as QVariant does it: "12.5" gives 12.5, and text that is no number gives
    // 0.
    default: return d->store.get(row, c).toDouble();
    }
}

SqlValue::Kind Dataset::fieldKind(int position) const {
    d->needOpen();
    const int c = d->position(position);
    const int row = d->storedCurrent();
    return row >= 0 ? d->store.kind(row, c) : SqlValue::Null;
}

// A row past those loaded so far finishes the reading first. What is still out of range then gives
// an invalid QVariant, not an error as field() does.
QVariant Dataset::value(int visibleRow, int column) const {
    if (visibleRow >= int(d->visible.size())) d->ensureAll();
    if (visibleRow < 0 || visibleRow >= int(d->visible.size()) || column < 0 || column >= d->names.size())
        return {};
    return d->store.get(d->visible[size_t(visibleRow)], column);
}

SqlValue::Kind Dataset::kind(int visibleRow, int column) const {
    if (visibleRow >= int(d->visible.size())) d->ensureAll();
    if (visibleRow < 0 || visibleRow >= int(d->visible.size()) || column < 0 || column >= d->names.size())
        return SqlValue::Null;
    return d->store.kind(d->visible[size_t(visibleRow)], column);
}

QString Dataset::text(int visibleRow, int column) const {
    // kind() has finished the reading if needed and answers Null for a position out of range, so
    // the Text branch indexes an existing row.
    switch (kind(visibleRow, column)) {
    case SqlValue::Text: return d->store.text(d->visible[size_t(visibleRow)], column);
    case SqlValue::Null: return QString();
    default: return value(visibleRow, column).toString();
    }
}

double Dataset::number(int visibleRow, int column) const {
    const SqlValue::Kind k = kind(visibleRow, column);
    if (k == SqlValue::Null) return 0;
    const int row = d->visible[size_t(visibleRow)];
    if (k == SqlValue::Real) return d->store.real(row, column);
    if (k == SqlValue::Int) return double(d->store.integer(row, column));
    return value(visibleRow, column).toDouble();
}

int Dataset::currentRow() const { return d->cur; }

void Dataset::setCurrentRow(int visibleRow) {
    d->checkBrowse();
    if (visibleRow >= int(d->visible.size())) d->ensureAll();
    if (d->visible.empty()) return;
    // Out-of-range rows are clamped: with 10 rows, 50 goes to row 9 and -3 to row 0.
    const int v = std::clamp(visibleRow, 0, int(d->visible.size()) - 1);
    // A direct jump clears both flags, even when it lands on the first or last row or does not
    // move at all.
    d->atEof = d->atBof = false;
    if (v == d->cur) return;
    d->cur = v;
    Q_EMIT currentChanged(v);
}

void Dataset::setFilter(const Filter& f) {
    d->checkBrowse();
    // Rows still to come meet the filter as they arrive only while it stays the one they were read under.
    if (!(f.isEmpty() && d->filter.isEmpty())) d->ensureAll();
    const Filter before = d->filter;
    d->filter = f;
    // On a closed dataset the filter is just stored and applies from the next open.
    if (!d->active) return;
    const int row = d->storedCurrent();
    try {
        d->rebuildKeeping(row >= 0 ? d->store.id(row) : 0);
    } catch (...) {
        // A filter that cannot be applied must not stay behind: the old one and its rows are put
        // back before the error goes on.
        d->filter = before;
        d->rebuildKeeping(row >= 0 ? d->store.id(row) : 0);
        throw;
    }
    first();
    d->resetNotify();
}

void Dataset::clearFilter() { setFilter(Filter()); }

const Filter& Dataset::filter() const { return d->filter; }

// This and the three functions below take a stored row, not a visible position, and check neither
// the range nor whether the dataset is open.
QVariant Dataset::storedValue(int storedRow, int column) const { return d->store.get(storedRow, column); }

SqlValue::Kind Dataset::storedKind(int storedRow, int column) const { return d->store.kind(storedRow, column); }

QStringView Dataset::storedText(int storedRow, int column) const { return d->store.textView(storedRow, column); }

QStringView Dataset::storedFoldedText(int storedRow, int column) const {
    return d->store.foldedText(storedRow, column);
}

bool Dataset::isEditable() const { return d->active && d->editable; }

QString Dataset::baseTable() const { return d->editable ? d->table : QString(); }

void Dataset::edit() {
    d->needEditable();
    d->ensureAll();
    // A second edit() keeps the original values and flags of the first, so cancel() still goes
    // back to the start.
    if (d->state == State::Edit || d->state == State::Insert) return;
    const int row = d->storedCurrent();
    if (row < 0) throw Error(QStringLiteral("没有当前记录，不能修改"));
    d->beginEdit(State::Edit, row);
}

void Dataset::append() {
    d->needEditable();
    // The remaining rows must be in the store first, so that the new row comes after them.
    d->ensureAll();
    d->checkBrowse();
    const int row = d->store.appendEmpty();
    // Shown whether or not it meets the filter, which is applied to it only by post().
    d->visible.push_back(row);
    d->cur = int(d->visible.size()) - 1;
    d->atEof = d->atBof = false;
    d->beginEdit(State::Insert, row);
    d->resetNotify();
}

void Dataset::setField(const QString& name, const QVariant& value) { setField(d->column(name), value); }

void Dataset::setField(int position, const QVariant& value) {
    if (d->state != State::Edit && d->state != State::Insert)
        throw Error(QStringLiteral("数据集不在编辑状态，不能修改字段"));
    const int c = d->position(position);
    const int row = d->store.rowOfId(d->editId);
    d->store.set(row, c, value);
    // Flagged even when the new value equals the old one, so the column will be written.
    d->editModified[size_t(c)] = true;
    Q_EMIT rowChanged(d->cur);
}

void Dataset::post() {
    if (d->state != State::Edit && d->state != State::Insert) return;
    const int row = d->store.rowOfId(d->editId);
    const bool inserting = d->state == State::Insert;
    const bool any = std::find(d->editModified.begin(), d->editModified.end(), true) != d->editModified.end();
    if (d->batch) {
        auto it = d->pending.find(d->editId);
        if (it != d->pending.end()) {
            // A row that is already pending just gathers more columns: changing column 1, then
            // column 3 in a second edit leaves both flagged, and `original` still holds the row
            // from before the first edit.
            for (size_t i = 0; i < d->editModified.size(); ++i)
                if (d->editModified[i]) it->second.modified[i] = true;
        } else if (inserting) {
            d->pending.emplace(d->editId, Pending{Pending::Insert, {}, d->editModified});
        } else if (any) {
            // An edit that set no field leaves no entry.
            d->pending.emplace(d->editId, Pending{Pending::Update, d->editOriginal, d->editModified});
        }
    } else if (inserting || any) {
        // On failure the row stays in edit, with the operator's values, for a retry or cancel.
        const qint64 key = d->write(row, inserting ? Pending::Insert : Pending::Update, d->editModified);
        // The key goes in before the reread, which looks the row up by it.
        d->store.setKey(row, key);
        d->reread(row);
    }
    // Left before the signals below, so a handler that moves the cursor does not post again
    // through checkBrowse().
    d->state = State::Browse;
    // A posted value may take the row out of (or, for an insert, into) the filter: grids must recount.
    const size_t shownBefore = d->visible.size();
    d->rebuildKeeping(d->editId);
    if (inserting || d->visible.size() != shownBefore) d->resetNotify();
    else Q_EMIT rowChanged(d->cur);
}

void Dataset::cancel() {
    if (d->state == State::Edit) {
        const int row = d->store.rowOfId(d->editId);
        for (int c = 0; c < d->names.size(); ++c)
            if (d->editModified[size_t(c)]) d->store.set(row, c, d->editOriginal[size_t(c)]);
        d->state = State::Browse;
        Q_EMIT rowChanged(d->cur);
    } else if (d->state == State::Insert) {
        // The unposted row has reached neither the file nor the pending changes, so it can simply
        // be removed.
        d->store.removeRow(d->store.rowOfId(d->editId));
        d->state = State::Browse;
        d->rebuildKeeping(0);
        d->resetNotify();
    }
}

void Dataset::remove() {
    d->needEditable();
    d->ensureAll();
    if (d->state == State::Insert) {
        cancel();
        return;
    }
    // Takes back an unposted edit first, so the values kept below for cancelUpdates() are those
    // from before it.
    cancel();
    const int row = d->storedCurrent();
    if (row < 0) throw Error(QStringLiteral("没有当前记录，不能删除"));
    const uint32_t id = d->store.id(row);
    if (d->batch) {
        auto it = d->pending.find(id);
        // The file has never seen this row, so dropping the entry and the row leaves nothing to
        // write.
        if (it != d->pending.end() && it->second.kind == Pending::Insert) {
            d->pending.erase(it);
            d->store.removeRow(row);
        } else {
            if (it == d->pending.end())
                d->pending.emplace(id, Pending{Pending::Delete, d->rowValues(row), {}});
            else
                it->second.kind = Pending::Delete;
            // Marked, not removed: applyUpdates() still needs its key, and cancelUpdates() may
            // bring it back.
            d->store.setDeleted(row, true);
        }
    } else {
        // The one row leaves; grids drop it rather than rebuild over every row of a long list.
        const int visibleRow = d->cur;
        d->write(row, Pending::Delete, {});
        d->store.removeRow(row);
        d->rebuildKeeping(0);
        Q_EMIT rowRemoved(visibleRow);
        Q_EMIT currentChanged(currentRow());
        return;
    }
    d->rebuildKeeping(0);
    d->resetNotify();
}

Dataset::State Dataset::state() const { return d->state; }

// Switches only how later posts and removals are handled; changes already pending wait for
// applyUpdates() or cancelUpdates().
void Dataset::setBatchUpdates(bool on) { d->batch = on; }

bool Dataset::hasPendingUpdates() const { return !d->pending.empty(); }

void Dataset::applyUpdates() {
    d->checkBrowse();
    d->ensureAll();
    if (d->pending.empty()) return;
    // The new keys are collected aside. If one write fails, the transaction rolls back while the
    // store and the pending changes are still untouched, so the operator can correct the data and
    // apply again, or cancel.
    std::vector<std::pair<uint32_t, qint64>> keys;
    {
        Transaction t(d->need());
        for (const auto& [id, p] : d->pending) keys.emplace_back(id, d->write(d->store.rowOfId(id), p.kind, p.modified));
        t.commit();
    }
    // Only now, with everything written, does memory take the new keys and drop the deleted rows.
    const int row = d->storedCurrent();
    // Taken before deleted rows leave the store, so the current row can be found again by id
    // afterwards.
    const uint32_t current = row >= 0 ? d->store.id(row) : 0;
    for (const auto& [id, key] : keys) {
        const int r = d->store.rowOfId(id);
        if (d->pending.at(id).kind == Pending::Delete) {
            d->store.removeRow(r);
        } else {
            d->store.setKey(r, key);
            d->reread(r);
        }
    }
    d->pending.clear();
    d->rebuildKeeping(current);
    d->resetNotify();
}

void Dataset::cancelUpdates() {
    // The unposted edit goes first, since it lies on top of the pending changes undone below.
    cancel();
    if (d->pending.empty()) return;
    for (auto it = d->pending.rbegin(); it != d->pending.rend(); ++it) {
        const int r = d->store.rowOfId(it->first);
        if (it->second.kind == Pending::Insert) {
            d->store.removeRow(r);
            continue;
        }
        // Updated and deleted rows both carry a complete original row, so each column is restored
        // whether it was modified or not.
        for (int c = 0; c < d->names.size(); ++c) d->store.set(r, c, it->second.original[size_t(c)]);
        d->store.setDeleted(r, false);
    }
    d->pending.clear();
    const int row = d->storedCurrent();
    d->rebuildKeeping(row >= 0 ? d->store.id(row) : 0);
    d->resetNotify();
}

// Counts the capacity set aside for visible rows, not just the part in use; pending changes and
// field names are not included.
size_t Dataset::memoryBytes() const { return d->store.bytes() + d->visible.capacity() * sizeof(int); }

}  // namespace db
