#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"
#include "stockdocs/stockdoc.h"

namespace db {
class Connection;
class Dataset;
}
class TVornPreview;

// What the loss and overflow slip shows of one document, working or stored.
struct WriteOffPrintout {
    StockKind kind = StockKind::Loss;   // Loss or Overflow
    QString number;
    QString warehouse;
    QString handler;
    QString date;
    QString operatorName;
    QString remark;
};

// 商品报损单: the A4 slip of a loss or an overflow. Holds only the layout; callers go through
// PrintWriteOff.
class TbsbyreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TbsbyreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Title, warehouse caption and the six values.
    void FillLabels(const WriteOffPrintout& p);
    // Points the report and its seven fields at a line dataset (columns by name: the working lines and
    // both line tables serve).
    void BindLines(const db::Dataset& lines);
};

std::shared_ptr<const report::Document> RenderWriteOff(const WriteOffPrintout& p, const db::Dataset& lines);
TVornPreview* PrintWriteOff(const WriteOffPrintout& p, const db::Dataset& lines);
// A stored loss or overflow by number, with its own stored remark. A number whose header is gone previews
// its lines with the header fields empty.
std::shared_ptr<const report::Document> RenderStoredWriteOff(StockKind kind, const QString& number);
TVornPreview* PrintStoredWriteOff(StockKind kind, const QString& number);
