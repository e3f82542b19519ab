#pragma once
#include <QString>

namespace db {
class Connection;
}

// 商品变动统计 rebuilt for a period (yyyy-mm-dd texts, both inclusive): one row per product that moved, from
// audited purchase receipts, purchase returns, audited sales, customer returns and the lines and materials
// of audited production orders, with their quantities and amounts (returns subtracted). 库存数量 is the
// product's total stock now (0 for a code no longer in 商品信息), 商品名称 the name on the first source line.
// A material is valued line by line at its present cost, Round(100 × 配料数量 × 生产数量 × cost) / 100.
// A non-blank `text` keeps only the lines whose code or name contains it (materials: the material's code
// and name), literally and case-insensitively. One statement in one transaction.
void BuildMovementStatistics(db::Connection& c, const QString& from, const QString& to, const QString& text);
