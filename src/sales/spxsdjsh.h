#pragma once
#include "purchasing/pendingdocs.h"

// The sales window's pending list: the customer and the names it gives 应付金额 and 实付金额.
inline const PendingFields kPendingSaleFields{QStringLiteral("客户名称"), QStringLiteral("应收金额"),
                                              QStringLiteral("实收金额")};

// 单据审核确认: audits the pending sale selected in the sales window. The difference between due and
// received is settled, the header becomes "已审核" and the sale posts (receivable, cash, product totals
// and stock of the sale's warehouse) with its cash dated on the day of the audit, in one transaction.
class TspxsdjshForm : public PendingAuditDialog {
    Q_OBJECT
public:
    explicit TspxsdjshForm(QWidget* parent = nullptr);

protected:
    void reopenList() override;
};
