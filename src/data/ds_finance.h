#pragma once
#include "db/dataset.h"

// Datasets of the finance window: expenses and income with their summary, the cash and bank accounts with
// their movements, the fixed assets. Each member is a db::Dataset initialised with its text in
// ds_finance.cpp; periods are parameters time1 and time2, compared inclusively as "yyyy-mm-dd" texts.
struct FinanceDatasets {
    explicit FinanceDatasets(db::Connection& c);

    // 费用收入 of a period, newest first.
    db::Dataset ADOQ_fysrxx;
    // The summary row of one item: parameter xmmc.
    db::Dataset ADOQ_fysrhzxx;
    // Every row of 费用收入汇总.
    db::Dataset ADODS_fysrhz;
    // The entries of one item (xmmc) of one kind (xmlx, 费用 or 收入) in a period, newest first.
    db::Dataset ADOQ_fysrmx;
    // The item types of expenses and of income, for their editor.
    db::Dataset ADODS_fyxm;
    db::Dataset ADODS_srxm;
    // The account list of the finance window.
    db::Dataset ADODS_zhxx;
    // The movements of one account (kmmc) in a period, newest first.
    db::Dataset ADOQ_xjyhmx;
    // 固定资产 of a period, newest first.
    db::Dataset ADOQ_gdzc;
    // The account list of the opening-balance window, the balance titled 期初金额.
    db::Dataset ADODS_xjyhqc;

    // ---- the statements: their scratch tables in the order written
    db::Dataset ADODS_ysyfhz;
    // The audited documents of one party (khmc) of one side (khdx: 1 supplier, 2 customer) in a period,
    // newest first.
    db::Dataset ADOQ_ysyfmx;
    db::Dataset ADODS_jyqk;
    // The operating statement's details, oldest first: the audited sales and returns; the income entries;
    // the expense entries (shown positive); one income item's entries (xmmc); one expense item's (positive).
    db::Dataset ADOQ_jyqkmx;
    db::Dataset ADOQ_fysrjysrmx;
    db::Dataset ADOQ_fysrjyfymx;
    db::Dataset ADOQ_fysrsrmx;
    db::Dataset ADOQ_fysrfymx;
    db::Dataset ADODS_zcfz;
};
