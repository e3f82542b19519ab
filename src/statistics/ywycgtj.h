#pragma once
#include "statistics/salespersonfind.h"
#include "statistics/salespersonstats.h"

// 查询 of the salesperson purchase statistics (250 × 200): supplier (picker 13), warehouse, salesperson,
// document type.
class TywycgcxForm : public SalespersonFindForm {
    Q_OBJECT
public:
    explicit TywycgcxForm(QWidget* parent = nullptr);
};

// 业务员采购统计: the audited supplier documents of a period for every salesperson or one, the purchases
// by product and supplier, every receipt and return line; each page prints and a listed receipt or
// purchase return prints again.
class TywycgtjForm : public SalespersonStatsForm {
    Q_OBJECT
public:
    explicit TywycgtjForm(QWidget* parent = nullptr);

protected:
    void PrintPage(Page page, const db::Dataset& rows) override;
    std::optional<SalespersonFindTerms> RunFind() override;
};

// The window prepared (empty lists, the current month, 所有业务员) and shown modally. The right is the
// caller's.
void PrepareSalespersonPurchaseWindow();
