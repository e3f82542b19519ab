#pragma once
#include <QVariant>
#include <cstdint>
#include <string>
#include <vector>

#include "db/value.h"

struct sqlite3_stmt;

namespace db {

// The rows of a dataset, held compactly: per cell one type byte and one 8-byte slot (integer, double,
// or offset and length into a single UTF-8 arena). QVariants are built only on access.
// Each row also carries its key (the base table's rowid, 0 when none), a stable id and a deleted mark.
class RowStore {
public:
    void reset(int columns);
    int columns() const { return columns_; }
    int rows() const { return int(keys_.size()); }

    // Appends the current row of a stepped statement: result columns [first, first + columns()),
    // and the key from result column `keyColumn` (or none when -1).
    void appendFrom(sqlite3_stmt* st, int first, int keyColumn);
    int appendEmpty();                           // a row of NULLs, returns its index
    void removeRow(int row);
    void shrink();

    QVariant get(int row, int col) const;
    SqlValue::Kind kind(int row, int col) const { return SqlValue::Kind(tags_[size_t(row) * columns_ + col]); }
    void set(int row, int col, const QVariant& v);

    qint64 key(int row) const { return keys_[row]; }
    void setKey(int row, qint64 k) { keys_[row] = k; }
    uint32_t id(int row) const { return ids_[row]; }
    int rowOfId(uint32_t id) const;              // -1 when gone
    bool deleted(int row) const { return deleted_[row] != 0; }
    void setDeleted(int row, bool on) { deleted_[row] = on ? 1 : 0; }

    size_t bytes() const;

private:
    void putText(size_t cell, const char* p, size_t n, SqlValue::Kind kind);

    int columns_ = 0;
    uint32_t nextId_ = 1;
    std::vector<uint8_t> tags_;
    std::vector<uint64_t> slots_;
    std::string arena_;
    std::vector<qint64> keys_;
    std::vector<uint32_t> ids_;
    std::vector<uint8_t> deleted_;
};

}  // namespace db
