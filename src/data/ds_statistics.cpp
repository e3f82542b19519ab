/*
 * Assembles the salesperson statistics from a few shared pieces of SQL. The period condition goes
 * into the sale and purchase line conditions, and these go into the two summary builders and the
 * detail lists, so a change to one piece reaches all the lists built on it. The pieces refer to
 * 单据汇总 by the alias h, which every select using them has to declare. Amounts are added with their
 * stored signs, so returns reduce the totals.
 */
#include "data/ds_statistics.h"

namespace {

// Carries no leading "and": the text before it has to end in "and ".
const QString kPeriod = QStringLiteral("h.[开单日期]>=:time1 and h.[开单日期]<=:time2");
// Sales and returns are taken together on purpose: 10 sold and -2 returned add up to 8.
const QString kSaleLines =
    QStringLiteral("h.[状态]='已审核' and h.[业务类型] in ('商品销售','销售退货') and ") + kPeriod;
const QString kPurchaseLines =
    QStringLiteral("h.[状态]='已审核' and h.[业务类型] in ('采购进货','采购退货') and ") + kPeriod;

// The lines are summed per product code and name by their exact texts first, and those sums case-blind
// then: the large grouping compares bytes. The product row gives the other columns and the present cost,
// so the profit is Σ总金额 − Σ数量 × 成本价 over the product's lines.
QString salesSummary(const QString& more) {
    // more joins the inner where clause, so it may name h and d and has to start with " and".
    // Lines coded "a1" and "A1" form two inner sums, which the outer group then merges. Amounts
    // 300 and -60 with quantities 5 and -1 at a cost of 40 give 240 - 4 × 40 = 80 profit. A
    // missing cost counts as 0, so the whole amount becomes profit. total gives 0 instead of null
    // when there is nothing to add.
    return QStringLiteral(
               "select l.[商品编号],l.[商品名称],p.[单位],total(l.[数量]) as [销售数量],total(l.[总金额]) as [销售总金额],"
               "total(l.[总金额])-total(l.[数量])*coalesce(p.[成本价],0) as [利润],p.[库存数量],p.[规格型号],p.[颜色],"
               "p.[生产厂商],p.[备注] from (select d.[商品编号] as [商品编号],d.[商品名称] as [商品名称],"
               "total(d.[数量]) as [数量],total(d.[总金额]) as [总金额] from [单据汇总] h,[单据明细] d "
               "where d.[单据号]=h.[单据号] and ") +
           kSaleLines + more +
           QStringLiteral(" group by d.[商品编号] collate binary,d.[商品名称] collate binary) l,[商品信息] p "
                          "where p.[商品编号]=l.[商品编号] group by l.[商品编号],l.[商品名称] order by l.[商品编号]");
}

// By product and supplier, the receipts and returns netted.
QString purchaseSummary(const QString& more) {
    // Unit, model and colour come from the lines, not from 商品信息, so lines of a product without a
    // product row still count, and one product received in two units gives two rows. The supplier
    // is part of the group, so each supplier of a product has its own row.
    return QStringLiteral("select d.[商品编号],d.[商品名称],d.[单位],d.[规格型号],d.[颜色],total(d.[数量]) as [数量],"
                          "total(d.[总金额]) as [总金额],h.[客户名称] as [供货商名称] from [单据汇总] h,[单据明细] d "
                          "where d.[单据号]=h.[单据号] and ") +
           kPurchaseLines + more +
           QStringLiteral(" group by d.[商品编号],d.[商品名称],d.[单位],d.[规格型号],d.[颜色],h.[客户名称] "
                          "order by d.[商品编号]");
}

}  // namespace

// The two document lists filter by 客户对象 instead of 业务类型, so other kinds of audited documents of
// that side appear as well, and 业务类型 is selected to tell them apart. The line lists work out
// profit per line with the formula salesSummary applies to sums. In ADOQ_ywyyjmx the open amount
// is the difference of two totals: 1000 due and 700 paid leave 300. Ordering 业务员业绩 by rowid keeps
// its rows in the order they were inserted.
StatisticsDatasets::StatisticsDatasets(db::Connection& c)
    : ADOQ_ywyxsdj(&c, QStringLiteral("select h.[单据号],h.[开单日期],h.[经办人] as [业务员],h.[仓库名称],h.[单据说明],"
                                      "h.[应付金额] as [应收金额],h.[实付金额] as [实收金额],h.[操作员],h.[客户名称],h.[备注],"
                                      "h.[业务类型] from [单据汇总] h where h.[客户对象]=2 and h.[状态]='已审核' and ") +
                           kPeriod + QStringLiteral(" order by h.[开单日期] desc")),
      ADOQ_ywyxshz(&c, salesSummary({})),
      ADOQ_ywyxshzX(&c, salesSummary(QStringLiteral(" and h.[经办人]=:jbr"))),
      ADOQ_ywyxshzmx(&c, QStringLiteral("select d.[单据号],h.[开单日期],h.[经办人] as [业务员],d.[单位],"
                                        "d.[单价]*d.[折扣率] as [单价],d.[数量],d.[总金额],"
                                        "d.[总金额]-d.[数量]*coalesce(p.[成本价],0) as [利润],d.[规格型号],d.[颜色],"
                                        "h.[客户名称] from [单据汇总] h,[单据明细] d,[商品信息] p "
                                        "where d.[单据号]=h.[单据号] and p.[商品编号]=d.[商品编号] and ") +
                             kSaleLines + QStringLiteral(" and d.[商品编号]=:spbh order by h.[开单日期] desc")),
      ADOQ_ywyxsmx(&c, QStringLiteral("select d.[单据号],h.[开单日期] as [销售日期],d.[商品编号],d.[商品名称],"
                                      "d.[单价]*d.[折扣率] as [单价],d.[数量],d.[总金额],"
                                      "d.[总金额]-d.[数量]*coalesce(p.[成本价],0) as [利润],h.[客户名称],d.[单位],"
                                      "d.[规格型号],d.[颜色],h.[仓库名称] as [仓库],h.[经办人] "
                                      "from [单据汇总] h,[单据明细] d,[商品信息] p "
                                      "where d.[单据号]=h.[单据号] and p.[商品编号]=d.[商品编号] and ") +
                           kSaleLines + QStringLiteral(" order by h.[开单日期] desc")),
      ADOQ_ywycgdj(&c, QStringLiteral("select h.[开单日期],h.[经办人] as [业务员],h.[业务类型],h.[单据号] as [单号],"
                                      "h.[应付金额],h.[实付金额],h.[仓库名称] as [仓库],h.[客户名称] as [供货商],h.[操作员],"
                                      "h.[备注] from [单据汇总] h where h.[客户对象]=1 and h.[状态]='已审核' and ") +
                           kPeriod + QStringLiteral(" order by h.[开单日期] desc")),
      ADOQ_ywycghz(&c, purchaseSummary({})),
      ADOQ_ywycghzX(&c, purchaseSummary(QStringLiteral(" and h.[经办人]=:jbr"))),
      ADOQ_ywycgmx(&c, QStringLiteral("select d.[单据号] as [单号],h.[开单日期] as [日期],h.[客户名称] as [供货商],"
                                      "d.[商品编号],d.[商品名称],h.[仓库名称] as [仓库],d.[单位],d.[单价],d.[数量],"
                                      "d.[总金额],d.[规格型号] as [规格],d.[颜色],h.[经办人] "
                                      "from [单据汇总] h,[单据明细] d where d.[单据号]=h.[单据号] and ") +
                           kPurchaseLines + QStringLiteral(" order by h.[开单日期] desc")),
      ADODS_ywyyj(&c, QStringLiteral("select * from [业务员业绩] order by rowid")),
      ADOQ_ywyyjmx(&c, QStringLiteral("select h.[客户名称],total(h.[应付金额]) as [销售合计金额],total(h.[实付金额]) as [已回收金额],"
                                      "total(h.[应付金额])-total(h.[实付金额]) as [未回收金额] from [单据汇总] h "
                                      "where h.[客户对象]=2 and h.[状态]='已审核' and h.[经办人]=:jbr and ") +
                           kPeriod + QStringLiteral(" group by h.[客户名称]")) {}
