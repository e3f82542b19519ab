#include "data/ds_ranking.h"

#include <sqlite3.h>

#include <string>
#include <unordered_map>

#include "db/statement.h"

namespace {

// The lines are read once and summed in memory by code and name, as a grouping with the
// columns' NOCASE collation would: sorting a year's lines to group them cost far more than reading them.
// The sums go to a scratch table per dataset; the dataset joins the products to it and orders the rows.
const char* const kLines =
    "select l.[商品编号],l.[商品名称],l.[数量],l.[总金额] from [单据汇总] h join [单据明细] l on "
    "l.[单据号]=h.[单据号] where h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and "
    "h.[开单日期]>=:d1 and h.[开单日期]<=:d2";
const char* const kLinesOfWarehouse =
    "select l.[商品编号],l.[商品名称],l.[数量],l.[总金额] from [单据汇总] h join [单据明细] l on "
    "l.[单据号]=h.[单据号] where h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and "
    "h.[开单日期]>=:d1 and h.[开单日期]<=:d2 and h.[仓库名称]=:ckmc";

const QString kProductSums = QStringLiteral("[排行_商品]");
const QString kWarehouseSums = QStringLiteral("[排行_仓库]");

QString sumsTable(const QString& name) {
    return QStringLiteral("create temp table if not exists %1 ([商品编号] TEXT COLLATE NOCASE,[商品名称] TEXT "
                          "COLLATE NOCASE,[销售数量] REAL,[总销售额] REAL)")
        .arg(name);
}

const QString kAllWarehouses = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],p.[库存数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from temp.[排行_商品] s join [商品信息] p on "
    "p.[商品编号]=s.[商品编号] order by s.[销售数量] desc,s.[商品编号],s.[商品名称]");

const QString kOneWarehouse = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],k.[数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from temp.[排行_仓库] s join [商品信息] p on "
    "p.[商品编号]=s.[商品编号] join [商品库存] k on k.[商品编号]=s.[商品编号] and k.[收货仓库]=:ckmc "
    "order by s.[销售数量] desc,s.[商品编号],s.[商品名称]");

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

struct Group {
    Text code, name;   // the first line's texts
    double quantity = 0, amount = 0;
};

// One text column into the key: NULL apart from every text, ASCII letters folded as NOCASE folds them.
void appendKey(std::string& key, sqlite3_stmt* st, int column) {
    if (sqlite3_column_type(st, column) == SQLITE_NULL) {
        key += '\x01';
        return;
    }
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, column));
    const int n = sqlite3_column_bytes(st, column);
    key += '\x02';
    for (int i = 0; i < n; ++i) {
        const char ch = text[i];
        key += (ch >= 'A' && ch <= 'Z') ? char(ch - 'A' + 'a') : ch;
    }
    key += '\0';
}

Text textOf(sqlite3_stmt* st, int column) {
    if (sqlite3_column_type(st, column) == SQLITE_NULL) return {};
    return {false, std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                               size_t(sqlite3_column_bytes(st, column)))};
}

void bindText(sqlite3_stmt* st, int position, const Text& t) {
    if (t.null)
        sqlite3_bind_null(st, position);
    else
        sqlite3_bind_text(st, position, t.bytes.data(), int(t.bytes.size()), SQLITE_STATIC);
}

// Adds a number as total() does: NULL counts nothing.
void add(double& sum, sqlite3_stmt* st, int column) {
    if (sqlite3_column_type(st, column) != SQLITE_NULL) sum += sqlite3_column_double(st, column);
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
    const QString& table = oneWarehouse ? kWarehouseSums : kProductSums;
    ds.close();
    if (&ds == &ADOQ_khxsph) {
        ds.param(QStringLiteral("d1"), d1).param(QStringLiteral("d2"), d2).open();
        return;
    }

    std::unordered_map<std::string, Group> groups;
    groups.reserve(4096);
    db::Statement& lines = c.prepare(oneWarehouse ? kLinesOfWarehouse : kLines);
    lines.reset();
    lines.bind(QStringLiteral("d1"), d1);
    lines.bind(QStringLiteral("d2"), d2);
    if (oneWarehouse) lines.bind(QStringLiteral("ckmc"), ckmc);
    sqlite3_stmt* st = lines.handle();
    std::string key;
    try {
        while (lines.step()) {
            key.clear();
            appendKey(key, st, 0);
            appendKey(key, st, 1);
            auto [it, added] = groups.try_emplace(key);
            Group& g = it->second;
            if (added) {
                g.code = textOf(st, 0);
                g.name = textOf(st, 1);
            }
            add(g.quantity, st, 2);
            add(g.amount, st, 3);
        }
    } catch (...) {
        lines.reset();
        throw;
    }
    lines.reset();

    db::Transaction t(c);
    c.exec(sumsTable(table));
    c.exec(QStringLiteral("delete from temp.%1").arg(table));
    db::Statement& put = c.prepare(QStringLiteral("insert into temp.%1 values(?,?,?,?)").arg(table));
    sqlite3_stmt* row = put.handle();
    try {
        for (const auto& [k, g] : groups) {
            put.reset();
            bindText(row, 1, g.code);
            bindText(row, 2, g.name);
            sqlite3_bind_double(row, 3, g.quantity);
            sqlite3_bind_double(row, 4, g.amount);
            put.step();
        }
    } catch (...) {
        put.reset();
        throw;
    }
    put.reset();
    t.commit();

    if (oneWarehouse) ds.param(QStringLiteral("ckmc"), ckmc);
    ds.open();
}
