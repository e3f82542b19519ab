/*
 * Runs the purchase query window against a small seeded database and checks what its three views
 * list, preview, print and pass on to the return window. The fixture seeds the same documents for
 * each of its tests; withQuery() queues a handler that queries March 2024 and runs the test's
 * steps, then calls the opener that shows the window. Results are read from the window and from
 * the shared datasets of dm(), which are closed along with the window, so those checks belong
 * inside the steps. Messages and dialogs are queued before the action that raises them.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <set>

#include "app/openers.h"
#include "app/session.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "harness/purchaserows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgdjcx.h"
#include "purchasing/cgjhhzreport.h"
#include "purchasing/cgjhmxreport.h"
#include "purchasing/cgth.h"
#include "purchasing/cgthgjcx.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// These are the full texts the windows are expected to show, so a change of wording there has to
// be repeated here.
const QString kReentry = "本退货窗口是从采购单据查询中打开的，请关闭本窗口后在采购单据查询中选择要退货的单据！";
const QString kConfirmSave = "单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！";
const QString kReturnedAlready = "该单据已经进行过整单退货，不能重复退货！";

// Receipts of March 2024: R1 and R3 of 甲供货商 and 甲供货商分店, R2 of 乙供货商 (its number holds 0905).
const QString R1 = "CJ2403050001", R2 = "CJ2403090501", R3 = "CJ2403200001";

// One document line to be seeded. The amount is given, not calculated from price and quantity, and
// a return carries a negative quantity and amount.
struct Line {
    const char* code;
    const char* name;
    const char* colour;
    double price, qty, amount;
};

class QueryTest : public SchemaDbTest {
protected:
    ScriptedUi ui;

    // The openers must be registered before a test can run one by name. The default operator gets
    // no rights row here and can still open the windows; tests about refusals switch to 李四.
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
        using namespace purchaserows;
        addEmployee(conn(), "张三");
        // The third name contains the first, so a search for 甲供货商 gives different results when it
        // matches a part of the name and when it matches the whole name.
        for (const char* s : {"甲供货商", "乙供货商", "甲供货商分店"}) addSupplier(conn(), s, "020-1", "广州", 100);
        // The stocks of 30 and 12 differ from the quantities bought, so the summary tests can tell
        // present stock from a purchased total.
        addProduct(conn(), "P1", "螺丝", 30, 5, 6);
        addStockRow(conn(), "P1", "主仓库", 30);
        addProduct(conn(), "P2", "螺母", 12, 8, 8);
        addStockRow(conn(), "P2", "主仓库", 12);
        // R1 lines stored out of code order; R3 holds a product no longer listed and a second colour of P2
        add(R1, "2024-03-05", "甲供货商", "已审核", "采购进货", 100, 60, 40, 0,
            {{"P2", "螺母", "红", 8, 5, 40}, {"P1", "螺丝", "红", 6, 10, 60}});
        // Here 13 due is settled by 10 paid and 3 discount, whereas R1 leaves 40 of its 100 owed.
        // The preview test needs one receipt of each sort for its two notes.
        add(R2, "2024-03-09", "乙供货商", "已审核", "采购进货", 13, 10, 0, 3, {{"P1", "螺丝", "红", 6.5, 2, 13}});
        add(R3, "2024-03-20", "甲供货商分店", "已审核", "采购进货", 13, 13, 0, 0,
            {{"P9", "旧货", "红", 5, 1, 5}, {"P2", "螺母", "蓝", 8, 1, 8}});
        // never listed: pending, a return, another period
        add("CJ2403250001", "2024-03-25", "甲供货商", "待审核", "采购进货", 100, 100, 0, 0, {{"P1", "螺丝", "红", 1, 100, 100}});
        add("CT2403260001", "2024-03-26", "甲供货商", "已审核", "采购退货", -6, -6, 0, 0, {{"P1", "螺丝", "红", 6, -1, -6}});
        // Outside March, but inside the period that the find dialog test enters, where this
        // receipt must appear.
        add("CJ2402010001", "2024-02-01", "乙供货商", "已审核", "采购进货", 7, 7, 0, 0, {{"P1", "螺丝", "红", 7, 1, 7}});
    }

    void TearDown() override {
        // Previews are collected before any is deleted, since deleting changes the widgets being
        // walked. If one preview goes down together with another, its QPointer turns null and the
        // delete does nothing.
        QList<QPointer<TVornPreview>> previews;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
        for (const auto& p : previews) delete p.data();
        ui.verify();
        SchemaDbTest::TearDown();
    }

    // Writes one 单据汇总 row and its 单据明细 rows exactly as given, without checking that the amounts
    // agree. 单据类型 is 进货单 for the return as well, so 业务类型 is the column that marks it as a return.
    // 退货 starts at 0 and becomes 1 when a whole return is saved.
    void add(const QString& number, const QString& date, const QString& supplier, const QString& state,
             const QString& kind, double due, double paid, double debt, double discount, const std::vector<Line>& lines) {
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                    "[欠款金额],[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],"
                    "[单据类型],[客户对象]) values(:n,:d,:s,:c,'主仓库',:due,:paid,:debt,:disc,'张三','超级用户','',"
                    "'三月货',0,:k,'','','进货单',1)",
                    {{"n", number}, {"d", date}, {"s", state}, {"c", supplier}, {"due", due}, {"paid", paid},
                     {"debt", debt}, {"disc", discount}, {"k", kind}});
        for (const Line& l : lines)
            conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],"
                        "[数量],[总金额]) values(:n,:c,:m,'规格',:col,'个',:p,1,:q,:a)",
                        {{"n", number}, {"c", l.code}, {"m", l.name}, {"col", l.colour}, {"p", l.price},
                         {"q", l.qty}, {"a", l.amount}});
    }

    // The query opened from the main window over March 2024, then `steps`.
    void withQuery(const std::function<void(TcgdjcxForm&)>& steps, const QString& text = {}, bool run = true) {
        // Queued first, because the opener does not come back until the window has closed. With
        // run set to false the steps see the window just as it opened, with its default dates and
        // no query made.
        ui.onModal<TcgdjcxForm>([=](TcgdjcxForm& w) {
            if (run) {
                w.DateEdit1->setDate(QDate(2024, 3, 1));
                w.DateEdit2->setDate(QDate(2024, 3, 31));
                w.Edit1->setText(text);
                w.BitBtn2->click();
            }
            steps(w);
            // Some steps close the window themselves; in the other tests it must be closed here or
            // the modal call would not end. The call goes through QDialog because reject() is
            // public there, and being virtual it still reaches the form's own override.
            if (w.isVisible()) static_cast<QDialog&>(w).reject();
        });
        app::runOpener("采购单据查询");
    }

    // One column's values in order; the current row stays where it was.
    static QStringList column(db::Dataset& ds, const QString& name) {
        QStringList l;
        // A closed dataset reads as an empty list, so a comparison with expected values fails in
        // the normal way instead of reading fields that are not there.
        if (!ds.isOpen()) return l;
        const int at = ds.recNo();
        for (ds.first(); !ds.eof(); ds.next()) l << ds.fieldText(name);
        if (at > 0) ds.setRecNo(at);
        return l;
    }

    static void click(ui::DataGrid* grid, db::Dataset& ds, const QString& number) {
        ASSERT_TRUE(ds.locate("单据号", number)) << number.toStdString();
        // Moving the dataset's row does not count as a click, so the grid's signal is sent by hand
        // for the row just located.
        Q_EMIT grid->cellClicked(ds.currentRow(), 0);
    }

    // A preview window made while `action` ran.
    static TVornPreview* previewOf(const std::function<void()>& action) {
        // Remembers the windows that existed before the action and accepts only a preview that was
        // not among them. Several previews can thus stay open within one test, and null means that
        // the action made none.
        std::set<QWidget*> before;
        for (QWidget* top : QApplication::topLevelWidgets()) before.insert(top);
        action();
        TVornPreview* found = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (!before.count(top))
                if (auto* p = qobject_cast<TVornPreview*>(top)) found = p;
        return found;
    }

    // For items that must be printed exactly once on the page. Any other number gives a marker
    // such as <2 texts>, so a failed comparison shows how many were found.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

// ---- opening and the three views

TEST_F(QueryTest, TheOpenerRefusesWithoutTheRightAndOpensEverythingEmpty) {
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行采购单据查询！").icon(ui::Icon::Error);
    app::runOpener("采购单据查询");
    // The refusal must come before the window is created, so no modal window may have been
    // recorded.
    EXPECT_TRUE(ui.modals().empty());
    ui.verify();
    // Drops the refusal from the record; otherwise the check at the end that nothing was said
    // would find it.
    ui.clearRecord();

    app::setCurrentOperator("超级用户");
    withQuery(
        [&](TcgdjcxForm& w) {
            EXPECT_EQ(w.windowTitle(), "采购单据查询");
            // 2 is the value when the query is opened from the main window; the return window
            // opens it with 1, and then a chosen receipt closes the query.
            EXPECT_EQ(w.ReturnPickMode, 2);
            EXPECT_EQ(w.DateEdit1->date(), QDate::currentDate().addDays(-30));
            EXPECT_EQ(w.DateEdit2->date(), QDate::currentDate());
            EXPECT_TRUE(w.RadioButton1->isChecked());
            EXPECT_EQ(w.PageControl1->currentIndex(), 0);
            EXPECT_TRUE(w.Label4->text().isEmpty());
            // All five grids are already bound to open datasets, but these hold no rows until
            // BitBtn2 is pressed.
            for (ui::DataGrid* g : {w.DBGrid1, w.DBGrid2, w.DBGrid3, w.DBGrid4, w.DBGrid5}) {
                ASSERT_NE(g->dataset(), nullptr);
                EXPECT_TRUE(g->dataset()->isOpen());
                EXPECT_EQ(g->dataset()->recordCount(), 0);
            }
            // The summary grid changes datasets: ADOQ_jhdhz serves all suppliers, and ADOQ_jhdhzX
            // takes over when a search text is given.
            EXPECT_EQ(w.DBGrid3->dataset(), &dm().ADOQ_jhdhz);
            // nothing to preview, print or return: nothing happens and nothing is said
            for (QRadioButton* r : {w.RadioButton1, w.RadioButton2, w.RadioButton3}) {
                r->click();
                EXPECT_EQ(previewOf([&] {
                              w.SpeedButton2->click();
                              w.SpeedButton3->click();
                              w.SpeedButton4->click();
                          }),
                          nullptr);
            }
            w.SpeedButton6->click();
            EXPECT_FALSE(w.isVisible());
        },
        {}, false);
    EXPECT_TRUE(ui.texts().isEmpty());
    // The datasets belong to the shared dm() and outlive the window, so closing the window has to
    // close them.
    for (db::Dataset* ds : {&dm().ADOQ_yshjhd, &dm().ADOQ_djmxdjh, &dm().ADOQ_jhdhz, &dm().ADOQ_jhdhzmx, &dm().ADOQ_jhdmx})
        EXPECT_FALSE(ds->isOpen());
}

TEST_F(QueryTest, AQueryShowsOnlyTheAuditedReceiptsOfThePeriodInEveryView) {
    withQuery([&](TcgdjcxForm& w) {
        auto& d = dm();
        EXPECT_EQ(column(d.ADOQ_yshjhd, "单据号"), (QStringList{R3, R2, R1}));   // newest number first
        EXPECT_EQ(column(d.ADOQ_yshjhd, "供货商名称"), (QStringList{"甲供货商分店", "乙供货商", "甲供货商"}));
        EXPECT_EQ(column(d.ADOQ_yshjhd, "单据类型"), (QStringList{"采购进货", "采购进货", "采购进货"}));
        // The caption is the number, four spaces and the supplier of the current row, which after
        // a query is the first one.
        EXPECT_EQ(w.Label4->text(), R3 + "    甲供货商分店");
        EXPECT_EQ(column(d.ADOQ_djmxdjh, "商品编号"), (QStringList{"P2", "P9"}));
        // the lines grid hides the number, the key and the rate
        for (const char* c : {"编号", "单据号", "折扣率"}) EXPECT_TRUE(w.DBGrid2->isColumnHidden(QString(c))) << c;
        EXPECT_FALSE(w.DBGrid2->isColumnHidden(QString("商品编号")));

        // by product: listed products only, each copied colour its own row, present stock
        auto& s = d.ADOQ_jhdhz;
        EXPECT_EQ(w.DBGrid3->dataset(), &s);
        // P1 gives one row and P2 one for each of its two colours, while P9 is missing because it
        // is not in the product table.
        ASSERT_EQ(s.recordCount(), 3);
        // Keyed by code and colour so that the check does not depend on the order of the summary
        // rows.
        std::map<QString, QStringList> rows;
        for (s.first(); !s.eof(); s.next())
            rows[s.fieldText("商品编号") + s.fieldText("颜色")] =
                QStringList{s.fieldText("数量"), s.fieldText("总金额"), s.fieldText("库存数量")};
        // R1 and R2 add up to 10 + 2 pieces and 60 + 13 in money. Stock is held per product, so
        // the 12 of P2 appear in full on both of its colours below.
        EXPECT_EQ(rows["P1红"], (QStringList{"12", "73", "30"}));
        EXPECT_EQ(rows["P2红"], (QStringList{"5", "40", "12"}));
        EXPECT_EQ(rows["P2蓝"], (QStringList{"1", "8", "12"}));
        // The first summary row is P1, so the label names 螺丝 and the lower grid lists the two
        // receipts that contain it.
        EXPECT_EQ(w.Label6->text(), "螺丝");
        EXPECT_EQ(column(d.ADOQ_jhdhzmx, "单据号"), (QStringList{R2, R1}));
        EXPECT_EQ(column(d.ADOQ_jhdhzmx, "供货商名称"), (QStringList{"乙供货商", "甲供货商"}));

        // every line, the gone product's too
        EXPECT_EQ(column(d.ADOQ_jhdmx, "单据号"), (QStringList{R3, R3, R2, R1, R1}));
        EXPECT_TRUE(column(d.ADOQ_jhdmx, "商品编号").contains("P9"));

        // the views switch pages and query nothing
        w.RadioButton2->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        w.RadioButton3->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 2);
        w.RadioButton1->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
    });
}

TEST_F(QueryTest, ASummaryRowHoldsACodeAndTextsWhateverTheirLetterCase) {
    // Adds one more line to R2 with the code in lower case. It must join the P1 row, giving 12 + 1
    // = 13 pieces and 73 + 6.5 = 79.5, without a fourth row and without counting the stock of 30
    // twice.
    conn().exec("insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
                "[总金额]) values(:n,'p1','螺丝','规格','红','个',6.5,1,1,6.5)",
                {{"n", R2}});
    withQuery([&](TcgdjcxForm&) {
        auto& s = dm().ADOQ_jhdhz;
        ASSERT_EQ(s.recordCount(), 3);
        ASSERT_TRUE(s.locate("商品编号", "P1"));
        EXPECT_EQ(s.field("数量").toDouble(), 13);
        EXPECT_EQ(s.field("总金额").toDouble(), 79.5);
        EXPECT_EQ(s.field("库存数量").toDouble(), 30);
    });
}

TEST_F(QueryTest, TheSearchTextNarrowsListsByAnyPartAndTheSummaryByTheExactName) {
    struct Case {
        const char* text;
        QStringList documents;
        int summaryRows;
        QStringList productLines;   // the first summary product's
        int detailLines;
    };
    // For 甲供货商 the document list matches part of the name and finds R3 and R1, whose two lines
    // each make 4 detail lines. The summary wants the exact name, so it counts R1 alone and has 2
    // rows, P1 and P2.
    const Case cases[] = {
        {"0905", {R2}, 0, {}, 1},                                  // in a number; no supplier is named 0905
        {"甲供货商", {R3, R1}, 2, {R1}, 4},                        // the summary is 甲供货商's alone
        {"乙供货商", {R2}, 1, {R2}, 1},
        {"'", {}, 0, {}, 0},                                       // quotes, wildcards: just characters
        {"*", {}, 0, {}, 0},
        {"甲%", {}, 0, {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        withQuery(
            [&](TcgdjcxForm& w) {
                auto& d = dm();
                EXPECT_EQ(column(d.ADOQ_yshjhd, "单据号"), c.documents);
                EXPECT_EQ(w.Label4->text(),
                          c.documents.isEmpty() ? QString() : c.documents[0] + "    " + d.ADOQ_yshjhd.fieldText("供货商名称"));
                // Any search text switches the summary to the dataset for one supplier, even when
                // no supplier has that name and it stays empty.
                EXPECT_EQ(w.DBGrid3->dataset(), &d.ADOQ_jhdhzX);
                EXPECT_EQ(d.ADOQ_jhdhzX.recordCount(), c.summaryRows);
                EXPECT_EQ(column(d.ADOQ_jhdhzmx, "单据号"), c.productLines);
                EXPECT_EQ(d.ADOQ_jhdmx.recordCount(), c.detailLines);
                if (c.summaryRows == 0) {
                    EXPECT_TRUE(w.Label6->text().isEmpty());
                }
            },
            QString::fromUtf8(c.text));
        // A quote or a wildcard must not lead to an error message either; it simply finds nothing.
        EXPECT_TRUE(ui.texts().isEmpty());
    }
    // an empty text again: every supplier's summary
    withQuery([&](TcgdjcxForm& w) { EXPECT_EQ(w.DBGrid3->dataset(), &dm().ADOQ_jhdhz); });
}

TEST_F(QueryTest, OnlyACellClickRefreshesTheCaptionsAndTheLowerGrids) {
    withQuery(
        [&](TcgdjcxForm& w) {
            auto& d = dm();
            // the keys move the row: nothing follows
            d.ADOQ_yshjhd.locate("单据号", R1);
            EXPECT_EQ(w.Label4->text(), R3 + "    甲供货商分店");
            click(w.DBGrid1, d.ADOQ_yshjhd, R1);
            EXPECT_EQ(w.Label4->text(), R1 + "    甲供货商");
            EXPECT_EQ(column(d.ADOQ_djmxdjh, "商品编号"), (QStringList{"P1", "P2"}));   // by code

            // the one-supplier summary: the clicked product's lines stay 甲供货商's
            auto& s = d.ADOQ_jhdhzX;
            ASSERT_TRUE(s.locate("商品编号", "P2"));
            // The row is now on P2 but no cell was clicked, so the label still names the product
            // of the first row.
            EXPECT_EQ(w.Label6->text(), "螺丝");
            Q_EMIT w.DBGrid3->cellClicked(s.currentRow(), 0);
            EXPECT_EQ(w.Label6->text(), "螺母");
            EXPECT_EQ(column(d.ADOQ_jhdhzmx, "单据号"), (QStringList{R1}));
            // the dates as they now stand
            w.DateEdit2->setDate(QDate(2024, 3, 4));
            // R1 is dated 5 March and the end date is now 4 March. The same click therefore finds
            // no lines, which shows that the dates are read at each click and not kept from the
            // last query.
            Q_EMIT w.DBGrid3->cellClicked(s.currentRow(), 0);
            EXPECT_EQ(d.ADOQ_jhdhzmx.recordCount(), 0);
        },
        "甲供货商");
}

// ---- 查看单据

TEST_F(QueryTest, EachViewPreviewsItsCurrentReceiptWithTheDebtOrDiscountNote) {
    withQuery([&](TcgdjcxForm& w) {
        auto& d = dm();
        // Ties a view's button to its grid and dataset, with the receipt to choose there and the
        // texts its preview must print.
        struct Case {
            QRadioButton* view;
            ui::DataGrid* grid;
            db::Dataset* list;
            QString number;
            QString note;
            QString due, paid;
            QStringList codes;
        };
        // The three receipts cover a debt, a discount and neither. The notes print their amounts
        // with four decimals, while due and paid amounts appear in capital numerals.
        const Case cases[] = {
            {w.RadioButton1, w.DBGrid1, &d.ADOQ_yshjhd, R1, "此单欠款金额：40.0000元", "壹佰元整", "陆拾元整", {"P1", "P2"}},
            {w.RadioButton2, w.DBGrid4, &d.ADOQ_jhdhzmx, R2, "此单优惠金额：3.0000元", "拾叁元整", "拾元整", {"P1"}},
            {w.RadioButton3, w.DBGrid5, &d.ADOQ_jhdmx, R3, "", "拾叁元整", "拾叁元整", {"P2", "P9"}},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.number.toStdString());
            c.view->click();
            ASSERT_TRUE(c.list->locate("单据号", c.number));
            // The first round uses the preview button and the second a double click on the grid;
            // both must produce the same document.
            for (int by = 0; by < 2; ++by) {
                TVornPreview* p = previewOf([&] {
                    if (by == 0) w.SpeedButton2->click();
                    else Q_EMIT c.grid->cellDoubleClicked(c.list->currentRow(), 0);
                });
                ASSERT_NE(p, nullptr);
                const report::Page& page = p->document().pages[0];
                EXPECT_EQ(one(page, "QRLabel1"), "采购进货单");
                EXPECT_EQ(one(page, "QRLabel23"), c.number);
                // Compared as a list because a receipt without debt or discount must not print the
                // note at all.
                EXPECT_EQ(page.textsOf("QRLabel44"), c.note.isEmpty() ? QStringList{} : QStringList{c.note});
                EXPECT_EQ(one(page, "QRLabel31"), c.due);
                EXPECT_EQ(one(page, "QRLabel32"), c.paid);
                EXPECT_EQ(one(page, "QRLabel25"), "张三");
                // The product codes come out sorted, although R1 was stored with P2 before P1.
                EXPECT_EQ(page.textsOf("QRDBText1"), c.codes);
                p->close();
            }
        }
    });
}

// ---- 打印 and 详细查找

TEST_F(QueryTest, EachViewPrintsItsListAsShownWithSumsAndCount) {
    withQuery(
        [&](TcgdjcxForm& w) {
            const QString heading = "查询日期：2024-03-01至2024-03-31";
            TVornPreview* p = previewOf([&] { w.SpeedButton3->click(); });
            ASSERT_NE(p, nullptr);
            const report::Page& docs = p->document().pages[0];
            EXPECT_EQ(one(docs, "QRLabel1"), "采购进货单据表");
            EXPECT_EQ(one(docs, "QRLabel2"), heading);
            EXPECT_EQ(docs.textsOf("QRDBText3"), (QStringList{R3, R1}));
            EXPECT_EQ(docs.textsOf("QRDBText2"), (QStringList{"甲供货商分店", "甲供货商"}));
            // The two receipts add up to 100 + 13 due and 40 + 0 owed.
            EXPECT_EQ(one(docs, "QRExpr1"), "113");
            EXPECT_EQ(one(docs, "QRExpr3"), "40");
            EXPECT_EQ(one(docs, "QRLabel14"), "记录数：2");

            w.RadioButton2->click();
            p = previewOf([&] { w.SpeedButton3->click(); });
            ASSERT_NE(p, nullptr);
            const report::Page& sum = p->document().pages[0];
            EXPECT_EQ(one(sum, "QRLabel1"), "采购进货汇总表");
            EXPECT_EQ(one(sum, "QRLabel2"), heading);
            EXPECT_EQ(sum.textsOf("QRDBText1"), (QStringList{"P1", "P2"}));   // 甲供货商's own
            // Only R1 counts here, with 10 + 5 pieces and 60 + 40 in money, because the summary
            // takes the supplier's exact name.
            EXPECT_EQ(one(sum, "QRExpr1"), "15");
            EXPECT_EQ(one(sum, "QRExpr2"), "100");
            EXPECT_EQ(one(sum, "QRExpr3"), "42");   // present stocks added
            EXPECT_EQ(one(sum, "QRLabel12"), "记录数：2");

            // the supplier accounts' heading printed in between does not stay
            RenderPurchaseLineList("供货商供货明细表", "x", " 单据号", "开单日期", dm().ADOQ_jhdmx);
            w.RadioButton3->click();
            p = previewOf([&] { w.SpeedButton3->click(); });
            ASSERT_NE(p, nullptr);
            const report::Page& lines = p->document().pages[0];
            EXPECT_EQ(one(lines, "QRLabel1"), "采购进货明细表");
            EXPECT_EQ(one(lines, "QRLabel5"), "进货单号");
            EXPECT_EQ(lines.textsOf("QRDBText1"), (QStringList{"2024-03-20", "2024-03-20", "2024-03-05", "2024-03-05"}));
            // The detail list matches part of the name and so includes the two lines of R3: 1 + 1
            // + 10 + 5 pieces, and 13 + 100 in money. That is why it exceeds the summary's 15 and
            // 100.
            EXPECT_EQ(one(lines, "QRExpr1"), "17");
            EXPECT_EQ(one(lines, "QRExpr2"), "113");
            EXPECT_EQ(one(lines, "QRLabel13"), "记录数：4");
        },
        "甲供货商");
}

TEST_F(QueryTest, TheFindDialogNarrowsOnlyTheDocumentListWithItsOwnPeriod) {
    // SpeedButton1 opens this dialog from inside the query window, so its handler has to be
    // waiting before the query is opened.
    ui.onModal<TcgthgjcxForm>([](TcgthgjcxForm& f) {
        EXPECT_EQ(f.FindCallerCode, 2);
        f.DateEdit1->setDate(QDate(2024, 2, 1));
        f.DateEdit2->setDate(QDate(2024, 3, 10));
        f.Edit1->setText("乙");
        f.BitBtn1->click();
    });
    withQuery([&](TcgdjcxForm& w) {
        auto& d = dm();
        // Taken before the search, to prove afterwards that the detail view was not queried again.
        const int detail = d.ADOQ_jhdmx.recordCount();
        w.SpeedButton1->click();
        // The period from 1 February to 10 March takes in both receipts of 乙供货商, and 乙 alone is
        // enough to match the supplier.
        EXPECT_EQ(column(d.ADOQ_yshjhd, "单据号"), (QStringList{R2, "CJ2402010001"}));
        EXPECT_EQ(w.Label4->text(), R2 + "    乙供货商");
        EXPECT_EQ(column(d.ADOQ_djmxdjh, "单价"), (QStringList{"6.5"}));
        // the window's own period, search text and other views stay
        EXPECT_EQ(w.DateEdit1->dateText(), "2024-03-01");
        EXPECT_EQ(d.ADOQ_jhdmx.recordCount(), detail);
        TVornPreview* p = previewOf([&] { w.SpeedButton3->click(); });
        ASSERT_NE(p, nullptr);
        const report::Page& page = p->document().pages[0];
        EXPECT_EQ(one(page, "QRLabel2"), "查询日期：2024-03-01至2024-03-31");
        EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"2024-03-09", "2024-02-01"}));
        EXPECT_EQ(one(page, "QRLabel14"), "记录数：2");
    });
}

// Calls the report directly on a dataset, without the fixture or a window; the local SchemaDb
// supplies the database and must live until the test ends.
TEST(PurchaseListReports, AnEmptyListPrintsTitleHeadingsAndAZeroCount) {
    harness::SchemaDb db;
    auto& rows = korvexsDMForm().ADOQ_jhdhz;
    korvexsDMForm().OpenReceiptSummary(rows, "2010-01-01", "2010-01-01");
    const auto doc = RenderPurchaseSummaryList("采购进货汇总表", "查询日期：2010-01-01至2010-01-01", rows);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    for (const char* h : {"商品编号", "商品名称", "规格型号", "颜色", "单位", "数量", "总金额", "库存数量"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(h))) << h;
    EXPECT_EQ(page.textsOf("QRLabel12"), QStringList{"记录数：0"});
    EXPECT_TRUE(page.textsOf("QRDBText1").isEmpty());
    // The dataset belongs to the shared data module, so it is closed while the database is still
    // there.
    rows.close();
}

// ---- 整单退货

TEST_F(QueryTest, FromTheMainWindowAWholeReturnShowsTheReturnWindowAndTheQueryStays) {
    ui.expectMessage(kReentry).icon(ui::Icon::Warning);
    // Opened by SpeedButton4 in the query below. The whole receipt is carried over: supplier,
    // amounts due and paid, its number as the origin, and its lines sorted by code.
    ui.onModal<TcgthForm>([&](TcgthForm& r) {
        EXPECT_EQ(r.PageControl1->currentIndex(), 0);
        EXPECT_EQ(r.Edit1->text(), "甲供货商");
        EXPECT_EQ(r.CurrencyEdit1->value(), 100);
        EXPECT_EQ(r.CurrencyEdit2->value(), 60);
        EXPECT_EQ(r.ReturnOriginNo, R1);
        auto& lines = dm().ADODS_tmpdj;
        EXPECT_EQ(column(lines, "商品编号"), (QStringList{"P1", "P2"}));
        EXPECT_EQ(column(lines, "总金额"), (QStringList{"60", "40"}));
        // with the lines taken out, the query that showed this window cannot open again
        r.EmptyLines();
        r.BitBtn2->click();
        // Closed without saving, so R1 does not count as returned and the second half of the test
        // can still return it.
        static_cast<QDialog&>(r).reject();
    });
    withQuery([&](TcgdjcxForm& w) {
        auto& d = dm();
        click(w.DBGrid1, d.ADOQ_yshjhd, R1);
        w.SpeedButton4->click();
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(w.Label4->text(), R1 + "    甲供货商");
        EXPECT_EQ(d.ADOQ_yshjhd.recordCount(), 3);
    });
    // Settles the expectations of the first half before new ones are queued, so a missing warning
    // is reported here and not mixed up with the messages of the save.
    ui.verify();
    // the return saved, the receipt cannot be returned a second time
    ui.expectMessage(kConfirmSave).answer(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    // Only one return window is queued for two clicks of SpeedButton4; the second click must end
    // in the warning without opening another.
    ui.onModal<TcgthForm>([&](TcgthForm& r) {
        r.BitBtn3->click();
        static_cast<QDialog&>(r).reject();
    });
    ui.expectMessage(kReturnedAlready).icon(ui::Icon::Warning);
    withQuery([&](TcgdjcxForm& w) {
        auto& d = dm();
        click(w.DBGrid1, d.ADOQ_yshjhd, R1);
        w.SpeedButton4->click();
        // Read from the database and not from the list, to show that saving the return marked the
        // original receipt.
        EXPECT_EQ(conn().scalar("select [退货] from [单据汇总] where [单据号]=:n", {{"n", R1}}).toInt(), 1);
        // still listed with its own amounts
        EXPECT_EQ(d.ADOQ_yshjhd.field("应付金额").toDouble(), 100);
        w.SpeedButton4->click();
    });
}

TEST_F(QueryTest, FromTheReturnWindowTheChosenReceiptFillsItAndTheQueryCloses) {
    ui.onModal<TcgthForm>([&](TcgthForm& r) {
        // Queued inside the return window's handler because BitBtn2 there opens the query.
        // withQuery() does not fit here, as it goes through the main window's opener.
        ui.onModal<TcgdjcxForm>([&](TcgdjcxForm& w) {
            EXPECT_EQ(w.ReturnPickMode, 1);
            w.DateEdit1->setDate(QDate(2024, 3, 1));
            w.DateEdit2->setDate(QDate(2024, 3, 31));
            w.BitBtn2->click();
            w.RadioButton3->click();   // the detail view's current line
            ASSERT_TRUE(dm().ADOQ_jhdmx.locate("单据号", R2));
            w.SpeedButton4->click();
            // In this mode the query closes itself once a receipt is taken, so the handler does
            // not reject it.
            EXPECT_FALSE(w.isVisible());
        });
        r.BitBtn2->click();
        EXPECT_EQ(r.Edit1->text(), "乙供货商");
        EXPECT_EQ(r.ReturnOriginNo, R2);
        EXPECT_EQ(r.CurrencyEdit1->value(), 10);   // the discount never owed is not given back
        EXPECT_EQ(r.CurrencyEdit2->value(), 10);
        auto& lines = dm().ADODS_tmpdj;
        EXPECT_EQ(column(lines, "单价"), (QStringList{"6.5"}));
        EXPECT_EQ(column(lines, "数量"), (QStringList{"2"}));
        // The line keeps its full 13 although the amounts above are 10; the discount of 3 is taken
        // off the totals and not off the line.
        EXPECT_EQ(column(lines, "总金额"), (QStringList{"13"}));
        // The query's datasets are closed while the return window is still open, so that window
        // must work from its own lines in ADODS_tmpdj.
        for (db::Dataset* ds : {&dm().ADOQ_yshjhd, &dm().ADOQ_jhdmx, &dm().ADOQ_jhdhzmx}) EXPECT_FALSE(ds->isOpen());
        static_cast<QDialog&>(r).reject();
    });
    app::runOpener("采购退货");
    // Exactly two windows were shown, the return window and the query opened from it.
    EXPECT_EQ(ui.modals().size(), 2u);
}

TEST_F(QueryTest, FromTheMainWindowAWholeReturnNeedsTheReturnRight) {
    // Grants 李四 the query but not 采购退货, so the window opens and the refusal comes only at
    // SpeedButton4.
    conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                "values('李四','进货管理','采购单据查询',1)");
    app::setCurrentOperator("李四");
    ui.expectMessage("对不起，您无权进行采购退货操作！").icon(ui::Icon::Error);
    withQuery([&](TcgdjcxForm& w) {
        w.RadioButton2->click();   // the summary's lower grid: R2 first
        w.SpeedButton4->click();
        EXPECT_TRUE(w.isVisible());
    });
    EXPECT_EQ(ui.modals().size(), 1u);
    // A dataset that was never opened is as good as an empty one here; what matters is that no
    // lines were copied before the refusal.
    EXPECT_EQ(dm().ADODS_tmpdj.isOpen() ? dm().ADODS_tmpdj.recordCount() : 0, 0);
}

// A picture of the summary view, for a look by eye.
TEST_F(QueryTest, PictureOfTheSummaryView) {
    const QString folder = qEnvironmentVariable("KORVEXS_QUERY_PICTURES");
    // The folder must already exist, since it is not created here and the save would then fail the
    // test.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_QUERY_PICTURES to a folder to save the picture";
    skin::apply(*qApp);
    withQuery([&](TcgdjcxForm& w) {
        w.RadioButton2->click();
        auto& s = dm().ADOQ_jhdhz;
        ASSERT_TRUE(s.locate("商品编号", "P2"));
        // Clicking P2 fills the lower grid for a product other than the one the window shows
        // first.
        Q_EMIT w.DBGrid3->cellClicked(s.currentRow(), 0);
        w.resize(960, 620);
        w.show();
        // Lets the resize and the painting take effect before the window is grabbed.
        QCoreApplication::processEvents();
        EXPECT_TRUE(w.grab().save(folder + "/purchase-query-summary.png"));
    });
}

}  // namespace
