/*
 * Keeps the bills of materials in [产品配料] and moves them as vectors of BomLine between that table,
 * the editor's working table and the callers. A caller loads a product's bill into the working
 * table, reads the edited rows back and stores them as the new bill. The writing functions run in
 * a transaction on the data module's connection, so a bill is replaced, loaded or deleted as a
 * whole. Deleting a product is split in two: the reference check comes first, and the deletion
 * relies on it.
 */
#include "production/bom.h"

#include "data/korvexsDM.h"
#include "data/workingtables.h"
#include "db/statement.h"
#include "master/producttables.h"

namespace {

db::Connection& conn() { return korvexsDMForm().mainADOC; }

const QString kInsertLine = QStringLiteral(
    "insert into [产品配料] ([产品编号],[配料编号],[配料名称],[配料类型],[数量],[仓库]) "
    "values(:cpbh,:plbh,:plmc,:pllx,:sl,:ck)");

// Columns are taken by position, so `sql` must select material, name, kind, quantity and warehouse
// in that order. The statement is borrowed from the connection by reference, which is why it is
// reset on the error path as well as after the last row.
std::vector<BomLine> readLines(const QString& sql, const db::Params& params) {
    db::Statement& st = conn().prepare(sql);
    st.bindAll(params);
    std::vector<BomLine> lines;
    try {
        while (st.step())
            lines.push_back({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                             st.value(3).toDouble(), st.value(4).toString()});
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    return lines;
}

}  // namespace

// All still filters: it joins both kinds with "or", so raw materials stay out of the list under
// each choice.
db::Filter BomKindFilter(BomKinds kinds) {
    const QString column = QStringLiteral("商品类型");
    switch (kinds) {
    case BomKinds::Finished: return db::equals(column, kKindFinished);
    case BomKinds::SemiFinished: return db::equals(column, kKindSemiFinished);
    case BomKinds::All: break;
    }
    return db::equals(column, kKindFinished) || db::equals(column, kKindSemiFinished);
}

// A material that occurs twice keeps its stored order through the rowid: lines stored as B, A, B
// come back by Material as A, first B, second B.
std::vector<BomLine> ReadBillOfMaterials(const QString& product, BomOrder order) {
    // The table has no key column of its own: table order is rowid order.
    const QString sql = QStringLiteral("select [配料编号],[配料名称],[配料类型],[数量],[仓库] from [产品配料] "
                                       "where [产品编号]=:cpbh order by ") +
                        (order == BomOrder::Material ? QStringLiteral("[配料编号],rowid") : QStringLiteral("rowid"));
    return readLines(sql, {{QStringLiteral("cpbh"), product}});
}

void StoreBillOfMaterials(const QString& product, const std::vector<BomLine>& lines) {
    db::Connection& c = conn();
    db::Transaction t(c);
    c.exec(QStringLiteral("delete from [产品配料] where [产品编号]=:cpbh"), {{QStringLiteral("cpbh"), product}});
    // Rows go in one by one in vector order, which is the order BomOrder::Table reads back.
    for (const BomLine& l : lines)
        c.exec(kInsertLine, {{QStringLiteral("cpbh"), product},
                             {QStringLiteral("plbh"), l.material},
                             {QStringLiteral("plmc"), l.name},
                             {QStringLiteral("pllx"), l.kind},
                             {QStringLiteral("sl"), l.quantity},
                             {QStringLiteral("ck"), l.warehouse}});
    t.commit();
}

// The working rows carry no product code, so the caller must remember whose bill it loaded.
void LoadWorkingBill(const QString& product) {
    db::Connection& c = conn();
    const std::vector<BomLine> lines = ReadBillOfMaterials(product, BomOrder::Material);
    db::Transaction t(c);
    EmptyWorkingTable(c, WorkingTable::RecipeLines);
    for (const BomLine& l : lines)
        AppendWorkingRow(c, WorkingTable::RecipeLines,
                         {{QStringLiteral("配料编号"), l.material},
                          {QStringLiteral("配料名称"), l.name},
                          {QStringLiteral("配料类型"), l.kind},
                          {QStringLiteral("数量"), l.quantity},
                          {QStringLiteral("仓库"), l.warehouse}});
    t.commit();
}

// The names must match those LoadWorkingBill writes: QVariantMap::value gives an invalid variant
// for an unknown name, which would turn into an empty text or a quantity of 0 without an error.
std::vector<BomLine> ReadWorkingBill() {
    std::vector<BomLine> lines;
    for (const QVariantMap& r : ReadWorkingRows(conn(), WorkingTable::RecipeLines))
        lines.push_back({r.value(QStringLiteral("配料编号")).toString(), r.value(QStringLiteral("配料名称")).toString(),
                         r.value(QStringLiteral("配料类型")).toString(), r.value(QStringLiteral("数量")).toDouble(),
                         r.value(QStringLiteral("仓库")).toString()});
    return lines;
}

QString FindBomProductReference(const QString& product) {
    db::Connection& c = conn();
    const QString bill = QStringLiteral("产品配料");
    for (const ProductReference& r : ProductReferences()) {
        QString sql = QStringLiteral("select 1 from [%1] where [%2]=:spbh").arg(r.table, r.column);
        if (r.table == bill) {
            if (r.column == QStringLiteral("产品编号")) continue;   // its own bill goes with it
            sql += QStringLiteral(" and [产品编号]<>:spbh");         // a line of its own bill is no other use
        }
        // Table and column come from the fixed list; the code is bound.
        if (!c.scalar(sql + QStringLiteral(" limit 1"), {{QStringLiteral("spbh"), product}}).isNull()) return r.table;
    }
    return {};
}

// Lines of other bills that consume the product are not touched here and would be left naming a
// missing product; hence the check beforehand.
void DeleteBomProduct(const QString& product) {
    db::Connection& c = conn();
    const db::Params code = {{QStringLiteral("spbh"), product}};
    db::Transaction t(c);
    c.exec(QStringLiteral("delete from [产品配料] where [产品编号]=:spbh"), code);
    DeleteProductDependents(product);
    c.exec(QStringLiteral("delete from [商品信息] where [商品编号]=:spbh"), code);
    t.commit();
}
