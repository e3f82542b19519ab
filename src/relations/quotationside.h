#pragma once
#include <QString>
#include <functional>

namespace db {
class Dataset;
}

// Everything the two quotation sides differ in: quotations to customers (tab 我方报价, entry window
// TtjbjspForm) and quotations from suppliers (tab 供货商报价, entry window TghsbjForm).
struct QuotationSide {
    int tab;                          // the management window's tab
    QString tabCaption;               // 我方报价 / 供货商报价
    QString table;                    // 我方报价 / 供货商报价
    QString partyColumn;              // 客户名称 / 供货商名称
    QString priceColumn;              // 我方报价 / 供货商报价
    QString searchCaption;            // 按客户名称： / 按供货商名称：
    QString partyCaption;             // the entry window's 客户名称： / 供货商名称：
    QString partyEmpty;               // 客户名称不能为空！ / 供货商名称不能为空！
    bool hasQuoter;                   // 报 价 人： (required) on the customer side only
    QString offeredPriceColumn;       // the price a new line starts from: 预设售价 / 预设进价
    QString priceCaption;             // the price dialog's label: 我方报价： / 供货商报价：
    QString allParties;               // the print title without a name: （全部客户）报价表
    int listPickerCode;               // the management window's name field
    int entryPickerCode;              // the entry window's party field
    int changeLineMode;               // TbjspxxForm::LineMode of the tab's 修改报价
    std::function<db::Dataset&()> list;   // ADOQ_wfbj / ADOQ_ghsbj
    std::function<void(int code)> openPicker;

    static const QuotationSide& Customer();
    static const QuotationSide& Supplier();
    // The side whose list LineMode 2 or 3 changes; null for any other mode.
    static const QuotationSide* OfLineMode(int lineMode);
};
