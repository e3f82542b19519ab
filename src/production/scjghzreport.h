#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 待审核生产单: the list of pending production orders as the pending tab lists them (its search
// included), closed by "记录数：" and the sums of 总数量 and 总成本; printed also when empty.
class TscjghzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TscjghzreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

std::shared_ptr<const report::Document> RenderPendingProductionList(const db::Dataset& pending);
TVornPreview* PrintPendingProductionList(const db::Dataset& pending);

// 生产加工明细清单: the lines of one pending order under "生产加工清单", its number, handler, warehouse and
// date in the caption row, closed by "记录数：" and the sums of 数量 and 总成本.
class TscjgmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TscjgmxreportForm(QWidget* parent = nullptr);
    report::ListReport List;
};

struct PendingOrderCaption {
    QString number, handler, warehouse, date;
};
std::shared_ptr<const report::Document> RenderPendingOrderLines(const PendingOrderCaption& h, const db::Dataset& lines);
TVornPreview* PrintPendingOrderLines(const PendingOrderCaption& h, const db::Dataset& lines);
