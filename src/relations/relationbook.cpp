/*
 * Writes remarks, contact logs, contracts and employee logs, and reads a single contract back.
 * Each write opens its own transaction and commits after its last statement, so a db::Error thrown
 * on the way leaves before the commit. Table and column names are put into the SQL text from the
 * side's constants, while what the user enters is bound as a parameter. New contracts and contact
 * log rows first check that the party exists; the remark functions learn of a missing name from
 * the count of changed rows.
 */
#include "relations/relationbook.h"

#include <QDate>

#include "db/connection.h"
#include "db/error.h"

namespace relationbook {

namespace {
// Year-first text with padded month and day sorts in date order even when compared as plain text.
QString today() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// A contract or log row names a party on file, as the remark does; `what` is the row refused.
void requireParty(db::Connection& c, const RelationsSide& side, const QString& party, const QString& what) {
    // Selecting the constant 1 asks only whether a row exists. For suppliers the text becomes a
    // select from 供货商 where 供货商名称 equals the name.
    if (!c.readRow(QStringLiteral("select 1 from [%1] where [%2]=:mc").arg(side.partyTable, side.partyColumn),
                   {{"mc", party}}))
        throw db::Error(QStringLiteral("%1“%2”不存在，%3未保存！").arg(side.partyTable, party, what));
}
}  // namespace

qint64 InsertContract(db::Connection& c, const RelationsSide& side, const Contract& k) {
    db::Transaction t(c);
    // Checked inside the transaction and before the insert, so a refusal throws with nothing
    // written.
    requireParty(c, side, k.party, QStringLiteral("合同"));
    c.execute(QStringLiteral("insert into [%1] ([签订时间],[合同名称],[经办人],[%2],[合同内容]) values(:d,:n,:h,:p,:k)")
                  .arg(side.contractTable, side.partyColumn),
              {{"d", today()}, {"n", k.name}, {"h", k.handler}, {"p", k.party}, {"k", k.content}});
    // Read straight after the insert on the same connection; another insert in between would
    // replace the value.
    const qint64 id = c.lastInsertId();
    t.commit();
    return id;
}

void UpdateContract(db::Connection& c, const RelationsSide& side, qint64 id, const Contract& k) {
    db::Transaction t(c);
    // A key that matches no row changes nothing and raises no error.
    c.execute(QStringLiteral("update [%1] set [合同名称]=:n,[经办人]=:h,[合同内容]=:k where [编号]=:bh").arg(side.contractTable),
              {{"n", k.name}, {"h", k.handler}, {"k", k.content}, {"bh", id}});
    t.commit();
}

void DeleteContract(db::Connection& c, const RelationsSide& side, qint64 id) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [%1] where [编号]=:bh").arg(side.contractTable), {{"bh", id}});
    t.commit();
}

std::optional<Contract> ReadContract(db::Connection& c, const RelationsSide& side, qint64 id) {
    // The columns stand in the order of the Contract fields, name, handler, party, content,
    // because the return statement fills them by position.
    const auto row = c.readRow(
        QStringLiteral("select [合同名称],[经办人],[%1],[合同内容] from [%2] where [编号]=:bh").arg(side.partyColumn, side.contractTable),
        {{"bh", id}});
    if (!row) return std::nullopt;
    return Contract{(*row)[0].toString(), (*row)[1].toString(), (*row)[2].toString(), (*row)[3].toString()};
}

void InsertLogEntry(db::Connection& c, const RelationsSide& side, const QString& party, const LogEntry& e) {
    db::Transaction t(c);
    requireParty(c, side, party, QStringLiteral("联系记录"));
    // The date is the caller's, unlike a contract's, which is stamped with today.
    c.execute(QStringLiteral("insert into [%1] ([%2],[联系时间],[联系内容],[经办人]) values(:p,:d,:k,:h)")
                  .arg(side.logTable, side.partyColumn),
              {{"p", party}, {"d", e.date}, {"k", e.content}, {"h", e.handler}});
    t.commit();
}

void UpdateLogEntry(db::Connection& c, const RelationsSide& side, qint64 id, const LogEntry& e) {
    db::Transaction t(c);
    c.execute(QStringLiteral("update [%1] set [联系时间]=:d,[联系内容]=:k,[经办人]=:h where [编号]=:bh").arg(side.logTable),
              {{"d", e.date}, {"k", e.content}, {"h", e.handler}, {"bh", id}});
    t.commit();
}

void DeleteLogEntry(db::Connection& c, const RelationsSide& side, qint64 id) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [%1] where [编号]=:bh").arg(side.logTable), {{"bh", id}});
    t.commit();
}

bool SaveRemark(db::Connection& c, const RelationsSide& side, const QString& party, const QString& remark) {
    db::Transaction t(c);
    // The update doubles as the existence test: two rows of the same name give 2 and so true, no
    // row gives 0 and so false.
    const int changed = c.execute(QStringLiteral("update [%1] set [备注信息]=:bzxx where [%2]=:mc").arg(side.partyTable, side.partyColumn),
                                  {{"bzxx", remark}, {"mc", party}});
    t.commit();
    return changed > 0;
}

void InsertEmployeeLog(db::Connection& c, const QString& employee, const EmployeeLogEntry& e) {
    db::Transaction t(c);
    // Unlike InsertLogEntry, this looks up no name first; the row goes in under the name passed.
    c.execute(QStringLiteral("insert into [员工日志] ([员工姓名],[日期],[内容]) values(:n,:d,:k)"),
              {{"n", employee}, {"d", e.date}, {"k", e.content}});
    t.commit();
}

void UpdateEmployeeLog(db::Connection& c, qint64 id, const EmployeeLogEntry& e) {
    db::Transaction t(c);
    c.execute(QStringLiteral("update [员工日志] set [日期]=:d,[内容]=:k where [编号]=:bh"),
              {{"d", e.date}, {"k", e.content}, {"bh", id}});
    t.commit();
}

void DeleteEmployeeLog(db::Connection& c, qint64 id) {
    db::Transaction t(c);
    c.execute(QStringLiteral("delete from [员工日志] where [编号]=:bh"), {{"bh", id}});
    t.commit();
}

bool SaveEmployeeRemark(db::Connection& c, const QString& employee, const QString& remark) {
    db::Transaction t(c);
    // TywyglForm::BitBtn5Click turns a count of 0 into its message that the salesperson does not
    // exist.
    const int changed = c.execute(QStringLiteral("update [员工信息] set [备注信息]=:bzxx where [员工姓名]=:xm"),
                                  {{"bzxx", remark}, {"xm", employee}});
    t.commit();
    return changed > 0;
}

}  // namespace relationbook
