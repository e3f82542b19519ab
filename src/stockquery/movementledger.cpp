/*
 * Fills the table 库存变动明细 with one product's movements in a period, leaving the reading to the
 * caller. Both public functions put an insert statement together from the text blocks below and
 * give it to rebuild, which replaces the table's whole content. As the ledger and the stock
 * alert's detail share that table, each call wipes the other's rows.
 */
#include "stockquery/movementledger.h"

#include "db/connection.h"

namespace {

// Values are matched to these eleven columns by position. Every select below must return eleven
// values in this order, with '' or 0 where a kind has nothing to give.
const char* const kInsert =
    "insert into [库存变动明细] ([日期],[单据号],[说明],[供货商/客户],[入库数],[出库数],[单价],[总金额],[仓库],"
    "[经办人],[操作员]) ";

// The four trade kinds in one pass over the product's lines; the direction is the column, never the sign.
const char* const kTradeLines =
    "select h.[开单日期],d.[单据号],"
    "case h.[业务类型] when '采购进货' then '进货入库' when '采购退货' then '退货出库' "
    "when '商品销售' then '销售出库' else '销售退货' end,"
    "h.[客户名称],"
    "case h.[业务类型] when '采购进货' then d.[数量] when '销售退货' then -d.[数量] else 0 end,"
    "case h.[业务类型] when '采购退货' then -d.[数量] when '商品销售' then d.[数量] else 0 end,"
    "case h.[业务类型] when '商品销售' then d.[单价]*d.[折扣率] else d.[单价] end,"
    "case when h.[业务类型] in ('采购退货','销售退货') then -d.[总金额] else d.[总金额] end,"
    "h.[仓库名称],h.[经办人],h.[操作员] "
    "from [单据明细] d join [单据汇总] h on h.[单据号]=d.[单据号] "
    "where d.[商品编号]=:spbh and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and "
    "((h.[业务类型] in ('采购进货','商品销售') and h.[状态]='已审核') or h.[业务类型] in ('采购退货','销售退货'))";

// Stock documents, requisitions and production. A line keeps its row when its header is gone.
const char* const kOtherLines =
    " union all "
    "select l.[调拨日期],l.[调拨单号],'从('||coalesce(h.[调出仓库],'')||')调拨到('||coalesce(h.[调入仓库],'')||')',"
    "'',l.[数量],l.[数量],0,0,h.[调出仓库],h.[经办人],h.[操作员] "
    "from [调拨单明细] l left join [调拨单] h on h.[调拨单号]=l.[调拨单号] "
    "where l.[商品编号]=:spbh and l.[调拨日期]>=:time1 and l.[调拨日期]<=:time2"
    " union all "
    "select l.[报损日期],l.[报损单号],'报损：盘点报损商品','',0,l.[数量],l.[单价],l.[总金额],h.[仓库名称],"
    "h.[经办人],h.[操作员] from [报损单明细] l left join [报损单] h on h.[报损单号]=l.[报损单号] "
    "where l.[商品编号]=:spbh and l.[报损日期]>=:time1 and l.[报损日期]<=:time2"
    " union all "
    "select l.[报溢日期],l.[报溢单号],'报溢：盘点报溢商品','',l.[数量],0,l.[单价],l.[总金额],h.[仓库名称],"
    "h.[经办人],h.[操作员] from [报溢单明细] l left join [报溢单] h on h.[报溢单号]=l.[报溢单号] "
    "where l.[商品编号]=:spbh and l.[报溢日期]>=:time1 and l.[报溢日期]<=:time2"
    " union all "
    "select [拆分日期],[拆分单号],'拆分减少','',0,[数量],[成本价],[总金额],[仓库名称],[经办人],[操作员] "
    "from [拆分单] where [商品编号]=:spbh and [拆分日期]>=:time1 and [拆分日期]<=:time2"
    " union all "
    "select [捆绑日期],[捆绑单号],'捆绑增加','',[数量],0,[成本价],[总金额],[仓库名称],[经办人],[操作员] "
    "from [捆绑单] where [商品编号]=:spbh and [捆绑日期]>=:time1 and [捆绑日期]<=:time2"
    " union all "
    "select l.[拆分日期],l.[拆分单号],'拆分增加','',l.[数量],0,l.[单价],l.[总金额],h.[仓库名称],"
    "h.[经办人],h.[操作员] from [拆分单明细] l left join [拆分单] h on h.[拆分单号]=l.[拆分单号] "
    "where l.[商品编号]=:spbh and l.[拆分日期]>=:time1 and l.[拆分日期]<=:time2"
    " union all "
    "select l.[捆绑日期],l.[捆绑单号],'捆绑减少','',0,l.[数量],l.[单价],l.[总金额],h.[仓库名称],"
    "h.[经办人],h.[操作员] from [捆绑单明细] l left join [捆绑单] h on h.[捆绑单号]=l.[捆绑单号] "
    "where l.[商品编号]=:spbh and l.[捆绑日期]>=:time1 and l.[捆绑日期]<=:time2"
    " union all "
    "select l.[领退日期],l.[领退单号],'从('||coalesce(h.[领出仓库],'')||')领入到('||coalesce(h.[领入仓库],'')||')',"
    "'',l.[数量],l.[数量],0,0,h.[领出仓库],h.[经办人],h.[操作员] "
    "from [领退单明细] l left join [领退单] h on h.[领退单号]=l.[领退单号] "
    "where l.[商品编号]=:spbh and l.[领退日期]>=:time1 and l.[领退日期]<=:time2"
    " union all "
    "select h.[开单日期],l.[单据号],'加工入库','',l.[数量],0,l.[单价],l.[总成本],h.[仓库名称],h.[经办人],"
    "h.[操作员] from [生产单明细] l join [生产单] h on h.[单据号]=l.[单据号] "
    "where l.[商品编号]=:spbh and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and h.[状态]='已审核'"
    " union all "
    "select h.[开单日期],m.[单据号],'配料出库','',0,m.[配料数量]*m.[生产数量],coalesce(p.[成本价],0),"
    "Round(100*coalesce(p.[成本价],0)*(m.[配料数量]*m.[生产数量]))/100,m.[仓库],h.[经办人],h.[操作员] "
    "from [生产单配料明细] m join [生产单] h on h.[单据号]=m.[单据号] "
    "left join [商品信息] p on p.[商品编号]=m.[配料编号] "
    "where m.[配料编号]=:spbh and h.[开单日期]>=:time1 and h.[开单日期]<=:time2 and h.[状态]='已审核'";

// Delete and insert share one transaction, and the commit is reached only when both have run, so a
// failing insert does not get an emptied table committed.
void rebuild(db::Connection& c, const QString& sql, const QString& code, const QString& from, const QString& to) {
    db::Transaction t(c);
    c.execute("delete from [库存变动明细]");
    // The three names recur in every select and are bound once each. The dates are compared as
    // text, which works because yyyy-mm-dd sorts like the calendar; without the leading zero,
    // month 9 would sort after 10. A start later than the end gives no rows.
    c.execute(sql, {{QStringLiteral("spbh"), code}, {QStringLiteral("time1"), from}, {QStringLiteral("time2"), to}});
    t.commit();
}

}  // namespace

// kOtherLines begins with "union all", so it can only follow a complete select such as
// kTradeLines. Plain union would merge identical rows, and two equal lines of one document would
// then count once.
void BuildMovementLedger(db::Connection& c, const QString& code, const QString& from, const QString& to) {
    static const QString sql = QString::fromUtf8(kInsert) + QString::fromUtf8(kTradeLines) + QString::fromUtf8(kOtherLines);
    rebuild(c, sql, code, from, to);
}

// Uses the trade select alone. A purchase return stored as quantity -3 and amount -30 arrives as
// 出库数 3 and 总金额 30; a sale at price 10 with 折扣率 0.9 shows 单价 9, while its amount is taken as
// stored.
void BuildPurchaseSalesDetail(db::Connection& c, const QString& code, const QString& from, const QString& to) {
    static const QString sql = QString::fromUtf8(kInsert) + QString::fromUtf8(kTradeLines);
    rebuild(c, sql, code, from, to);
}
