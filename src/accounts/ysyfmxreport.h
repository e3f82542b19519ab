#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 应收应付明细表: one party's documents of a period as shown, closed by the record count and the sums of 应付金额 and 实付金额.
class TysyfmxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TysyfmxreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const QString& from, const QString& to, const QString& party, const db::Dataset& documents);
};

std::shared_ptr<const report::Document> RenderPartyDocuments(const QString& from, const QString& to, const QString& party, const db::Dataset& documents);
TVornPreview* PrintPartyDocuments(const QString& from, const QString& to, const QString& party, const db::Dataset& documents);
