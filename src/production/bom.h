#pragma once
#include <QString>
#include <vector>

namespace db {
class Filter;
}

// The bills of materials ([产品配料]): what one unit of a finished or semi-finished product consumes.
// The windows of this folder and the production orders read and write them through these calls only,
// on the data module's connection.

// The product kinds ([商品信息].[商品类型]).
inline const QString kKindRawMaterial = QStringLiteral("原材料");
inline const QString kKindSemiFinished = QStringLiteral("半成品");
inline const QString kKindFinished = QStringLiteral("成品");

// One material line of a bill, as stored (the name and kind copied when the line was added).
struct BomLine {
    QString material;    // 配料编号
    QString name;        // 配料名称
    QString kind;        // 配料类型
    double quantity = 0; // 数量 per unit of the product
    QString warehouse;   // 仓库 the material is taken from
};

// Which products the bill-of-materials window lists.
enum class BomKinds { All, Finished, SemiFinished };
// The product-list filter of a kind choice (on the column 商品类型).
db::Filter BomKindFilter(BomKinds kinds);

enum class BomOrder {
    Table,      // the order the lines were stored in: what production consumes, line by line
    Material,   // by 配料编号: what the bill-of-materials windows show
};
// The bill of a product; empty when it has none.
std::vector<BomLine> ReadBillOfMaterials(const QString& product, BomOrder order = BomOrder::Table);

// Replaces the whole bill of a product by `lines`, in their order, in one transaction: on failure the
// stored bill is as it was. An empty `lines` leaves the product without a bill. Throws db::Error.
void StoreBillOfMaterials(const QString& product, const std::vector<BomLine>& lines);

// Empties the editor's working copy [临时配料单] and fills it with the product's bill by material code.
void LoadWorkingBill(const QString& product);
// The lines of the working copy in table order.
std::vector<BomLine> ReadWorkingBill();

// Why a product cannot be deleted from the bill-of-materials window: the first table whose business rows
// name it (documents, loans, requisitions, production, stock documents, and the bills of other products
// that consume it), empty when nothing does. The product's own bill does not count: it goes with it.
QString FindBomProductReference(const QString& product);

// Deletes a product with what is its own: its bill, its stock rows and sale prices, and its row of
// [商品信息], in one transaction. The caller has checked FindBomProductReference. Throws db::Error.
void DeleteBomProduct(const QString& product);
