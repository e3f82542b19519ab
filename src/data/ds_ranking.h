#pragma once
#include "db/dataset.h"

// Datasets of the sales ranking. Each ranks the audited sales and customer returns of a period (parameters
// d1, d2, both inclusive) by the quantity sold, largest first, then by code so that ties keep one order;
// profit is at each product's present cost.
struct RankingDatasets {
    explicit RankingDatasets(db::Connection& c);

    // Over all warehouses: 商品编号, 商品名称, 销售数量, 总销售额, 当前库存量 (the product's total), 销售利润.
    db::Dataset ADOQ_spxsph;
    // The documents of one warehouse (parameter ckmc), only products with a stock row there, 当前库存量 being
    // that row's 数量.
    db::Dataset ADOQ_spxsphX;
    // Product and customer pairs: 商品编号, 商品名称, 客户名称, 销售数量, 总销售额, 销售利润.
    db::Dataset ADOQ_khxsph;
};
