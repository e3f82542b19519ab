/*
 * Runs the database compaction from a small dialog with a fixed note. The work sits in a free
 * function, so it can be started without the dialog; that function shows its own failure message
 * and returns a bool, and the dialog adds the success message and closes itself.
 */
#include "app/sjys.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ysgc.h"
#include "data/korvexsDM.h"
#include "data/maintenance.h"
#include "db/error.h"
#include "ui/forms.h"
#include "ui/seams.h"
#include "ui/slotguard.h"

namespace {

const QStringList kNote = {
    QStringLiteral("    "),
    QStringLiteral("    随着输入数据的增多，数据库文件"),
    QStringLiteral("自然会相应加大。本系统具有数据压缩"),
    QStringLiteral("功能，以便于更快地搜索数据。用户在"),
    QStringLiteral("使用本功能前必须关闭主窗口以外的其"),
    QStringLiteral("它所有窗口。"),
};

}  // namespace

void OpenSjys() { ui::showModal(&forms::get<TsjysForm>()); }

TsjysForm::TsjysForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjysForm"));
    setWindowTitle(QStringLiteral("数据压缩"));
    setModal(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(kNote.join(u'\n'));
    BitBtn1 = new QPushButton(QStringLiteral("开始压缩"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    setFixedSize(320, 240);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TsjysForm::BitBtn1Click);
}

// True means compactDatabase returned normally. A db::Error becomes a warning and false, so a
// caller need not report the failure again; other exceptions pass through to the caller.
bool CompactDatabaseFile() {
    BusyWindow busy(QStringLiteral("压缩数据"), QStringLiteral("正在压缩，请稍候......"));
    try {
        data::compactDatabase();
        return true;
    } catch (const db::Error& e) {
        QString text = QStringLiteral("压缩失败,可能是其它程序也打开了此数据库，请退出其它程序后再试。");
        // A failure can leave the data module without a connection. The connection is tested after
        // the error, and the advice to restart is added just in that case, ahead of the engine's
        // text.
        if (!korvexsDMForm().isConnected())
            text += QStringLiteral("\n数据库未能重新连接，请退出本系统后重新启动。");
        ui::warn(text + QStringLiteral("\n") + e.text());
        return false;
    }
}

void TsjysForm::BitBtn1Click() {
    if (!CompactDatabaseFile()) return;   // the window stays open for another try
    ui::warn(QStringLiteral("恭喜，您已经压缩数据成功！"));
    accept();
}
