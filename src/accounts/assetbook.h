#pragma once
#include <QString>

#include "db/connection.h"

// The writes and sums of 固定资产: one running amount made of an opening row, increases and decreases.
// Nothing here touches an account, a movement or a party. Each write is one transaction; a failure
// throws db::Error and leaves the table as it was.
namespace assetbook {

inline const QString kOpeningKind = QStringLiteral("期初资产");
inline const QString kIncreaseKind = QStringLiteral("资产增加");
inline const QString kDecreaseKind = QStringLiteral("资产减少");

// Whether any increase or decrease exists (the opening is fixed from then on).
bool HasMovements(db::Connection& c);

struct Opening {
    bool exists = false;
    double amount = 0;
    QString remark;
};
// The first opening row, or exists false.
Opening ReadOpening(db::Connection& c);

// The sum of every row (the opening, the increases and the negative decreases), exact to the cent.
double AssetTotal(db::Connection& c);

// The opening amount: inserted when there is none, else every opening row changed (date, amount,
// remark; the handler kept). Refused with db::Error once an increase or decrease exists.
void SetOpening(db::Connection& c, double amount, const QString& remark, const QString& date);

// An increase (amount positive) or a decrease (amount negative) of `kind`.
void PostAssetMovement(db::Connection& c, const QString& kind, double amount, const QString& handler,
                       const QString& remark, const QString& date);

}  // namespace assetbook
