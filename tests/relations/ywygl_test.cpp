/*
 * Drives the salesperson window through its command and compares what it shows with the database
 * beneath it. Tests write rows through the shared connection, open the window with inWindow and
 * choose a salesperson with pick, which plays the picker's part. From there they press buttons and
 * read labels, grids and tables. Expected messages and dialogs are queued before the click that
 * raises them, because they are answered while that click is still running.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>

#include "accounts/accountsrows.h"
#include "app/commands.h"
#include "data/korvexsDM.h"
#include "master/xzyg.h"
#include "master/ygsz.h"
#include "relations/ywygl.h"
#include "relations/ywyrz.h"
#include "relationsfixture.h"
#include "statistics/ywycgtj.h"
#include "statistics/ywyxstj.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

using accountsrows::addDoc;
using accountsrows::addLine;
using K = TradeKind;

namespace {

class SalespersonManagementTest : public RelationsTest {
protected:
    // The window opened by its command; `body` runs while it is shown, then 退出.
    void inWindow(const std::function<void(TywyglForm&)>& body) {
        // Queued before the command runs, since the window is handled inside runCommand. Capturing
        // by reference is fine because body outlives that call. A failed ASSERT in body returns
        // from body alone, so the exit click still follows and the window does not stay open.
        ui.onModal<TywyglForm>([&](TywyglForm& w) {
            body(w);
            w.BitBtn4Click();
        });
        ASSERT_EQ(app::runCommand(cmd::kSalespersonManagement), app::RunResult::Ran);
        ui.verify();
    }
    // The picker's hand-back, as its 确定 delivers the row.
    static void pick(const QString& name, const QString& post = {}, const QString& phone = {},
                     const QString& address = {}) {
        SalespersonChoice c;
        c.name = name;
        c.post = post;
        c.phone = phone;
        c.address = address;
        // Delivery goes by caller key, so the choice reaches whoever is registered under
        // kSalespersonPickerCaller. The tests call pick inside inWindow, while the window is there
        // to receive it.
        SalespersonPickerTargets().deliver(kSalespersonPickerCaller, c);
    }
    // Reads by row index through a const reference, so the dataset's current row stays where the
    // test put it. The values come in the dataset's own order, which lets a comparison check
    // sorting too; no rows give an empty list.
    static QStringList column(const db::Dataset& ds, const QString& name) {
        QStringList l;
        for (int r = 0; r < ds.recordCount(); ++r) l << ds.text(r, ds.fieldIndex(name));
        return l;
    }
    // Labels 0 to 3 hold name, post, phone and address; 4 to 7 hold the money totals in the order
    // purchases, paid, sales, received.
    static QStringList totals(const TywyglForm& w) {
        QStringList l;
        for (int i = 4; i < 8; ++i) l << w.ValueLabel[i]->text();
        return l;
    }
    // Changes the handler on the document's header row. It has to follow the addDoc of that
    // number, as an update that matches no row changes nothing and the document would stay with
    // 张三.
    void handledBy(const QString& number, const QString& handler) {
        conn().exec("update [单据汇总] set [经办人]=:h where [单据号]=:n", {{"h", handler}, {"n", number}});
    }
};

TEST_F(SalespersonManagementTest, ASalespersonShowsTheAuditedDocumentsOfBothSidesWithTheirTotals) {
    // every document is written as 张三's; some are moved to 李四 below
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 500, 400, 100, 0});
    // Returns carry negative figures and so lower the totals by plain addition: 500 - 50 = 450
    // purchased.
    addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -50, -50, 0, 0});
    // A payment has no goods amount but counts as money paid: 400 - 50 + 150 = 500. The customer
    // receipt below does the same for sales: 200 - 30 + 100 = 270.
    addDoc(conn(), {"GF2403070001", "2024-03-07", "甲供货商", K::SupplierPayment, 0, 150, -150, 0, "现金"});
    addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 300, 200, 100, 0});
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -30, -30, 0, 0});
    addDoc(conn(), {"KF2403070001", "2024-03-07", "甲客户", K::CustomerReceipt, 0, 100, -100, 0, "现金"});
    // The last field given here and on the next line keeps these two sales out of 张三's list and
    // totals. Counting them would turn both 270.00 figures into 287.00.
    addDoc(conn(), {"XS2403080001", "2024-03-08", "甲客户", K::Sale, 9, 9, 0, 0, "", "待审核"});
    addDoc(conn(), {"XS2403080002", "2024-03-08", "甲客户", K::Sale, 8, 8, 0, 0, "", ""});
    addDoc(conn(), {"CJ2403090001", "2024-03-09", "乙供货商", K::PurchaseReceipt, 70, 70, 0, 0});
    addDoc(conn(), {"XS2403090001", "2024-03-09", "乙客户", K::Sale, 40, 10, 30, 0});
    handledBy("CJ2403090001", "李四");
    handledBy("XS2403090001", "李四");
    // P2 is written before P1 on purpose of the check below, which expects P1 first: the lines are
    // shown by product number, not in the order of insertion.
    addLine(conn(), "XS2403050001", "P2", 2, 200);
    addLine(conn(), "XS2403050001", "P1", 3, 300);
    addLine(conn(), "CJ2403050001", "P3", 1, 500);

    struct Case {
        QString name;
        QStringList documents, totals;
    };
    // Documents are expected in order of their number, so KF comes before XS although it was added
    // last of 张三's. 王五 has no documents, and his totals must read 0.00元 rather than keep 李四's
    // figures from the pick before.
    const Case cases[] = {
        {"张三",
         {"CJ2403050001", "CT2403060001", "GF2403070001", "KF2403070001", "XS2403050001", "XT2403060001"},
         {"450.00元", "500.00元", "270.00元", "270.00元"}},
        {"李四", {"CJ2403090001", "XS2403090001"}, {"70.00元", "70.00元", "40.00元", "10.00元"}},
        {"王五", {}, {"0.00元", "0.00元", "0.00元", "0.00元"}},
    };
    inWindow([&](TywyglForm& w) {
        EXPECT_TRUE(w.Edit1->isReadOnly());
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        // The grids have their datasets before anyone is picked, and they hold no rows.
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
        EXPECT_EQ(w.DBGrid3->dataset()->recordCount(), 0);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name.toStdString());
            pick(c.name, "业务员", "010-9", "北京路");
            db::Dataset& docs = *w.DBGrid1->dataset();
            EXPECT_EQ(column(docs, "单据号"), c.documents);
            EXPECT_EQ(totals(w), c.totals);
            EXPECT_EQ(w.ValueLabel[0]->text(), c.name);
            EXPECT_EQ(w.ValueLabel[3]->text(), "北京路");
            // A pick fills the document list but no product lines; those wait until a document is
            // chosen.
            EXPECT_EQ(w.DBGrid2->dataset()->recordCount(), 0);
        }
        // The loop ended on 王五, so this is a change of name and loads 张三's documents again.
        pick("张三");
        db::Dataset& docs = *w.DBGrid1->dataset();
        EXPECT_EQ(column(docs, "供货商/客户").first(), "甲供货商");
        // the lines follow the current document, by click and by a move of the cursor
        docs.locate("单据号", "XS2403050001");
        // Called directly, as a click on the located row would do; locate moves the cursor without
        // the test relying on it to load the lines.
        w.DocumentChanged();
        EXPECT_EQ(column(*w.DBGrid2->dataset(), "商品编号"), QStringList({"P1", "P2"}));
        EXPECT_DOUBLE_EQ(w.DBGrid2->dataset()->number(0, w.DBGrid2->dataset()->fieldIndex("单价")), 90);
        w.DBGrid1->setFocus();
        docs.locate("单据号", "CJ2403050001");
        // CJ2403050001 is the first document in the list, so index 0 matches the row just located.
        // The grid is given the focus first, as it would have it when the user moves the cursor.
        Q_EMIT w.DBGrid1->currentRowChanged(0);
        EXPECT_EQ(column(*w.DBGrid2->dataset(), "商品编号"), QStringList({"P3"}));
    });
}

TEST_F(SalespersonManagementTest, TheDocumentListShowsEachNumberWhole) {
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 500, 400, 100, 0});
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -30, -30, 0, 0});
    inWindow([&](TywyglForm& w) {
        pick("张三");
        // Fatal on a wrong count, since the two checks below need both rows. They take one number
        // from the purchase side and one from the sales side.
        ASSERT_EQ(w.DBGrid1->dataset()->recordCount(), 2);
        showsWhole(w.DBGrid1, "单据号", "CJ2403050001");
        showsWhole(w.DBGrid1, "单据号", "XT2403060001");
    });
}

TEST_F(SalespersonManagementTest, PickingTheNameShownAgainRefreshesOnlyTheContactLabels) {
    inWindow([&](TywyglForm& w) {
        pick("张三", "经理");
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
        // Written behind the window's back after the first load, so a reload would show at once as
        // a count of 1 and a total of 300.00元.
        addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 300, 200, 100, 0});
        pick("张三", "副经理", "021-1");
        EXPECT_EQ(w.ValueLabel[1]->text(), "副经理");
        EXPECT_EQ(w.ValueLabel[2]->text(), "021-1");
        // Still the old list: the same name renews post and phone but leaves documents and totals
        // as loaded.
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
        EXPECT_EQ(w.ValueLabel[6]->text(), "0.00元");
        // Going to another name and back is what makes the window read the documents again, and
        // the new sale now appears.
        pick("李四");
        pick("张三");
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 1);
        EXPECT_EQ(w.ValueLabel[6]->text(), "300.00元");
    });
}

TEST_F(SalespersonManagementTest, TheRemarkIsSavedOnTheEmployeeRowAndRefusedForARenamedOne) {
    // 李四 gets a remark and 张三 none, so switching between them shows that the memo is replaced and
    // also cleared.
    conn().exec("update [员工信息] set [备注信息]='老员工' where [员工姓名]='李四'");
    inWindow([&](TywyglForm& w) {
        // Nobody is picked yet, so there is no employee row to save to and the click must end in
        // the warning.
        ui.expectMessage("请先选择业务员！").icon(ui::Icon::Warning);
        w.BitBtn5Click();
        pick("李四");
        EXPECT_EQ(w.Memo1->toPlainText(), "老员工");
        pick("张三");
        EXPECT_EQ(w.Memo1->toPlainText(), "");
        w.Memo1->setPlainText("  勤快  ");
        ui.expectMessage("信息保存成功！").icon(ui::Icon::Warning);
        w.BitBtn5Click();
        // The blanks around the text are trimmed on saving: "  勤快  " is stored as "勤快".
        EXPECT_EQ(text("select [备注信息] from [员工信息] where [员工姓名]='张三'"), "勤快");
        // Renames the row while the window still holds the old name, so the next save finds no
        // employee to update.
        conn().exec("update [员工信息] set [员工姓名]='张三丰' where [员工姓名]='张三'");
        ui.expectMessage("该业务员不存在，备注未保存！");
        w.BitBtn5Click();
        // The refused save must not create a new row under the old name either.
        EXPECT_EQ(count("select count(*) from [员工信息] where [员工姓名]='张三'"), 0);
    });
}

TEST_F(SalespersonManagementTest, TheLogAddsChangesAndDeletesRowsAndRefusesEmptyContent) {
    inWindow([&](TywyglForm& w) {
        ui.expectMessage("请先选择业务员！").icon(ui::Icon::Warning);
        w.BitBtn6Click();
        pick("张三");
        // This handler runs within the BitBtn6Click below, once the dialog is shown. IsNew tells
        // the two uses of the dialog apart: 1 for adding, 0 for changing.
        ui.onModal<TywyrzForm>([&](TywyrzForm& d) {
            EXPECT_EQ(d.windowTitle(), "业务员日志");
            EXPECT_EQ(d.IsNew, 1);
            EXPECT_EQ(d.LogEmployeeName, "张三");
            EXPECT_EQ(d.DateTimePicker1->dateText(), today());
            // Blanks alone count as empty content. The dialog stays open after the refusal, so the
            // same handler can go on to enter a valid text.
            d.Memo1->setPlainText("   ");
            ui.expectMessage("日志内容不能为空！").icon(ui::Icon::Error);
            d.BitBtn1Click();
            EXPECT_TRUE(d.isVisible());
            d.Memo1->setPlainText(" 拜访客户 ");
            d.DateTimePicker1->setDateText("2024-03-05");
            d.BitBtn1Click();
        });
        w.BitBtn6Click();
        const db::Dataset& log = *w.DBGrid3->dataset();
        // Fatal on a wrong count, because the fieldText calls below read the dataset's current row
        // and need one to be there.
        ASSERT_EQ(log.recordCount(), 1);
        EXPECT_EQ(log.fieldText("日期"), "2024-03-05");
        EXPECT_EQ(log.fieldText("内容"), "拜访客户");
        // The row number is a column of the dataset but is kept out of the user's sight.
        EXPECT_TRUE(w.DBGrid3->isColumnHidden("编号"));

        // a change keeps the row's name even when the window shows another meanwhile
        ui.onModal<TywyrzForm>([&](TywyrzForm& d) {
            EXPECT_EQ(d.IsNew, 0);
            EXPECT_EQ(d.DateTimePicker1->dateText(), "2024-03-05");
            EXPECT_EQ(d.Memo1->toPlainText(), "拜访客户");
            d.Memo1->setPlainText("签下订单");
            // Alters the name held by the dialog just before saving; the query after the click
            // shows that the stored row still belongs to 张三.
            d.LogEmployeeName = "李四";
            d.BitBtn1Click();
        });
        w.BitBtn7Click();
        EXPECT_EQ(count("select count(*) from [员工日志] where [员工姓名]='张三' and [内容]='签下订单'"), 1);
        // the list now follows the dialog's name; back to 张三's
        pick("李四");
        // An empty list here confirms that the change did not hand the row over to 李四.
        EXPECT_EQ(w.DBGrid3->dataset()->recordCount(), 0);
        pick("张三");
        EXPECT_EQ(w.DBGrid3->dataset()->fieldText("内容"), "签下订单");

        // The same deletion is asked twice: Cancel must leave the row in the table, and Ok must
        // remove it from the table and the list.
        ui.expectMessage("是否要删除该日志信息？").answer(ui::Answer::Cancel).icon(ui::Icon::Question);
        w.BitBtn8Click();
        EXPECT_EQ(count("select count(*) from [员工日志]"), 1);
        ui.expectMessage("是否要删除该日志信息？").answer(ui::Answer::Ok);
        w.BitBtn8Click();
        EXPECT_EQ(count("select count(*) from [员工日志]"), 0);
        EXPECT_EQ(w.DBGrid3->dataset()->recordCount(), 0);
        // on an empty list 修改 and 删除 do nothing
        w.BitBtn7Click();
        w.BitBtn8Click();
    });
}

TEST_F(SalespersonManagementTest, EachRefusedRightStopsItsHandOff) {
    // The new operator starts without any entry in the rights table, so even opening the window is
    // refused.
    partytest::addRow(conn(), "insert into [操作人员] ([操作人员],[操作密码]) values('赵六','')", {});
    app::setCurrentOperator("赵六");
    ui.expectMessage("对不起，您无权进行业务员管理！").icon(ui::Icon::Error);
    EXPECT_EQ(app::runCommand(cmd::kSalespersonManagement), app::RunResult::Refused);
    ui.verify();
    // The refusal must come before the window is created, not after it has been shown.
    EXPECT_TRUE(ui.modals().empty());
    // Grants the window's own right and no other. The employee, purchase and sales hand-offs each
    // check a separate right, so each still ends in its own message.
    conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                "values('赵六','日常管理','业务员管理',1)");
    inWindow([&](TywyglForm& w) {
        ui.expectMessage("对不起，您无权进行员工设置！").icon(ui::Icon::Error);
        w.BitBtn1Click();
        ui.expectMessage("对不起，您无权进行业务员采购统计！").icon(ui::Icon::Error);
        w.PurchasePerformance();
        ui.expectMessage("对不起，您无权进行业务员销售统计！").icon(ui::Icon::Error);
        w.SalesPerformance();
    });
    EXPECT_EQ(ui.modals().size(), 1u);   // the window itself, nothing else
}

TEST_F(SalespersonManagementTest, ThePerformanceItemsOpenTheStatisticsPreparedAndSalesEmptiesThePerformanceTable) {
    // A leftover row to be cleared. Without a column list, the values must match the table's
    // columns in number and order.
    conn().exec("insert into [业务员业绩] values('张三',1,2,3,4,5,6)");
    inWindow([&](TywyglForm& w) {
        ui.onModal<TywyxstjForm>([](TywyxstjForm& s) {
            EXPECT_EQ(s.ComboBox1->currentText(), "所有业务员");
            // Called through QDialog because access is checked on the static type and reject is
            // public there; as it is virtual, an override in the form would still run.
            static_cast<QDialog&>(s).reject();
        });
        w.SalesPerformance();
        // The leftover row is gone once the sales statistics have been opened and closed.
        EXPECT_EQ(count("select count(*) from [业务员业绩]"), 0);
        ui.onModal<TywycgtjForm>([](TywycgtjForm& s) {
            EXPECT_EQ(s.DBGrid1->dataset()->recordCount(), 0);
            static_cast<QDialog&>(s).reject();
        });
        w.PurchasePerformance();
        // The third hand-off opens the employee window; its handler presses the button there so
        // that BitBtn1Click can return.
        ui.onModal<TygszForm>([](TygszForm& l) { l.SpeedButton7Click(); });
        w.BitBtn1Click();
    });
}

}  // namespace
