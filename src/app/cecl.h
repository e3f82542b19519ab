#pragma once
#include <QDialog>

class QLabel;
class QPushButton;
class QRadioButton;

// 差额处理: the amount paid differs from the amount due. The caller puts in its document's sentence and
// the two choices, preselects the debt, sets DialogAnswer to 0 and shows the dialog; 1 books the
// difference as debt, 2 as discount, 0 abandons the save or audit.
class TceclForm : public QDialog {
    Q_OBJECT
public:
    explicit TceclForm(QWidget* parent = nullptr);

    int DialogAnswer = 0;

    QLabel* Label1 = nullptr;              // the caller's sentence
    QLabel* Label2 = nullptr;
    QRadioButton* RadioButton1 = nullptr;  // debt
    QRadioButton* RadioButton2 = nullptr;  // discount
    QPushButton* BitBtn1 = nullptr;        // 确定
    QPushButton* BitBtn2 = nullptr;        // 取消, also Esc

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void FormCreate();
};
