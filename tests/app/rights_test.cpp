/*
 * Checks who may run which function, at three places: the CheckRight gate, the adding and deleting
 * of operators, and the modal editor that switches rights on and off. The tests share two tables,
 * [操作人员] with one row per operator and [工作人员操作权限] with one row per operator and function, and read
 * them with plain SQL to see what was really stored. An editor test queues its script with onModal
 * before OpenCzsz, because that call returns only once the window has closed. Inside the script
 * the datasets show pending toggles; after it, storedRight shows what reached the database.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/checkright.h"
#include "app/czsz.h"
#include "app/gzrysingle.h"
#include "app/session.h"
#include "data/passwordhash.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

namespace {

using harness::SchemaDbTest;

class RightsTest : public SchemaDbTest {
protected:
    // The current operator outlives a single test, so it is emptied here after the database is set
    // up and again in TearDown; a test that needs somebody logged in calls loginAs itself.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator(QString());
    }

    void TearDown() override {
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }
    void loginAs(const QString& name) { app::setCurrentOperator(name); }

    // Changes an existing row and inserts none. For an operator without rows it silently does
    // nothing, so AddOperator has to come first.
    void setRight(const QString& op, const QString& function, int on) {
        conn().exec("update [工作人员操作权限] set [操作权限]=:v where [操作人员]=:o and [系统功能名称]=:f",
                    {{"v", on}, {"o", op}, {"f", function}});
    }
    // Removes the row altogether, which is a different case from a stored 0: CheckRightCases wants
    // a refusal for both.
    void dropRight(const QString& op, const QString& function) {
        conn().exec("delete from [工作人员操作权限] where [操作人员]=:o and [系统功能名称]=:f",
                    {{"o", op}, {"f", function}});
    }
    // The stored right; -1 when the row is missing.
    int storedRight(const QString& op, const QString& function) {
        QVariant v = conn().scalar(
            "select [操作权限] from [工作人员操作权限] where [操作人员]=:o and [系统功能名称]=:f",
            {{"o", op}, {"f", function}});
        // An invalid QVariant would turn into 0 as well, so without this test a missing row would
        // look like a right that is off.
        return v.isValid() ? v.toInt() : -1;
    }
    int rightsRows(const QString& op) {
        return conn().scalar("select count(*) from [工作人员操作权限] where [操作人员]=:o", {{"o", op}}).toInt();
    }
    bool operatorExists(const QString& op) {
        return conn().scalar("select count(*) from [操作人员] where [操作人员]=:o", {{"o", op}}).toInt() == 1;
    }

    // The function name of the rights grid's visible row.
    static int rowOf(const QString& function) {
        // Goes from the function name to its row index in the open rights dataset, which is the
        // row number DBGrid2CellClick takes. Ask for it while the editor is open; an unknown name
        // gives -1.
        auto& ds = korvexsDMForm().ADOQ_czqx;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, ds.fieldIndex("系统功能名称")).toString() == function) return r;
        return -1;
    }
    static int rightColumn() { return korvexsDMForm().ADOQ_czqx.fieldIndex("操作权限"); }
    // Calls the grid's click handler directly with the right's column. One call flips the right in
    // the pending batch, so a second call on the same function takes the first one back.
    static void toggle(TczszForm& f, const QString& function) { f.DBGrid2CellClick(rowOf(function), rightColumn()); }
    static int operatorRow(const QString& op) {
        // Column 0 of the operator dataset is compared as the name. The index serves both
        // DBGrid1CellClick and setCurrentRow.
        auto& ds = korvexsDMForm().ADODS_gzry;
        for (int r = 0; r < ds.recordCount(); ++r)
            if (ds.value(r, 0).toString() == op) return r;
        return -1;
    }
};

// ---- CheckRight ---------------------------------------------------------------------------------------

TEST_F(RightsTest, FunctionNamesMatchTheDatabaseFunctionList) {
    QStringList stored;
    auto& ds = dm().ADODS_gzqx;
    // Closed before opening, so the list is read afresh whatever state the dataset was in.
    ds.close();
    ds.open();
    for (ds.first(); !ds.eof(); ds.next()) stored << ds.fieldText("系统功能名称");
    ds.close();
    // The lists are compared in order, so a function moved to another place fails as well as one
    // that is missing or renamed.
    EXPECT_EQ(stored, app::RightFunctionNames());
    // The same 46 comes back below as the number of rights rows an added operator gets; a new
    // function changes those expectations too.
    EXPECT_EQ(app::RightFunctionNames().size(), 46);
}

TEST_F(RightsTest, RefusalTextsFollowTheFixedTable) {
    // The text can't be built by putting the name into one sentence: some end in 操作 and others
    // don't, and 供货商往来帐务 and 客户往来帐务 share the text for 往来帐务.
    const std::vector<std::pair<QString, QString>> cases = {
        {"采购退货", "对不起，您无权进行采购退货操作！"},
        {"数据备份", "对不起，您无权进行数据备份！"},
        {"操作权限", "对不起，您无权进行操作权限设置！"},
        {"供货商往来帐务", "对不起，您无权进行往来帐务操作！"},
        {"客户往来帐务", "对不起，您无权进行往来帐务操作！"},
        {"进货库存查询", "对不起，您无权进行当前库存查询！"},
        {"销售库存查询", "对不起，您无权进行当前库存查询！"},
        {"加工报损报溢", "对不起，您无权进行报损报溢操作！"},
        {"库存变动表", "对不起，您无权进行库存变动表操作！"},
        {"POS销售", "对不起，您无权进行POS销售操作！"},
        {"销售单据查询", "对不起，您无权进行销售单据查询！"},
    };
    for (const auto& [function, text] : cases) EXPECT_EQ(app::RefusalText(function), text) << function.toStdString();
}

TEST_F(RightsTest, CheckRightCases) {
    // 张三 starts with 46 rows, all off. One is then switched on and one removed, while 李四 is never
    // added, so the table below covers a right that is on, off, without a row, and asked for by an
    // unknown operator.
    app::AddOperator("张三", "pw");
    setRight("张三", "采购进货", 1);
    dropRight("张三", "数据备份");
    struct Case {
        QString op, function;
        bool allowed;
    };
    const std::vector<Case> cases = {
        {"超级用户", "采购进货", true},     {"超级用户", "数据备份", true},   {"超级用户", "操作权限", true},
        {"张三", "采购进货", true},         // right on
        {"张三", "采购退货", false},        // right off
        {"张三", "数据备份", false},        // no row at all
        {"张三", "操作权限", false},        {"张三", "客户往来帐务", false},
        {"李四", "采购进货", false},        // an operator with no rows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString(c.op + " / " + c.function).toStdString());
        // A fresh script for each case keeps a message of one case from counting for the next.
        ScriptedUi ui;
        // The expectation is set before CheckRight runs, because the refusal is shown during that
        // call. An allowed case sets none and must stay silent.
        if (!c.allowed)
            ui.expectMessage(app::RefusalText(c.function)).icon(ui::Icon::Error).title("提示信息");
        loginAs(c.op);
        EXPECT_EQ(CheckRight(c.function), c.allowed);
        ui.verify();
        if (c.allowed) {
            EXPECT_TRUE(ui.messages().empty());
        }
    }
}

TEST_F(RightsTest, SuperUserPassesWithoutAnyRowsEvenWhenTheDatabaseIsUnreadable) {
    // Shows first that no stored row could grant the right; with the connection then cut, the pass
    // can't come from a lookup either.
    EXPECT_EQ(conn().scalar("select count(*) from [工作人员操作权限] where [操作人员]='超级用户'").toInt(), 0);
    dm().disconnect();
    ScriptedUi ui;
    loginAs("超级用户");
    EXPECT_TRUE(CheckRight("数据清理"));
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RightsTest, NobodyLoggedInIsRefused) {
    app::setCurrentOperator(QString());
    ScriptedUi ui;
    // An empty operator name gets the function's ordinary refusal, not a separate text about
    // logging in.
    ui.expectMessage("对不起，您无权进行商品管理！");
    EXPECT_FALSE(CheckRight("商品管理"));
}

TEST_F(RightsTest, AnUnreadableRightIsARefusal) {
    app::AddOperator("张三", "pw");
    // The right is on, so the refusal below comes from the failed read and not from a stored 0.
    setRight("张三", "采购进货", 1);
    dm().disconnect();
    ScriptedUi ui;
    // The wording is left open here, but the count below still demands exactly one message.
    ui.allowOtherMessages();
    loginAs("张三");
    EXPECT_FALSE(CheckRight("采购进货"));
    EXPECT_EQ(ui.messages().size(), 1u);
}

// ---- adding and deleting operators ----------------------------------------------------------------------

TEST_F(RightsTest, AddOperatorWritesAHashAndEveryRightOff) {
    app::AddOperator("王五", "secret");
    const QString stored = conn().scalar("select [操作密码] from [操作人员] where [操作人员]='王五'").toString();
    EXPECT_NE(stored, "secret");
    EXPECT_TRUE(data::verifyPassword(stored, "secret"));
    EXPECT_EQ(rightsRows("王五"), 46);
    // Any value other than 0 is counted, so every one of the 46 rows must be off and not just
    // different from 1.
    EXPECT_EQ(conn().scalar("select count(*) from [工作人员操作权限] where [操作人员]='王五' and [操作权限]<>0").toInt(), 0);
    // The category in the operator's row must agree with the one the function list holds for the
    // same function.
    EXPECT_EQ(conn().scalar("select [系统功能类别] from [工作人员操作权限] where [操作人员]='王五' and "
                            "[系统功能名称]='数据备份'").toString(),
              conn().scalar("select [系统功能类别] from [操作权限集合表] where [系统功能名称]='数据备份'").toString());
}

TEST_F(RightsTest, AddOperatorFailingPartWayLeavesNothing) {
    // A stray rights row makes the 46 inserts collide part-way.
    conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                "values('王五','系统维护','数据清理',1)");
    // The stray row for 数据清理 collides with one of the inserts. The operator row and the rights
    // written before the collision must go back out, which leaves the count at 1: the stray row
    // itself.
    EXPECT_THROW(app::AddOperator("王五", "secret"), db::Error);
    EXPECT_FALSE(operatorExists("王五"));
    EXPECT_EQ(rightsRows("王五"), 1);
}

TEST_F(RightsTest, DeleteOperatorTakesOnlyItsOwnRows) {
    app::AddOperator("甲", "1");
    app::AddOperator("乙", "1");
    app::DeleteOperator("甲");
    EXPECT_FALSE(operatorExists("甲"));
    EXPECT_EQ(rightsRows("甲"), 0);
    EXPECT_EQ(rightsRows("乙"), 46);
    // Deleting the super user is ignored without an exception, and its row stays.
    app::DeleteOperator("超级用户");
    EXPECT_TRUE(operatorExists("超级用户"));
}

// ---- the rights editor ---------------------------------------------------------------------------------

TEST_F(RightsTest, EditorNeverListsTheSuperUser) {
    app::AddOperator("甲", "1");
    ScriptedUi ui;
    ui.onModal<TczszForm>([&](TczszForm& f) {
        auto& ops = dm().ADODS_gzry;
        // The table holds two operators at this point, the super user and 甲, and the editor's
        // dataset shows one.
        EXPECT_EQ(ops.recordCount(), 1);
        EXPECT_EQ(ops.fieldText("操作人员"), "甲");
        EXPECT_EQ(dm().ADOQ_czqx.recordCount(), 46);
        EXPECT_TRUE(f.DBGrid2->isColumnHidden(QStringLiteral("操作人员")));
        f.reject();
    });
    OpenCzsz();
}

TEST_F(RightsTest, EditorWithNoOperatorsOpensEmptyAndDeleteDoesNothing) {
    ScriptedUi ui;   // no question may appear
    ui.onModal<TczszForm>([&](TczszForm& f) {
        EXPECT_TRUE(dm().ADODS_gzry.isEmpty());
        // Without an operator the rights query is still open, only empty, so the handlers below
        // can ask it for rows without failing.
        EXPECT_TRUE(dm().ADOQ_czqx.isOpen());
        EXPECT_TRUE(dm().ADOQ_czqx.isEmpty());
        f.BitBtn2Click();
        // Row 0 does not exist in an empty grid; this click and the next must be ignored rather
        // than reach for a record.
        f.DBGrid2CellClick(0, 3);
        f.DBGrid1CellClick(0);
        f.reject();
    });
    OpenCzsz();
    EXPECT_TRUE(ui.messages().empty());
}

TEST_F(RightsTest, ToggledTwiceThenSwitchingOperatorChangesNothing) {
    app::AddOperator("甲", "1");
    app::AddOperator("乙", "1");
    ScriptedUi ui;
    ui.onModal<TczszForm>([&](TczszForm& f) {
        f.DBGrid1CellClick(operatorRow("甲"));
        // 采购进货 goes 0, 1, 0 and ends where it began, while 数据备份 is flipped once and must be stored
        // as 1.
        toggle(f, "采购进货");
        toggle(f, "采购进货");
        toggle(f, "数据备份");
        EXPECT_EQ(storedRight("甲", "数据备份"), 0);   // only in the batch so far
        f.DBGrid1CellClick(operatorRow("乙"));
        // The rights grid follows the clicked operator. A toggle that was carried over would show
        // up in 乙's stored right, checked at the end.
        EXPECT_EQ(dm().ADOQ_czqx.field("操作人员").toString(), "乙");
        f.reject();
    });
    OpenCzsz();
    EXPECT_EQ(storedRight("甲", "采购进货"), 0);
    EXPECT_EQ(storedRight("甲", "数据备份"), 1);
    EXPECT_EQ(storedRight("乙", "数据备份"), 0);
}

TEST_F(RightsTest, ClosingTheEditorWritesTheToggles) {
    app::AddOperator("甲", "1");
    // One right starts on and the other off, so closing has to store a change in both directions.
    setRight("甲", "商品管理", 1);
    ScriptedUi ui;
    ui.onModal<TczszForm>([&](TczszForm& f) {
        toggle(f, "商品管理");
        toggle(f, "仓库设置");
        f.close();   // the title-bar close
    });
    OpenCzsz();
    EXPECT_EQ(storedRight("甲", "商品管理"), 0);
    EXPECT_EQ(storedRight("甲", "仓库设置"), 1);
    EXPECT_FALSE(dm().ADOQ_czqx.isOpen());
    EXPECT_FALSE(dm().ADODS_gzry.isOpen());
}

TEST_F(RightsTest, OnlyTheRightColumnToggles) {
    app::AddOperator("甲", "1");
    ScriptedUi ui;
    ui.onModal<TczszForm>([&](TczszForm& f) {
        const int row = rowOf("采购进货");
        f.DBGrid2CellClick(row, dm().ADOQ_czqx.fieldIndex("系统功能名称"));
        f.DBGrid2CellClick(row, dm().ADOQ_czqx.fieldIndex("系统功能类别"));
        // Clicks on the name and category columns must not even enter the batch; accepting the
        // window afterwards then has nothing to write.
        EXPECT_FALSE(dm().ADOQ_czqx.hasPendingUpdates());
        f.accept();
    });
    OpenCzsz();
    EXPECT_EQ(storedRight("甲", "采购进货"), 0);
}

TEST_F(RightsTest, AddingAnOperatorWithTogglesPendingWritesThemFirst) {
    app::AddOperator("甲", "1");
    ScriptedUi ui;
    ui.onModal<TczszForm>([&](TczszForm& f) {
        toggle(f, "库存盘点");
        // Queued before the button is clicked, because that click opens the second window and
        // returns only when it has closed.
        ui.onModal<TgzrysingleForm>([&](TgzrysingleForm& g) {
            EXPECT_TRUE(g.Edit1->text().isEmpty());
            // The spaces are deliberate: the name is stored as 新人, and \" abc \" counts as the
            // same password as \"abc\".
            g.Edit1->setText("  新人 ");
            g.Edit2->setText("abc");
            g.Edit3->setText(" abc ");
            g.BitBtn1->click();
        });
        f.BitBtn1->click();
        EXPECT_EQ(dm().ADODS_gzry.recordCount(), 2);
        // The batch is already written while the editor is still open, so re-reading the operators
        // for the new row loses no toggle.
        EXPECT_FALSE(dm().ADOQ_czqx.hasPendingUpdates());
        f.reject();
    });
    OpenCzsz();
    EXPECT_EQ(storedRight("甲", "库存盘点"), 1);
    EXPECT_TRUE(operatorExists("新人"));
    EXPECT_EQ(rightsRows("新人"), 46);
    const QString hash = conn().scalar("select [操作密码] from [操作人员] where [操作人员]='新人'").toString();
    EXPECT_TRUE(data::verifyPassword(hash, "abc"));
}

TEST_F(RightsTest, DeletingWithTogglesPendingWritesThemFirst) {
    app::AddOperator("甲", "1");
    app::AddOperator("乙", "1");
    ScriptedUi ui;
    // The question is answered by the script, so the expectation must stand before the delete
    // button is clicked inside the editor.
    ui.expectMessage("确定删除该操作人员吗？").title("删除").icon(ui::Icon::Question)
        .buttons(ui::Buttons::OkCancel).answer(ui::Answer::Ok);
    ui.onModal<TczszForm>([&](TczszForm& f) {
        f.DBGrid1CellClick(operatorRow("甲"));
        toggle(f, "报价管理");
        // The operator row moves (the keyboard, say) without a click: 乙 is deleted, 甲's toggle must stay.
        dm().ADODS_gzry.setCurrentRow(operatorRow("乙"));
        f.BitBtn2->click();
        EXPECT_EQ(dm().ADODS_gzry.recordCount(), 1);
        // With 乙 gone the rights grid shows the remaining operator. The toggle was made on 甲's
        // rows and must be stored under 甲, although 乙 was the current operator row when delete was
        // pressed.
        EXPECT_EQ(dm().ADOQ_czqx.field("操作人员").toString(), "甲");
        f.reject();
    });
    OpenCzsz();
    EXPECT_FALSE(operatorExists("乙"));
    EXPECT_EQ(rightsRows("乙"), 0);
    EXPECT_EQ(storedRight("甲", "报价管理"), 1);
}

TEST_F(RightsTest, DeleteCancelledKeepsTheOperator) {
    app::AddOperator("甲", "1");
    ScriptedUi ui;
    ui.expectMessage("确定删除该操作人员吗？").answer(ui::Answer::Cancel);
    ui.onModal<TczszForm>([&](TczszForm& f) {
        f.BitBtn2Click();
        f.reject();
    });
    OpenCzsz();
    EXPECT_TRUE(operatorExists("甲"));
    EXPECT_EQ(rightsRows("甲"), 46);
}

TEST_F(RightsTest, DeletingTheLastOperatorLeavesBothGridsEmpty) {
    app::AddOperator("甲", "1");
    ScriptedUi ui;
    ui.answerNext(ui::Answer::Ok);
    ui.onModal<TczszForm>([&](TczszForm& f) {
        f.BitBtn2Click();
        EXPECT_TRUE(dm().ADODS_gzry.isEmpty());
        EXPECT_TRUE(dm().ADOQ_czqx.isEmpty());
        f.reject();
    });
    OpenCzsz();
    EXPECT_FALSE(operatorExists("甲"));
}

// ---- the new-operator window's refusals ------------------------------------------------------------------

TEST_F(RightsTest, NewOperatorRefusals) {
    app::AddOperator("甲", "1");
    struct Case {
        QString name, password, confirmation, message;
        ui::Icon icon;
        bool fieldsEmptied;   // name and both passwords
        // When this is false the loop leaves the password fields unchecked; the name is compared
        // in every case.
        bool passwordsEmptied;
    };
    // A refusal for a blank entry keeps the name exactly as typed, spaces included. A name that is
    // taken empties all three fields. The padded 超级用户 shows that the name is trimmed before the
    // lookup and that the super user counts as taken, though the editor doesn't list it.
    const std::vector<Case> cases = {
        {"   ", "a", "a", "操作人员不能为空！", ui::Icon::Error, false, false},
        {"丙", "  ", "  ", "操作密码不能为空！", ui::Icon::Error, false, false},
        {"丙", "a", "b", "两次密码不同，请重新输入！", ui::Icon::Warning, false, true},
        {"甲", "a", "a", "该操作人员已存在，请输入其它名称！", ui::Icon::Warning, true, true},
        {" 超级用户 ", "a", "a", "该操作人员已存在，请输入其它名称！", ui::Icon::Warning, true, true},
    };
    // One window serves all cases without being shown; each case fills the three fields again, so
    // nothing left by the one before matters.
    auto& g = forms::get<TgzrysingleForm>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        ScriptedUi ui;
        ui.expectMessage(c.message).icon(c.icon).title("提示信息");
        g.Edit1->setText(c.name);
        g.Edit2->setText(c.password);
        g.Edit3->setText(c.confirmation);
        g.BitBtn1Click();
        ui.verify();
        EXPECT_EQ(g.Edit1->text(), c.fieldsEmptied ? QString() : c.name);
        if (c.passwordsEmptied) {
            EXPECT_TRUE(g.Edit2->text().isEmpty());
            EXPECT_TRUE(g.Edit3->text().isEmpty());
        }
    }
    // Two operators, the super user and 甲, and 甲's 46 rights: no refused attempt left a row
    // behind.
    EXPECT_EQ(conn().scalar("select count(*) from [操作人员]").toInt(), 2);
    EXPECT_EQ(conn().scalar("select count(*) from [工作人员操作权限]").toInt(), 46);
}

TEST_F(RightsTest, ANewOperatorIsRefusedEverythingUntilGranted) {
    app::AddOperator("新人", "x");
    loginAs("新人");
    for (const QString& f : app::RightFunctionNames()) {
        ScriptedUi ui;
        ui.expectMessage(app::RefusalText(f));
        EXPECT_FALSE(CheckRight(f));
    }
    setRight("新人", "合同管理", 1);
    // This script expects nothing, so the granted function has to pass on the strength of its one
    // changed row.
    ScriptedUi ui;
    EXPECT_TRUE(CheckRight("合同管理"));
}

}  // namespace
