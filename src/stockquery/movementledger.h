#pragma once
#include <QString>

namespace db {
class Connection;
}

// The movement ledger of one product: every document line that moved its stock in a period, one row of
// 库存变动明细 per line, written in one statement inside one transaction. The table holds only the last
// rebuild (this one or the stock alert's detail). Dates are yyyy-mm-dd texts, both bounds inclusive; every
// warehouse is written.
//
// The rows, by kind (说明; 入库数 / 出库数; 单价; 总金额; 仓库):
//   purchase receipt (audited)  进货入库     数量 / 0            单价            总金额    仓库名称
//   purchase return             退货出库     0 / −数量           单价            −总金额   仓库名称
//   sale (audited)              销售出库     0 / 数量            单价 × 折扣率   总金额    仓库名称
//   customer return             销售退货     −数量 / 0           单价            −总金额   仓库名称
//   transfer line               从(out)调拨到(in)  数量 / 数量   0               0         the leaving warehouse
//   loss / overflow line        报损：盘点报损商品 / 报溢：盘点报溢商品, out / in, the line's price and amount
//   split / bundle header       拆分减少 / 捆绑增加, the header's 成本价 and 总金额
//   split / bundle line         拆分增加 / 捆绑减少, the line's 单价 and 总金额, the header's warehouse
//   requisition line            从(out)领入到(in)  数量 / 数量   0               0         the leaving warehouse
//   production output (audited) 加工入库     数量 / 0            单价            总成本    仓库名称
//   material (audited order)    配料出库     0 / 配料数量 × 生产数量, the present 成本价, Round(100 × cost × qty)/100
// A line whose header is gone is still listed, with its own date, number, quantities and amounts and the
// header's fields blank; a material whose product is gone is valued at 0.
void BuildMovementLedger(db::Connection& c, const QString& code, const QString& from, const QString& to);

// The same table holding only the four trade-document kinds (the stock alert's purchase and sales detail).
void BuildPurchaseSalesDetail(db::Connection& c, const QString& code, const QString& from, const QString& to);
