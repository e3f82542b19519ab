#pragma once
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "db/error.h"

struct sqlite3;

namespace db {

// Named parameters, bound by name (":spbh" is bound by "spbh"); an unbound parameter is null.
using Params = std::vector<std::pair<QString, QVariant>>;

class Statement;

// One SQLCipher database file opened with its key. A connection belongs to one thread at a time.
class Connection {
public:
    Connection();
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing file and proves the key by reading the schema. Throws db::Error on a missing
    // file (never creating one), a wrong or empty key or a file that is not a database.
    void open(const QString& path, const QString& key);
    // Makes a new encrypted file (refuses an existing one) and leaves it open.
    void create(const QString& path, const QString& key);
    void close();
    bool isOpen() const;
    QString path() const;

    // One statement with named parameters.
    void exec(const QString& sql, const Params& params = {});
    // Several statements separated by semicolons, no parameters (schema scripts).
    void execScript(const QString& sql);
    // First column of the first row, or an invalid QVariant when there is no row (a NULL value is a
    // valid QVariant holding nullptr, so isNull() is true for both).
    QVariant scalar(const QString& sql, const Params& params = {});

    qint64 lastInsertId() const;
    int changes() const;

    // Plain transaction control. A begin() inside an open transaction joins it: its commit() only
    // leaves the nesting level, its rollback() marks the whole transaction failed, so the outermost
    // commit() rolls everything back and throws db::Error. Partial rollback only through a Savepoint.
    void begin();
    void commit();
    void rollback();
    bool inTransaction() const;
    // True once an inner level has rolled back: the transaction can only end in a rollback.
    bool rollbackOnly() const;
    int transactionDepth() const;   // levels open: 0 outside a transaction

    // Named savepoints inside an open transaction (a db::Savepoint begins one when none is open); `name`
    // is a plain identifier chosen by the program. rollbackToSavepoint() undoes everything since the
    // savepoint, including the failure of any level joined after it, and leaves the savepoint open.
    void savepoint(const QString& name);
    void releaseSavepoint(const QString& name);
    void rollbackToSavepoint(const QString& name);

    // Copies the open database into the new file `target` (refused when it exists), encrypted with `key`
    // and the same page settings. The whole copy is read in one read transaction, so it is the database
    // as it stood at one moment, whatever other connections commit meanwhile. When the write-ahead log
    // can be emptied first, the file's own encrypted pages are copied as they are (as fast as a file
    // copy: no checkpoint can touch the file while the read lasts); otherwise, or when `key` is not the
    // file's key, the engine's online backup re-encrypts page by page. Refused inside a transaction of
    // this connection (its uncommitted rows would be copied). A copy that fails part-way is removed.
    // Throws db::Error.
    void backupTo(const QString& target, const QString& key);

    // A prepared statement kept for reuse, keyed by its text.
    Statement& prepare(const QString& sql);
    // The same for a text the program holds as UTF-8 (a literal): found again by its address, after a
    // check of its bytes, without building a QString each time.
    Statement& prepare(const char* sql);

    sqlite3* handle() const;

    // A select kept open between steps of the event loop (a dataset reading its rows in steps) is
    // registered under its owner. The connection has every such read finish before anything that writes,
    // begins or ends a transaction, or closes the connection: no read statement stays open across a
    // write of its own connection. `finish` reads the rest and removes its registration.
    void addPendingRead(const void* owner, std::function<void()> finish);
    void removePendingRead(const void* owner);
    void finishPendingReads();

    // ---- one row and one statement through the statement cache (the reused statement is left reset)
    //   if (const auto row = c.readRow("select [数量] from [商品库存] where [商品编号]=:spbh", {{"spbh", code}}))
    //       stock = (*row)[0].toDouble();
    //   c.execute("update [商品信息] set [禁用]='是' where [商品编号]=:spbh", {{"spbh", code}});
    // The first row of a select, or nothing when there is none.
    std::optional<std::vector<QVariant>> readRow(const QString& sql, const Params& params = {});
    // Runs a statement (like exec); returns the number of rows it changed.
    int execute(const QString& sql, const Params& params = {});
    // The same for texts written in the program, found in the statement cache by address.
    std::optional<std::vector<QVariant>> readRow(const char* sql, const Params& params = {});
    int execute(const char* sql, const Params& params = {});

private:
    int executeOf(Statement& st, const Params& params);
    struct Impl;
    std::unique_ptr<Impl> d;
};

// Rolls back unless committed. Inside an outer transaction it joins that one: leaving without commit
// (an error) marks the outer one for rollback, so a business action is written whole or not at all.
class Transaction {
public:
    explicit Transaction(Connection& c);
    ~Transaction();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;
    void commit();

private:
    Connection& c_;
    int level_ = 0;
    bool done_ = false;
};

// A savepoint by name, for a caller that means to catch an error and carry on inside its transaction:
// leaving without release() undoes what was written since (and clears the failure of any inner
// Transaction), so the outer transaction can still commit.
//
//   db::Savepoint sp(c, "optional_step");
//   try { optionalStep(c); sp.release(); } catch (const db::Error&) { /* the outer goes on */ }
class Savepoint {
public:
    Savepoint(Connection& c, const QString& name);
    ~Savepoint();
    Savepoint(const Savepoint&) = delete;
    Savepoint& operator=(const Savepoint&) = delete;
    void release();

private:
    Connection& c_;
    QString name_;
    int level_ = 0;
    bool done_ = false;
};

}  // namespace db
