/*
 * Fills the tables behind the party balances, the operating statement and the balance sheet from
 * the live tables. The party balances are copied by SQL alone. The other two work out their
 * figures with figure, collect Line records in a vector and pass them to writeLines, so the order
 * of the push_back calls is the order of the printed lines. Deleting, reading and inserting all
 * happen before the one commit.
 */
#include "accounts/statements.h"

#include <vector>

#include "data/money.h"
#include "db/statement.h"

namespace statements {

namespace {

using money::Decimal;

// A figure rounded to the cent; sums of many products of decimals come back from SQL as doubles.
Decimal cents(double v) { return Decimal::fromDouble(v).rounded(2); }

// Whole cents of a money column summed as integers: exact, whatever the number of rows.
QString centsSum(const QString& expr) {
    // Amounts 0.10 and 0.20 become 10 and 20, add up to 30 and come back as 0.3. Dividing by 100.0
    // rather than 100 keeps the cents that an integer division would drop, and coalesce turns the
    // null sum of no rows into 0.
    return QStringLiteral("coalesce(sum(cast(round(%1*100) as integer)),0)/100.0").arg(expr);
}

// Runs a query for a single value and rounds it to the cent before it enters any total, so totals
// are built from the same figures that are printed.
Decimal figure(db::Connection& c, const QString& sql, const db::Params& params = {}) {
    return cents(c.scalar(sql, params).toDouble());
}

struct Line {
    QString name;
    Decimal first;
    Decimal second;
};

// Opens no transaction itself; both callers hold one around it.
void writeLines(db::Connection& c, const QString& insert, const std::vector<Line>& lines, bool twoFigures) {
    for (const Line& l : lines) {
        db::Params p{{"kmmc", l.name}, {"je1", l.first.toDouble()}};
        // je2 is bound only for the insert that names it; the balance sheet's statement has no
        // such parameter.
        if (twoFigures) p.push_back({"je2", l.second.toDouble()});
        c.execute(insert, p);
    }
}

struct ItemLine {
    QString name;
    Decimal period;
    Decimal all;
};

// The types of one list in table order with the sums of their entries of that kind.
std::vector<ItemLine> itemLines(db::Connection& c, const QString& table, const QString& kind, const QString& from,
                                const QString& to) {
    // The sums are subqueries, so a type without entries still yields a row, with 0 in both. The
    // table name goes in as text because SQL cannot bind an identifier; the kind and dates are
    // bound.
    const QString sql = QStringLiteral(
                            "select t.[类型名称], "
                            "(select %2 from [费用收入] e where e.[项目名称]=t.[类型名称] and e.[项目类型]=:xmlx "
                            "and e.[日期]>=:time1 and e.[日期]<=:time2), "
                            "(select %2 from [费用收入] e where e.[项目名称]=t.[类型名称] and e.[项目类型]=:xmlx) "
                            "from [%1] t order by t.[编号]")
                            .arg(table, centsSum(QStringLiteral("e.[金额]")));
    // prepare returns a reference, so the statement outlives this call. It is reset before binding
    // to drop any earlier run and again after reading so that it does not stay open.
    db::Statement& s = c.prepare(sql);
    s.reset();
    s.bindAll({{"xmlx", kind}, {"time1", from}, {"time2", to}});
    std::vector<ItemLine> out;
    while (s.step()) out.push_back({s.value(0).toString(), cents(s.value(1).toDouble()), cents(s.value(2).toDouble())});
    s.reset();
    return out;
}

}  // namespace

void RebuildPartyBalances(db::Connection& c) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [应收应付汇总]"));
    // Each side writes 0 in the other side's column, and a null balance becomes 0.
    c.execute(QStringLiteral("insert into [应收应付汇总] ([往来单位],[单位类型],[我方应收金额],[我方应付金额]) "
                             "select [供货商名称],:lx,0,coalesce([我方应付金额],0) from [供货商] order by [编号]"),
              {{"lx", kSupplierSide}});
    c.execute(QStringLiteral("insert into [应收应付汇总] ([往来单位],[单位类型],[我方应收金额],[我方应付金额]) "
                             "select [客户名称],:lx,coalesce([我方应收金额],0),0 from [客户] order by [编号]"),
              {{"lx", kCustomerSide}});
    t.commit();
}

void RebuildOperatingStatement(db::Connection& c, const QString& from, const QString& to) {
    const db::Params period{{"time1", from}, {"time2", to}};
    // Both dates are inclusive, and they must be written in the same form as the stored ones to
    // compare properly. The fragment relies on the alias h in the query it is appended to.
    const QString headers = QStringLiteral(
        " where h.[业务类型] in ('商品销售','销售退货') and h.[状态]='已审核' "
        "and h.[开单日期]>=:time1 and h.[开单日期]<=:time2");
    // Used alone this sums entries of all dates; with inPeriod appended it is limited to the
    // period and needs the two date parameters as well.
    const QString entries = QStringLiteral("select %1 from [费用收入] where [项目类型]=:xmlx")
                                .arg(centsSum(QStringLiteral("[金额]")));
    const QString inPeriod = QStringLiteral(" and [日期]>=:time1 and [日期]<=:time2");
    const db::Params incomePeriod{{"xmlx", QStringLiteral("收入")}, {"time1", from}, {"time2", to}};
    const db::Params expensePeriod{{"xmlx", QStringLiteral("费用")}, {"time1", from}, {"time2", to}};

    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [经营情况]"));
    // The period: sales and returns with their cost at today's 成本价, the entries of each kind.
    const Decimal S = figure(c, QStringLiteral("select ") + centsSum(QStringLiteral("h.[应付金额]")) +
                                    QStringLiteral(" from [单据汇总] h") + headers,
                             period);
    // Quantity times cost can hold fractions of a cent, so the products are added unrounded and
    // only the total is rounded: three lines of 0.333 give 0.999, then 1.00. The inner joins count
    // only detail lines whose product is in 商品信息.
    const Decimal K = figure(c,
                             QStringLiteral("select total(m.[数量]*p.[成本价]) from [单据汇总] h "
                                            "join [单据明细] m on m.[单据号]=h.[单据号] "
                                            "join [商品信息] p on p.[商品编号]=m.[商品编号]") +
                                 headers,
                             period);
    const Decimal I = figure(c, entries + inPeriod, incomePeriod);
    // The sign is turned so that an expense sum of -30 becomes 30, which adds to the expense group
    // and is subtracted from the profit.
    const Decimal X = -figure(c, entries + inPeriod, expensePeriod);
    // All time: the products' running totals, every entry whatever its date.
    const Decimal Sa = figure(c, QStringLiteral("select ") + centsSum(QStringLiteral("[销售总额]")) +
                                     QStringLiteral(" from [商品信息]"));
    const Decimal Ka = figure(c, QStringLiteral("select total([销售总数]*[成本价]) from [商品信息]"));
    const Decimal Ia = figure(c, entries, {{"xmlx", QStringLiteral("收入")}});
    const Decimal Xa = -figure(c, entries, {{"xmlx", QStringLiteral("费用")}});

    std::vector<Line> lines;
    // With S = 1000, I = 50, K = 600 and X = 100 the income group shows 1050, the expense group
    // 700 and the profit 350.
    lines.push_back({kIncomeGroup, S + I, Sa + Ia});
    lines.push_back({kSalesLine, S, Sa});
    lines.push_back({kOtherIncomeLine, I, Ia});
    // The test looks at the all-time sum, so a type with nothing in the period but an earlier
    // balance still gets a line, showing 0 for the period.
    for (const ItemLine& l : itemLines(c, QStringLiteral("收入项目"), QStringLiteral("收入"), from, to))
        if (!l.all.isZero()) lines.push_back({QStringLiteral("    ") + l.name, l.period, l.all});
    lines.push_back({kExpenseGroup, K + X, Ka + Xa});
    lines.push_back({kCostLine, K, Ka});
    lines.push_back({kOtherExpenseLine, X, Xa});
    // Negated like X, so the item lines have the same sign as the line above them.
    for (const ItemLine& l : itemLines(c, QStringLiteral("费用项目"), QStringLiteral("费用"), from, to))
        if (!l.all.isZero()) lines.push_back({QStringLiteral("    ") + l.name, -l.period, -l.all});
    lines.push_back({kProfitGroup, S + I - K - X, Sa + Ia - Ka - Xa});
    writeLines(c, QStringLiteral("insert into [经营情况] ([科目名称],[发生金额],[累计金额]) values(:kmmc,:je1,:je2)"),
               lines, true);
    t.commit();
}

void RebuildBalanceSheet(db::Connection& c) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [资产负债]"));
    // Stock value is rounded once, after adding, since quantity times cost may not come out in
    // whole cents.
    const Decimal A = figure(c, QStringLiteral("select total([库存数量]*[成本价]) from [商品信息]"));
    const Decimal F = figure(c, QStringLiteral("select ") + centsSum(QStringLiteral("[金额]")) +
                                    QStringLiteral(" from [固定资产]"));
    Decimal C;
    Decimal B;
    std::vector<Line> banks;
    db::Statement& s = c.prepare(QStringLiteral("select [现金及银行],[累计余额] from [帐户信息] order by [编号]"));
    s.reset();
    while (s.step()) {
        const QString name = s.value(0).toString();
        const Decimal balance = cents(s.value(1).toDouble());
        // The name alone separates cash from banks: every other account adds to B and gets its own
        // line.
        if (name == kCashAccount) {
            C = C + balance;
        } else {
            B = B + balance;
            // Kept aside because the total of all banks is printed above the single banks and is
            // known only after the loop.
            banks.push_back({QStringLiteral("    ") + name, balance, {}});
        }
    }
    s.reset();
    const Decimal R = figure(c, QStringLiteral("select ") + centsSum(QStringLiteral("[我方应收金额]")) +
                                    QStringLiteral(" from [客户]"));
    const Decimal P = figure(c, QStringLiteral("select ") + centsSum(QStringLiteral("[我方应付金额]")) +
                                    QStringLiteral(" from [供货商]"));

    std::vector<Line> lines;
    // For A = 500, F = 200, C = 100, B = 300 and R = 50 this shows 1150. The bank lines are not
    // added again, as B already contains them.
    lines.push_back({kAssetsGroup, A + F + C + B + R, {}});
    lines.push_back({QStringLiteral("  库存商品总值"), A, {}});
    lines.push_back({QStringLiteral("  固定资产总值"), F, {}});
    lines.push_back({QStringLiteral("  ") + kCashAccount, C, {}});
    lines.push_back({QStringLiteral("  全部银行合计"), B, {}});
    lines.insert(lines.end(), banks.begin(), banks.end());
    lines.push_back({QStringLiteral("  应收款合计"), R, {}});
    // Supplier debts are the only liability counted, so the group and its one line show the same
    // figure.
    lines.push_back({kLiabilitiesGroup, P, {}});
    lines.push_back({QStringLiteral("  应付款合计"), P, {}});
    writeLines(c, QStringLiteral("insert into [资产负债] ([科目名称],[期末金额]) values(:kmmc,:je1)"), lines, false);
    t.commit();
}

}  // namespace statements
