#pragma once
#include <QDialog>
#include <QString>

class QLineEdit;
class QPushButton;

// 更改密码: the operator changes his own password. The new one is stored (as its salted hash) only after
// all three checks pass.
class TchangemmForm : public QDialog {
    Q_OBJECT
public:
    explicit TchangemmForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // 原密码：
    QLineEdit* Edit2 = nullptr;        // 新密码：
    QLineEdit* Edit3 = nullptr;        // 确认密码：
    QPushButton* BitBtn1 = nullptr;    // 确定
    QPushButton* BitBtn2 = nullptr;    // 取消 (also Escape)

    // Whose password the window changes; the opener sets the logged-in operator.
    QString PasswordOperator;

    void BitBtn1Click();   // 确定
};

// The toolbar's 更改密码 (no right): three empty fields, for the logged-in operator.
void OpenChangemm();
