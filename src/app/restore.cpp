/*
 * Replaces the database from a backup file named in the path field. OpenRestore starts the field
 * at the default backup folder, BitBtn2Click puts a chosen file there, and BitBtn1Click asks for
 * confirmation before restoring.
 */
#include "app/restore.h"

#include <QLineEdit>

#include "app/backup.h"
#include "data/korvexsDM.h"
#include "data/maintenance.h"
#include "db/error.h"
#include "ui/forms.h"
#include "ui/seams.h"

void OpenRestore() {
    auto& f = forms::get<TrestoreForm>();
    f.Edit1->setText(DefaultBackupFolder());
    ui::showModal(&f);
}

TrestoreForm::TrestoreForm(QWidget* parent)
    : PathForm({.title = QStringLiteral("数据恢复"),
                .fieldCaption = QStringLiteral("恢复文件"),
                .action = QStringLiteral("恢复"),
                .choose = QStringLiteral("选择文件")},
               QStringLiteral("restoreForm"), parent) {}

void TrestoreForm::BitBtn2Click() {
    const QString file =
        ui::chooseOpenFile(QStringLiteral("选择恢复文件"), DefaultBackupFolder(), QStringLiteral("*.vkb"));
    // An empty result keeps the path already in the field.
    if (file.isEmpty()) return;
    Edit1->setText(file);
}

void TrestoreForm::BitBtn1Click() {
    if (Edit1->text().trimmed().isEmpty()) {
        ui::error(QStringLiteral("恢复文件名称不能为空！"));
        Edit1->setFocus();
        return;
    }
    // Everything entered since the backup was written is replaced: the operator decides.
    if (!ui::confirm(QStringLiteral("恢复数据将以所选备份文件替换当前的全部数据，是否继续？"))) return;
    try {
        // Scoped to the try block, so it is gone before either the success or the failure message
        // appears.
        ui::BusyCursor busy;
        data::restoreDatabase(Edit1->text());
    } catch (const db::Error& e) {
        // The connection state decides whether work can go on with the old data or a restart is
        // needed.
        if (korvexsDMForm().isConnected())
            ui::error(QStringLiteral("数据恢复失败，系统仍使用原来的数据。\n") + e.text());
        else
            ui::error(QStringLiteral("数据恢复失败，且数据库未能重新连接，请退出本系统后重新启动。\n") + e.text());
        return;
    }
    ui::warn(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}
