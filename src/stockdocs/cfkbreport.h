#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"
#include "stockdocs/stockdoc.h"

namespace db {
class Dataset;
}
class TVornPreview;

// What the split and bundle slip shows of one document, entered or stored; the header product's numbers
// as their caller shows them.
struct SplitBundlePrintout {
    StockKind kind = StockKind::Split;   // Split or Bundle
    QString number, warehouse, handler, date;
    QString code, name, unit, model, colour, cost, quantity, total;   // the header product
    QString remark, operatorName;
};

// 拆分捆绑单: the A4 slip of a split (商品拆分单, 被拆分的商品：) or a bundle (商品捆绑单, 捆绑成的商品：).
// Holds only the layout; callers go through PrintSplitBundle.
class TcfkbreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TcfkbreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Every caption and value the callers differ in.
    void FillLabels(const SplitBundlePrintout& p);
    // The report and its eight fields on one line dataset; QRDBText2 shows `nameField`.
    void BindLines(const db::Dataset& lines, const QString& nameField);
};

std::shared_ptr<const report::Document> RenderSplitBundle(const SplitBundlePrintout& p, const db::Dataset& lines,
                                                          const QString& nameField);
TVornPreview* PrintSplitBundle(const SplitBundlePrintout& p, const db::Dataset& lines, const QString& nameField);

// A stored split or bundle by number: its header's values (the header product's unit, model and colour from
// the product, blank when it has gone since) and its lines as stored. A number whose header is gone previews
// its lines with the header fields empty.
std::shared_ptr<const report::Document> RenderStoredSplitBundle(StockKind kind, const QString& number);
TVornPreview* PrintStoredSplitBundle(StockKind kind, const QString& number);
