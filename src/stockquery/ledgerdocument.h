#pragma once
#include <QString>

// The document behind a ledger row, by the prefix of its number, previewed again on its family's form:
// CJ, CT and XT on the purchase form (returns negated back), XS on the sales form, DB and LT on the
// requisition slip, BS and BY on the loss slip, JG on the production order. A number whose header is gone
// previews its lines with the header fields empty. False, and nothing shown, for any other prefix (CF and
// KB included until the split and bundle slip exists).
bool ShowLedgerDocument(const QString& number);
