/*
 * Supplies the SQL of the loan, return and stock picker queries, handing each text to its dataset
 * on construction. Texts with a shared part are pieced together from stockList and kPeriod, and
 * values come in as named parameters.
 */
#include "data/ds_loans.h"

namespace {

// The two stock lists of the picker differ only in their columns.
QString stockList(const char* columns) {
    // The product code is qualified because both tables have that column. The names in columns are
    // not, so each must exist in just one of the two tables.
    return QStringLiteral("select [商品库存].[商品编号],") + QString::fromUtf8(columns) +
           QStringLiteral(" from [商品库存],[商品信息] where [商品库存].[商品编号]=[商品信息].[商品编号] "
                          "and [收货仓库]=:shck order by [商品库存].[商品编号]");
}

// Both ends count, so equal time1 and time2 select a single day.
const QString kPeriod = QStringLiteral("[借出日期]>=:time1 and [借出日期]<=:time2");

}  // namespace

// The two summaries leave out the [借出数量]<>0 test, so returned lines still bring in their customer
// or product. total() gives 0 where sum() would give NULL. The join on the customer name drops
// lines whose name is not in [客户].
LoansDatasets::LoansDatasets(db::Connection& c)
    : ADODS_tmpjhd(&c, QStringLiteral("select * from [临时借货单]")),
      ADODS_tmpxzjhd(&c, QStringLiteral("select * from [临时新增借货单]")),
      ADOQ_spqdwjck(&c, stockList("[商品名称],[单位],[规格型号] as [规格],[颜色],[数量] as [库存数]")),
      ADOQ_splbwjck(&c, stockList("[商品名称],[单位],[规格型号] as [规格],[数量] as [库存数],[类别编号]")),
      ADOQ_khjhdmx(&c, "select * from [借货单明细] where " + kPeriod + " and [借出数量]<>0 order by [单据号] DESC"),
      ADOQ_khhhdmx(&c, QStringLiteral("select * from [还货单明细] where [还货日期]>=:time1 and [还货日期]<=:time2 "
                                      "and [客户名称]=:khmc and [商品编号]=:spbh order by [单据号] DESC")),
      ADOQ_jhdkhhz(&c, "select [客户].[客户名称],[客户].[联系人],total([借出数量]) as [借货数量],"
                       "total([总金额]) as [借货金额],[客户].[我方应收金额] as [往来金额],[客户].[联系电话] "
                       "from [借货单明细] join [客户] on [借货单明细].[客户名称]=[客户].[客户名称] where " +
                           kPeriod + " group by [客户].[编号]"),
      ADOQ_jhdkhhzmx(&c, "select * from [借货单明细] where " + kPeriod +
                             " and [借出数量]<>0 and [客户名称]=:khmc order by [单据号] DESC"),
      ADOQ_jhdsphz(&c, "select [商品编号],[商品名称],[单位],[规格型号],[颜色],total([借出数量]) as [借货数量] "
                       "from [借货单明细] where " + kPeriod +
                           " group by [商品编号],[商品名称],[单位],[规格型号],[颜色] order by [商品编号]"),
      ADOQ_jhdsphzmx(&c, "select * from [借货单明细] where " + kPeriod +
                             " and [借出数量]<>0 and [商品编号]=:spbh order by [单据号] DESC"),
      ADOQ_khjhdjh(&c, QStringLiteral("select * from [借货单明细] where [单据号]=:djh")),
      ADOQ_khwghsp(&c, QStringLiteral("select * from [借货单明细] where [客户名称]=:khmc and [借出数量]<>0 order by [编号]")),
      ADOQ_wghspxx(&c, QStringLiteral("select * from [未归还商品] where [商品编号]=:spbh")),
      ADODS_wghsp(&c, QStringLiteral("select * from [未归还商品] order by [商品编号]")) {}
