#pragma once
#include "db/dataset.h"

// Datasets of the master data (products, categories, price lists, vocabularies, parties, pickers).
// Each member is a db::Dataset initialised with its text in ds_master.cpp.
struct MasterDatasets {
    explicit MasterDatasets(db::Connection& c);

    // --- Products and categories: the product list, the category trees and the category dialog.
    // Every product, by code; the product list edits it (disable, delete) through its grid.
    db::Dataset ADODS_spxx;
    // Every category in table order; FillCategoryTree reads it and closes it again.
    db::Dataset ADODS_splx;
    // The id of the category just inserted.
    db::Dataset ADODS_splxmaxid;

    // --- The product edit window's lists: the four vocabularies the basic lists edit, and the named sale
    // prices of one product (parameter spbh).
    db::Dataset ADODS_ggxh;
    db::Dataset ADODS_dw;
    db::Dataset ADODS_ys;
    db::Dataset ADODS_fkfs;
    db::Dataset ADOQ_spsj;
};
