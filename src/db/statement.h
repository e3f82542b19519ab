#pragma once
#include <QString>
#include <QVariant>
#include <vector>

#include "db/connection.h"

struct sqlite3_stmt;

namespace db {

// A prepared statement: bind by name or position, step, read columns. Owned by its Connection's cache.
// A name is resolved to its position once per statement and remembered.
class Statement {
public:
    Statement(sqlite3* db, const QString& sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    void reset();                                  // clears bindings too
    void bind(const QString& name, const QVariant& v);
    void bind(int position, const QVariant& v);    // 1-based, as the engine counts
    void bindAll(const Params& params);
    int parameterIndex(const QString& name);       // 0 when the text has no such parameter
    bool step();                                   // true while a row is ready
    int columnCount() const;
    QString columnName(int i) const;
    QString originTable(int i) const;              // base table of a result column, empty for expressions
    QString originColumn(int i) const;
    QVariant value(int i) const;
    sqlite3_stmt* handle() const { return st_; }
    const QString& sql() const { return sql_; }
    const QByteArray& utf8() const { return utf8_; }   // the text as the engine was given it
    // The connection whose pending reads finish before this statement first steps, when it writes.
    void setOwner(Connection* c) { owner_ = c; }

private:
    int resolve(const QString& name);

    sqlite3* db_;
    sqlite3_stmt* st_ = nullptr;
    QString sql_;
    QByteArray utf8_;
    std::vector<std::pair<QString, int>> names_;   // names met so far and their positions
    size_t hint_ = 0;                              // where the next name usually is: callers bind in one order
    QByteArray text_;                              // reused encoding buffer for text values
    Connection* owner_ = nullptr;
    bool writes_ = false;                          // the engine does not call it read-only
};

}  // namespace db
