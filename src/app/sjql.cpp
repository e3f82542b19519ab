/*
 * Shows a fixed note and, after one confirmation, has the data layer delete the business
 * documents. The dialog keeps no state of its own: the click handler asks, runs the cleanup on the
 * data module's connection, and then either reports the failure and stays open or reports success
 * and closes.
 */
#include "app/sjql.h"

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
    QStringLiteral("    系统数据只能清理一次，请慎重使"),
    QStringLiteral("用本功能。本功能清除进货单、退货单"),
    QStringLiteral("、销售单、领料单、损溢单、生产单及"),
    QStringLiteral("各种财务单据信息，系统各项基本档案"),
    QStringLiteral("各项数据不在清理范围，继续保留。如"),
    QStringLiteral("需清除请用户自行删除。"),
};

}  // namespace

void OpenSjql() { ui::showModal(&forms::get<TsjqlForm>()); }

TsjqlForm::TsjqlForm(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("sjqlForm"));
    setWindowTitle(QStringLiteral("数据清理"));
    setModal(true);

    Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setPlainText(kNote.join(u'\n'));
    Memo1->setStyleSheet(QStringLiteral("QPlainTextEdit#Memo1 { background-color: #ffffe1; }"));
    BitBtn1 = new QPushButton(QStringLiteral("开始清理"), this);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    // QDialog makes its push buttons auto-default, so Enter could press this one. With that off,
    // the deletion is not started by a stray Enter.
    BitBtn1->setAutoDefault(false);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Memo1, 1);
    layout->addWidget(BitBtn1, 0, Qt::AlignHCenter);
    setFixedSize(320, 260);

    ui::on(BitBtn1, &QPushButton::clicked, this, &TsjqlForm::BitBtn1Click);
}

void TsjqlForm::BitBtn1Click() {
    // Nothing brings the documents back: ask once before they go.
    if (!ui::confirm(QStringLiteral("数据清理将删除全部单据及财务记录，清理后不能恢复，是否继续？"))) return;
    try {
        // The busy object lives inside the try block, so it is destroyed before the failure or
        // success message opens.
        BusyWindow busy(QStringLiteral("清理数据"), QStringLiteral("正在清理，请稍候......"));
        data::cleanupDocuments(korvexsDMForm().mainADOC);
    } catch (const db::Error& e) {
        ui::error(QStringLiteral("数据清理失败，数据未作任何改动。\n") + e.text());
        return;
    }
    ui::warn(QStringLiteral("数据清理完毕！"));
    accept();
}
