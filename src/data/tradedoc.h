#pragma once
#include <QString>
#include <optional>
#include <vector>

#include "data/numbering.h"
#include "data/posting.h"
#include "data/workingtables.h"
#include "db/connection.h"

namespace db {
class Dataset;
}

// Trade documents: one header row in [单据汇总] and its lines in [单据明细], joined by 单据号. Purchases,
// sales, retail, returns, payments, receipts and opening balances are all written and posted here.
//
//   TradeHeader h = makeTradeHeader(TradeKind::PurchaseReceipt);
//   h.date = "2009-03-01"; h.party = "普通供货商"; h.warehouse = "主仓库"; h.handler = "张三";
//   h.operatorName = CurrentOperator; h.due = 120; h.paid = 100; h.debt = 20;
//   auto lines = TradeLinesFromWorking(ReadWorkingLines(c, WorkingTable::Lines));
//   QString number = SaveTradeDocument(c, h, lines);   // one transaction: number, lines, header, posting

enum class TradeKind {
    PurchaseReceipt,
    PurchaseReturn,
    Sale,               // sales window, retail window, loan turned into a sale
    HeldRetailSale,
    CustomerReturn,
    SupplierPayment,
    CustomerReceipt,
    OpeningPayable,
    OpeningReceivable,
};

// The classifying columns as every writer sets them. 单据说明 of a payment or receipt is the payment
// method's name, which the caller puts into the header.
struct TradeKindValues {
    QString businessType;   // 业务类型
    QString description;    // 单据说明
    QString salesType;      // 销售类型
    QString paperType;      // 单据类型
    PartyKind party;        // 客户对象
    DocumentFamily family;
    QString defaultState;
    QString cashKind;       // 现金银行明细.单据类型 of its cash movement; empty when it posts no cash
};

const TradeKindValues& tradeKindValues(TradeKind kind);
// Whether a name is the 单据说明 of a document kind ("进货支付", "期初应付" ...): the lists read that column
// as the kind, so no payment method may carry such a name.
bool IsDocumentKindName(const QString& name);

inline const QString kStateAudited = QStringLiteral("已审核");
inline const QString kStatePending = QStringLiteral("待审核");

// A [单据汇总] row, members in column order.
struct TradeHeader {
    QString number;         // 单据号
    QString date;           // 开单日期 "yyyy-mm-dd"
    QString state;          // 状态
    QString party;          // 客户名称
    QString warehouse;      // 仓库名称
    double due = 0;         // 应付金额
    double paid = 0;        // 实付金额
    double debt = 0;        // 欠款金额
    double discount = 0;    // 优惠金额
    QString handler;        // 经办人
    QString operatorName;   // 操作员
    QString originalNumber; // 原始单号
    QString remark;         // 备注
    bool returned = false;  // 退货
    QString businessType;   // 业务类型
    QString description;    // 单据说明
    QString salesType;      // 销售类型
    QString paperType;      // 单据类型
    int partyObject = 1;    // 客户对象

    PartyKind partyKind() const { return partyObject == 2 ? PartyKind::Customer : PartyKind::Supplier; }
};

// A header with the kind's classifying values and default state filled in.
TradeHeader makeTradeHeader(TradeKind kind);
// The kind a stored header belongs to, from its 业务类型, 客户对象 and, for a 现金 document, its 销售类型
// (never from 单据说明, which holds a payment's method).
TradeKind tradeKindOf(const TradeHeader& h);

// A [单据明细] row (its leading key is the database's).
struct TradeLine {
    QString number;          // 单据号
    QString productCode;     // 商品编号
    QString productName;     // 商品名称
    QString model;   // 规格型号
    QString colour;          // 颜色
    QString unit;            // 单位
    double price = 0;        // 单价
    double discountRate = 1; // 折扣率: 1 outside sales
    double quantity = 0;     // 数量
    double amount = 0;       // 总金额
};

// The two statements every writer uses; text values are trimmed of surrounding blanks.
void InsertTradeHeader(db::Connection& c, const TradeHeader& h);
void InsertTradeLine(db::Connection& c, const TradeLine& l);

// A stored document, or throws db::Error when the number is unknown. Lines in the order written.
TradeHeader ReadTradeHeader(db::Connection& c, const QString& number);
std::vector<TradeLine> ReadTradeLines(db::Connection& c, const QString& number);

// Saves a whole document in one transaction: takes the number (when h.number is empty: computed again
// for h.date and recorded in the family's number table; otherwise the given number is used as it is,
// as for a resumed held sale), writes the lines, then the header, and posts it when it is audited.
// Returns the number. On any failure nothing of it is written and db::Error reaches the caller.
QString SaveTradeDocument(db::Connection& c, TradeHeader h, std::vector<TradeLine> lines);
// Throws db::Error naming the line when a price, quantity or amount of the document, or an amount of its
// header, is past ui::kLargestNumber; every save runs it before it writes.
void RequireWithinBound(const TradeHeader& h, const std::vector<TradeLine>& lines);

// Posts a stored or just written document, in the order of the purchase receipt: the party's balance
// by +欠款金额, the cash account "现金" (supplier documents −实付金额, customer documents +实付金额),
// then each line's product and stock row. `postingDate` dates the cash row and a receipt's 进货日期
// (an audit posts with the day of the audit); empty means the document's date. Opening balances post
// nothing (their balance is written with the party). Runs as one savepoint of the caller's transaction;
// a missing product, party or cash account throws db::Error and leaves every table as it was.
void PostTradeDocument(db::Connection& c, TradeKind kind, const TradeHeader& h, const std::vector<TradeLine>& lines,
                       const QString& postingDate = {});

// The money side of PostTradeDocument alone: the party's balance by +欠款金额 and the cash movement of
// 实付金额. For a sale whose goods already left stock (a loan turned into a sale). `cashRemark`, when given,
// is the cash row's 备注 in place of the header's. One savepoint; a missing party or cash account throws
// db::Error and leaves every table as it was.
void PostTradeMoney(db::Connection& c, TradeKind kind, const TradeHeader& h, const QString& postingDate = {},
                    const std::optional<QString>& cashRemark = std::nullopt);

// The product side of one line (each re-reads the product, so a product on two lines is posted twice,
// the second time from what the first wrote). Throw db::Error for a missing product.
// Receipt: cost averaged up, 库存数量 + q, 最近进价 = price, 进货日期 = date, stock row + q.
void PostReceiptLine(db::Connection& c, const TradeLine& l, const QString& warehouse, const QString& date);
// Purchase return, with the positive quantity and amount of the returned goods: cost averaged down,
// 库存数量 − q, stock row − q; 最近进价 and 进货日期 stay.
void PostReturnLine(db::Connection& c, const TradeLine& l, const QString& warehouse);
// Sale with the stored signed values (a customer return's negative line brings the goods back):
// 库存数量 − q, 销售总数 + q, 销售总额 + a, stock row − q; cost unchanged.
void PostSaleLine(db::Connection& c, const TradeLine& l, const QString& warehouse);

// ---- the trade documents' working tables as typed lines: [临时单据] (the document's lines) and
// [临时新增单据] (an add-items basket) with nine columns 序号 商品名称 单位 规格型号 颜色 单价 数量 总金额
// 商品编号, and the sales pair [临时销售单] and [临时新增销售单] with 折扣率 after 单价; any other working
// table through data/workingtables.h.

struct WorkingLine {
    int serial = 0;          // 序号, 1 for the first line
    QString productName;
    QString unit;
    QString model;
    QString colour;
    double price = 0;
    double quantity = 0;
    double amount = 0;
    QString productCode;
    double discountRate = 1;   // 折扣率 of the sales tables; 1 elsewhere
};

// Appends at 序号 = rows + 1 (the line's own serial is ignored); returns that serial.
int AppendWorkingLine(db::Connection& c, WorkingTable t, const WorkingLine& line);
// All lines by column name, in stored order.
std::vector<WorkingLine> ReadWorkingLines(db::Connection& c, WorkingTable t);
// Deletes the current row of an open working-table dataset and renumbers 序号 1, 2, 3 … in table order.
// Nothing happens when the dataset is closed or empty. Returns whether a line was deleted.
bool RemoveWorkingLine(db::Dataset& workingLines);
// Working lines as document lines of `number` (with the lines' discount rate; `sign` −1 stores a
// return's negated quantity and amount).
std::vector<TradeLine> TradeLinesFromWorking(const std::vector<WorkingLine>& lines, const QString& number = {},
                                             int sign = 1);
