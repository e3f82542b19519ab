#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// 库存报警查询: every stock row below its product's lower limit (strictly), by warehouse then code, narrowed
// by warehouse and name; below it the purchases, returns, sales and customer returns of the selected
// product in a period.
class TkcbjForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcbjForm(QWidget* parent = nullptr);

    QPushButton* SpeedButton1 = nullptr;   // 修改商品
    QPushButton* SpeedButton2 = nullptr;   // 打印
    QPushButton* SpeedButton3 = nullptr;   // 进货参考
    QPushButton* SpeedButton4 = nullptr;   // 退货参考
    QPushButton* SpeedButton6 = nullptr;   // 退出
    QComboBox* ComboBox1 = nullptr;        // 当前仓库: 所有仓库, then every warehouse
    QLineEdit* Edit1 = nullptr;            // 输入商品名称进行查询
    QPushButton* BitBtn2 = nullptr;        // 查询 (filters)
    ui::DataGrid* DBGrid1 = nullptr;       // the alert list
    QLabel* Label2 = nullptr;              // the detail's product name
    ui::DateEdit* DateEdit1 = nullptr;
    ui::DateEdit* DateEdit2 = nullptr;
    QPushButton* BitBtn1 = nullptr;        // 查询 (detail)
    ui::DataGrid* DBGrid2 = nullptr;       // the detail

    void OpenAlert();          // the opener's steps, then the window shown modally
    void ComboBox1Change();    // the warehouse filter (drops the name filter), then the detail
    void BitBtn2Click();       // warehouse and name filter, then the detail
    void Detail();             // the detail of the current alert row for the period entered
    void SpeedButton1Click();  // 修改商品 (and a double click): the lower-limit dialog
    void SpeedButton2Click();  // 打印
    void SpeedButton6Click();  // 退出
    // After the lower-limit dialog's update: the list read again under the filter in force, the detail of
    // its first row.
    void RereadAlertList();

    void reject() override;    // the close box: as 退出

private:
    void SetUpAlertGrid();
    void ClearDetail();
    void CloseDatasets();
};

void OpenKcbj();
