#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/listreport.h"

namespace db {
class Dataset;
}
class TVornPreview;

// The three stocktaking printouts, boxed lists each: the sheet, the not-counted list and the count history.

// What the sheet's title and closing lines show.
struct SheetPrintout {
    QString number, date, warehouse, operatorName, remark;
};

// 库存盘点单: the lines of one sheet, with the sums of book and counted quantities.
class TkcpdreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TkcpdreportForm(QWidget* parent = nullptr);
    report::ListReport list;
    std::shared_ptr<const report::Document> Render(const SheetPrintout& p, const db::Dataset& lines);
};

// 未盘商品信息: the stock rows of the sheet's warehouse that were not counted.
class TpypkreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TpypkreportForm(QWidget* parent = nullptr);
    report::ListReport list;
    std::shared_ptr<const report::Document> Render(const db::Dataset& rows);
};

// 历史盘点查询: the applied lines of a period that the filter lets through.
class TlspdcxreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TlspdcxreportForm(QWidget* parent = nullptr);
    report::ListReport list;
    std::shared_ptr<const report::Document> Render(const QString& period, const QString& warehouse,
                                                   const db::Dataset& rows);
};
