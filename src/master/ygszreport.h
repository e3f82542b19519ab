#pragma once
#include "master/partyreport.h"

// 员工信息: the employee list as printed, with its record count.
class TygszreportForm : public PartyReportForm {
    Q_OBJECT
public:
    explicit TygszreportForm(QWidget* parent = nullptr);
};
