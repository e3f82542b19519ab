/*
 * Narrows open product lists by search text or category and deletes lines from working tables, on
 * whichever dataset the caller passes. Both filters replace the dataset's current one, so the
 * later call wins. The plain deletion lets a db::Error through to its caller, while the other
 * catches and shows it.
 */
#include "purchasing/additems.h"

#include "data/tradedoc.h"
#include "db/dataset.h"
#include "db/error.h"
#include "ui/categorytree.h"
#include "ui/seams.h"

void FilterProductList(db::Dataset& list, const QString& text) {
    // One pass over the rows and one grid rebuild a keystroke.
    const QString t = text.trimmed();
    if (t.isEmpty())
        list.clearFilter();
    else
        list.setFilter(db::contains(QStringLiteral("商品编号"), t) || db::contains(QStringLiteral("商品名称"), t));
}

void FilterByCategoryNode(db::Dataset& list, const ui::CategoryTree& tree, const QPoint& viewportPos) {
    QTreeWidgetItem* node = tree.nodeAt(viewportPos);
    if (!node) return;
    if (ui::CategoryTree::nodeName(node) == QStringLiteral("所有类别")) {
        list.clearFilter();
        return;
    }
    if (node->childCount() != 0) return;
    list.setFilter(db::equals(QStringLiteral("类别编号"), ui::CategoryTree::nodeId(node)));
}

bool DeleteWorkingLine(db::Dataset& lines, const std::function<void(double)>& beforeDelete) {
    if (!lines.isOpen() || lines.isEmpty()) return false;
    if (!ui::confirm(kDeleteLineQuestion)) return false;
    // Read while the line is still there: after the removal the current row is no longer this one.
    if (beforeDelete) beforeDelete(lines.field(QStringLiteral("总金额")).toDouble());
    return RemoveWorkingLine(lines);
}

void DeleteLineFollowingAmounts(db::Dataset& lines, const std::function<void(double)>& linesChanged) {
    double amount = 0;
    try {
        // Passed on only after the removal: a line of 120 ends in linesChanged(-120), a refused
        // one in no call.
        if (DeleteWorkingLine(lines, [&](double a) { amount = a; })) linesChanged(-amount);
    } catch (const db::Error& e) {
        lines.refresh();
        ui::error(e.text());
    }
}
