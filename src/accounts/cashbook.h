#pragma once
#include <QString>

#include "db/connection.h"

// The writes of the cash and bank windows, each one transaction: an account with its opening row, its
// change and deletion, money taken out or put in, a transfer. Each keeps the account's 累计余额 equal to
// the sum of its movements. A failure throws db::Error and leaves every table as it was.
namespace cashbook {

inline const QString kOpeningKind = QStringLiteral("期初金额");
inline const QString kCashOutKind = QStringLiteral("现金银行付款");
inline const QString kCashInKind = QStringLiteral("现金银行收款");
inline const QString kTransferOutKind = QStringLiteral("现金银行转帐出款");
inline const QString kTransferInKind = QStringLiteral("现金银行转帐入款");

bool AccountExists(db::Connection& c, const QString& name);
// The account's 累计余额; 0 when there is no such account.
double AccountBalance(db::Connection& c, const QString& name);

// What an account's movements say about changing its opening or deleting it. Only OnlyItsOpening allows
// both; NoOpeningRow (no rows at all, balance 0: the cleanup took its opening row) allows a deletion only,
// since a changed amount would have no row to stand on. The data cleanup empties the movements and keeps
// the balance, so an account that had business before it is BalanceUnexplained, fixed from then on.
enum class OpeningState {
    OnlyItsOpening,       // nothing but its opening row, whose amount is the balance
    HasMovements,         // a movement other than the opening
    BalanceUnexplained,   // only opening rows, but a balance they do not make
    NoOpeningRow,         // no rows and a balance of 0
};
OpeningState AccountOpeningState(db::Connection& c, const QString& name);

// A new account with its opening row dated `date` (written for 0 too).
void AddAccount(db::Connection& c, const QString& name, double amount, const QString& remark, const QString& date);
// The opening amount and remark of account `id`: the balance and the 金额 of its opening rows.
void ChangeAccount(db::Connection& c, qint64 id, const QString& name, double amount, const QString& remark);
// The account with its opening rows.
void DeleteAccount(db::Connection& c, const QString& name);

// One movement of `kind` with the signed `amount`, dated `date`, and the balance changed by it.
void PostOwnMovement(db::Connection& c, const QString& account, const QString& kind, double amount,
                     const QString& handler, const QString& remark, const QString& date);
// An expense or income entry as its dialog saves it; `amount` is signed (an expense negative).
struct ExpenseIncomeEntry {
    QString date;       // "yyyy-mm-dd"
    QString item;       // the item type's name
    QString kind;       // kExpenseEntry or kIncomeEntry
    double amount = 0;
    QString handler;
    QString operatorName;
    QString account;
    QString remark;
};
inline const QString kExpenseEntry = QStringLiteral("费用");
inline const QString kIncomeEntry = QStringLiteral("收入");
inline const QString kExpenseKind = QStringLiteral("费用付款");
inline const QString kIncomeKind = QStringLiteral("收入收款");

// The entry in 费用收入 with its movement ("[名目:" item "]") on the account and the account's balance:
// all three or nothing. Throws db::Error when the account does not exist.
void PostExpenseIncome(db::Connection& c, const ExpenseIncomeEntry& e);

// `amount` out of `from` and into `to`: both rows and both balances, or nothing.
void PostTransfer(db::Connection& c, const QString& from, const QString& to, double amount, const QString& handler,
                  const QString& remark, const QString& date);

}  // namespace cashbook
