#pragma once
#include <QDate>
#include <QString>

namespace db {
class Connection;
}

// Document numbers: a two-letter prefix, the document date as yymmdd and a four-digit serial one above
// the highest number of that date in the family's source table ("CJ0903010001").
enum class DocumentFamily {
    PurchaseReceipt,   // CJ, [进货单号]
    PurchaseReturn,    // CT, [退货单号]
    Sale,              // XS, [销售单号]
    CustomerReturn,    // XT, [销售退货单号]
    SupplierPayment,   // GF, [供货商付款单号] (also opening payables)
    CustomerReceipt,   // KF, [客户付款单号] (also opening receivables)
    ProductionOrder,   // JG, [生产单]
    Requisition,       // LT, [领退单]
    Loan,              // JH, [借货单明细]
    LoanReturn,        // HH, [还货单明细]
    Transfer,          // DB, [调拨单]
    Loss,              // BS, [报损单]
    Overflow,          // BY, [报溢单]
    Split,             // CF, [拆分单]
    Bundle,            // KB, [捆绑单]
    Stocktaking,       // PD, [盘点单]
};

struct DocumentFamilyInfo {
    QString prefix;
    QString table;         // where the highest number of a date is read
    QString numberColumn;
    QString dateColumn;
    bool hasNumberTable;   // the six trade families record every issued number at save
};

const DocumentFamilyInfo& documentFamilyInfo(DocumentFamily family);

// The number that follows `highest` (the text maximum of the date's numbers, empty when none).
// Throws db::Error when the day's 9999 serials are used up or `highest` carries no serial.
QString NumberAfter(const QString& prefix, const QDate& date, const QString& highest);

// The next number of the family for the date, read with one aggregate query; nothing is written.
QString NextDocumentNumber(db::Connection& c, DocumentFamily family, const QDate& date);

// At save: computes the number again and, for the six families with a number table, records it there
// (the number is taken from then on). Runs in the caller's transaction. The other families' numbers
// become taken when their document row is written.
QString ReserveDocumentNumber(db::Connection& c, DocumentFamily family, const QDate& date);

// "yyyy-mm-dd", the stored form of a date.
QString dateText(const QDate& date);
