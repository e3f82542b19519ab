#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// 设置类型: adds a category under a node of the product list's tree, or gives a node a new name, and
// updates that tree in place.
class TeditlbForm : public QDialog {
    Q_OBJECT
public:
    explicit TeditlbForm(QWidget* parent = nullptr);

    int IsNew = 0;                  // 1 adds under the node, 0 renames the node
    int CategoryNodeIndex = -1;     // the node's position in the product list's tree, in tree order

    QLineEdit* Edit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;   // 确定 (default)
    QPushButton* BitBtn2 = nullptr;   // 取消 (Esc)

    void BitBtn1Click();   // 确定
};
