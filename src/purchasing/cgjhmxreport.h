#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 采购明细表: an A4 list of document lines (date, number, product, price, quantity, amount), closed by
// the record count and the sums of quantity and amount. The purchase query's detail view, the supplier
// accounts' detail and the salesperson statistics print through it; each caller names the number column
// (QRLabel5) and the date column's field. A report::ListReport.
class TcgjhmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TcgjhmxreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Sets the title (QRLabel1), the heading line (QRLabel2), the print time (QRLabel3), the record count
    // (QRLabel13), the number column's heading (QRLabel5) and QRDBText1's field; binds the report and its
    // fields to `rows` as filtered.
    void Prepare(const QString& title, const QString& heading, const QString& numberHeading, const QString& dateField,
                 const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderPurchaseLineList(const QString& title, const QString& heading,
                                                               const QString& numberHeading, const QString& dateField,
                                                               const db::Dataset& rows);
TVornPreview* PrintPurchaseLineList(const QString& title, const QString& heading, const QString& numberHeading,
                                    const QString& dateField, const db::Dataset& rows);
