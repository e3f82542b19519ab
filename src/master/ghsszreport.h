#pragma once
#include "master/partyreport.h"

// 供货商信息: the supplier list as printed, with its record count.
class TghsszreportForm : public PartyReportForm {
    Q_OBJECT
public:
    explicit TghsszreportForm(QWidget* parent = nullptr);
};
