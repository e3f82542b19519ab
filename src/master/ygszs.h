#pragma once
#include "master/partyedit.h"

// 员工设置: one employee, new or changed.
class TygszsForm : public PartyEditForm {
    Q_OBJECT
public:
    explicit TygszsForm(QWidget* parent = nullptr);

    // PartyEditCallerCode: 1 opened from the list window, 2 from the salesperson picker.

    QLineEdit* Edit1 = nullptr;   // 员工姓名
    QLineEdit* Edit2 = nullptr;   // 所任职务
    QLineEdit* Edit4 = nullptr;   // 联系电话
    QLineEdit* Edit5 = nullptr;   // 联系地址
    QLineEdit* Edit6 = nullptr;   // 备注

protected:
    void afterSave(const QString& name, qint64 id) override;
};
