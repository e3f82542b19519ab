#pragma once
#include "db/dataset.h"

// Datasets of the application frame: the two shared ones every handler reuses, the right check and the
// operators-and-rights editor.
struct AppDatasets {
    explicit AppDatasets(db::Connection& c);

    // Shared statement: each use sets its text anew (which also drops the previous use's parameters).
    db::Dataset ADOQ_change;
    // Shared list reader: each use sets its text, opens, walks the rows and closes.
    db::Dataset ADODS_list;
    // The right check: parameters czry (operator) and gnmc (function name).
    db::Dataset ADOQ_findgzqx;
    // The function list, one rights row per entry for a new operator.
    db::Dataset ADODS_gzqx;
    // Name uniqueness of a new operator: parameter czry.
    db::Dataset ADOQ_findsamery;
    // The operators the rights editor lists (never the super user).
    db::Dataset ADODS_gzry;
    // The rights of one operator (parameter czry), edited in batch: toggles are written when applied.
    db::Dataset ADOQ_czqx;
};
