#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "production/bom.h"

namespace db {
class Connection;
}

// The production order ([生产单], its product lines [生产单明细] and their material rows
// [生产单配料明细]): the material requirement of one line, the whole-order material check, the stock
// posting and the save. The entry tab, the line dialogs and the pending orders all go through these.

// ---- the material requirement of one line (the scratch table 配料需求)

// One material of a line: what one unit consumes, what the line needs, what its warehouse holds.
struct MaterialNeed {
    QString material;      // 配料编号
    QString name;          // 配料名称
    double cost = 0;       // 成本: per unit of the product
    double perUnit = 0;    // 配料数量
    double need = 0;       // 需求量
    double needCost = 0;   // 需求成本
    double stock = 0;      // 库存量: the stock row in `warehouse`, 0 without one
    QString warehouse;     // 仓库
    // A need of 0 takes nothing, so it passes even over negative stock.
    bool short_() const { return need > 0 && need > stock; }
};

enum class NeedRule {
    NewLine,        // quantity 1, cost to two places
    ExistingLine,   // the line's quantity, cost to three places, need not rounded
};

// The requirement of a line of `quantity` from material lines (a product's bill, or a stored line's
// material rows read as bill lines), in their order, with each material's current 成本价.
std::vector<MaterialNeed> MaterialNeeds(db::Connection& c, const std::vector<BomLine>& lines, double quantity,
                                        NeedRule rule);
// The quantity box changed to `quantity`: need and need cost again, both to two places.
void ChangeNeedQuantity(std::vector<MaterialNeed>& needs, double quantity);
// The first short material, if any (a need equal to the stock passes).
std::optional<size_t> FirstShortMaterial(const std::vector<MaterialNeed>& needs);
// Empties 配料需求 and writes the needs into it.
void WriteMaterialNeeds(db::Connection& c, const std::vector<MaterialNeed>& needs);

// Sum of 数量 × the material's 成本价 (0 for a missing material), not rounded; 0 without lines.
double UnitProductionCost(db::Connection& c, const std::vector<BomLine>& lines);

// What a line dialog writes: the quantity to four places, the unit cost to three, and the total
// Round(q × 100 × cost) / 100 from the unrounded quantity and cost.
struct LineFigures {
    double quantity = 0;
    double unitCost = 0;
    double total = 0;
};
LineFigures ProductionLineFigures(double quantity, double unitCost);

// ---- the order

// One product line as the working table 临时生产单 holds it.
struct ProductionLine {
    int serial = 0;
    QString product, name, unit, model, colour;
    double quantity = 0;    // 生产数量
    double unitCost = 0;    // 生产成本
    double totalCost = 0;   // 产品总成本
};
std::vector<ProductionLine> ReadProductionLines(db::Connection& c);

struct ProductionHeader {
    QString date;       // "yyyy-mm-dd"
    QString warehouse;  // receiving warehouse
    QString handler;
    QString operatorName;
    QString remark;
    bool audited = false;
};

// ---- the posting

// One product line to post: the product into its receiving warehouse, each material out of its own.
struct ProductionPosting {
    QString product;
    QString warehouse;
    double quantity = 0;
    double unitCost = 0;
    struct Material {
        QString material;
        QString warehouse;
        double perUnit = 0;
        // A stored material row's own 生产数量; the line's quantity when unset.
        std::optional<double> producing = {};
    };
    std::vector<Material> materials;
};

enum class PostingOrder {
    LineByLine,      // each product, then its materials (the audited save)
    ProductsFirst,   // every product, then every material (the audit of a pending order)
};

// A material that would go short while the lines post in `order`: the stock row of the material in its
// warehouse holds less than the need at that moment (products made earlier in the order count).
struct ShortStock {
    QString material;
    QString warehouse;
    double need = 0;
    double stock = 0;
    QString text() const;   // the operator's refusal
};
std::optional<ShortStock> CheckOrderMaterials(db::Connection& c, const std::vector<ProductionPosting>& lines,
                                              PostingOrder order);

// Checks the whole order (CheckOrderMaterials) and, unless a material is short, raises each product's
// 库存数量 and stock row (a new row at the unit cost) and lowers each material's (a new row at 0). Runs in
// the caller's transaction, or in its own; throws db::Error with ShortStock::text() and writes nothing
// when a material is short. Costs, prices and party balances are not touched.
void PostProductionStock(db::Connection& c, const std::vector<ProductionPosting>& lines, PostingOrder order);

// ---- the save

// Stores one product line of order `number` with its material rows copied from the product's current bill
// (上级编号 the line's own new 编号) and returns what posting it takes into `warehouse`. Runs in the
// caller's transaction; a product or material missing from [商品信息] throws db::Error.
ProductionPosting StoreProductionLine(db::Connection& c, const QString& number, const ProductionLine& l,
                                      const QString& warehouse);

// Stores the order in one transaction and returns its number: the JG number of the date, each line with
// its material rows copied from the product's current bill, the header last; audited, posts it line by
// line. A product or material missing from [商品信息], or a short material of an audited order, throws
// db::Error and writes nothing.
QString SaveProductionOrder(db::Connection& c, const ProductionHeader& h, const std::vector<ProductionLine>& lines);

// The material rows of one stored line (上级编号 = `lineId`) read as bill lines, in table order.
std::vector<BomLine> StoredMaterialLines(db::Connection& c, qint64 lineId);

// ---- the pending order

// db::Error unless order `number` is stored and still "待审核".
void RequirePendingOrder(db::Connection& c, const QString& number);
// The order's 总数量 and 总成本 set to the exact decimal sums of its lines; runs in the caller's transaction.
void RecomputeOrderTotals(db::Connection& c, const QString& number);

// Deletes a pending order with its lines and material rows in one transaction; nothing was posted, so
// nothing is reversed. db::Error, nothing deleted, when the order is no longer pending.
void DeletePendingProductionOrder(db::Connection& c, const QString& number);
// Deletes one line of a pending order with its material rows, the order's totals following, in one
// transaction. db::Error, nothing deleted, when the order is no longer pending or the line not its own.
void DeletePendingProductionLine(db::Connection& c, const QString& number, qint64 lineId);

// The audit, in one transaction: the order turns "已审核" only while it is still pending, then every
// product line posts into the order's warehouse (a new stock row at the line's 单价) and every stored
// material row out of its own warehouse (need = 配料数量 × 生产数量), under the whole-order material check
// at this moment. A short material or any failure throws db::Error and leaves nothing posted and the
// order pending; the header's date, operator and the rest stay.
void AuditProductionOrder(db::Connection& c, const QString& number);
