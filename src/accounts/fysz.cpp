/*
 * Sets up the shared entry dialog for expenses: item kind 1 and sign -1, so 50 is posted as -50.
 */
#include "accounts/fysz.h"

#include "accounts/cashbook.h"

TfyszForm::TfyszForm(QWidget* parent)
    : ExpenseIncomeForm({"fyszForm", QStringLiteral("增加费用"), QStringLiteral("费用项目"), 1, QStringLiteral("费用金额："),
                         QStringLiteral("付款帐户："), cashbook::kExpenseEntry, -1},
                        parent) {}
