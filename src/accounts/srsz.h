#pragma once
#include "accounts/fysrform.h"

// 增加收入: income of one item type, taken into an account.
class TsrszForm : public ExpenseIncomeForm {
    Q_OBJECT
public:
    explicit TsrszForm(QWidget* parent = nullptr);
};
