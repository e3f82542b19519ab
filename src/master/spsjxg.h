#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;

namespace ui {
class CurrencyEdit;
}

// 修改售价: the name and price of the price list's current row.
class TspsjxgForm : public QDialog {
    Q_OBJECT
public:
    explicit TspsjxgForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;                  // 名称
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 售价
    QPushButton* BitBtn1 = nullptr;              // 确定
    QPushButton* BitBtn2 = nullptr;              // 取消

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消
};
