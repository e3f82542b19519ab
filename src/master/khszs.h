#pragma once
#include "master/partyedit.h"

class QPlainTextEdit;

// 客户设置: one customer, new (with its opening receivable) or changed (its receivable untouched).
class TkhszsForm : public TradingPartyEditForm {
    Q_OBJECT
public:
    explicit TkhszsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // 客户名称
    QLineEdit* Edit2 = nullptr;        // 联系人
    QLineEdit* Edit3 = nullptr;        // 联系电话
    QLineEdit* Edit4 = nullptr;        // 联系地址
    QPlainTextEdit* Memo1 = nullptr;   // 备注

protected:
    void handBack(int pickerCallerCode, const QString& name) override;
};
