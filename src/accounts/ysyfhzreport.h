#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 应收应付汇总表: the party rows as shown, closed by the record count and the sums of both balances.
class TysyfhzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TysyfhzreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const db::Dataset& parties);
};

std::shared_ptr<const report::Document> RenderPartyBalances(const db::Dataset& parties);
TVornPreview* PrintPartyBalances(const db::Dataset& parties);
