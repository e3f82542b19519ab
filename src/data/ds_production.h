#pragma once
#include "db/dataset.h"

// Datasets of production (bills of materials). Each member is a db::Dataset initialised with its text in
// ds_production.cpp.
struct ProductionDatasets {
    explicit ProductionDatasets(db::Connection& c);

    // ---- the bill-of-materials window
    // Every product by code; the window narrows it to the finished and semi-finished kinds.
    db::Dataset ADODS_cp;
    // The stored lines of one product by material code: parameter cpbh (editable).
    db::Dataset ADOQ_cppl;

    // ---- the bill-of-materials editor
    // Every product that can be a material (any kind but 成品), for the tab "选择配料".
    db::Dataset ADODS_xzpl;
    // The same with 类别编号, beside the category tree.
    db::Dataset ADODS_plfl;
    // The finished and semi-finished products, for the editor's product picker.
    db::Dataset ADODS_xzcp;
    // The working copy [临时配料单] (editable).
    db::Dataset ADODS_tmppld;

    // ---- the production order
    // The working lines [临时生产单] (editable).
    db::Dataset ADODS_tmpscd;
    // The add-products dialog's pick list [临时新增生产单] (editable).
    db::Dataset ADODS_tmpxzscd;
    // The requirement of the line in the line dialog, [配料需求].
    db::Dataset ADODS_plxq;
    // The finished and semi-finished products with their stock, for the tab "现有配料单".
    db::Dataset ADODS_plqd;
    // The same with 类别编号, beside the category tree.
    db::Dataset ADODS_pllb;

    // ---- stored documents printed again: a requisition's lines (ltdh), an order's product lines (djh)
    db::Dataset ADOQ_ltdmxxx;
    db::Dataset ADOQ_scdmxQQ;
};
