#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QWidget;
namespace ui {
class CurrencyEdit;
class DataGrid;
class DateEdit;
}  // namespace ui

// 商品销售: a new sale collected in the working lines [临时销售单] and saved audited (posted at once) or
// pending; the second tab lists the pending sales, changes their lines, deletes, prints and audits them.
class TspxsForm : public QDialog {
    Q_OBJECT
public:
    explicit TspxsForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;            // 商品销售
    QWidget* TabSheet2 = nullptr;            // 待审核销售单(订单)

    // ---- 商品销售
    QLabel* Label1 = nullptr;                // title
    QLabel* Label2 = nullptr;                // 单号：<next number>
    ui::DateEdit* DateEdit1 = nullptr;       // 销售日期
    QLineEdit* Edit1 = nullptr;              // 客户名称
    QPushButton* SpeedButton1 = nullptr;     // 选择客户
    QComboBox* ComboBox1 = nullptr;          // 出货仓库
    QComboBox* ComboBox2 = nullptr;          // 经办人
    QLineEdit* Edit2 = nullptr;              // 原始单号
    QLineEdit* Edit3 = nullptr;              // 备注
    ui::DataGrid* DBGrid1 = nullptr;         // working lines
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 应收金额 (follows the lines)
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;   // 实收金额
    QPushButton* BitBtn1 = nullptr;          // 添加商品
    QPushButton* BitBtn2 = nullptr;          // 数据导入
    QPushButton* SpeedButton8 = nullptr;     // 修改
    QPushButton* SpeedButton9 = nullptr;     // 删除
    QPushButton* SpeedButton10 = nullptr;    // 打印
    QPushButton* BitBtn3 = nullptr;          // 保存
    QPushButton* BitBtn4 = nullptr;          // 退出

    // ---- 待审核销售单(订单)
    QPushButton* SpeedButton2 = nullptr;     // 查看单据
    QPushButton* SpeedButton3 = nullptr;     // 删除单据
    QPushButton* SpeedButton4 = nullptr;     // 单据审核
    QPushButton* SpeedButton6 = nullptr;     // 打印
    QPushButton* SpeedButton7 = nullptr;     // 退出
    QLineEdit* Edit4 = nullptr;              // search
    QPushButton* BitBtn5 = nullptr;          // 查询
    ui::DataGrid* DBGrid2 = nullptr;         // pending sales (ADODS_dshxsd)
    QLabel* Label21 = nullptr;               // the selected sale's customer
    QPushButton* SpeedButton11 = nullptr;    // 新增商品
    QPushButton* SpeedButton12 = nullptr;    // 修改商品
    QPushButton* SpeedButton13 = nullptr;    // 删除商品
    ui::DataGrid* DBGrid3 = nullptr;         // lines of the selected sale (ADOQ_djmxdjh)

    // The opener's preparation (lists, defaults, number, empty working lines, pending list), then shown.
    void OpenSale();

    // The lines changed by `delta` in amount: the amount due follows and the amount received is set to it.
    void LinesChanged(double delta);
    // The customer label and the lines grid for the pending list's current row.
    void RefreshPendingLines();
    // The pending list read again (after a save), then the label and lines grid.
    void ReopenPendingList();
    // The number label for the date field's date.
    void ShowNextNumber();

    void DateEdit1Change();      // 销售日期: the number for the new date
    void SpeedButton1Click();    // 选择客户
    void BitBtn1Click();         // 添加商品
    void BitBtn2Click();         // 数据导入
    void SpeedButton8Click();    // 修改 (also a double click on the lines)
    void SpeedButton9Click();    // 删除
    void SpeedButton10Click();   // 打印
    void BitBtn3Click();         // 保存
    void BitBtn4Click();         // 退出
    void DBGrid2RowChanged();    // 待审核销售单: another pending sale chosen
    void BitBtn5Click();         // 查询
    void SpeedButton2Click();    // 查看单据 (also a double click on the list)
    void SpeedButton3Click();    // 删除单据
    void SpeedButton4Click();    // 单据审核
    void SpeedButton6Click();    // 打印 (the list)
    void SpeedButton7Click();    // 退出 (working lines not offered for saving)
    void SpeedButton11Click();   // 新增商品
    void SpeedButton12Click();   // 修改商品 (also a double click on its lines)
    void SpeedButton13Click();   // 删除商品

protected:
    void reject() override;   // a close asked for by the program: datasets closed, nothing asked

private:
    // The checks, dialogs and writes of a save; false when refused, abandoned or failed.
    bool SaveSale(bool refreshPending);
    void CloseDatasets();
    bool hasPendingRow() const;
};

// The main window's "商品销售".
void OpenSpxs();
