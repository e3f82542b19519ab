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
    // The entries of one item (xmmc) in a period, newest first.
    db::Dataset ADOQ_fysrmx;
    // The account list of the finance window.
    db::Dataset ADODS_zhxx;
    // The movements of one account (kmmc) in a period, newest first.
    db::Dataset ADOQ_xjyhmx;
    // 固定资产 of a period, newest first.
    db::Dataset ADOQ_gdzc;
    // The account list of the opening-balance window, the balance titled 期初金额.
    db::Dataset ADODS_xjyhqc;
};
