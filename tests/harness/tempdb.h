#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <memory>
#include <ostream>

#include "db/connection.h"

// Failure messages show Qt values as text, not as arrays of 2-byte objects.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QVariant& v, std::ostream* os) {
    *os << "QVariant(" << v.typeName() << ", " << v.toString().toStdString() << ")";
}

namespace harness {

// A fresh temporary folder with a fresh encrypted database file in it, made from the given SQL script
// and left open. Everything is removed when the object goes.
class TempDb {
public:
    explicit TempDb(const QString& schemaSql = {}, const QString& fileName = QStringLiteral("test.vkd"));
    ~TempDb();
    TempDb(const TempDb&) = delete;
    TempDb& operator=(const TempDb&) = delete;

    db::Connection& connection() { return conn_; }
    QString folder() const { return dir_.path(); }
    QString path() const { return path_; }
    QString key() const { return key_; }          // random for each database
    QString filePath(const QString& name) const { return dir_.filePath(name); }
    QString notADatabase(const QString& name) const;   // 8 KiB of junk by that name in the folder; its path
    void reopen();                                // close and open again with the same key

private:
    QTemporaryDir dir_;
    QString path_;
    QString key_;
    db::Connection conn_;
};

// Fixture: each test gets its own TempDb made from schema().
class TempDbTest : public ::testing::Test {
protected:
    virtual QString schema() const { return {}; }
    void SetUp() override { tmp_ = std::make_unique<TempDb>(schema()); }
    void TearDown() override { tmp_.reset(); }

    TempDb& tmp() { return *tmp_; }
    db::Connection& conn() { return tmp_->connection(); }

private:
    std::unique_ptr<TempDb> tmp_;
};

}  // namespace harness
