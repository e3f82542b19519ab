/*
 * Exercises pending production orders after they are saved: listing, searching, changing,
 * deleting, printing and auditing them. Orders are stored directly through SaveProductionOrder,
 * then handled through the window's second tab or by calling the order functions. The list dataset
 * drives the line dataset, so a move in the list decides which order and lines the buttons work
 * on. An audit takes the materials stored with the order, adds the product to stock and marks the
 * order 已审核, or else leaves order and stock as they were. Line changes keep the header's totals
 * equal to the sums of the lines.
 */
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "harness/gridcheck.h"
#include "production/scjg.h"
#include "production/scjgdjsh.h"
#include "production/scjghzreport.h"
#include "production/scjgxgsp.h"
#include "production/scjgzjsp.h"
#include "report/page.h"
#include "scdfixture.h"

namespace {

// Differs from the question asked when a new order is saved as audited: this one speaks of
// auditing, that one of saving.
const QString kConfirmAudit = "单据审核后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";
const QString kConfirmDelete =
    "说明：\n此处删除单据后并不会使库存及帐务发生变化。\n单据只有在“往来帐务”中进行删除操作，\n"
    "才会使商品库存和相应帐务发生变化！\n\n确定要删除该“待审核”的单据吗？";

// Pending orders saved through SaveProductionOrder, then worked on in the window's second tab.
class ScjgPendingTest : public ScdTest {
protected:
    void SetUp() override {
        ScdTest::SetUp();
        conn().exec("insert into [员工信息] ([员工姓名]) values('张三')");
        setStock("A", "主仓库", 10);
        setStock("B", "二号库", 2);
    }

    // Returns the new order's number. The lines are stored with the costs given here, which need
    // not match the bill.
    QString pending(const std::vector<ProductionLine>& lines, const QString& date = "2026-03-01",
                    const QString& handler = "张三") {
        auto h = header(false, date);
        h.handler = handler;
        return SaveProductionOrder(conn(), h, lines);
    }

    db::Dataset& list() { return korvexsDMForm().ADODS_dshscd; }
    // The lines of the order selected in list(); they change with its current record.
    db::Dataset& lines() { return korvexsDMForm().ADOQ_scdmxQ; }

    void withTab(const std::function<void(TscjgForm&)>& steps) {
        ui.onModal<TscjgForm>([steps](TscjgForm& w) {
            // The window opens on another tab, so the pending tab is brought forward before the
            // steps run.
            w.PageControl1->setCurrentWidget(w.TabSheet2);
            steps(w);
            if (w.isVisible()) w.reject();
        });
        app::runOpener(cmd::kProduction);
    }

    // The audit dialog confirmed for the selected order.
    void scriptAudit(bool done = true) {
        ui.onModal<TscjgdjshForm>([](TscjgdjshForm& d) { d.BitBtn1->click(); });
        ui.expectMessage(kConfirmAudit).answer(ui::Answer::Ok);
        // With done false the caller queues the refusal it expects in place of this message.
        if (done) ui.expectMessage("单据审核完成！").icon(ui::Icon::Warning);
    }

    QString state(const QString& number) {
        return conn().scalar("select [状态] from [生产单] where [单据号]=:n", {{"n", number}}).toString();
    }
    // Quantity/cost from the order's header, printed without trailing zeros, as 1/4.62. The order
    // must exist, because the row is read without a check.
    QString totals(const QString& number) {
        const auto r = conn().readRow("select [总数量],[总成本] from [生产单] where [单据号]=:n", {{"n", number}});
        return QString::number((*r)[0].toDouble()) + "/" + QString::number((*r)[1].toDouble());
    }
    // The sums of the order's lines, to compare with its header.
    QString lineSums(const QString& number) {
        // SQLite's total() gives 0 where sum() would give null, so an order without lines reads
        // 0/0, just as its header should.
        const auto r = conn().readRow("select total([数量]),total([总成本]) from [生产单明细] where [单据号]=:n",
                                      {{"n", number}});
        return QString::number((*r)[0].toDouble()) + "/" + QString::number((*r)[1].toDouble());
    }
};

// b is saved last and so stands first and is selected on opening; moving to record 2 brings up the
// single line of a.
TEST_F(ScjgPendingTest, TheListIsNewestFirstAndTheLinesFollowTheSelection) {
    const QString a = pending({line("P1", 1)});
    const QString b = pending({line("P1", 2), line("F2", 1, 0)});
    withTab([&](TscjgForm& w) {
        EXPECT_EQ(column(list(), "单据号"), (QStringList{b, a}));
        EXPECT_EQ(column(lines(), "商品编号"), (QStringList{"P1", "F2"}));
        EXPECT_EQ(w.DBGrid2->coloursFor(0, list().fieldIndex("状态")).text, QColor(Qt::red));
        harness::expectDocumentNumbersWhole(*w.DBGrid2);
        list().setRecNo(2);
        EXPECT_EQ(column(lines(), "商品编号"), QStringList{"P1"}) << "the lines follow every move";
    });
}

// The audit has to work from the material rows stored at saving, not from the bill as it stands
// now, and must leave the order's own date in place.
TEST_F(ScjgPendingTest, AuditConsumesTheStoredRowsAndKeepsTheHeader) {
    const QString number = pending({line("P1", 3)});
    // the bill changes after the save: the audit still takes A 2 and B 0.5 per unit
    conn().exec("update [产品配料] set [数量]=1 where [产品编号]='P1'");
    ui.onModal<TscjgdjshForm>([&](TscjgdjshForm& d) {
        EXPECT_EQ(d.Label11->text(), number);
        EXPECT_EQ(d.Label12->text(), "2026-03-01");
        EXPECT_EQ(d.Label17->text(), "3");
        EXPECT_EQ(d.Label18->text(), "13.88元");
        d.BitBtn1->click();
    });
    ui.expectMessage(kConfirmAudit).answer(ui::Answer::Ok);
    ui.expectMessage("单据审核完成！").icon(ui::Icon::Warning);
    withTab([&](TscjgForm& w) {
        w.SpeedButton4->click();
        EXPECT_TRUE(list().isEmpty()) << "the audited order leaves the list";
        EXPECT_TRUE(lines().isEmpty());
    });
    EXPECT_EQ(state(number), "已审核");
    EXPECT_EQ(conn().scalar("select [开单日期] || '/' || [操作员] from [生产单]").toString(), "2026-03-01/超级用户");
    // 3 units take 3 × 2 = 6 of 10 A and 3 × 0.5 = 1.5 of 2 B. By the changed bill A would end at
    // 7, and B would be short with 3 needed.
    EXPECT_EQ(stock("A", "主仓库"), "4@0");
    EXPECT_EQ(stock("B", "二号库"), "0.5@0");
    EXPECT_EQ(stock("P1", "主仓库"), "3@4.625") << "a new stock row at the line's cost";
    EXPECT_DOUBLE_EQ(total("P1"), 3);
    EXPECT_DOUBLE_EQ(total("A"), 4);
}

// An audit writes several stock rows and totals, and a failure at one of them has to undo the
// others. The order stays pending and can be audited again, and the second run must start from
// untouched stock: A goes from 10 to 6, not to 2.
TEST_F(ScjgPendingTest, AFailedAuditLeavesNothingPostedAndTheNextPostsOnce) {
    const QString number = pending({line("P1", 2)});
    // Makes the database itself refuse the update of B's stock row, a failure that the check for
    // sufficient stock cannot foresee.
    conn().exec("create trigger refuse before update on [商品库存] when new.[商品编号]='B' "
                "begin select raise(abort, '库存被锁定'); end");
    scriptAudit(false);
    ui.expectMessageContaining("库存被锁定").icon(ui::Icon::Error);
    withTab([&](TscjgForm& w) {
        w.SpeedButton4->click();
        EXPECT_EQ(list().recordCount(), 1);
    });
    EXPECT_EQ(state(number), "待审核");
    EXPECT_EQ(stock("A", "主仓库"), "10@0");
    EXPECT_EQ(stock("P1", "主仓库"), "none");
    EXPECT_DOUBLE_EQ(total("A"), 10);

    conn().exec("drop trigger refuse");
    scriptAudit();
    withTab([&](TscjgForm& w) { w.SpeedButton4->click(); });
    EXPECT_EQ(stock("A", "主仓库"), "6@0");
    EXPECT_EQ(stock("B", "二号库"), "1@0");
    EXPECT_EQ(stock("P1", "主仓库"), "2@4.625");
    EXPECT_THROW(AuditProductionOrder(conn(), number), db::Error) << "no order posts twice";
    EXPECT_EQ(stock("A", "主仓库"), "6@0");
}

// A pending order reserves nothing, so its materials can be used elsewhere before the audit, which
// therefore checks the stock afresh. B lacks 0.5 here, and A stays whole although it would
// suffice.
TEST_F(ScjgPendingTest, MaterialConsumedSinceTheSaveRefusesTheAudit) {
    const QString number = pending({line("P1", 4)});   // needs A 8 of 10, B 2 of 2
    setStock("B", "二号库", 1.5);                        // used elsewhere since
    scriptAudit(false);
    ui.expectMessageContaining("库存不足").icon(ui::Icon::Error);
    withTab([&](TscjgForm& w) { w.SpeedButton4->click(); });
    EXPECT_EQ(state(number), "待审核");
    EXPECT_EQ(stock("A", "主仓库"), "10@0");
    EXPECT_EQ(stock("P1", "主仓库"), "none");
}

// A product or material removed from 商品信息 since the save: the audit refuses as the save does, and
// writes nothing (no stock row for what no longer exists, no stock taken for it).
TEST_F(ScjgPendingTest, AProductOrMaterialRemovedSinceTheSaveRefusesTheAudit) {
    struct Case {
        const char* removed;
        const char* name;
        const char* warehouse;   // of its stock row, put back after the case
        double stock;
        const char* message;
    };
    // One case for the product and one for each of its materials. P1 has no stock row to put back,
    // hence the empty warehouse.
    const Case cases[] = {
        {"P1", "书架", "", 0, "产品编号为“P1”的产品已不存在，不能保存！"},
        {"A", "板材", "主仓库", 10, "配料编号为“A”的配料已不存在，不能保存！"},
        {"B", "胶水", "二号库", 2, "配料编号为“B”的配料已不存在，不能保存！"},
    };
    // every stock row and every product's total
    auto books = [this] {
        // Both halves are ordered by rowid, so that equal contents give equal text and one
        // comparison covers quantities as well as added or missing rows.
        return conn()
            .scalar("select (select group_concat(x,';') from (select [商品编号]||'/'||[收货仓库]||'/'||[数量] x "
                    "from [商品库存] order by rowid)) || '|' || (select group_concat(x,';') from "
                    "(select [商品编号]||'/'||[库存数量] x from [商品信息] order by rowid))")
            .toString();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        const QString number = pending({line("P1", 2)});
        conn().exec("delete from [商品信息] where [商品编号]=:c", {{"c", c.removed}});
        // Taken after the deletion, so that the comparison shows the effect of the audit alone.
        const QString before = books();
        scriptAudit(false);
        ui.expectMessage(QString::fromUtf8(c.message)).icon(ui::Icon::Error);
        withTab([&](TscjgForm& w) {
            w.SpeedButton4->click();
            EXPECT_EQ(list().recordCount(), 1);
        });
        // Settles the answers queued for this case before the next one queues its own.
        ui.verify();
        EXPECT_EQ(state(number), "待审核");
        EXPECT_EQ(books(), before);
        EXPECT_EQ(stock("P1", "主仓库"), "none");
        // Puts the product back and removes the order, so that the next case again finds a
        // complete bill and a list of one order. setStock restores the product's total along with
        // the row.
        addProduct(c.removed, c.name, "原材料");
        if (*c.warehouse) setStock(c.removed, c.warehouse, c.stock);
        DeletePendingProductionOrder(conn(), number);
    }
}

// Stock rows compare as their columns do, ASCII letters alone case-blind: "ÉP" made from "éP" are two
// rows, so what the audit adds to the product is not there to be consumed as the material.
TEST_F(ScjgPendingTest, StockRowsOfCodesDifferingInALetterBeyondASCIIStayApart) {
    addProduct("ÉP", "大写", "成品");
    addProduct("éP", "小写", "原材料");
    addLine("ÉP", "éP", "小写", "原材料", 1, "主仓库");
    setStock("ÉP", "主仓库", 100);
    setStock("éP", "主仓库", 50);
    // A pending save accepts 60 although 50 of the material are there; the shortage comes up at
    // the audit. Were the two codes one row, the product's 100 + 60 would hide it.
    const QString over = pending({line("ÉP", 60, 0)});
    scriptAudit(false);
    ui.expectMessage("配料“éP”在仓库“主仓库”中库存不足（需要60，库存50），不能加工生产！").icon(ui::Icon::Error);
    withTab([&](TscjgForm& w) { w.SpeedButton4->click(); });
    ui.verify();
    EXPECT_EQ(state(over), "待审核");
    EXPECT_EQ(stock("ÉP", "主仓库"), "100@0");
    EXPECT_EQ(stock("éP", "主仓库"), "50@0");
    DeletePendingProductionOrder(conn(), over);

    const QString fits = pending({line("ÉP", 50, 0)});
    // The whole 50 is consumed: the product rises from 100 to 150, and the material's row stays in
    // place at 0.
    AuditProductionOrder(conn(), fits);
    EXPECT_EQ(stock("ÉP", "主仓库"), "150@0");
    EXPECT_EQ(stock("éP", "主仓库"), "0@0");
    EXPECT_DOUBLE_EQ(total("ÉP"), 150);
    EXPECT_DOUBLE_EQ(total("éP"), 0);
}

// Covers declining a deletion, deleting an order with its lines and material rows, and deleting an
// order's last line. The last leaves the order itself in the list with totals of zero, and stock
// does not move in any of these.
TEST_F(ScjgPendingTest, DeletingAnOrderAndTheLastLineOfAnother) {
    const QString a = pending({line("P1", 1)});
    const QString b = pending({line("P1", 2), line("F2", 1, 0)});
    ui.expectMessage(kConfirmDelete).answer(ui::Answer::Cancel);
    ui.expectMessage(kConfirmDelete).answer(ui::Answer::Ok);
    ui.expectMessage("是否要删除该商品信息？").answer(ui::Answer::Ok);
    withTab([&](TscjgForm& w) {
        w.SpeedButton3->click();   // cancelled
        EXPECT_EQ(list().recordCount(), 2);
        w.SpeedButton3->click();   // b
        EXPECT_EQ(column(list(), "单据号"), QStringList{a});
        EXPECT_EQ(column(lines(), "商品编号"), QStringList{"P1"}) << "the lines of the order now selected";
        pending({line("F2", 1, 0)}, "2026-03-02");
        // The order was saved outside the window, so the list has to be read again to show it. It
        // comes first, which puts a at record 2.
        w.ReopenPendingList();
        list().setRecNo(2);
        w.SpeedButton13->click();
        EXPECT_TRUE(lines().isEmpty());
        w.SpeedButton13->click();   // nothing left: no question
    });
    // Also shows that the order saved after the deletion did not take b's number, since its F2
    // line would then be counted here.
    EXPECT_EQ(count("select count(*) from [生产单明细] where [单据号]='" + b + "'"), 0);
    EXPECT_EQ(count("select count(*) from [生产单配料明细] where [单据号]='" + b + "'"), 0);
    EXPECT_EQ(count("select count(*) from [生产单配料明细] where [单据号]='" + a + "'"), 0);
    EXPECT_EQ(totals(a), "0/0");
    EXPECT_EQ(stock("A", "主仓库"), "10@0");
    // an order without lines can still be audited and posts nothing
    AuditProductionOrder(conn(), a);
    EXPECT_EQ(state(a), "已审核");
    EXPECT_EQ(stock("A", "主仓库"), "10@0");
}

// The odd costs 0.1 and 0.2 are there to be added up: totals kept by adding binary fractions could
// drift from the lines. The first line dialog queued serves the added line, the second the change.
TEST_F(ScjgPendingTest, AddingAndChangingLinesKeepTheTotalsEqualToTheLines) {
    const QString number = pending({line("P1", 1, 0.1), line("F2", 1, 0.2)});
    ui.onModal<TscjgzjspForm>([](TscjgzjspForm& p) {
        EXPECT_EQ(p.ProductionPickMode, int(kPickIntoPendingOrder));
        ASSERT_TRUE(korvexsDMForm().ADODS_plqd.locate("商品编号", "P1"));
        p.Choose(korvexsDMForm().ADODS_plqd);
        p.BitBtn1->click();
        p.BitBtn4->click();
    });
    ui.onModal<TscjgxgspForm>([](TscjgxgspForm& d) {
        d.Edit1->setText("2");
        d.BitBtn1->click();
    });
    ui.onModal<TscjgxgspForm>([](TscjgxgspForm& d) {
        EXPECT_EQ(d.windowTitle(), "（书架）的产品修改");
        EXPECT_EQ(d.LineMode, int(kProductionPendingLine));
        EXPECT_EQ(d.Edit1->text(), "1");
        d.Edit1->setText("3");
        d.BitBtn1->click();
    });
    withTab([&](TscjgForm& w) {
        w.SpeedButton11->click();
        EXPECT_EQ(column(lines(), "商品编号"), (QStringList{"P1", "F2", "P1"}));
        EXPECT_EQ(totals(number), lineSums(number));
        lines().setRecNo(1);
        setCost("A", 2);   // today's costs: 2×2 + 0.5×3.25 = 5.625 a unit
        // The change reprices the line at today's costs, dropping the stored 0.1: 3 × 5.625 =
        // 16.875, kept as 16.88. The line added earlier keeps its 2 × 4.625 = 9.25.
        w.SpeedButton12->click();
        EXPECT_EQ(lines().fieldText("商品编号"), "P1");
        EXPECT_DOUBLE_EQ(lines().fieldNumber("数量"), 3);
    });
    EXPECT_DOUBLE_EQ(conn().scalar("select [总成本] from [生产单明细] where [单据号]=:n order by [编号] limit 1",
                                   {{"n", number}})
                         .toDouble(),
                     16.88);
    EXPECT_EQ(totals(number), lineSums(number));
    EXPECT_EQ(totals(number), "6/26.33");   // 16.88 + 0.2 + 9.25 in exact decimals
    EXPECT_EQ(count("select count(*) from [生产单配料明细] where [生产数量]=3"), 2);
}

// The order functions check the state themselves and throw once the order is audited, so the rule
// does not depend on the window. Lines and totals stay as they were.
TEST_F(ScjgPendingTest, LineChangesAreRefusedOnceTheOrderIsAudited) {
    const QString number = pending({line("P1", 1)});
    const qint64 id = conn().scalar("select [编号] from [生产单明细]").toLongLong();
    AuditProductionOrder(conn(), number);
    EXPECT_THROW(ChangePendingProductionLine(conn(), number, id, ProductionLineFigures(2, 4.625)), db::Error);
    EXPECT_THROW(DeletePendingProductionLine(conn(), number, id), db::Error);
    EXPECT_THROW(DeletePendingProductionOrder(conn(), number), db::Error);
    EXPECT_EQ(count("select count(*) from [生产单明细]"), 1);
    EXPECT_EQ(totals(number), "1/4.62");
}

// The search ignores outer blanks and letter case and matches part of the handler's name; the
// quote in it is taken as plain text.
TEST_F(ScjgPendingTest, SearchWithAQuoteAndTheListPrintedAfterIt) {
    pending({line("P1", 1)}, "2026-03-01", "O'Neil");
    pending({line("P1", 2)}, "2026-03-01", "张三");
    pending({line("F2", 5, 0)}, "2026-03-02", "O'Neil");
    std::shared_ptr<const report::Document> doc;
    withTab([&](TscjgForm& w) {
        w.Edit2->setText(" o'n ");
        w.BitBtn5->click();
        EXPECT_EQ(column(list(), "经办人"), (QStringList{"O'Neil", "O'Neil"}));
        EXPECT_EQ(column(lines(), "商品编号"), QStringList{"F2"});
        // Rendered before the next search empties the list. The printout covers the orders found,
        // 1 + 5 = 6 pieces, without the 2 of the third order.
        doc = RenderPendingProductionList(list());
        w.Edit2->setText("nobody");
        w.BitBtn5->click();
        EXPECT_TRUE(lines().isEmpty());
        // With no order selected these buttons do nothing; no dialog or message is queued for
        // them.
        w.SpeedButton2->click();   // nothing to view, delete or audit
        w.SpeedButton3->click();
        w.SpeedButton4->click();
        w.SpeedButton12->click();
    });
    ASSERT_TRUE(doc);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"待审核生产单"});
    EXPECT_EQ(page.textsOf(report::ListReport::kCountLabel), QStringList{"记录数：2"});
    EXPECT_EQ(page.textsOf("QRExpr1"), QStringList{"6"});
    EXPECT_EQ(page.textsOf("QRExpr2"), QStringList{"4.62"});
}

// Reading the list again keeps the search in force, so an order saved meanwhile for another
// handler does not appear. The line printout takes its heading from the values passed in and its
// rows from the lines dataset.
TEST_F(ScjgPendingTest, TheSearchStaysAcrossAPendingSaveAndViewingPrintsTheLines) {
    const QString a = pending({line("P1", 1)}, "2026-03-01", "李四");
    pending({line("P1", 2)});
    std::shared_ptr<const report::Document> doc;
    withTab([&](TscjgForm& w) {
        w.Edit2->setText("李四");
        w.BitBtn5->click();
        pending({line("F2", 1, 0)});
        w.ReopenPendingList();
        EXPECT_EQ(column(list(), "单据号"), QStringList{a});
        doc = RenderPendingOrderLines({a, "李四", "主仓库", "2026-03-01"}, lines());
    });
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"生产加工清单"});
    // four captions across the row, each value in its own label
    for (const char* caption : {"单据号：", "经办人：", "收货仓库：", "开单日期："}) EXPECT_TRUE(page.hasText(caption)) << caption;
    EXPECT_EQ(page.textsOf("QRLabel6"), QStringList{a});
    EXPECT_EQ(page.textsOf("QRLabel7"), QStringList{"李四"});
    EXPECT_EQ(page.textsOf("QRLabel8"), QStringList{"主仓库"});
    EXPECT_EQ(page.textsOf("QRLabel9"), QStringList{"2026-03-01"});
    EXPECT_TRUE(page.textsOf("QRLabel2").isEmpty());
    EXPECT_EQ(page.textsOf(report::ListReport::kCountLabel), QStringList{"记录数：1"});
}

}  // namespace
