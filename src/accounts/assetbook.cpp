/*
 * Keeps the fixed asset book in one table, where the opening amount, increases and decreases are
 * rows told apart by 类型. The opening can be set or changed only until the first movement is
 * posted; from then on SetOpening refuses. The total adds up the rows whatever their kind, so the
 * sign of each stored amount decides its effect.
 */
#include "accounts/assetbook.h"

#include "db/error.h"

namespace assetbook {

bool HasMovements(db::Connection& c) {
    return c.readRow(QStringLiteral("select 1 from [固定资产] where [类型]=:zj or [类型]=:js limit 1"),
                     {{"zj", kIncreaseKind}, {"js", kDecreaseKind}})
        .has_value();
}

// With several opening rows the one with the lowest 编号 counts. Without a row the default Opening
// is returned, and SetOpening reads its exists flag to choose between insert and update.
Opening ReadOpening(db::Connection& c) {
    const auto row = c.readRow(
        QStringLiteral("select [金额],[附加说明] from [固定资产] where [类型]=:qc order by [编号] limit 1"),
        {{"qc", kOpeningKind}});
    if (!row) return {};
    return {true, (*row)[0].toDouble(), (*row)[1].toString()};
}

// 0.1 and 0.2 become 10 + 20 = 30 and then 0.3. An empty table sums to null, which coalesce turns
// into 0.
double AssetTotal(db::Connection& c) {
    // Whole cents summed as integers: exact, and the division gives the double nearest the decimal.
    return c.scalar(QStringLiteral("select coalesce(sum(cast(round([金额]*100) as integer)),0)/100.0 from [固定资产]"))
        .toDouble();
}

void SetOpening(db::Connection& c, double amount, const QString& remark, const QString& date) {
    db::Transaction t(c);
    // Checked inside the transaction that writes, and the throw leaves before commit.
    if (HasMovements(c)) throw db::Error(QStringLiteral("固定资产已经存在资产增加或减少，不能再建期初帐！"));
    if (ReadOpening(c).exists)
        c.execute(QStringLiteral("update [固定资产] set [发生日期]=:rq,[金额]=:je,[附加说明]=:fjsm where [类型]=:qc"),
                  {{"rq", date}, {"je", amount}, {"fjsm", remark}, {"qc", kOpeningKind}});
    else
        c.execute(QStringLiteral("insert into [固定资产] ([发生日期],[类型],[金额],[经办人],[附加说明]) "
                                 "values(:rq,:qc,:je,'',:fjsm)"),
                  {{"rq", date}, {"qc", kOpeningKind}, {"je", amount}, {"fjsm", remark}});
    t.commit();
}

// The amount is stored as given, so a decrease must arrive negative to lower AssetTotal. The kind
// must be kIncreaseKind or kDecreaseKind, or HasMovements will not see the row.
void PostAssetMovement(db::Connection& c, const QString& kind, double amount, const QString& handler,
                       const QString& remark, const QString& date) {
    db::Transaction t(c);
    c.execute(QStringLiteral("insert into [固定资产] ([发生日期],[类型],[金额],[经办人],[附加说明]) "
                             "values(:rq,:lx,:je,:jbr,:fjsm)"),
              {{"rq", date}, {"lx", kind}, {"je", amount}, {"jbr", handler}, {"fjsm", remark}});
    t.commit();
}

}  // namespace assetbook
