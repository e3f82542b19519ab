/*
 * Picks the background of a document list's row from its position, its document number and its
 * kind text. Constants hold the column names and texts each window uses. PaintRowByDocType wraps
 * one of them in a grid rule that asks DocTypeBackground for the colour, and paymentRows offers
 * the number test as a filter.
 */
#include "accounts/paintrowbydoctype.h"

#include "data/numbering.h"
#include "db/dataset.h"
#include "db/value.h"

const DocTypeColouring DocTypeColouring::SupplierAccounts{QStringLiteral("往来帐务（供货商）"), QStringLiteral("类型"),
                                                          QStringLiteral("进货支付"), QStringLiteral("退货返还"),
                                                          QStringLiteral("单号"),
                                                          documentFamilyInfo(DocumentFamily::SupplierPayment).prefix};
const DocTypeColouring DocTypeColouring::CustomerAccounts{QStringLiteral("往来帐务（客户）"), QStringLiteral("类型"),
                                                          QStringLiteral("商品销售付款"), QStringLiteral("销售退货支出"),
                                                          QStringLiteral("单号"),
                                                          documentFamilyInfo(DocumentFamily::CustomerReceipt).prefix};
const DocTypeColouring DocTypeColouring::SalespersonSales{QStringLiteral("业务员销售统计"), QStringLiteral("单据说明"),
                                                          QStringLiteral("销售付款"), QStringLiteral("退货支出"),
                                                          QStringLiteral("单据号"),
                                                          documentFamilyInfo(DocumentFamily::CustomerReceipt).prefix};
// With no number column or prefix, isPaymentRow is false for each row here and the kind text alone
// decides the colour.
const DocTypeColouring DocTypeColouring::SalespersonPurchases{QStringLiteral("业务员采购统计"), QStringLiteral("业务类型"),
                                                              QStringLiteral("采购进货"), QStringLiteral("采购退货"), {}, {}};

const std::vector<DocTypeColouring>& DocTypeColouring::all() {
    // Copies taken on the first call, so the constants must be constructed by then.
    static const std::vector<DocTypeColouring> l = {SupplierAccounts, CustomerAccounts, SalespersonSales,
                                                    SalespersonPurchases};
    return l;
}

bool DocTypeColouring::isPaymentRow(const db::Dataset& rows, int row) const {
    // A string starts with any empty prefix, so without this test each row with a number column
    // would count as a payment.
    if (paymentPrefix.isEmpty()) return false;
    const int column = rows.fieldIndex(numberColumn);
    // A missing column counts as no payment; both sides are folded alike before comparing.
    return column >= 0 && db::foldAscii(rows.value(row, column).toString()).startsWith(db::foldAscii(paymentPrefix));
}

db::Filter DocTypeColouring::paymentRows() const {
    return paymentPrefix.isEmpty() ? db::Filter{} : db::startsWith(numberColumn, paymentPrefix);
}

QColor DocTypeBackground(const DocTypeColouring& kinds, const db::Dataset& rows, int row) {
    // Row 0 gives 1 % 2 = 1 and is coloured; row 1 gives 2 % 2 = 0 and is white.
    if ((row + 1) % 2 == 0) return Qt::white;
    // Must precede the kind comparison, because a payment's kind text may equal firstKind or
    // secondKind.
    if (kinds.isPaymentRow(rows, row)) return kOtherKindColour;
    const int column = rows.fieldIndex(kinds.kindColumn);
    const QString kind = column < 0 ? QString() : rows.value(row, column).toString();
    if (kind == kinds.firstKind) return kFirstKindColour;
    if (kind == kinds.secondKind) return kSecondKindColour;
    return kOtherKindColour;
}

ui::ColourRule PaintRowByDocType(const DocTypeColouring& kinds) {
    // The struct is captured by value, so the rule does not depend on the caller's object staying
    // alive.
    return [kinds](const db::Dataset& rows, int row, int) {
        ui::CellColours c;
        c.background = DocTypeBackground(kinds, rows, row);
        return c;
    };
}
