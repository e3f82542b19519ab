#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// 数据恢复: the database replaced by a backup file, once the file proves to be a database of this system
// with the installation's password.
class TrestoreForm : public QDialog {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;         // heading 数据恢复
    QLineEdit* Edit1 = nullptr;       // 恢复文件
    QPushButton* BitBtn1 = nullptr;   // 恢复
    QPushButton* BitBtn2 = nullptr;   // 选择文件
    QPushButton* BitBtn3 = nullptr;   // 取消

    void BitBtn1Click();
    void BitBtn2Click();
};

// The opener of 数据恢复 (the right is checked by the caller).
void OpenRestore();
