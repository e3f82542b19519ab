#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class TkhjhglForm;
namespace ui {
class DateEdit;
}

// 借货高级查询: narrows the loan list of the loan management window, within the rows of that window's
// own period, by loan dates, part of the customer's name, warehouse and handler.
class TjhgjcxForm : public QDialog {
    Q_OBJECT
public:
    explicit TjhgjcxForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;            // 客户名称 (part), written by the customer picker (code 12)
    QPushButton* SpeedButton8 = nullptr;   // the customer picker
    ui::DateEdit* DateEdit1 = nullptr;     // 开始日期
    ui::DateEdit* DateEdit2 = nullptr;     // 结束日期
    QComboBox* ComboBox1 = nullptr;        // 出货仓库: 所有仓库 or one
    QComboBox* ComboBox2 = nullptr;        // 经办人: 所有员工 or one
    QPushButton* BitBtn1 = nullptr;        // 确定
    QPushButton* BitBtn2 = nullptr;        // 取消

    // The loan management window's "高级查询": choices, this month, empty customer; shown modally.
    void OpenSearch(TkhjhglForm& list);

    void BitBtn1Click();        // 确定
    void BitBtn2Click();        // 取消
    void SpeedButton8Click();   // ... (选择客户)

private:
    TkhjhglForm* list_ = nullptr;
};
