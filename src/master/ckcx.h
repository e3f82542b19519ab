/*
 * Declares the warehouse query window; its behaviour comes from PartyQueryForm.
 */
#pragma once
#include "master/partyquery.h"

// 仓库查询
class TckcxForm : public PartyQueryForm {
    Q_OBJECT
public:
    explicit TckcxForm(QWidget* parent = nullptr);
};
