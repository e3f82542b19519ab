/*
 * Reads one party's balance by its 编号 and decides whether it still counts as open.
 */
#include "master/partybalance.h"

#include <cmath>

#include "data/korvexsDM.h"

namespace party {

bool hasOpenBalance(const QString& table, const QString& balanceColumn, qint64 id) {
    const QVariant balance = korvexsDMForm().mainADOC.scalar(
        QStringLiteral("select [%1] from [%2] where [编号]=:bh").arg(balanceColumn, table), {{QStringLiteral("bh"), id}});
    // The sign does not matter: -0.01 is open, 0.004 is settled. A null balance converts to 0 and
    // is settled.
    return std::fabs(balance.toDouble()) >= 0.005;
}

}  // namespace party
