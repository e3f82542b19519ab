#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 现金银行明细: the movements of one account in a period as shown, closed by the record count, "金额合计："
// with the sum of 金额 and the print time.
class TxjyhmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TxjyhmxreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const QString& from, const QString& to, const QString& account, const db::Dataset& movements);
};

std::shared_ptr<const report::Document> RenderAccountMovements(const QString& from, const QString& to,
                                                               const QString& account,
                                                               const db::Dataset& movements);
TVornPreview* PrintAccountMovements(const QString& from, const QString& to, const QString& account,
                                    const db::Dataset& movements);
