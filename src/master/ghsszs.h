#pragma once
#include "master/partyedit.h"

class QPlainTextEdit;

// 供货商设置: one supplier, new (with its opening payable) or changed (its payable untouched).
class TghsszsForm : public TradingPartyEditForm {
    Q_OBJECT
public:
    explicit TghsszsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;        // 供货商名称
    QLineEdit* Edit2 = nullptr;        // 联系人
    QLineEdit* Edit3 = nullptr;        // 联系电话
    QLineEdit* Edit4 = nullptr;        // 联系地址
    QPlainTextEdit* Memo1 = nullptr;   // 备注

protected:
    void handBack(int pickerCallerCode, const QString& name) override;
};
