#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

// 系统提示: a window that still holds unsaved lines is being left. The caller puts its question into
// Label1, sets DialogAnswer to 0 and shows the dialog; 1 save, 2 leave without saving, 3 stay, and 0
// (closed by the close box) also stays.
class TbcxwForm : public QDialog {
    Q_OBJECT
public:
    explicit TbcxwForm(QWidget* parent = nullptr);

    int DialogAnswer = 0;

    QLabel* Label1 = nullptr;        // the caller's question
    QLabel* Image1 = nullptr;        // the blinking icon
    QPushButton* BitBtn1 = nullptr;  // 是
    QPushButton* BitBtn2 = nullptr;  // 否
    QPushButton* BitBtn3 = nullptr;  // 取消
    QTimer* Timer1 = nullptr;

    void BitBtn1Click();   // 是
    void BitBtn2Click();   // 否
    void BitBtn3Click();   // 取消
    void Timer1Timer();   // the icon blinks

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
    void answer(int value);
};
