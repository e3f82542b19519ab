#pragma once
#include <QString>
#include <QVariant>

#include "db/connection.h"

struct sqlite3_stmt;

namespace db {

// A prepared statement: bind by name, step, read columns. Owned by its Connection's cache.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void reset();                                  // clears bindings too
    void bind(const QString& name, const QVariant& v);
    void bindAll(const Params& params);
    bool step();                                   // true while a row is ready
    int columnCount() const;
    QString columnName(int i) const;
    QString originTable(int i) const;              // base table of a result column, empty for expressions
    QString originColumn(int i) const;
    QVariant value(int i) const;
    sqlite3_stmt* handle() const { return st_; }
    const QString& sql() const { return sql_; }

private:
    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
};

}  // namespace db
