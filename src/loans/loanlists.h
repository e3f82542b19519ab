#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// The three boxed lists of customer loans, each a report::ListReport printed over a dataset as shown
// (narrowing included), with "统计日期：" the tab's period and "记录数：" the rows printed; each prints when
// its dataset is empty.

// 客户借货统计 (A4 landscape): loan lines, closed by the count and the sum of 借出数量.
class TkhjhtjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TkhjhtjreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

// 借货客户统计 (A4 portrait): one row per customer, closed by the count and the two sums.
class TkhjhhzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TkhjhhzreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

// 借货商品统计 (A4 portrait): one row per product, closed by the count and the sum of 借货数量.
class TjhsptjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TjhsptjreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

enum class LoanList { Lines, Customers, Products };

// "统计日期：<from> 至 <to>".
QString LoanListPeriod(const QString& from, const QString& to);
// Prepares the list and renders its pages.
std::shared_ptr<const report::Document> RenderLoanList(LoanList kind, const QString& period, const db::Dataset& rows);
// The same, shown in a new preview window.
TVornPreview* PrintLoanList(LoanList kind, const QString& period, const db::Dataset& rows);
