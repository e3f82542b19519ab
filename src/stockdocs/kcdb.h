#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
class StockPeriodQuery;
namespace ui {
class DataGrid;
class DateEdit;
}  // namespace ui

// The transfer's line import mode, registered in registration.cpp.
inline constexpr int kTransferImportMode = 3;

// 库存调拨: a transfer of stock from one warehouse to another, its lines collected in [临时借货单] through
// the stock picker or the line import, and posted when saved (the product totals stay as they are).
class TkcdbForm : public QDialog {
    Q_OBJECT
public:
    explicit TkcdbForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;           // 库存调拨单
    StockPeriodQuery* TabSheet2 = nullptr;  // 库存调拨情况

    QLabel* Label1 = nullptr;               // 库存调拨
    QLabel* Label2 = nullptr;               // 单号：<next number>
    QComboBox* ComboBox1 = nullptr;         // 调出仓库
    QComboBox* ComboBox2 = nullptr;         // 调入仓库
    ui::DateEdit* DateEdit1 = nullptr;      // 调拨日期
    QPushButton* BitBtn1 = nullptr;         // 添加商品
    QPushButton* BitBtn5 = nullptr;         // 数据导入
    QPushButton* SpeedButton8 = nullptr;    // 修改
    QPushButton* SpeedButton9 = nullptr;    // 删除
    QPushButton* SpeedButton10 = nullptr;   // 打印
    ui::DataGrid* DBGrid1 = nullptr;        // working lines
    QComboBox* ComboBox3 = nullptr;         // 经办人
    QLineEdit* Edit1 = nullptr;             // 备注
    QPushButton* BitBtn3 = nullptr;         // 保存
    QPushButton* BitBtn4 = nullptr;         // 退出

    // The opener's preparation (lists, no choice, today, number, empty working lines and views), then shown.
    void OpenTransfer();

    void DateEdit1Change();
    void BitBtn1Click();        // 添加商品
    void BitBtn5Click();        // 数据导入
    void SpeedButton8Click();   // 修改
    void SpeedButton9Click();   // 删除
    void SpeedButton10Click();  // 打印
    void BitBtn3Click();        // 保存
    void BitBtn4Click();        // 退出
    // The re-print of a stored transfer by number.
    void PrintStored(const QString& number);

    void reject() override;   // the close box: datasets closed, nothing asked

private:
    void ShowNextNumber();
    // The checks from the warehouses on, the confirmation and the save; false when refused or failed.
    bool SaveDocument();
    void EmptyWorkingLines();
    void CloseDatasets();
};

// The stock tab's "库存调拨".
void OpenKcdb();
