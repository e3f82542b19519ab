#pragma once
#include <QDialog>
#include <QString>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace db {
class Dataset;
}
namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui

// Where "确定" puts the basket (AddItemsTarget).
enum AddItemsTargetKind : int {
    kIntoWorkingLines = 1,    // the receipt's working lines [临时单据]
    kIntoPendingReceipt = 2,  // new lines of the pending receipt selected in the receipt window
};

// 增加商品（采购进货）: products chosen from lists priced at the last purchase price, each confirmed in
// the line dialog and gathered in the basket [临时新增单据], then handed over on "确定".
class TcgjhzjspForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgjhzjspForm(QWidget* parent = nullptr);

    QString PickWarehouse;    // whose stock rows the warehouse lists show
    int AddItemsTarget = 0;   // AddItemsTargetKind

    QLineEdit* Edit1 = nullptr;          // search
    QCheckBox* CheckBox1 = nullptr;      // 只显示所选仓库商品信息
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;     // 商品清单
    ui::CategoryTree* TreeView1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;     // 商品列表
    ui::DataGrid* DBGrid3 = nullptr;     // 最近进货
    ui::DataGrid* DBGrid4 = nullptr;     // 所选商品 (the basket)
    QPushButton* BitBtn1 = nullptr;      // 加入所选商品
    QLabel* Label5 = nullptr;            // 添加新商品
    QLabel* Label7 = nullptr;            // 刷新商品库
    QPushButton* BitBtn2 = nullptr;      // 修改
    QPushButton* BitBtn3 = nullptr;      // 删除
    QPushButton* BitBtn4 = nullptr;      // 确定
    QPushButton* BitBtn5 = nullptr;      // 取消

    // The caller's opening: tree filled, lists opened, basket emptied, fields reset, shown modally.
    void OpenAddItems(int target, const QString& warehouse);

    void Edit1Change();   // search
    void CheckBox1Click();   // 只显示所选仓库商品信息
    void TreeView1Click(const QPoint& viewportPos);   // 商品列表: the category tree
    void BitBtn1Click();   // 加入所选商品
    void ListDblClick(ui::DataGrid* grid);   // 商品清单 / 商品列表 / 最近进货: a product chosen
    void Label5Click();   // 添加新商品
    void BitBtn2Click();   // 修改
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 确定
    void BitBtn5Click();   // 取消

    // The lists of the current mode (warehouse lists when the check box is ticked).
    db::Dataset& productList();
    db::Dataset& categoryList();

protected:
    void reject() override;   // the close box: lists and basket closed, nothing handed over
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFrom(db::Dataset& list, bool recent);
    void TransferBasket();
    void CloseLists();
};
