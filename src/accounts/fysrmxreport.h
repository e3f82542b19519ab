#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 费用及收入明细表（item）: the shown entries of one summary row, closed by the record count and
// "金额合计：" with the sum of 金额.
class TfysrmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TfysrmxreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const QString& from, const QString& to, const QString& item, const db::Dataset& entries);
};

std::shared_ptr<const report::Document> RenderExpenseIncomeDetail(const QString& from, const QString& to,
                                                                  const QString& item, const db::Dataset& entries);
TVornPreview* PrintExpenseIncomeDetail(const QString& from, const QString& to, const QString& item,
                                       const db::Dataset& entries);
