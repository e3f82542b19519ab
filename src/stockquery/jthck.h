#pragma once
#include <QDialog>

#include <QString>

class QPushButton;
class QTabWidget;
class QWidget;
namespace db {
class Dataset;
}
namespace ui {
class DataGrid;
}

// One of the two reference lists (lineMode 1 purchase, 2 return): its dataset, table, quantity column and
// the word its texts use ("进货" / "退货").
struct ReferenceList {
    db::Dataset& rows;
    QString table;
    QString quantity;
    QString word;
};
ReferenceList referenceList(int lineMode);

// 进/退货参考: the purchase (tab 0) and return (tab 1) reference lists, each product with a noted quantity;
// nothing here changes stock, documents or prices.
class TjthckForm : public QDialog {
    Q_OBJECT
public:
    explicit TjthckForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;   // 进货参考
    QWidget* TabSheet2 = nullptr;   // 退货参考
    // purchase tab: 查询添加, 修改数量, 删除商品, 打印, 退出; the return tab's are SpeedButton6 … 10
    QPushButton* SpeedButton[11] = {};
    ui::DataGrid* DBGrid1 = nullptr;   // 进货参考
    ui::DataGrid* DBGrid2 = nullptr;   // 退货参考

    // OpenReferenceLists: both lists read, the tab chosen, the window shown modally.
    void OpenLists(int tab);
    // The list of `lineMode` (1 purchase, 2 return) read again and laid out.
    void ReopenList(int lineMode);

    void AddClick(int lineMode);      // 查询添加: the tab's picker
    void ChangeClick(int lineMode);   // 修改数量 and a double click
    void DeleteClick(int lineMode);   // 删除商品
    void PrintClick(int lineMode);    // 打印
    void ExitClick();                 // 退出

    void reject() override;   // the close box: both lists closed

private:
    void SetUpGrid(int lineMode);
    void CloseDatasets();
};

// Opens the reference lists on the purchase (0) or return (1) tab; needs no right.
void OpenReferenceLists(int tab);
