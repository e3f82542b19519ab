#pragma once
#include <QString>

namespace db {
class Connection;
}

// 业务员业绩 rebuilt for a period: one row per employee in key order (only `person` when given), with
// 销售金额 (audited sales' 应付金额), 退货金额 (minus the customer returns' 应付金额), 合计金额 (their
// difference), 已回收金额 and 未回收金额 (实付金额 and 应付金额 − 实付金额 over the audited customer
// documents) and 提成金额 (Σ 数量 × the product's present 提成金额 over the lines of the audited sales and
// returns). An employee without documents gets zeros. Two grouped readings merged with the employees,
// written in one transaction: on failure db::Error reaches the caller and the table stays as it was.
void RebuildSalespersonPerformance(db::Connection& c, const QString& from, const QString& to,
                                   const QString& person = {});
