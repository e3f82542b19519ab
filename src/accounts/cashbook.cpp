/*
 * Reads and writes accounts, their movements, expense and income entries and transfers through SQL
 * on the connection it is given, keeping no state of its own. An account's balance is stored in
 * 帐户信息 beside the rows that make it up, so a write has to change both. AddAccount and
 * ChangeAccount set the two directly. Later movements go through PostOwnMovement to
 * PostCashMovement, and PostExpenseIncome and PostTransfer wrap that call in a transaction with
 * their other writes. AccountOpeningState tells a caller whether ChangeAccount or DeleteAccount
 * may be used.
 */
#include "accounts/cashbook.h"

#include "data/money.h"
#include "data/posting.h"
#include "db/statement.h"

namespace cashbook {

namespace {

// Writes the row alone; the caller must set the balance in the same transaction. The document
// number and the party are stored as empty text.
void insertMovement(db::Connection& c, const QString& date, const QString& account, const QString& kind,
                    double amount, const QString& handler, const QString& remark) {
    c.execute(QStringLiteral("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],"
                             "[供货商/客户],[备注]) values(:rq,'',:kmmc,:djlx,:je,:jbr,'',:bz)"),
              {{"rq", date}, {"kmmc", account}, {"djlx", kind}, {"je", amount}, {"jbr", handler}, {"bz", remark}});
}

}  // namespace

bool AccountExists(db::Connection& c, const QString& name) {
    return c.readRow(QStringLiteral("select [编号] from [帐户信息] where [现金及银行]=:xjyh"), {{"xjyh", name}})
        .has_value();
}

double AccountBalance(db::Connection& c, const QString& name) {
    const auto row = c.readRow(QStringLiteral("select [累计余额] from [帐户信息] where [现金及银行]=:xjyh"),
                               {{"xjyh", name}});
    return row ? (*row)[0].toDouble() : 0.0;
}

OpeningState AccountOpeningState(db::Connection& c, const QString& name) {
    db::Statement& s =
        c.prepare(QStringLiteral("select [单据类型],[金额] from [现金银行明细] where [科目名称]=:kmmc"));
    // The statement is held by reference, so it is reset before new values are bound, and again
    // after the loop, which may stop halfway through the rows.
    s.reset();
    s.bindAll({{"kmmc", name}});
    int openingRows = 0;
    bool other = false;
    double opening = 0;
    while (s.step()) {
        if (s.value(0).toString() != kOpeningKind) {
            other = true;
            break;
        }
        ++openingRows;
        opening = MoneyAdd(opening, s.value(1).toDouble());
    }
    s.reset();
    // Tested before the balance, because the loop broke off early and `opening` may hold only part
    // of the sum.
    if (other) return OpeningState::HasMovements;
    // Opening rows of 100 and 50 match a balance of 150, while a balance of 170 is unexplained. An
    // unknown account reads as 0.
    if (money::Decimal::fromDouble(AccountBalance(c, name)) != money::Decimal::fromDouble(opening))
        return OpeningState::BalanceUnexplained;
    return openingRows == 0 ? OpeningState::NoOpeningRow : OpeningState::OnlyItsOpening;
}

void AddAccount(db::Connection& c, const QString& name, double amount, const QString& remark, const QString& date) {
    db::Transaction t(c);
    c.execute(QStringLiteral("insert into [帐户信息] ([现金及银行],[累计余额],[备注]) values(:xjyh,:ljye,:bz)"),
              {{"xjyh", name}, {"ljye", amount}, {"bz", remark}});
    insertMovement(c, date, name, kOpeningKind, amount, QString(), remark);
    t.commit();
}

// The balance is overwritten, not adjusted, which is right only for an account in state
// OnlyItsOpening. The account is found by id but its opening rows by `name`, so both must denote
// the same account.
void ChangeAccount(db::Connection& c, qint64 id, const QString& name, double amount, const QString& remark) {
    db::Transaction t(c);
    c.execute(QStringLiteral("update [帐户信息] set [现金及银行]=:xjyh,[累计余额]=:ljye,[备注]=:bz where [编号]=:bh"),
              {{"xjyh", name}, {"ljye", amount}, {"bz", remark}, {"bh", id}});
    c.execute(QStringLiteral("update [现金银行明细] set [金额]=:je where [科目名称]=:kmmc and [单据类型]=:qc"),
              {{"je", amount}, {"kmmc", name}, {"qc", kOpeningKind}});
    t.commit();
}

// Removes opening rows only, so it relies on the account having no other movements.
void DeleteAccount(db::Connection& c, const QString& name) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [现金银行明细] where [科目名称]=:kmmc and [单据类型]=:qc"),
              {{"kmmc", name}, {"qc", kOpeningKind}});
    c.execute(QStringLiteral("delete from [帐户信息] where [现金及银行]=:xjyh"), {{"xjyh", name}});
    t.commit();
}

void PostOwnMovement(db::Connection& c, const QString& account, const QString& kind, double amount,
                     const QString& handler, const QString& remark, const QString& date) {
    CashMovement m;
    m.date = date;
    m.account = account;
    m.kind = kind;
    m.amount = amount;
    m.handler = handler;
    m.remark = remark;
    PostCashMovement(c, m);
}

void PostExpenseIncome(db::Connection& c, const ExpenseIncomeEntry& e) {
    db::Transaction t(c);
    c.execute(QStringLiteral("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[帐户名称],[备注]) "
                             "values(:rq,:xmmc,:xmlx,:je,:jbr,:czy,:zhmc,:bz)"),
              {{"rq", e.date}, {"xmmc", e.item}, {"xmlx", e.kind}, {"je", e.amount}, {"jbr", e.handler},
               {"czy", e.operatorName}, {"zhmc", e.account}, {"bz", e.remark}});
    // A kind other than kExpenseEntry posts as income. The amount keeps its sign: -200 lowers the
    // balance by 200.
    PostOwnMovement(c, e.account, e.kind == kExpenseEntry ? kExpenseKind : kIncomeKind, e.amount, e.handler,
                    QStringLiteral("[名目:") + e.item + QStringLiteral("]"), e.date);
    t.commit();
}

void PostTransfer(db::Connection& c, const QString& from, const QString& to, double amount, const QString& handler,
                  const QString& remark, const QString& date) {
    db::Transaction t(c);
    // For an amount of 500 the rows are -500 and +500, so the two accounts together keep their
    // total.
    PostOwnMovement(c, from, kTransferOutKind, -amount, handler, remark, date);
    PostOwnMovement(c, to, kTransferInKind, amount, handler, remark, date);
    t.commit();
}

}  // namespace cashbook
