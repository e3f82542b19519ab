/*
 * Checks the printed list of supplier documents, first rendered directly from a dataset and then
 * through the print button of the receipt window. Tests insert document headers, open a dataset
 * over them and pass it to RenderSupplierDocumentList with a title, a second line and the names of
 * the first four columns. The resulting pages are read back by the names of their report items.
 * The second fixture builds on the first, adding the window script and a search for the previews
 * that printing leaves open; these outlive the receipt window and are deleted in TearDown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>

#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/cgjh.h"
#include "purchasing/wlzwghsreport.h"
#include "report/error.h"

namespace {

// Dataset column names for the first four printed columns, in print order. The headings do not
// change with them, so here 单据号 prints under 单号 and 状态 under 类型.
const std::array<QString, 4> kPendingColumns = {"开单日期", "供货商", "单据号", "状态"};
const QStringList kHeadings = {"日期", "供货商名称", "单号", "类型", "应付金额", "实付金额", "欠款金额", "优惠金额",
                               "经办人", "操作员"};

// Holds bare pointers to its texts, so whatever they point to must live until add() has returned.
struct Doc {
    const char* number;
    const char* date;
    const char* supplier;
    const char* state;
    const char* kind;
    double due, paid, debt, discount;
    const char* handler;
};

class SupplierListTest : public SchemaDbTest {
protected:
    void TearDown() override {
        // Collected first: deleting a preview deletes its children, which the widget list still holds.
        QList<QPointer<TVornPreview>> previews;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
        // A preview that went with its parent has left a null QPointer, and deleting null does
        // nothing.
        for (const auto& p : previews) delete p.data();
        SchemaDbTest::TearDown();
    }

    void add(const Doc& d) {
        // The kind is bound once and stored both as 业务类型 and as 单据类型. Warehouse and operator are
        // the same for every document added here.
        conn().exec("insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],"
                    "[欠款金额],[优惠金额],[经办人],[操作员],[业务类型],[单据类型],[备注]) "
                    "values(:n,:d,:s,:c,'主仓库',:due,:paid,:debt,:disc,:h,'超级用户',:k,:k,'')",
                    {{"n", d.number}, {"d", d.date}, {"s", d.state}, {"c", d.supplier}, {"due", d.due},
                     {"paid", d.paid}, {"debt", d.debt}, {"disc", d.discount}, {"h", d.handler}, {"k", d.kind}});
    }

    // Three pending receipts, one audited receipt and one pending return.
    void addMixedDocuments() {
        // In these five documents the amount due equals paid plus debt, here 100.5 = 80.5 + 20.
        add({"CJ2403050001", "2024-03-05", "甲供货商", "待审核", "采购进货", 100.5, 80.5, 20, 0, "张三"});
        add({"CJ2403060001", "2024-03-06", "乙供货商", "待审核", "采购进货", 40, 40, 0, 2.25, "李四"});
        add({"CJ2403070001", "2024-03-07", "甲供货商", "待审核", "采购进货", 9.75, 0, 9.75, 0, "张三"});
        // This receipt and the return below belong to 甲供货商 too, so a filter on that supplier
        // cannot be what keeps them out; their state and kind must.
        add({"CJ2403040001", "2024-03-04", "甲供货商", "已审核", "采购进货", 500, 500, 0, 0, "张三"});
        add({"CT2403050001", "2024-03-05", "甲供货商", "待审核", "采购退货", -30, -30, 0, 0, "张三"});
    }

    db::Dataset& pending() { return dm().ADODS_dshjhd; }
    // The dataset is shared and may hold an earlier filter or rows read before the inserts, so it
    // is closed and cleared before it is opened again.
    void openPending() {
        pending().close();
        pending().clearFilter();
        pending().open();
    }

    std::shared_ptr<const report::Document> renderPending() {
        return RenderSupplierDocumentList("待审核进货单据清单", {}, kPendingColumns, pending());
    }

    // Returns the item's text when it was printed exactly once, and otherwise a marker such as "<2
    // texts>", so that a failed comparison reports how many there were.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

// ---- the rendered list

TEST_F(SupplierListTest, TheFilteredPendingListPrintsItsRowsUnderTheReboundColumnsWithSumsAndCount) {
    addMixedDocuments();
    openPending();
    // The filter is set on the open dataset, and the rendering must follow the rows it leaves
    // rather than everything the query read.
    pending().setFilter(db::contains("供货商", "甲"));
    const auto doc = renderPending();
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];

    EXPECT_EQ(one(page, "QRLabel1"), "待审核进货单据清单");
    EXPECT_EQ(doc->title, "待审核进货单据清单");
    // value(0) gives an empty string for an empty list too, so this holds whether the item is
    // missing or printed blank.
    EXPECT_TRUE(page.textsOf("QRLabel2").value(0).isEmpty());   // an empty label prints nothing
    // The print time differs from run to run, so its shape alone is checked. The four spaces at
    // the end are part of the text.
    EXPECT_TRUE(QRegularExpression("^打印时间：\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}    $")
                    .match(one(page, "QRLabel3"))
                    .hasMatch())
        << one(page, "QRLabel3").toStdString();
    for (const QString& h : kHeadings) EXPECT_TRUE(page.hasText(h)) << h.toStdString();

    // the two pending receipts of 甲, newest first; neither the audited receipt, the return nor 乙's
    EXPECT_EQ(page.textsOf("QRDBText1"), (QStringList{"2024-03-07", "2024-03-05"}));
    EXPECT_EQ(page.textsOf("QRDBText2"), (QStringList{"甲供货商", "甲供货商"}));
    EXPECT_EQ(page.textsOf("QRDBText3"), (QStringList{"CJ2403070001", "CJ2403050001"}));
    EXPECT_EQ(page.textsOf("QRDBText4"), (QStringList{"待审核", "待审核"}));
    // Amounts print without padding zeros: 100.5, not 100.50.
    EXPECT_EQ(page.textsOf("QRDBText5"), (QStringList{"9.75", "100.5"}));
    EXPECT_EQ(page.textsOf("QRDBText6"), (QStringList{"0", "80.5"}));
    EXPECT_EQ(page.textsOf("QRDBText7"), (QStringList{"9.75", "20"}));
    EXPECT_EQ(page.textsOf("QRDBText8"), (QStringList{"0", "0"}));
    EXPECT_EQ(page.textsOf("QRDBText9"), (QStringList{"张三", "张三"}));
    EXPECT_EQ(page.textsOf("QRDBText10"), (QStringList{"超级用户", "超级用户"}));

    // Sums over the two filtered rows: 9.75 + 100.5 = 110.25 due, 0 + 80.5 = 80.5 paid, 9.75 + 20
    // = 29.75 debt, and no discount. 乙's 40 due and 2.25 discount must not be in them.
    EXPECT_EQ(one(page, "QRExpr1"), "110.25");
    EXPECT_EQ(one(page, "QRExpr2"), "80.5");
    EXPECT_EQ(one(page, "QRExpr3"), "29.75");
    EXPECT_EQ(one(page, "QRExpr4"), "0");
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：2");
    EXPECT_EQ(page.allTexts().count("--------"), 4);   // under 单号, 类型, 经办人, 操作员
    EXPECT_EQ(pending().recordCount(), 2);              // printing leaves the filter as it was
}

TEST_F(SupplierListTest, AnEmptyListStillPrintsTitleHeadingsZeroCountAndZeroSums) {
    openPending();
    const auto doc = renderPending();
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "待审核进货单据清单");
    for (const QString& h : kHeadings) EXPECT_TRUE(page.hasText(h)) << h.toStdString();
    // No row is printed at all, not even a blank one, while the count and the sums below still
    // appear as zeros.
    EXPECT_TRUE(page.textsOf("QRDBText1").isEmpty());
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：0");
    for (const char* e : {"QRExpr1", "QRExpr2", "QRExpr3", "QRExpr4"}) EXPECT_EQ(one(page, e), "0") << e;
}

TEST_F(SupplierListTest, EachCallerSetsItsOwnColumnsAndTheOthersPrintTheirFixedOnes) {
    addMixedDocuments();
    // a caller whose dataset names the first four columns otherwise, as a supplier account does
    dm().ADOQ_change.setSql("select [开单日期] as [日期],[客户名称] as [供货商名称],[单据号] as [单号],"
                            "[业务类型] as [类型],[应付金额],[实付金额],[欠款金额],[优惠金额],[经办人],[操作员] "
                            "from [单据汇总] where [单据号]='CT2403050001'");
    dm().ADOQ_change.open();
    // Four names are handed over for the leading columns; the amounts, 经办人 and 操作员 are found under
    // their fixed names, which is why the query leaves those unaliased.
    auto doc = RenderSupplierDocumentList("（甲供货商）往来帐务", "统计日期：2024-03-01 至 2024-03-31",
                                          {"日期", "供货商名称", "单号", "类型"}, dm().ADOQ_change);
    EXPECT_EQ(doc->pages[0].textsOf("QRDBText4"), QStringList{"采购退货"});
    EXPECT_EQ(one(doc->pages[0], "QRLabel2"), "统计日期：2024-03-01 至 2024-03-31");
    // A return's negative amount goes into the sum with its sign.
    EXPECT_EQ(one(doc->pages[0], "QRExpr1"), "-30");

    // the pending list, printed next, has none of those names: every part comes back to its own
    openPending();
    doc = renderPending();
    const report::Page& page = doc->pages[0];
    EXPECT_TRUE(page.textsOf("QRLabel2").value(0).isEmpty());   // an empty label prints nothing
    // Without the filter 乙's receipt is listed as well, in its place by date between the two of 甲.
    EXPECT_EQ(page.textsOf("QRDBText3"), (QStringList{"CJ2403070001", "CJ2403060001", "CJ2403050001"}));
    EXPECT_EQ(page.textsOf("QRDBText4"), (QStringList{"待审核", "待审核", "待审核"}));
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：3");

    // a dataset lacking a column the list prints is refused, not printed with a blank column
    dm().ADOQ_change.close();
    // The four columns named by the caller are present here, but the amounts, 经办人 and 操作员 are not,
    // and that alone must be enough for the refusal.
    dm().ADOQ_change.setSql("select [单据号],[开单日期],[客户名称] as [供货商],[状态] from [单据汇总]");
    dm().ADOQ_change.open();
    EXPECT_THROW(RenderSupplierDocumentList("x", {}, kPendingColumns, dm().ADOQ_change), report::Error);
}

TEST_F(SupplierListTest, ALongListRepeatsTheHeadingsOnEveryPageAndClosesOnceOnTheLast) {
    for (int i = 1; i <= 90; ++i) {
        // Numbers run from CJ2403050001 to CJ2403050090. The bytes sit in a named variable because
        // Doc only points at them.
        const QByteArray number = QStringLiteral("CJ24030500%1").arg(i, 2, 10, QChar('0')).toUtf8();
        add({number.constData(), "2024-03-05", "甲供货商", "待审核", "采购进货", 1.25, 1, 0.25, 0, "张三"});
    }
    openPending();
    const auto doc = renderPending();
    // Just a lower bound, since the exact number of pages depends on the layout. The loop below
    // takes whatever number there is.
    ASSERT_GE(doc->pageCount(), 2);
    int lines = 0;
    for (int p = 0; p < doc->pageCount(); ++p) {
        const report::Page& page = doc->pages[size_t(p)];
        EXPECT_TRUE(page.hasText("供货商名称")) << p;
        // The title belongs to the first page alone and the record count to the last alone, unlike
        // the headings checked above.
        EXPECT_EQ(page.textsOf("QRLabel1").size(), p == 0 ? 1 : 0) << p;
        EXPECT_EQ(page.textsOf("QRLabel14").size(), p == doc->pageCount() - 1 ? 1 : 0) << p;
        // Adding up the lines of the pages shows that none is lost or printed twice where a page
        // ends.
        lines += int(page.textsOf("QRDBText3").size());
    }
    EXPECT_EQ(lines, 90);
    const report::Page& last = doc->pages.back();
    EXPECT_EQ(one(last, "QRLabel14"), "记录数：90");
    // The sums cover the whole list and not just the last page: 90 × 1.25 = 112.5 due and 90 ×
    // 0.25 = 22.5 debt.
    EXPECT_EQ(one(last, "QRExpr1"), "112.5");
    EXPECT_EQ(one(last, "QRExpr3"), "22.5");
}

// ---- the receipt window's 打印 on its pending tab

class PendingPrintTest : public SupplierListTest {
protected:
    // The openers must be registered before withReceipt can start the window by its name.
    void SetUp() override {
        SupplierListTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator("超级用户");
    }

    // The steps are queued before the opener runs, because the window is modal and they take place
    // inside that call. A failed ASSERT here leaves only this helper, and the test calling it goes
    // on.
    void withReceipt(const std::function<void(TcgjhForm&)>& steps) {
        ui.onModal<TcgjhForm>([steps](TcgjhForm& w) { steps(w); });
        ASSERT_TRUE(app::runOpener("采购进货"));
    }

    // The print button hands nothing back, so previews are found by going through the
    // application's widgets. The pointers are not owned here and stay valid until the previews are
    // deleted.
    static QList<TVornPreview*> previews() {
        QList<TVornPreview*> out;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) out << p;
        return out;
    }

    ScriptedUi ui;
};

TEST_F(PendingPrintTest, PrintPreviewsThePendingListAsTheSearchLeftIt) {
    addMixedDocuments();
    withReceipt([](TcgjhForm& w) {
        w.PageControl1->setCurrentIndex(1);
        ASSERT_TRUE(w.SpeedButton6->isEnabled());
        // 李四 is a handler and not a supplier, so the search reaches that column too. It leaves the
        // one receipt of 乙供货商.
        w.Edit4->setText("李四");
        w.BitBtn5->click();
        w.SpeedButton6->click();
    });
    // The receipt window has already been left here, and its preview must still exist.
    const auto shown = previews();
    ASSERT_EQ(shown.size(), 1);
    const report::Page& page = shown.front()->document().pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "待审核进货单据清单");
    EXPECT_EQ(page.textsOf("QRDBText2"), QStringList{"乙供货商"});
    EXPECT_EQ(page.textsOf("QRDBText8"), QStringList{"2.25"});
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：1");
}

TEST_F(PendingPrintTest, AnEmptyPendingListPrintsAndAClosedOneDoesNothing) {
    withReceipt([this](TcgjhForm& w) {
        w.PageControl1->setCurrentIndex(1);
        w.SpeedButton6->click();
        ASSERT_EQ(previews().size(), 1);
        EXPECT_EQ(one(previews().front()->document().pages[0], "QRLabel14"), "记录数：0");

        // The first preview remains open, so a count that is still 1 after the next click means
        // that no second one was made.
        korvexsDMForm().ADODS_dshjhd.close();
        w.SpeedButton6->click();
        EXPECT_EQ(previews().size(), 1);
    });
}

}  // namespace
