#pragma once
#include <QDialog>
#include <QString>
#include <optional>

class QCloseEvent;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// 欢迎使用…: the operator picks his name and types his password. This is the program's main window in
// the sense that closing it ends the program; after a login it stays hidden.
class TLoginForm : public QDialog {
    Q_OBJECT
public:
    explicit TLoginForm(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;    // 操作人员
    QLineEdit* Edit1 = nullptr;        // 用户密码
    QPushButton* BitBtn1 = nullptr;    // 用户登录 (default button)
    QPushButton* BitBtn2 = nullptr;    // 关闭系统
    QFrame* Panel2 = nullptr;          // the reminder about the built-in operator's first password
    QLabel* Label3 = nullptr;          // its text

    // The operator chosen in the list; the logged-in operator once a login has succeeded (app::currentOperator()).
    QString CurrentOperator;
    // Size of the main window's background picture, read by its resize handler; stored values after a login.
    int BackgroundWidth = 450;
    int BackgroundHeight = 60;

    void ComboBox1Change();   // 操作人员
    void BitBtn1Click();   // 用户登录
    void BitBtn2Click();   // 关闭系统

    bool loggedIn() const { return loggedIn_; }

    // The program ends here; tests put a recorder in its place. The default leaves the event loop.
    static void setProgramEnder(void (*ender)());

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;   // Escape does not close the main form

private:
    bool loggedIn_ = false;
};

// The single login window.
TLoginForm& loginForm();

namespace app {

enum class PasswordCheck { Match, NoSuchOperator, Mismatch };

// The one rule for a typed password, at login, shift change and password change: blanks around it are not
// part of it (a password is stored trimmed), so a stray blank never locks an operator out.
QString TypedPassword(const QString& typed);

// Reads the operator's row and compares the typed password with the stored hash. Throws db::Error.
PasswordCheck CheckOperatorPassword(const QString& operatorName, const QString& typedPassword);

// What login and shift change do with the answer: "查无此人！" with no operator chosen, or `mismatchText`
// with the password emptied, the focus where the operator types again; true only on a match.
bool AcceptPasswordCheck(PasswordCheck check, QComboBox* operators, QLineEdit* password,
                         const QString& mismatchText);

// A new password typed twice (password change, a new operator): an empty one is refused with
// "操作密码不能为空！", two that differ with "两次密码不同，请重新输入！" and both fields emptied; otherwise the
// password, by the TypedPassword rule.
std::optional<QString> ReadNewPassword(QLineEdit* password, QLineEdit* confirmation);

// Empties the list and fills it with the operators in table order, the first one chosen.
void FillOperatorList(QComboBox* list);

}  // namespace app
