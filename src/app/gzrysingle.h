#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

// 操作人员: a new operator with his password. On success the operator exists with one rights row per
// function, every right off, all written together.
class TgzrysingleForm : public QDialog {
    Q_OBJECT
public:
    explicit TgzrysingleForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;       // 操作人员
    QLineEdit* Edit2 = nullptr;       // 操作密码
    QLineEdit* Edit3 = nullptr;       // 确认密码
    QPushButton* BitBtn1 = nullptr;   // 确定
    QPushButton* BitBtn2 = nullptr;   // 取消

    void BitBtn1Click();   // 确定
};

namespace app {
// Inserts the operator with the hash of the password and a rights row (off) for every function, in one
// transaction. Throws db::Error (or std::runtime_error from hashing); nothing is written then.
void AddOperator(const QString& name, const QString& password);
// Deletes the operator's rights rows and the operator, in one transaction. The super user is never deleted.
void DeleteOperator(const QString& name);
}  // namespace app
