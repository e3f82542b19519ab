#pragma once
#include <QString>
#include <optional>
#include <vector>


namespace db {
class Connection;
}

// Loans: one row per line in [借货单明细] under a "JH" number; 借出数量 and 总金额 are what is still out and
// shrink in place as goods come back or are sold. Lending moves stock at once and books no money.
//
//   LoanHeader h{"乙客户", "2024-03-05", "主仓库", "张三", CurrentOperator, ""};
//   QString number = SaveLoan(c, h, ReadLoanLines(c));

// One working line of [临时借货单] (WorkingTable::LoanLines).
struct LoanLine {
    int serial = 0;          // 序号
    QString productName;
    QString unit;
    QString model;           // 规格型号
    QString colour;
    double quantity = 0;
    QString productCode;
};
// The working lines in table order.
std::vector<LoanLine> ReadLoanLines(db::Connection& c);

struct LoanHeader {
    QString customer;      // a name of [客户]
    QString date;          // 借出日期 "yyyy-mm-dd"
    QString warehouse;     // 出货仓库
    QString handler;       // 经办人
    QString operatorName;  // 操作员
    QString remark;        // 备注
};

// The first line's product code that [商品信息] does not hold; nothing when every product exists.
std::optional<QString> MissingLoanProduct(db::Connection& c, const std::vector<LoanLine>& lines);

// Saves one loan in one transaction: the number taken again for h.date, one loan line per working line at
// the product's 预设进价 (总金额 = quantity × price, not rounded), then for each line in order the product's
// 库存数量 and its stock row in h.warehouse lowered by the quantity (a missing row is inserted at −quantity
// and 单价 0). Returns the number. A product missing from [商品信息] refuses the whole loan; on any failure
// nothing is written and db::Error reaches the caller.
QString SaveLoan(db::Connection& c, const LoanHeader& h, const std::vector<LoanLine>& lines);

// Fills [未归还商品] afresh with one row per product the customer still holds, of any date: the quantities
// of the outstanding lines summed, name, unit, model and colour from the first such line. One transaction;
// the caller closes ADODS_wghsp before and opens it again after.
void RebuildUnreturnedGoods(db::Connection& c, const QString& customer);
