#include "data/ds_accounts.h"

namespace {

const QString kLines = QStringLiteral(
    " from [单据明细] d join [单据汇总] h on h.[单据号]=d.[单据号]");
const QString kProduct = QStringLiteral(" join [商品信息] p on p.[商品编号]=d.[商品编号]");
const QString kPeriod = QStringLiteral(" where h.[开单日期]>=:time1 and h.[开单日期]<=:time2");
const QString kSummaryGroup = QStringLiteral(
    " group by d.[商品编号],d.[商品名称],d.[单位],p.[库存数量],d.[规格型号],d.[颜色],h.[客户名称],p.[备注]"
    " order by d.[商品编号]");
const QString kNewestFirst = QStringLiteral(" order by h.[开单日期] desc");

// A summary per product and party: `sums` are the two summed columns, `kinds` the documents' condition.
QString summary(const QString& sums, const QString& partyAlias, const QString& kinds) {
    return QStringLiteral("select d.[商品编号],d.[商品名称],d.[单位],") + sums +
           QStringLiteral(",p.[库存数量],d.[规格型号],d.[颜色],h.[客户名称] as [") + partyAlias +
           QStringLiteral("],p.[备注]") + kLines + kProduct + kPeriod + kinds + kSummaryGroup;
}

// A returns flow: the lines turned positive.
QString returnsFlow(const QString& partyAlias, const QString& kind) {
    return QStringLiteral("select h.[单据号],h.[开单日期] as [退货日期],d.[商品编号],d.[商品名称],d.[单价] as [退货单价],"
                          "(-d.[数量]) as [退货数量],(-d.[总金额]) as [总金额],d.[单位],d.[规格型号],d.[颜色],"
                          "h.[仓库名称] as [仓库],h.[经办人],h.[客户名称] as [") +
           partyAlias + QStringLiteral("],h.[备注]") + kLines + kPeriod + kind + kNewestFirst;
}

const QString kSupplies =
    QStringLiteral(" and h.[状态]='已审核' and (h.[业务类型]='采购进货' or h.[业务类型]='采购退货')");
const QString kPurchaseReturns = QStringLiteral(" and h.[业务类型]='采购退货'");
const QString kSales =
    QStringLiteral(" and h.[状态]='已审核' and (h.[业务类型]='商品销售' or h.[业务类型]='销售退货')");
const QString kCustomerReturns = QStringLiteral(" and h.[业务类型]='销售退货'");
const QString kNet = QStringLiteral("sum(d.[数量]) as [数量],sum(d.[总金额]) as [总金额]");
const QString kReturned = QStringLiteral("(-sum(d.[数量])) as [退货数量],(-sum(d.[总金额])) as [退货总金额]");

}  // namespace

// The document lists stay empty until the window's first query sets their statement.
AccountsDatasets::AccountsDatasets(db::Connection& c)
    : ADOQ_ghsdjhz(&c),
      ADOQ_khdjhz(&c),
      ADOQ_ghsghhz(&c, summary(kNet, QStringLiteral("供货商"), kSupplies)),
      ADOQ_ghsghmx(&c, QStringLiteral("select h.[单据号],h.[开单日期],d.[商品编号],d.[商品名称],d.[单价],d.[数量],"
                                      "d.[总金额],d.[单位],d.[规格型号],d.[颜色],h.[仓库名称] as [仓库],h.[经办人],"
                                      "h.[客户名称] as [供货商名称],h.[备注]") +
                           kLines + kPeriod + kSupplies + kNewestFirst),
      ADOQ_ghsthhz(&c, summary(kReturned, QStringLiteral("供货商"), kPurchaseReturns)),
      ADOQ_ghsthmx(&c, returnsFlow(QStringLiteral("供货商名称"), kPurchaseReturns)),
      ADOQ_khxfhz(&c, summary(QStringLiteral("sum(d.[数量]) as [销售数量],sum(d.[总金额]) as [销售总金额]"),
                              QStringLiteral("客户名称"), kSales)),
      ADOQ_khxfhzmx(&c, QStringLiteral("select h.[客户名称],h.[单据号],h.[开单日期],d.[单位],"
                                       "(d.[单价]*d.[折扣率]) as [单价],d.[数量],d.[总金额],d.[规格型号],d.[颜色]") +
                            kLines + kPeriod + kSales +
                            QStringLiteral(" and d.[商品编号]=:spbh and h.[客户名称]=:khmc") + kNewestFirst),
      ADOQ_khxfmx(&c, QStringLiteral("select h.[单据号],h.[开单日期] as [销售日期],d.[商品编号],d.[商品名称],"
                                     "(d.[单价]*d.[折扣率]) as [单价],d.[数量],d.[总金额],"
                                     "(d.[总金额]-d.[数量]*p.[成本价]) as [利润],d.[单位],d.[规格型号],d.[颜色],"
                                     "h.[仓库名称] as [仓库],h.[经办人],h.[客户名称],h.[备注]") +
                          kLines + kProduct + kPeriod + kSales + kNewestFirst),
      ADOQ_khthhz(&c, summary(kReturned, QStringLiteral("客户名称"), kCustomerReturns)),
      ADOQ_khthmx(&c, returnsFlow(QStringLiteral("客户名称"), kCustomerReturns)),
      ADODS_ghszw(&c, QStringLiteral("select * from [供货商帐务]")),
      ADODS_khzw(&c, QStringLiteral("select * from [客户帐务]")) {}
