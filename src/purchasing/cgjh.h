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

// 采购进货: a new purchase receipt collected in the working lines [临时单据] and saved audited (posted at
// once) or pending; the second tab lists the pending receipts, changes their lines, deletes, prints and
// audits them.
class TcgjhForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgjhForm(QWidget* parent = nullptr);

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;            // 采购进货
    QWidget* TabSheet2 = nullptr;            // 待审核采购单(订单)

    // ---- 采购进货
    QLabel* Label1 = nullptr;                // title
    QLabel* Label2 = nullptr;                // 单号：<next number>
    QLineEdit* Edit1 = nullptr;              // 供货商
    QPushButton* SpeedButton1 = nullptr;     // 选择供货商
    QComboBox* ComboBox1 = nullptr;          // 收货仓库
    ui::DateEdit* DateEdit1 = nullptr;       // 收货日期
    ui::DataGrid* DBGrid1 = nullptr;         // working lines
    QPushButton* SpeedButton8 = nullptr;     // 修改
    QPushButton* SpeedButton9 = nullptr;     // 删除
    QPushButton* SpeedButton10 = nullptr;    // 打印
    QPushButton* BitBtn1 = nullptr;          // 添加商品
    QPushButton* BitBtn2 = nullptr;          // 新商品添加
    QPushButton* BitBtn12 = nullptr;         // 数据导入
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 应付金额 (follows the lines)
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;   // 实付金额
    QComboBox* ComboBox2 = nullptr;          // 经办人
    QLineEdit* Edit2 = nullptr;              // 原始单号
    QLineEdit* Edit3 = nullptr;              // 备注
    QPushButton* BitBtn3 = nullptr;          // 保存
    QPushButton* BitBtn4 = nullptr;          // 退出

    // ---- 待审核采购单(订单)
    QPushButton* SpeedButton2 = nullptr;     // 查看单据
    QPushButton* SpeedButton3 = nullptr;     // 删除单据
    QPushButton* SpeedButton4 = nullptr;     // 单据审核
    QPushButton* SpeedButton6 = nullptr;     // 打印
    QPushButton* SpeedButton7 = nullptr;     // 退出
    QLineEdit* Edit4 = nullptr;              // search
    QPushButton* BitBtn5 = nullptr;          // 查询
    ui::DataGrid* DBGrid2 = nullptr;         // pending receipts
    QLabel* Label21 = nullptr;               // the selected receipt's supplier
    QPushButton* SpeedButton11 = nullptr;    // 新增商品
    QPushButton* SpeedButton12 = nullptr;    // 修改商品
    QPushButton* SpeedButton13 = nullptr;    // 删除商品
    ui::DataGrid* DBGrid3 = nullptr;         // lines of the selected receipt

    // The opener's preparation (lists, defaults, number, empty working lines, pending list), then shown.
    void OpenReceipt();

    // The lines changed by `delta` in amount: the amount due follows and the amount paid is set to it.
    void LinesChanged(double delta);
    // The supplier label and the lines grid for the pending list's current row.
    void RefreshPendingLines();
    // The pending list read again (after an audit or a save), then the label and lines grid.
    void ReopenPendingList();
    // The number label for the date field's date.
    void ShowNextNumber();

    void DateEdit1Change();   // 收货日期
    void SpeedButton1Click();   // ... (选择供货商)
    void BitBtn1Click();   // 添加商品
    void BitBtn2Click();   // 新商品添加
    void BitBtn12Click();   // 数据导入
    void SpeedButton8Click();   // 修改
    void SpeedButton9Click();   // 删除
    void SpeedButton10Click();   // 打印
    void BitBtn3Click();   // 保存
    void BitBtn4Click();   // 退出
    void DBGrid2RowChanged();   // 待审核采购单: another receipt chosen
    void BitBtn5Click();   // 查询
    void SpeedButton2Click();   // 查看单据
    void SpeedButton3Click();   // 删除单据
    void SpeedButton4Click();   // 单据审核
    void SpeedButton6Click();   // 打印
    void SpeedButton7Click();   // 退出
    void SpeedButton11Click();   // 新增商品
    void SpeedButton12Click();   // 修改商品
    void SpeedButton13Click();   // 删除商品

protected:
    void reject() override;   // the close box: datasets closed, nothing asked

private:
    // The checks, dialogs and writes of a save; false when refused, abandoned or failed.
    bool SaveReceipt(bool refreshPending);
    void CloseDatasets();
    bool hasPendingRow() const;
};

// The main window's "采购进货".
void OpenCgjh();
