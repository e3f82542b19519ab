#pragma once
#include "db/dataset.h"

// Datasets of the accounts windows. The document lists' statements are rebuilt at each query from
// the window's column list and the chosen order (accounts/accountsside.h); these are their first texts.
struct AccountsDatasets {
    explicit AccountsDatasets(db::Connection& c);

    // Audited supplier documents of a period: parameters time1, time2 ("yyyy-mm-dd").
    db::Dataset ADOQ_ghsdjhz;
    // Audited customer documents of a period: parameters time1, time2.
    db::Dataset ADOQ_khdjhz;
    // A sale's lines for its printout are purchasing's ADOQ_djmxdjh1 (every column, by 商品编号).
};
