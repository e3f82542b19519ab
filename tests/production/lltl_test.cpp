/*
 * Runs the window opened as 领料退料 against a test database, from entering lines to saving, printing
 * and querying slips. A test puts lines into the working table, picks warehouses and a handler,
 * and clicks the window's own buttons; afterwards it reads the stock rows and slip tables
 * directly. Modal windows block the click that opens them, so their answers are queued on the
 * shared script object before that click. The query tests store slips through SaveRequisition
 * without the window and then look at the datasets the query fills.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTabWidget>

#include "app/bcxw.h"
#include "app/openers.h"
#include "app/periodquery.h"
#include "app/session.h"
#include "app/sjdr.h"
#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "data/korvexsDM.h"
#include "data/workingtables.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "loans/khjhxgsp.h"
#include "loans/khjhzjsp.h"
#include "production/lltl.h"
#include "production/lltldoc.h"
#include "production/lltlreport.h"
#include "report/page.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"

using namespace purchaserows;

namespace {

const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！";

// Starting stock for the figures in the tests: P1 has 12 and P2 has 4 in 主仓库, and neither has a
// row in 车间.
class RequisitionTest : public SchemaDbTest {
protected:
    // The base set-up runs first because the inserts need conn(). The openers must be registered
    // before withWindow() can run one by name, and the operator set here is the name expected
    // later in the 操作员 column.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        addEmployee(conn(), "张三");
        conn().exec("insert into [仓库] ([仓库名称]) values('车间')");
        addProduct(conn(), "P1", "板材", 12);
        addStockRow(conn(), "P1", "主仓库", 12);
        addProduct(conn(), "P2", "胶水", 4);
        addStockRow(conn(), "P2", "主仓库", 4);
    }
    void TearDown() override {
        // topLevelWidgets() returns a list of its own, so deleting a preview inside the loop
        // doesn't disturb the iteration. This catches previews that a test opened and never took.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<TVornPreview*>(w)) delete w;
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // The date part of a slip number: 2026-03-05 gives 260305, as in LT2603050005, with a
    // four-digit counter behind it.
    QString today() const { return QDate::currentDate().toString("yyMMdd"); }

    // The handler is registered before the opener runs, because the steps execute while the window
    // is modal. Code after withWindow() therefore sees the database as the closed window left it.
    // A window the steps left open is rejected here, without passing through the button that asks
    // about unsaved lines.
    void withWindow(const std::function<void(TlltlForm&)>& steps) {
        ui.onModal<TlltlForm>([steps](TlltlForm& w) {
            steps(w);
            if (w.isVisible()) w.reject();
        });
        app::runOpener("领料退料");
    }

    // A working line as the picker or the import writes it.
    void addLine(TlltlForm& w, const QString& code, double quantity) {
        // The row goes straight into the table behind the grid's back, so the dataset has to be
        // refreshed before the window can see it.
        AppendWorkingRow(conn(), WorkingTable::LoanLines,
                         {{"商品编号", code}, {"商品名称", QString(code + "名")}, {"单位", "个"}, {"数量", quantity}});
        w.DBGrid1->dataset()->refresh();
    }

    void choose(TlltlForm& w, const QString& from = "主仓库", const QString& to = "车间",
                const QString& handler = "张三") {
        w.ComboBox1->setCurrentText(from);
        w.ComboBox2->setCurrentText(to);
        w.ComboBox3->setCurrentText(handler);
    }

    // Both messages are queued before the click, in the order they appear: the question, then the
    // success notice. The window stays open afterwards, so a test can save a second slip in it.
    void save(TlltlForm& w) {
        ui.expectMessage(kConfirmSave).icon(ui::Icon::Question).answer(ui::Answer::Ok);
        ui.expectMessage("数据保存成功！").icon(ui::Icon::Warning);
        w.BitBtn3->click();
        ui.verify();
    }

    // "数量@单价/期初库存" of a stock row, or "none" (the fixture's rows stand at 单价 1).
    QString row(const QString& code, const QString& warehouse) {
        const auto r = conn().readRow("select [数量],[单价],[期初库存] from [商品库存] where [商品编号]=:c and [收货仓库]=:w",
                                      {{"c", code}, {"w", warehouse}});
        // A missing row must stay distinct from a row at zero: "none" is how the tests show that a
        // refused save created no stock row.
        if (!r) return "none";
        return QString::number((*r)[0].toDouble()) + "@" + QString::number((*r)[1].toDouble()) + "/" +
               QString::number((*r)[2].toDouble());
    }
    // A table name can't be a bound parameter, so it is joined into the statement; callers pass
    // literals.
    int count(const QString& table) { return conn().scalar("select count(*) from [" + table + "]").toInt(); }
    // The product's own total in 商品信息, which is kept apart from the rows per warehouse that row()
    // reads.
    double total(const QString& code) {
        return conn().scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
    }

    // Hands over the first page of the open preview and closes it, or returns nothing when none is
    // open. The page is copied out before its preview is deleted. With several previews open the
    // result would depend on the set's order, so take one after each print.
    std::optional<report::Page> takePreview() {
        std::optional<report::Page> page;
        // A window with a parent is both a top-level widget and a child of another one. The set
        // keeps such a preview from being deleted twice.
        QSet<TVornPreview*> found;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* p = qobject_cast<TVornPreview*>(top)) found << p;
            for (TVornPreview* p : top->findChildren<TVornPreview*>()) found << p;
        }
        for (TVornPreview* p : found) page = p->document().pages.at(0);
        qDeleteAll(found);
        return page;
    }

    // gtest builds a new fixture object for each test, so each one starts with a script object of
    // its own.
    ScriptedUi ui;
};

TEST_F(RequisitionTest, OpensEmptyWithTodaysNumber) {
    // The first opening leaves a line and a remark behind, so that the second has something to
    // clear.
    withWindow([&](TlltlForm& w) {
        addLine(w, "P1", 1);
        w.Edit1->setText("旧");
    });
    withWindow([&](TlltlForm& w) {
        EXPECT_EQ(w.windowTitle(), "领料退料");
        EXPECT_EQ(w.PageControl1->tabText(0), "领料退料单");
        EXPECT_EQ(w.PageControl1->tabText(1), "领料退料情况");
        EXPECT_EQ(w.Label2->text(), "单号：LT" + today() + "0001");
        for (QComboBox* box : {w.ComboBox1, w.ComboBox2, w.ComboBox3}) EXPECT_EQ(box->currentIndex(), -1);
        // 主仓库 and 车间, the latter inserted by SetUp().
        EXPECT_EQ(w.ComboBox1->count(), 2);
        EXPECT_TRUE(w.Edit1->text().isEmpty());
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0) << "the working lines are emptied at each opening";
        EXPECT_TRUE(w.DBGrid1->isColumnHidden("商品编号"));
        EXPECT_EQ(w.TabSheet2->Label10->text(), "领退时间：");
        EXPECT_EQ(w.TabSheet2->DateEdit2->date(), QDate::currentDate().addDays(-30));
        EXPECT_TRUE(w.TabSheet2->RadioButton1->isChecked());
        EXPECT_TRUE(korvexsDMForm().ADOQ_ltd.isEmpty());
    });
}

// P1 goes from 12 to 7 and 车间 gets 5. P2 loses 1 and then 2, so 4 becomes 1 and 车间 holds 3. The
// receiving rows don't exist beforehand: the save creates them with price 0 and opening stock 0.
TEST_F(RequisitionTest, FiveFromTheStoreToAWarehouseWithoutARow) {
    withWindow([&](TlltlForm& w) {
        choose(w);
        addLine(w, "P1", 5);
        addLine(w, "P2", 1);
        addLine(w, "P2", 2);   // one product on two lines posts twice
        w.Edit1->setText("  车间领用  ");
        save(w);
        // Number 0001 is now stored, so the window already offers the next one for the slip that
        // follows.
        EXPECT_EQ(w.Label2->text(), "单号：LT" + today() + "0002");
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
        EXPECT_TRUE(w.Edit1->text().isEmpty());
        EXPECT_EQ(w.ComboBox1->currentText(), "主仓库") << "the warehouses and handler stay";
        EXPECT_EQ(w.ComboBox3->currentText(), "张三");
    });
    EXPECT_EQ(row("P1", "主仓库"), "7@1/0");
    EXPECT_EQ(row("P1", "车间"), "5@0/0");
    EXPECT_EQ(row("P2", "主仓库"), "1@1/0");
    EXPECT_EQ(row("P2", "车间"), "3@0/0");
    // Goods only change warehouse: 7 and 5 still make 12.
    EXPECT_DOUBLE_EQ(total("P1"), 12) << "the product total is untouched";
    // The stored remark is the direction of the movement followed by the typed text without its
    // outer spaces.
    EXPECT_EQ(conn().scalar("select [备注] from [领退单]").toString(), "(\"主仓库\"领入\"车间\") 车间领用");
    EXPECT_EQ(conn().scalar("select [领出仓库] || '/' || [领入仓库] || '/' || [经办人] || '/' || [操作员] from [领退单]")
                  .toString(),
              "主仓库/车间/张三/超级用户");
    EXPECT_EQ(count("领退单明细"), 3);
}

// With one warehouse on both sides, 5 goes out and comes back in, so P1 stays at 12. The second
// slip shows that stock isn't checked before a save: 车间 drops from nothing to -5 while 主仓库 rises
// from 4 to 9.
TEST_F(RequisitionTest, TheSameWarehouseBothSidesAndAMissingOutRow) {
    withWindow([&](TlltlForm& w) {
        choose(w, "主仓库", "主仓库");
        addLine(w, "P1", 5);
        save(w);
        // The save keeps the chosen warehouses but empties the lines, so the second slip changes
        // the outgoing side and needs a line of its own.
        choose(w, "车间", "主仓库");
        addLine(w, "P2", 5);   // 车间 holds no P2: its row goes to -5
        save(w);
    });
    EXPECT_EQ(row("P1", "主仓库"), "12@1/0");
    EXPECT_EQ(row("P2", "车间"), "-5@0/0");
    EXPECT_EQ(row("P2", "主仓库"), "9@1/0");
    EXPECT_EQ(count("领退单"), 2);
}

// The counter belongs to the slip's date, not to the day of the run. With 0004 stored for
// 2026-03-05, choosing that date offers 0005, and after the save 0006.
TEST_F(RequisitionTest, TheNumberFollowsTheDate) {
    conn().exec("insert into [领退单] ([领退单号],[领退日期]) values('LT2603050004','2026-03-05')");
    withWindow([&](TlltlForm& w) {
        w.DateEdit1->setDateText("2026-03-05");
        EXPECT_EQ(w.Label2->text(), "单号：LT2603050005");
        choose(w);
        addLine(w, "P1", 1);
        save(w);
        EXPECT_EQ(w.Label2->text(), "单号：LT2603050006");
    });
    EXPECT_EQ(conn().scalar("select [领退日期] from [领退单] where [领退单号]='LT2603050005'").toString(), "2026-03-05");
}

TEST_F(RequisitionTest, EachRefusalInOrderWritesNothing) {
    struct Case {
        QString from, to, handler;
        std::vector<std::pair<QString, double>> lines;
        QString message;
        ui::Icon icon;
    };
    // The order of the checks shows in cases that break several rules at once. The second case
    // leaves the three boxes empty and gets the message for the first; the next two fill one box
    // more each time. In the fifth an empty code and the unknown X9 stand together, and the empty
    // code is reported.
    const Case cases[] = {
        {"主仓库", "车间", "张三", {}, "单据中没有业务发生不能保存！", ui::Icon::Error},
        {"", "", "", {{"P1", 1}}, "领出仓库不能为空！", ui::Icon::Error},
        {"主仓库", "", "", {{"P1", 1}}, "领入仓库不能为空！", ui::Icon::Error},
        {"主仓库", "车间", "", {{"P1", 1}}, "经办人不能为空！", ui::Icon::Error},
        {"主仓库", "车间", "张三", {{"P1", 1}, {"", 1}, {"X9", 1}}, "该行商品编号为空，请核查！", ui::Icon::Warning},
        {"主仓库", "车间", "张三", {{"P1", 1}, {"X9", 1}}, "该行商品编号不正确，请核查！", ui::Icon::Warning},
        {"主仓库", "车间", "张三", {{"P1", 1}, {"P2", 0}}, "第2行商品的数量必须大于0，请核查！", ui::Icon::Warning},
        {"主仓库", "车间", "张三", {{"P1", -3}}, "第1行商品的数量必须大于0，请核查！", ui::Icon::Warning},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        withWindow([&](TlltlForm& w) {
            choose(w, c.from, c.to, c.handler);
            // setCurrentText() leaves a non-editable box as it is when no item has that text, so
            // an empty choice is made by index.
            if (c.from.isEmpty()) w.ComboBox1->setCurrentIndex(-1);
            if (c.to.isEmpty()) w.ComboBox2->setCurrentIndex(-1);
            if (c.handler.isEmpty()) w.ComboBox3->setCurrentIndex(-1);
            for (const auto& [code, quantity] : c.lines) addLine(w, code, quantity);
            // No confirmation is queued: a refusal has to come before the question whether to
            // save.
            ui.expectMessage(c.message).icon(c.icon);
            w.BitBtn3->click();
            ui.verify();
            EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), int(c.lines.size())) << "the lines stay";
        });
    }
    // the confirmation declined
    withWindow([&](TlltlForm& w) {
        choose(w);
        addLine(w, "P1", 1);
        ui.expectMessage(kConfirmSave).answer(ui::Answer::Cancel);
        w.BitBtn3->click();
        ui.verify();
    });
    // These checks cover the refused cases and the declined confirmation together, since they all
    // ran against the same database.
    EXPECT_EQ(count("领退单"), 0);
    EXPECT_EQ(count("领退单明细"), 0);
    EXPECT_EQ(row("P1", "主仓库"), "12@1/0");
    EXPECT_EQ(row("P1", "车间"), "none");
}

TEST_F(RequisitionTest, AFailureMidSaveLeavesEverythingAsItWas) {
    // 主仓库 already has a row for P2, so the insert that trips the trigger is the new one for 车间.
    // SQLite's abort undoes just the failing statement, so whatever the save wrote before it, such
    // as the movement of P1, goes back only if the whole save is one transaction.
    conn().exec("create trigger refuse before insert on [商品库存] when new.[商品编号]='P2' "
                "begin select raise(abort, '库存被锁定'); end");
    withWindow([&](TlltlForm& w) {
        choose(w);
        addLine(w, "P1", 5);
        addLine(w, "P2", 1);
        ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
        ui.expectMessageContaining("库存被锁定").icon(ui::Icon::Error);
        w.BitBtn3->click();
        ui.verify();
        EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 2);
        // Nothing was stored, so the number hasn't been used up.
        EXPECT_EQ(w.Label2->text(), "单号：LT" + today() + "0001");
        conn().exec("drop trigger refuse");
        save(w);   // the retry stores the slip once
    });
    EXPECT_EQ(count("领退单"), 1);
    EXPECT_EQ(count("领退单明细"), 2);
    // Had the first attempt left its movement of P1 behind, the retry would bring the row to 2
    // instead of 7.
    EXPECT_EQ(row("P1", "主仓库"), "7@1/0");
    EXPECT_EQ(row("P1", "车间"), "5@0/0");
}

// Fills one slip from both sources, the picker and a spreadsheet, to show that they append to the
// same working lines. The picker refuses to open until a warehouse is chosen.
TEST_F(RequisitionTest, ThePickerAndTheImportAreTheRequisitions) {
    withWindow([&](TlltlForm& w) {
        ui.expectMessage("领料仓库不能为空！").icon(ui::Icon::Error);
        w.BitBtn1->click();
        ui.verify();
        choose(w);
        ui.onModal<TkhjhzjspForm>([](TkhjhzjspForm& p) {
            EXPECT_EQ(p.windowTitle(), "增加商品（领料退料）");
            // The picker takes the product its dataset stands on, so the row is located before the
            // button is clicked.
            ASSERT_TRUE(korvexsDMForm().ADOQ_spqdwjck.locate("商品编号", "P2"));
            p.BitBtn1->click();
            p.BitBtn4->click();
        });
        // This dialog asks for the quantity and opens from within the picker's BitBtn1 click; it
        // must be queued before the picker itself is opened.
        ui.onModal<TkhjhxgspForm>([](TkhjhxgspForm& d) {
            d.Edit1->setText("3");
            d.BitBtn1->click();
        });
        w.BitBtn1->click();
        ui.verify();
        EXPECT_EQ(w.DBGrid1->dataset()->fieldText("商品编号"), "P2");
        ui.onModal<TsjdrForm>([](TsjdrForm& f) {
            EXPECT_EQ(f.windowTitle(), "领料单导入");
            EXPECT_EQ(f.ImportMode, 4);
            // The picked line already has number 1, so the import continues at 2.
            EXPECT_EQ(f.ImportNextLineNo, 2);
            f.Edit1->setText(QStringLiteral(KORVEXS_SOURCE_DIR) + "/tests/app/fixtures/stock.xls");
            f.BitBtn1->click();
        });
        w.BitBtn9->click();
        ui.verify();
        auto& lines = *w.DBGrid1->dataset();
        QStringList got;
        for (lines.first(); !lines.eof(); lines.next())
            got << lines.fieldText("序号") + ":" + lines.fieldText("商品编号") + ":" + lines.fieldText("数量");
        // The import adds P1 and a code 12, which is no product here. Import accepts it; the save
        // then refuses the slip, and so nothing is stored at the end.
        EXPECT_EQ(got, (QStringList{"1:P2:3", "2:P1:7", "3:12:2.5"}));
        ui.expectMessage("该行商品编号不正确，请核查！").icon(ui::Icon::Warning);
        w.BitBtn3->click();
        ui.verify();
    });
    EXPECT_EQ(count("领退单"), 0);
}

// The two handlers answer two attempts to leave in turn: the first goes back to the window, the
// second saves. Saving on the way out still asks for the confirmation.
TEST_F(RequisitionTest, LeavingWithUnsavedLines) {
    // 是: saved without a success message; 否: left, nothing stored; 取消: stays
    ui.onModal<TbcxwForm>([](TbcxwForm& q) {
        EXPECT_EQ(q.Label1->text(), "当前单据还未保存，是否保存？");
        q.BitBtn3->click();
    });
    ui.onModal<TbcxwForm>([](TbcxwForm& q) { q.BitBtn1->click(); });
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
    // Visibility has to be read inside the steps, because withWindow() closes whatever is still
    // open once they end.
    bool stayed = false, closed = false;
    withWindow([&](TlltlForm& w) {
        choose(w);
        addLine(w, "P1", 2);
        w.BitBtn4->click();
        stayed = w.isVisible();
        w.BitBtn4->click();
        closed = !w.isVisible();
    });
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(closed);
    EXPECT_EQ(count("领退单"), 1);
    EXPECT_EQ(row("P1", "车间"), "2@0/0");
}

TEST_F(RequisitionTest, TheSlipOfTheEntryTabAfterATransfer) {
    // A transfer slip is printed first because the report instance is shared and keeps its
    // captions; the requisition must replace them with its own.
    PrintMovementSlip({MovementSlipKind::Transfer, "DB1", "甲", "乙", "", "", "", ""}, korvexsDMForm().ADODS_tmpjhd);
    ASSERT_TRUE(takePreview());
    withWindow([&](TlltlForm& w) {
        ui.expectMessage("领出仓库不能为空！").icon(ui::Icon::Error);
        w.SpeedButton6->click();
        ui.verify();
        // The handler is left out on purpose: printing accepts that, while saving would refuse it.
        choose(w, "主仓库", "车间", "");
        addLine(w, "P1", 5);
        w.Edit1->setText("  领用  ");
        w.SpeedButton6->click();
    });
    const auto page = takePreview();
    ASSERT_TRUE(page);
    EXPECT_EQ(page->textsOf("QRLabel1"), QStringList{CompanyName() + "领料退料单"});
    EXPECT_EQ(page->textsOf("QRLabel2"), QStringList{"领出仓库："});
    EXPECT_EQ(page->textsOf("QRLabel3"), QStringList{"领入仓库："});
    EXPECT_EQ(page->textsOf("QRLabel18"), QStringList{"领料数量"});
    // The slip carries the number the next save would take, and printing doesn't use it up.
    EXPECT_EQ(page->textsOf("QRLabel10"), QStringList{"LT" + today() + "0001"});
    // Before a save the remark prints as typed, trimmed, without the direction that a stored slip
    // has in front.
    EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"领用"});
    EXPECT_EQ(count("领退单"), 0);
}

// ---- 领料退料情况

class RequisitionQueryTest : public RequisitionTest {
protected:
    // Stores a slip for any date without opening the window and returns its number. The save moves
    // stock as well, so row() is no longer at the fixture's figures afterwards.
    QString slip(const QString& date, const QString& from, const QString& to,
                 const std::vector<RequisitionLine>& lines, const QString& remark = {}) {
        Requisition r{date, from, to, "张三", "超级用户", RequisitionRemark(from, to, remark), lines};
        return SaveRequisition(conn(), r);
    }
    // Unit, specification and colour are constant, so lines can differ in the summary just by code
    // or name.
    static RequisitionLine line(const QString& code, const QString& name, double q) {
        return {code, name, "个", "规格", "红", q};
    }
    // Reads by row index instead of stepping through the records, because the window's labels and
    // detail lists depend on the current one.
    static QStringList column(const db::Dataset& ds, const QString& name) {
        QStringList out;
        const int c = ds.fieldIndex(name);
        for (int r = 0; r < ds.recordCount(); ++r) out << ds.value(r, c).toString();
        return out;
    }
    void query(TlltlForm& w, const QString& from, const QString& to) {
        w.TabSheet2->DateEdit2->setDateText(from);
        w.TabSheet2->DateEdit3->setDateText(to);
        w.TabSheet2->BitBtn2->click();
    }
};

// Slips a and b lie exactly on the two bounds and the third a day beyond. P1 adds up to 5 + 3 = 8
// under its present name, and the line with the old name forms a row of its own; the 100 of April
// would show at once.
TEST_F(RequisitionQueryTest, BoundsTotalsAndNames) {
    const QString a = slip("2026-03-01", "主仓库", "车间", {line("P1", "板材", 5)});
    const QString b = slip("2026-03-31", "车间", "主仓库", {line("P1", "板材", 3), line("P1", "板材（旧名）", 1)});
    slip("2026-04-01", "主仓库", "车间", {line("P1", "板材", 100)});
    auto& dm = korvexsDMForm();
    withWindow([&](TlltlForm& w) {
        EXPECT_TRUE(dm.ADOQ_ltd.isEmpty()) << "empty before the first query";
        EXPECT_EQ(w.TabSheet2->Label13->text(), "商品领退明细：");
        query(w, "2026-03-01", "2026-03-31");
        // The newest slip comes first and is the current one, so the label and the detail list
        // below belong to b.
        EXPECT_EQ(column(dm.ADOQ_ltd, "领退单号"), (QStringList{b, a})) << "both bounds belong to the period";
        EXPECT_EQ(w.TabSheet2->Label9->text(), b);
        EXPECT_EQ(column(dm.ADOQ_ltdmxQ, "商品名称"), (QStringList{"板材", "板材（旧名）"}));
        EXPECT_EQ(column(dm.ADOQ_ltdhz, "商品名称"), (QStringList{"板材", "板材（旧名）"}));
        EXPECT_EQ(column(dm.ADOQ_ltdhz, "领退数量"), (QStringList{"8", "1"})) << "both directions add up";
        // The three lines of the period, the one under the old name included.
        EXPECT_EQ(column(dm.ADOQ_ltdhzmx, "领退单号").size(), 3);
        EXPECT_EQ(column(dm.ADOQ_ltdmx, "领退单号"), (QStringList{b, b, a}));
        // A period without slips must also empty the labels and both detail lists, which would
        // otherwise still show the previous result.
        query(w, "2026-05-01", "2026-05-31");
        EXPECT_TRUE(w.TabSheet2->Label9->text().isEmpty());
        EXPECT_TRUE(w.TabSheet2->Label15->text().isEmpty());
        EXPECT_TRUE(dm.ADOQ_ltdmxQ.isEmpty());
        EXPECT_TRUE(dm.ADOQ_ltdhzmx.isEmpty());
    });
}

TEST_F(RequisitionQueryTest, EachViewReprintsTheStoredSlip) {
    // P2 is stored before P1, so a reprint sorted by code would be noticed.
    const QString number = slip("2026-03-02", "主仓库", "车间", {line("P2", "胶水", 2), line("P1", "板材", 1)}, " 补料 ");
    withWindow([&](TlltlForm& w) {
        query(w, "2026-03-01", "2026-03-31");
        for (int view = 0; view < 3; ++view) {
            SCOPED_TRACE(view);
            w.TabSheet2->PrintFrom(view);
            // Taking the preview closes it, so the next round can't read this round's page.
            const auto page = takePreview();
            ASSERT_TRUE(page);
            EXPECT_EQ(page->textsOf("QRLabel10"), QStringList{number});
            EXPECT_EQ(page->textsOf("QRLabel33"), QStringList{"(\"主仓库\"领入\"车间\") 补料"});
            EXPECT_EQ(page->textsOf("QRLabel18"), QStringList{"领料数量"});
            EXPECT_EQ(page->textsOf("QRDBText1"), (QStringList{"P2", "P1"})) << "lines in stored order";
        }
    });
}

}  // namespace
