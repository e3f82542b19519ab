#pragma once
#include "statistics/statisticslist.h"

// 业务员销售单据表: the documents of the salesperson sales statistics, with the sums of 应收金额 and 实收金额.
class TywyxsdjreportForm : public StatisticsListForm {
    Q_OBJECT
public:
    explicit TywyxsdjreportForm(QWidget* parent = nullptr);
};

// 商品销售汇总表: the sales summary by product, with the sums of quantity, amount, profit and stock.
class TywyxshzreportForm : public StatisticsListForm {
    Q_OBJECT
public:
    explicit TywyxshzreportForm(QWidget* parent = nullptr);
};
