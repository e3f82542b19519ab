#pragma once
#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;

// 换班登录: another operator takes over without restarting. Only the operator changes: the caption, the
// company information and the background stay as they are.
class TreloginForm : public QDialog {
    Q_OBJECT
public:
    explicit TreloginForm(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;    // 操作人员：
    QLineEdit* Edit1 = nullptr;        // 用户密码：
    QPushButton* BitBtn1 = nullptr;    // 登录
    QPushButton* BitBtn2 = nullptr;    // 取消 (also Escape)

    void ComboBox1Change();   // 操作人员：
    void BitBtn1Click();   // 登录
};

// The toolbar's 换班登录 (no right): the operator list afresh, the first chosen, the password empty.
void OpenRelogin();
