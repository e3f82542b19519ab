#pragma once
#include <QString>
#include <vector>

#include "data/tradedoc.h"

// Saving a sale: what the sales window (and the retail, pending-sales and loan windows after it) hand
// over, and the one transaction that stores and posts it.
//
//   SaleEntry e;
//   e.date = "2009-03-01"; e.customer = "普通客户"; e.warehouse = "主仓库"; e.handler = "张三";
//   e.operatorName = app::currentOperator(); e.due = 100; e.received = 80; e.debt = 20;
//   QString number = SaveSale(c, e, ReadWorkingLines(c, WorkingTable::SaleLines));

struct SaleEntry {
    QString number;          // empty: the next "XS" number of `date`, recorded in [销售单号] at save
    QString date;            // 开单日期 "yyyy-mm-dd"
    bool audited = false;    // "已审核" posts at once; "待审核" posts nothing
    QString customer;
    QString warehouse;       // the shipping warehouse
    double due = 0;          // 应收金额, stored as 应付金额
    double received = 0;     // 实收金额, stored as 实付金额
    double debt = 0;         // 欠款金额
    double discount = 0;     // 优惠金额
    QString handler;
    QString operatorName;
    QString originalNumber;  // 原始单号
    QString remark;
};

// The header row of the sale: kind 商品销售 with its classifying values.
TradeHeader SaleHeader(const SaleEntry& e);

// One transaction: the number (recorded in [销售单号]), the lines in their order, the header, and for an
// audited sale the posting (receivable + debt, cash "现金" + received of kind "商品销售", each line's
// product 库存数量 − q, 销售总数 + q, 销售总额 + a and its stock row in the warehouse − q). Returns the
// number. On any failure nothing is written and db::Error reaches the caller.
QString SaveSale(db::Connection& c, const SaleEntry& e, const std::vector<WorkingLine>& lines);

// A sale of goods already out of stock (a loan turned into a sale): one transaction with the number (recorded
// in [销售单号]), the lines, the audited header and only the money posting (receivable + debt, cash "现金" +
// received, its 备注 `cashRemark`); no stock row, 库存数量, 销售总数 or 销售总额 changes. Runs inside the
// caller's transaction when there is one. Returns the number; on any failure nothing is written and
// db::Error reaches the caller.
QString SaveSaleOfGoodsOut(db::Connection& c, SaleEntry e, std::vector<TradeLine> lines, const QString& cashRemark);
