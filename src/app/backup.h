#pragma once
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// 数据备份: a copy of the database (marlo.vkb) into a chosen folder, taken while the program goes on.
class TbackupForm : public QDialog {
    Q_OBJECT
public:
    explicit TbackupForm(QWidget* parent = nullptr);

    QLabel* Label1 = nullptr;         // heading 数据备份
    QLineEdit* Edit1 = nullptr;       // 备份路径: the folder
    QPushButton* BitBtn1 = nullptr;   // 备份
    QPushButton* BitBtn2 = nullptr;   // 选择路径
    QPushButton* BitBtn3 = nullptr;   // 取消

    void BitBtn1Click();
    void BitBtn2Click();   // the folder picker writes its choice into Edit1
};

// The backup file's name in the chosen folder.
inline constexpr const char* kBackupFileName = "marlo.vkb";

// The default folder of backups and restores: the program's folder, then "backup".
QString DefaultBackupFolder();

// The opener of 数据备份 (the right is checked by the caller).
void OpenBackup();
