#include "stockquery/spbdtj.h"

#include "db/connection.h"

namespace {

// Every source row carries the product's code and name, a key whose largest value marks the first line
// in the sources' order (receipts, returns, sales, customer returns by number from the highest, then
// production lines and materials in their stored order) and its contribution to each sum.
const char* const kStatistics =
    "insert into [商品变动统计] ([商品编号],[商品名称],[库存数量],[进货数量],[退货数量],[进货合计],[进货金额],"
    "[生产入库],[生产金额],[配料出库],[配料金额],[销售数量],[销售退货],[销售合计],[销售金额]) "
    "select g.code,g.name,coalesce(p.[库存数量],0),g.jh,g.th,g.jh-g.th,g.jhje-g.thje,g.scrk,g.scje,g.plck,g.plje,"
    "g.xs,g.xt,g.xs-g.xt,g.xsje-g.xtje from ("
    "select code,name,max(k) as k,total(jh) as jh,total(th) as th,total(jhje) as jhje,total(thje) as thje,"
    "total(scrk) as scrk,total(scje) as scje,total(plck) as plck,total(plje) as plje,total(xs) as xs,"
    "total(xt) as xt,total(xsje) as xsje,total(xtje) as xtje from ("
    // the four trade kinds in one pass over the period's headers
    "select d.[商品编号] as code,d.[商品名称] as name,"
    "(case h.[业务类型] when '采购进货' then '8' when '采购退货' then '7' when '商品销售' then '6' else '5' end)"
    "||d.[单据号]||printf('%012d',999999999999-d.[编号]) as k,"
    "case when h.[业务类型]='采购进货' then d.[数量] else 0 end as jh,"
    "case when h.[业务类型]='采购退货' then -d.[数量] else 0 end as th,"
    "case when h.[业务类型]='采购进货' then d.[总金额] else 0 end as jhje,"
    "case when h.[业务类型]='采购退货' then -d.[总金额] else 0 end as thje,"
    "0 as scrk,0 as scje,0 as plck,0 as plje,"
    "case when h.[业务类型]='商品销售' then d.[数量] else 0 end as xs,"
    "case when h.[业务类型]='销售退货' then -d.[数量] else 0 end as xt,"
    "case when h.[业务类型]='商品销售' then d.[总金额] else 0 end as xsje,"
    "case when h.[业务类型]='销售退货' then -d.[总金额] else 0 end as xtje "
    "from [单据汇总] h join [单据明细] d on d.[单据号]=h.[单据号] "
    "where h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and "
    "((h.[业务类型] in ('采购进货','商品销售') and h.[状态]='已审核') or h.[业务类型] in ('采购退货','销售退货')) "
    "and (:t='' or instr(upper(d.[商品编号]),upper(:t))>0 or instr(upper(d.[商品名称]),upper(:t))>0)"
    " union all "
    "select l.[商品编号],l.[商品名称],'4'||printf('%012d',999999999999-l.[编号]),0,0,0,0,l.[数量],l.[总成本],0,0,"
    "0,0,0,0 from [生产单] h join [生产单明细] l on l.[单据号]=h.[单据号] "
    "where h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and h.[状态]='已审核' "
    "and (:t='' or instr(upper(l.[商品编号]),upper(:t))>0 or instr(upper(l.[商品名称]),upper(:t))>0)"
    " union all "
    "select m.[配料编号],m.[配料名称],'3'||printf('%012d',999999999999-m.rowid),0,0,0,0,0,0,"
    "m.[配料数量]*m.[生产数量],Round(100*m.[配料数量]*m.[生产数量]*coalesce(c.[成本价],0))/100,0,0,0,0 "
    "from [生产单] h join [生产单配料明细] m on m.[单据号]=h.[单据号] "
    "left join [商品信息] c on c.[商品编号]=m.[配料编号] "
    "where h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and h.[状态]='已审核' "
    "and (:t='' or instr(upper(m.[配料编号]),upper(:t))>0 or instr(upper(m.[配料名称]),upper(:t))>0)"
    ") group by code collate nocase) g left join [商品信息] p on p.[商品编号]=g.code";

}  // namespace

void BuildMovementStatistics(db::Connection& c, const QString& from, const QString& to, const QString& text) {
    db::Transaction t(c);
    c.execute("delete from [商品变动统计]");
    c.execute(kStatistics, {{QStringLiteral("time1"), from}, {QStringLiteral("time2"), to},
                            {QStringLiteral("t"), text.trimmed()}});
    t.commit();
}
