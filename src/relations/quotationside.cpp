/*
 * Builds the two constant descriptions that let one quotation window design serve customers and
 * suppliers, and maps a line mode back to its description. The values are given by position, so
 * their order must match the field order of the struct. The list and the picker are held as
 * functions, so the data module and the picker window are looked up when one is called, not when
 * the description is built.
 */
#include "relations/quotationside.h"

#include "data/korvexsDM.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "relations/registration.h"
#include "ui/forms.h"

// One static object, built on the first call, so the reference stays valid for the entry window
// that keeps it in side_.
const QuotationSide& QuotationSide::Customer() {
    static const QuotationSide s{
        0,
        QStringLiteral("我方报价"),
        QStringLiteral("我方报价"),
        QStringLiteral("客户名称"),
        QStringLiteral("我方报价"),
        QStringLiteral("按客户名称："),
        QStringLiteral("客户名称："),
        QStringLiteral("客户名称不能为空！"),
        true,
        QStringLiteral("预设售价"),
        QStringLiteral("我方报价："),
        QStringLiteral("（全部客户）报价表"),
        kQuotationCustomerCaller,
        kQuotationEntryCustomerCaller,
        2,
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_wfbj; },
        [](int code) { forms::get<TxzkhForm>().OpenPartyPicker(code); },
    };
    return s;
}

const QuotationSide& QuotationSide::Supplier() {
    static const QuotationSide s{
        1,
        QStringLiteral("供货商报价"),
        QStringLiteral("供货商报价"),
        QStringLiteral("供货商名称"),
        QStringLiteral("供货商报价"),
        QStringLiteral("按供货商名称："),
        QStringLiteral("供货商名称："),
        QStringLiteral("供货商名称不能为空！"),
        false,
        QStringLiteral("预设进价"),
        QStringLiteral("供货商报价："),
        QStringLiteral("（全部供货商）报价表"),
        kQuotationSupplierCaller,
        kQuotationEntrySupplierCaller,
        3,
        [] () -> db::Dataset& { return korvexsDMForm().ADOQ_ghsbj; },
        [](int code) { forms::get<TxzghsForm>().OpenPartyPicker(code); },
    };
    return s;
}

// Mode 2 matches the customer side and mode 3 the supplier side; mode 1, for instance, gives null,
// so callers test the result before use.
const QuotationSide* QuotationSide::OfLineMode(int lineMode) {
    if (lineMode == Customer().changeLineMode) return &Customer();
    if (lineMode == Supplier().changeLineMode) return &Supplier();
    return nullptr;
}
