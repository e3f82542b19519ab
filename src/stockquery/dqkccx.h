#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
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
class DateEdit;
}  // namespace ui

// The product a hub action works on: the current row of the stock list shown.
struct StockListRow {
    QString code;
    QString name;
    QString unit;
    QString model;
    double cost = 0;   // 成本均价
};

// Where the actions that later windows supply plug into the hub. Each is empty until its window registers
// it; an empty one makes its button do nothing.
struct StockHubLinks {
    // "查看明细" and a double click on a stock row: the movement ledger of the row, for the period of the
    // statistics tab (yyyy-mm-dd texts).
    std::function<void(const StockListRow& row, const QString& from, const QString& to)> showDetail;
    // "进货参考" (tab 0) and "退货参考" (tab 1).
    std::function<void(int tab)> openReferenceLists;
};
StockHubLinks& stockHubLinks();

// 当前库存查询 / 库存商品变动查询: the stock of every product, over all warehouses or in one, with its value
// at cost and at sale price; the movement statistics tab; the products by category. The hub of the stock
// enquiry ("拆分捆绑" runs the split and bundle command under its own right).
class TdqkccxForm : public QDialog {
    Q_OBJECT
public:
    explicit TdqkccxForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;   // 库存变动情况
    QWidget* TabSheet2 = nullptr;   // 商品变动情况
    QWidget* TabSheet3 = nullptr;   // 商品信息查询

    // stock tab
    QPushButton* SpeedButton2 = nullptr;   // 全部
    QPushButton* SpeedButton3 = nullptr;   // 查看明细
    QPushButton* SpeedButton4 = nullptr;   // 打印
    QPushButton* SpeedButton5 = nullptr;   // 进货参考
    QPushButton* SpeedButton6 = nullptr;   // 退货参考
    QPushButton* SpeedButton7 = nullptr;   // 拆分捆绑
    QPushButton* SpeedButton1 = nullptr;   // 修改均价
    QPushButton* SpeedButton9 = nullptr;   // 退出
    QComboBox* ComboBox1 = nullptr;        // 仓库名称: 所有仓库, then every warehouse
    QLineEdit* Edit1 = nullptr;            // 商品类别 (read-only; a click opens the picker)
    QLineEdit* Edit2 = nullptr;            // 商品名称
    QLineEdit* Edit6 = nullptr;            // 规格
    QPushButton* BitBtn2 = nullptr;        // 查询
    QCheckBox* CheckBox1 = nullptr;        // 不显示库存为零的商品
    ui::DataGrid* DBGrid1 = nullptr;       // the stock list
    QWidget* Panel7 = nullptr;             // the category picker
    ui::CategoryTree* TreeView2 = nullptr;
    QPushButton* BitBtn1 = nullptr;        // 确定
    QPushButton* BitBtn5 = nullptr;        // 取消

    // statistics tab
    QPushButton* SpeedButton10 = nullptr;  // 查看明细
    QPushButton* SpeedButton11 = nullptr;  // 打印
    QPushButton* SpeedButton13 = nullptr;  // 退出
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QLineEdit* Edit3 = nullptr;            // 商品编号或名称
    QPushButton* BitBtn4 = nullptr;        // 查询
    ui::DataGrid* DBGrid2 = nullptr;

    // product tab
    QLineEdit* Edit4 = nullptr;            // 类别名称 (Enter searches)
    ui::CategoryTree* TreeView1 = nullptr;
    QLineEdit* Edit5 = nullptr;            // 商品信息查询
    QCheckBox* CheckBox2 = nullptr;        // 显示禁用商品
    ui::DataGrid* DBGrid3 = nullptr;

    // The leaf category of the stock list, -1 for all.
    int CategoryId = -1;

    // Every opener's preparation, then the window shown modally under `caption`.
    void OpenStockQuery(const QString& caption);

    // The list DBGrid1 shows: the one-warehouse list while a warehouse is chosen, else the all-warehouse one.
    db::Dataset& shownStockList() const;
    bool warehouseChosen() const;
    // The current row of the shown list; false when that list is closed or empty.
    bool currentStockRow(StockListRow* out) const;

    void ComboBox1Change();    // the refresh of the stock list
    void SpeedButton2Click();  // 全部
    void SpeedButton3Click();  // 查看明细
    void SpeedButton4Click();  // 打印
    void SpeedButton5Click();  // 进货参考
    void SpeedButton6Click();  // 退货参考
    void SpeedButton7Click();  // 拆分捆绑
    void SpeedButton1Click();  // 修改均价
    void SpeedButton9Click();  // 退出
    void Edit1Click();         // opens the category picker
    void BitBtn1Click();       // 确定 of the picker
    void BitBtn5Click();       // 取消 of the picker
    void TreeView1MouseDown(const QPoint& viewportPos);
    void Edit5Change();
    void Edit4Enter();         // the category search
    void CheckBox2Click();
    void BitBtn4Click();       // 查询 of the statistics: 商品变动统计 rebuilt for the period and text
    void SpeedButton10Click(); // 查看明细 of the statistics row
    void SpeedButton11Click(); // 打印 of the statistics

    // After the cost editor's update: the list of `mode` (1 all warehouses, 2 `warehouse`) read again with
    // its filter, the grid set up again.
    void RereadStockList(int mode, const QString& warehouse);

    // The filter of the shown list, built anew from the controls: category, name, model, hide-zero.
    void ApplyStockFilter();

    void reject() override;    // the close box: as 退出

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetUpStockGrid();
    void SetUpStatisticsGrid();
    void CloseDatasets();
};

// The four openers: 进货库存查询 and 销售库存查询 ("当前库存查询"), 库存变动 and 库存变动表 ("库存商品变动查询").
void OpenDqkccx(const QString& caption);
