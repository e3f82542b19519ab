/*
 * Reads, empties and appends the lines of the two working tables. Each function passes its table
 * name through checkedTable before building SQL with it, and StockLine carries the values both
 * ways.
 */
#include "loans/stocklines.h"

#include "data/posting.h"
#include "db/connection.h"
#include "db/dataset.h"
#include "db/error.h"

namespace {

// The table names are the two fixed ones; nothing typed reaches the statement text.
const QString& checkedTable(const QString& table) {
    // A table name cannot be bound as a parameter, so it is compared with the two constants, and
    // any other name throws before a statement runs.
    if (table != kStockLinesTable && table != kStockBasketTable)
        throw db::Error(QStringLiteral("“%1”不是借货类单据的工作表。").arg(table));
    return table;
}

}  // namespace

std::vector<StockLine> ReadStockLines(db::Connection& c, const QString& table) {
    // The field indexes below follow this select list; change both together.
    db::Dataset lines(&c, "select [序号],[商品名称],[单位],[规格型号],[颜色],[数量],[商品编号] from [" +
                              checkedTable(table) + "] order by rowid");
    lines.open();
    std::vector<StockLine> out;
    out.reserve(size_t(lines.recordCount()));
    for (lines.first(); !lines.eof(); lines.next())
        out.push_back({lines.field(0).toInt(), lines.field(1).toString(), lines.field(2).toString(),
                       lines.field(3).toString(), lines.field(4).toString(), lines.field(5).toDouble(),
                       lines.field(6).toString()});
    return out;
}

void EmptyStockLines(db::Connection& c, const QString& table) {
    posting::run(c, "delete from [" + checkedTable(table) + "]", {});
}

void InsertStockLine(db::Connection& c, const StockLine& l, const QString& table) {
    // No column list is given, so the values must stand in the table's own column order.
    posting::run(c, "insert into [" + checkedTable(table) + "] values(:xh,:spmc,:dw,:ggxh,:ys,:sl,:spbh)",
                 {{"xh", l.serial},
                  {"spmc", l.productName},
                  {"dw", l.unit},
                  {"ggxh", l.model},
                  {"ys", l.colour},
                  {"sl", l.quantity},
                  {"spbh", l.productCode}});
}
