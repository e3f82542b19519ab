#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 销售单汇总表: an A4 list of products with sold quantity, value and present stock, closed by the record
// count and the sums of those three columns; titled "商品销售汇总表". A report::ListReport.
class TxsdhzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TxsdhzreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Sets the heading line (QRLabel2), the print time (QRLabel3) and the record count (QRLabel12); the
    // title stays; binds the report and its fields to `rows` as filtered.
    void Prepare(const QString& heading, const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderSalesSummaryList(const QString& heading, const db::Dataset& rows);
TVornPreview* PrintSalesSummaryList(const QString& heading, const db::Dataset& rows);
