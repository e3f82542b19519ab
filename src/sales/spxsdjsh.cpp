/*
 * Adapts the shared pending-audit dialog to sales: saleAudit hands the base class its captions,
 * field names, pending dataset and difference dialog, and the reopenList override has the sales
 * window read its pending list again.
 */
#include "sales/spxsdjsh.h"

#include "app/dialogtexts.h"
#include "sales/spxs.h"
#include "ui/forms.h"

namespace {

PendingAuditSetup saleAudit() {
    PendingAuditSetup s;
    s.objectName = "spxsdjshForm";
    s.fields = kPendingSaleFields;
    s.partyCaption = QStringLiteral("客户名称：");
    s.dueCaption = QStringLiteral("应收金额：");
    s.paidCaption = QStringLiteral("实收金额：");
    s.pending = &TkorvexsDMForm::ADODS_dshxsd;
    s.kind = TradeKind::Sale;
    s.difference = &dialogs::kSaleDifference;
    return s;
}

}  // namespace

TspxsdjshForm::TspxsdjshForm(QWidget* parent) : PendingAuditDialog(saleAudit(), parent) {}

void TspxsdjshForm::reopenList() { forms::get<TspxsForm>().ReopenPendingList(); }
