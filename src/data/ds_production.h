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

    // ---- the pending orders' tab
    // The pending orders, newest number first (editable).
    db::Dataset ADODS_dshscd;
    // The lines of one order: parameter djh.
    db::Dataset ADOQ_scdmxQ;

    // ---- the production query: audited orders with 开单日期 from time1 to time2
    // Products made, one row per product as stored on the lines, with its current stock.
    db::Dataset ADOQ_scdhz;
    // The lines of one product (spbh), newest order first.
    db::Dataset ADOQ_scdhzmx;
    // Every product line, newest order first; 编号 last.
    db::Dataset ADOQ_scdmx;
    // The material rows of one line (sjbh), by material; no period.
    db::Dataset ADOQ_scdplmx;
    // Materials used, one row per material code and name as stored on the rows, with the product's current
    // unit, model, colour and stock: opened by OpenMaterialSummary.
    db::Dataset ADOQ_scplhz;
    // The uses of one material (plbh) with their product line and order, newest order first.
    db::Dataset ADOQ_scplmx;
    // Every material use, newest order first.
    db::Dataset ADOQ_sccpplmx;

    // ---- the requisition query (领料退料情况): slips of a period (time1, time2), highest number first;
    // the lines of one slip by code (ltdh); quantities of the period by product as stored on the lines;
    // the lines of one product (spbh) with their slip; every line of the period with its slip; and the
    // stored lines of one slip in stored order, for the re-print (ltdh)
    db::Dataset ADOQ_ltd, ADOQ_ltdmxQ, ADOQ_ltdhz, ADOQ_ltdhzmx, ADOQ_ltdmx, ADOQ_ltdmxxx;
    // An order's product lines for its re-print (djh).
    db::Dataset ADOQ_scdmxQQ;

    // Sums the material rows of the audited orders with 开单日期 from `from` to `to`, then opens ADOQ_scplhz.
    void OpenMaterialSummary(const QString& from, const QString& to);

private:
    db::Connection& connection_;
};
