#pragma once
#include <QDialog>
#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// What "出款" and "进款" share: one account, an amount, a handler and a remark, posted as one signed
// movement of the dialog's kind; the finance window's account list is refreshed after the save.
class CashMoveForm : public QDialog {
    Q_OBJECT
public:
    struct Shape {
        const char* objectName;
        QString title;          // "出款"
        QString accountCaption; // "出款帐户："
        QString amountCaption;  // "出款金额："
        QString note;           // the red note
        QString kind;           // 现金银行明细.单据类型
        int sign;               // -1 money out, +1 money in
    };
    explicit CashMoveForm(const Shape& shape, QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;          // the account
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;
    QComboBox* ComboBox2 = nullptr;          // 经办人
    QLineEdit* Edit1 = nullptr;              // 备注
    QLabel* Label5 = nullptr;                // the red note
    QPushButton* BitBtn1 = nullptr;          // 确定
    QPushButton* BitBtn2 = nullptr;          // 取消

    // The opener's preparation: every account with `account` chosen, every employee with none chosen,
    // amount 0, remark empty; then shown.
    void OpenFor(const QString& account);

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

private:
    Shape shape_;
};

// Reads the amount field of a money dialog: false (the operator told, the focus in the field) when its
// text is unreadable, zero ("金额不能为零！"), negative or out of range.
bool ReadMoveAmount(ui::CurrencyEdit* field, const QString& caption, double* amount);
// False (with "请选择经办人！") when no handler is chosen.
bool HandlerChosen(QComboBox* handler);
