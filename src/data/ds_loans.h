#pragma once
#include "db/dataset.h"

// Datasets of customer loans (the loan lines and their views, the stock pickers' lists and working lines).
// Each member is a db::Dataset initialised with its text in ds_loans.cpp.
struct LoansDatasets {
    explicit LoansDatasets(db::Connection& c);

    // The working lines of a loan, transfer or requisition [临时借货单], and the stock picker's basket.
    db::Dataset ADODS_tmpjhd;
    db::Dataset ADODS_tmpxzjhd;
    // The stock rows of one warehouse with their products, for the picker's two tabs: parameter shck.
    db::Dataset ADOQ_spqdwjck;
    db::Dataset ADOQ_splbwjck;

    // ---- the loan management window; time1 and time2 are a tab's period, both inclusive
    // Outstanding loan lines of the period, newest number first (editable by 编号).
    db::Dataset ADOQ_khjhdmx;
    // Return lines of the period for one customer (khmc) and product (spbh).
    db::Dataset ADOQ_khhhdmx;
    // One row per customer of [客户] over the period's lines, returned ones included.
    db::Dataset ADOQ_jhdkhhz;
    // Outstanding lines of the period of one customer (khmc) / one product (spbh).
    db::Dataset ADOQ_jhdkhhzmx;
    db::Dataset ADOQ_jhdsphz;   // one row per product, name, unit, model and colour over the period
    db::Dataset ADOQ_jhdsphzmx;
    // Every line of one loan (djh), whatever is still out.
    db::Dataset ADOQ_khjhdjh;
    // Outstanding lines of one customer (khmc) of any date, in the order written.
    db::Dataset ADOQ_khwghsp;
    // One row of [未归还商品] (spbh), and all of it by product code.
    db::Dataset ADOQ_wghspxx;
    db::Dataset ADODS_wghsp;
};
