#include "db/rowstore.h"

#include <sqlite3.h>

#include <QByteArray>
#include <QString>
#include <algorithm>
#include <cstring>

#include "db/error.h"
#include "db/nocase.h"

namespace db {

namespace {

// A blob slot: offset into the arena in the high 40 bits, byte length in the low 24.
constexpr int kLenBits = 24;
constexpr uint64_t kLenMask = (uint64_t(1) << kLenBits) - 1;
constexpr uint64_t kMaxOffset = (uint64_t(1) << (64 - kLenBits)) - 1;

// A text slot: block (20 bits), offset in the block (20 bits), length in UTF-16 units (24 bits). Small
// blocks keep what one kept value holds on to small; a long text gets a block of its own.
constexpr int kOffsetBits = 20;
constexpr uint64_t kOffsetMask = (uint64_t(1) << kOffsetBits) - 1;
constexpr uint64_t kMaxBlocks = uint64_t(1) << (64 - kLenBits - kOffsetBits);
constexpr qsizetype kBlockUnits = 2048;

uint64_t textSlot(uint64_t block, uint64_t offset, uint64_t length) {
    return (block << (kLenBits + kOffsetBits)) | (offset << kLenBits) | length;
}

// The empty text as the engine's rows have always given it.
const QString& emptyText() {
    static const QString e = QString::fromUtf8("", 0);
    return e;
}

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
    dropFolded();
    columns_ = columns;
    tags_.clear();
    slots_.clear();
    arena_.clear();
    blocks_.clear();
    blockUsed_ = 0;
    keys_.clear();
    ids_.clear();
    deleted_.clear();
}

void RowStore::putBytes(size_t cell, const char* p, size_t n) {
    if (n > kLenMask || arena_.size() + n > kMaxOffset) throw Error(QStringLiteral("字段内容过长"));
    const uint64_t off = arena_.size();
    arena_.append(p, n);
    tags_[cell] = SqlValue::Blob;
    slots_[cell] = (off << kLenBits) | n;
}

// Room for `units` characters and their 0 in the last block, or in a new one.
char16_t* RowStore::room(qsizetype units, uint64_t* where) {
    if (uint64_t(units) > kLenMask) throw Error(QStringLiteral("字段内容过长"));
    const qsizetype need = units + 1;
    if (blocks_.empty() || blocks_.back().size() - blockUsed_ < need) {
        if (blocks_.size() >= kMaxBlocks) throw Error(QStringLiteral("数据集过大"));
        blocks_.emplace_back(std::max(kBlockUnits, need), Qt::Uninitialized);
        blockUsed_ = 0;
    }
    // Written through the raw pointer: the block is shared with the values already handed out, and
    // only its unused tail, which none of them covers, is written.
    char16_t* p = reinterpret_cast<char16_t*>(blocks_.back().data_ptr().data()) + blockUsed_;
    *where = textSlot(blocks_.size() - 1, uint64_t(blockUsed_), uint64_t(units));
    return p;
}

void RowStore::putUtf8(size_t cell, const char* p, qsizetype n) {
    uint64_t where = 0;
    char16_t* out = room(n, &where);   // never more UTF-16 units than UTF-8 bytes
    qsizetype units = utf16Into(out, p, n);
    if (units < 0) {
        const QString s = QString::fromUtf8(p, n);   // the library's replacements for malformed bytes
        units = s.size();
        std::memcpy(out, s.utf16(), size_t(units) * sizeof(char16_t));
    }
    out[units] = 0;
    tags_[cell] = SqlValue::Text;
    slots_[cell] = (where & ~kLenMask) | uint64_t(units);
    blockUsed_ += units + 1;   // the decoded text is never longer than its bytes
}

void RowStore::putUtf16(size_t cell, QStringView s) {
    uint64_t where = 0;
    char16_t* out = room(s.size(), &where);
    std::memcpy(out, s.utf16(), size_t(s.size()) * sizeof(char16_t));
    out[s.size()] = 0;
    tags_[cell] = SqlValue::Text;
    slots_[cell] = where;
    blockUsed_ += s.size() + 1;
}

void RowStore::appendFrom(sqlite3_stmt* st, int first, int keyColumn) {
    // A row read at the end leaves the folded copies as they are: they take it in when next asked.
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
            putUtf8(cell, p, qsizetype(sqlite3_value_bytes(v)));
            break;
        }
        case SQLITE_BLOB: {
            const char* p = static_cast<const char*>(sqlite3_value_blob(v));
            putBytes(cell, p, size_t(sqlite3_value_bytes(v)));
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
    dropFolded();
    tags_.resize(tags_.size() + columns_, SqlValue::Null);
    slots_.resize(slots_.size() + columns_, 0);
    keys_.push_back(0);
    ids_.push_back(nextId_++);
    deleted_.push_back(0);
    return rows() - 1;
}

void RowStore::removeRow(int row) {
    dropFolded();
    const auto b = std::ptrdiff_t(row) * columns_;
    tags_.erase(tags_.begin() + b, tags_.begin() + b + columns_);
    slots_.erase(slots_.begin() + b, slots_.begin() + b + columns_);
    keys_.erase(keys_.begin() + row);
    ids_.erase(ids_.begin() + row);
    deleted_.erase(deleted_.begin() + row);
}

void RowStore::reserve(int rows) {
    const size_t cells = size_t(rows) * size_t(columns_);
    tags_.reserve(cells);
    slots_.reserve(cells);
    keys_.reserve(size_t(rows));
    ids_.reserve(size_t(rows));
    deleted_.reserve(size_t(rows));
}

namespace {

// Shrinking copies everything once more: worth it only for a spare of more than an eighth.
template <class C>
void shrinkSpare(C& c) {
    if (c.capacity() - c.size() > c.capacity() / 8) c.shrink_to_fit();
}

}  // namespace

void RowStore::shrink() {
    shrinkSpare(tags_);
    shrinkSpare(slots_);
    shrinkSpare(arena_);
    shrinkSpare(blocks_);
    shrinkSpare(keys_);
    shrinkSpare(ids_);
    shrinkSpare(deleted_);
}

int RowStore::rowOfId(uint32_t id) const {
    // Ids grow with the row order, so a binary search finds them.
    auto it = std::lower_bound(ids_.begin(), ids_.end(), id);
    return it != ids_.end() && *it == id ? int(it - ids_.begin()) : -1;
}

QString RowStore::text(int row, int col) const {
    const uint64_t s = slots_[size_t(row) * columns_ + col];
    const qsizetype n = qsizetype(s & kLenMask);
    if (n == 0) return emptyText();
    const QString& block = blocks_[size_t(s >> (kLenBits + kOffsetBits))];
    QString::DataPointer view(block.data_ptr());   // one more reference to the block
    view.setBegin(view.data() + ((s >> kLenBits) & kOffsetMask));
    view.size = n;
    return QString(std::move(view));
}

QStringView RowStore::textView(int row, int col) const {
    const uint64_t s = slots_[size_t(row) * columns_ + col];
    const qsizetype n = qsizetype(s & kLenMask);
    if (n == 0) return QStringView(u"", 0);
    const QString& block = blocks_[size_t(s >> (kLenBits + kOffsetBits))];
    return QStringView(block.constData() + ((s >> kLenBits) & kOffsetMask), n);
}

QStringView RowStore::foldedText(int row, int col) const {
    if (folded_.size() != size_t(columns_)) folded_.resize(size_t(columns_));
    std::unique_ptr<Folded>& f = folded_[size_t(col)];
    if (!f) {
        f = std::make_unique<Folded>();
        f->start.reserve(size_t(rows()) + 1);
        f->start.push_back(0);
    }
    // Rows read since the copy was made (only ever appended at the end) join it now.
    if (f->start.size() <= size_t(rows())) {
        for (int r = int(f->start.size()) - 1, n = rows(); r < n; ++r) {
            if (kind(r, col) == SqlValue::Text)
                for (const QChar ch : textView(r, col)) f->chars.push_back(foldAscii(ch.unicode()));
            f->start.push_back(uint32_t(f->chars.size()));
        }
    }
    const uint32_t b = f->start[size_t(row)];
    return QStringView(f->chars.data() + b, qsizetype(f->start[size_t(row) + 1] - b));
}

double RowStore::real(int row, int col) const { return toDouble(slots_[size_t(row) * columns_ + col]); }

QVariant RowStore::get(int row, int col) const {
    const size_t cell = size_t(row) * columns_ + col;
    const uint64_t s = slots_[cell];
    switch (tags_[cell]) {
    case SqlValue::Int: return QVariant(qlonglong(s));
    case SqlValue::Real: return QVariant(toDouble(s));
    case SqlValue::Text: return QVariant(text(row, col));
    case SqlValue::Blob: return QVariant(QByteArray(arena_.data() + (s >> kLenBits), qsizetype(s & kLenMask)));
    default: return QVariant();
    }
}

void RowStore::set(int row, int col, const QVariant& v) {
    dropFolded();
    const size_t cell = size_t(row) * columns_ + col;
    // Texts keep their characters as given: the value read back is the value set.
    if (v.typeId() == QMetaType::QString) {
        putUtf16(cell, *static_cast<const QString*>(v.constData()));
        return;
    }
    const SqlValue s = toSqlValue(v);
    tags_[cell] = s.kind;
    switch (s.kind) {
    case SqlValue::Null: slots_[cell] = 0; break;
    case SqlValue::Int: slots_[cell] = uint64_t(s.i); break;
    case SqlValue::Real: slots_[cell] = fromDouble(s.r); break;
    case SqlValue::Text:
        // The old characters stay in their block until the rows are read again; edits are few.
        putUtf8(cell, s.bytes.constData(), s.bytes.size());
        break;
    case SqlValue::Blob: putBytes(cell, s.bytes.constData(), size_t(s.bytes.size())); break;
    }
}

size_t RowStore::bytes() const {
    size_t text = 0;
    for (const QString& b : blocks_) text += size_t(b.capacity()) * sizeof(char16_t) + sizeof(QString) + 32;
    for (const auto& f : folded_)
        if (f) text += f->chars.capacity() * sizeof(char16_t) + f->start.capacity() * sizeof(uint32_t);
    return tags_.capacity() + slots_.capacity() * sizeof(uint64_t) + arena_.capacity() + text +
           keys_.capacity() * sizeof(qint64) + ids_.capacity() * sizeof(uint32_t) + deleted_.capacity();
}

}  // namespace db
