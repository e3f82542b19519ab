#pragma once
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 库存报警商品: the alert list as filtered, one boxed line per stock row, closed by the record count.
class TkcbjreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TkcbjreportForm(QWidget* parent = nullptr);

    report::ListReport List;
    report::Report& QuickRep1;

    void Prepare(const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderAlertList(const db::Dataset& rows);
TVornPreview* PrintAlertList(const db::Dataset& rows);
