#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 销售客户排行: the product and customer ranking as shown, with the period, the record count and the sums of
// quantity, amount and profit.
class TxskhphreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TxskhphreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const db::Dataset& rows, const QString& from, const QString& to);
};

std::shared_ptr<const report::Document> RenderCustomerRanking(const db::Dataset& rows, const QString& from,
                                                              const QString& to);
TVornPreview* PrintCustomerRanking(const db::Dataset& rows, const QString& from, const QString& to);
