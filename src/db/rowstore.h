#pragma once
#include <QString>
#include <QStringView>
#include <QVariant>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "db/value.h"

struct sqlite3_stmt;

namespace db {

// The rows of a dataset, held compactly: per cell one type byte and one 8-byte slot (integer, double,
// or where its characters are). Text is decoded from UTF-8 once, when the row is read, into UTF-16 blocks
// of a few KB; a text read is then a QString sharing its block (a reference count, no copy, no decode),
// which stays valid however long it is kept, whatever the store does afterwards. Blobs stay bytes.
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
    // Room for `rows` rows up front (the size of the last read of the same text, say): no growth
    // copies while reading. shrink() then gives back only a spare of note.
    void reserve(int rows);
    void shrink();

    QVariant get(int row, int col) const;
    SqlValue::Kind kind(int row, int col) const { return SqlValue::Kind(tags_[size_t(row) * columns_ + col]); }
    // Typed reads, meaningful for the cell's own kind.
    QString text(int row, int col) const;          // a shared view of a Text cell
    QStringView textView(int row, int col) const;  // valid until the store changes
    // The cell with ASCII letters folded (empty for any other kind), from a copy of the whole column
    // made on first use, extended by rows appended from a statement and dropped by any other change of
    // the rows: what a quick find scans each keystroke.
    QStringView foldedText(int row, int col) const;
    qint64 integer(int row, int col) const { return qint64(slots_[size_t(row) * columns_ + col]); }
    double real(int row, int col) const;
    void set(int row, int col, const QVariant& v);

    qint64 key(int row) const { return keys_[row]; }
    void setKey(int row, qint64 k) { keys_[row] = k; }
    uint32_t id(int row) const { return ids_[row]; }
    int rowOfId(uint32_t id) const;              // -1 when gone
    bool deleted(int row) const { return deleted_[row] != 0; }
    void setDeleted(int row, bool on) { deleted_[row] = on ? 1 : 0; }

    size_t bytes() const;

private:
    void putBytes(size_t cell, const char* p, size_t n);
    void putUtf8(size_t cell, const char* p, qsizetype n);
    void putUtf16(size_t cell, QStringView s);
    char16_t* room(qsizetype units, uint64_t* where);
    void dropFolded() {
        if (!folded_.empty()) folded_.clear();
    }

    struct Folded {
        std::vector<char16_t> chars;
        std::vector<uint32_t> start;   // of each row, and the end
    };

    int columns_ = 0;
    uint32_t nextId_ = 1;
    std::vector<uint8_t> tags_;
    std::vector<uint64_t> slots_;
    std::string arena_;                 // blob bytes
    std::vector<QString> blocks_;       // UTF-16 text, each cell followed by a 0, as QString keeps it
    qsizetype blockUsed_ = 0;           // units used in the last block
    mutable std::vector<std::unique_ptr<Folded>> folded_;   // by column, built on demand
    std::vector<qint64> keys_;
    std::vector<uint32_t> ids_;
    std::vector<uint8_t> deleted_;
};

}  // namespace db
