#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
class DateEdit;
}  // namespace ui

// 付款单（供货商） / 付款单（客户）: money paid to a supplier or received from a customer outside any
// goods document. A save writes one audited 现金 document, its number, the party's lower balance and the
// cash row of "现金" in one transaction.
class TwffkForm : public QDialog {
    Q_OBJECT
public:
    explicit TwffkForm(QWidget* parent = nullptr);

    int PaymentSide = 0;                     // 1 supplier payment, 2 customer receipt

    QLabel* Label2 = nullptr;                // 供货商名称： /   客户名称：
    QLabel* Label9 = nullptr;                // the party
    QLabel* Label10 = nullptr;               // its balance when the dialog opened, "…元"
    QLabel* Label11 = nullptr;               // the proposed number
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 付款金额
    ui::DateEdit* DateEdit1 = nullptr;       // 付款日期
    QComboBox* ComboBox1 = nullptr;          // 付款方式
    QPushButton* SpeedButton1 = nullptr;     // 付款方式设置
    QComboBox* ComboBox2 = nullptr;          // 经办人
    QLineEdit* Edit1 = nullptr;              // 附加说明
    QPushButton* BitBtn1 = nullptr;          // 打印
    QPushButton* BitBtn2 = nullptr;          // 确定
    QPushButton* BitBtn3 = nullptr;          // 退出

    void DateEdit1Change();     // the number proposed again for the new date
    void SpeedButton1Click();   // 付款方式设置
    void BitBtn1Click();        // 打印
    void BitBtn2Click();        // 确定
    void BitBtn3Click();        // 退出

    // The method list refilled from 付款方式 (after the method list closes), `chosen` selected or none.
    void ReloadMethods(const QString& chosen, bool select);

private:
    void ShowNumber();
};

// The accounts windows' hand-over: the dialog prepared for the party of their current row and shown.
void OpenPaymentDialog(int paymentSide, const QString& party);
