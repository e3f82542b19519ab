#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 商品变动统计: the movement statistics as last built, A4 landscape, the headings in two rows under the
// groups 商品信息, 商品进货统计, 生产加工统计 and 商品销售统计, closed by the record count and a sum under every
// number. A report::ListReport.
class TspbdtjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TspbdtjreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // Heading "商品变动情况", "查询日期：<from> 至 <to>" (QRLabel2), the print time (QRLabel3), the count.
    void Prepare(const QString& from, const QString& to, const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderMovementStatistics(const QString& from, const QString& to,
                                                                  const db::Dataset& rows);
TVornPreview* PrintMovementStatistics(const QString& from, const QString& to, const db::Dataset& rows);
