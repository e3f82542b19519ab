#include "data/loansale.h"

#include "data/money.h"
#include "db/value.h"

namespace {

// Whether `text` ends with `suffix` as stored: the writers trim the remark, so an empty remark leaves
// the suffix without its leading blank.
const QString kSuffixTest = QStringLiteral("substr(%1,-length(%2))=%2");

}  // namespace

bool IsLoanSale(db::Connection& c, const QString& number) {
    const QString sql =
        QStringLiteral("select 1 from [单据汇总] h join [单据明细] l on l.[单据号]=h.[单据号] "
                       "join [还货单明细] r on r.[客户名称]=h.[客户名称] and r.[还货日期]=h.[开单日期] "
                       "and r.[商品编号]=l.[商品编号] and r.[数量]=l.[数量] and r.[单价]=l.[单价] "
                       "and r.[总金额]=l.[总金额] "
                       "where h.[单据号]=:djh and h.[业务类型]='商品销售' and ") +
        kSuffixTest.arg(QStringLiteral("h.[备注]"), QStringLiteral(":xs")) + QStringLiteral(" and ") +
        kSuffixTest.arg(QStringLiteral("r.[备注]"), QStringLiteral(":hh")) +
        QStringLiteral(" and (select count(*) from [单据明细] where [单据号]=:djh)=1 limit 1");
    return c.readRow(sql, {{"djh", number.trimmed()},
                           {"xs", kLoanSaleSuffix.trimmed()},
                           {"hh", kLoanReturnSuffix.trimmed()}})
        .has_value();
}

void KeepLoanSaleTotals(db::Connection& c, const QString& origin, const std::vector<TradeLine>& returnLines) {
    if (origin.trimmed().isEmpty() || !IsLoanSale(c, origin)) return;
    const auto sold = ReadTradeLines(c, origin.trimmed());
    if (sold.empty()) return;
    // codes compare as the column does
    const QString soldCode = db::foldAscii(sold.front().productCode.trimmed());
    db::Transaction t(c);
    for (const TradeLine& l : returnLines) {
        const QString code = l.productCode.trimmed();
        if (db::foldAscii(code) != soldCode) continue;
        const auto p = c.readRow(QStringLiteral("select [销售总数],[销售总额] from [商品信息] where [商品编号]=:spbh"),
                                 {{"spbh", code}});
        if (!p) continue;
        // The return's lines are stored negated: their posting added them to the totals.
        c.execute(QStringLiteral("update [商品信息] set [销售总数]=:xszs,[销售总额]=:xsze where [商品编号]=:spbh"),
                  {{"xszs", MoneySub((*p)[0].toDouble(), l.quantity)},
                   {"xsze", MoneySub((*p)[1].toDouble(), l.amount)},
                   {"spbh", code}});
    }
    t.commit();
}
