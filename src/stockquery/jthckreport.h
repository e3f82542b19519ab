#pragma once
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// 进退货参考: the purchase or the return reference list, boxed, closed by the record count and the sums of
// the noted quantity and the stock. Each list has its own layout (title, quantity heading, field and sum),
// so one list never prints with what the other set.
class TjthckreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TjthckreportForm(QWidget* parent = nullptr);

    report::ListReport Purchase;
    report::ListReport Return;

    // The layout of `lineMode` (1 purchase, 2 return), prepared for `rows`.
    report::Report& Prepare(int lineMode, const db::Dataset& rows);
};

std::shared_ptr<const report::Document> RenderReferenceList(int lineMode, const db::Dataset& rows);
TVornPreview* PrintReferenceList(int lineMode, const db::Dataset& rows);
