#pragma once
#include "statistics/statisticslist.h"

// 业务员业绩统计: one line per salesperson under a two-row heading ("销售商品往来金额" over the three sales
// figures, "结帐金额" over the two collected ones, "业务员提成" over the commission), with six sums.
class TywyyjreportForm : public StatisticsListForm {
    Q_OBJECT
public:
    explicit TywyyjreportForm(QWidget* parent = nullptr);
};

// 业务员业绩明细（name）: one salesperson's customers with three sums.
class TywyyjmxreportForm : public StatisticsListForm {
    Q_OBJECT
public:
    explicit TywyyjmxreportForm(QWidget* parent = nullptr);
};
