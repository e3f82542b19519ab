#pragma once
#include "app/pathform.h"

// 数据备份: a copy of the database (marlo.vkb) into a chosen folder, taken while the program goes on.
class TbackupForm : public PathForm {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);

    void BitBtn1Click() override;   // 备份
    void BitBtn2Click() override;   // 选择路径: the folder picker writes its choice into Edit1
};

// The backup file's name in the chosen folder.
inline constexpr const char* kBackupFileName = "marlo.vkb";

// The default folder of backups and restores: the program's folder, then "backup".
QString DefaultBackupFolder();

// The opener of 数据备份 (the right is checked by the caller).
void OpenBackup();
