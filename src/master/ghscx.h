/*
 * Declares the supplier query, whose behaviour comes entirely from PartyQueryForm.
 */
#pragma once
#include "master/partyquery.h"

// 供货商查询
class TghscxForm : public PartyQueryForm {
    Q_OBJECT
public:
    explicit TghscxForm(QWidget* parent = nullptr);
};
