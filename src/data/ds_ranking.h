#pragma once
#include "db/dataset.h"

// Datasets of the sales ranking. Each ranks the audited sales and customer returns of a period (both ends
// inclusive) by the quantity sold, largest first, then by code so that ties keep one order; profit is at
// each product's present cost. OpenRanking sums the period's lines and opens one of them.
struct RankingDatasets {
    explicit RankingDatasets(db::Connection& c);

    // Over all warehouses: 商品编号, 商品名称, 销售数量, 总销售额, 当前库存量 (the product's total), 销售利润.
    db::Dataset ADOQ_spxsph;
    // The documents of one warehouse, only products with a stock row there, 当前库存量 being that row's 数量.
    db::Dataset ADOQ_spxsphX;
    // Product and customer pairs: 商品编号, 商品名称, 客户名称, 销售数量, 总销售额, 销售利润.
    db::Dataset ADOQ_khxsph;

    // Sums the lines of d1 … d2 (and of warehouse ckmc for ADOQ_spxsphX) for ds, then opens ds.
    void OpenRanking(db::Dataset& ds, const QString& d1, const QString& d2, const QString& ckmc = {});

private:
    db::Connection& rankingConnection_;
};
