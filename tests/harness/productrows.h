/*
 * Writes product, category, stock and price rows with plain inserts and reads back counts and
 * visible codes. The product code ties the product, stock and price rows together, so a test
 * passes the same code to each helper.
 */
#pragma once
#include <QString>
#include <QStringList>

#include "db/connection.h"
#include "db/dataset.h"

// Products, categories, stock rows and price lists, written straight into the tables, for any window test.
namespace productrows {

// The disabled flag is stored as the text 是 or 否. The quantity column starts at 0, and addStock
// does not write to it.
inline void addProduct(db::Connection& c, const QString& code, const QString& name, int category = 0,
                       bool disabled = false) {
    c.exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[类别编号],[预设进价],[预设售价],[库存数量])"
           " values(:c,:n,:d,'个',:k,1.5,2.5,0)",
           {{"c", code}, {"n", name}, {"d", disabled ? "是" : "否"}, {"k", category}});
}

inline int addCategory(db::Connection& c, const QString& name, int parent) {
    c.exec("insert into [商品类型] ([商品类型],[父结点]) values(:n,:p)", {{"n", name}, {"p", parent}});
    return int(c.lastInsertId());
}

// Opening stock is 0 and unit price 1; only the current quantity varies.
inline void addStock(db::Connection& c, const QString& code, const QString& warehouse, double qty) {
    c.exec("insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) values(:c,:w,0,:q,1)",
           {{"c", code}, {"w", warehouse}, {"q", qty}});
}

// Makes five rows, 售价1 to 售价5, each priced 0.
inline void addPrices(db::Connection& c, const QString& code) {
    for (int i = 1; i <= 5; ++i)
        c.exec("insert into [商品售价] ([商品编号],[售价列表],[售价]) values(:c,:n,0)",
               {{"c", code}, {"n", QStringLiteral("售价%1").arg(i)}});
}

// A table name cannot be bound as a parameter, so it is put into the SQL text; the table must have
// a 商品编号 column.
inline int count(db::Connection& c, const QString& table, const QString& code) {
    return c.scalar(QStringLiteral("select count(*) from [%1] where [商品编号]=:c").arg(table), {{"c", code}}).toInt();
}

// The codes a dataset shows now, filter included, in its order.
inline QStringList visibleCodes(const db::Dataset& ds) {
    QStringList out;
    const int column = ds.fieldIndex("商品编号");
    for (int r = 0; r < ds.recordCount(); ++r) out << ds.value(r, column).toString();
    return out;
}

}  // namespace productrows
