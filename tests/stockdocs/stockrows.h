/*
 * Puts in the rows the stock tests start from and reads back the figures they check, all through
 * the connection passed in. No state is kept between calls. A test seeds first, then saves, then
 * reads single values or compares two snapshots; a refusal has to be set up before the save it
 * should break.
 */
#pragma once
#include <QString>
#include <QVariant>

#include "db/connection.h"
#include "db/statement.h"
#include "harness/purchaserows.h"
#include "stockdocs/stockdoc.h"

// Rows and reads the stock-document tests share.
namespace stockrows {

using purchaserows::addEmployee;
using purchaserows::addProduct;
using purchaserows::addStockRow;

// A working line written as its window would.
inline void appendLine(db::Connection& c, WorkingTable t, const StockLine& l) {
    // Price and amount are not passed on, so those of the given line are lost here.
    AppendWorkingRow(c, t,
                     {{"商品编号", l.code}, {"商品名称", l.name}, {"单位", l.unit}, {"规格型号", l.model},
                      {"颜色", l.colour}, {"数量", l.quantity}, {"备注", l.remark}});
}

inline void addWarehouse(db::Connection& c, const QString& name) {
    c.exec("insert into [仓库] ([仓库名称]) values(:n)", {{"n", name}});
}

// The flag tells a missing row from one that holds 0, which the figures alone cannot.
struct StockRow {
    bool exists = false;
    double quantity = 0, opening = 0, price = 0;
};

inline StockRow stockRow(db::Connection& c, const QString& code, const QString& warehouse) {
    StockRow r;
    // The statement is used by reference, so it is reset before binding, in case an earlier use
    // left it part-way, and again after reading, so that no query stays open.
    auto& st = c.prepare("select [数量],[期初库存],[单价] from [商品库存] where [商品编号]=:c and [收货仓库]=:w");
    st.reset();
    st.bindAll({{"c", code}, {"w", warehouse}});
    if (st.step()) {
        r.exists = true;
        r.quantity = st.value(0).toDouble();
        r.opening = st.value(1).toDouble();
        r.price = st.value(2).toDouble();
    }
    st.reset();
    return r;
}

// Reads the total stored with the product, not a sum over its warehouse rows, so a test can catch
// the two drifting apart.
inline double total(db::Connection& c, const QString& code) {
    return c.scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
}
inline double cost(db::Connection& c, const QString& code) {
    return c.scalar("select [成本价] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
}
inline int count(db::Connection& c, const QString& table) {
    return c.scalar("select count(*) from [" + table + "]").toInt();
}

// Every row of the tables a stock save touches, as one text: equal before and after means nothing changed.
inline QString snapshot(db::Connection& c) {
    QString s;
    for (const char* sql : {"select [商品编号],[收货仓库],[期初库存],[数量],[单价] from [商品库存] order by 1,2",
                            "select [商品编号],[库存数量],[成本价] from [商品信息] order by 1",
                            "select * from [报损单]", "select * from [报损单明细]", "select * from [报溢单]",
                            "select * from [报溢单明细]", "select * from [调拨单]", "select * from [调拨单明细]",
                            "select * from [拆分单]", "select * from [拆分单明细]", "select * from [捆绑单]",
                            "select * from [捆绑单明细]", "select * from [盘点单]", "select * from [盘点商品]"}) {
        auto& st = c.prepare(QString::fromUtf8(sql));
        st.reset();
        while (st.step()) {
            // The marks after each value, row and table keep neighbours from running together: 1
            // and 23 must not read like 12 and 3.
            for (int i = 0; i < st.columnCount(); ++i) s += st.value(i).toString() + "|";
            s += "\n";
        }
        st.reset();
        s += "--\n";
    }
    return s;
}

// Makes every insert and update of a table fail while it stands (a full disk, say).
inline void refuseWrites(db::Connection& c, const QString& table, const QString& when = "1") {
    for (const char* op : {"insert", "update"})
        c.exec(QStringLiteral("create trigger [refuse_%1_%2] before %2 on [%1] when %3 begin "
                              "select raise(abort, '磁盘已满'); end")
                   .arg(table, QString::fromLatin1(op), when));
}

}  // namespace stockrows
