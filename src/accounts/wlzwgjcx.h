#pragma once
#include <QDialog>

class AccountsWindow;
class QLabel;
class QLineEdit;
class QPushButton;

// The advanced query of the accounts windows' statistics tabs: the tab's period and party shown, a product
// name typed; 查询 narrows the two views of the tab as they are loaded (nothing is queried again) to rows
// whose party contains the shown party and, with a product text, whose 商品名称 contains it. One dialog
// told its window; the two classes below are its two sides.
class AccountsAdvancedQuery : public QDialog {
    Q_OBJECT
public:
    AccountsAdvancedQuery(AccountsWindow& owner, QWidget* parent = nullptr);

    int QueryKind = 0;                 // 1 the goods tab, 2 the returns tab; 0 only closes

    QLabel* Label3 = nullptr;          // the period
    QLabel* Label5 = nullptr;          // the party
    QLineEdit* Edit1 = nullptr;        // 商品名称
    QPushButton* BitBtn1 = nullptr;    // 查询
    QPushButton* BitBtn2 = nullptr;    // 取消

    void BitBtn1Click();
    void BitBtn2Click();

private:
    AccountsWindow& owner_;
};

// 供货情况高级查询 / 退货情况高级查询 of the supplier accounts window.
class TwlzwghsgjcxForm : public AccountsAdvancedQuery {
    Q_OBJECT
public:
    explicit TwlzwghsgjcxForm(QWidget* parent = nullptr);
};

// 消费情况高级查询 / 退货情况高级查询 of the customer accounts window.
class TwlzwkhgjcxForm : public AccountsAdvancedQuery {
    Q_OBJECT
public:
    explicit TwlzwkhgjcxForm(QWidget* parent = nullptr);
};
