#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 费用及收入统计表: the summary rows of a period, closed by the record count and "金额合计：" with the
// sum of 总金额.
class TfysrhzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TfysrhzreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const QString& from, const QString& to, const db::Dataset& summary);
};

std::shared_ptr<const report::Document> RenderExpenseIncomeSummary(const QString& from, const QString& to,
                                                                   const db::Dataset& summary);
TVornPreview* PrintExpenseIncomeSummary(const QString& from, const QString& to, const db::Dataset& summary);
