#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}

// 营业分析（按日） and 营业分析（按月）: the day or month list, one boxed row per table row, closed by
// "汇总合计" with the sums of the six quantities and amounts and dashes under "毛利率(%)".
class AnalysisListReport : public QWidget {
    Q_OBJECT
public:
    AnalysisListReport(const QString& firstHeading, const QString& title, QWidget* parent);

    report::ListReport List;
    report::Report& QuickRep1;

protected:
    std::shared_ptr<const report::Document> render(const QString& caption, const db::Dataset& rows);

private:
    QString title_;
};

class TyyfxarreportForm : public AnalysisListReport {
    Q_OBJECT
public:
    explicit TyyfxarreportForm(QWidget* parent = nullptr);
    // "查询日期：" from "至" to.
    std::shared_ptr<const report::Document> Render(const QString& from, const QString& to, const db::Dataset& days);
    void Print(const QString& from, const QString& to, const db::Dataset& days);
};

class TyyfxayreportForm : public AnalysisListReport {
    Q_OBJECT
public:
    explicit TyyfxayreportForm(QWidget* parent = nullptr);
    // "查询日期：2009年11月至2010年2月".
    std::shared_ptr<const report::Document> Render(int y1, int m1, int y2, int m2, const db::Dataset& months);
    void Print(int y1, int m1, int y2, int m2, const db::Dataset& months);
};
