/*
 * Lets the operator pick a folder in a tree and puts it into the backup window's path field.
 * selectFolder sets the tree's current item, selectedFolder reads it back, and BitBtn1Click writes
 * the result straight into TbackupForm, so the caller has no path to fetch.
 */
#include "app/selctdirectory.h"

#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/backup.h"
#include "ui/forms.h"
#include "ui/slotguard.h"

TselctdirectoryForm::TselctdirectoryForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("selctdirectoryForm"));
    setWindowTitle(QStringLiteral("硬盘备份路径选择"));
    setModal(true);

    GroupBox1 = new QGroupBox(QStringLiteral("选择路径"), this);
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    model_ = new QFileSystemModel(this);
    model_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
    model_->setRootPath(QDir::rootPath());
    ShellTreeView1 = new QTreeView(GroupBox1);
    ShellTreeView1->setObjectName(QStringLiteral("ShellTreeView1"));
    ShellTreeView1->setModel(model_);
    // Must follow setModel, which resets the view's root.
    ShellTreeView1->setRootIndex(model_->index(QDir::rootPath()));   // the root's folders, not the root
    // Column 0 is the folder name; the model's other columns are hidden.
    for (int c = 1; c < model_->columnCount(); ++c) ShellTreeView1->hideColumn(c);
    ShellTreeView1->header()->hide();
    auto* inner = new QVBoxLayout(GroupBox1);
    inner->addWidget(ShellTreeView1);

    BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("取消"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(BitBtn1);
    buttons->addWidget(BitBtn2);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GroupBox1, 1);
    layout->addLayout(buttons);
    resize(360, 420);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TselctdirectoryForm::BitBtn1Click);
    ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
}

// A blank path starts at the home folder. If only /data exists, /data/a/b is shortened to /data/a
// and then to /data, which is selected.
void TselctdirectoryForm::selectFolder(const QString& path) {
    QString folder = path.trimmed().isEmpty() ? QDir::homePath() : QDir::cleanPath(path);
    while (!QFileInfo(folder).isDir() && folder != QDir::rootPath() && !folder.isEmpty())
        folder = QFileInfo(folder).absolutePath();
    const QModelIndex index = model_->index(folder);
    ShellTreeView1->setCurrentIndex(index);
    // Scrolling to the item also expands its closed parents, so a deep folder becomes visible.
    ShellTreeView1->scrollTo(index);
}

QString TselctdirectoryForm::selectedFolder() const {
    const QModelIndex index = ShellTreeView1->currentIndex();
    return index.isValid() ? model_->filePath(index) : QString();
}

void TselctdirectoryForm::BitBtn1Click() {
    const QString folder = selectedFolder();
    // With nothing selected the backup window keeps its old path, and the dialog still closes as
    // accepted.
    if (!folder.isEmpty()) forms::get<TbackupForm>().Edit1->setText(folder);
    accept();
}
