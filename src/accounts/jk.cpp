/*
 * Sets up the shared cash move dialog for incoming money: sign 1 and the 进款 captions.
 */
#include "accounts/jk.h"

#include "accounts/cashbook.h"

TjkForm::TjkForm(QWidget* parent)
    : CashMoveForm({"jkForm", QStringLiteral("进款"), QStringLiteral("进款帐户："), QStringLiteral("进款金额："),
                    QStringLiteral("（进款：如还款、转款等款项收入的项目）"), cashbook::kCashInKind, 1},
                   parent) {}
