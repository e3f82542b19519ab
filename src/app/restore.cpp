#include "app/restore.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/backup.h"
#include "app/openers.h"
#include "data/korvexsDM.h"
#include "data/maintenance.h"
#include "db/error.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

static app::RegisterOpeners reg([] { app::registerOpener(QStringLiteral("数据恢复"), [] { OpenRestore(); }); });

}  // namespace

void OpenRestore() {
    auto& f = forms::get<TrestoreForm>();
    f.Edit1->setText(DefaultBackupFolder());
    ui::showModal(&f);
}

TrestoreForm::TrestoreForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("restoreForm"));
    setWindowTitle(QStringLiteral("数据恢复"));
    setModal(true);

    Label1 = new QLabel(QStringLiteral("数据恢复"), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    QFont heading = Label1->font();
    heading.setPointSize(16);
    heading.setBold(true);
    Label1->setFont(heading);
    Label1->setAlignment(Qt::AlignCenter);
    auto* label2 = new QLabel(QStringLiteral("恢复文件"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    BitBtn1 = new QPushButton(QStringLiteral("恢复"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("选择文件"), this);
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

    connect(BitBtn1, &QPushButton::clicked, this, &TrestoreForm::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &TrestoreForm::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &QDialog::reject);
}

void TrestoreForm::BitBtn2Click() {
    const QString file =
        ui::chooseOpenFile(QStringLiteral("选择恢复文件"), DefaultBackupFolder(), QStringLiteral("*.vkb"));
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
        ui::BusyCursor busy;
        data::restoreDatabase(Edit1->text());
    } catch (const db::Error& e) {
        if (korvexsDMForm().isConnected())
            ui::error(QStringLiteral("数据恢复失败，系统仍使用原来的数据。\n") + e.text());
        else
            ui::error(QStringLiteral("数据恢复失败，且数据库未能重新连接，请退出本系统后重新启动。\n") + e.text());
        return;
    }
    ui::warn(QStringLiteral("恭喜，您已经恢复数据成功！"));
    accept();
}
