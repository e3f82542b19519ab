#include "statistics/performance.h"

#include <QHash>
#include <QVariant>
#include <sqlite3.h>

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "db/connection.h"
#include "db/nocase.h"
#include "db/statement.h"

namespace {

struct Figures {
    double sales = 0, returns = 0, paid = 0, unpaid = 0, commission = 0;
};

// Handlers compare as the columns do: ASCII letters alone case-blind ("Émile" and "émile" are two people).
QString key(const QString& name) { return db::foldAscii(name); }

// Product codes compare as their column does, ASCII letters alone case-blind; being unique so, each
// folded code is one product.
void foldInto(std::string& out, const char* text, int length) {
    out.clear();
    db::appendFoldedAscii(out, std::string_view(text, size_t(length)));
}

// A column as Statement::value(column).toDouble() reads it, through the engine's calls alone: a
// rebuild reads tens of thousands of rows, and a QVariant and a QString for each cost more than the rest.
double numberAt(sqlite3_stmt* st, int column) {
    switch (sqlite3_column_type(st, column)) {
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: return sqlite3_column_double(st, column);
    case SQLITE_TEXT:
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, column)),
                                          sqlite3_column_bytes(st, column)))
            .toDouble();
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, column)),
                                   sqlite3_column_bytes(st, column)))
            .toDouble();
    default: return 0;
    }
}

// Every row of a select through the statement cache, the statement left reset.
template <class F>
void forEachRow(db::Connection& c, const char* sql, const db::Params& params, F each) {
    db::Statement& st = c.prepare(sql);
    st.reset();
    st.bindAll(params);
    while (st.step()) each(st);
    st.reset();
}

}  // namespace

void RebuildSalespersonPerformance(db::Connection& c, const QString& from, const QString& to, const QString& person) {
    const db::Params period = {{"time1", from}, {"time2", to}};
    QHash<QString, Figures> byHandler;
    // the header sums per handler
    forEachRow(c, "select [经办人],"
                  "total(case when [业务类型]='商品销售' and [状态]='已审核' then [应付金额] end),"
                  "total(case when [业务类型]='销售退货' then [应付金额] end),"
                  "total(case when [客户对象]=2 and [状态]='已审核' then [实付金额] end),"
                  "total(case when [客户对象]=2 and [状态]='已审核' then [应付金额]-[实付金额] end) "
                  "from [单据汇总] where [开单日期]>=:time1 and [开单日期]<=:time2 "
                  "and [经办人] is not null group by [经办人]",
               period, [&](db::Statement& row) {
                   Figures& f = byHandler[key(row.value(0).toString())];
                   f.sales += row.value(1).toDouble();
                   f.returns -= row.value(2).toDouble();
                   f.paid += row.value(3).toDouble();
                   f.unpaid += row.value(4).toDouble();
               });
    // the commission: every line of the handler's audited sales and returns at its product's present rate,
    // summed here over the lines read once against the rates read once; a product lookup per line in the
    // join cost more than everything else of the rebuild
    std::unordered_map<std::string, double> rates;
    rates.reserve(32768);
    std::string code;
    forEachRow(c, "select [商品编号],[提成金额] from [商品信息]", {}, [&](db::Statement& row) {
        sqlite3_stmt* st = row.handle();
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        foldInto(code, text ? text : "", sqlite3_column_bytes(st, 0));
        rates[code] = numberAt(st, 1);
    });
    std::string handler;
    double* commission = nullptr;
    forEachRow(c, "select h.[经办人],d.[商品编号],d.[数量] from [单据汇总] h,[单据明细] d "
                  "where h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and h.[开单日期]>=:time1 "
                  "and h.[开单日期]<=:time2 and d.[单据号]=h.[单据号]",
               period, [&](db::Statement& row) {
                   sqlite3_stmt* st = row.handle();
                   const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
                   if (!text && sqlite3_column_type(st, 1) == SQLITE_NULL) return;   // a line without a product
                   foldInto(code, text ? text : "", sqlite3_column_bytes(st, 1));
                   const auto rate = rates.find(code);
                   if (rate == rates.end()) return;   // its product is gone
                   // the lines of one document come together: the handler is looked up when it changes
                   const auto* name = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
                   const std::string_view person(name ? name : "", name ? size_t(sqlite3_column_bytes(st, 0)) : 0);
                   if (!commission || person != handler) {
                       handler.assign(person);
                       commission = &byHandler[key(QString::fromUtf8(handler.data(), qsizetype(handler.size())))]
                                         .commission;
                   }
                   *commission += numberAt(st, 2) * rate->second;
               });

    std::vector<QString> employees;
    forEachRow(c, "select [员工姓名] from [员工信息] order by [编号]", {}, [&](db::Statement& row) {
        const QString name = row.value(0).toString();
        if (person.isEmpty() || key(name) == key(person)) employees.push_back(name);
    });

    db::Transaction t(c);
    c.exec("delete from [业务员业绩]");
    for (const QString& name : employees) {
        const Figures f = byHandler.value(key(name));
        c.exec("insert into [业务员业绩] ([业务员名称],[销售金额],[退货金额],[合计金额],[已回收金额],[未回收金额],[提成金额]) "
               "values(:n,:s,:r,:t,:p,:u,:k)",
               {{"n", name}, {"s", f.sales}, {"r", f.returns}, {"t", f.sales - f.returns}, {"p", f.paid},
                {"u", f.unpaid}, {"k", f.commission}});
    }
    t.commit();
}
