#pragma once
#include "master/partyedit.h"

// 仓库设置: one warehouse, new or changed.
class TckszsForm : public PartyEditForm {
    Q_OBJECT
public:
    explicit TckszsForm(QWidget* parent = nullptr);

    QLineEdit* Edit1 = nullptr;   // 仓库名称
    QLineEdit* Edit2 = nullptr;   // 负责人
    QLineEdit* Edit3 = nullptr;   // 联系电话
    QLineEdit* Edit4 = nullptr;   // 仓库地址
    QLineEdit* Edit5 = nullptr;   // 备注
};
