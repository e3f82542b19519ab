#pragma once
#include <QDate>
#include <QString>
#include <QVariantMap>
#include <vector>

#include "data/numbering.h"
#include "data/workingtables.h"
#include "db/connection.h"

// Stock documents: transfers, losses, overflows, splits, bundles and stocktaking sheets, each kind in a
// header table and a line table of its own. None has an audit state; all but the stocktaking sheet post
// to stock the moment they are saved and never change afterwards.
//
//   StockDocument d;
//   d.kind = StockKind::Loss; d.date = "2024-05-01"; d.warehouse = "主仓库"; d.handler = "张三";
//   d.operatorName = app::currentOperator();
//   d.lines = ReadStockLines(c, WorkingTable::LossGainLines);
//   QString number = SaveStockDocument(c, d);   // one transaction: number, header, lines, stock
//
// Every save checks first and writes after: a date that is no date, a quantity that is no finite number
// or a product that no longer exists throws db::Error naming it before anything is written, and any
// failure while writing leaves every table as it was.

enum class StockKind { Transfer, Loss, Overflow, Split, Bundle, Stocktaking };

// Tables and columns of one kind.
struct StockKindInfo {
    DocumentFamily family;
    QString name;           // 调拨, 报损 ...
    QString headerTable;    // 调拨单 ...
    QString lineTable;      // 调拨单明细 / 盘点商品
    QString numberColumn;   // 调拨单号 ...
    QString dateColumn;     // 调拨日期 ... / 盘点时间
};
const StockKindInfo& stockKindInfo(StockKind kind);

// The number a save would take now for the kind and date ("BS2405010001"); nothing is written.
QString NextStockNumber(db::Connection& c, StockKind kind, const QDate& date);

// A document line. Transfers and write-offs use code, names, quantity (and a write-off its remark);
// splits and bundles also price and amount; a write-off's price and amount are fixed at saving from the
// product's 成本价.
struct StockLine {
    QString code;       // 商品编号
    QString name;       // 商品名称
    QString unit;       // 单位
    QString model;      // 规格型号
    QString colour;     // 颜色
    double price = 0;   // 单价
    double quantity = 0;
    double amount = 0;  // 总金额
    QString remark;     // 备注 (write-off lines)
};

// A transfer, loss, overflow, split or bundle as its window gives it.
struct StockDocument {
    StockKind kind = StockKind::Loss;
    QString date;            // "yyyy-mm-dd"
    QString warehouse;       // 仓库名称; a transfer's 调出仓库
    QString toWarehouse;     // a transfer's 调入仓库
    QString handler;         // 经办人
    QString operatorName;    // 操作员
    QString remark;          // 备注, trimmed when written (a transfer's is composed, TransferRemark)
    StockLine product;       // split and bundle: the header product (price = its 成本价, quantity, amount)
    std::vector<StockLine> lines;
};

// Saves the document in one transaction: the number taken for its date inside it, the header and lines
// written in the kind's order, every stock row and product total posted. Returns the number.
QString SaveStockDocument(db::Connection& c, const StockDocument& d);

// A transfer's 备注: ("<from>"调入"<to>") <remark>, the names as they stand in the lists.
QString TransferRemark(const QString& fromAsListed, const QString& toAsListed, const QString& remark);

// Adds a signed quantity to the stock row of (product, warehouse), inserting a missing row with 期初库存
// 0 and 单价 = newRowPrice; with changeTotal also the product's 库存数量. Runs in the caller's
// transaction; 成本价 and 期初库存 never change.
void PostStockMovement(db::Connection& c, const QString& code, const QString& warehouse, double quantity,
                       double newRowPrice, bool changeTotal);

// ---- stocktaking sheets

inline const QString kSheetPending = QStringLiteral("待应用");
inline const QString kSheetApplied = QStringLiteral("已应用");

struct CountedLine {
    QString code, name, unit, model, colour;
    double counted = 0;  // 盘点数量
    double stock = 0;    // 库存数量 when the product joined the count
};

struct StocktakingSheet {
    QString number;          // empty for a new sheet; a pending sheet's own number when saved again
    QString date;            // 盘点时间 "yyyy-mm-dd"
    QString warehouse;       // 盘点仓库, as it stands in the list
    QString operatorName;
    QString remark;
    std::vector<CountedLine> lines;
};

// Saves a new sheet as 待应用 (number taken inside the transaction) or replaces the remark and lines of a
// pending one. Throws db::Error for an applied or unknown sheet. Returns the number.
QString SaveStocktakingSheet(db::Connection& c, const StocktakingSheet& s);

// Applies a pending sheet: each counted product's row in the sheet's warehouse is set to 盘点数量 (a
// missing row inserted with 单价 0), its 库存数量 becomes the sum of its rows; the sheet becomes 已应用
// and its lines 盘点 true. One transaction, which first moves the state from 待应用 in the database, so a
// stale list row cannot post twice: an applied or unknown sheet throws "盘点单据[…]已经盘点！".
void ApplyStocktakingSheet(db::Connection& c, const QString& number);

// Deletes a sheet in either state with its lines, in one transaction; the stock stays as it is.
void DeleteStocktakingSheet(db::Connection& c, const QString& number);

// Empties [未盘商品] and fills it with every stock row of the sheet's warehouse whose product exists and is
// not on the sheet (its present 数量), in one statement. Returns the rows written.
int BuildNotCountedList(db::Connection& c, const QString& number);

// ---- working lines

// Working rows (read by name) as document lines: 商品编号, the name (商品名称, 拆分成的商品名称 or
// 被捆绑的商品名称), 单位, 规格型号, 颜色, 单价, 数量, 总金额 and 备注, whichever the table has.
std::vector<StockLine> StockLinesFromRows(const std::vector<QVariantMap>& rows);
std::vector<StockLine> ReadStockLines(db::Connection& c, WorkingTable t);
