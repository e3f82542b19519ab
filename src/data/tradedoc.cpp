/*
 * Builds, stores, reads back and posts trade documents, and moves their lines through the working
 * tables. One table of values per kind drives the rest: it fills new headers, picks the number
 * family, and decides whose balance changes and how the cash row is labelled. A save checks the
 * document, takes a number, writes lines and header, and posts only when the state is audited.
 * Posting handles the money first, then each line's product totals and stock row. The signs of the
 * stored quantities and amounts carry the direction, so they must be right before a document is
 * saved.
 */
#include "data/tradedoc.h"

#include <QDate>
#include <array>

#include "data/money.h"
#include "db/dataset.h"
#include "db/error.h"
#include "db/statement.h"
#include "ui/numbercheck.h"

namespace {

// tradeKindValues indexes this list with the enum's numeric value, so a new or moved TradeKind
// needs its row at the same position. The two sale rows differ only in state and cash kind, which
// is why tradeKindOf has to look at the state to tell them apart.
const std::array<TradeKindValues, 9>& kinds() {
    using F = DocumentFamily;
    using P = PartyKind;
    // A table, one kind per row in the enum's order: 业务类型, 单据说明, 销售类型, 单据类型, 客户对象, number
    // family, default state, cash kind.
    static const std::array<TradeKindValues, 9> list = {{
        {"采购进货", "进货支付", "", "进货单", P::Supplier, F::PurchaseReceipt, kStateAudited, "采购进货"},
        {"采购退货", "退货返还", "", "退货单", P::Supplier, F::PurchaseReturn, kStateAudited, "采购退货"},
        {"商品销售", "销售付款", "商品销售付款", "销售单", P::Customer, F::Sale, kStateAudited, "商品销售"},
        {"商品销售", "销售付款", "商品销售付款", "销售单", P::Customer, F::Sale, "", ""},
        {"销售退货", "退货支出", "销售退货支出", "退货单", P::Customer, F::CustomerReturn, kStateAudited, "顾客退货"},
        {"现金", "", "现金", "现金", P::Supplier, F::SupplierPayment, kStateAudited, "付款单付款"},
        {"现金", "", "现金", "现金", P::Customer, F::CustomerReceipt, kStateAudited, "收款单收款"},
        {"现金", "期初应付", "", "现金", P::Supplier, F::SupplierPayment, kStateAudited, ""},
        {"现金", "期初应收", "", "现金", P::Customer, F::CustomerReceipt, kStateAudited, ""},
    }};
    return list;
}

// Also rejects well-formed but impossible days such as 2009-02-30, so no number is reserved for a
// date that does not exist.
QDate parseDate(const QString& text) {
    const QDate d = QDate::fromString(text.trimmed(), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid()) throw db::Error(QStringLiteral("单据日期“%1”不正确！").arg(text));
    return d;
}

double num(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

[[noreturn]] void missingProduct(const QString& code) {
    throw db::Error(QStringLiteral("商品编号“%1”的商品不存在，单据不能过帐！").arg(code));
}

// Every row `sql` gives for `params`, each made by `make` from the statement; the reused statement is left
// reset for its next caller.
template <class Row, class Make>
std::vector<Row> readRows(db::Connection& c, const QString& sql, const db::Params& params, Make make) {
    db::Statement& st = c.prepare(sql);
    // If `make` threw during an earlier use, the reset at the end was skipped; this one makes the
    // statement ready for binding again.
    st.reset();
    st.bindAll(params);
    std::vector<Row> rows;
    while (st.step()) rows.push_back(make(st));
    st.reset();
    return rows;
}

}  // namespace

const TradeKindValues& tradeKindValues(TradeKind kind) { return kinds()[static_cast<size_t>(kind)]; }

bool IsDocumentKindName(const QString& name) {
    const QString n = name.trimmed();
    // Payments and receipts have an empty description in the table, so without this check a blank
    // name would match them.
    if (n.isEmpty()) return false;
    for (const auto& k : kinds())
        if (n == k.description) return true;
    return false;
}

// For payments and receipts the description stays empty until the caller sets the method's name.
// Number, date, party and amounts are also the caller's to fill.
TradeHeader makeTradeHeader(TradeKind kind) {
    const auto& k = tradeKindValues(kind);
    TradeHeader h;
    h.state = k.defaultState;
    h.businessType = k.businessType;
    h.description = k.description;
    h.salesType = k.salesType;
    h.paperType = k.paperType;
    h.partyObject = static_cast<int>(k.party);
    return h;
}

// Relies on the classifying texts being stored exactly as the table has them; 业务类型 is compared
// without trimming. A held sale is a 商品销售 with an empty state, so the same header counts as Sale
// once any state is set.
TradeKind tradeKindOf(const TradeHeader& h) {
    const bool customer = h.partyObject == 2;
    if (h.businessType == QStringLiteral("采购进货")) return TradeKind::PurchaseReceipt;
    if (h.businessType == QStringLiteral("采购退货")) return TradeKind::PurchaseReturn;
    if (h.businessType == QStringLiteral("商品销售"))
        return h.state.isEmpty() ? TradeKind::HeldRetailSale : TradeKind::Sale;
    if (h.businessType == QStringLiteral("销售退货")) return TradeKind::CustomerReturn;
    if (h.businessType == QStringLiteral("现金")) {
        // 单据说明 of a payment is the method the operator named; what sets an opening balance apart is
        // the 销售类型 it alone leaves empty (a payment's is "现金").
        if (h.salesType.trimmed().isEmpty())
            return customer ? TradeKind::OpeningReceivable : TradeKind::OpeningPayable;
        return customer ? TradeKind::CustomerReceipt : TradeKind::SupplierPayment;
    }
    throw db::Error(QStringLiteral("单据“%1”的业务类型“%2”无法识别！").arg(h.number, h.businessType));
}

// State, 业务类型, 销售类型 and 单据类型 go in untrimmed because they are fixed values that tradeKindOf and
// the posting check compare literally. The number is trimmed here just as in InsertTradeLine, so
// header and lines keep the same key.
void InsertTradeHeader(db::Connection& c, const TradeHeader& h) {
    c.execute("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
        "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],[客户对象])"
        " values(:djh,:kdrq,:zt,:khmc,:ckmc,:yfje,:sfje,:qkje,:yhje,:jbr,:czy,:ysdh,:bz,:th,:ywlx,:djsm,:xslx,:djlx,"
        ":khdx)",
        {{"djh", h.number.trimmed()},
         {"kdrq", h.date.trimmed()},
         {"zt", h.state},
         {"khmc", h.party.trimmed()},
         {"ckmc", h.warehouse.trimmed()},
         {"yfje", h.due},
         {"sfje", h.paid},
         {"qkje", h.debt},
         {"yhje", h.discount},
         {"jbr", h.handler.trimmed()},
         {"czy", h.operatorName.trimmed()},
         {"ysdh", h.originalNumber.trimmed()},
         {"bz", h.remark.trimmed()},
         {"th", h.returned ? 1 : 0},
         {"ywlx", h.businessType},
         {"djsm", h.description.trimmed()},
         {"xslx", h.salesType},
         {"djlx", h.paperType},
         {"khdx", h.partyObject}});
}

void InsertTradeLine(db::Connection& c, const TradeLine& l) {
    c.execute("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],[总金额]) "
        "values(:djh,:spbh,:spmc,:ggxh,:ys,:dw,:dj,:zkl,:sl,:zje)",
        {{"djh", l.number.trimmed()},
         {"spbh", l.productCode.trimmed()},
         {"spmc", l.productName.trimmed()},
         {"ggxh", l.model.trimmed()},
         {"ys", l.colour.trimmed()},
         {"dw", l.unit.trimmed()},
         {"dj", l.price},
         {"zkl", l.discountRate},
         {"sl", l.quantity},
         {"zje", l.amount}});
}

// The indexes below follow the select list, so a column added in the middle shifts all those after
// it. NULL amounts read as 0.
TradeHeader ReadTradeHeader(db::Connection& c, const QString& number) {
    const auto row = c.readRow("select [单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
                             "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],"
                             "[单据类型],[客户对象] from [单据汇总] where [单据号]=:djh",
                             {{"djh", number}});
    if (!row) throw db::Error(QStringLiteral("单据“%1”不存在！").arg(number));
    const auto& r = *row;
    TradeHeader h;
    h.number = r[0].toString();
    h.date = r[1].toString();
    h.state = r[2].toString();
    h.party = r[3].toString();
    h.warehouse = r[4].toString();
    h.due = num(r[5]);
    h.paid = num(r[6]);
    h.debt = num(r[7]);
    h.discount = num(r[8]);
    h.handler = r[9].toString();
    h.operatorName = r[10].toString();
    h.originalNumber = r[11].toString();
    h.remark = r[12].toString();
    h.returned = r[13].toInt() != 0;
    h.businessType = r[14].toString();
    h.description = r[15].toString();
    h.salesType = r[16].toString();
    h.paperType = r[17].toString();
    h.partyObject = r[18].toInt();
    return h;
}

std::vector<TradeLine> ReadTradeLines(db::Connection& c, const QString& number) {
    return readRows<TradeLine>(
        c,
        "select [单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],[总金额] "
        "from [单据明细] where [单据号]=:djh order by rowid",
        {{"djh", number}}, [](const db::Statement& st) {
            TradeLine l;
            l.number = st.value(0).toString();
            l.productCode = st.value(1).toString();
            l.productName = st.value(2).toString();
            l.model = st.value(3).toString();
            l.colour = st.value(4).toString();
            l.unit = st.value(5).toString();
            l.price = num(st.value(6));
            l.discountRate = num(st.value(7));
            l.quantity = num(st.value(8));
            l.amount = num(st.value(9));
            return l;
        });
}

// Stops at the first value out of range, lines before header. The message counts lines from 1, so
// index 0 is reported as 第1行.
void RequireWithinBound(const TradeHeader& h, const std::vector<TradeLine>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
        const TradeLine& l = lines[i];
        for (double v : {l.price, l.quantity, l.amount})
            if (!ui::withinBound(v))
                throw db::Error(ui::outOfRangeText(QStringLiteral("第%1行商品“%2”的单价、数量或金额")
                                                       .arg(i + 1)
                                                       .arg(l.productCode.trimmed())) +
                                QStringLiteral("，单据不能保存！"));
    }
    for (double v : {h.due, h.paid, h.debt, h.discount})
        if (!ui::withinBound(v))
            throw db::Error(ui::outOfRangeText(QStringLiteral("单据的金额")) + QStringLiteral("，单据不能保存！"));
}

// The kind, the date and the bounds are checked before the transaction opens, so a bad header
// fails without a number being taken. The date must be valid even when the number is given. Header
// and lines come by value because the number is filled into these copies.
QString SaveTradeDocument(db::Connection& c, TradeHeader h, std::vector<TradeLine> lines) {
    const TradeKind kind = tradeKindOf(h);
    const QDate date = parseDate(h.date);
    RequireWithinBound(h, lines);
    db::Transaction t(c);
    // Reserved inside the transaction, so a save that fails later gives the number back along with
    // everything else.
    if (h.number.trimmed().isEmpty())
        h.number = ReserveDocumentNumber(c, tradeKindValues(kind).family, date);
    for (auto& l : lines) {
        // Overwrites whatever number the lines carried, which is why TradeLinesFromWorking may be
        // called without one.
        l.number = h.number;
        InsertTradeLine(c, l);
    }
    InsertTradeHeader(c, h);
    // Any other state, such as pending or the empty one of a held sale, is stored without touching
    // balances, cash or stock.
    if (h.state == kStateAudited) PostTradeDocument(c, kind, h, lines);
    t.commit();
    return h.number;
}

// ---- posting

void PostTradeMoney(db::Connection& c, TradeKind kind, const TradeHeader& h, const QString& postingDate,
                    const std::optional<QString>& cashRemark) {
    const auto& k = tradeKindValues(kind);
    const QString party = h.party.trimmed();
    db::Transaction t(c);
    // AdjustPartyBalance skips its lookup when the debt is 0, so a fully paid document for an
    // unknown party would get through without this check.
    RequireParty(c, k.party, party);
    AdjustPartyBalance(c, k.party, party, h.debt);
    CashMovement m;
    m.date = postingDate.isEmpty() ? h.date : postingDate;
    m.number = h.number;
    m.kind = k.cashKind;
    // A supplier document with 100 paid books -100, a customer document +100. A negative paid
    // amount on a supplier document therefore books as money in.
    m.amount = k.party == PartyKind::Supplier ? -h.paid : h.paid;
    m.handler = h.handler;
    m.party = party;
    // A given but empty cashRemark still replaces the header's remark; only nullopt falls back to
    // it.
    m.remark = cashRemark ? cashRemark->trimmed() : h.remark.trimmed();
    PostCashMovement(c, m);
    t.commit();
}

void PostTradeDocument(db::Connection& c, TradeKind kind, const TradeHeader& h, const std::vector<TradeLine>& lines,
                       const QString& postingDate) {
    // Leaves before any lookup, so for these kinds not even the party's existence is checked.
    if (kind == TradeKind::OpeningPayable || kind == TradeKind::OpeningReceivable || kind == TradeKind::HeldRetailSale)
        return;
    const QString date = postingDate.isEmpty() ? h.date : postingDate;
    const QString warehouse = h.warehouse.trimmed();
    // Spans money and lines: if the third line names a missing product, the balance, the cash row
    // and the first two lines are undone too.
    db::Transaction t(c);
    PostTradeMoney(c, kind, h, postingDate);
    for (const auto& l : lines) {
        switch (kind) {
        case TradeKind::PurchaseReceipt: PostReceiptLine(c, l, warehouse, date); break;
        case TradeKind::PurchaseReturn: {
            // stored negated; the return's averaging takes the goods' positive values
            TradeLine goods = l;
            // A stored line of -2 pieces for -20 becomes 2 for 20, and PostReturnLine then
            // subtracts 2 from stock. Passing the stored line straight on would add the goods
            // instead.
            goods.quantity = -l.quantity;
            goods.amount = -l.amount;
            PostReturnLine(c, goods, warehouse);
            break;
        }
        case TradeKind::Sale:
        // Both kinds share one formula because the sign does the work: a sale of 3 lowers stock by
        // 3, a return stored as -3 raises it by 3.
        case TradeKind::CustomerReturn: PostSaleLine(c, l, warehouse); break;
        // Payments and receipts move no goods; their posting is complete after PostTradeMoney.
        default: break;
        }
    }
    t.commit();
}

namespace {

struct ProductTotals {
    double stock, cost, soldQuantity, soldAmount;
};

// Read afresh for each line, so a second line of the same product builds on the totals the first
// one wrote. NULL totals count as 0.
ProductTotals readProduct(db::Connection& c, const QString& code) {
    const auto row = c.readRow("select [库存数量],[成本价],[销售总数],[销售总额] from [商品信息] where [商品编号]=:spbh",
                             {{"spbh", code}});
    if (!row) missingProduct(code);
    return {num((*row)[0]), num((*row)[1]), num((*row)[2]), num((*row)[3])};
}

}  // namespace

// The new average cost is computed from the stock and cost as they were before this receipt, so
// both come from the one read at the top. With 10 in stock, a line of 5 writes 15, and the
// warehouse row rises by 5 as well. The line's price reaches the stock row only if that row has to
// be created.
void PostReceiptLine(db::Connection& c, const TradeLine& l, const QString& warehouse, const QString& date) {
    const QString code = l.productCode.trimmed();
    const ProductTotals p = readProduct(c, code);
    c.execute("update [商品信息] set [库存数量]=:kcsl,[最近进价]=:zjjj,[成本价]=:cbj,[进货日期]=:jhrq where [商品编号]=:spbh",
        {{"kcsl", MoneyAdd(p.stock, l.quantity)},
         {"zjjj", l.price},
         {"cbj", MovingAverageCost(p.stock, p.cost, l.amount, l.quantity)},
         {"jhrq", date},
         {"spbh", code}});
    PostStockChange(c, code, warehouse, l.quantity, l.price);
}

// Treats the return as a receipt of negative quantity and amount: 2 pieces for 20 enter the
// averaging as -2 and -20. It expects positive values, so stored purchase return lines must have
// their signs turned first, as PostTradeDocument does.
void PostReturnLine(db::Connection& c, const TradeLine& l, const QString& warehouse) {
    const QString code = l.productCode.trimmed();
    const ProductTotals p = readProduct(c, code);
    c.execute("update [商品信息] set [库存数量]=:kcsl,[成本价]=:cbj where [商品编号]=:spbh",
        {{"kcsl", MoneySub(p.stock, l.quantity)},
         {"cbj", MovingAverageCost(p.stock, p.cost, -l.amount, -l.quantity)},
         {"spbh", code}});
    PostStockChange(c, code, warehouse, -l.quantity, l.price);
}

// With 10 in stock and 20 sold, a line of 3 leaves 7 and 23; a later return line of -3 restores 10
// and 20. 成本价 is not written, since selling does not change what the goods cost.
void PostSaleLine(db::Connection& c, const TradeLine& l, const QString& warehouse) {
    const QString code = l.productCode.trimmed();
    const ProductTotals p = readProduct(c, code);
    c.execute("update [商品信息] set [库存数量]=:kcsl,[销售总数]=:xszs,[销售总额]=:xsze where [商品编号]=:spbh",
        {{"kcsl", MoneySub(p.stock, l.quantity)},
         {"xszs", MoneyAdd(p.soldQuantity, l.quantity)},
         {"xsze", MoneyAdd(p.soldAmount, l.amount)},
         {"spbh", code}});
    PostStockChange(c, code, warehouse, -l.quantity, l.price);
}

// ---- working tables

namespace {

const QString kDiscountColumn = QStringLiteral("折扣率");

// Asks the table's own column list instead of naming the sales tables, so reading and appending
// follow the table definition.
bool hasDiscountColumn(WorkingTable t) { return workingTableColumns(t).names().contains(kDiscountColumn); }

}  // namespace

int AppendWorkingLine(db::Connection& c, WorkingTable t, const WorkingLine& line) {
    QVariantMap row{{QStringLiteral("商品名称"), line.productName},
                    {QStringLiteral("单位"), line.unit},
                    {QStringLiteral("规格型号"), line.model},
                    {QStringLiteral("颜色"), line.colour},
                    {QStringLiteral("单价"), line.price},
                    {QStringLiteral("数量"), line.quantity},
                    {QStringLiteral("总金额"), line.amount},
                    {QStringLiteral("商品编号"), line.productCode}};
    // Added only where the column exists; in the other tables the line's discount rate is dropped.
    if (hasDiscountColumn(t)) row.insert(kDiscountColumn, line.discountRate);
    return AppendWorkingRow(c, t, row);
}

std::vector<WorkingLine> ReadWorkingLines(db::Connection& c, WorkingTable t) {
    // Looked up once for all rows. Without the column, discountRate keeps its default of 1.
    const bool discount = hasDiscountColumn(t);
    std::vector<WorkingLine> out;
    for (const QVariantMap& r : ReadWorkingRows(c, t)) {
        WorkingLine l;
        l.serial = r.value(QStringLiteral("序号")).toInt();
        l.productName = r.value(QStringLiteral("商品名称")).toString();
        l.unit = r.value(QStringLiteral("单位")).toString();
        l.model = r.value(QStringLiteral("规格型号")).toString();
        l.colour = r.value(QStringLiteral("颜色")).toString();
        l.price = num(r.value(QStringLiteral("单价")));
        l.quantity = num(r.value(QStringLiteral("数量")));
        l.amount = num(r.value(QStringLiteral("总金额")));
        l.productCode = r.value(QStringLiteral("商品编号")).toString();
        if (discount) l.discountRate = num(r.value(kDiscountColumn));
        out.push_back(l);
    }
    return out;
}

bool RemoveWorkingLine(db::Dataset& ds) {
    if (!ds.isOpen() || ds.isEmpty()) return false;
    db::Connection* c = ds.connection();
    db::Transaction t(*c);
    ds.remove();
    int serial = 1;
    for (ds.first(); !ds.eof(); ds.next()) {
        ds.edit();
        // Field 0 must be 序号, so the dataset's query has to select that column first.
        ds.setField(0, serial++);
        ds.post();
    }
    t.commit();
    ds.first();
    return true;
}

// Only whether `sign` is negative counts; it is never multiplied in. With -1, 2 pieces at 10
// become quantity -2 and amount -20, while the price stays 10. The working serial is not carried
// over; the order of the vector preserves the line order.
std::vector<TradeLine> TradeLinesFromWorking(const std::vector<WorkingLine>& lines, const QString& number, int sign) {
    std::vector<TradeLine> out;
    out.reserve(lines.size());
    for (const auto& w : lines) {
        TradeLine l;
        l.number = number;
        l.productCode = w.productCode;
        l.productName = w.productName;
        l.model = w.model;
        l.colour = w.colour;
        l.unit = w.unit;
        l.price = w.price;
        l.discountRate = w.discountRate;
        l.quantity = sign < 0 ? -w.quantity : w.quantity;
        l.amount = sign < 0 ? -w.amount : w.amount;
        out.push_back(l);
    }
    return out;
}
