#pragma once
#include <QString>
#include <QWidget>
#include <array>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 客户帐务: an A4 list of customer documents, one boxed line per row, closed by the record count and
// the sums of the four amount columns. Its callers list different datasets, so the first four columns
// (date, customer, number, kind) take the caller's column names; the other six always print 应收金额,
// 实收金额, 欠款金额, 优惠金额, 经办人 and 操作员. A report::ListReport.
class TwlzwkhreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TwlzwkhreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Sets every part a caller owns: the title (QRLabel1), the subtitle (QRLabel2), the print time
    // (QRLabel3), the record count (QRLabel14) and the columns of QRDBText1 … QRDBText4; binds the
    // report and all ten fields to `rows` as filtered.
    void Prepare(const QString& title, const QString& heading, const std::array<QString, 4>& firstColumns,
                 const db::Dataset& rows);
};

// Prepares the list report and renders its pages.
std::shared_ptr<const report::Document> RenderCustomerDocumentList(const QString& title, const QString& heading,
                                                                   const std::array<QString, 4>& firstColumns,
                                                                   const db::Dataset& rows);
// The same, shown in a new preview window.
TVornPreview* PrintCustomerDocumentList(const QString& title, const QString& heading,
                                        const std::array<QString, 4>& firstColumns, const db::Dataset& rows);
