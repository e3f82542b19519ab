#pragma once
#include "db/dataset.h"

// Datasets of the accounts windows. The document lists' statements are rebuilt at each query from
// the window's column list and the chosen order (accounts/accountsside.h); these are their first texts.
// The statistics views take the period as :time1 and :time2 ("yyyy-mm-dd", both included).
struct AccountsDatasets {
    explicit AccountsDatasets(db::Connection& c);

    // Audited supplier documents of a period: parameters time1, time2 ("yyyy-mm-dd").
    db::Dataset ADOQ_ghsdjhz;
    // Audited customer documents of a period: parameters time1, time2.
    db::Dataset ADOQ_khdjhz;
    // A sale's lines for its printout are purchasing's ADOQ_djmxdjh1 (every column, by 商品编号).

    // Supplier statistics: supply summary and flow (receipts net of returns), returns summary and flow
    // (returns positive).
    db::Dataset ADOQ_ghsghhz;
    db::Dataset ADOQ_ghsghmx;
    db::Dataset ADOQ_ghsthhz;
    db::Dataset ADOQ_ghsthmx;
    // Customer statistics: sales summary (net), the lines of one product :spbh for one customer :khmc,
    // sales flow with profit, returns summary and flow (returns positive).
    db::Dataset ADOQ_khxfhz;
    db::Dataset ADOQ_khxfhzmx;
    db::Dataset ADOQ_khxfmx;
    db::Dataset ADOQ_khthhz;
    db::Dataset ADOQ_khthmx;
    // The account summaries' scratch tables.
    db::Dataset ADODS_ghszw;
    db::Dataset ADODS_khzw;
};
