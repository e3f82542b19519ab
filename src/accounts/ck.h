#pragma once
#include "accounts/cashmove.h"

// 出款: money taken out of one account (a loan given, a transfer to outside ...).
class TckForm : public CashMoveForm {
    Q_OBJECT
public:
    explicit TckForm(QWidget* parent = nullptr);
};
