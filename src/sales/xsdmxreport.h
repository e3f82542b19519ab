#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 销售单明细表: an A4 list of sale lines (date, number, product, net price, quantity, amount, profit),
// closed by the record count and the sums of quantity, amount and profit; titled "商品销售明细表".
// A report::ListReport.
class TxsdmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TxsdmxreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Sets the heading line (QRLabel2), the print time (QRLabel3) and the record count (QRLabel13); the
    // title stays; binds the report and its fields to `rows` as filtered.
    void Prepare(const QString& heading, const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderSalesLineList(const QString& heading, const db::Dataset& rows);
TVornPreview* PrintSalesLineList(const QString& heading, const db::Dataset& rows);
