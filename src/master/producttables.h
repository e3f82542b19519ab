#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace ui {
class CategoryTree;
}

// The product and category rules every window of the system shares.

// The root every category tree starts with; it is no row of [商品类型] and its id is 0.
inline const QString kAllCategories = QStringLiteral("所有类别");

// Fills a category tree from [商品类型]: the root "所有类别" (id 0), then each row in table order under
// the first node whose id is the row's [父结点]. A row whose parent is missing or comes later in the
// table is left out with its descendants. The root ends expanded one level.
void FillCategoryTree(ui::CategoryTree* tree);

// True when every character is a digit "0" to "9"; the empty text is all digits.
bool IsAllDigits(const QString& text);

// The code proposed for a new product. It follows the newest product (highest [编号]), not the highest
// code: an all-digit code n gives n + 1 with at least max(4, length) digits; "0001" for an empty table;
// empty when the newest code is empty, holds anything but digits, or is past the 32-bit range.
QString NextProductCode();

// The tables whose rows keep a product's code as a business record (document, loan, requisition,
// production lines and their materials, stock-document and stocktaking lines, bills of materials,
// quotes), each with its column.
// Working tables and the generated enquiry tables are not among them.
struct ProductReference {
    QString table;
    QString column;
};
const std::vector<ProductReference>& ProductReferences();

// The first table of ProductReferences() with a row naming the code, empty when none does.
QString FindProductReference(const QString& code);

// Deletes what goes with a product: its stock rows and its named sale prices. The caller deletes the
// product row in the same transaction.
void DeleteProductDependents(const QString& code);
