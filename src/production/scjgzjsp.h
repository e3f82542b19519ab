#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
namespace db {
class Connection;
class Dataset;
}  // namespace db
namespace ui {
class CategoryTree;
class DataGrid;
}  // namespace ui

// Where the add-products dialog hands its pick list (ProductionPickMode).
enum ProductionPickTarget : int {
    kPickIntoWorkingLines = 1,   // the order being entered, [临时生产单]
    kPickIntoPendingOrder = 2,   // the pending order PendingOrder, stored at once
};

// 添加加工产品: the finished and semi-finished products with the chosen one's bill of materials; the
// products picked (each through the line dialog) gather in [临时新增生产单] and are handed over on "确定".
class TscjgzjspForm : public QDialog {
    Q_OBJECT
public:
    explicit TscjgzjspForm(QWidget* parent = nullptr);

    int ProductionPickMode = 0;   // ProductionPickTarget
    QString ChosenProductCode;
    QString PendingOrder;                     // mode 2: the pending order's 单据号
    std::function<void()> PendingHandedOver;  // mode 2: after the hand-over (the pending tab reloads)

    QLineEdit* Edit1 = nullptr;            // 输入配料单编号或名称查询：
    QPushButton* BitBtn1 = nullptr;        // 加入所选配料单
    QTabWidget* PageControl1 = nullptr;
    ui::DataGrid* DBGrid1 = nullptr;       // 现有配料单 (ADODS_plqd)
    ui::CategoryTree* TreeView1 = nullptr;
    ui::DataGrid* DBGrid2 = nullptr;       // 商品列表 (ADODS_pllb)
    QGroupBox* GroupBox3 = nullptr;        // 配料明细 / （name）配料明细
    ui::DataGrid* DBGrid3 = nullptr;       // the chosen product's bill (ADOQ_cppl)
    ui::DataGrid* DBGrid4 = nullptr;       // 生产加工清单, the pick list
    QPushButton* BitBtn2 = nullptr;        // 修改
    QPushButton* BitBtn3 = nullptr;        // 删除
    QPushButton* BitBtn4 = nullptr;        // 确定
    QPushButton* BitBtn5 = nullptr;        // 取消

    // The openers' preparation: tree, lists, empty pick list, the first product chosen, first tab; the
    // mode set; shown modally.
    void Open(int mode);
    // `list`'s current product becomes the chosen one (none when it is empty).
    void Choose(const db::Dataset& list);

    void Edit1Change();
    void TreeView1MouseDown(const QPoint& viewportPos);
    void BitBtn1Click();   // 加入所选配料单, or a double click in a product list
    void BitBtn2Click();   // 修改, or a double click on a pick line
    void BitBtn3Click();   // 删除
    void BitBtn4Click();   // 确定
    void BitBtn5Click();   // 取消

    void reject() override;   // lists closed, nothing handed over (the close box asks first, as 取消)

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool HandOver();
    void CloseLists();
};

// Mode 2's hand-over: every pick line stored as a line of the pending order `order` with its material
// rows from the product's current bill, and the order's totals raised, in one transaction. Throws
// db::Error (nothing written) when the order or a product is gone.
void StorePickListInPendingOrder(db::Connection& c, const QString& order);
