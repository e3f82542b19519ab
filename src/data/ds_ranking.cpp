#include "data/ds_ranking.h"

namespace {

// The lines are summed first and the products joined after: one product lookup per group, not per line.
// Profit summed per line at one cost equals the sums taken at that cost.
const QString kCounted = QStringLiteral(
    "from [单据汇总] h join [单据明细] l on l.[单据号]=h.[单据号] where h.[状态]='已审核' "
    "and h.[业务类型] in ('商品销售','销售退货') and h.[开单日期]>=:d1 and h.[开单日期]<=:d2");

const QString kAllWarehouses = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],p.[库存数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from (select l.[商品编号] as [商品编号],"
    "l.[商品名称] as [商品名称],total(l.[数量]) as [销售数量],total(l.[总金额]) as [总销售额] ") + kCounted +
    QStringLiteral(" group by l.[商品编号],l.[商品名称]) s join [商品信息] p on p.[商品编号]=s.[商品编号] "
                   "order by s.[销售数量] desc,s.[商品编号],s.[商品名称]");

const QString kOneWarehouse = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[销售数量],s.[总销售额],k.[数量] as [当前库存量],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from (select l.[商品编号] as [商品编号],"
    "l.[商品名称] as [商品名称],total(l.[数量]) as [销售数量],total(l.[总金额]) as [总销售额] ") + kCounted +
    QStringLiteral(" and h.[仓库名称]=:ckmc group by l.[商品编号],l.[商品名称]) s join [商品信息] p on "
                   "p.[商品编号]=s.[商品编号] join [商品库存] k on k.[商品编号]=s.[商品编号] and k.[收货仓库]=:ckmc "
                   "order by s.[销售数量] desc,s.[商品编号],s.[商品名称]");

const QString kCustomers = QStringLiteral(
    "select s.[商品编号],s.[商品名称],s.[客户名称],s.[销售数量],s.[总销售额],"
    "(s.[总销售额]-s.[销售数量]*ifnull(p.[成本价],0)) as [销售利润] from (select l.[商品编号] as [商品编号],"
    "l.[商品名称] as [商品名称],h.[客户名称] as [客户名称],total(l.[数量]) as [销售数量],"
    "total(l.[总金额]) as [总销售额] ") + kCounted +
    QStringLiteral(" group by l.[商品编号],l.[商品名称],h.[客户名称]) s join [商品信息] p on "
                   "p.[商品编号]=s.[商品编号] order by s.[销售数量] desc,s.[商品编号],s.[商品名称],s.[客户名称]");

}  // namespace

RankingDatasets::RankingDatasets(db::Connection& c)
    : ADOQ_spxsph(&c, kAllWarehouses), ADOQ_spxsphX(&c, kOneWarehouse), ADOQ_khxsph(&c, kCustomers) {}
