#pragma once
#include <QString>
#include <QVariant>

#include "db/connection.h"
#include "harness/partyrows.h"
#include "harness/productrows.h"

// Rows the loan tests build on, written straight into the tables; parties and stock rows come from the
// shared row builders.
namespace loanrows {

using partytest::addCustomer;   // (name, contact, phone, receivable, address)
using partytest::addEmployee;
using productrows::addStock;

// A product with its preset purchase price (what a loan line is priced at) and total stock.
inline void addProduct(db::Connection& c, const QString& code, const QString& name, double presetPrice = 1,
                       double stock = 0, int category = 0) {
    c.exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[单位],[规格型号],[颜色],[生产厂商],[备注],[类别编号],"
           "[预设进价],[最近进价],[成本价],[库存数量],[销售总数],[销售总额]) "
           "values(:c,:n,'否','个','M6','红','厂家','备注',:lb,:p,0,0,:s,0,0)",
           {{"c", code}, {"n", name}, {"p", presetPrice}, {"s", stock}, {"lb", category}});
}

inline void addWorkingLine(db::Connection& c, const QString& table, int serial, const QString& code,
                           const QString& name, double qty) {
    c.exec("insert into [" + table + "] values(:x,:n,'个','M6','红',:q,:c)",
           {{"x", serial}, {"n", name}, {"q", qty}, {"c", code}});
}

// A stored loan line, as lending writes it (outstanding = what is still out).
inline void addLoanLine(db::Connection& c, const QString& customer, const QString& date, const QString& number,
                        const QString& code, const QString& name, double outstanding, double price = 1) {
    c.exec("insert into [借货单明细] ([客户名称],[借出日期],[单据号],[商品编号],[商品名称],[单位],[单价],[借出数量],"
           "[总金额],[出货仓库],[经办人],[操作员],[备注],[规格型号],[颜色]) "
           "values(:k,:d,:n,:c,:m,'个',:p,:q,:a,'主仓库','张三','超级用户','','M6','红')",
           {{"k", customer}, {"d", date}, {"n", number}, {"c", code}, {"m", name}, {"p", price}, {"q", outstanding},
            {"a", outstanding * price}});
}

inline void addReturnLine(db::Connection& c, const QString& customer, const QString& date, const QString& number,
                          const QString& code, double qty) {
    c.exec("insert into [还货单明细] ([客户名称],[单据号],[还货日期],[商品编号],[商品名称],[单位],[单价],[数量],[总金额],"
           "[经办人],[操作员],[备注],[规格型号],[颜色]) values(:k,:n,:d,:c,'','个',1,:q,:q,'张三','超级用户','','','')",
           {{"k", customer}, {"n", number}, {"d", date}, {"c", code}, {"q", qty}});
}

}  // namespace loanrows
