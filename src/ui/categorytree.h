#pragma once
#include <QIcon>
#include <QList>
#include <QTreeWidget>

namespace ui {

// The base of every category tree: each node carries a category's id and name, shows the normal image,
// and the selected image while selected. Read-only; windows fill it and react to clicks.
class CategoryTree : public QTreeWidget {
    Q_OBJECT
public:
    explicit CategoryTree(QWidget* parent = nullptr);

    // Adds a node as the last child of `parent` (top level when null).
    QTreeWidgetItem* addNode(QTreeWidgetItem* parent, int id, const QString& name);
    static int nodeId(const QTreeWidgetItem* node);
    static QString nodeName(const QTreeWidgetItem* node);

    // The node at a point of the viewport (the whole row counts), nullptr beside every node.
    QTreeWidgetItem* nodeAt(const QPoint& viewportPos) const;
    // Every node in tree order: top level first, depth first, each node before its children, collapsed
    // ones included.
    QList<QTreeWidgetItem*> nodesInTreeOrder() const;
    // The first node in tree order with this id, nullptr when none.
    QTreeWidgetItem* findNode(int id) const;
    // Position of a node in tree order (-1 when not in this tree), and the node at a position.
    int nodeIndex(const QTreeWidgetItem* node) const;
    QTreeWidgetItem* nodeAtIndex(int index) const;

    void setNodeImages(const QPixmap& normal, const QPixmap& selected);
    const QIcon& nodeIcon() const { return icon_; }

    static constexpr int kIdRole = Qt::UserRole + 1;

private:
    QIcon icon_;
};

}  // namespace ui
