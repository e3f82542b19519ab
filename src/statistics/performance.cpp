#include "statistics/performance.h"

#include <QHash>
#include <vector>

#include "db/connection.h"
#include "db/statement.h"

namespace {

struct Figures {
    double sales = 0, returns = 0, paid = 0, unpaid = 0, commission = 0;
};

// Handlers compare as the columns do: ASCII letters case-blind.
QString key(const QString& name) { return name.toLower(); }

// Product codes compare as their column does: ASCII letters alone case-blind.
QString asciiFolded(QString code) {
    for (QChar& ch : code)
        if (ch >= u'A' && ch <= u'Z') ch = QChar(ch.unicode() + 32);
    return code;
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
    QHash<QString, double> rates, foldedRates;
    forEachRow(c, "select [商品编号],[提成金额] from [商品信息]", {}, [&](db::Statement& row) {
        const QString code = row.value(0).toString();
        rates.insert(code, row.value(1).toDouble());
        foldedRates.insert(asciiFolded(code), row.value(1).toDouble());
    });
    QString handler;
    double* commission = nullptr;
    forEachRow(c, "select h.[经办人],d.[商品编号],d.[数量] from [单据汇总] h,[单据明细] d "
                  "where h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and h.[开单日期]>=:time1 "
                  "and h.[开单日期]<=:time2 and d.[单据号]=h.[单据号]",
               period, [&](db::Statement& row) {
                   const QVariant code = row.value(1);
                   if (code.isNull()) return;   // a line without a product joins none
                   const QString text = code.toString();
                   auto rate = rates.constFind(text);
                   if (rate == rates.cend()) {
                       rate = foldedRates.constFind(asciiFolded(text));
                       if (rate == foldedRates.cend()) return;   // its product is gone
                   }
                   const QString name = row.value(0).toString();
                   if (!commission || name != handler) {
                       handler = name;
                       commission = &byHandler[key(name)].commission;
                   }
                   *commission += row.value(2).toDouble() * rate.value();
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
