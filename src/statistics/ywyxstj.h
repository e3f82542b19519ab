#pragma once
#include "statistics/salespersonfind.h"
#include "statistics/salespersonstats.h"
#include "statistics/ywyyj.h"

// 查询 of the salesperson sales statistics: customer (picker 16), warehouse, salesperson, document type.
class TywyxscxForm : public SalespersonFindForm {
    Q_OBJECT
public:
    explicit TywyxscxForm(QWidget* parent = nullptr);
};

// 业务员销售统计: the audited customer documents of a period for every salesperson or one, the sales by
// product with the profit at the present cost, every sold or returned line; each page prints and a
// listed sale or customer return prints again. The second page "业务业绩统计" is the performance's.
class TywyxstjForm : public SalespersonStatsForm {
    Q_OBJECT
public:
    explicit TywyxstjForm(QWidget* parent = nullptr);

    SalespersonPerformancePage* Performance = nullptr;   // the page 业务业绩统计

protected:
    void PrintPage(Page page, const db::Dataset& rows) override;
    std::optional<SalespersonFindTerms> RunFind() override;
    void PrepareMore() override;
    void CloseMore() override;
};

// The window prepared (empty lists, the current month, 所有业务员, 业务员业绩 emptied) and shown modally.
// The right is the caller's.
void PrepareSalespersonSalesWindow();
