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

// 新增借货 (heading 客户借货): goods lent to a customer. The lines are gathered in [临时借货单] through the
// stock picker; "保存" writes them under a "JH" number and takes them out of the warehouse at once.
// Several loans may be saved in one opening.
class TkhjhForm : public QDialog {
    Q_OBJECT
public:
    explicit TkhjhForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;                // 客户借货
    QLineEdit* Edit1 = nullptr;              // 客户名称, written by the customer picker (code 10)
    QPushButton* SpeedButton1 = nullptr;     // the customer picker
    ui::DateEdit* DateEdit1 = nullptr;       // 借货日期
    QLabel* Label2 = nullptr;                // 单号：<next number>
    QComboBox* ComboBox1 = nullptr;          // 出货仓库
    ui::DataGrid* DBGrid1 = nullptr;         // the working lines
    QComboBox* ComboBox2 = nullptr;          // 经办人
    QLineEdit* Edit2 = nullptr;              // 备注
    QPushButton* BitBtn1 = nullptr;          // 添加商品
    QPushButton* SpeedButton2 = nullptr;     // 修改
    QPushButton* SpeedButton3 = nullptr;     // 删除
    QPushButton* SpeedButton4 = nullptr;     // 打印
    QPushButton* BitBtn3 = nullptr;          // 保存
    QPushButton* BitBtn4 = nullptr;          // 退出

    // The loan management window's "客户借货": lists, defaults, number, empty lines; shown modally.
    void OpenLoan();
    // "单号：" + the next loan number for the date field's date.
    void ShowNextNumber();

    void SpeedButton1Click();   // ... (选择客户)
    void BitBtn1Click();   // 添加商品
    void SpeedButton2Click();   // 修改
    void SpeedButton3Click();   // 删除
    void SpeedButton4Click();   // 打印
    void BitBtn3Click();   // 保存
    void BitBtn4Click();   // 退出

    void reject() override;   // the close box: lines dropped without a question

private:
    // The checks (from the customer on), the confirmation and the save; false when refused or failed.
    bool SaveLoanLines();
    void ResetLines();
};
