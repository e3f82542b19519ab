#pragma once
#include <QString>
#include <optional>

#include "relations/relationsside.h"

namespace db {
class Connection;
}

// What the relationship windows write: the party's remark, its contact log and its contracts, one
// transaction each. Table and column names come from the side; every value is bound.
namespace relationbook {

struct Contract {
    QString name, handler, party, content;   // trimmed by the caller
};
// A new contract dated today (date only); its key. A party not on file is refused with db::Error.
qint64 InsertContract(db::Connection& c, const RelationsSide& side, const Contract& k);
// Name, handler and content of a stored contract; its date and party stay.
void UpdateContract(db::Connection& c, const RelationsSide& side, qint64 id, const Contract& k);
void DeleteContract(db::Connection& c, const RelationsSide& side, qint64 id);
// The stored row: name, handler, party and content; nothing when the key is gone.
std::optional<Contract> ReadContract(db::Connection& c, const RelationsSide& side, qint64 id);

struct LogEntry {
    QString date, content, handler;
};
// A new log row; a party not on file is refused with db::Error.
void InsertLogEntry(db::Connection& c, const RelationsSide& side, const QString& party, const LogEntry& e);
// Date, content and handler of the row; its party stays.
void UpdateLogEntry(db::Connection& c, const RelationsSide& side, qint64 id, const LogEntry& e);
void DeleteLogEntry(db::Connection& c, const RelationsSide& side, qint64 id);

// The remark on every party row of the name; false (nothing written) when no row carries it.
bool SaveRemark(db::Connection& c, const RelationsSide& side, const QString& party, const QString& remark);

// The salesperson log in 员工日志: a new row under the name; a changed row keeps its name.
struct EmployeeLogEntry {
    QString date, content;
};
void InsertEmployeeLog(db::Connection& c, const QString& employee, const EmployeeLogEntry& e);
void UpdateEmployeeLog(db::Connection& c, qint64 id, const EmployeeLogEntry& e);
void DeleteEmployeeLog(db::Connection& c, qint64 id);
// The remark on every employee row of the name; false (nothing written) when no row carries it.
bool SaveEmployeeRemark(db::Connection& c, const QString& employee, const QString& remark);

}  // namespace relationbook
