#pragma once
#include "db/dataset.h"

// Datasets of the salesperson statistics windows. Periods are inclusive: time1, time2 ("yyyy-mm-dd").
// Every list shows the stored signs: returns are negative and net against sales or receipts.
struct StatisticsDatasets {
    explicit StatisticsDatasets(db::Connection& c);

    // ---- sales side: audited customer documents and the lines of sales and customer returns
    // The documents (sales, returns, receipts, opening receivables), newest first; 业务类型 last, hidden.
    db::Dataset ADOQ_ywyxsdj;
    // By product over every salesperson: quantity, amount and profit at the present 成本价.
    db::Dataset ADOQ_ywyxshz;
    // The same for one salesperson: jbr.
    db::Dataset ADOQ_ywyxshzX;
    // One product's lines (spbh), the price net of the discount, with their profit.
    db::Dataset ADOQ_ywyxshzmx;
    // Every line, the same columns as the product's and more.
    db::Dataset ADOQ_ywyxsmx;

    // ---- purchase side: audited supplier documents and the lines of receipts and purchase returns
    db::Dataset ADOQ_ywycgdj;
    // By product and supplier over every salesperson.
    db::Dataset ADOQ_ywycghz;
    // The same for one salesperson: jbr.
    db::Dataset ADOQ_ywycghzX;
    // Every line.
    db::Dataset ADOQ_ywycgmx;

    // ---- salesperson performance
    // Every row of [业务员业绩] in the order written (the employees' order).
    db::Dataset ADODS_ywyyj;
    // One salesperson's audited customer documents of the period by customer: jbr, time1, time2.
    db::Dataset ADOQ_ywyyjmx;
};
