/*
 * Puts triggers on one table at a time so that its inserts and updates fail, then saves or deletes
 * a line and compares datasets, receipt amounts and stored rows with what was there before. The
 * first test takes the line dialog through new and changed lines of the working and basket tables;
 * the other two work on a pending receipt, where a line and its header total must change together
 * or not at all. Where a retry follows, the trigger is dropped first and the same dialog values
 * are saved again.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "purchasing/cgjhxgsp.h"
#include "ui/currencyedit.h"
#include "ui/forms.h"

// A line the database refuses to take (a trigger stands in for a full disk) is reported, and leaves the
// working lines as they were: no half-entered row stays behind in the grid, and a second try works once the
// database takes rows again.
namespace {

class FailedLineWriteTest : public SchemaDbTest {
protected:
    // The starting rows fix the counts used below: two working lines and one basket line, each 3 ×
    // 10 = 30.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::setCurrentOperator("超级用户");
        purchaserows::addProduct(conn(), "P1", "螺丝", 10, 2);
        purchaserows::addWorkingLine(conn(), 1, "P1", "螺丝", 3, 10, 30);
        purchaserows::addWorkingLine(conn(), 1, "P1", "螺丝", 3, 10, 30);
        conn().exec("insert into [临时新增单据] values(1,'螺丝','个','规格','红',3,10,30,'P1')");
    }
    // raise(abort) undoes the failing statement and passes its text on as the database error,
    // which is the text the tests look for in the message. Deletes have no trigger and still go
    // through.
    void refuseWrites(const QString& table) {
        for (const char* when : {"insert", "update"})
            conn().exec(QStringLiteral("create trigger [refuse_%1_%2] before %2 on [%1] begin "
                                       "select raise(abort, '磁盘已满'); end")
                            .arg(table, QString::fromLatin1(when)));
    }
    // Expects both triggers of refuseWrites for the same table to exist; dropping a missing one is
    // an SQL error.
    void allowWrites(const QString& table) {
        for (const char* when : {"insert", "update"})
            conn().exec(QStringLiteral("drop trigger [refuse_%1_%2]").arg(table, QString::fromLatin1(when)));
    }

    ScriptedUi ui;
};

TEST_F(FailedLineWriteTest, ARefusedLineLeavesNoHalfWrittenRowAndCanBeTriedAgain) {
    struct Case {
        const char* what;
        LineTarget mode;
        int isNew;
        QString table;
        db::Dataset* lines;
        int rowsBefore;
    };
    auto& dm = korvexsDMForm();
    const Case cases[] = {
        {"new working line", kWorkingLine, 1, "临时单据", &dm.ADODS_tmpdj, 2},
        {"changed working line", kWorkingLine, 0, "临时单据", &dm.ADODS_tmpdj, 2},
        {"new basket line", kBasketLine, 1, "临时新增单据", &dm.ADODS_tmpxzdj, 1},
        {"changed basket line", kBasketLine, 0, "临时新增单据", &dm.ADODS_tmpxzdj, 1},
    };
    auto& receipt = forms::get<TcgjhForm>();
    auto& d = forms::get<TcgjhxgspForm>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Rows were written by plain SQL, in SetUp or at the end of the previous case, so the
        // dataset is reopened to read them.
        c.lines->close();
        c.lines->open();
        receipt.CurrencyEdit1->setValue(60);
        receipt.CurrencyEdit2->setValue(60);
        d.Fill(*ReadLineProduct("P1"), "10", 4, "5");
        d.LineMode = c.mode;
        d.IsNew = c.isNew;
        // The amount the line had before: the receipt's total moves by the new amount less this
        // one, so a new line starts from 0.
        d.OldLineAmount = c.isNew ? 0 : 30;

        refuseWrites(c.table);
        ui.expectMessageContaining("磁盘已满");
        d.BitBtn1->click();
        ui.verify();
        EXPECT_EQ(c.lines->state(), db::Dataset::State::Browse);
        EXPECT_EQ(c.lines->recordCount(), c.rowsBefore);
        // The dialog holds 5; reading 10 shows that the current row was not left with the typed
        // quantity.
        EXPECT_DOUBLE_EQ(c.lines->field("数量").toDouble(), 10);
        EXPECT_DOUBLE_EQ(receipt.CurrencyEdit1->value(), 60);

        allowWrites(c.table);
        d.BitBtn1->click();   // the dialog kept the operator's values
        ui.verify();
        EXPECT_EQ(c.lines->recordCount(), c.rowsBefore + c.isNew);
        const int stored = conn().scalar("select count(*) from [" + c.table + "] where [数量]=5").toInt();
        // Untouched rows have quantity 10, so exactly one row with 5 means the refused first try
        // left no second copy.
        EXPECT_EQ(stored, 1);
        // The new amount is 5 × 4 = 20, giving 60 + 20 = 80 for a new line and 60 − 30 + 20 = 50
        // for a changed one.
        if (c.mode == kWorkingLine) {
            EXPECT_DOUBLE_EQ(receipt.CurrencyEdit1->value(), c.isNew ? 80 : 50);
        }
        // Restores quantities and amounts for the next case; the row a new line added has a rowid
        // above rowsBefore and is removed.
        conn().exec("update [" + c.table + "] set [数量]=10,[总金额]=30");
        conn().exec("delete from [" + c.table + "] where rowid > " + QString::number(c.rowsBefore));
        c.lines->close();
    }
}

TEST_F(FailedLineWriteTest, ARefusedPendingLineChangeLeavesTheReceiptAndItsLineAsTheyWere) {
    conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                "[业务类型]) values('CJ0903010001','2009-03-01','待审核','普通供货商','主仓库',30,30,'采购进货')");
    conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单价],[折扣率],[数量],[总金额]) "
                "values('CJ0903010001','P1','螺丝',3,1,10,30)");
    auto& dm = korvexsDMForm();
    dm.ADODS_dshjhd.close();
    dm.ADODS_dshjhd.open();
    dm.ADOQ_djmxdjh.close();
    // The receipt number has to be bound before the open, as it selects which lines are loaded.
    dm.ADOQ_djmxdjh.param("djh", "CJ0903010001").open();
    auto& d = forms::get<TcgjhxgspForm>();
    d.Fill(*ReadLineProduct("P1"), "10", 4, "5");
    d.LineMode = kPendingLine;
    d.IsNew = 0;
    d.OldLineAmount = 30;
    // Only the header refuses. The detail table would accept the new line, so the checks below
    // also show that the line does not change without its total.
    refuseWrites("单据汇总");
    ui.expectMessageContaining("磁盘已满");
    d.BitBtn1->click();
    ui.verify();
    // both rows back in browse with their stored values, so the next read or close does not fail
    EXPECT_EQ(dm.ADODS_dshjhd.state(), db::Dataset::State::Browse);
    EXPECT_EQ(dm.ADOQ_djmxdjh.state(), db::Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(dm.ADODS_dshjhd.field("应付金额").toDouble(), 30);
    EXPECT_DOUBLE_EQ(dm.ADOQ_djmxdjh.field("数量").toDouble(), 10);
    EXPECT_DOUBLE_EQ(conn().scalar("select [总金额] from [单据明细]").toDouble(), 30);
    allowWrites("单据汇总");
    d.BitBtn1->click();
    EXPECT_DOUBLE_EQ(conn().scalar("select [应付金额] from [单据汇总]").toDouble(), 20);   // 30 − 30 + 5 × 4, once
    dm.ADODS_dshjhd.close();
    dm.ADOQ_djmxdjh.close();
}

TEST_F(FailedLineWriteTest, ARefusedDeletionOfAPendingLineLeavesTheReceiptAsItWas) {
    conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                "[业务类型]) values('CJ0903010001','2009-03-01','待审核','普通供货商','主仓库',30,30,'采购进货')");
    conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[单价],[折扣率],[数量],[总金额]) "
                "values('CJ0903010001','P1','螺丝',3,1,10,30)");
    auto& dm = korvexsDMForm();
    dm.ADODS_dshjhd.close();
    dm.ADODS_dshjhd.open();
    dm.ADOQ_djmxdjh.close();
    dm.ADOQ_djmxdjh.param("djh", "CJ0903010001").open();
    refuseWrites("单据汇总");
    // The confirmation comes first and is accepted, so the failure arises in the deletion itself.
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    ui.expectMessageContaining("磁盘已满");
    forms::get<TcgjhForm>().SpeedButton13Click();
    ui.verify();
    EXPECT_EQ(dm.ADODS_dshjhd.state(), db::Dataset::State::Browse);
    EXPECT_DOUBLE_EQ(dm.ADODS_dshjhd.field("应付金额").toDouble(), 30);
    // The detail table has no trigger here, so the line survives only if its deletion is taken
    // back along with the refused header update.
    EXPECT_EQ(dm.ADOQ_djmxdjh.recordCount(), 1);
    EXPECT_EQ(conn().scalar("select count(*) from [单据明细]").toInt(), 1);
    dm.ADODS_dshjhd.close();
    dm.ADOQ_djmxdjh.close();
}

}  // namespace
