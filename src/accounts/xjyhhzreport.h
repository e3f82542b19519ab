#pragma once
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 现金银行统计表: every account with its balance, closed by "余额合计：" and the sum of the balances.
class TxjyhhzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TxjyhhzreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    // The print time at the left under the title; binds `accounts` (科目名称, 累计余额, 附加说明).
    void Prepare(const db::Dataset& accounts);
};

std::shared_ptr<const report::Document> RenderAccountSummary(const db::Dataset& accounts);
TVornPreview* PrintAccountSummary(const db::Dataset& accounts);
