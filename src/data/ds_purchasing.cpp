#include "data/ds_purchasing.h"

namespace {

// The audited purchase receipts of a period, and the summary by product over their lines.
const QString kAuditedReceipts =
    QStringLiteral("[开单日期]>=:time1 and [开单日期]<=:time2 and [状态]='已审核' and [业务类型]='采购进货'");
// The lines are summed by their exact texts first and those sums then case-blind, as the summary groups:
// the same rows as one case-blind grouping, but the large sort compares bytes, which is about twice as fast.
// The product's columns follow from its code.
QString receiptSummary(const QString& more) {
    return QStringLiteral("select l.[商品编号],l.[商品名称],l.[单位],sum(l.[数量]) as [数量],sum(l.[总金额]) as [总金额],"
                          "p.[库存数量],l.[规格型号],l.[颜色],p.[生产厂商],p.[备注] from (select [单据明细].[商品编号] as [商品编号],"
                          "[单据明细].[商品名称] as [商品名称],[单据明细].[单位] as [单位],[单据明细].[规格型号] as [规格型号],"
                          "[单据明细].[颜色] as [颜色],sum([数量]) as [数量],sum([总金额]) as [总金额] from [单据明细],[单据汇总] "
                          "where [单据明细].[单据号]=[单据汇总].[单据号] and ") +
           kAuditedReceipts + more +
           QStringLiteral(" group by [单据明细].[商品编号] collate binary,[单据明细].[商品名称] collate binary,"
                          "[单据明细].[单位] collate binary,[单据明细].[规格型号] collate binary,[单据明细].[颜色] collate binary) l,"
                          "[商品信息] p where l.[商品编号]=p.[商品编号] "
                          "group by l.[商品编号],l.[商品名称],l.[单位],l.[规格型号],l.[颜色] order by l.[商品编号]");
}

}  // namespace

// The two all-products lists of the purchase add-items window.
const QString kPurchaseProductList =
    QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],[最近进价] as [参考进价],"
                   "[库存数量] as [库存数] from [商品信息] order by [商品编号]");
const QString kPurchaseProductTree =
    QStringLiteral("select [商品编号],[商品名称],[单位],[最近进价] as [参考进价],[规格型号] as [规格],"
                   "[库存数量] as [库存数],[类别编号] from [商品信息] order by [商品编号]");

PurchasingDatasets::PurchasingDatasets(db::Connection& c)
    : ADODS_tmpdj(&c, QStringLiteral("select * from [临时单据]")),
      ADODS_tmpxzdj(&c, QStringLiteral("select * from [临时新增单据]")),
      ADOQ_spbhxx(&c, QStringLiteral("select * from [商品信息] where [商品编号]=:spbh")),
      ADOQ_spkcxx(&c, QStringLiteral("select * from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck")),
      // ---- the purchase receipt window, its add-items window, line dialog and audit
      ADODS_dshjhd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称] as [供货商],[仓库名称],[应付金额],[实付金额],"
                                      "[欠款金额],[优惠金额],[经办人],[操作员],[状态],[原始单号],[备注] from [单据汇总] "
                                      "where [业务类型]='采购进货' and [状态]='待审核' order by [单据号] DESC")),
      ADOQ_djmxdjh(&c, QStringLiteral("select * from [单据明细] where [单据号]=:djh order by [商品编号]")),
      ADODS_spqdjj(&c, kPurchaseProductList),
      ADODS_splbjj(&c, kPurchaseProductTree),
      ADOQ_spqdjjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],"
                                       "[最近进价] as [参考进价],[数量] as [库存数] from [商品库存],[商品信息] "
                                       "where [商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                       "order by [商品库存].[商品编号]")),
      ADOQ_splbjjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[最近进价] as [参考进价],"
                                       "[规格型号] as [规格],[数量] as [库存数],[类别编号] from [商品库存],[商品信息] "
                                       "where [商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                       "order by [商品库存].[商品编号]")),
      ADODS_zjjh(&c, QStringLiteral("select [商品编号],[商品名称],[库存数量] as [数量],[最近进价] as [单价],[单位],"
                                    "[规格型号] as [规格],[进货日期],[库存数量] from [商品信息] "
                                    "where [进货日期] is not null order by [商品编号]")),
      ADOQ_jhspjl(&c, QStringLiteral("select [开单日期] as [供货日期],[单据明细].[单据号],[单价] as [采购单价],[数量],"
                                     "[总金额] from [单据明细],[单据汇总] where [单据明细].[单据号]=[单据汇总].[单据号] "
                                     "and [业务类型]='采购进货' and [商品编号]=:spbh order by [单据明细].[单据号] DESC")),
      ADOQ_thd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称] as [供货商名称],[仓库名称],(-[应付金额]) as [应收金额],"
                                  "(-[实付金额]) as [实收金额],(-[欠款金额]) as [欠款金额],(-[优惠金额]) as [优惠金额],"
                                  "[业务类型] as [单据类型],[经办人],[操作员],[备注] from [单据汇总] "
                                  "where [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='采购退货' "
                                  "order by [单据号] DESC")),
      ADOQ_djmxdjh3(&c, QStringLiteral("select [商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],(-[数量]) as [数量],"
                                       "(-[总金额]) as [总金额] from [单据明细] where [单据号]=:djh")),
      ADOQ_thdhz(&c, QStringLiteral("select [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],-sum([数量]) as [数量],"
                   "-sum([总金额]) as [总金额],[商品信息].[库存数量],[单据明细].[规格型号],[单据明细].[颜色],"
                   "[商品信息].[生产厂商],[商品信息].[备注] from [单据明细],[单据汇总],[商品信息] "
                   "where [单据明细].[单据号]=[单据汇总].[单据号] and [单据明细].[商品编号]=[商品信息].[商品编号] "
                   "and [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='采购退货'" " group by [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],[商品信息].[库存数量],"
                   "[单据明细].[规格型号],[单据明细].[颜色],[商品信息].[生产厂商],[商品信息].[备注] "
                   "order by [单据明细].[商品编号]")),
      ADOQ_thdhzX(&c, QStringLiteral("select [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],-sum([数量]) as [数量],"
                   "-sum([总金额]) as [总金额],[商品信息].[库存数量],[单据明细].[规格型号],[单据明细].[颜色],"
                   "[商品信息].[生产厂商],[商品信息].[备注] from [单据明细],[单据汇总],[商品信息] "
                   "where [单据明细].[单据号]=[单据汇总].[单据号] and [单据明细].[商品编号]=[商品信息].[商品编号] "
                   "and [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='采购退货'" " and [客户名称]=:khmc" " group by [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],[商品信息].[库存数量],"
                   "[单据明细].[规格型号],[单据明细].[颜色],[商品信息].[生产厂商],[商品信息].[备注] "
                   "order by [单据明细].[商品编号]")),
      ADOQ_thdhzmx(&c, QStringLiteral("select [客户名称] as [供货商名称],[开单日期],[单据明细].[单据号],[商品编号],[商品名称],"
                                      "[单价],(-[数量]) as [数量],(-[总金额]) as [总金额],[单位],[规格型号],[颜色],[经办人],"
                                      "[仓库名称] as [仓库] from [单据明细],[单据汇总] "
                                      "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 "
                                      "and [开单日期]<=:time2 and [业务类型]='采购退货' and [商品编号]=:spbh "
                                      "order by [单据明细].[单据号] DESC")),
      ADOQ_thdmx(&c, QStringLiteral("select [开单日期] as [退货日期],[单据明细].[单据号],[商品编号],[商品名称],[单价],"
                                    "(-[数量]) as [数量],(-[总金额]) as [总金额],[单位],[规格型号],[颜色],[仓库名称] as [仓库],"
                                    "[经办人],[客户名称] as [供货商名称] from [单据明细],[单据汇总] "
                                    "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 "
                                    "and [开单日期]<=:time2 and [业务类型]='采购退货' order by [单据明细].[单据号] DESC")),
      ADOQ_djhzdjh(&c, QStringLiteral("select * from [单据汇总] where [单据号]=:djh")),
      ADOQ_djmxdjh2(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号],[颜色],[单价],(-[数量]) as [数量],"
                                       "(-[总金额]) as [总金额] from [单据明细] where [单据号]=:djh")),
      ADOQ_yshjhd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称] as [供货商名称],[仓库名称],[应付金额],[实付金额],"
                                     "[欠款金额],[优惠金额],[业务类型] as [单据类型],[原始单号],[经办人],[操作员],[备注] "
                                     "from [单据汇总] where ") +
                          kAuditedReceipts + QStringLiteral(" order by [单据号] DESC")),
      ADOQ_jhdhz(&c, receiptSummary({})),
      ADOQ_jhdhzX(&c, receiptSummary(QStringLiteral(" and [客户名称]=:khmc"))),
      ADOQ_jhdhzmx(&c, QStringLiteral("select [客户名称] as [供货商名称],[开单日期],[单据明细].[单据号],[单价],[数量],[总金额],"
                                      "[单位],[规格型号],[颜色],[仓库名称] as [仓库],[经办人] from [单据明细],[单据汇总] "
                                      "where [单据明细].[单据号]=[单据汇总].[单据号] and ") +
                           kAuditedReceipts +
                           QStringLiteral(" and [商品编号]=:spbh order by [单据明细].[单据号] DESC")),
      ADOQ_jhdmx(&c, QStringLiteral("select [开单日期],[单据明细].[单据号],[商品编号],[商品名称],[单价],[数量],[总金额],[单位],"
                                    "[规格型号],[颜色],[仓库名称] as [仓库],[经办人],[客户名称] as [供货商名称] "
                                    "from [单据明细],[单据汇总] where [单据明细].[单据号]=[单据汇总].[单据号] and ") +
                         kAuditedReceipts + QStringLiteral(" order by [单据明细].[单据号] DESC")),
      ADOQ_djmxdjh1(&c, QStringLiteral("select * from [单据明细] where [单据号]=:djh order by [商品编号]")) {}
