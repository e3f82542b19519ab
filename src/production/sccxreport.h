#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// The four A4 lists of the production query, each a report::ListReport over the view as shown (its
// narrowing included), with "统计日期：" the tab's period, "打印时间：" and "记录数："; each prints when empty.

// 生产产品统计: products made, closed by the sums of 生产数量 and the total cost.
class TsccptjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TsccptjreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

// 生产产品明细: product lines, closed by the sums of 生产数量 and 生产总成本.
class TsccpmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TsccpmxreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

// 配料产品统计: materials used, closed by "配料合计：" and the sum of 配料总数.
class TplcptjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TplcptjreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

// 配料产品明细: material uses, closed by the sums of 配料数 and 配料总数.
class TplcpmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TplcpmxreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

enum class ProductionQueryList { Products, ProductLines, Materials, MaterialLines };

// "统计日期：<from> 至 <to>".
QString ProductionQueryPeriod(const QString& from, const QString& to);
std::shared_ptr<const report::Document> RenderProductionQuery(ProductionQueryList kind, const QString& period,
                                                              const db::Dataset& rows);
TVornPreview* PrintProductionQuery(ProductionQueryList kind, const QString& period, const db::Dataset& rows);
