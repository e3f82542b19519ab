#pragma once
#include "db/dataset.h"

// Datasets of the master data (products, categories, price lists, vocabularies, parties, pickers).
// Each member is a db::Dataset initialised with its text in ds_master.cpp.
struct MasterDatasets {
    explicit MasterDatasets(db::Connection& c);
};
