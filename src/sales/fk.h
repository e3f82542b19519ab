#pragma once
#include <QDialog>

class QPushButton;
namespace ui {
class CurrencyEdit;
}

// 付款: the amount due, the amount tendered and the change at the retail checkout. Enter confirms, Esc
// and the close box cancel; a tendered amount below the amount due is refused and the dialog stays open.
class TfkForm : public QDialog {
    Q_OBJECT
public:
    explicit TfkForm(QWidget* parent = nullptr);

    int PaymentConfirmed = 0;   // 1 when closed with 确定

    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 应付金额 (read-only)
    ui::CurrencyEdit* CurrencyEdit2 = nullptr;   // 付款金额
    ui::CurrencyEdit* CurrencyEdit3 = nullptr;   // 找零金额 (read-only)
    QPushButton* BitBtn1 = nullptr;              // 确定 (default)
    QPushButton* BitBtn2 = nullptr;              // 取消

    void CurrencyEdit2Change();   // the change follows the tendered amount
    void BitBtn1Click();          // 确定
    void BitBtn2Click();          // 取消
};

// The caller's steps: PaymentConfirmed 0, due and tendered both `due`, change 0, shown modally; true
// when the payment was confirmed.
bool AskPayment(double due);
