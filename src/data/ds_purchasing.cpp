/*
 * Holds the queries of purchase receipts and returns, and builds the receipt summary by product in
 * two stages. OpenReceiptSummary reads the period's audited lines into ExactGroups, which adds
 * them up by the exact bytes of five texts, then writes the sorted sums to a temp table. The
 * summary dataset then groups those rows again, ignoring ASCII case, and joins the products. Its
 * temp table is filled nowhere else here, so both summary datasets depend on that method having
 * run on the same connection.
 */
#include "data/ds_purchasing.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "db/statement.h"

namespace {

// The audited purchase receipts of a period, and the summary by product over their lines.
const QString kAuditedReceipts =
    QStringLiteral("[开单日期]>=:time1 and [开单日期]<=:time2 and [状态]='已审核' and [业务类型]='采购进货'");
// The summary by product: the period's lines are summed in memory by their exact texts (in place of a
// sort of every line), the sums go to a scratch table in the order that grouping would give them, and
// the dataset groups those few rows case-blind as the columns compare, joined to products by code (unique,
// so the product's columns follow). Same rows as one case-blind grouping of the lines.
const char* const kReceiptLines =
    "select l.[商品编号],l.[商品名称],l.[单位],l.[规格型号],l.[颜色],l.[数量],l.[总金额] from [单据明细] l,[单据汇总] h "
    "where l.[单据号]=h.[单据号] and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and h.[状态]='已审核' "
    "and h.[业务类型]='采购进货'";
// The supplier's name is stored in the header's [客户名称]. Both texts must keep the same seven
// columns in the same order, because ExactGroups::read takes them by position.
const char* const kReceiptLinesOfSupplier =
    "select l.[商品编号],l.[商品名称],l.[单位],l.[规格型号],l.[颜色],l.[数量],l.[总金额] from [单据明细] l,[单据汇总] h "
    "where l.[单据号]=h.[单据号] and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and h.[状态]='已审核' "
    "and h.[业务类型]='采购进货' and h.[客户名称]=:khmc";
// Each variant has its own scratch table, so refilling one summary leaves the rows behind the
// other untouched.
const QString kSumsOfAll = QStringLiteral("[进货汇总_全部]");
const QString kSumsOfSupplier = QStringLiteral("[进货汇总_供货商]");

// The scratch rows are already sums, so this grouping just merges those that differ in letter
// case: "a01" with 3 and "A01" with 5 become one row with 8. The inner join drops codes that have
// no product.
QString receiptSummary(const QString& sums) {
    return QStringLiteral("select l.[商品编号],l.[商品名称],l.[单位],sum(l.[数量]) as [数量],sum(l.[总金额]) as [总金额],"
                          "p.[库存数量],l.[规格型号],l.[颜色],p.[生产厂商],p.[备注] from temp.%1 l,[商品信息] p "
                          "where l.[商品编号]=p.[商品编号] "
                          "group by l.[商品编号],l.[商品名称],l.[单位],l.[规格型号],l.[颜色] order by l.[商品编号]")
        .arg(sums);
}

// This count also places the numbers: 数量 is result column 5 and 总金额 column 6, counted from 0, and
// they are bound at 6 and 7, counted from 1.
constexpr int kTexts = 5;   // 商品编号, 商品名称, 单位, 规格型号, 颜色

// A line's five texts are kept as one key: for each, its kind (in the BINARY collation's order: NULL,
// text, blob), then for a text or blob its length and bytes, so that no two different cells meet.
enum CellKind : char { kNullCell = 0, kTextCell = 1, kBlobCell = 2 };

// A view of one cell inside a key. It owns nothing, so it is valid only while the key's string
// stays unchanged.
struct CellView {
    char kind = kNullCell;
    const char* bytes = nullptr;
    int length = 0;
};

// Reads the cell at p and moves p to the next one. Nothing marks the end of a key, so callers must
// stop after kTexts cells.
CellView nextCell(const char*& p) {
    CellView c;
    c.kind = *p++;
    if (c.kind == kNullCell) return c;
    // Copied bytewise because the length can lie at any offset, not necessarily one aligned for an
    // int.
    std::memcpy(&c.length, p, sizeof c.length);
    p += sizeof c.length;
    c.bytes = p;
    p += c.length;
    return c;
}

// The order of the five texts by the BINARY collation: NULL first, bytes compared, the shorter first.
bool keyLess(const char* a, const char* b) {
    // The keys cannot be compared whole with one memcmp, because each length stands before its
    // bytes: "B" would sort before "AB" merely for being shorter. Going cell by cell, both
    // pointers stay on the same column.
    for (int i = 0; i < kTexts; ++i) {
        const CellView x = nextCell(a), y = nextCell(b);
        if (x.kind != y.kind) return x.kind < y.kind;
        const int n = std::min(x.length, y.length);
        // When one text is empty there are no bytes to compare, and the lengths decide below.
        const int r = n > 0 ? std::memcmp(x.bytes, y.bytes, size_t(n)) : 0;
        if (r != 0) return r < 0;
        if (x.length != y.length) return x.length < y.length;
    }
    // Equal keys must give false here, since std::sort requires a strict ordering.
    return false;
}

// Appends one cell in the layout nextCell reads. Whatever is neither NULL nor a blob goes in as
// its text, so a code stored as the number 12 meets one stored as the text "12".
void appendCell(std::string& key, sqlite3_value* v) {
    const int type = sqlite3_value_type(v);
    if (type == SQLITE_NULL) {
        key += char(kNullCell);
        return;
    }
    const bool blob = type == SQLITE_BLOB;
    const char* p = blob ? static_cast<const char*>(sqlite3_value_blob(v))
                         : reinterpret_cast<const char*>(sqlite3_value_text(v));
    // Asked after the text or blob call, because a conversion to text can change the byte count.
    const int n = sqlite3_value_bytes(v);
    key += char(blob ? kBlobCell : kTextCell);
    key.append(reinterpret_cast<const char*>(&n), sizeof n);
    // SQLite may return a null pointer for an empty blob, so nothing is appended then; the stored
    // length 0 still tells the cell from NULL.
    if (n > 0) key.append(p, size_t(n));
}

// Adds a number as the engine's sum() does: NULL counts nothing; a sum of nothing is NULL.
struct Sum {
    // Integers are added as doubles too, which is exact up to 2^53; the scratch columns are REAL
    // in any case.
    double value = 0;
    // Tells a total of zero from no value at all: 5 and -5 give 0, while lines holding only NULL
    // give NULL.
    bool any = false;
    void add(sqlite3_value* v) {
        if (sqlite3_value_type(v) == SQLITE_NULL) return;
        value += sqlite3_value_double(v);
        any = true;
    }
    void bind(sqlite3_stmt* st, int position) const {
        if (any)
            sqlite3_bind_double(st, position, value);
        else
            sqlite3_bind_null(st, position);
    }
};

struct ExactGroup {
    // Kept so that grow() can place the group again without reading its key.
    size_t hash = 0;
    // An offset and not a pointer, because the string of keys may move in memory as it grows.
    size_t key = 0;          // offset in the keys
    size_t keyLength = 0;
    Sum quantity, amount;
};

// The lines summed by their exact texts: a flat table of group numbers over one string of keys, small
// enough that a year's lines find their group without a trip to memory for each.
class ExactGroups {
public:
    // Reads the rows of `lines` (the five texts, 数量, 总金额). The cells are read as the statement's own
    // values, one engine call per cell: sound while one thread uses the connection, as every one here does.
    void read(db::Statement& lines) {
        // The caller must have reset and bound the statement. It is read to its end here, and
        // resetting it afterwards is left to the caller.
        sqlite3_stmt* st = lines.handle();
        std::string key;
        while (lines.step()) {
            key.clear();
            for (int i = 0; i < kTexts; ++i) appendCell(key, sqlite3_column_value(st, i));
            // The reference is good for this row only: adding a later group can move the whole
            // vector.
            ExactGroup& g = groupOf(key);
            g.quantity.add(sqlite3_column_value(st, kTexts));
            g.amount.add(sqlite3_column_value(st, kTexts + 1));
        }
    }

    // The groups in the order the texts' grouping gives them.
    std::vector<const ExactGroup*> ordered() const {
        // Sorts pointers and leaves the groups in place, since slots_ refers to them by position.
        // The pointers hold until another group is added.
        std::vector<const ExactGroup*> rows;
        rows.reserve(groups_.size());
        for (const ExactGroup& g : groups_) rows.push_back(&g);
        std::sort(rows.begin(), rows.end(), [this](const ExactGroup* a, const ExactGroup* b) {
            return keyLess(keys_.data() + a->key, keys_.data() + b->key);
        });
        return rows;
    }

    // Binds the group's five texts at 1 … 5 (valid while this lives).
    void bindTexts(sqlite3_stmt* st, const ExactGroup& g) const {
        // SQLITE_STATIC makes SQLite use the bytes where they lie, without a copy, so no key may
        // be added between this call and the step that inserts the row.
        const char* p = keys_.data() + g.key;
        for (int i = 1; i <= kTexts; ++i) {
            const CellView c = nextCell(p);
            if (c.kind == kNullCell)
                sqlite3_bind_null(st, i);
            else if (c.kind == kBlobCell)
                sqlite3_bind_blob(st, i, c.bytes, c.length, SQLITE_STATIC);
            else
                sqlite3_bind_text(st, i, c.bytes, c.length, SQLITE_STATIC);
        }
    }

private:
    ExactGroup& groupOf(const std::string& key) {
        // Growing before the search keeps the table at most half full, so the probe below always
        // meets an empty slot and ends. It also creates the table on the first call, when 0 >= 0
        // holds. With 8192 slots, the call that finds 4096 groups doubles them to 16384.
        if (groups_.size() * 2 >= slots_.size()) grow();
        const size_t hash = std::hash<std::string_view>()(key);
        // Works as a remainder because the number of slots is a power of two.
        const size_t mask = slots_.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            // A slot holds the group's index plus one, which leaves 0 to mean empty.
            const uint32_t slot = slots_[i];
            if (slot == 0) {
                slots_[i] = uint32_t(groups_.size() + 1);
                ExactGroup& g = groups_.emplace_back();
                g.hash = hash;
                // Taken before the key is appended, so it is the position where the key will
                // start.
                g.key = keys_.size();
                g.keyLength = key.size();
                keys_ += key;
                return g;
            }
            ExactGroup& g = groups_[slot - 1];
            // The hash and length rule out nearly all other groups cheaply; the byte comparison
            // decides, since different keys can share a hash. Equal lengths also keep memcmp
            // within both keys.
            if (g.hash == hash && g.keyLength == key.size() &&
                std::memcmp(keys_.data() + g.key, key.data(), key.size()) == 0)
                return g;
        }
    }

    // Starts at 8192 slots and doubles from there, so the size stays a power of two as the masks
    // require.
    void grow() {
        std::vector<uint32_t> slots(std::max<size_t>(slots_.size() * 2, 8192), 0);
        const size_t mask = slots.size() - 1;
        for (size_t n = 0; n < groups_.size(); ++n) {
            // The groups are known to differ, so each takes the first free slot from its hash
            // onwards and no keys are compared.
            size_t i = groups_[n].hash & mask;
            while (slots[i] != 0) i = (i + 1) & mask;
            slots[i] = uint32_t(n + 1);
        }
        // Swapped in once complete; if the allocation above throws, the old table is still whole.
        slots_.swap(slots);
    }

    // The keys of all groups, end to end in the order the groups were first met.
    std::string keys_;
    std::vector<ExactGroup> groups_;
    std::vector<uint32_t> slots_;
};

}  // namespace

// The two all-products lists of the purchase add-items window.
const QString kPurchaseProductList =
    QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],[最近进价] as [参考进价],"
                   "[库存数量] as [库存数] from [商品信息] order by [商品编号]");
// The same products as the list above, with 类别编号 added, 颜色 left out and the columns in another
// order.
const QString kPurchaseProductTree =
    QStringLiteral("select [商品编号],[商品名称],[单位],[最近进价] as [参考进价],[规格型号] as [规格],"
                   "[库存数量] as [库存数],[类别编号] from [商品信息] order by [商品编号]");

// The return queries negate quantities and amounts, so a stored -3 is shown as 3. Where lines are
// joined to headers, unqualified columns such as [开单日期] must exist in just one of the joined
// tables. ADOQ_jhdhz and ADOQ_jhdhzX read temp tables and are to be opened through
// OpenReceiptSummary.
PurchasingDatasets::PurchasingDatasets(db::Connection& c)
    : ADODS_tmpdj(&c, QStringLiteral("select * from [临时单据]")),
      ADODS_tmpxzdj(&c, QStringLiteral("select * from [临时新增单据]")),
      ADOQ_spbhxx(&c, QStringLiteral("select * from [商品信息] where [商品编号]=:spbh")),
      ADOQ_spkcxx(&c, QStringLiteral("select * from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck")),
      // ---- the purchase receipt window, its add-items window, line dialog and audit
      ADODS_dshjhd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称] as [供货商],[仓库名称],[应付金额],[实付金额],"
                                      "[欠款金额],[优惠金额],[经办人],[操作员],[状态],[原始单号],[备注] from [单据汇总] "
                                      "where [业务类型]='采购进货' and [状态]='待审核' order by [单据号] DESC")),
      ADOQ_djmxdjh(&c, QStringLiteral("select * from [单据明细] where [单据号]=:djh order by [商品编号]")),
      ADODS_spqdjj(&c, kPurchaseProductList),
      ADODS_splbjj(&c, kPurchaseProductTree),
      ADOQ_spqdjjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],"
                                       "[最近进价] as [参考进价],[数量] as [库存数] from [商品库存],[商品信息] "
                                       "where [商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                       "order by [商品库存].[商品编号]")),
      ADOQ_splbjjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[最近进价] as [参考进价],"
                                       "[规格型号] as [规格],[数量] as [库存数],[类别编号] from [商品库存],[商品信息] "
                                       "where [商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                       "order by [商品库存].[商品编号]")),
      ADODS_zjjh(&c, QStringLiteral("select [商品编号],[商品名称],[库存数量] as [数量],[最近进价] as [单价],[单位],"
                                    "[规格型号] as [规格],[进货日期],[库存数量] from [商品信息] "
                                    "where [进货日期] is not null order by [商品编号]")),
      ADOQ_jhspjl(&c, QStringLiteral("select [开单日期] as [供货日期],[单据明细].[单据号],[单价] as [采购单价],[数量],"
                                     "[总金额] from [单据明细],[单据汇总] where [单据明细].[单据号]=[单据汇总].[单据号] "
                                     "and [业务类型]='采购进货' and [商品编号]=:spbh order by [单据明细].[单据号] DESC")),
      ADOQ_thd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称] as [供货商名称],[仓库名称],(-[应付金额]) as [应收金额],"
                                  "(-[实付金额]) as [实收金额],(-[欠款金额]) as [欠款金额],(-[优惠金额]) as [优惠金额],"
                                  "[业务类型] as [单据类型],[经办人],[操作员],[备注] from [单据汇总] "
                                  "where [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='采购退货' "
                                  "order by [单据号] DESC")),
      ADOQ_djmxdjh3(&c, QStringLiteral("select [商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],(-[数量]) as [数量],"
                                       "(-[总金额]) as [总金额] from [单据明细] where [单据号]=:djh")),
      ADOQ_thdhz(&c, QStringLiteral("select [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],-sum([数量]) as [数量],"
                   "-sum([总金额]) as [总金额],[商品信息].[库存数量],[单据明细].[规格型号],[单据明细].[颜色],"
                   "[商品信息].[生产厂商],[商品信息].[备注] from [单据明细],[单据汇总],[商品信息] "
                   "where [单据明细].[单据号]=[单据汇总].[单据号] and [单据明细].[商品编号]=[商品信息].[商品编号] "
                   "and [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='采购退货'" " group by [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],[商品信息].[库存数量],"
                   "[单据明细].[规格型号],[单据明细].[颜色],[商品信息].[生产厂商],[商品信息].[备注] "
                   "order by [单据明细].[商品编号]")),
      ADOQ_thdhzX(&c, QStringLiteral("select [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],-sum([数量]) as [数量],"
                   "-sum([总金额]) as [总金额],[商品信息].[库存数量],[单据明细].[规格型号],[单据明细].[颜色],"
                   "[商品信息].[生产厂商],[商品信息].[备注] from [单据明细],[单据汇总],[商品信息] "
                   "where [单据明细].[单据号]=[单据汇总].[单据号] and [单据明细].[商品编号]=[商品信息].[商品编号] "
                   "and [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='采购退货'" " and [客户名称]=:khmc" " group by [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],[商品信息].[库存数量],"
                   "[单据明细].[规格型号],[单据明细].[颜色],[商品信息].[生产厂商],[商品信息].[备注] "
                   "order by [单据明细].[商品编号]")),
      ADOQ_thdhzmx(&c, QStringLiteral("select [客户名称] as [供货商名称],[开单日期],[单据明细].[单据号],[商品编号],[商品名称],"
                                      "[单价],(-[数量]) as [数量],(-[总金额]) as [总金额],[单位],[规格型号],[颜色],[经办人],"
                                      "[仓库名称] as [仓库] from [单据明细],[单据汇总] "
                                      "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 "
                                      "and [开单日期]<=:time2 and [业务类型]='采购退货' and [商品编号]=:spbh "
                                      "order by [单据明细].[单据号] DESC")),
      ADOQ_thdmx(&c, QStringLiteral("select [开单日期] as [退货日期],[单据明细].[单据号],[商品编号],[商品名称],[单价],"
                                    "(-[数量]) as [数量],(-[总金额]) as [总金额],[单位],[规格型号],[颜色],[仓库名称] as [仓库],"
                                    "[经办人],[客户名称] as [供货商名称] from [单据明细],[单据汇总] "
                                    "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 "
                                    "and [开单日期]<=:time2 and [业务类型]='采购退货' order by [单据明细].[单据号] DESC")),
      ADOQ_djhzdjh(&c, QStringLiteral("select * from [单据汇总] where [单据号]=:djh")),
      ADOQ_djmxdjh2(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号],[颜色],[单价],(-[数量]) as [数量],"
                                       "(-[总金额]) as [总金额] from [单据明细] where [单据号]=:djh")),
      ADOQ_yshjhd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称] as [供货商名称],[仓库名称],[应付金额],[实付金额],"
                                     "[欠款金额],[优惠金额],[业务类型] as [单据类型],[原始单号],[经办人],[操作员],[备注] "
                                     "from [单据汇总] where ") +
                          kAuditedReceipts + QStringLiteral(" order by [单据号] DESC")),
      ADOQ_jhdhz(&c, receiptSummary(kSumsOfAll)),
      ADOQ_jhdhzX(&c, receiptSummary(kSumsOfSupplier)),
      ADOQ_jhdhzmx(&c, QStringLiteral("select [客户名称] as [供货商名称],[开单日期],[单据明细].[单据号],[单价],[数量],[总金额],"
                                      "[单位],[规格型号],[颜色],[仓库名称] as [仓库],[经办人] from [单据明细],[单据汇总] "
                                      "where [单据明细].[单据号]=[单据汇总].[单据号] and ") +
                           kAuditedReceipts +
                           QStringLiteral(" and [商品编号]=:spbh order by [单据明细].[单据号] DESC")),
      ADOQ_jhdmx(&c, QStringLiteral("select [开单日期],[单据明细].[单据号],[商品编号],[商品名称],[单价],[数量],[总金额],[单位],"
                                    "[规格型号],[颜色],[仓库名称] as [仓库],[经办人],[客户名称] as [供货商名称] "
                                    "from [单据明细],[单据汇总] where [单据明细].[单据号]=[单据汇总].[单据号] and ") +
                         kAuditedReceipts + QStringLiteral(" order by [单据明细].[单据号] DESC")),
      ADOQ_djmxdjh1(&c, QStringLiteral("select * from [单据明细] where [单据号]=:djh order by [商品编号]")) {}

// Refills the scratch table of ds and opens it. The address of ds picks the variant: ADOQ_jhdhzX
// is limited to supplier, and any other dataset is treated as the summary of all suppliers, with
// supplier ignored. So ds must be one of this struct's two summary datasets.
void PurchasingDatasets::OpenReceiptSummary(db::Dataset& ds, const QString& from, const QString& to,
                                            const QString& supplier) {
    db::Connection& c = *ds.connection();
    const bool oneSupplier = &ds == &ADOQ_jhdhzX;
    const QString& table = oneSupplier ? kSumsOfSupplier : kSumsOfAll;
    // Closed before its scratch table is emptied, so it does not go on reading rows that are being
    // replaced.
    ds.close();

    db::Statement& lines = c.prepare(oneSupplier ? kReceiptLinesOfSupplier : kReceiptLines);
    ExactGroups groups;
    try {
        // SQLite refuses to bind values to a statement that is still part way through its rows.
        lines.reset();
        lines.bind(QStringLiteral("time1"), from);
        lines.bind(QStringLiteral("time2"), to);
        if (oneSupplier) lines.bind(QStringLiteral("khmc"), supplier);
        groups.read(lines);
    } catch (...) {
        lines.reset();
        throw;
    }
    // Ends the read before the write begins. The groups hold their own copies of the texts, so
    // nothing needs the statement's row any more.
    lines.reset();

    // One transaction spans the whole refill, so the inserts are not committed one by one.
    db::Transaction t(c);
    // NOCASE on the five texts is what lets the summary's grouping and its join on the code ignore
    // ASCII case; without it "a01" and "A01" would stay two rows.
    c.exec(QStringLiteral("create temp table if not exists %1 ([商品编号] TEXT COLLATE NOCASE,[商品名称] TEXT COLLATE NOCASE,"
                          "[单位] TEXT COLLATE NOCASE,[规格型号] TEXT COLLATE NOCASE,[颜色] TEXT COLLATE NOCASE,"
                          "[数量] REAL,[总金额] REAL)")
               .arg(table));
    // The table lasts as long as the connection, so the sums of an earlier period may still be in
    // it.
    c.exec(QStringLiteral("delete from temp.%1").arg(table));
    db::Statement& put = c.prepare(QStringLiteral("insert into temp.%1 values(?,?,?,?,?,?,?)").arg(table));
    sqlite3_stmt* row = put.handle();
    try {
        for (const ExactGroup* g : groups.ordered()) {
            // The previous row's step must be reset before new values can be bound. All seven
            // positions are bound for each group, so no value carries over from the row before.
            put.reset();
            groups.bindTexts(row, *g);
            g->quantity.bind(row, kTexts + 1);
            g->amount.bind(row, kTexts + 2);
            put.step();
        }
    } catch (...) {
        put.reset();
        throw;
    }
    put.reset();
    t.commit();
    // Opened after the commit, on complete sums. Receipts audited later do not show until this
    // method runs again, as reopening the dataset alone rereads the same scratch rows.
    ds.open();
}
