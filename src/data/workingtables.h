#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <vector>

#include "db/connection.h"

namespace db {
class Dataset;
}

// The positional working tables: lines being entered, baskets of the add-items windows and the other
// scratch lists, each described once by its columns in table order. Rows are written by position (the
// grids over `select *` rely on it) and read by name. A table with 序号 numbers its rows 1, 2, 3 … in
// table order.
//
//   EmptyWorkingTable(c, WorkingTable::SaleLines);
//   AppendWorkingRow(c, WorkingTable::SaleBasket, {{"商品编号", "0001"}, {"单价", 5.0}, {"折扣率", 0.9}});
//   CopyBasketIntoLines(c, WorkingTable::SaleBasket, WorkingTable::SaleLines);   // serials go on after the lines
//   for (const QVariantMap& r : ReadWorkingRows(c, WorkingTable::SaleLines)) total += r["总金额"].toDouble();
//   DeleteWorkingRow(c, WorkingTable::SaleLines, 2);                              // 3 becomes 2 …

enum class WorkingTable {
    Lines,              // 临时单据: the purchase documents' lines
    Basket,             // 临时新增单据
    SaleLines,          // 临时销售单 (with 折扣率)
    SaleBasket,         // 临时新增销售单
    LoanLines,          // 临时借货单: loans, transfers and requisitions
    LoanBasket,         // 临时新增借货单
    ProductionLines,    // 临时生产单
    ProductionBasket,   // 临时新增生产单
    RecipeLines,        // 临时配料单
    MaterialNeeds,      // 配料需求
    Unreturned,         // 未归还商品
    QuotationLines,     // 临时报价单
    LossGainLines,      // 临时报损单
    LossGainBasket,     // 临时新增报损单
    SplitLines,         // 临时拆分单
    BundleLines,        // 临时捆绑单
    StocktakeLines,     // 临时盘点商品
    HeldSalesList,      // 临时挂帐单: the held retail sales, listed for resuming
};

struct WorkingColumn {
    QString name;
    bool number = false;   // INTEGER or REAL; otherwise text
};

struct WorkingTableColumns {
    QString table;
    std::vector<WorkingColumn> columns;   // in table order
    bool serial() const { return !columns.empty() && columns.front().name == QStringLiteral("序号"); }
    QStringList names() const;
};

const WorkingTableColumns& workingTableColumns(WorkingTable t);
// Every working table, in the enum's order.
const std::vector<WorkingTable>& allWorkingTables();
QString workingTableName(WorkingTable t);

void EmptyWorkingTable(db::Connection& c, WorkingTable t);
// Appends a row given by column name (names not given are null; a name the table lacks is refused with
// db::Error). A table with 序号 gets rows + 1 whatever the row says; returns the new row's serial or count.
int AppendWorkingRow(db::Connection& c, WorkingTable t, const QVariantMap& row);
// All rows by column name, in table order.
std::vector<QVariantMap> ReadWorkingRows(db::Connection& c, WorkingTable t);
// Appends every row of `basket` to `lines` (the columns they share, by name), their serials going on
// after the lines' own (basket 1, 2 after three lines become 4, 5). Returns the number of rows copied.
int CopyBasketIntoLines(db::Connection& c, WorkingTable basket, WorkingTable lines);
// Deletes the row with 序号 `serial` and numbers the rest 1, 2, 3 … in table order, in one transaction.
// False when no row has that serial.
bool DeleteWorkingRow(db::Connection& c, WorkingTable t, int serial);
// Numbers the rows of a table with 序号 1, 2, 3 … in table order.
void RenumberWorkingTable(db::Connection& c, WorkingTable t);
