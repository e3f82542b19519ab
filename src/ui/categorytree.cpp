/*
 * Keeps a tree of categories in which each node's id sits in a data role beside its visible name.
 * Lookups by id, by position and the reverse all go through one depth-first list that is built
 * afresh on each call, so they follow the tree as it stands and cost a full walk. One shared icon,
 * icon_, serves present nodes and those added later.
 */
#include "ui/categorytree.h"

#include <QPainter>

namespace ui {

namespace {

// A small folder: closed and yellow for a node, open and deeper for the selected one.
QPixmap folder(bool open) {
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QColor(150, 110, 20));
    p.setBrush(open ? QColor(255, 200, 60) : QColor(240, 210, 110));
    p.drawRect(1, 3, 6, 3);    // tab
    if (open) {
        p.drawRect(1, 5, 12, 9);
        p.setBrush(QColor(255, 225, 120));
        // The front flap is drawn last, over the folder's back, which makes it look open.
        p.drawPolygon(QPolygon({QPoint(3, 8), QPoint(15, 8), QPoint(13, 14), QPoint(1, 14)}));
    } else {
        p.drawRect(1, 5, 14, 9);
    }
    return pm;
}

// Puts the node in before its children, which gives the tree order that positions are counted in.
void collect(QTreeWidgetItem* node, QList<QTreeWidgetItem*>& out) {
    out << node;
    for (int i = 0; i < node->childCount(); ++i) collect(node->child(i), out);
}

}  // namespace

CategoryTree::CategoryTree(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setColumnCount(1);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Runs before any node exists, so addNode finds icon_ filled.
    setNodeImages(folder(false), folder(true));
}

QTreeWidgetItem* CategoryTree::addNode(QTreeWidgetItem* parent, int id, const QString& name) {
    auto* node = new QTreeWidgetItem(QStringList{name});
    node->setData(0, kIdRole, id);
    node->setIcon(0, icon_);
    if (parent)
        parent->addChild(node);
    else
        addTopLevelItem(node);
    return node;
}

// A null node gives 0, so callers can pass a lookup's result straight in; 0 therefore cannot tell
// a missing node from one whose id is 0.
int CategoryTree::nodeId(const QTreeWidgetItem* node) {
    return node ? node->data(0, kIdRole).toInt() : 0;
}

QString CategoryTree::nodeName(const QTreeWidgetItem* node) {
    return node ? node->text(0) : QString();
}

QTreeWidgetItem* CategoryTree::nodeAt(const QPoint& viewportPos) const {
    return itemAt(viewportPos);
}

QList<QTreeWidgetItem*> CategoryTree::nodesInTreeOrder() const {
    QList<QTreeWidgetItem*> out;
    for (int i = 0; i < topLevelItemCount(); ++i) collect(topLevelItem(i), out);
    return out;
}

QTreeWidgetItem* CategoryTree::findNode(int id) const {
    for (QTreeWidgetItem* n : nodesInTreeOrder())
        if (nodeId(n) == id) return n;
    return nullptr;
}

int CategoryTree::nodeIndex(const QTreeWidgetItem* node) const {
    // The list holds non-const pointers, hence the cast; the node is only compared.
    return int(nodesInTreeOrder().indexOf(const_cast<QTreeWidgetItem*>(node)));
}

QTreeWidgetItem* CategoryTree::nodeAtIndex(int index) const {
    const auto all = nodesInTreeOrder();
    // A position of -1 from nodeIndex comes back as null.
    return index >= 0 && index < all.size() ? all.at(index) : nullptr;
}

void CategoryTree::setNodeImages(const QPixmap& normal, const QPixmap& selected) {
    // Starts from an empty icon, since adding pixmaps to the old one would keep its earlier images
    // as well.
    icon_ = QIcon();
    icon_.addPixmap(normal, QIcon::Normal);
    icon_.addPixmap(selected, QIcon::Selected);
    // Items hold their own QIcon value, so changing icon_ does not reach nodes already in the
    // tree.
    for (QTreeWidgetItem* n : nodesInTreeOrder()) n->setIcon(0, icon_);
}

}  // namespace ui
