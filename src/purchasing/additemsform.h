#pragma once
#include <QDialog>
#include <QString>

#include "data/korvexsDM.h"
#include "data/tradedoc.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui
struct LineProduct;

// What sets one add-items window apart from another: its caption, the product lists and the price they
// offer, and the basket the line dialog fills. The window's behaviour (which line dialog, where "确定"
// puts the basket) is its own class's.
struct AddItemsSetup {
    using List = db::Dataset TkorvexsDMForm::*;
    QString caption;
    QString priceColumn;              // the offered price in 商品清单 and 商品列表 ("最近进货" offers 单价)
    QString productListSql;           // 商品清单 over all products, set at every opening
    QString categoryListSql;          // 商品列表 over all products (with 类别编号), likewise
    List productList = nullptr;
    List categoryList = nullptr;
    List warehouseProductList = nullptr;    // the same over the stock rows of PickWarehouse (:shck)
    List warehouseCategoryList = nullptr;
    List basket = nullptr;
    WorkingTable basketTable = WorkingTable::Basket;
    bool offersNewProduct = false;    // the links 添加新商品 and 刷新商品库
    // Only the stock rows of the warehouse given at opening: no check box and no tab "最近进货".
    bool warehouseOnly = false;
};

// An add-items window: products searched in three lists (商品清单, 商品列表 with the category tree,
// 最近进货), each confirmed in a line dialog into the basket, then handed over on "确定".
class AddItemsForm : public QDialog {
    Q_OBJECT
public:
    AddItemsForm(const AddItemsSetup& setup, QWidget* parent);

    QString PickWarehouse;    // whose stock rows the warehouse lists show
    int AddItemsTarget = 0;   // where "确定" puts the basket; each window names its own

    QLineEdit* Edit1 = nullptr;          // search
    QCheckBox* CheckBox1 = nullptr;      // 只显示所选仓库商品信息
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;     // 商品清单
    ui::CategoryTree* TreeView1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;     // 商品列表
    ui::DataGrid* DBGrid3 = nullptr;     // 最近进货
    ui::DataGrid* DBGrid4 = nullptr;     // 所选商品 (the basket)
    QPushButton* BitBtn1 = nullptr;      // 加入所选商品
    QLabel* Label5 = nullptr;            // 添加新商品 (offersNewProduct)
    QLabel* Label7 = nullptr;            // 刷新商品库 (offersNewProduct)
    QPushButton* BitBtn2 = nullptr;      // 修改
    QPushButton* BitBtn3 = nullptr;      // 删除
    QPushButton* BitBtn4 = nullptr;      // 确定
    QPushButton* BitBtn5 = nullptr;      // 取消

    // The caller's opening: tree filled, lists opened, basket emptied, fields reset, shown modally.
    void OpenAddItems(int target, const QString& warehouse);

    void Edit1Change();                               // search
    void CheckBox1Click();                            // 只显示所选仓库商品信息
    void TreeView1Click(const QPoint& viewportPos);   // 商品列表: the category tree
    void BitBtn1Click();                              // 加入所选商品
    void ListDblClick(ui::DataGrid* grid);            // 商品清单 / 商品列表 / 最近进货: a product chosen
    void BitBtn2Click();                              // 修改
    void BitBtn3Click();                              // 删除
    void BitBtn4Click();                              // 确定
    void BitBtn5Click();                              // 取消

    // The lists of the current mode (warehouse lists when the check box is ticked).
    db::Dataset& productList();
    db::Dataset& categoryList();
    db::Dataset& basket();

protected:
    // A product chosen from a list: the line dialog for a new basket line, with the list's stock and price.
    virtual void ChooseLine(const LineProduct& product, double stock, double price) = 0;
    // "修改" on the current basket line, whose product is `product`.
    virtual void ChangeBasketLine(const LineProduct& product) = 0;
    // "确定": the basket's lines handed to AddItemsTarget in one transaction; db::Error leaves the window
    // open and everything as it was.
    virtual void TransferBasket(const std::vector<WorkingLine>& lines) = 0;
    virtual void Label5Click() {}   // 添加新商品 (offersNewProduct)

    void reject() override;   // the close box: lists and basket closed, nothing handed over
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ChooseFrom(db::Dataset& list, bool recent);
    void emptyBasket();
    void CloseLists();
    AddItemsSetup setup_;
};
