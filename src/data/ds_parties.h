#pragma once
#include "db/dataset.h"

// Datasets of the parties: warehouses, suppliers, customers and employees, their list windows and the
// three pickers. Each member is a db::Dataset initialised with its text in ds_parties.cpp.
struct PartiesDatasets {
    explicit PartiesDatasets(db::Connection& c);

    // The list windows, each over its whole table.
    db::Dataset ADODS_ck;     // 仓库
    db::Dataset ADODS_ghs;    // 供货商
    db::Dataset ADODS_kh;     // 客户
    db::Dataset ADODS_ygxx;   // 员工信息

    // The pickers: key, name and the three contact columns.
    db::Dataset ADODS_xzkh;
    db::Dataset ADODS_xzghs;
    db::Dataset ADODS_xzyg;
};
