#pragma once
#include <QString>
#include <vector>

namespace db {
class Connection;
}

// The working lines of the loan, requisition and transfer windows [临时借货单] and the stock picker's basket
// [临时新增借货单]: seven columns by position, 序号 商品名称 单位 规格型号 颜色 数量 商品编号, no key, so one
// product may stand on several lines.

inline const QString kStockLinesTable = QStringLiteral("临时借货单");
inline const QString kStockBasketTable = QStringLiteral("临时新增借货单");

struct StockLine {
    int serial = 0;          // 序号, 1 for the first line
    QString productName;
    QString unit;
    QString model;           // 规格型号
    QString colour;
    double quantity = 0;
    QString productCode;
};

// Every line of one of the two tables by column name, in stored order.
std::vector<StockLine> ReadStockLines(db::Connection& c, const QString& table = kStockLinesTable);
// Deletes every line of the table.
void EmptyStockLines(db::Connection& c, const QString& table = kStockLinesTable);
// Writes the line as it is (its own 序号) at the end of the table.
void InsertStockLine(db::Connection& c, const StockLine& line, const QString& table = kStockLinesTable);
