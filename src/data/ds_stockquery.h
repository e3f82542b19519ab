#pragma once
#include "db/dataset.h"

// Datasets of the stock enquiry (the current-stock window). Each member is a db::Dataset initialised with
// its text in ds_stockquery.cpp.
struct StockqueryDatasets {
    explicit StockqueryDatasets(db::Connection& c);

    // Stock of every product over all warehouses, disabled ones included, by code: 库存量 is the product's
    // total, 售价总值 and 库存总值 are that total at the preset sale price and at cost.
    db::Dataset ADODS_kcbdtj;
    // The same fourteen columns for the products with a stock row in one warehouse (parameter ckmc), 库存量
    // being that row's 数量.
    db::Dataset ADOQ_kcbdtjX;
    // The movement statistics of the second tab, by code.
    db::Dataset ADODS_spbdtj;
    // The movement ledger as last rebuilt, newest first (one date's rows by number, newest first).
    db::Dataset ADODS_kcbdmx;
    // One product's stock rows, one per warehouse (parameter spbh).
    db::Dataset ADOQ_ckkcmx;
    // The stock rows strictly below their product's lower limit, by warehouse then code.
    db::Dataset ADODS_kcbj;
    // The purchase and return reference lists (editable, by code) and the pickers' list 进退货商品.
    db::Dataset ADODS_jhck;
    db::Dataset ADODS_thck;
    db::Dataset ADODS_jthsp;
};
