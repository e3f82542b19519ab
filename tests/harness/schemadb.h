#pragma once
#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>
#include <memory>

#include "data/korvexsDM.h"
#include "db/connection.h"

namespace harness {

// The passwords every database made for tests carries.
inline const QString kTestDatabasePassword = QStringLiteral("test-database-password");
inline const QString kSuperUserPassword = QStringLiteral("super-test-password");

// A fresh program folder (installation.ini holding kTestDatabasePassword, data/marlo.vkd made from the
// schema, 超级用户 with kSuperUserPassword) with the data module connected to it and platform's program
// folder pointing there. The database is copied from one template made per test process.
//
// Going away: windows are destroyed (forms::reset), the data module is disconnected and dropped, the
// program folder is restored and the folder removed.
class SchemaDb {
public:
    SchemaDb();                       // throws db::Error when the database cannot be made or opened
    ~SchemaDb();
    SchemaDb(const SchemaDb&) = delete;
    SchemaDb& operator=(const SchemaDb&) = delete;

    QString programFolder() const { return dir_.path(); }
    QString databasePath() const;
    TkorvexsDMForm& dm() { return korvexsDMForm(); }
    db::Connection& connection() { return korvexsDMForm().mainADOC; }

private:
    QTemporaryDir dir_;
};

// Fixture: each test gets its own SchemaDb.
//
//   TEST_F(SchemaDbTest, ...) {
//       dm().ADOQ_change.setSql("select * from [仓库] where [仓库名称]=:ckmc");
//       dm().ADOQ_change.param("ckmc", "主仓库").open();
//       EXPECT_EQ(dm().ADOQ_change.recordCount(), 1);
//   }
class SchemaDbTest : public ::testing::Test {
protected:
    void SetUp() override { schemaDb_ = std::make_unique<SchemaDb>(); }
    void TearDown() override { schemaDb_.reset(); }

    TkorvexsDMForm& dm() { return korvexsDMForm(); }
    db::Connection& conn() { return korvexsDMForm().mainADOC; }
    SchemaDb& schemaDb() { return *schemaDb_; }
    QString programFolder() const { return schemaDb_->programFolder(); }

private:
    std::unique_ptr<SchemaDb> schemaDb_;
};

}  // namespace harness

using harness::SchemaDbTest;
