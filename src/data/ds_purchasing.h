#pragma once
#include "db/dataset.h"

// Datasets of purchasing (trade documents, working lines, purchase queries and printouts).
// Each member is a db::Dataset initialised with its text in ds_purchasing.cpp.
struct PurchasingDatasets {
    explicit PurchasingDatasets(db::Connection& c);

    // The working lines of the purchase receipt, purchase return and customer return windows.
    db::Dataset ADODS_tmpdj;
    // The basket of an add-items window.
    db::Dataset ADODS_tmpxzdj;
    // One product by code: parameter spbh.
    db::Dataset ADOQ_spbhxx;
    // One stock row: parameters spbh (product code) and shck (warehouse).
    db::Dataset ADOQ_spkcxx;
};
