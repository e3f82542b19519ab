/*
 * Checks the sales query window TxsdjcxForm against a small set of documents written straight into
 * the database. A query fills three views: the documents, the summary by product and the single
 * lines, the first two with a lower grid that follows a cell click. From the current row of the
 * chosen view the window previews a sale, prints the list or starts a whole return. It works in
 * two directions: opened from the main window it opens the return window, opened from the return
 * window it fills that window and closes. The grids read datasets of the shared korvexsDMForm(),
 * which the tests inspect directly.
 */
#include <QApplication>
#include <QPointer>
#include <QStackedWidget>
#include <algorithm>
#include <map>
#include <set>

#include "app/skin.h"
#include "app/vornpreview.h"
#include "harness/gridcheck.h"
#include "sales/gkth.h"
#include "sales/gkthgjcx.h"
#include "sales/salesfixture.h"
#include "sales/xsdjcx.h"
#include "sales/xsdhzreport.h"

namespace {

const QString kReentry = "本退货窗口是从销售单据查询中打开的，请关闭本窗口后在销售单据查询中选择要退货的单据！";
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";
const QString kReturnedAlready = "该单据已经进行过整单退货，不能重复退货！";

// Sales of March 2024: S1 of 甲客户 (in debt), S2 of 乙客户 (its number holds 0905, a discount), S3 a retail
// sale to 普通客户 holding a product no longer listed.
const QString S1 = "XS2403050001", S2 = "XS2403090501", S3 = "XS2403200001";

// One document line as stored: price is before the discount and rate is the factor applied to it.
// amount is written as given and not calculated, so it has to agree by hand, as in 10 × 0.85 × 2 =
// 17.
struct Line {
    const char* code;
    const char* name;
    double price, rate, qty, amount;
};

// Holds three sales that a March 2024 query lists and four documents it must leave out. The
// amounts checked in the tests are sums over these rows, so changing a row here changes expected
// values further down.
class SalesQueryTest : public SalesTest {
protected:
    void SetUp() override {
        SalesTest::SetUp();
        conn().exec("insert into [客户] ([客户名称],[联系电话],[我方应收金额],[联系地址]) values('乙客户','0571-2',0,'杭州')");
        // Contains the whole name 甲客户 but has no sales.
        conn().exec("insert into [客户] ([客户名称],[我方应收金额]) values('甲客户分店',0)");
        // P2 gets a cost of its own, so its profit on S1 is 17 − 2 × 6 = 5.
        conn().exec("update [商品信息] set [成本价]=6 where [商品编号]='P2'");
        // 17 + 83 = 100 due, of which 60 is paid and 40 owed. P2 is inserted before P1, so a list
        // showing P1 first has been sorted.
        add(S1, "2024-03-05", "甲客户", "已审核", "商品销售", 100, 60, 40, 0,
            {{"P2", "螺母", 10, 0.85, 2, 17}, {"P1", "螺丝", 83, 1, 1, 83}});
        // The lines add up to 13; 10 is paid and the other 3 is discount, so nothing is owed.
        add(S2, "2024-03-09", "乙客户", "已审核", "商品销售", 13, 10, 0, 3,
            {{"P1", "螺丝", 10, 0.333, 3, 9.99}, {"P3", "垫片", 3.01, 1, 1, 3.01}});
        add(S3, "2024-03-20", "普通客户", "已审核", "商品销售", 45, 45, 0, 0,
            {{"P9", "旧货", 5, 1, 1, 5}, {"P1", "螺丝", 40, 1, 1, 40}});
        // never listed: pending, held at the counter, a customer return, another period
        add("XS2403250001", "2024-03-25", "甲客户", "待审核", "商品销售", 50, 50, 0, 0, {{"P1", "螺丝", 50, 1, 1, 50}});
        add("XS2403260001", "2024-03-26", "普通客户", "", "商品销售", 40, 40, 0, 0, {{"P1", "螺丝", 40, 1, 1, 40}});
        add("XT2403270001", "2024-03-27", "甲客户", "已审核", "销售退货", -40, -40, 0, 0, {{"P1", "螺丝", 40, 1, -1, -40}});
        // Outside March, but within the period the find dialog test chooses.
        add("XS2402010001", "2024-02-01", "乙客户", "已审核", "商品销售", 7, 7, 0, 0, {{"P1", "螺丝", 7, 1, 1, 7}});
    }

    void TearDown() override {
        // Previews can outlive the query window that opened them, so they are deleted here before
        // the base class tears down. QPointer turns null if deleting one preview takes another
        // with it, and deleting null does nothing.
        QList<QPointer<TVornPreview>> previews;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
        for (const auto& p : previews) delete p.data();
        ui.verify();
        SalesTest::TearDown();
    }

    void add(const QString& number, const QString& date, const QString& customer, const QString& state,
             const QString& kind, double due, double paid, double debt, double discount, const std::vector<Line>& lines) {
        // Only the document and its lines are inserted; stock and customer balances are not
        // adjusted. That is why P1 still shows a stock of 10 after these sales. [退货] starts at 0,
        // meaning not yet returned as a whole.
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                    "[欠款金额],[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],"
                    "[单据类型],[客户对象]) values(:n,:d,:s,:c,'主仓库',:due,:paid,:debt,:disc,'张三','超级用户','',"
                    "'三月货',0,:k,'销售付款','商品销售付款','销售单',2)",
                    {{"n", number}, {"d", date}, {"s", state}, {"c", customer}, {"due", due}, {"paid", paid},
                     {"debt", debt}, {"disc", discount}, {"k", kind}});
        for (const Line& l : lines)
            conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],"
                        "[数量],[总金额]) values(:n,:c,:m,'规格','红','个',:p,:r,:q,:a)",
                        {{"n", number}, {"c", l.code}, {"m", l.name}, {"p", l.price}, {"r", l.rate}, {"q", l.qty},
                         {"a", l.amount}});
    }

    // The query opened from the main window over March 2024, then `steps`.
    void withQuery(const std::function<void(TxsdjcxForm&)>& steps, const QString& text = {}, bool run = true) {
        // The script is queued before runOpener because the modal window runs inside that call.
        // With run false the window stays as it opened, with its own dates and empty grids.
        ui.onModal<TxsdjcxForm>([=](TxsdjcxForm& w) {
            if (run) {
                w.DateEdit1->setDate(QDate(2024, 3, 1));
                w.DateEdit2->setDate(QDate(2024, 3, 31));
                w.Edit1->setText(text);
                w.BitBtn2->click();
            }
            steps(w);
            // Steps may have closed the window themselves, as a button in it can. If it is still
            // open it has to be rejected, or runOpener would not return.
            if (w.isVisible()) static_cast<QDialog&>(w).reject();
        });
        app::runOpener("销售单据查询");
    }

    static QStringList column(db::Dataset& ds, const QString& name) {
        QStringList l;
        // A closed dataset gives the same empty list as an open one without rows. Where the
        // difference matters, check isOpen() as well.
        if (!ds.isOpen()) return l;
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next()) l << ds.fieldText(name);
        // Walking the rows moves the shared cursor that the window's buttons work from, so the
        // former record is made current again. On an empty dataset there is no record to go back
        // to.
        if (at > 0) ds.setRecNo(at);
        return l;
    }
    static void click(ui::DataGrid* grid, db::Dataset& ds, const QString& number) {
        // Locating moves the current record but refreshes nothing in the window; only the emitted
        // signal does. A failed ASSERT returns from this helper alone, and the caller goes on.
        ASSERT_TRUE(ds.locate("单据号", number)) << number.toStdString();
        Q_EMIT grid->cellClicked(ds.currentRow(), 0);
    }
    static TVornPreview* previewOf(const std::function<void()>& action) {
        // Finds the preview by comparing the top-level windows before and after the action. A
        // window that existed before is ignored even if the action shows it again, so null means
        // that no new preview appeared. If several appear, the last one found is returned.
        std::set<QWidget*> before;
        for (QWidget* top : QApplication::topLevelWidgets()) before.insert(top);
        action();
        TVornPreview* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.count(top))
                if (auto* p = qobject_cast<TVornPreview*>(top)) found = p;
        return found;
    }
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        // Returning the number of texts in place of a missing or repeated one makes a failed
        // comparison show what the page held.
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
    static TkorvexsDMForm& dm() { return korvexsDMForm(); }
};

// ---- opening and the three views

TEST_F(SalesQueryTest, TheOpenerRefusesWithoutTheRightAndOpensEverythingEmpty) {
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行销售单据查询！").icon(ui::Icon::Error);
    app::runOpener("销售单据查询");
    // The refusal comes before any window opens. Verifying and clearing the record here lets the
    // second half check for messages from an empty start.
    EXPECT_TRUE(ui.modals().empty());
    ui.verify();
    ui.clearRecord();

    app::setCurrentOperator("超级用户");
    withQuery(
        [&](TxsdjcxForm& w) {
            EXPECT_EQ(w.windowTitle(), "销售单据查询");
            EXPECT_EQ(w.ReturnPickMode, 2);
            EXPECT_EQ(w.DateEdit1->date(), QDate::currentDate().addDays(-30));
            EXPECT_TRUE(w.RadioButton1->isChecked());
            for (ui::DataGrid* g : {w.DBGrid1, w.DBGrid2, w.DBGrid3, w.DBGrid4, w.DBGrid5}) {
                ASSERT_NE(g->dataset(), nullptr);
                EXPECT_TRUE(g->dataset()->isOpen());
                EXPECT_EQ(g->dataset()->recordCount(), 0);
            }
            // The summary grid switches between two datasets: ADOQ_xsdhz while the search text is
            // empty, ADOQ_xsdhzX once there is one.
            EXPECT_EQ(w.DBGrid3->dataset(), &dm().ADOQ_xsdhz);
            for (QRadioButton* r : {w.RadioButton1, w.RadioButton2, w.RadioButton3}) {
                r->click();
                // With nothing listed, preview, print and whole return must do nothing in any
                // view; the check of ui.texts() after the window closes shows that they gave no
                // message either.
                EXPECT_EQ(previewOf([&] {
                              w.SpeedButton2->click();
                              w.SpeedButton3->click();
                              w.SpeedButton4->click();
                          }),
                          nullptr);
            }
            w.SpeedButton6->click();
        },
        {}, false);
    EXPECT_TRUE(ui.texts().isEmpty());
    // Closing the window also closes its datasets, so the next opening does not start with old
    // rows.
    for (db::Dataset* ds : {&dm().ADOQ_yshxsd, &dm().ADOQ_djmxdjh, &dm().ADOQ_xsdhz, &dm().ADOQ_xsdhzmx, &dm().ADOQ_xsdmx})
        EXPECT_FALSE(ds->isOpen());
}

TEST_F(SalesQueryTest, AQueryShowsTheAuditedSalesNetPricesAndProfitAtThePresentCost) {
    withQuery([&](TxsdjcxForm& w) {
        // The newest sale comes first and becomes the current row, so the caption and the lower
        // grid show S3 without a click.
        auto& d = dm();
        // retail in; pending, held, returns and February out
        EXPECT_EQ(column(d.ADOQ_yshxsd, "单据号"), (QStringList{S3, S2, S1}));
        EXPECT_EQ(column(d.ADOQ_yshxsd, "应收金额"), (QStringList{"45", "13", "100"}));
        EXPECT_EQ(w.Label4->text(), S3 + "    普通客户");
        EXPECT_EQ(column(d.ADOQ_djmxdjh, "商品编号"), (QStringList{"P1", "P9"}));   // the gone product's line too
        for (const char* c : {"编号", "单据号"}) EXPECT_TRUE(w.DBGrid2->isColumnHidden(QString(c))) << c;
        for (const char* c : {"商品编号", "折扣率"}) EXPECT_FALSE(w.DBGrid2->isColumnHidden(QString(c))) << c;

        // by product: listed products only, returns not subtracted, present stock
        auto& s = d.ADOQ_xsdhz;
        std::map<QString, QStringList> rows;
        for (s.first(); !s.eof(); s.next())
            rows[s.fieldText("商品编号")] =
                QStringList{s.fieldText("销售数量"), s.fieldText("销售总金额"), s.fieldText("库存数量")};
        EXPECT_EQ(rows.size(), 3u);
        // P1 is in all three sales: 1 + 3 + 1 = 5 pieces and 83 + 9.99 + 40 = 132.99. The stock of
        // 10 is the present one, not reduced by these sales.
        EXPECT_EQ(rows["P1"], (QStringList{"5", "132.99", "10"}));
        EXPECT_EQ(rows["P2"], (QStringList{"2", "17", "0"}));
        EXPECT_EQ(w.Label6->text(), "螺丝");
        EXPECT_EQ(column(d.ADOQ_xsdhzmx, "单据号"), (QStringList{S3, S2, S1}));
        d.ADOQ_xsdhzmx.locate("单据号", S2);
        EXPECT_NEAR(d.ADOQ_xsdhzmx.field("单价").toDouble(), 3.33, 1e-9);   // 10 × 0.333

        // every line but the gone product's, with its profit
        EXPECT_EQ(column(d.ADOQ_xsdmx, "单据号"), (QStringList{S3, S2, S2, S1, S1}));
        ASSERT_TRUE(d.ADOQ_xsdmx.locate("商品编号", "P2"));
        EXPECT_DOUBLE_EQ(d.ADOQ_xsdmx.field("单价").toDouble(), 8.5);
        EXPECT_DOUBLE_EQ(d.ADOQ_xsdmx.field("利润").toDouble(), 5);   // 17 − 2 × 6
        for (ui::DataGrid* g : {w.DBGrid1, w.DBGrid4, w.DBGrid5}) harness::expectDocumentNumbersWhole(*g);
    });
    // a later purchase moved the cost: the same line's profit falls
    conn().exec("update [商品信息] set [成本价]=6.5 where [商品编号]='P2'");
    withQuery([&](TxsdjcxForm&) {
        ASSERT_TRUE(dm().ADOQ_xsdmx.locate("商品编号", "P2"));
        EXPECT_DOUBLE_EQ(dm().ADOQ_xsdmx.field("利润").toDouble(), 4);
    });
}

TEST_F(SalesQueryTest, TheSearchTextNarrowsListsByAnyPartAndTheSummaryByTheExactName) {
    // Expected results for one search text. The documents and the detail lines match it as part of
    // a number or a name, the summary only as a complete customer name, so the same text can fill
    // one view and leave another empty.
    struct Case {
        const char* text;
        QStringList documents;
        int summaryRows;
        QStringList productLines;   // the first summary product's
        int detailLines;
    };
    const Case cases[] = {
        {"0905", {S2}, 0, {}, 2},                  // in a number; no customer is named 0905
        {"甲客户", {S1}, 2, {S1}, 2},              // the summary is 甲客户's alone
        {"客户", {S3, S2, S1}, 0, {}, 5},         // part of every name: no one is named so
        {"'", {}, 0, {}, 0},                       // quotes and wildcards are just characters
        {"*", {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        withQuery(
            [&](TxsdjcxForm& w) {
                auto& d = dm();
                EXPECT_EQ(column(d.ADOQ_yshxsd, "单据号"), c.documents);
                // Each text here is non-empty, so the summary comes from the dataset with the
                // customer condition, even when it finds nothing.
                EXPECT_EQ(w.DBGrid3->dataset(), &d.ADOQ_xsdhzX);
                EXPECT_EQ(d.ADOQ_xsdhzX.recordCount(), c.summaryRows);
                EXPECT_EQ(column(d.ADOQ_xsdhzmx, "单据号"), c.productLines);
                EXPECT_EQ(d.ADOQ_xsdmx.recordCount(), c.detailLines);
            },
            QString::fromUtf8(c.text));
        // A quote that ended the SQL text early would raise an error; no message may appear for
        // any of the texts.
        EXPECT_TRUE(ui.texts().isEmpty());
    }
}

TEST_F(SalesQueryTest, OnlyACellClickRefreshesTheCaptionsAndTheLowerGrids) {
    withQuery(
        [&](TxsdjcxForm& w) {
            auto& d = dm();
            EXPECT_EQ(w.Label4->text(), S1 + "    甲客户");
            auto& s = d.ADOQ_xsdhzX;
            ASSERT_TRUE(s.locate("商品编号", "P2"));
            // P1 was the first row and its name is still shown although P2 is now current. Code
            // that changes the row must emit the click as well if the lower grid is to follow.
            EXPECT_EQ(w.Label6->text(), "螺丝");   // the keys moved the row: nothing followed
            Q_EMIT w.DBGrid3->cellClicked(s.currentRow(), 0);
            EXPECT_EQ(w.Label6->text(), "螺母");
            EXPECT_EQ(column(d.ADOQ_xsdhzmx, "单据号"), (QStringList{S1}));
            EXPECT_DOUBLE_EQ(d.ADOQ_xsdhzmx.field("单价").toDouble(), 8.5);
        },
        "甲客户");
    withQuery([&](TxsdjcxForm& w) {
        click(w.DBGrid1, dm().ADOQ_yshxsd, S2);
        EXPECT_EQ(w.Label4->text(), S2 + "    乙客户");
        EXPECT_EQ(column(dm().ADOQ_djmxdjh, "商品编号"), (QStringList{"P1", "P3"}));
    });
}

// ---- 查看单据 and 打印

TEST_F(SalesQueryTest, EachViewPreviewsItsCurrentSaleWithTheDebtOrDiscountNote) {
    withQuery([&](TxsdjcxForm& w) {
        auto& d = dm();
        struct Case {
            QRadioButton* view;
            ui::DataGrid* grid;
            db::Dataset* list;
            QString number, note, due, received, customer, phone;
            QStringList codes;
        };
        // Each view takes the sale from a different list: the documents, the lower grid of the
        // summary, the detail lines. The lower grid holds the sales of the current product, P1,
        // and S2 can be found there because it contains P1.
        const Case cases[] = {
            {w.RadioButton1, w.DBGrid1, &d.ADOQ_yshxsd, S1, "此单欠款金额：40.0000元", "壹佰元整", "陆拾元整", "甲客户",
             "021-9", {"P1", "P2"}},
            {w.RadioButton2, w.DBGrid4, &d.ADOQ_xsdhzmx, S2, "此单优惠金额：3.0000元", "拾叁元整", "拾元整", "乙客户",
             "0571-2", {"P1", "P3"}},
            {w.RadioButton3, w.DBGrid5, &d.ADOQ_xsdmx, S3, "", "肆拾伍元整", "肆拾伍元整", "普通客户", "", {"P1", "P9"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number.toStdString());
            c.view->click();
            ASSERT_TRUE(c.list->locate("单据号", c.number));
            // The first pass uses the button and the second a double click in the grid; both have
            // to give the same page.
            for (int by = 0; by < 2; ++by) {
                TVornPreview* p = previewOf([&] {
                    if (by == 0) w.SpeedButton2->click();
                    else Q_EMIT c.grid->cellDoubleClicked(c.list->currentRow(), 0);
                });
                ASSERT_NE(p, nullptr);
                const report::Page& page = p->document().pages[0];
                EXPECT_EQ(one(page, "QRLabel1"), "商品销售单");
                EXPECT_EQ(one(page, "QRLabel23"), c.number);
                // The day is read from the number: in XS2403090501 the two characters at position
                // 6 are 09. This holds only while the sales are numbered by their date.
                EXPECT_EQ(one(page, "QRLabel26"), "2024-03-" + c.number.mid(6, 2));
                EXPECT_EQ(one(page, "QRLabel27"), c.customer);
                EXPECT_EQ(page.textsOf("QRLabel28"), c.phone.isEmpty() ? QStringList{} : QStringList{c.phone});
                // S3 has neither debt nor discount, and then the item prints no text at all, so an
                // empty list is expected instead of an empty string.
                EXPECT_EQ(page.textsOf("QRLabel30"), c.note.isEmpty() ? QStringList{} : QStringList{c.note});
                EXPECT_EQ(one(page, "QRLabel31"), c.due);
                EXPECT_EQ(one(page, "QRLabel32"), c.received);
                EXPECT_EQ(page.textsOf("QRDBText1"), c.codes);
                p->close();
            }
        }
    });
}

TEST_F(SalesQueryTest, EachViewPrintsItsListAsShownWithSumsProfitAndCount) {
    withQuery([&](TxsdjcxForm& w) {
        const QString heading = "查询日期：2024-03-01至2024-03-31";
        TVornPreview* p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        const report::Page& docs = p->document().pages[0];
        EXPECT_EQ(one(docs, "QRLabel1"), "商品销售单据表");
        EXPECT_EQ(one(docs, "QRLabel2"), heading);
        EXPECT_EQ(docs.textsOf("QRDBText3"), (QStringList{S3, S2, S1}));
        EXPECT_EQ(docs.textsOf("QRDBText4"), (QStringList{"商品销售", "商品销售", "商品销售"}));
        // 45 + 13 + 100, the amounts due. This includes the 5 for the product no longer listed, so
        // the other two reports come to 153.
        EXPECT_EQ(one(docs, "QRExpr1"), "158");
        EXPECT_EQ(one(docs, "QRLabel14"), "记录数：3");

        w.RadioButton2->click();
        p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        const report::Page& sum = p->document().pages[0];
        EXPECT_EQ(one(sum, "QRLabel1"), "商品销售汇总表");
        EXPECT_EQ(one(sum, "QRLabel2"), heading);
        EXPECT_EQ(sum.textsOf("QRDBText1"), (QStringList{"P1", "P2", "P3"}));
        EXPECT_EQ(one(sum, "QRExpr1"), "8");
        // 132.99 for P1, 17 for P2 and 3.01 for P3.
        EXPECT_EQ(one(sum, "QRExpr2"), "153");
        EXPECT_EQ(one(sum, "QRExpr3"), "10");   // present stocks added
        EXPECT_EQ(one(sum, "QRLabel12"), "记录数：3");

        w.RadioButton3->click();
        p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        const report::Page& lines = p->document().pages[0];
        EXPECT_EQ(one(lines, "QRLabel1"), "商品销售明细表");
        EXPECT_EQ(lines.textsOf("QRDBText2"), (QStringList{S3, S2, S2, S1, S1}));
        EXPECT_EQ(one(lines, "QRExpr1"), "8");       // quantities
        EXPECT_EQ(one(lines, "QRExpr2"), "153");     // amounts, the gone product's line left out
        // profits at the present costs: 40 − 1, 9.99 − 3, 3.01 − 1, 17 − 12, 83 − 1
        EXPECT_EQ(one(lines, "QRExpr3"), "135");
        EXPECT_EQ(one(lines, "QRLabel13"), "记录数：5");
    });
    // the summary of nobody named 乙 is empty: nothing prints
    withQuery(
        [&](TxsdjcxForm& w) {
            w.RadioButton2->click();
            // 乙 is part of 乙客户, so the document list does have a row, but the summary wants the
            // complete name. The check is made on the current view's list, not on the query as a
            // whole.
            EXPECT_EQ(previewOf([&] { w.SpeedButton3->click(); }), nullptr);
        },
        "乙");
}

TEST_F(SalesQueryTest, TheFindDialogNarrowsOnlyTheDocumentListWithItsOwnPeriod) {
    // Queued ahead of withQuery because SpeedButton1 opens this dialog while the query window is
    // running.
    ui.onModal<TgkthgjcxForm>([](TgkthgjcxForm& f) {
        EXPECT_EQ(f.SearchTarget, 2);
        f.DateEdit1->setDate(QDate(2024, 2, 1));
        f.DateEdit2->setDate(QDate(2024, 3, 10));
        f.Edit1->setText("乙");
        f.BitBtn1->click();
    });
    withQuery([&](TxsdjcxForm& w) {
        auto& d = dm();
        const int detail = d.ADOQ_xsdmx.recordCount();
        w.SpeedButton1->click();
        // The dialog's period reaches back to February and ends on 10 March. S1 lies within it
        // too, but belongs to 甲客户.
        EXPECT_EQ(column(d.ADOQ_yshxsd, "单据号"), (QStringList{S2, "XS2402010001"}));
        EXPECT_EQ(w.Label4->text(), S2 + "    乙客户");
        // The new first row brings its caption and lower grid with it, while the window's dates
        // and the detail lines stay those of the earlier query.
        EXPECT_EQ(column(d.ADOQ_djmxdjh, "商品编号"), (QStringList{"P1", "P3"}));
        EXPECT_EQ(w.DateEdit1->dateText(), "2024-03-01");
        EXPECT_EQ(d.ADOQ_xsdmx.recordCount(), detail);
    });
}

TEST(SalesListReports, AnEmptySummaryPrintsTitleHeadingsAndAZeroCount) {
    harness::SchemaDb db;
    auto& rows = korvexsDMForm().ADOQ_xsdhz;
    rows.close();
    // The same day at both ends of a period without sales gives an open dataset with no rows. The
    // window refuses to print such a list, so the report function is called directly.
    rows.param("time1", "2010-01-01").param("time2", "2010-01-01").open();
    const auto doc = RenderSalesSummaryList("查询日期：2010-01-01至2010-01-01", rows);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    for (const char* h : {"商品编号", "商品名称", "规格型号", "颜色", "单位", "销售数量", "销售总金额", "库存数量"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(h))) << h;
    EXPECT_EQ(page.textsOf("QRLabel1"), QStringList{"商品销售汇总表"});
    EXPECT_EQ(page.textsOf("QRLabel12"), QStringList{"记录数：0"});

    // Its sides are 12 mm, the other lists' 10 mm: every text and rule stays between them.
    EXPECT_DOUBLE_EQ(doc->paper.marginsMm.left(), 12);
    EXPECT_DOUBLE_EQ(doc->paper.marginsMm.right(), 12);
    EXPECT_DOUBLE_EQ(doc->paper.marginsMm.top(), 10);
    // Starting values beyond the page on the wrong side, so the first text or rule replaces them.
    // Rules are compared by both ends because a line may be drawn in either direction.
    double left = 1000, right = 0;
    for (const report::TextRun& t : page.texts) {
        left = std::min(left, t.rectMm.left());
        right = std::max(right, t.rectMm.right());
    }
    for (const report::LineRun& l : page.lines) {
        left = std::min({left, l.lineMm.x1(), l.lineMm.x2()});
        right = std::max({right, l.lineMm.x1(), l.lineMm.x2()});
    }
    EXPECT_NEAR(left, 12, 0.01);
    // 198 is the 210 mm width of an A4 page less the 12 mm margin.
    EXPECT_NEAR(right, 198, 0.01);
    const report::TextRun* time = nullptr;
    for (const report::TextRun& t : page.texts)
        if (t.item == "QRLabel3") time = &t;
    ASSERT_NE(time, nullptr);
    EXPECT_NEAR(time->rectMm.right(), 198, 0.01) << "the print time ends at the right side";
    // The dataset belongs to the shared data module and outlives the local db, so it is closed
    // before the database goes away.
    rows.close();
}

// ---- 整单退货

TEST_F(SalesQueryTest, FromTheMainWindowAWholeReturnShowsTheReturnWindowAndTheQueryStays) {
    ui.expectMessage(kReentry).icon(ui::Icon::Warning);
    // The first of two scripts for the return window. It leaves without saving, so S1 can still be
    // returned in the second half of the test.
    ui.onModal<TgkthForm>([&](TgkthForm& r) {
        EXPECT_EQ(r.PageControl1->currentIndex(), 0);
        EXPECT_EQ(r.Edit1->text(), "甲客户");
        EXPECT_EQ(r.CurrencyEdit1->value(), 100);
        EXPECT_EQ(r.CurrencyEdit2->value(), 60);
        EXPECT_EQ(r.ReturnOriginNo, S1);
        auto& lines = dm().ADODS_tmpdj;
        EXPECT_EQ(column(lines, "商品编号"), (QStringList{"P1", "P2"}));
        // The return takes over net prices, so P2 comes as 10 × 0.85 = 8.5 and the discount is not
        // applied again.
        EXPECT_EQ(column(lines, "单价"), (QStringList{"83", "8.5"}));
        EXPECT_EQ(column(lines, "总金额"), (QStringList{"83", "17"}));
        r.EmptyLines();
        r.BitBtn2->click();   // the query that showed this window cannot open again
        static_cast<QDialog&>(r).reject();
    });
    withQuery([&](TxsdjcxForm& w) {
        click(w.DBGrid1, dm().ADOQ_yshxsd, S1);
        w.SpeedButton4->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Label4->text(), S1 + "    甲客户");
    });
    ui.verify();
    // the return saved, the sale cannot be returned a second time and still shows its own amounts
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    ui.onModal<TgkthForm>([&](TgkthForm& r) {
        r.ComboBox1->setCurrentText("主仓库");
        r.BitBtn3->click();
        static_cast<QDialog&>(r).reject();
    });
    ui.expectMessage(kReturnedAlready).icon(ui::Icon::Warning);
    withQuery([&](TxsdjcxForm& w) {
        click(w.DBGrid1, dm().ADOQ_yshxsd, S1);
        w.SpeedButton4->click();
        // Saving the return marks the original sale, and this mark is what refuses the second
        // attempt. The amounts of the sale itself stay as they were.
        EXPECT_EQ(conn().scalar("select [退货] from [单据汇总] where [单据号]=:n", {{"n", S1}}).toInt(), 1);
        EXPECT_EQ(dm().ADOQ_yshxsd.field("应收金额").toDouble(), 100);
        // No further script for the return window is queued: the warning has to come before that
        // window opens.
        w.SpeedButton4->click();
    });
}

TEST_F(SalesQueryTest, FromTheReturnWindowTheChosenSaleFillsItAndTheQueryCloses) {
    ui.onModal<TgkthForm>([&](TgkthForm& r) {
        // Queued inside the outer script because the query opens from the return window's BitBtn2
        // and runs nested within it. Opened this way the window has ReturnPickMode 1 instead of 2,
        // and choosing a sale closes it.
        ui.onModal<TxsdjcxForm>([&](TxsdjcxForm& w) {
            EXPECT_EQ(w.ReturnPickMode, 1);
            w.DateEdit1->setDate(QDate(2024, 3, 1));
            w.DateEdit2->setDate(QDate(2024, 3, 31));
            w.BitBtn2->click();
            w.RadioButton3->click();   // the detail view's current line
            ASSERT_TRUE(dm().ADOQ_xsdmx.locate("单据号", S2));
            w.SpeedButton4->click();
            EXPECT_FALSE(w.isVisible());
        });
        r.BitBtn2->click();
        EXPECT_EQ(r.Edit1->text(), "乙客户");
        EXPECT_EQ(r.ReturnOriginNo, S2);
        // 13 due less the 3 discount. The lines below still add up to 13, as the discount belongs
        // to the document and not to a line.
        EXPECT_EQ(r.CurrencyEdit1->value(), 10);   // the discount never owed is not given back
        EXPECT_EQ(r.CurrencyEdit2->value(), 10);
        auto& lines = dm().ADODS_tmpdj;
        EXPECT_EQ(column(lines, "单价"), (QStringList{"3.33", "3.01"}));
        EXPECT_EQ(column(lines, "数量"), (QStringList{"3", "1"}));
        EXPECT_EQ(column(lines, "总金额"), (QStringList{"9.99", "3.01"}));   // as stored
        for (db::Dataset* ds : {&dm().ADOQ_yshxsd, &dm().ADOQ_xsdmx, &dm().ADOQ_xsdhzmx}) EXPECT_FALSE(ds->isOpen());
        static_cast<QDialog&>(r).reject();
    });
    app::runOpener("顾客退货");
    // The return window and the query: the chosen sale went into the return window already open,
    // and no second one was shown.
    EXPECT_EQ(ui.modals().size(), 2u);
}

TEST_F(SalesQueryTest, FromTheMainWindowAWholeReturnNeedsTheReturnRight) {
    // Gives 李四 the right to query but not to return, so the refusal can only concern the second
    // step.
    conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                "values('李四','销售管理','销售单据查询',1)");
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行顾客退货操作！").icon(ui::Icon::Error);
    withQuery([&](TxsdjcxForm& w) {
        w.RadioButton2->click();   // the summary's lower grid
        w.SpeedButton4->click();
        EXPECT_TRUE(w.isVisible());
    });
    // Only the query was opened. The return lines may not have been opened either, so a closed
    // dataset counts as having no lines.
    EXPECT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(dm().ADODS_tmpdj.isOpen() ? dm().ADODS_tmpdj.recordCount() : 0, 0);
}

// A picture of the detail view with its profits, for a look by eye.
TEST_F(SalesQueryTest, PictureOfTheDetailView) {
    const QString folder = qEnvironmentVariable("KORVEXS_QUERY_PICTURES");
    // Skipped unless a folder is given, and before the skin is applied, since that changes the
    // whole application.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_QUERY_PICTURES to a folder to save the picture";
    skin::apply(*qApp);
    withQuery([&](TxsdjcxForm& w) {
        w.RadioButton3->click();
        w.resize(1100, 560);
        w.show();
        // Lets the new size and the layout take effect before the window is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/sales-query-detail.png"));
    });
}

}  // namespace
