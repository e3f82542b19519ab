#pragma once
#include <QString>
#include <QWidget>
#include <memory>
#include <vector>

#include "report/listreport.h"

namespace db {
class Dataset;
}

// The printed lists of the accounts windows' statistics and summary tabs: A4 portrait boxed lists
// (report::ListReport), each made once and retitled and rebound at every print, so one side's print
// leaves nothing in the other's.
class StatisticsReportForm : public QWidget {
    Q_OBJECT
public:
    StatisticsReportForm(const QString& caption, std::vector<report::ListColumn> columns,
                         const std::vector<report::ListGroup>& groups = {}, QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Title, the "查询日期：" heading, the print time and the count set; the report bound to `rows` as filtered.
    std::shared_ptr<const report::Document> Render(const QString& title, const QString& heading, const db::Dataset& rows);
};

// 供货商退货汇总表 / 客户退货汇总表.
class TghsthhzreportForm : public StatisticsReportForm {
    Q_OBJECT
public:
    explicit TghsthhzreportForm(QWidget* parent = nullptr);
};

// 供货商退货明细表 / 客户退货明细表: the last column's heading and field name the side's party.
class TghsthmxreportForm : public StatisticsReportForm {
    Q_OBJECT
public:
    explicit TghsthmxreportForm(QWidget* parent = nullptr);
    std::shared_ptr<const report::Document> Render(const QString& title, const QString& heading,
                                                   const QString& partyColumn, const db::Dataset& rows);
};

// 客户消费汇总表.
class TspxshzreportForm : public StatisticsReportForm {
    Q_OBJECT
public:
    explicit TspxshzreportForm(QWidget* parent = nullptr);
};

// 客户消费明细表, with the profit sum.
class TspxsmxreportForm : public StatisticsReportForm {
    Q_OBJECT
public:
    explicit TspxsmxreportForm(QWidget* parent = nullptr);
};

// 供货商财务表 and 客户财务表: the two-row headings and the six sums.
class TghscwreportForm : public StatisticsReportForm {
    Q_OBJECT
public:
    explicit TghscwreportForm(QWidget* parent = nullptr);
};
class TkhcwreportForm : public StatisticsReportForm {
    Q_OBJECT
public:
    explicit TkhcwreportForm(QWidget* parent = nullptr);
};
