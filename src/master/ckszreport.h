#pragma once
#include "master/partyreport.h"

// 仓库信息: the warehouse list as printed (no record count).
class TckszreportForm : public PartyReportForm {
    Q_OBJECT
public:
    explicit TckszreportForm(QWidget* parent = nullptr);
};
