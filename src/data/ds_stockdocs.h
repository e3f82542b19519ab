#pragma once
#include "db/dataset.h"

// Datasets of the stock documents (loss and overflow: working lines, picker lists, the query views).
// Each member is a db::Dataset initialised with its text in ds_stockdocs.cpp.
struct StockdocsDatasets {
    explicit StockdocsDatasets(db::Connection& c);

    // ---- loss and overflow entry, picker and line dialog
    // The window's working lines [临时报损单] and the picker's chosen lines [临时新增报损单].
    db::Dataset ADODS_tmpbsd;
    db::Dataset ADODS_tmpxzbsd;
    // Products with a stock row in one warehouse (parameter shck), by code: the list and the list by
    // category (with 类别编号). 库存数 is that row's 数量.

    // ---- the loss and overflow query, loss (bs) and overflow (by) twins
    // Documents of a period (time1, time2), highest number first.
    db::Dataset ADOQ_bsd, ADOQ_byd;
    // Lines of one document for the grid, by product code (bsdh / bydh).
    db::Dataset ADOQ_bsdmxQ, ADOQ_bydmxQ;
    // Quantities of the period by product (报损数量 / 报溢数量).
    db::Dataset ADOQ_bsdhz, ADOQ_bydhz;
    // Documents of the period holding one product (spbh).
    db::Dataset ADOQ_bsdhzmx, ADOQ_bydhzmx;
    // Every line of the period with its document.
    db::Dataset ADOQ_bsdmx, ADOQ_bydmx;
    // The stored lines of one document for the slip (bsdh / bydh).
    db::Dataset ADOQ_bsdmxxx, ADOQ_bydmxxx;

    // ---- the transfer query: the same five views over [调拨单] / [调拨单明细] (dbdh), and the slip's lines
    db::Dataset ADOQ_dbd, ADOQ_dbdmxQ, ADOQ_dbdhz, ADOQ_dbdhzmx, ADOQ_dbdmx, ADOQ_dbdmxxx;

    // ---- stocktaking
    // One warehouse's stock rows with their products, by code (ckmc; 库存数 the row's 数量).
    db::Dataset ADOQ_pdsysp;
    // The count being entered [临时盘点商品], by code.
    db::Dataset ADODS_tmppdsp;
    // The sheets, highest number first (editable over [盘点单]); the lines of one sheet (pddh).
    db::Dataset ADODS_pdd, ADOQ_pdspxx;
    // The not-counted list [未盘商品] by code.
    db::Dataset ADODS_wpsp;
    // Applied lines of a period (time1, time2), by sheet and code.
    db::Dataset ADOQ_lspdcx;

    // ---- split and bundle
    // The working lines [临时拆分单] and [临时捆绑单].
    db::Dataset ADODS_tmpcfd, ADODS_tmpkbd;
    // One warehouse's stock rows (shck) for the header product, by code (库存数量 the row's 数量).
    db::Dataset ADOQ_cksp;
    // The picker's lists of one warehouse (shck) with 成本价: by code, and by category (类别编号).
    db::Dataset ADOQ_spqdcbjck, ADOQ_splbcbjck;
    // Documents of a period (time1, time2), highest number first; lines of one (cfdh / kbdh) by code.
    db::Dataset ADOQ_cfd, ADOQ_kbd, ADOQ_cfdmxQ, ADOQ_kbdmxQ;
};
