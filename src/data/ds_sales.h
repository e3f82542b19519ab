#pragma once
#include "db/dataset.h"

// Datasets of sales (the sales window, its add-items window and line dialog).

// The two all-products lists of the sales add-items window, priced at the preset sale price.
extern const QString kSaleProductList;
extern const QString kSaleProductTree;

struct SalesDatasets {
    explicit SalesDatasets(db::Connection& c);

    // The working lines of the sales and retail windows, and the sales add-items basket.
    db::Dataset ADODS_tmpxsd;
    db::Dataset ADODS_tmpxzxsd;
    // Pending sales, newest number first (editable; 应付金额 and 实付金额 shown as 应收金额 and 实收金额).
    db::Dataset ADODS_dshxsd;
    // Every product at its preset sale price, for the list tab and the tree tab.
    db::Dataset ADODS_spqdsj;
    db::Dataset ADODS_splbsj;
    // The same, over the stock rows of one warehouse: parameter shck.
    db::Dataset ADOQ_spqdsjck;
    db::Dataset ADOQ_splbsjck;
    // The held retail sales as the resume dialog lists them ([临时挂帐单], rebuilt on every listing).
    db::Dataset ADODS_tmpgzd;
    // Sales history of one product, newest document first: parameter spbh.
    db::Dataset ADOQ_xsspjl;

    // ---- the customer return window's list of returns (退货查询); every value is negated back, so returns
    // show positive (the lines of one return and the re-print use ADOQ_djmxdjh3, ADOQ_djhzdjh and
    // ADOQ_djmxdjh2 of purchasing). Parameters time1, time2 ("yyyy-mm-dd"), and spbh, khmc as named.
    db::Dataset ADOQ_xsthd;       // the returns of the period, newest number first
    db::Dataset ADOQ_xsthdhz;     // returned quantity and value per product
    db::Dataset ADOQ_xsthdhzX;    // the same for the one customer named exactly: khmc
    db::Dataset ADOQ_xsthdhzmx;   // the returns of one product: spbh
    db::Dataset ADOQ_xsthdmx;     // every return line of the period

    // ---- the sales query (销售单据查询): audited 商品销售 documents of the period (time1, time2); the net
    // price 单价 × 折扣率 in the product and detail views, the profit at the present cost
    db::Dataset ADOQ_yshxsd;      // the sales, newest number first (应付金额, 实付金额 as 应收金额, 实收金额)
    db::Dataset ADOQ_xsdhz;       // sold quantity and value per product
    db::Dataset ADOQ_xsdhzX;      // the same for the one customer named exactly: khmc
    db::Dataset ADOQ_xsdhzmx;     // the sale lines of one product: spbh
    db::Dataset ADOQ_xsdmx;       // every sale line with its 利润, opened by OpenSaleLines

    // Opens ADOQ_xsdmx over the sales of from … to (it takes no parameters of its own); the last argument
    // is unused, as the query's other openers take a party.
    void OpenSaleLines(db::Dataset& ds, const QString& from, const QString& to, const QString& = {});
};
