#pragma once
#include "accounts/fysrform.h"

// 增加费用: an expense of one item type, paid out of an account.
class TfyszForm : public ExpenseIncomeForm {
    Q_OBJECT
public:
    explicit TfyszForm(QWidget* parent = nullptr);
};
