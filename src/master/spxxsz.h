#pragma once
#include <QDialog>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTreeWidgetItem;

namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui

// 商品信息: the product list with the category tree. Works on the data module's ADODS_spxx directly;
// the product edit window, the category dialog and the import refresh its grid and tree when they finish.
class TspxxszForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxxszForm(QWidget* parent = nullptr);

    // Category side.
    QLineEdit* Edit1 = nullptr;              // quick find, reacts to Enter
    ui::CategoryTree* TreeView1 = nullptr;
    QPushButton* BitBtn1 = nullptr;          // 增加类别
    QPushButton* BitBtn2 = nullptr;          // 修改类别
    QPushButton* BitBtn3 = nullptr;          // 删除类别

    // Product side.
    QPushButton* SpeedButton1 = nullptr;     // 增加
    QPushButton* SpeedButton2 = nullptr;     // 修改
    QPushButton* SpeedButton3 = nullptr;     // 删除
    QPushButton* SpeedButton6 = nullptr;     // 禁用
    QPushButton* SpeedButton7 = nullptr;     // 打印
    QPushButton* SpeedButton8 = nullptr;     // 导入
    QPushButton* SpeedButton5 = nullptr;     // 退出
    QLineEdit* Edit2 = nullptr;              // search, reacts to every change
    QCheckBox* CheckBox1 = nullptr;          // 显示禁用商品
    ui::DataGrid* DBGrid1 = nullptr;

    // Fills the tree, resets the fields, opens the list without disabled products and shows the window.
    void Open();

    void BitBtn1Click();   // 增加类别
    void BitBtn2Click();   // 修改类别
    void BitBtn3Click();   // 删除类别
    void Edit1Enter();
    void TreeView1MouseDown(QTreeWidgetItem* node);   // the node under the mouse; nullptr beside every node
    void SpeedButton1Click();   // 增加
    void SpeedButton2Click();   // 修改
    void SpeedButton3Click();   // 删除
    void SpeedButton6Click();   // 禁用
    void SpeedButton7Click();   // 打印
    void SpeedButton8Click();   // 导入
    void SpeedButton5Click();   // 退出
    void Edit2Change();   // search, reacts to every change
    void CheckBox1Click();   // 显示禁用商品

    // The grid's columns as the list shows them; the edit window and the import apply it after a refresh.
    void ApplyGridLayout();

    // The node last clicked or found by the quick find; nullptr when none (after opening, after a delete,
    // or when a refill dropped it).
    QTreeWidgetItem* ChosenNode() const;

    void done(int result) override;

private:
    void choose(QTreeWidgetItem* node);
    void filterByCategory(int id);
    void showAllOrInUse();

    std::optional<int> chosenId_;   // ids are unique in a tree, so the id finds the node after a refill too
};

// The opener of the main window's "商品管理".
void OpenSpxxsz();
