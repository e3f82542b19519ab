/*
 * Sets up ExpenseIncomeForm for income purely through constructor arguments, adding no behaviour
 * of its own.
 */
#include "accounts/srsz.h"

#include "accounts/cashbook.h"

TsrszForm::TsrszForm(QWidget* parent)
    : ExpenseIncomeForm({"srszForm", QStringLiteral("增加收入"), QStringLiteral("收入项目"), 2, QStringLiteral("收入金额："),
                         QStringLiteral("收款帐户："), cashbook::kIncomeEntry, 1},
                        parent) {}
