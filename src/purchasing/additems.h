#pragma once
#include <QPoint>
#include <QString>
#include <functional>

namespace db {
class Dataset;
}
namespace ui {
class CategoryTree;
}

// Routines the add-items, list and document windows share.

// Narrows an open product list to rows whose 商品编号 or 商品名称 holds the trimmed text, literally;
// blank text shows every row. Replaces any earlier filter (a category one included); nothing is read again.
void FilterProductList(db::Dataset& list, const QString& text);

// A click on the category tree at `viewportPos`: "所有类别" shows every row, a category without
// sub-categories shows its products (类别编号), a category with sub-categories and a point beside every
// node change nothing. Replaces any search filter on the list.
void FilterByCategoryNode(db::Dataset& list, const ui::CategoryTree& tree, const QPoint& viewportPos);

// Deletes the current line of an open working table after "是否要删除该商品信息？" and numbers the lines
// 1, 2, 3 … again. `beforeDelete` receives the line's 总金额 once the operator has agreed (windows whose
// amounts follow their lines take it off there). False when nothing was deleted (closed or empty table,
// or the operator declined).
bool DeleteWorkingLine(db::Dataset& lines, const std::function<void(double lineAmount)>& beforeDelete = {});

// The "删除" of a document window whose amounts follow its lines: the deletion above, then `linesChanged`
// with the line's amount taken off (−总金额). A refused deletion reads the lines again, so the grid shows
// what is stored, and says why.
void DeleteLineFollowingAmounts(db::Dataset& lines, const std::function<void(double delta)>& linesChanged);

// The question every line deletion asks.
inline const QString kDeleteLineQuestion = QStringLiteral("是否要删除该商品信息？");
