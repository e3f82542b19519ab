#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 销售商品排行: the product ranking as shown, over whichever ranking dataset the window uses, with the period,
// the warehouse in the centre, the record count and the sums of quantity, amount, profit and stock.
class TxsspphreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TxsspphreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const db::Dataset& rows, const QString& from, const QString& to, const QString& warehouse);
};

std::shared_ptr<const report::Document> RenderProductRanking(const db::Dataset& rows, const QString& from,
                                                             const QString& to, const QString& warehouse);
TVornPreview* PrintProductRanking(const db::Dataset& rows, const QString& from, const QString& to,
                                  const QString& warehouse);
