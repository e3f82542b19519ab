#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

namespace db {
class Dataset;
}
class TVornPreview;

// What the retail receipt prints besides the lines; the retail window fills all of it.
struct RetailReceipt {
    QString customer;
    QString total;      // as the window shows it, two decimals; printed after "￥"
    QString paidAt;     // "yy-mm-dd hh:nn"
    QString cashier;
    QString number;     // the number the sale was stored under
    QString company;    // CompanyName
};

// 销售单: the 58 mm roll receipt of a retail checkout: the firm, the customer, one line per product with its
// quantity and amount, the total, time, cashier, number and the greeting. Holds only the layout.
class TposxsreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TposxsreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // The caller's labels in their order, then the paper: 58 mm × (6 mm × lines + 60 mm), longer by
    // `wrappedExtraMm` for names that wrap.
    void Fill(const RetailReceipt& r, int lineCount, double wrappedExtraMm = 0);
};

// Fills the receipt, binds it to the working lines and renders the pages at once.
std::shared_ptr<const report::Document> RenderRetailReceipt(const RetailReceipt& r, const db::Dataset& lines);
// The same, shown in a new preview window.
TVornPreview* PrintRetailReceipt(const RetailReceipt& r, const db::Dataset& lines);
