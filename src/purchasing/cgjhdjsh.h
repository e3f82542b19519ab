#pragma once
#include "purchasing/pendingdocs.h"

// The purchase receipt's pending list and its amounts' names.
inline const PendingFields kPendingReceiptFields{QStringLiteral("供货商"), QStringLiteral("应付金额"),
                                                 QStringLiteral("实付金额")};

// 单据审核确认: audits the pending purchase receipt selected in the receipt window. The difference
// between due and paid is settled, the header becomes "已审核" and the receipt posts (payable, cash,
// products and stock) dated with the day of the audit, all in one transaction.
class TcgjhdjshForm : public PendingAuditDialog {
    Q_OBJECT
public:
    explicit TcgjhdjshForm(QWidget* parent = nullptr);

protected:
    void reopenList() override;
};
