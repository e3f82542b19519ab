#pragma once
#include <QDialog>
#include <QString>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTabWidget;
class QWidget;
namespace db {
class Dataset;
}
namespace ui {
class CurrencyEdit;
class DataGrid;
class DateEdit;
}  // namespace ui

// 采购退货: goods sent back to a supplier from one warehouse's stock, collected in the working lines
// [临时单据] with positive values and saved audited and posted at once, stored negated. A whole purchase
// receipt can be loaded for return (LoadReceiptForReturn below). The second tab lists past returns.
class TcgthForm : public QDialog {
    Q_OBJECT
public:
    explicit TcgthForm(QWidget* parent = nullptr);

    // The receipt being returned whole; empty for an ordinary return. Marked returned when the return saves.
    QString ReturnOriginNo;

    QTabWidget* PageControl1 = nullptr;
    QWidget* TabSheet1 = nullptr;            // 采购退货
    QWidget* TabSheet2 = nullptr;            // 退货查询

    // ---- 采购退货
    QLabel* Label2 = nullptr;                // 单号：<next number>
    QLineEdit* Edit1 = nullptr;              // 供货商
    QPushButton* SpeedButton1 = nullptr;     // 选择供货商
    QWidget* Panel3 = nullptr;               // the supplier's account; never shown
    QComboBox* ComboBox1 = nullptr;          // 出货仓库
    QComboBox* ComboBox2 = nullptr;          // 经办人
    ui::DateEdit* DateEdit1 = nullptr;       // 退货日期
    ui::DataGrid* DBGrid1 = nullptr;         // working lines
    QPushButton* BitBtn1 = nullptr;          // 添加退货商品
    QPushButton* SpeedButton5 = nullptr;     // 修改
    QPushButton* SpeedButton6 = nullptr;     // 删除
    QPushButton* SpeedButton7 = nullptr;     // 打印
    QPushButton* BitBtn2 = nullptr;          // 整单退货
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 应退金额 (follows the lines)
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;   // 实退金额
    QLineEdit* Edit2 = nullptr;              // 备注
    QPushButton* BitBtn3 = nullptr;          // 保存
    QPushButton* BitBtn4 = nullptr;          // 退出

    // ---- 退货查询
    ui::DateEdit* DateEdit2 = nullptr;       // 开单日期
    ui::DateEdit* DateEdit3 = nullptr;       // 至
    QLineEdit* Edit3 = nullptr;              // 供货商/单据号
    QPushButton* BitBtn5 = nullptr;          // 查询
    QRadioButton* RadioButton1 = nullptr;    // 单据表
    QRadioButton* RadioButton2 = nullptr;    // 汇总表
    QRadioButton* RadioButton3 = nullptr;    // 明细表
    QPushButton* SpeedButton2 = nullptr;     // 高级查询
    QPushButton* SpeedButton3 = nullptr;     // 查看单据
    QPushButton* SpeedButton4 = nullptr;     // 退出
    QStackedWidget* PageControl2 = nullptr;  // the three views
    ui::DataGrid* DBGrid2 = nullptr;         // returns
    QLabel* Label18 = nullptr;               // the current return
    ui::DataGrid* DBGrid3 = nullptr;         // its lines
    ui::DataGrid* DBGrid4 = nullptr;         // per product
    QLabel* Label20 = nullptr;               // the current product
    ui::DataGrid* DBGrid5 = nullptr;         // that product's returns
    ui::DataGrid* DBGrid6 = nullptr;         // every return line

    // The opener's preparation (lists, defaults, number, empty working lines, empty query tab), then shown.
    void OpenReturn();
    // The lines changed by `delta` in amount: 应退 follows and 实退 is set to it.
    void LinesChanged(double delta);
    void ShowNextNumber();

    void DateEdit1Change();      // 退货日期
    void SpeedButton1Click();    // ... (选择供货商)
    void BitBtn1Click();         // 添加退货商品
    void SpeedButton5Click();    // 修改
    void SpeedButton6Click();    // 删除
    void SpeedButton7Click();    // 打印
    void BitBtn2Click();         // 整单退货
    void BitBtn3Click();         // 保存
    void BitBtn4Click();         // 退出

    void BitBtn5Click();         // 查询
    void RadioButtonClick();     // 单据表 / 汇总表 / 明细表
    void DBGrid2RowChanged();    // 退货查询: another return
    void DBGrid4RowChanged();    // 退货查询: another product
    void SpeedButton2Click();    // 高级查询
    void SpeedButton3Click();    // 查看单据
    void ReprintFrom(db::Dataset& list);   // a double-click on a list of returns
    void SpeedButton4Click();    // 退出

    // The query tab emptied: search text, view 单据表, period today − 30 days … today, captions, every
    // dataset over the placeholders.
    void ResetQueryTab();
    // Label18 and the lines grid for the current return of the list (the placeholder when it is empty).
    void RefreshReturnLines();
    // The working lines emptied and reopened.
    void EmptyLines();

protected:
    void reject() override;   // the close box: datasets closed, nothing asked

private:
    // The checks, the confirmation and the one transaction of a save; false when refused or failed.
    bool SaveReturn();
    void CloseDatasets();
    void RefreshProductReturns();
    void BuildQueryTab();   // the 退货查询 tab's widgets and connections
};

// The main window's "采购退货".
void OpenCgth();

// A whole purchase receipt loaded into the return window. IntoOpenWindow: the return window is showing
// (its "整单退货"); its date, number and query tab stay. ShowWindow: from elsewhere (the purchase query
// opened from the main window, the supplier accounts); the operator's right to "采购退货" is checked,
// the window reset as its opener does and shown modally. Refusals (no right, a receipt returned already,
// not a purchase receipt, unknown) are shown and give false with the window unchanged.
enum class ReturnLoad { IntoOpenWindow, ShowWindow };
bool LoadReceiptForReturn(const QString& receiptNumber, ReturnLoad how);

// What "整单退货" opens to choose the receipt (the purchase query registers it); unset does nothing.
std::function<void()>& WholeReturnPicker();
