#pragma once
#include "db/dataset.h"

// Datasets of purchasing (trade documents, working lines, purchase queries and printouts).
// Each member is a db::Dataset initialised with its text in ds_purchasing.cpp.

// The selects of the purchase add-items window's all-products lists.
extern const QString kPurchaseProductList;
extern const QString kPurchaseProductTree;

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

    // ---- the purchase receipt window, its add-items window, line dialog and audit
    // Pending purchase receipts, newest number first (editable; 客户名称 shown as 供货商).
    db::Dataset ADODS_dshjhd;
    // The lines of one stored document by product code: parameter djh (editable).
    db::Dataset ADOQ_djmxdjh;
    // Every product priced at its last purchase price, for the list tab and the tree tab.
    db::Dataset ADODS_spqdjj;
    db::Dataset ADODS_splbjj;
    // The same, over the stock rows of one warehouse: parameter shck.
    db::Dataset ADOQ_spqdjjck;
    db::Dataset ADOQ_splbjjck;
    // Products bought at least once.
    db::Dataset ADODS_zjjh;
    // Purchase history of one product, newest document first: parameter spbh.
    db::Dataset ADOQ_jhspjl;

    // ---- the purchase return window's list of returns (退货查询) and its re-print; every value is negated
    // back, so returns show positive. Parameters time1, time2 ("yyyy-mm-dd"), and djh, spbh, khmc as named.
    db::Dataset ADOQ_thd;         // the returns of the period, newest number first
    db::Dataset ADOQ_djmxdjh3;    // the lines of one return: djh
    db::Dataset ADOQ_thdhz;       // returned quantity and value per product
    db::Dataset ADOQ_thdhzX;      // the same for the one supplier named exactly: khmc
    db::Dataset ADOQ_thdhzmx;     // the returns of one product: spbh
    db::Dataset ADOQ_thdmx;       // every return line of the period
    db::Dataset ADOQ_djhzdjh;     // one stored header: djh
    db::Dataset ADOQ_djmxdjh2;    // one return's lines for the printout: djh

    // ---- the purchase document query (采购单据查询): audited purchase receipts only, returns never
    // subtracted. Parameters time1, time2 ("yyyy-mm-dd"), and djh, spbh, khmc as named.
    db::Dataset ADOQ_yshjhd;      // the receipts of the period, newest number first
    db::Dataset ADOQ_jhdhz;       // bought quantity and value per product still listed, with its present stock
    db::Dataset ADOQ_jhdhzX;      // the same for the one supplier named exactly
    db::Dataset ADOQ_jhdhzmx;     // the purchase lines of one product: spbh
    db::Dataset ADOQ_jhdmx;       // every receipt line of the period
    db::Dataset ADOQ_djmxdjh1;    // one document's lines as stored, for a preview or a whole return: djh

    // Sums the receipt lines of from … to (of the one supplier for ADOQ_jhdhzX) and opens ADOQ_jhdhz or
    // ADOQ_jhdhzX over them; those two take no parameters of their own.
    void OpenReceiptSummary(db::Dataset& ds, const QString& from, const QString& to, const QString& supplier = {});
};
