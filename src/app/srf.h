#pragma once
#include <QDialog>

class QComboBox;
class QPushButton;

// 设置输入法: the input method for the text fields, chosen from those the platform reports and written to
// the settings file; it takes effect at the next start.
class TsrfForm : public QDialog {
    Q_OBJECT
public:
    explicit TsrfForm(QWidget* parent = nullptr);

    QComboBox* ComboBox1 = nullptr;   // the installed input methods, none chosen at first
    QPushButton* BitBtn1 = nullptr;   // 确定 (default button)
    QPushButton* BitBtn2 = nullptr;   // 取消 (also Escape)

    void BitBtn1Click();   // 确定
};

// The opener of the menu item "输入法".
void OpenSrf();
