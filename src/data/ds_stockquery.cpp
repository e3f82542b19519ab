/*
 * Supplies the stock enquiry's SQL: the longer queries are constants, the plain ones stand in the
 * constructor, which ties each text to the caller's connection.
 */
#include "data/ds_stockquery.h"

namespace {

// Reads the product table alone, so a product with no stock row in any warehouse is listed too. A
// quantity of 12 at sale price 5 and cost 3 gives totals of 60 and 36; a NULL factor gives NULL.
const QString kAllWarehouses = QStringLiteral(
    "select [商品编号],[商品名称],[库存数量] as [库存量],[销售总数],[最近进价] as [上次进价],[成本价] as [成本均价],"
    "[预设售价],([库存数量]*[预设售价]) as [售价总值],([库存数量]*[成本价]) as [库存总值],"
    "[单位],[规格型号],[生产厂商],[备注],[类别编号] from [商品信息] order by [商品编号]");
// The stock rows come by the (收货仓库, 商品编号) index, already in code order.
const QString kOneWarehouse = QStringLiteral(
    "select [商品库存].[商品编号],[商品名称],[数量] as [库存量],[销售总数],[最近进价] as [上次进价],"
    "[成本价] as [成本均价],[预设售价],([数量]*[预设售价]) as [售价总值],([数量]*[成本价]) as [库存总值],[单位],"
    "[规格型号],[生产厂商],[备注],[类别编号] from [商品库存],[商品信息] where "
    "[商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:ckmc order by [商品库存].[商品编号]");

// The join drops stock rows whose code has no product, and with no order by the sequence of
// warehouses is left to the engine.
const QString kProductStock = QStringLiteral(
    "select [商品库存].[商品编号],[商品名称],[收货仓库] as [所在仓库],[数量] as [当前库存],[单位],[规格型号],[颜色] "
    "from [商品库存],[商品信息] where [商品库存].[商品编号]=[商品信息].[商品编号] and [商品库存].[商品编号]=:spbh");

// A product with no limit is never listed (the comparison with NULL is false).
const QString kAlert = QStringLiteral(
    "select [商品库存].[商品编号],[商品名称],[单位],[规格型号],[颜色],[数量] as [当前库存],[最低库存],"
    "[收货仓库] as [仓库名称] from [商品库存],[商品信息] where [商品库存].[商品编号]=[商品信息].[商品编号] "
    "and [数量]<[最低库存] order by [收货仓库],[商品库存].[商品编号]");

}  // namespace

// The datasets get the address of c, so c must outlive this struct.
StockqueryDatasets::StockqueryDatasets(db::Connection& c)
    : ADODS_kcbdtj(&c, kAllWarehouses),
      ADOQ_kcbdtjX(&c, kOneWarehouse),
      ADODS_spbdtj(&c, QStringLiteral("select * from [商品变动统计] order by [商品编号]")),
      ADODS_kcbdmx(&c, QStringLiteral("select * from [库存变动明细] order by [日期] DESC,[单据号] DESC")),
      ADOQ_ckkcmx(&c, kProductStock),
      ADODS_kcbj(&c, kAlert),
      ADODS_jhck(&c, QStringLiteral("select * from [进货参考] order by [商品编号]")),
      ADODS_thck(&c, QStringLiteral("select * from [退货参考] order by [商品编号]")),
      ADODS_jthsp(&c, QStringLiteral("select * from [进退货商品]")) {}
