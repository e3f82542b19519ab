#pragma once
#include "master/partyedit.h"

// 供货商设置: one supplier, new (with its opening payable) or changed (its payable untouched). Edit1 is
// 供货商名称.
class TghsszsForm : public TradingPartyEditForm {
    Q_OBJECT
public:
    explicit TghsszsForm(QWidget* parent = nullptr);
};
