/*
 * Copies the database into a folder named by the operator. Opening through OpenBackup puts the
 * default folder back into Edit1 each time, the picker starts from that text, and the backup reads
 * it when the button is pressed.
 */
#include "app/backup.h"

#include <QLineEdit>

#include "app/selctdirectory.h"
#include "data/korvexsDM.h"
#include "data/maintenance.h"
#include "db/error.h"
#include "platform/programfolder.h"
#include "ui/forms.h"
#include "ui/seams.h"

QString DefaultBackupFolder() { return platform::programFolder() + QStringLiteral("/backup"); }

void OpenBackup() {
    auto& f = forms::get<TbackupForm>();
    f.Edit1->setText(DefaultBackupFolder());
    ui::showModal(&f);
}

TbackupForm::TbackupForm(QWidget* parent)
    : PathForm({.title = QStringLiteral("数据备份"),
                .fieldCaption = QStringLiteral("备份路径"),
                .action = QStringLiteral("备份"),
                .choose = QStringLiteral("选择路径")},
               QStringLiteral("backupForm"), parent) {}

// The text is trimmed only for the emptiness test; the path is used as typed. The busy cursor
// lives inside the try block, so it is gone before either message appears. On failure the window
// stays open with its path.
void TbackupForm::BitBtn1Click() {
    const QString folder = Edit1->text();
    if (folder.trimmed().isEmpty()) {
        ui::error(QStringLiteral("备份路径不能为空！"));
        Edit1->setFocus();
        return;
    }
    try {
        ui::BusyCursor busy;
        // The default folder may not exist yet on a new installation.
        data::makeBackupFolder(folder);
        data::backupDatabase(korvexsDMForm().mainADOC, data::databasePassword(),
                             folder + QStringLiteral("/") + QLatin1String(kBackupFileName));
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("数据备份失败。\n") + e.text());
        return;
    }
    ui::warn(QStringLiteral("恭喜，您已经备份数据成功！"));
    accept();
}

void TbackupForm::BitBtn2Click() {
    auto& picker = forms::get<TselctdirectoryForm>();
    picker.selectFolder(Edit1->text());
    ui::showModal(&picker);
}
