#pragma once
#include <QString>
#include <vector>

namespace db {
class Connection;
}

// The requisition slip "领料退料单" ([领退单], its lines [领退单明细], numbered "LT"): goods leave one
// warehouse's stock row and enter another's. Product totals, costs and balances stay as they are.

struct RequisitionLine {
    QString code, name, unit, model, colour;
    double quantity = 0;
};

struct Requisition {
    QString date;           // "yyyy-mm-dd"
    QString fromWarehouse;  // 领出仓库
    QString toWarehouse;    // 领入仓库
    QString handler;
    QString operatorName;
    QString remark;         // stored as given (compose it with RequisitionRemark)
    std::vector<RequisitionLine> lines;
};

// The stored 备注: ("<out>"领入"<in>") <remark trimmed>, the names as chosen.
QString RequisitionRemark(const QString& fromAsListed, const QString& toAsListed, const QString& remark);

// The working lines [临时借货单] in table order.
std::vector<RequisitionLine> ReadRequisitionLines(db::Connection& c);

// The first refusal of the lines in order, empty when they pass: an empty code, a code no product has, a
// quantity not above 0.
QString RequisitionLineRefusal(db::Connection& c, const std::vector<RequisitionLine>& lines);

// Stores the slip in one transaction and returns its number: the LT number of its date taken inside it,
// the header, then per line its row, the out-warehouse row lowered and the in-warehouse row (read
// afresh) raised, a missing row inserted with 期初库存 0 and 单价 0 (stock may go negative). A date that
// is no date or a line RequisitionLineRefusal refuses throws db::Error before anything is written.
QString SaveRequisition(db::Connection& c, const Requisition& r);
