#pragma once
#include "statistics/statisticslist.h"

// 业务员采购单据表: the supplier documents, with the sums of 应付金额 and 实付金额.
class TywycgdjreportForm : public StatisticsListForm {
    Q_OBJECT
public:
    explicit TywycgdjreportForm(QWidget* parent = nullptr);
};

// 业务员采购汇总表: by product and supplier, with the sums of quantity and amount.
class TywycghzreportForm : public StatisticsListForm {
    Q_OBJECT
public:
    explicit TywycghzreportForm(QWidget* parent = nullptr);
};

// 业务员采购商品明细表: every purchase and return line, A4 landscape.
class TywycgmxreportForm : public StatisticsListForm {
    Q_OBJECT
public:
    explicit TywycgmxreportForm(QWidget* parent = nullptr);
};
