#pragma once
#include "master/partyreport.h"

// 客户信息: the customer list as printed, with its record count.
class TkhszreportForm : public PartyReportForm {
    Q_OBJECT
public:
    explicit TkhszreportForm(QWidget* parent = nullptr);
};
