#pragma once
#include <QString>
#include <QWidget>
#include <memory>

#include "report/report.h"

namespace db {
class Connection;
class Dataset;
}  // namespace db
class TVornPreview;

// The header values of the printed production order.
struct ProductionPrintout {
    QString number;
    QString handler;
    QString warehouse;
    QString date;          // "yyyy-mm-dd"
    QString operatorName;
};

// The lines of a stored order under the working lines' names, for a re-print (parameter djh).
inline const QString kStoredProductionLinesSql = QStringLiteral(
    "select [商品编号] as [产品编号],[商品名称] as [产品名称],[单位],[规格型号] as [规格],[颜色],"
    "[数量] as [生产数量],[单价] as [生产成本],[总成本] as [产品总成本] from [生产单明细] where [单据号]=:djh "
    "order by [编号]");

// 生产加工明细清单: the A4 production order. Holds only the layout; callers go through the calls below with
// lines carrying 产品编号, 产品名称, 单位, 规格, 颜色, 生产数量, 生产成本, 产品总成本 (the working lines, or a
// stored order read with kStoredProductionLinesSql).
class TscjgreportForm : public QWidget {
    Q_OBJECT
public:
    explicit TscjgreportForm(QWidget* parent = nullptr);

    report::Report QuickRep1;

    // The title (CompanyName + "生产加工单"), the five header labels and "记录数：" + `records`.
    void Fill(const ProductionPrintout& p, int records);
};

std::shared_ptr<const report::Document> RenderProductionOrder(const ProductionPrintout& p, const db::Dataset& lines);
TVornPreview* PrintProductionOrder(const ProductionPrintout& p, const db::Dataset& lines);
// A stored order by its number, header from [生产单]; nothing when the number is not stored.
// A stored order by number; a number whose header is gone previews its lines with the header fields empty.
std::shared_ptr<const report::Document> RenderStoredProductionOrder(const QString& number);
TVornPreview* PrintStoredProductionOrder(const QString& number);
