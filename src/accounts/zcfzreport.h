#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 资产负债表: the balance sheet's lines in order under its day; no closing line.
class TzcfzreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TzcfzreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const QString& day, const db::Dataset& lines);
};

std::shared_ptr<const report::Document> RenderBalanceSheet(const QString& day, const db::Dataset& lines);
TVornPreview* PrintBalanceSheet(const QString& day, const db::Dataset& lines);
