#pragma once
#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// 转帐: an amount moved from one account to another (or to itself), never more than the source holds.
class TyhzzForm : public QDialog {
    Q_OBJECT
public:
    explicit TyhzzForm(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;          // 转出帐户
    QComboBox* ComboBox2 = nullptr;          // 转入帐户
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QComboBox* ComboBox3 = nullptr;          // 经办人
    QLineEdit* Edit1 = nullptr;              // 备注
    QLabel* Label6 = nullptr;                // the red note
    QPushButton* BitBtn1 = nullptr;          // 确定
    QPushButton* BitBtn2 = nullptr;          // 取消

    // Every account in both lists, `source` as the source and the first account as the target, every
    // employee with none chosen, amount 0, remark empty; then shown.
    void OpenFor(const QString& source);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消
};

// Whether `amount` is more than `balance`, compared as the exact money both were typed as.
bool ExceedsBalance(double amount, double balance);
