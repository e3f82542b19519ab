#pragma once
#include <QString>
#include <optional>

namespace db {
class Connection;
}

// Settling one loan line of [借货单明细] (by its key 编号): goods taken back, or the whole outstanding
// quantity sold. Both write a return row into [还货单明细] under an "HH" number (the two share the
// sequence) and change the loan line, each in one transaction with its numbers.
//
//   LoanReturnEntry r{key, "2024-03-05", "2", "张三", CurrentOperator, ""};
//   QString hh = SaveLoanReturn(c, r);

struct OpenLoanLine {
    qint64 key = 0;          // 编号
    QString customer;
    QString date;            // 借出日期
    QString number;          // the "JH" number
    QString productCode;
    QString productName;
    QString unit;
    QString model;
    QString colour;
    QString warehouse;       // 出货仓库
    double price = 0;        // 单价, the loan's
    double outstanding = 0;  // 借出数量
    double amount = 0;       // 总金额
};
std::optional<OpenLoanLine> ReadOpenLoanLine(db::Connection& c, qint64 key);

// Why a typed take-back quantity cannot be taken against what is still out; nothing when it can. Refused:
// no number ("", "-", "."), not above 0, above the outstanding quantity.
std::optional<QString> LoanReturnRefusal(const QString& quantityText, double outstanding);

struct LoanReturnEntry {
    qint64 key = 0;
    QString date;            // 还货日期 "yyyy-mm-dd"
    QString quantity;        // as typed
    QString handler;
    QString operatorName;
    QString remark;
};

// The take-back: the quantity checked against the line as stored now, the return row at the loan's price
// (总金额 = LineAmount), the product's 库存数量 and its stock row in the loan's warehouse up by q (a missing
// row made at the loan's price), the loan line's 借出数量 − q and 总金额 − q × 单价 in exact decimals. A line
// already settled or a missing product refuses it. Returns the "HH" number; on any failure nothing is
// written and db::Error (with a text for the operator) reaches the caller.
QString SaveLoanReturn(db::Connection& c, const LoanReturnEntry& e);

struct LoanSaleEntry {
    qint64 key = 0;
    QString date;            // 开单日期 of the sale and 还货日期 of the return row
    double price = 0;        // the sale price
    double paid = 0;         // 实付金额
    QString handler;
    QString operatorName;
    QString remark;
};

struct LoanSaleNumbers {
    QString returnNumber;    // "HH"
    QString saleNumber;      // "XS"
};

// The amount due for the whole outstanding quantity at the sale price, in cents rounded half to even.
double LoanSaleDue(double outstanding, double price);

// The conversion: the return row at the sale price with " 还货：借货转销售", then the audited sale of one
// line (number in [销售单号], receivable + due − paid, cash "现金" + paid, remark " 销售：借货转销售"),
// which moves no stock, and the loan line set to 0. The pair of remarks is what IsLoanSale (data/loansale.h)
// knows the sale by. A missing product, customer or cash account, or a line
// with nothing positive outstanding, refuses it; on any failure nothing is written.
LoanSaleNumbers SaveLoanSale(db::Connection& c, const LoanSaleEntry& e);
