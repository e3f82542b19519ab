/*
 * Works out what a production order needs and costs, stores it, and moves stock when it is
 * audited. Order lines come from a working table; saving copies each line and its bill of
 * materials into the order's tables and builds a ProductionPosting per line. An order saved as
 * audited posts those at once, while a pending one is posted later by AuditProductionOrder, which
 * rebuilds the postings from the stored rows. Posting first simulates all movements and throws on
 * a shortage before it writes any. Database writes run inside a db::Transaction, opened here or by
 * the caller, and commit comes last.
 */
#include "production/scd.h"

#include <QDate>
#include <QHash>

#include "data/money.h"
#include "data/numbering.h"
#include "data/posting.h"
#include "data/workingtables.h"
#include "db/connection.h"
#include "db/error.h"
#include "db/nocase.h"
#include "db/statement.h"
#include "ui/numbercheck.h"

using money::Decimal;

namespace {

const QString kCostSql = QStringLiteral("select [成本价] from [商品信息] where [商品编号]=:spbh");
const QString kTotalSql = QStringLiteral("select [库存数量] from [商品信息] where [商品编号]=:spbh");
const QString kStockSql =
    QStringLiteral("select [数量] from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck");

// Figures travel as double but are added, multiplied and rounded as Decimal, so that binary
// remainders do not build up in totals or tip a rounding.
Decimal dec(double v) { return Decimal::fromDouble(v); }

// A material without a row in 商品信息 costs 0 here; callers that must refuse it use requireMaterial
// first.
double costOf(db::Connection& c, const QString& material) {
    const auto row = c.readRow(kCostSql, {{"spbh", material}});
    return row ? (*row)[0].toDouble() : 0.0;
}

// No stock row for this product and warehouse counts as a stock of 0.
double stockOf(db::Connection& c, const QString& product, const QString& warehouse) {
    const auto row = c.readRow(kStockSql, {{"spbh", product}, {"shck", warehouse}});
    return row ? (*row)[0].toDouble() : 0.0;
}

// Only the presence of the row matters; the total that kTotalSql selects is ignored.
bool productExists(db::Connection& c, const QString& code) { return c.readRow(kTotalSql, {{"spbh", code}}).has_value(); }

// An order posts only products and materials 商品信息 still holds: a stock row for a removed one would
// stand for nothing.
void requireProduct(db::Connection& c, const QString& code) {
    if (!productExists(c, code))
        throw db::Error(QStringLiteral("产品编号为“%1”的产品已不存在，不能保存！").arg(code));
}
void requireMaterial(db::Connection& c, const QString& code) {
    if (!productExists(c, code))
        throw db::Error(QStringLiteral("配料编号为“%1”的配料已不存在，不能保存！").arg(code));
}

// The product's running total 库存数量 moved by `quantity`; nothing for a missing product.
void moveProductTotal(db::Connection& c, const QString& product, const Decimal& quantity) {
    const auto row = c.readRow(kTotalSql, {{"spbh", product}});
    if (!row) return;
    // The new total is computed from the value read above, not within the SQL, so the read and
    // this update belong in one transaction. PostProductionStock provides it.
    c.execute(QStringLiteral("update [商品信息] set [库存数量]=:kcsl where [商品编号]=:spbh"),
              {{"kcsl", (dec((*row)[0].toDouble()) + quantity).toDouble()}, {"spbh", product}});
}

// Stock rows compare as the tables do, ignoring ASCII case.
QString stockKey(const QString& product, const QString& warehouse) {
    // The separator keeps pairs apart that would otherwise run together: "AB" with "C" and "A"
    // with "BC" would both give "abc".
    return db::foldAscii(product) + QChar(0x1f) + db::foldAscii(warehouse);
}

}  // namespace

// ---- requirement

std::vector<MaterialNeed> MaterialNeeds(db::Connection& c, const std::vector<BomLine>& lines, double quantity,
                                        NeedRule rule) {
    // One entry per line, in the order of `lines`; a material listed twice gets two entries, each
    // showing the full stock of its warehouse.
    std::vector<MaterialNeed> out;
    out.reserve(lines.size());
    const Decimal q = dec(quantity);
    for (const BomLine& l : lines) {
        const Decimal p = dec(l.quantity);
        // Kept unrounded, so that each rule below rounds once, from the exact product.
        const Decimal pk = p * dec(costOf(c, l.material));
        MaterialNeed n;
        n.material = l.material;
        n.name = l.name;
        n.perUnit = l.quantity;
        n.stock = stockOf(c, l.material, l.warehouse);
        n.warehouse = l.warehouse;
        // Example: 0.3 per unit at a price of 1.11 gives pk = 0.333. NewLine ignores the quantity
        // and yields cost 0.33, need 0.3 and needCost 0.33. The other rule with quantity 3 yields
        // cost 0.333, need 0.9 and needCost 1.00, rounded from 0.999.
        if (rule == NeedRule::NewLine) {
            n.cost = pk.rounded(2).toDouble();
            n.need = l.quantity;
            n.needCost = n.cost;
        } else {
            n.cost = pk.rounded(3).toDouble();
            n.need = (p * q).toDouble();
            n.needCost = (pk * q).rounded(2).toDouble();
        }
        out.push_back(n);
    }
    return out;
}

// Works from the figures already in `needs` without reading the database, so prices and stock stay
// as they were. needCost builds on the rounded cost: 0.33 at quantity 3 becomes 0.99, where
// MaterialNeeds would reach 1.00 from the unrounded 0.333.
void ChangeNeedQuantity(std::vector<MaterialNeed>& needs, double quantity) {
    const Decimal q = dec(quantity);
    for (MaterialNeed& n : needs) {
        n.need = (dec(n.perUnit) * q).rounded(2).toDouble();
        n.needCost = (dec(n.cost) * q).rounded(2).toDouble();
    }
}

// Gives the index of the first short entry in list order, or nothing when none is short or the
// list is empty.
std::optional<size_t> FirstShortMaterial(const std::vector<MaterialNeed>& needs) {
    for (size_t i = 0; i < needs.size(); ++i)
        if (needs[i].short_()) return i;
    return std::nullopt;
}

void WriteMaterialNeeds(db::Connection& c, const std::vector<MaterialNeed>& needs) {
    db::Transaction t(c);
    // Replaces the table's previous content. Emptying and refilling share one transaction, so the
    // commit is reached only once every row is in.
    EmptyWorkingTable(c, WorkingTable::MaterialNeeds);
    for (const MaterialNeed& n : needs)
        AppendWorkingRow(c, WorkingTable::MaterialNeeds,
                         {{"配料编号", n.material},
                          {"配料名称", n.name},
                          {"成本", n.cost},
                          {"配料数量", n.perUnit},
                          {"需求量", n.need},
                          {"需求成本", n.needCost},
                          {"库存量", n.stock},
                          {"仓库", n.warehouse}});
    t.commit();
}

// The sum stays unrounded; rounding is left to ProductionLineFigures. A material missing from 商品信息
// adds nothing.
double UnitProductionCost(db::Connection& c, const std::vector<BomLine>& lines) {
    Decimal sum;
    for (const BomLine& l : lines) sum = sum + dec(l.quantity) * dec(costOf(c, l.material));
    return sum.toDouble();
}

LineFigures ProductionLineFigures(double quantity, double unitCost) {
    const Decimal q = dec(quantity);
    const Decimal k = dec(unitCost);
    // The total is taken from the unrounded factors, so it can differ from the rounded unit cost
    // times the quantity: 100 at 1.2344 gives a unit cost of 1.234 but a total of 123.44, not
    // 123.40.
    return {q.rounded(4).toDouble(), k.rounded(3).toDouble(), (q * k).rounded(2).toDouble()};
}

// ---- order lines

std::vector<ProductionLine> ReadProductionLines(db::Connection& c) {
    std::vector<ProductionLine> out;
    for (const QVariantMap& r : ReadWorkingRows(c, WorkingTable::ProductionLines)) {
        auto text = [&r](const char* name) { return r.value(QString::fromUtf8(name)).toString(); };
        auto number = [&r](const char* name) { return r.value(QString::fromUtf8(name)).toDouble(); };
        // The fields are filled by position, so this order must follow the declaration of
        // ProductionLine. A column absent from the map reads as empty text or 0.
        out.push_back({r.value(QStringLiteral("序号")).toInt(), text("产品编号"), text("产品名称"), text("单位"),
                       text("规格"), text("颜色"), number("生产数量"), number("生产成本"), number("产品总成本")});
    }
    return out;
}

// ---- posting

QString ShortStock::text() const {
    // All four texts go in through one arg() call, so a "%2" inside a material code is not taken
    // for a placeholder.
    return QStringLiteral("配料“%1”在仓库“%2”中库存不足（需要%3，库存%4），不能加工生产！")
        .arg(material, warehouse, FormatGeneral(need), FormatGeneral(stock));
}

std::optional<ShortStock> CheckOrderMaterials(db::Connection& c, const std::vector<ProductionPosting>& lines,
                                              PostingOrder order) {
    QHash<QString, Decimal> stock;   // what each touched stock row holds as the posting goes on
    // Reads a stock row from the database on first use and from the hash afterwards, so later
    // lines see what earlier ones took. The reference points into the hash and may dangle after
    // another insertion; use it before calling row() again.
    auto row = [&](const QString& product, const QString& warehouse) -> Decimal& {
        const QString key = stockKey(product, warehouse);
        auto it = stock.find(key);
        if (it == stock.end()) it = stock.insert(key, dec(stockOf(c, product, warehouse)));
        return *it;
    };
    auto product = [&](const ProductionPosting& l) {
        Decimal& s = row(l.product, l.warehouse);
        s = s + dec(l.quantity);
    };
    auto materials = [&](const ProductionPosting& l) -> std::optional<ShortStock> {
        for (const ProductionPosting::Material& m : l.materials) {
            // A material with its own producing quantity uses that, otherwise the line's.
            // PostProductionStock must compute the need in the same way, or the check and the
            // posting would disagree.
            const Decimal need = dec(m.perUnit) * dec(m.producing.value_or(l.quantity));
            Decimal& s = row(m.material, m.warehouse);
            // Needing exactly what is there passes: need 5 with stock 5 leaves 0. A need of zero
            // or less is never reported as short.
            if (need.sign() > 0 && (need - s).sign() > 0)
                return ShortStock{m.material, m.warehouse, need.toDouble(), s.toDouble()};
            s = s - need;
        }
        return std::nullopt;
    };
    if (order == PostingOrder::LineByLine) {
        for (const ProductionPosting& l : lines) {
            product(l);
            if (auto s = materials(l)) return s;
        }
        return std::nullopt;
    }
    for (const ProductionPosting& l : lines) product(l);
    for (const ProductionPosting& l : lines)
        if (auto s = materials(l)) return s;
    return std::nullopt;
}

void PostProductionStock(db::Connection& c, const std::vector<ProductionPosting>& lines, PostingOrder order) {
    db::Transaction t(c);
    // Checked before the first movement, with the same order that the loops below follow; a change
    // to one sequence has to be made in the other. The callers here already hold a transaction, so
    // this one is nested.
    if (const auto s = CheckOrderMaterials(c, lines, order)) throw db::Error(s->text());
    auto postProduct = [&c](const ProductionPosting& l) {
        moveProductTotal(c, l.product, dec(l.quantity));
        PostStockChange(c, l.product, l.warehouse, l.quantity, l.unitCost);
    };
    auto postMaterials = [&c](const ProductionPosting& l) {
        for (const ProductionPosting::Material& m : l.materials) {
            const Decimal need = dec(m.perUnit) * dec(m.producing.value_or(l.quantity));
            moveProductTotal(c, m.material, -need);
            // Materials leave as a negative quantity with cost 0, while products enter with their
            // unit cost.
            PostStockChange(c, m.material, m.warehouse, (-need).toDouble(), 0);
        }
    };
    if (order == PostingOrder::LineByLine) {
        for (const ProductionPosting& l : lines) {
            postProduct(l);
            postMaterials(l);
        }
    } else {
        for (const ProductionPosting& l : lines) postProduct(l);
        for (const ProductionPosting& l : lines) postMaterials(l);
    }
    t.commit();
}

// ---- save

ProductionPosting StoreProductionLine(db::Connection& c, const QString& number, const ProductionLine& l,
                                      const QString& warehouse) {
    requireProduct(c, l.product);
    // Written as a negated comparison so that NaN, which fails every comparison, is refused as
    // well.
    if (!(l.quantity > 0) || !ui::withinBound(l.quantity))
        throw db::Error(QStringLiteral("产品“%1”的生产数量必须大于0且小于%2，不能保存！")
                            .arg(l.product, QString::number(ui::kLargestNumber, 'f', 0)));
    c.execute(QStringLiteral("insert into [生产单明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],"
                             "[单价],[数量],[总成本]) values(:djh,:spbh,:spmc,:ggxh,:ys,:dw,:dj,:sl,:zcb)"),
              {{"djh", number},
               {"spbh", l.product},
               {"spmc", l.name},
               {"ggxh", l.model},
               {"ys", l.colour},
               {"dw", l.unit},
               {"dj", l.unitCost},
               {"sl", l.quantity},
               {"zcb", l.totalCost}});
    // Must be read before the material inserts below, which would replace it; it links those rows
    // to their line through 上级编号.
    const qint64 lineId = c.lastInsertId();
    ProductionPosting p{l.product, warehouse.trimmed(), l.quantity, l.unitCost, {}};
    for (const BomLine& m : ReadBillOfMaterials(l.product)) {
        requireMaterial(c, m.material);
        c.execute(QStringLiteral("insert into [生产单配料明细] ([上级编号],[单据号],[配料编号],[配料名称],[配料类型],"
                                 "[配料数量],[生产数量],[仓库]) values(:sjbh,:djh,:plbh,:plmc,:pllx,:plsl,:scsl,:ck)"),
                  {{"sjbh", lineId},
                   {"djh", number},
                   {"plbh", m.material},
                   {"plmc", m.name},
                   {"pllx", m.kind},
                   {"plsl", m.quantity},
                   {"scsl", l.quantity},
                   {"ck", m.warehouse}});
        p.materials.push_back({m.material, m.warehouse, m.quantity});
    }
    return p;
}

// Returns the number reserved for the order. Number, lines, stock movements and header belong to
// one transaction, so an exception from any step, such as a material shortage, leaves before the
// commit.
QString SaveProductionOrder(db::Connection& c, const ProductionHeader& h, const std::vector<ProductionLine>& lines) {
    const QDate date = QDate::fromString(h.date, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) throw db::Error(QStringLiteral("开单日期“%1”不正确！").arg(h.date));
    const QString warehouse = h.warehouse.trimmed();
    db::Transaction t(c);
    const QString number = ReserveDocumentNumber(c, DocumentFamily::ProductionOrder, date);
    std::vector<ProductionPosting> postings;
    Decimal totalQuantity, totalCost;
    for (const ProductionLine& l : lines) {
        postings.push_back(StoreProductionLine(c, number, l, warehouse));
        totalQuantity = totalQuantity + dec(l.quantity);
        totalCost = totalCost + dec(l.totalCost);
    }
    // A pending order skips this and moves no stock until AuditProductionOrder runs.
    if (h.audited) PostProductionStock(c, postings, PostingOrder::LineByLine);
    c.execute(QStringLiteral("insert into [生产单] ([单据号],[开单日期],[状态],[说明],[仓库名称],[总数量],[总成本],"
                             "[经办人],[操作员],[备注]) values(:djh,:kdrq,:zt,'生产增加',:ckmc,:zsl,:zcb,:jbr,:czy,:bz)"),
              {{"djh", number},
               {"kdrq", h.date},
               {"zt", h.audited ? QStringLiteral("已审核") : QStringLiteral("待审核")},
               {"ckmc", warehouse},
               {"zsl", totalQuantity.toDouble()},
               {"zcb", totalCost.toDouble()},
               {"jbr", h.handler.trimmed()},
               {"czy", h.operatorName},
               {"bz", h.remark.trimmed()}});
    t.commit();
    return number;
}

// Reads the stored copy of a line's materials in the order they were inserted. An unknown line
// gives an empty list.
std::vector<BomLine> StoredMaterialLines(db::Connection& c, qint64 lineId) {
    db::Statement& st = c.prepare(QStringLiteral("select [配料编号],[配料名称],[配料类型],[配料数量],[仓库] "
                                                 "from [生产单配料明细] where [上级编号]=:sjbh order by rowid"));
    st.bindAll({{QStringLiteral("sjbh"), lineId}});
    std::vector<BomLine> out;
    try {
        while (st.step())
            out.push_back({st.value(0).toString(), st.value(1).toString(), st.value(2).toString(),
                           st.value(3).toDouble(), st.value(4).toString()});
    } catch (...) {
        // The statement is held by reference and outlives this call, so it is reset on the failing
        // path too and not left in the middle of a read.
        st.reset();
        throw;
    }
    st.reset();
    return out;
}

// ---- the pending order

namespace {

// Every row of `sql` with its first `columns` values; the statement is reset however the loop ends.
std::vector<std::vector<QVariant>> readRows(db::Connection& c, const QString& sql, const db::Params& params,
                                            int columns) {
    // All rows are collected before returning, so callers can run other statements while they loop
    // over the result.
    db::Statement& st = c.prepare(sql);
    st.bindAll(params);
    std::vector<std::vector<QVariant>> out;
    try {
        while (st.step()) {
            std::vector<QVariant> row;
            row.reserve(size_t(columns));
            for (int i = 0; i < columns; ++i) row.push_back(st.value(i));
            out.push_back(std::move(row));
        }
    } catch (...) {
        st.reset();
        throw;
    }
    st.reset();
    return out;
}

}  // namespace

// Throws unless the order exists and is still 待审核. Call it inside the transaction that makes the
// change, so the status checked is the one acted on.
void RequirePendingOrder(db::Connection& c, const QString& number) {
    const auto row = c.readRow(QStringLiteral("select [状态] from [生产单] where [单据号]=:djh"), {{"djh", number}});
    if (!row) throw db::Error(QStringLiteral("生产单“%1”已不存在！").arg(number));
    if ((*row)[0].toString() != QStringLiteral("待审核"))
        throw db::Error(QStringLiteral("生产单“%1”已不是待审核的单据，不能修改！").arg(number));
}

// Sums the stored lines afresh instead of subtracting the removed one, so the header always
// follows from its lines. With no lines left both totals become 0. The caller supplies the
// transaction.
void RecomputeOrderTotals(db::Connection& c, const QString& number) {
    Decimal quantity, cost;
    for (const auto& r : readRows(c, QStringLiteral("select [数量],[总成本] from [生产单明细] where [单据号]=:djh"),
                                  {{QStringLiteral("djh"), number}}, 2)) {
        quantity = quantity + dec(r[0].toDouble());
        cost = cost + dec(r[1].toDouble());
    }
    c.execute(QStringLiteral("update [生产单] set [总数量]=:zsl,[总成本]=:zcb where [单据号]=:djh"),
              {{"zsl", quantity.toDouble()}, {"zcb", cost.toDouble()}, {"djh", number}});
}

// A pending order has moved no stock, so removing its rows is enough and nothing needs to be
// posted back.
void DeletePendingProductionOrder(db::Connection& c, const QString& number) {
    db::Transaction t(c);
    RequirePendingOrder(c, number);
    c.execute(QStringLiteral("delete from [生产单配料明细] where [单据号]=:djh"), {{"djh", number}});
    c.execute(QStringLiteral("delete from [生产单明细] where [单据号]=:djh"), {{"djh", number}});
    c.execute(QStringLiteral("delete from [生产单] where [单据号]=:djh"), {{"djh", number}});
    t.commit();
}

void DeletePendingProductionLine(db::Connection& c, const QString& number, qint64 lineId) {
    db::Transaction t(c);
    RequirePendingOrder(c, number);
    // Matching the order number as well ties the line to the order just found pending. A line of
    // another order, or one already removed, changes no row and throws before its materials are
    // touched.
    if (c.execute(QStringLiteral("delete from [生产单明细] where [编号]=:bh and [单据号]=:djh"),
                  {{"bh", lineId}, {"djh", number}}) != 1)
        throw db::Error(QStringLiteral("该商品已不在生产单“%1”中！").arg(number));
    c.execute(QStringLiteral("delete from [生产单配料明细] where [上级编号]=:sjbh"), {{"sjbh", lineId}});
    RecomputeOrderTotals(c, number);
    t.commit();
}

// Turns a pending order into an audited one and posts its stock from the stored rows. If a product
// or material is gone or stock is short, the exception leaves before the commit.
void AuditProductionOrder(db::Connection& c, const QString& number) {
    db::Transaction t(c);
    const auto h = c.readRow(QStringLiteral("select [仓库名称] from [生产单] where [单据号]=:djh"), {{"djh", number}});
    // Check and change in one statement: a second audit of the same order matches no row and
    // throws, so its stock cannot be posted twice.
    if (c.execute(QStringLiteral("update [生产单] set [状态]='已审核' where [单据号]=:djh and [状态]='待审核'"),
                  {{"djh", number}}) != 1)
        throw db::Error(QStringLiteral("生产单“%1”已不是待审核的单据，不能审核！").arg(number));
    // h holds a row at this point, since for a missing order the update above would have changed
    // nothing and thrown.
    const QString warehouse = (*h)[0].toString().trimmed();
    std::vector<ProductionPosting> postings;
    // Maps a line's 编号 to its index in postings. An index stays valid while the vector grows,
    // which a pointer would not.
    QHash<qint64, size_t> lineAt;
    for (const auto& r : readRows(c, QStringLiteral("select [编号],[商品编号],[数量],[单价] from [生产单明细] "
                                                    "where [单据号]=:djh order by [编号]"),
                                  {{QStringLiteral("djh"), number}}, 4)) {
        requireProduct(c, r[1].toString());
        lineAt.insert(r[0].toLongLong(), postings.size());
        postings.push_back({r[1].toString(), warehouse, r[2].toDouble(), r[3].toDouble(), {}});
    }
    // Rows whose line is gone cannot arise: lines and their rows are deleted together.
    for (const auto& r : readRows(c, QStringLiteral("select [上级编号],[配料编号],[仓库],[配料数量],[生产数量] "
                                                    "from [生产单配料明细] where [单据号]=:djh order by rowid"),
                                  {{QStringLiteral("djh"), number}}, 5)) {
        const auto it = lineAt.constFind(r[0].toLongLong());
        if (it == lineAt.constEnd()) continue;
        requireMaterial(c, r[1].toString());
        // Passes the 生产数量 stored with the material as its producing quantity, which then takes
        // precedence over the line's quantity.
        postings[*it].materials.push_back({r[1].toString(), r[2].toString(), r[3].toDouble(), r[4].toDouble()});
    }
    // All products go in before any material comes out, so a line may use what a later line of the
    // same order makes.
    PostProductionStock(c, postings, PostingOrder::ProductsFirst);
    t.commit();
}
