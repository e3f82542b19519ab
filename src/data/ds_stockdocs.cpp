/*
 * Supplies the selects for loss, overflow and transfer documents, stocktaking, and splitting and
 * bundling. The loss selects are written once, and overflowText derives each overflow twin from
 * them in the constructor, so an edit to a loss text changes both. Transfers have the same set of
 * views but their own texts, because their columns differ. Each dataset expects the parameters
 * named in its text to be set before it is opened.
 */
#include "data/ds_stockdocs.h"

namespace {

// The overflow query of a loss query: every 报损 becomes 报溢 and the number parameter :bsdh :bydh.
QString overflowText(QString lossText) {
    // replace works in place, on the copy taken by value, so the shared constants keep their loss
    // wording. The parameter needs its own replacement because ":bsdh" does not contain 报损:
    // "[报损单号]=:bsdh" becomes "[报溢单号]=:bydh". Result headings change as well, 报损数量 to 报溢数量, while
    // time1, time2 and spbh stay. This works only as long as the overflow tables match the loss
    // tables in everything but that word.
    return lossText.replace(QStringLiteral("报损"), QStringLiteral("报溢")).replace(QStringLiteral(":bsdh"),
                                                                                    QStringLiteral(":bydh"));
}

const QString kDocuments = QStringLiteral(
    "select * from [报损单] where [报损日期]>=:time1 and [报损日期]<=:time2 order by [报损单号] DESC");
// Two lines of the same product have no fixed order between them, as only the code is sorted.
const QString kDocumentLines = QStringLiteral(
    "select [编号],[商品编号],[商品名称],[单价],[数量],[总金额],[单位],[规格型号],[颜色],[备注] from [报损单明细] "
    "where [报损单号]=:bsdh order by [商品编号]");
// The line table has no date index: its lines are found through the headers of the period (a save
// writes one date to both), and the lines' own date still bounds them.
const QString kTotals = QStringLiteral(
    "select [商品编号],[商品名称],sum([数量]) as [报损数量],[单位],[规格型号],[颜色] from [报损单明细] "
    "where [报损单号] in (select [报损单号] from [报损单] where [报损日期]>=:time1 and [报损日期]<=:time2) "
    "and [报损日期]>=:time1 and [报损日期]<=:time2 group by [商品编号],[商品名称],[单位],[规格型号],[颜色] "
    "order by [商品编号]");
// 报损单号 and 报损日期 exist in both the header and the line table, so they have to carry a table name or
// SQLite rejects them as ambiguous. The 备注 shown is the line's.
const QString kProductDocuments = QStringLiteral(
    "select [报损单].[报损单号],[报损单].[报损日期],[商品编号],[数量] as [报损数量],[仓库名称],[经办人],[操作员],"
    "[报损单明细].[备注] from [报损单明细],[报损单] where [报损单].[报损单号]=[报损单明细].[报损单号] and "
    "[报损单].[报损日期]>=:time1 and [报损单].[报损日期]<=:time2 and [商品编号]=:spbh "
    "order by [报损单].[报损单号] DESC");
// "+" keeps the planner from walking every header in number order: the period's headers come by date.
const QString kAllLines = QStringLiteral(
    "select [报损单].[报损日期],[报损单].[报损单号],[商品编号],[商品名称],[数量] as [报损数量],[仓库名称],[经办人],"
    "[操作员],[报损单明细].[备注] from [报损单明细],[报损单] where [报损单].[报损日期]>=:time1 and "
    "[报损单].[报损日期]<=:time2 and [报损单].[报损单号]=[报损单明细].[报损单号] order by +[报损单].[报损单号] DESC");
// Takes all stored columns and sets no order, unlike kDocumentLines, which picks and sorts its
// columns for the grid.
const QString kSlipLines = QStringLiteral("select * from [报损单明细] where [报损单号]=:bsdh");

const QString kTransfers = QStringLiteral(
    "select * from [调拨单] where [调拨日期]>=:time1 and [调拨日期]<=:time2 order by [调拨单号] DESC");
// Each line carries its own date and document number here, which the loss counterpart leaves out.
const QString kTransferLines = QStringLiteral(
    "select [编号],[调拨日期],[调拨单号],[商品编号],[商品名称],[数量],[单位],[规格型号],[颜色] from [调拨单明细] "
    "where [调拨单号]=:dbdh order by [商品编号]");
// as the loss totals: the period's headers bound the lines, their own date still filters them
const QString kTransferTotals = QStringLiteral(
    "select [商品编号],[商品名称],sum([数量]) as [调拨数量],[单位],[规格型号],[颜色] from [调拨单明细] "
    "where [调拨单号] in (select [调拨单号] from [调拨单] where [调拨日期]>=:time1 and [调拨日期]<=:time2) "
    "and [调拨日期]>=:time1 and [调拨日期]<=:time2 group by [商品编号],[商品名称],[单位],[规格型号],[颜色] "
    "order by [商品编号]");
// 备注 has no table name here, unlike in the loss query; SQLite accepts that only while just one of
// the two tables has such a column.
const QString kTransferProductLines = QStringLiteral(
    "select [调拨单].[调拨单号],[商品编号],[数量],[调出仓库],[调入仓库],[调拨单].[调拨日期],[经办人],[操作员],[备注] "
    "from [调拨单明细],[调拨单] where [调拨单].[调拨单号]=[调拨单明细].[调拨单号] and [调拨单].[调拨日期]>=:time1 "
    "and [调拨单].[调拨日期]<=:time2 and [商品编号]=:spbh order by [调拨单].[调拨单号] DESC");
// The unary plus leaves the value unchanged but turns the sort term into an expression that an
// index on the number cannot serve, so SQLite sorts the rows after the date filter has picked
// them.
const QString kTransferAllLines = QStringLiteral(
    "select [调拨单].[调拨日期],[调拨单].[调拨单号],[商品编号],[商品名称],[数量] as [调拨数量],[调出仓库],[调入仓库],"
    "[经办人],[操作员],[备注] from [调拨单明细],[调拨单] where [调拨单].[调拨日期]>=:time1 and "
    "[调拨单].[调拨日期]<=:time2 and [调拨单].[调拨单号]=[调拨单明细].[调拨单号] order by +[调拨单].[调拨单号] DESC");

}  // namespace

// Each loss constant is used twice, plain and through overflowText, and the twins differ in their
// number parameter: bsdh for loss, bydh for overflow. The warehouse is called ckmc in ADOQ_pdsysp
// but shck in the other stock lists, so openers have to use the name of the list at hand. These
// lists join 商品库存 with 商品信息, so a product without a stock row in the warehouse does not appear,
// while one whose row holds 数量 0 does. In ADOQ_lspdcx the test 盘点<>0 drops rows where 盘点 is 0 and
// also those where it is null.
StockdocsDatasets::StockdocsDatasets(db::Connection& c)
    : ADODS_tmpbsd(&c, QStringLiteral("select * from [临时报损单]")),
      ADODS_tmpxzbsd(&c, QStringLiteral("select * from [临时新增报损单]")),
      ADOQ_bsd(&c, kDocuments),
      ADOQ_byd(&c, overflowText(kDocuments)),
      ADOQ_bsdmxQ(&c, kDocumentLines),
      ADOQ_bydmxQ(&c, overflowText(kDocumentLines)),
      ADOQ_bsdhz(&c, kTotals),
      ADOQ_bydhz(&c, overflowText(kTotals)),
      ADOQ_bsdhzmx(&c, kProductDocuments),
      ADOQ_bydhzmx(&c, overflowText(kProductDocuments)),
      ADOQ_bsdmx(&c, kAllLines),
      ADOQ_bydmx(&c, overflowText(kAllLines)),
      ADOQ_bsdmxxx(&c, kSlipLines),
      ADOQ_bydmxxx(&c, overflowText(kSlipLines)),
      ADOQ_dbd(&c, kTransfers),
      ADOQ_dbdmxQ(&c, kTransferLines),
      ADOQ_dbdhz(&c, kTransferTotals),
      ADOQ_dbdhzmx(&c, kTransferProductLines),
      ADOQ_dbdmx(&c, kTransferAllLines),
      ADOQ_dbdmxxx(&c, QStringLiteral("select * from [调拨单明细] where [调拨单号]=:dbdh")),
      ADOQ_pdsysp(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[规格型号],[数量] as [库存数] "
                                     "from [商品库存],[商品信息] where [商品库存].[商品编号]=[商品信息].[商品编号] "
                                     "and [收货仓库]=:ckmc order by [商品库存].[商品编号]")),
      ADODS_tmppdsp(&c, QStringLiteral("select * from [临时盘点商品] order by [商品编号]")),
      ADODS_pdd(&c, QStringLiteral("select * from [盘点单] order by [盘点单号] DESC")),
      ADOQ_pdspxx(&c, QStringLiteral("select [商品编号],[商品名称],[单位],[规格型号],[颜色],[库存数量],[盘点数量] "
                                     "from [盘点商品] where [盘点单号]=:pddh order by [商品编号]")),
      ADODS_wpsp(&c, QStringLiteral("select * from [未盘商品] order by [商品编号]")),
      ADOQ_lspdcx(&c, QStringLiteral("select * from [盘点商品] where [盘点时间]>=:time1 and [盘点时间]<=:time2 "
                                     "and [盘点]<>0 order by [盘点单号],[商品编号]")),
      ADODS_tmpcfd(&c, QStringLiteral("select * from [临时拆分单]")),
      ADODS_tmpkbd(&c, QStringLiteral("select * from [临时捆绑单]")),
      ADOQ_cksp(&c, QStringLiteral("select [商品信息].[商品编号],[商品名称],[规格型号],[单位],[颜色],[数量] as [库存数量] "
                                   "from [商品信息],[商品库存] where [商品信息].[商品编号]=[商品库存].[商品编号] and "
                                   "[收货仓库]=:shck order by [商品信息].[商品编号]")),
      ADOQ_spqdcbjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[规格型号] as [规格],[颜色],[成本价],"
                                        "[数量] as [库存数] from [商品库存],[商品信息] where "
                                        "[商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                        "order by [商品库存].[商品编号]")),
      ADOQ_splbcbjck(&c, QStringLiteral("select [商品库存].[商品编号],[商品名称],[单位],[成本价],[规格型号] as [规格],"
                                        "[数量] as [库存数],[类别编号] from [商品库存],[商品信息] where "
                                        "[商品库存].[商品编号]=[商品信息].[商品编号] and [收货仓库]=:shck "
                                        "order by [商品库存].[商品编号]")),
      ADOQ_cfd(&c, QStringLiteral("select * from [拆分单] where [拆分日期]>=:time1 and [拆分日期]<=:time2 "
                                  "order by [拆分单号] DESC")),
      ADOQ_kbd(&c, QStringLiteral("select * from [捆绑单] where [捆绑日期]>=:time1 and [捆绑日期]<=:time2 "
                                  "order by [捆绑单号] DESC")),
      ADOQ_cfdmxQ(&c, QStringLiteral("select [编号],[拆分单号],[商品编号],[商品名称],[单价],[数量],[总金额],[单位],[规格型号],"
                                     "[颜色] from [拆分单明细] where [拆分单号]=:cfdh order by [商品编号]")),
      ADOQ_kbdmxQ(&c, QStringLiteral("select [编号],[捆绑单号],[商品编号],[商品名称],[单价],[数量],[总金额],[单位],[规格型号],"
                                     "[颜色] from [捆绑单明细] where [捆绑单号]=:kbdh order by [商品编号]")) {}
