#include "app/backup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/openers.h"
#include "app/selctdirectory.h"
#include "data/korvexsDM.h"
#include "data/maintenance.h"
#include "db/error.h"
#include "platform/fileops.h"
#include "platform/programfolder.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

static app::RegisterOpeners reg([] { app::registerOpener(QStringLiteral("数据备份"), [] { OpenBackup(); }); });

}  // namespace

QString DefaultBackupFolder() { return platform::programFolder() + QStringLiteral("/backup"); }

void OpenBackup() {
    auto& f = forms::get<TbackupForm>();
    f.Edit1->setText(DefaultBackupFolder());
    ui::showModal(&f);
}

TbackupForm::TbackupForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("backupForm"));
    setWindowTitle(QStringLiteral("数据备份"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("数据备份"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setPointSize(16);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    auto* label2 = new QLabel(QStringLiteral("备份路径"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn1 = new QPushButton(QStringLiteral("备份"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("选择路径"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn3 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn3->setObjectName(QStringLiteral("BitBtn3"));
    for (QPushButton* b : {BitBtn1, BitBtn2, BitBtn3}) b->setAutoDefault(false);

    auto* row = new QHBoxLayout;
    row->addWidget(label2);
    row->addWidget(Edit1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Label1);
    layout->addLayout(row);
    layout->addLayout(buttons);
    setFixedSize(420, 160);

    connect(BitBtn1, &QPushButton::clicked, this, &TbackupForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TbackupForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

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
        if (const platform::FileResult r = platform::makePath(folder); !r) throw db::Error(r.error);
        data::backupDatabase(korvexsDMForm().mainADOC, data::databasePassword(),
                             folder + QStringLiteral("/") + QLatin1String(kBackupFileName));
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("数据备份失败：\n") + e.text());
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
