/*
 * Picks the print routine for a stored document from the first two characters of its number and
 * passes the number on unchanged. The result tells whether the prefix is known, not whether the
 * document was found.
 */
#include "stockquery/ledgerdocument.h"

#include "production/lltlreport.h"
#include "production/scjgreport.h"
#include "purchasing/cgjhreport.h"
#include "sales/spxsreport.h"
#include "stockdocs/bsbyreport.h"

bool ShowLedgerDocument(const QString& number) {
    // Upper-casing lets "cj0001" match CJ. A number shorter than two characters matches no branch
    // and gives false.
    const QString prefix = number.left(2).toUpper();
    using Kind = TradePrintout::Kind;
    if (prefix == QLatin1String("CJ")) PrintStoredTradeDocument(Kind::PurchaseReceipt, number);
    else if (prefix == QLatin1String("CT")) PrintStoredTradeDocument(Kind::PurchaseReturn, number);
    else if (prefix == QLatin1String("XS")) PrintStoredSale(number);
    else if (prefix == QLatin1String("XT")) PrintStoredTradeDocument(Kind::CustomerReturn, number);
    else if (prefix == QLatin1String("DB")) PrintStoredMovementSlip(MovementSlipKind::Transfer, number);
    else if (prefix == QLatin1String("LT")) PrintStoredMovementSlip(MovementSlipKind::Requisition, number);
    else if (prefix == QLatin1String("BS")) PrintStoredWriteOff(StockKind::Loss, number);
    else if (prefix == QLatin1String("BY")) PrintStoredWriteOff(StockKind::Overflow, number);
    else if (prefix == QLatin1String("JG")) PrintStoredProductionOrder(number);
    else return false;
    return true;
}
