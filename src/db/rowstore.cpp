#include "db/rowstore.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

#include "db/error.h"

namespace db {

namespace {

// A text slot: offset into the arena in the high 40 bits, byte length in the low 24.
constexpr int kLenBits = 24;
constexpr uint64_t kLenMask = (uint64_t(1) << kLenBits) - 1;
constexpr uint64_t kMaxOffset = (uint64_t(1) << (64 - kLenBits)) - 1;

uint64_t fromDouble(double r) {
    uint64_t u;
    std::memcpy(&u, &r, sizeof u);
    return u;
}

double toDouble(uint64_t u) {
    double r;
    std::memcpy(&r, &u, sizeof r);
    return r;
}

}  // namespace

void RowStore::reset(int columns) {
    columns_ = columns;
    tags_.clear();
    slots_.clear();
    arena_.clear();
    keys_.clear();
    ids_.clear();
    deleted_.clear();
}

void RowStore::putText(size_t cell, const char* p, size_t n, SqlValue::Kind kind) {
    if (n > kLenMask || arena_.size() + n > kMaxOffset) throw Error(QStringLiteral("字段内容过长"));
    const uint64_t off = arena_.size();
    arena_.append(p, n);
    tags_[cell] = kind;
    slots_[cell] = (off << kLenBits) | n;
}

void RowStore::appendFrom(sqlite3_stmt* st, int first, int keyColumn) {
    const size_t base = tags_.size();
    tags_.resize(base + columns_, SqlValue::Null);
    slots_.resize(base + columns_, 0);
    for (int c = 0; c < columns_; ++c) {
        // One engine call per cell; the value accessors below take no lock.
        sqlite3_value* v = sqlite3_column_value(st, first + c);
        const size_t cell = base + c;
        switch (sqlite3_value_type(v)) {
        case SQLITE_INTEGER:
            tags_[cell] = SqlValue::Int;
            slots_[cell] = uint64_t(sqlite3_value_int64(v));
            break;
        case SQLITE_FLOAT:
            tags_[cell] = SqlValue::Real;
            slots_[cell] = fromDouble(sqlite3_value_double(v));
            break;
        case SQLITE_TEXT: {
            const char* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
            putText(cell, p, size_t(sqlite3_value_bytes(v)), SqlValue::Text);
            break;
        }
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_value_blob(v));
            putText(cell, p, size_t(sqlite3_value_bytes(v)), SqlValue::Blob);
            break;
        }
        default:
            break;
        }
    }
    keys_.push_back(keyColumn >= 0 ? sqlite3_column_int64(st, keyColumn) : 0);
    ids_.push_back(nextId_++);
    deleted_.push_back(0);
}

int RowStore::appendEmpty() {
    tags_.resize(tags_.size() + columns_, SqlValue::Null);
    slots_.resize(slots_.size() + columns_, 0);
    keys_.push_back(0);
    ids_.push_back(nextId_++);
    deleted_.push_back(0);
    return rows() - 1;
}

void RowStore::removeRow(int row) {
    const auto b = std::ptrdiff_t(row) * columns_;
    tags_.erase(tags_.begin() + b, tags_.begin() + b + columns_);
    slots_.erase(slots_.begin() + b, slots_.begin() + b + columns_);
    keys_.erase(keys_.begin() + row);
    ids_.erase(ids_.begin() + row);
    deleted_.erase(deleted_.begin() + row);
}

void RowStore::shrink() {
    tags_.shrink_to_fit();
    slots_.shrink_to_fit();
    arena_.shrink_to_fit();
    keys_.shrink_to_fit();
    ids_.shrink_to_fit();
    deleted_.shrink_to_fit();
}

int RowStore::rowOfId(uint32_t id) const {
    // Ids grow with the row order, so a binary search finds them.
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    return it != ids_.end() && *it == id ? int(it - ids_.begin()) : -1;
}

QVariant RowStore::get(int row, int col) const {
    const size_t cell = size_t(row) * columns_ + col;
    const uint64_t s = slots_[cell];
    switch (tags_[cell]) {
    case SqlValue::Int: return QVariant(qlonglong(s));
    case SqlValue::Real: return QVariant(toDouble(s));
    case SqlValue::Text: return QVariant(QString::fromUtf8(arena_.data() + (s >> kLenBits), qsizetype(s & kLenMask)));
    case SqlValue::Blob: return QVariant(QByteArray(arena_.data() + (s >> kLenBits), qsizetype(s & kLenMask)));
    default: return QVariant();
    }
}

void RowStore::set(int row, int col, const QVariant& v) {
    const size_t cell = size_t(row) * columns_ + col;
    const SqlValue s = toSqlValue(v);
    tags_[cell] = s.kind;
    switch (s.kind) {
    case SqlValue::Null: slots_[cell] = 0; break;
    case SqlValue::Int: slots_[cell] = uint64_t(s.i); break;
    case SqlValue::Real: slots_[cell] = fromDouble(s.r); break;
    case SqlValue::Text:
    case SqlValue::Blob:
        // The old bytes stay in the arena until the rows are read again; edits are few.
        putText(cell, s.bytes.constData(), size_t(s.bytes.size()), s.kind);
        break;
    }
}

size_t RowStore::bytes() const {
    return tags_.capacity() + slots_.capacity() * sizeof(uint64_t) + arena_.capacity() +
           keys_.capacity() * sizeof(qint64) + ids_.capacity() * sizeof(uint32_t) + deleted_.capacity();
}

}  // namespace db
