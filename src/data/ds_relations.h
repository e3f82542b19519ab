#pragma once
#include "db/dataset.h"

// Datasets of the relationship windows: the party management windows, the contract window, the salesperson window and
// the quotations.
struct RelationsDatasets {
    explicit RelationsDatasets(db::Connection& c);

    // One party's audited documents by number (parameter khmc): supplier side, customer side.
    db::Dataset ADOQ_ghqk;
    db::Dataset ADOQ_xsqk;
    // The lines of one document by product code (parameter djh).
    db::Dataset ADOQ_cgxsmx;
    // One party's contact log in table order (parameters ghs, khmc).
    db::Dataset ADOQ_ghslxjl;
    db::Dataset ADOQ_khlxjl;
    // One party's contracts, newest first; one day's by key, newest first (parameters ghs, khmc).
    db::Dataset ADOQ_ghsht;
    db::Dataset ADOQ_khht;
    // Every contract of a side, in the same order.
    db::Dataset ADODS_ghshthz;
    db::Dataset ADODS_khhthz;
    // One handler's audited documents of both sides by number (parameter jbr).
    db::Dataset ADOQ_cgxsqk;
    // One employee's log in table order (parameter ygxm).
    db::Dataset ADOQ_ygrz;
    // The quotations of a period, both bounds inclusive (parameters time1, time2), by party and product.
    db::Dataset ADOQ_wfbj;
    db::Dataset ADOQ_ghsbj;
    // Every product for the quotation entry windows, by code; the second with 类别编号 for the tree.
    db::Dataset ADODS_bjspqd;
    db::Dataset ADODS_bjsplb;
    // The entry windows' working lines.
    db::Dataset ADODS_tmpbjd;
};
