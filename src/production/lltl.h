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

// The requisition's line import mode, registered in registration.cpp.
inline constexpr int kRequisitionImportMode = 4;

// 领料退料: a requisition or return slip moving goods from one warehouse to another, its lines collected in
// [临时借货单] through the stock picker or the line import and posted when saved (SaveRequisition); the
// tab 领料退料情况 queries the stored slips and re-prints them.
class TlltlForm : public QDialog {
    Q_OBJECT
public:
    explicit TlltlForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;           // 领料退料单
    StockPeriodQuery* TabSheet2 = nullptr;  // 领料退料情况

    QLabel* Label1 = nullptr;               // 领料退料
    QLabel* Label2 = nullptr;               // 单号：<next number>
    QComboBox* ComboBox1 = nullptr;         // 领出仓库
    QComboBox* ComboBox2 = nullptr;         // 领入仓库
    ui::DateEdit* DateEdit1 = nullptr;      // 领退日期
    QPushButton* BitBtn1 = nullptr;         // 添加商品
    QPushButton* BitBtn9 = nullptr;         // 数据导入
    QPushButton* SpeedButton1 = nullptr;    // 修改
    QPushButton* SpeedButton5 = nullptr;    // 删除
    QPushButton* SpeedButton6 = nullptr;    // 打印
    ui::DataGrid* DBGrid1 = nullptr;        // working lines
    QComboBox* ComboBox3 = nullptr;         // 经办人
    QLineEdit* Edit1 = nullptr;             // 备注
    QPushButton* BitBtn3 = nullptr;         // 保存
    QPushButton* BitBtn4 = nullptr;         // 退出

    // The opener's preparation (lists, nothing chosen, today, number, empty working lines and views), then shown.
    void OpenRequisition();

    void DateEdit1Change();
    void BitBtn1Click();        // 添加商品
    void BitBtn9Click();        // 数据导入
    void SpeedButton1Click();   // 修改, also a double click on a line
    void SpeedButton5Click();   // 删除
    void SpeedButton6Click();   // 打印
    void BitBtn3Click();        // 保存
    void BitBtn4Click();        // 退出
    // The re-print of a stored slip by number: its header, composed remark and lines in stored order.
    void PrintStored(const QString& number);

    void reject() override;   // datasets closed, nothing asked (the close box goes through 退出)

private:
    void ShowNextNumber();
    // The checks from the warehouses on, the confirmation and the save; false when refused or failed.
    bool SaveSlip();
    void EmptyWorkingLines();
    void CloseDatasets();
};

// The production tab's "领料退料".
void OpenLltl();
