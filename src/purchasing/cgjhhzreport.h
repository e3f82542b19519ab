#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 采购进货汇总表: an A4 list of products with bought quantity, value and present stock, closed by the
// record count and the sums of those three columns. The purchase query's summary and the supplier
// accounts' summary print through it. A report::ListReport.
class TcgjhhzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TcgjhhzreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Sets the title (QRLabel1), the heading line (QRLabel2), the print time (QRLabel3) and the record
    // count (QRLabel12); binds the report and its fields to `rows` as filtered.
    void Prepare(const QString& title, const QString& heading, const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderPurchaseSummaryList(const QString& title, const QString& heading,
                                                                  const db::Dataset& rows);
TVornPreview* PrintPurchaseSummaryList(const QString& title, const QString& heading, const db::Dataset& rows);
