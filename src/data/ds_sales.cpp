/*
 * Supplies the selects for entering sales, for listing customer returns and for the sales query,
 * and prepares the scratch data behind the sale line list. Nearly all datasets need only their
 * named parameters set before opening. ADOQ_xsdmx differs: its select reads two temp tables that
 * OpenSaleLines creates and fills, so it has to be opened through that method. Those tables belong
 * to the connection, and each call replaces what the previous one left in them.
 */
#include "data/ds_sales.h"

namespace {

// Returns are stored with negative quantities and amounts, so the sums are negated: lines of -2
// and -3 show as 5. %1 takes a further condition, which has to begin with " and" because it lands
// between the where clause and the group by. Column names written without a table must exist in
// just one of the three tables, or SQLite rejects them as ambiguous.
const QString kReturnSummary =
    QStringLiteral("select [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],-sum([数量]) as [退货数量],"
                   "-sum([总金额]) as [退货总金额],[商品信息].[库存数量],[单据明细].[规格型号],[单据明细].[颜色],"
                   "[商品信息].[生产厂商],[商品信息].[备注] from [单据明细],[单据汇总],[商品信息] "
                   "where [单据明细].[单据号]=[单据汇总].[单据号] and [单据明细].[商品编号]=[商品信息].[商品编号] "
                   "and [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='销售退货'%1"
                   " group by [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],[商品信息].[库存数量],"
                   "[单据明细].[规格型号],[单据明细].[颜色],[商品信息].[生产厂商],[商品信息].[备注] "
                   "order by [单据明细].[商品编号]");

// Same shape as kReturnSummary, but for audited sales and with the stored sign kept. Name, unit,
// model and colour are grouped as the lines hold them, so a product sold under two names gives two
// rows. A line whose code has no row in 商品信息 drops out through the join.
const QString kSalesSummary =
    QStringLiteral("select [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],sum([数量]) as [销售数量],"
                   "sum([总金额]) as [销售总金额],[商品信息].[库存数量],[单据明细].[规格型号],[单据明细].[颜色],"
                   "[商品信息].[生产厂商],[商品信息].[备注] from [单据明细],[单据汇总],[商品信息] "
                   "where [单据明细].[单据号]=[单据汇总].[单据号] and [单据明细].[商品编号]=[商品信息].[商品编号] "
                   "and [开单日期]>=:time1 and [开单日期]<=:time2 and [状态]='已审核' and [业务类型]='商品销售'%1"
                   " group by [单据明细].[商品编号],[单据明细].[商品名称],[单据明细].[单位],[商品信息].[库存数量],"
                   "[单据明细].[规格型号],[单据明细].[颜色],[商品信息].[生产厂商],[商品信息].[备注] "
                   "order by [单据明细].[商品编号]");

// Every sale line of a period, newest number first. The period's sales are put in that order into a
// scratch table first (a sort of a few thousand numbers), and the lines follow it document by document,
// each document's lines as its number's index gives them: the order a sort of all the lines by number
// gave, without that sort of every wide line row. The present costs are looked up in a scratch copy
// keyed by the code with its ASCII letters folded (as the code column compares), which compares bytes:
// a line finds its product's cost for a fraction of a case-blind search of the products.
const QString kSaleOrder = QStringLiteral("[销售单序]");
// kSaleLinesInOrder spells both scratch table names out again, so a new name has to be changed
// there too.
const QString kSaleCosts = QStringLiteral("[销售成本]");
// SQLite does not reorder tables across a cross join, so the nesting stays as written: scratch
// order, header by rowid, its lines, the product's cost. Walking 序号 upwards outermost already
// yields the wanted order. Period, state and type are not tested here because the scratch table
// holds only headers that passed those tests. For profit, a line of 2 pieces for 180 at a cost of
// 70 gives 180 - 140 = 40.
const QString kSaleLinesInOrder = QStringLiteral(
    "select h.[开单日期] as [销售日期],l.[单据号],h.[原始单号],l.[商品编号],l.[商品名称],(l.[单价]*l.[折扣率]) as [单价],"
    "l.[数量],l.[总金额],(l.[总金额]-l.[数量]*p.[成本价]) as [利润],l.[单位],l.[规格型号],l.[颜色],"
    "h.[仓库名称] as [仓库],h.[经办人],h.[客户名称] from temp.[销售单序] o cross join [单据汇总] h "
    "cross join [单据明细] l cross join temp.[销售成本] p where h.rowid=o.[汇总行] and l.[单据号]=h.[单据号] "
    "and p.[商品编号]=lower(l.[商品编号]) order by o.[序号]");

}  // namespace

// These two stand outside the unnamed namespace because the header declares them extern; that
// included declaration also gives the const objects external linkage.
const QString kSaleProductList =
    QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],[预设售价],"
                   "[库存数量] as [库存数] from [商品信息] order by [商品编号]");
const QString kSaleProductTree =
    QStringLiteral("select [商品编号],[商品名称],[单位],[预设售价],[规格型号] as [规格],"
                   "[库存数量] as [库存数],[类别编号] from [商品信息] order by [商品编号]");

// The summary templates go through arg even when no condition is wanted: an empty string removes
// %1, which would otherwise stay in the SQL. The variants ending in X add the customer test and so
// need khmc besides the period.
SalesDatasets::SalesDatasets(db::Connection& c)
    : ADODS_tmpxsd(&c, QStringLiteral("select * from [临时销售单]")),
      ADODS_tmpxzxsd(&c, QStringLiteral("select * from [临时新增销售单]")),
      ADODS_dshxsd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称],[仓库名称],[应付金额] as [应收金额],"
                                      "[实付金额] as [实收金额],[欠款金额],[优惠金额],[经办人],[操作员],[状态],"
                                      "[原始单号],[备注] from [单据汇总] where [业务类型]='商品销售' and "
                                      "[状态]='待审核' order by [单据号] DESC")),
      // design-time texts; every opener sets the two selects above
      ADODS_spqdsj(&c, QStringLiteral("select * from [商品清单售价]")),
      ADODS_splbsj(&c, QStringLiteral("select * from [商品列表售价]")),
      ADOQ_spqdsjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],"
                                       "[预设售价],[数量] as [库存数] from [商品库存],[商品信息] "
                                       "where [商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                       "order by [商品库存].[商品编号]")),
      ADOQ_splbsjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[预设售价],"
                                       "[规格型号] as [规格],[数量] as [库存数],[类别编号] from [商品库存],[商品信息] "
                                       "where [商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                       "order by [商品库存].[商品编号]")),
      ADODS_tmpgzd(&c, QStringLiteral("select * from [临时挂帐单]")),
      ADOQ_xsspjl(&c, QStringLiteral("select [开单日期] as [消费日期],[单据明细].[单据号],([单价]*[折扣率]) as [销售单价],"
                                     "[数量],[总金额] from [单据明细],[单据汇总] where "
                                     "[单据明细].[单据号]=[单据汇总].[单据号] and [业务类型]='商品销售' and "
                                     "[商品编号]=:spbh order by [单据明细].[单据号] DESC")),
      ADOQ_xsthd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称],[仓库名称],(-[应付金额]) as [应付金额],"
                                    "(-[实付金额]) as [实付金额],(-[欠款金额]) as [欠款金额],(-[优惠金额]) as [优惠金额],"
                                    "[业务类型] as [单据类型],[经办人],[操作员],[备注] from [单据汇总] "
                                    "where [开单日期]>=:time1 and [开单日期]<=:time2 and [业务类型]='销售退货' "
                                    "order by [单据号] DESC")),
      ADOQ_xsthdhz(&c, kReturnSummary.arg(QString())),
      ADOQ_xsthdhzX(&c, kReturnSummary.arg(QStringLiteral(" and [客户名称]=:khmc"))),
      ADOQ_xsthdhzmx(&c, QStringLiteral("select [客户名称],[开单日期],[单据明细].[单据号],[商品编号],[商品名称],[单价],"
                                        "(-[数量]) as [数量],(-[总金额]) as [总金额],[单位],[规格型号],[颜色],[经办人],"
                                        "[仓库名称] as [仓库] from [单据明细],[单据汇总] "
                                        "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 "
                                        "and [开单日期]<=:time2 and [业务类型]='销售退货' and [商品编号]=:spbh "
                                        "order by [单据明细].[单据号] DESC")),
      ADOQ_xsthdmx(&c, QStringLiteral("select [开单日期] as [退货日期],[单据明细].[单据号],[商品编号],[商品名称],[单价],"
                                      "(-[数量]) as [数量],(-[总金额]) as [总金额],[单位],[规格型号],[颜色],"
                                      "[仓库名称] as [仓库],[经办人],[客户名称] from [单据明细],[单据汇总] "
                                      "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 "
                                      "and [开单日期]<=:time2 and [业务类型]='销售退货' "
                                      "order by [单据明细].[单据号] DESC")),
      ADOQ_yshxsd(&c, QStringLiteral("select [单据号],[开单日期],[客户名称],[仓库名称],[应付金额] as [应收金额],"
                                     "[实付金额] as [实收金额],[欠款金额],[优惠金额],[业务类型] as [单据类型],[原始单号],"
                                     "[经办人],[操作员],[备注] from [单据汇总] where [开单日期]>=:time1 and "
                                     "[开单日期]<=:time2 and [状态]='已审核' and [业务类型]='商品销售' "
                                     "order by [单据号] DESC")),
      ADOQ_xsdhz(&c, kSalesSummary.arg(QString())),
      ADOQ_xsdhzX(&c, kSalesSummary.arg(QStringLiteral(" and [客户名称]=:khmc"))),
      ADOQ_xsdhzmx(&c, QStringLiteral("select [客户名称],[单据明细].[单据号],[开单日期],[单位],([单价]*[折扣率]) as [单价],"
                                      "[数量],[总金额],[规格型号],[颜色] from [单据明细],[单据汇总] "
                                      "where [单据明细].[单据号]=[单据汇总].[单据号] and [开单日期]>=:time1 and "
                                      "[开单日期]<=:time2 and [状态]='已审核' and [业务类型]='商品销售' and "
                                      "[商品编号]=:spbh order by [单据明细].[单据号] DESC")),
      ADOQ_xsdmx(&c, kSaleLinesInOrder) {}

// Rebuilds both scratch tables for the period and then opens ds on them. ds should be ADOQ_xsdmx,
// since only its select reads these tables. A period without sales leaves the order table empty,
// and ds opens with no rows.
void SalesDatasets::OpenSaleLines(db::Dataset& ds, const QString& from, const QString& to, const QString&) {
    db::Connection& c = *ds.connection();
    // An open ds may still be reading the scratch tables that are about to be emptied.
    ds.close();
    // One transaction covers the whole refill, so the statements are not committed one by one, and
    // costs and headers are read from the same state of the database.
    db::Transaction t(c);
    // Temp tables last as long as the connection, so later calls find them already there. 序号 as
    // INTEGER PRIMARY KEY is the rowid itself, which lets SQLite number the rows.
    c.exec(QStringLiteral("create temp table if not exists %1 ([序号] INTEGER PRIMARY KEY,[汇总行] INTEGER)").arg(kSaleOrder));
    // 成本价 has no declared type, so its values are stored as they come. WITHOUT ROWID keeps the
    // cost in the key's own tree, so one search by code reaches it.
    c.exec(QStringLiteral("create temp table if not exists %1 ([商品编号] TEXT PRIMARY KEY,[成本价]) WITHOUT ROWID")
               .arg(kSaleCosts));
    // The costs are read anew on each call, so a changed 成本价 shows in the profit the next time the
    // list is opened.
    c.exec(QStringLiteral("delete from temp.%1").arg(kSaleCosts));
    // Codes have to stay distinct once folded: "A1" and "a1" would both become "a1" and break the
    // primary key.
    c.exec(QStringLiteral("insert into temp.%1 select lower([商品编号]),[成本价] from [商品信息]").arg(kSaleCosts));
    // Once the table is empty, numbering starts at 1 again.
    c.exec(QStringLiteral("delete from temp.%1").arg(kSaleOrder));
    // 序号 is left out, so SQLite assigns it in the order the select delivers rows: documents 12, 11
    // and 10 get 1, 2 and 3. This stores the descending order for kSaleLinesInOrder. Only the
    // table name is pasted into the text; the dates are bound.
    c.execute(QStringLiteral("insert into temp.%1 ([汇总行]) select rowid from [单据汇总] where [开单日期]>=:time1 and "
                             "[开单日期]<=:time2 and [状态]='已审核' and [业务类型]='商品销售' order by [单据号] DESC")
                  .arg(kSaleOrder),
              {{QStringLiteral("time1"), from}, {QStringLiteral("time2"), to}});
    // Committed before the open, so the transaction does not stay open while ds reads its rows.
    t.commit();
    ds.open();
}
