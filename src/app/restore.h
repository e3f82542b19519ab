#pragma once
#include "app/pathform.h"

// 数据恢复: the database replaced by a backup file, once the file proves to be a database of this system
// with the installation's password.
class TrestoreForm : public PathForm {
    Q_OBJECT
public:
    explicit TrestoreForm(QWidget* parent = nullptr);

    void BitBtn1Click() override;   // 恢复
    void BitBtn2Click() override;   // 选择文件
};

// The opener of 数据恢复 (the right is checked by the caller).
void OpenRestore();
