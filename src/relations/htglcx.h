#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class DateEdit;
}

// 合同高级查询: narrows one side's contract list by period, name, party and handler.
class ThtglcxForm : public QDialog {
    Q_OBJECT
public:
    explicit ThtglcxForm(QWidget* parent = nullptr);

    int PartySide = 0;   // 1 the supplier list, 2 the customer list

    ui::DateEdit* DateTimePicker1 = nullptr;   // 开始日期
    ui::DateEdit* DateTimePicker2 = nullptr;   // 结束日期
    QLineEdit* Edit1 = nullptr;                // 合同名称
    QLabel* PartyLabel = nullptr;              // 供 货 商： / 客户名称：
    QComboBox* ComboBox1 = nullptr;            // the party, or 所有供货商 / 所有客户
    QComboBox* ComboBox2 = nullptr;            // the handler, or 所有员工
    QPushButton* BitBtn1 = nullptr;            // 确定
    QPushButton* BitBtn2 = nullptr;            // 取消

    // Q steps 1 to 4 for the side: lists filled, fields reset, shown.
    void OpenSearch(int partySide);
    void BitBtn1Click();   // 确定: the list's new filter
    void BitBtn2Click();   // 取消
};
