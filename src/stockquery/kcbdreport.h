#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 库存信息表: the stock list as shown (its filter in force), one boxed line per product, closed by the record
// count, the sums of stock and sold quantity and the two values. A report::ListReport.
class TkcbdreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TkcbdreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Heading "库存变动情况", "仓库名称：<warehouse>" (QRLabel2), the print time (QRLabel3), the count.
    void Prepare(const QString& warehouse, const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderStockList(const QString& warehouse, const db::Dataset& rows);
// The same, shown in a new preview window.
TVornPreview* PrintStockList(const QString& warehouse, const db::Dataset& rows);
