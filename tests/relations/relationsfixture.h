/*
 * Common ground for tests that open windows by command and check the rows behind them. SetUp
 * prepares the database, the openers and the operator that app::runCommand relies on, and TearDown
 * clears the operator before the database goes. In between, tests seed contracts, read values back
 * and script the modal windows.
 */
#pragma once
#include <gtest/gtest.h>

#include <QDate>
#include <QStyle>
#include <QString>
#include <functional>

#include "app/checkright.h"
#include "app/openers.h"
#include "app/session.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/datagrid.h"

// The relationship windows' tests: the super user logged in, every opener registered, and contracts
// written with their date as the table holds them.
class RelationsTest : public harness::SchemaDbTest {
protected:
    void SetUp() override {
        // Must come first: addEmployee below needs the connection the base fixture sets up.
        harness::SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
        for (const char* e : {"张三", "李四", "王五"}) partytest::addEmployee(conn(), e);
    }
    void TearDown() override {
        // The operator is set through a free function, not held in the fixture, so it is cleared
        // here to keep it from reaching the next test.
        app::setCurrentOperator(QString());
        harness::SchemaDbTest::TearDown();
    }

    // Table and column names cannot be bound as parameters, so they are put into the SQL text;
    // pass fixed names only. The values are bound.
    qint64 addContract(const QString& table, const QString& partyColumn, const QString& date, const QString& name,
                       const QString& handler, const QString& party, const QString& content = {}) {
        return partytest::addRow(conn(),
                                 QStringLiteral("insert into [%1] ([签订时间],[合同名称],[经办人],[%2],[合同内容]) "
                                                "values(:d,:n,:h,:p,:k)").arg(table, partyColumn),
                                 {{"d", date}, {"n", name}, {"h", handler}, {"p", party}, {"k", content}});
    }
    qint64 addSupplierContract(const QString& date, const QString& name, const QString& handler, const QString& party,
                               const QString& content = {}) {
        return addContract("供货商合同", "供货商名称", date, name, handler, party, content);
    }
    qint64 addCustomerContract(const QString& date, const QString& name, const QString& handler, const QString& party,
                               const QString& content = {}) {
        return addContract("客户合同", "客户名称", date, name, handler, party, content);
    }
    int count(const QString& sql, const db::Params& p = {}) { return partytest::count(conn(), sql, p); }
    QString text(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toString(); }
    static QString today() { return QDate::currentDate().toString("yyyy-MM-dd"); }
    // A cell of the column shows the text whole: the text's advance and the cell's margins fit.
    static void showsWhole(ui::DataGrid* g, const QString& column, const QString& text) {
        // The style's margin plus one pixel on both sides, and one more: a margin of 2 gives 2 ×
        // (2 + 1) + 1 = 7, so a text 60 wide needs a column of at least 67.
        const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
        EXPECT_GE(g->columnWidth(column), g->fontMetrics().horizontalAdvance(text) + margins) << text.toStdString();
    }

    // Handlers and expected messages are queued here before the call that triggers them.
    ScriptedUi ui;
};
