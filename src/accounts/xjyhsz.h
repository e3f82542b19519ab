#pragma once
#include <QDialog>

class QLineEdit;
class QPushButton;
namespace ui {
class CurrencyEdit;
}

// 银行设置: one account's name, opening amount and remark, new (IsNew 1) or changed (IsNew 0, the row
// EditRecordId). Saving reopens the opening-balance list and the finance window's account list.
class TxjyhszForm : public QDialog {
    Q_OBJECT
public:
    explicit TxjyhszForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;              // 银行名称
    ui::CurrencyEdit* CurrencyEdit1 = nullptr;   // 期初金额
    QLineEdit* Edit2 = nullptr;              // 备注
    QPushButton* BitBtn1 = nullptr;          // 确定
    QPushButton* BitBtn2 = nullptr;          // 取消

    int IsNew = 0;
    qint64 EditRecordId = 0;

    void BitBtn1Click();   // 确定
    void BitBtn2Click();   // 取消
};
