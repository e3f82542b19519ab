#include "data/ds_ranking.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/nocase.h"
#include "db/statement.h"

namespace {

// The lines are read once and summed in memory by code and name, as a grouping with the
// columns' NOCASE collation would: sorting a year's lines to group them cost far more than reading them.
// The sums are ranked here too (the engine's sort of 20,000 NOCASE rows cost more than reading a
// month) and handed to the engine as a read-only table per connection, in rank order; the dataset
// joins the products to it and keeps that order. Writing them to a scratch table cost as much again.
const char* const kLines =
    "select l.[商品编号],l.[商品名称],l.[数量],l.[总金额] from [单据汇总] h join [单据明细] l on "
    "l.[单据号]=h.[单据号] where h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and "
    "h.[开单日期]>=:d1 and h.[开单日期]<=:d2";
const char* const kLinesOfWarehouse =
    "select l.[商品编号],l.[商品名称],l.[数量],l.[总金额] from [单据汇总] h join [单据明细] l on "
    "l.[单据号]=h.[单据号] where h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and "
    "h.[开单日期]>=:d1 and h.[开单日期]<=:d2 and h.[仓库名称]=:ckmc";

const char* const kProductSums = "排行_商品";
const char* const kWarehouseSums = "排行_仓库";
const char* const kSumsColumns =
    "create table x([商品编号] TEXT COLLATE NOCASE,[商品名称] TEXT COLLATE NOCASE,[销售数量] REAL,[总销售额] REAL)";

const QString kAllWarehouses = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],p.[库存数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from [排行_商品] s join [商品信息] p on "
    "p.[商品编号]=s.[商品编号] order by s.rowid");

const QString kOneWarehouse = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],k.[数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from [排行_仓库] s join [商品信息] p on "
    "p.[商品编号]=s.[商品编号] join [商品库存] k on k.[商品编号]=s.[商品编号] and k.[收货仓库]=:ckmc "
    "order by s.rowid");

// Pairs are nearly as many as the lines, so summing them in memory saves no sort: they stay grouped by SQL.
const QString kCustomers = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[客户名称],s.[销售数量],s.[总销售额],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from (select l.[商品编号] as [商品编号],"
    "l.[商品名称] as [商品名称],h.[客户名称] as [客户名称],total(l.[数量]) as [销售数量],"
    "total(l.[总金额]) as [总销售额] from [单据汇总] h join [单据明细] l on l.[单据号]=h.[单据号] where "
    "h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and h.[开单日期]>=:d1 and h.[开单日期]<=:d2 "
    "group by l.[商品编号],l.[商品名称],h.[客户名称]) s join [商品信息] p on p.[商品编号]=s.[商品编号] "
    "order by s.[销售数量] desc,s.[商品编号],s.[商品名称],s.[客户名称]");

// A text as the engine holds it, or NULL.
struct Text {
    bool null = true;
    std::string bytes;
};

// One ranked row: the first line's texts and the group's sums.
struct Ranked {
    Text code, name;
    double quantity = 0, amount = 0;
};

// A text column of the current row. Each call takes the connection's lock, so the type is asked
// only when there is no text (NULL, or an empty blob read as the empty text).
std::string_view textAt(sqlite3_stmt* st, int column, bool& null) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    null = !text && sqlite3_column_type(st, column) == SQLITE_NULL;
    return text ? std::string_view(text, size_t(sqlite3_column_bytes(st, column))) : std::string_view();
}

// One text column into the key: NULL apart from every text, ASCII letters folded as NOCASE folds them.
// Keys compare bytewise as the engine orders the columns: NULL first, then NOCASE, a prefix first.
void appendKey(std::string& key, std::string_view text, bool null) {
    if (null) {
        key += '\x01';
        return;
    }
    key += '\x02';
    db::appendFoldedAscii(key, text);
    key += '\0';
}

Text textOf(std::string_view text, bool null) { return null ? Text{} : Text{false, std::string(text)}; }

// The groups in one open-addressed table. A year's 330,000 lines look up 20,000 groups at random, so
// the time goes in waiting on memory: what a lookup touches (the slots, the sums with the key's hash,
// the keys) is kept in small arrays of its own, and the texts shown apart.
class Groups {
public:
    // The sums of the key, and whether it is new (the caller then sets its texts).
    struct Sums {
        size_t hash;
        double quantity, amount;
        uint32_t keyAt, keyLength;
    };
    Sums& find(std::string_view key, bool& added) {
        const size_t hash = std::hash<std::string_view>{}(key);
        size_t i = hash & (slots_.size() - 1);
        for (; slots_[i]; i = (i + 1) & (slots_.size() - 1)) {
            Sums& g = sums_[slots_[i] - 1];
            if (g.hash == hash && keyOf(g) == key) {
                added = false;
                return g;
            }
        }
        added = true;
        sums_.push_back({hash, 0, 0, uint32_t(keys_.size()), uint32_t(key.size())});
        keys_ += key;
        texts_.emplace_back();
        slots_[i] = uint32_t(sums_.size());
        if (sums_.size() * 2 > slots_.size()) grow();
        return sums_.back();
    }
    // The texts of the group last added.
    Ranked& newest() { return texts_.back(); }

    // The groups by Σ数量 descending, then code and name as their keys order them.
    std::vector<Ranked> ranked() {
        std::vector<uint32_t> order(sums_.size());
        for (uint32_t n = 0; n < order.size(); ++n) order[n] = n;
        std::sort(order.begin(), order.end(), [this](uint32_t a, uint32_t b) {
            if (sums_[a].quantity != sums_[b].quantity) return sums_[a].quantity > sums_[b].quantity;
            return keyOf(sums_[a]) < keyOf(sums_[b]);
        });
        std::vector<Ranked> rows;
        rows.reserve(order.size());
        for (const uint32_t n : order) {
            rows.push_back(std::move(texts_[n]));
            rows.back().quantity = sums_[n].quantity;
            rows.back().amount = sums_[n].amount;
        }
        return rows;
    }

private:
    std::string_view keyOf(const Sums& g) const { return std::string_view(keys_).substr(g.keyAt, g.keyLength); }
    void grow() {
        slots_.assign(slots_.size() * 2, 0);
        for (size_t n = 0; n < sums_.size(); ++n) {
            size_t i = sums_[n].hash & (slots_.size() - 1);
            while (slots_[i]) i = (i + 1) & (slots_.size() - 1);
            slots_[i] = uint32_t(n + 1);
        }
    }
    std::vector<uint32_t> slots_ = std::vector<uint32_t>(8192, 0);   // group number + 1, 0 empty
    std::vector<Sums> sums_;
    std::string keys_;
    std::vector<Ranked> texts_;
};

// ---- the ranked sums as the engine's read-only tables [排行_商品] and [排行_仓库]

// One per connection handle, made when a ranking first runs on it and owned by the engine from then
// until the connection closes. The rows stay until the next ranking of the same dataset, so a refresh
// reads them again, as it read a scratch table.
struct RankedSums {
    sqlite3* db = nullptr;
    bool warehouseRegistered = false;
    std::vector<Ranked> products, warehouse;
};

// Never destroyed: a connection may close after static objects are gone.
std::mutex& registryMutex() {
    static auto* m = new std::mutex;
    return *m;
}
std::unordered_map<sqlite3*, RankedSums*>& registry() {
    static auto* r = new std::unordered_map<sqlite3*, RankedSums*>;
    return *r;
}

void forgetSums(void* p) {
    auto* sums = static_cast<RankedSums*>(p);
    {
        const std::lock_guard lock(registryMutex());
        registry().erase(sums->db);
    }
    delete sums;
}

struct SumsTable {
    sqlite3_vtab base;
    const std::vector<Ranked>* rows;
};
struct SumsCursor {
    sqlite3_vtab_cursor base;
    size_t at;
};

const std::vector<Ranked>& rowsOf(sqlite3_vtab_cursor* c) { return *reinterpret_cast<SumsTable*>(c->pVtab)->rows; }
size_t& atOf(sqlite3_vtab_cursor* c) { return reinterpret_cast<SumsCursor*>(c)->at; }

int sumsConnect(sqlite3* db, void* aux, int, const char* const* argv, sqlite3_vtab** table, char**) {
    const int rc = sqlite3_declare_vtab(db, kSumsColumns);
    if (rc != SQLITE_OK) return rc;
    auto* t = new (std::nothrow) SumsTable{};
    if (!t) return SQLITE_NOMEM;
    auto* sums = static_cast<RankedSums*>(aux);
    t->rows = std::string_view(argv[0]) == kWarehouseSums ? &sums->warehouse : &sums->products;
    *table = &t->base;
    return SQLITE_OK;
}
int sumsDisconnect(sqlite3_vtab* t) {
    delete reinterpret_cast<SumsTable*>(t);
    return SQLITE_OK;
}
// Every row, in rank order, which is rowid order.
int sumsBestIndex(sqlite3_vtab* t, sqlite3_index_info* info) {
    const auto rows = sqlite3_int64(reinterpret_cast<SumsTable*>(t)->rows->size()) + 1;
    info->estimatedCost = double(rows);
    info->estimatedRows = rows;
    if (info->nOrderBy == 1 && info->aOrderBy[0].iColumn < 0 && !info->aOrderBy[0].desc)
        info->orderByConsumed = 1;
    return SQLITE_OK;
}
int sumsOpen(sqlite3_vtab*, sqlite3_vtab_cursor** cursor) {
    auto* c = new (std::nothrow) SumsCursor{};
    if (!c) return SQLITE_NOMEM;
    *cursor = &c->base;
    return SQLITE_OK;
}
int sumsClose(sqlite3_vtab_cursor* c) {
    delete reinterpret_cast<SumsCursor*>(c);
    return SQLITE_OK;
}
int sumsFilter(sqlite3_vtab_cursor* c, int, const char*, int, sqlite3_value**) {
    atOf(c) = 0;
    return SQLITE_OK;
}
int sumsNext(sqlite3_vtab_cursor* c) {
    ++atOf(c);
    return SQLITE_OK;
}
int sumsEof(sqlite3_vtab_cursor* c) { return atOf(c) >= rowsOf(c).size(); }
void resultText(sqlite3_context* ctx, const Text& t) {
    if (t.null)
        sqlite3_result_null(ctx);
    else
        sqlite3_result_text(ctx, t.bytes.data(), int(t.bytes.size()), SQLITE_TRANSIENT);
}
int sumsColumn(sqlite3_vtab_cursor* c, sqlite3_context* ctx, int column) {
    const Ranked& g = rowsOf(c)[atOf(c)];
    switch (column) {
    case 0: resultText(ctx, g.code); break;
    case 1: resultText(ctx, g.name); break;
    case 2: sqlite3_result_double(ctx, g.quantity); break;
    default: sqlite3_result_double(ctx, g.amount); break;
    }
    return SQLITE_OK;
}
int sumsRowid(sqlite3_vtab_cursor* c, sqlite3_int64* rowid) {
    *rowid = sqlite3_int64(atOf(c)) + 1;
    return SQLITE_OK;
}

// No xCreate: the tables exist by their module's name alone and cannot be made or dropped.
const sqlite3_module kSumsModule = {
    0,             nullptr,     sumsConnect, sumsBestIndex, sumsDisconnect, nullptr,   sumsOpen,
    sumsClose,     sumsFilter,  sumsNext,    sumsEof,       sumsColumn,     sumsRowid, nullptr,
    nullptr,       nullptr,     nullptr,     nullptr,       nullptr,        nullptr,   nullptr,
    nullptr,       nullptr,
};

// The sums of the connection, registering its two tables on the first call.
RankedSums& rankedSumsOf(sqlite3* db) {
    RankedSums* sums = nullptr;
    {
        const std::lock_guard lock(registryMutex());
        if (auto found = registry().find(db); found != registry().end()) sums = found->second;
    }
    if (!sums) {
        sums = new RankedSums;
        sums->db = db;
        // this table's module owns the sums: the engine destroys them when the connection closes, or now
        // when the registration fails
        if (sqlite3_create_module_v2(db, kProductSums, &kSumsModule, sums, forgetSums) != SQLITE_OK)
            throw db::lastEngineError(db);
        const std::lock_guard lock(registryMutex());
        registry().emplace(db, sums);
    }
    if (!sums->warehouseRegistered) {
        if (sqlite3_create_module_v2(db, kWarehouseSums, &kSumsModule, sums, nullptr) != SQLITE_OK)
            throw db::lastEngineError(db);
        sums->warehouseRegistered = true;
    }
    return *sums;
}

}  // namespace

RankingDatasets::RankingDatasets(db::Connection& c)
    : ADOQ_spxsph(&c, kAllWarehouses),
      ADOQ_spxsphX(&c, kOneWarehouse),
      ADOQ_khxsph(&c, kCustomers),
      rankingConnection_(c) {}

void RankingDatasets::OpenRanking(db::Dataset& ds, const QString& d1, const QString& d2, const QString& ckmc) {
    db::Connection& c = rankingConnection_;
    const bool oneWarehouse = &ds == &ADOQ_spxsphX;
    ds.close();
    if (&ds == &ADOQ_khxsph) {
        ds.param(QStringLiteral("d1"), d1).param(QStringLiteral("d2"), d2).open();
        return;
    }
    RankedSums& sums = rankedSumsOf(c.handle());
    std::vector<Ranked>& ranked = oneWarehouse ? sums.warehouse : sums.products;
    ranked.clear();

    Groups groups;
    db::Statement& lines = c.prepare(oneWarehouse ? kLinesOfWarehouse : kLines);
    lines.reset();
    lines.bind(QStringLiteral("d1"), d1);
    lines.bind(QStringLiteral("d2"), d2);
    if (oneWarehouse) lines.bind(QStringLiteral("ckmc"), ckmc);
    sqlite3_stmt* st = lines.handle();
    std::string key;
    try {
        while (lines.step()) {
            bool codeNull = false, nameNull = false;
            const std::string_view code = textAt(st, 0, codeNull);
            const std::string_view name = textAt(st, 1, nameNull);
            key.clear();
            appendKey(key, code, codeNull);
            appendKey(key, name, nameNull);
            bool added = false;
            Groups::Sums& g = groups.find(key, added);
            if (added) {
                groups.newest().code = textOf(code, codeNull);
                groups.newest().name = textOf(name, nameNull);
            }
            // as total() adds: a NULL reads 0
            g.quantity += sqlite3_column_double(st, 2);
            g.amount += sqlite3_column_double(st, 3);
        }
    } catch (...) {
        lines.reset();
        throw;
    }
    lines.reset();
    ranked = groups.ranked();

    if (oneWarehouse) ds.param(QStringLiteral("ckmc"), ckmc);
    ds.open();
}
