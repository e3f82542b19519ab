#pragma once
#include <QDialog>
#include <QString>

#include "stockdocs/stockdoc.h"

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

// 商品报损/报溢: a loss or an overflow of one warehouse, its lines collected in [临时报损单] and posted to
// stock when saved; the second tab lists and re-prints the stored documents of a period.
class TbsbyForm : public QDialog {
    Q_OBJECT
public:
    explicit TbsbyForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;           // 报损/报溢
    StockPeriodQuery* TabSheet2 = nullptr;  // 报损/报溢查询

    QLabel* Label1 = nullptr;               // 商品报损 / 商品报溢
    QLabel* Label2 = nullptr;               // 单号：<next number>
    QComboBox* ComboBox1 = nullptr;         // kind: 0 loss, 1 overflow
    QComboBox* ComboBox2 = nullptr;         // 仓库名称
    QLabel* Label5 = nullptr;               // 报损日期： / 报溢日期：
    ui::DateEdit* DateEdit1 = nullptr;
    QPushButton* BitBtn1 = nullptr;         // 添加商品
    QPushButton* SpeedButton1 = nullptr;    // 修改
    QPushButton* SpeedButton2 = nullptr;    // 删除
    QPushButton* SpeedButton5 = nullptr;    // 打印
    ui::DataGrid* DBGrid1 = nullptr;        // working lines
    QComboBox* ComboBox3 = nullptr;         // 经办人
    QLineEdit* Edit1 = nullptr;             // 备注
    QPushButton* BitBtn3 = nullptr;         // 保存
    QPushButton* BitBtn4 = nullptr;         // 退出

    StockKind kind() const;

    // The openers' preparation (lists, defaults, number, empty working lines, empty views), then shown.
    void OpenWriteOff();

    void ComboBox1Change();   // 单据类型
    void DateEdit1Change();   // 报损日期 / 报溢日期
    void BitBtn1Click();   // 添加商品
    void SpeedButton1Click();   // 修改
    void SpeedButton2Click();   // 删除
    void SpeedButton5Click();   // 打印
    void BitBtn3Click();   // 保存
    void BitBtn4Click();   // 退出
    // The re-print of a stored document of the query tab's type.
    void PrintStored(const QString& number);

    void reject() override;   // the close box: datasets closed, nothing asked

private:
    void ShowNextNumber();
    // The checks from the warehouse on, the confirmation and the save; false when refused or failed.
    bool SaveDocument();
    void EmptyWorkingLines();
    void CloseDatasets();
};

// The main window's two "报损报溢" buttons (加工报损报溢, 库存报损报溢).
void OpenBsby();
