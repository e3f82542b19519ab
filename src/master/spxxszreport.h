#pragma once
#include <QWidget>

#include "report/report.h"

namespace db {
class Dataset;
}

// 商品基本信息: the printed product list. The product list sets the print-time label (QRLabel2) and the
// record-count label (QRLabel3) before previewing.
class TspxxszreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TspxxszreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // Renders the dataset's visible rows and opens the preview; printed even when there are none.
    void Preview(const db::Dataset& products);
};
