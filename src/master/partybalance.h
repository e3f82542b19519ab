#pragma once
#include <QString>

namespace party {

// Whether the party row `id` of a supplier or customer table owes or is owed anything, read from the
// table itself (not from a list that may be stale). Money below half a cent counts as settled.
// `table` and `balanceColumn` are this program's own names, never input.
bool hasOpenBalance(const QString& table, const QString& balanceColumn, qint64 id);

}  // namespace party
