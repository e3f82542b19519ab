#pragma once
#include "master/partyedit.h"

// 客户设置: one customer, new (with its opening receivable) or changed (its receivable untouched). Edit1 is
// 客户名称.
class TkhszsForm : public TradingPartyEditForm {
    Q_OBJECT
public:
    explicit TkhszsForm(QWidget* parent = nullptr);
};
