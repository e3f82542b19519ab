/*
 * Sets up the shared movement dialog for money going out: outflow texts, kind and sign -1.
 */
#include "accounts/ck.h"

#include "accounts/cashbook.h"

TckForm::TckForm(QWidget* parent)
    : CashMoveForm({"ckForm", QStringLiteral("出款"), QStringLiteral("出款帐户："), QStringLiteral("出款金额："),
                    QStringLiteral("（出款：如借款、转款等款项支出的项目）"), cashbook::kCashOutKind, -1},
                   parent) {}
