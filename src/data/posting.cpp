/*
 * Applies signed changes to stock quantities, party balances and cash accounts, each by reading
 * the current value and writing back the new sum. Two small helpers bind, step and reset a
 * prepared statement, and the posting functions do their reads and writes through them. Suppliers
 * and customers share one path, in which the kind picks the statements and the message for a
 * missing party. Each new value rests on the row just read, so the read and the write belong in
 * the same caller transaction.
 */
#include "data/posting.h"

#include "data/money.h"
#include "db/error.h"
#include "db/statement.h"

namespace posting {

namespace {

// Returns the first row only, or nullopt when there is none. The values are copied out before the
// reset, since the row is no longer readable after it.
std::optional<std::vector<QVariant>> readRowOf(db::Connection& c, db::Statement& st, const db::Params& params) {
    st.bindAll(params);
    std::optional<std::vector<QVariant>> row;
    if (st.step()) {
        row.emplace();
        const int n = st.columnCount();
        row->reserve(size_t(n));
        for (int i = 0; i < n; ++i) row->push_back(st.value(i));
    }
    st.reset();
    return row;
}

int runOf(db::Connection& c, db::Statement& st, const db::Params& params) {
    st.bindAll(params);
    st.step();
    const int changed = c.changes();
    st.reset();
    return changed;
}

}  // namespace

std::optional<std::vector<QVariant>> readRow(db::Connection& c, const QString& sql, const db::Params& params) {
    return readRowOf(c, c.prepare(sql), params);
}

int run(db::Connection& c, const QString& sql, const db::Params& params) { return runOf(c, c.prepare(sql), params); }

std::optional<std::vector<QVariant>> readRow(db::Connection& c, const char* sql, const db::Params& params) {
    return readRowOf(c, c.prepare(sql), params);
}

int run(db::Connection& c, const char* sql, const db::Params& params) { return runOf(c, c.prepare(sql), params); }

}  // namespace posting

using posting::readRow;
using posting::run;

namespace {

struct PartyTable {
    QString selectSql, updateSql, nameParam, missingText;
};

// Both update statements name the new balance :yfje, so AdjustPartyBalance binds either one alike;
// only the name parameter differs.
const PartyTable& partyTable(PartyKind kind) {
    static const PartyTable supplier{"select [我方应付金额] from [供货商] where [供货商名称]=:ghsmc",
                                     "update [供货商] set [我方应付金额]=:yfje where [供货商名称]=:ghsmc", "ghsmc",
                                     QStringLiteral("供货商“%1”不存在，单据不能过帐！")};
    static const PartyTable customer{"select [我方应收金额] from [客户] where [客户名称]=:khmc",
                                     "update [客户] set [我方应收金额]=:yfje where [客户名称]=:khmc", "khmc",
                                     QStringLiteral("客户“%1”不存在，单据不能过帐！")};
    return kind == PartyKind::Supplier ? supplier : customer;
}

std::vector<QVariant> requirePartyRow(db::Connection& c, PartyKind kind, const QString& party) {
    const auto& t = partyTable(kind);
    auto row = readRow(c, t.selectSql, {{t.nameParam, party}});
    if (!row) throw db::Error(t.missingText.arg(party));
    return *row;
}

}  // namespace

void PostStockChange(db::Connection& c, const QString& productCode, const QString& warehouse, double quantity,
                     double price) {
    const auto row = readRow(c, "select [数量] from [商品库存] where [商品编号]=:spbh and [收货仓库]=:shck",
                             {{"spbh", productCode}, {"shck", warehouse}});
    // An existing row keeps its 单价 and `price` is ignored: 数量 10 with a quantity of -3 becomes 7.
    // Without a row, the same -3 is inserted as it is, so 数量 can start negative.
    if (row) {
        run(c, "update [商品库存] set [数量]=:sl where [商品编号]=:spbh and [收货仓库]=:shck",
            {{"sl", MoneyAdd((*row)[0].toDouble(), quantity)}, {"spbh", productCode}, {"shck", warehouse}});
    } else {
        run(c,
            "insert into [商品库存] ([商品编号],[收货仓库],[期初库存],[数量],[单价]) "
            "values(:spbh,:shck,:qckc,:sl,:dj)",
            {{"spbh", productCode}, {"shck", warehouse}, {"qckc", 0.0}, {"sl", quantity}, {"dj", price}});
    }
}

void RequireParty(db::Connection& c, PartyKind kind, const QString& party) { requirePartyRow(c, kind, party); }

void AdjustPartyBalance(db::Connection& c, PartyKind kind, const QString& party, double amount) {
    // A zero amount returns before the lookup, so a missing party goes unnoticed here; callers
    // that must know use RequireParty.
    if (amount == 0) return;
    const auto& t = partyTable(kind);
    const double balance = requirePartyRow(c, kind, party)[0].toDouble();
    run(c, t.updateSql, {{"yfje", MoneyAdd(balance, amount)}, {t.nameParam, party}});
}

void PostCashMovement(db::Connection& c, const CashMovement& m) {
    if (m.amount == 0) return;
    // The account is read first, so a missing one stops the posting before the movement is written.
    const auto account = readRow(c, "select [累计余额] from [帐户信息] where [现金及银行]=:xjyh", {{"xjyh", m.account}});
    if (!account) throw db::Error(QStringLiteral("帐户“%1”不存在，单据不能过帐！").arg(m.account));
    // Keeps the movement row and the account balance together: neither stays without the other.
    db::Transaction t(c);
    run(c,
        "insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
        "values(:rq,:djh,:kmmc,:djlx,:je,:jbr,:khmc,:bz)",
        {{"rq", m.date}, {"djh", m.number}, {"kmmc", m.account}, {"djlx", m.kind}, {"je", m.amount},
         {"jbr", m.handler}, {"khmc", m.party}, {"bz", m.remark}});
    run(c, "update [帐户信息] set [累计余额]=:ljye where [现金及银行]=:xjyh",
        {{"ljye", MoneyAdd((*account)[0].toDouble(), m.amount)}, {"xjyh", m.account}});
    t.commit();
}
