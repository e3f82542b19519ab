#pragma once
#include "accounts/cashmove.h"

// 进款: money put into one account (a loan repaid, a transfer from outside ...).
class TjkForm : public CashMoveForm {
    Q_OBJECT
public:
    explicit TjkForm(QWidget* parent = nullptr);
};
