/*
 * Declares the employee query window, which adds only a constructor.
 */
#pragma once
#include "master/partyquery.h"

// 员工查询
class TygcxForm : public PartyQueryForm {
    Q_OBJECT
public:
    explicit TygcxForm(QWidget* parent = nullptr);
};
