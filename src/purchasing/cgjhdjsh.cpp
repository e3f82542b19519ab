/*
 * Audits a pending purchase receipt by giving the shared PendingAuditDialog a setup that names the
 * pending dataset, captions and trade kind; the single override makes the receipt window reread
 * its pending list.
 */
#include "purchasing/cgjhdjsh.h"

#include "app/dialogtexts.h"
#include "purchasing/cgjh.h"
#include "ui/forms.h"

namespace {

PendingAuditSetup receiptAudit() {
    PendingAuditSetup s;
    s.objectName = "cgjhdjshForm";
    s.fields = kPendingReceiptFields;
    s.partyCaption = QStringLiteral("供 货 商：");
    s.dueCaption = QStringLiteral("应付金额：");
    s.paidCaption = QStringLiteral("实付金额：");
    s.pending = &TkorvexsDMForm::ADODS_dshjhd;
    s.kind = TradeKind::PurchaseReceipt;
    s.difference = &dialogs::kPurchaseDifference;
    return s;
}

}  // namespace

TcgjhdjshForm::TcgjhdjshForm(QWidget* parent) : PendingAuditDialog(receiptAudit(), parent) {}

void TcgjhdjshForm::reopenList() { forms::get<TcgjhForm>().ReopenPendingList(); }
