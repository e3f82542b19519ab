#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 固定资产明细表: the shown asset rows of a period with the totals line at the right, closed by the
// record count, "金额合计：" with the sum of 金额 and the print time.
class TgdzcmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TgdzcmxreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const QString& from, const QString& to, const QString& assetLine, const db::Dataset& assets);
};

std::shared_ptr<const report::Document> RenderAssetList(const QString& from, const QString& to,
                                                        const QString& assetLine, const db::Dataset& assets);
TVornPreview* PrintAssetList(const QString& from, const QString& to, const QString& assetLine,
                             const db::Dataset& assets);
