// The data module: its connection to the program folder's database and the frame's own datasets.

#include <gtest/gtest.h>

#include <QFile>

#include "data/korvexsDM.h"
#include "db/error.h"
#include "platform/settings.h"
#include "harness/schemadb.h"

namespace {

// Adds an operator together with a single row of rights. The category is fixed and only the
// function name varies, so a lookup for another function finds no row for this operator.
void addOperatorWithRight(db::Connection& c, const QString& name, const QString& function, bool right) {
    c.exec("insert into [操作人员] ([操作人员],[操作密码]) values(:zyxm,'')", {{"zyxm", name}});
    c.exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) values(:czry,'进货管理',:gnmc,:czqx)",
           {{"czry", name}, {"gnmc", function}, {"czqx", right}});
}

}  // namespace

TEST_F(SchemaDbTest, ModuleIsConnectedToTheProgramFoldersDatabase) {
    EXPECT_TRUE(dm().isConnected());
    EXPECT_EQ(TkorvexsDMForm::databasePath(), schemaDb().databasePath());
    EXPECT_EQ(dm().mainADOC.path(), schemaDb().databasePath());
    // The fixture's module is the global one, so what a test does through dm() is seen by code
    // that calls korvexsDMForm().
    EXPECT_EQ(&korvexsDMForm(), &dm());
}

TEST_F(SchemaDbTest, RightCheckQueryReadsTheRowOfOperatorAndFunction) {
    addOperatorWithRight(conn(), "李四", "采购进货", true);
    addOperatorWithRight(conn(), "王五", "采购进货", false);

    // Tells three outcomes apart: true, false, and a null value when there is no row. toBool()
    // alone would give false for both of the last two. The query is shared between calls, so one
    // left open is closed before it gets new parameters.
    auto right = [&](const QString& op, const QString& fn) -> QVariant {
        auto& q = dm().ADOQ_findgzqx;
        if (q.isOpen()) q.close();
        q.param("czry", op).param("gnmc", fn).open();
        return q.isEmpty() ? QVariant() : q.field("操作权限");
    };
    EXPECT_TRUE(right("李四", "采购进货").toBool());
    EXPECT_FALSE(right("王五", "采购进货").toBool());
    EXPECT_FALSE(right("王五", "采购进货").isNull());
    // No row: the check reads nothing, which counts as no right.
    EXPECT_TRUE(right("李四", "采购退货").isNull());
    // The super user has no row for this function either, so the query by itself does not grant
    // that right.
    EXPECT_TRUE(right("超级用户", "采购进货").isNull());
}

TEST_F(SchemaDbTest, OperatorDatasetsListOthersAndFindTheSuperUser) {
    addOperatorWithRight(conn(), "李四", "采购进货", true);

    dm().ADODS_gzry.open();
    // The database now holds two operators, the super user and the one just added, and the dataset
    // lists only the second.
    ASSERT_EQ(dm().ADODS_gzry.recordCount(), 1);
    EXPECT_EQ(dm().ADODS_gzry.fieldText("操作人员"), "李四");
    dm().ADODS_gzry.close();

    // A new operator may not take the super user's name.
    dm().ADOQ_findsamery.param("czry", "超级用户").open();
    EXPECT_EQ(dm().ADOQ_findsamery.recordCount(), 1);
    dm().ADOQ_findsamery.close();

    dm().ADODS_gzqx.open();
    EXPECT_EQ(dm().ADODS_gzqx.recordCount(), 46);
    EXPECT_EQ(dm().ADODS_gzqx.fieldNames(), (QStringList{"系统功能类别", "系统功能名称"}));
    dm().ADODS_gzqx.close();
}

TEST_F(SchemaDbTest, SharedStatementCarriesNoParameterIntoItsNextUse) {
    // One statement object serves many callers, each setting its own text. Parameters must
    // therefore end with the text they were given for, and setSql() is the point where they are
    // dropped.
    auto& q = dm().ADOQ_change;
    q.close();
    q.setSql("select * from [操作人员] where [操作人员]=:czry");
    q.param("czry", "超级用户").open();
    EXPECT_EQ(q.recordCount(), 1);

    // Same text set again: the earlier value must not answer for the unset parameter.
    q.close();
    q.setSql("select * from [操作人员] where [操作人员]=:czry");
    // Opened with its parameter unset, the query raises no error and matches no row.
    q.open();
    EXPECT_EQ(q.recordCount(), 0);

    // A statement, then a select with parameters of its own.
    q.close();
    q.setSql("update [用户信息] set [用户名称]=:yhmc,[联系电话]=:lxdh");
    q.param("yhmc", "岚禾商贸").param("lxdh", "123").execSql();
    q.close();
    q.setSql("select [用户名称] from [用户信息] where [联系电话]=:lxdh or [用户名称]=:yhmc");
    // Only one of the two parameters is given. The name finds the row through the `or`, while the
    // unset phone number matches nothing.
    q.param("yhmc", "岚禾商贸").open();
    EXPECT_EQ(q.fieldText("用户名称"), "岚禾商贸");
    q.close();
    q.setSql("select [用户名称] from [用户信息] where [联系电话]=:lxdh");
    // The update stored 123 as the phone number, so a value left over from it would find the row
    // here.
    q.open();
    EXPECT_TRUE(q.isEmpty()) << "lxdh of the update leaked into the select";
}

TEST_F(SchemaDbTest, ListDatasetReadsWhateverTextItIsGiven) {
    auto& l = dm().ADODS_list;
    l.setSql("select [仓库名称] from [仓库]");
    l.open();
    QStringList names;
    for (l.first(); !l.eof(); l.next()) names << l.fieldText("仓库名称");
    l.close();
    EXPECT_EQ(names, QStringList{"主仓库"});

    l.setSql("select * from [用户信息]");
    l.open();
    EXPECT_EQ(l.recordCount(), 1);
    // The field list follows the new text: a column of the earlier select is no longer known.
    EXPECT_EQ(l.fieldIndex("仓库名称"), -1);
    l.close();
}

TEST_F(SchemaDbTest, RightsEditorQueryWritesTogglesOnlyWhenApplied) {
    addOperatorWithRight(conn(), "李四", "采购进货", false);
    auto& q = dm().ADOQ_czqx;
    q.param("czry", "李四").open();
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldNames(), (QStringList{"操作人员", "系统功能类别", "系统功能名称", "操作权限"}));

    // post() ends the edit inside the dataset only. The row stays pending until applyUpdates()
    // writes the batch, so a caller that closes the editor after post() must not take the change
    // as stored.
    q.edit();
    q.setField("操作权限", true);
    q.post();
    // Reads the table by a statement of its own, because the dataset would show its own unwritten
    // value.
    auto stored = [&] {
        return conn().scalar("select [操作权限] from [工作人员操作权限] where [操作人员]='李四'").toBool();
    };
    EXPECT_FALSE(stored()) << "a toggle reached the database before the batch was written";
    EXPECT_TRUE(q.hasPendingUpdates());
    q.applyUpdates();
    EXPECT_TRUE(stored());
    q.close();
}

TEST_F(SchemaDbTest, DisconnectAndReconnect) {
    dm().disconnect();
    EXPECT_FALSE(dm().isConnected());
    EXPECT_THROW(conn().scalar("select count(*) from [仓库]"), db::Error);

    dm().reconnect();
    EXPECT_TRUE(dm().isConnected());
    // The module's datasets work again after a reconnect without being bound to the connection
    // anew.
    dm().ADOQ_change.setSql("select count(*) as n from [仓库]");
    dm().ADOQ_change.open();
    EXPECT_EQ(dm().ADOQ_change.field("n").toInt(), 1);
    dm().ADOQ_change.close();

    // Reconnecting an open module works too, as restore and compaction do.
    dm().reconnect();
    EXPECT_EQ(conn().scalar("select count(*) from [客户]").toInt(), 1);
}

TEST_F(SchemaDbTest, ConnectRefusesAWrongOrMissingPassword) {
    dm().disconnect();
    // The setting is read again at each connect(), so changing it between attempts is enough and
    // the module need not be rebuilt.
    platform::writeInstallationSetting("DatabasePassword", "not-the-password");
    EXPECT_THROW(dm().connect(), db::Error);
    EXPECT_FALSE(dm().isConnected());

    platform::writeInstallationSetting("DatabasePassword", "");
    // Written out instead of using EXPECT_THROW because the text matters too: it has to name the
    // setting the operator must fill in.
    try {
        dm().connect();
        ADD_FAILURE() << "connected without a password";
    } catch (const db::Error& e) {
        EXPECT_TRUE(e.text().contains("DatabasePassword")) << e.what();
    }
    EXPECT_FALSE(dm().isConnected());

    // Failed attempts must leave the module able to connect once the setting is right.
    platform::writeInstallationSetting("DatabasePassword", harness::kTestDatabasePassword);
    EXPECT_NO_THROW(dm().connect());
}

TEST_F(SchemaDbTest, ConnectRefusesAMissingFileWithoutMakingOne) {
    dm().disconnect();
    // Renamed within its folder, so that only the file is missing. A database library may create
    // an empty file when told to open one that is not there, hence the check that none has
    // appeared.
    ASSERT_TRUE(QFile::rename(schemaDb().databasePath(), schemaDb().databasePath() + ".moved"));
    EXPECT_THROW(dm().connect(), db::Error);
    EXPECT_FALSE(QFile::exists(schemaDb().databasePath()));
}

TEST_F(SchemaDbTest, ResetGivesAFreshModule) {
    dm().ADODS_list.setSql("select * from [仓库]");
    // The module has to be fetched again after a reset. The new one starts unconnected and without
    // the list text set above, and connect() must be called before it is used.
    resetKorvexsDMForm();
    TkorvexsDMForm& fresh = korvexsDMForm();
    EXPECT_FALSE(fresh.isConnected());
    EXPECT_TRUE(fresh.ADODS_list.sql().isEmpty());
    // A dataset still tied to the earlier module's connection would not follow this module's
    // connect().
    EXPECT_EQ(fresh.ADOQ_findgzqx.connection(), &fresh.mainADOC);
    fresh.connect();
    EXPECT_TRUE(fresh.isConnected());
}
