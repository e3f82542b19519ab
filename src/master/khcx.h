/*
 * Declares the customer query, whose behaviour comes entirely from PartyQueryForm.
 */
#pragma once
#include "master/partyquery.h"

// 客户查询
class TkhcxForm : public PartyQueryForm {
    Q_OBJECT
public:
    explicit TkhcxForm(QWidget* parent = nullptr);
};
