/*
 * Drives the supplier and customer account windows through their own handlers and compares what
 * they show with documents stored by each test. A typical test stores headers and lines, calls
 * Prepare, sets the period, queries, and then reads the window's list, its caption label and the
 * grid colours. The lines of the current document are read from dm().ADOQ_djmxdjh, a dataset both
 * windows use. Messages and modal dialogs are answered by ScriptedUi, and printouts are collected
 * with partytest::takePreviews. The windows come from forms::get and can carry values over from
 * earlier use, which is why Prepare has to come before the period is set.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QSet>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTabWidget>

#include "accounts/accountswindow.h"
#include "accounts/paintrowbydoctype.h"
#include "accounts/registration.h"
#include "accounts/wffk.h"
#include "accounts/wffkreport.h"
#include "app/skin.h"
#include "accountsrows.h"
#include "app/checkright.h"
#include "app/commands.h"
#include "app/gzrysingle.h"
#include "app/openers.h"
#include "app/session.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "sales/gkth.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

using accountsrows::addDoc;
using accountsrows::Doc;
using K = TradeKind;

namespace {

// Signs in as the super user, so that tests not concerned with rights are not stopped by a rights
// check. Tests about rights switch to another operator themselves.
class AccountsWindowTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
    }
    // Undoes SetUp in reverse: previews and the operator go while the base fixture is still in
    // place, and the base is torn down last.
    void TearDown() override {
        accountsrows::closePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // Suppliers' documents in March 2024, with the documents every list must leave out.
    void addSupplierDocuments() {
        // The names are chosen for the search: 甲 stands first in one name and second in another,
        // which tells "contains" from "starts with", and O'Brien carries an apostrophe that must
        // survive the query.
        for (const char* s : {"甲供货商", "乙甲公司", "丙公司", "O'Brien商行"}) partytest::addSupplier(conn(), s);
        // The amounts are due, paid, debt and discount, and in these rows due = paid + debt +
        // discount: 500 = 400 + 100 + 0 here, 300 = 290 + 0 + 10 in the next, and 0 = 150 - 150
        // for the payment.
        addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 500, 400, 100, 0});
        addDoc(conn(), {"CJ2403050002", "2024-03-05", "乙甲公司", K::PurchaseReceipt, 300, 290, 0, 10});
        addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -50, -50, 0, 0});
        addDoc(conn(), {"GF2403070001", "2024-03-07", "丙公司", K::SupplierPayment, 0, 150, -150, 0, "现金"});
        addDoc(conn(), {"GF2403010001", "2024-03-01", "O'Brien商行", K::OpeningPayable, 80, 0, 80, 0});
        // out of the period, pending, and a customer's
        addDoc(conn(), {"CJ2402280001", "2024-02-28", "甲供货商", K::PurchaseReceipt, 1, 1, 0, 0});
        // Dated inside the period and of a listed kind, so its state 待审核 is the one thing that
        // keeps it out.
        addDoc(conn(), {"CJ2403080001", "2024-03-08", "甲供货商", K::PurchaseReceipt, 9, 9, 0, 0, "", "待审核"});
        // Audited, inside the period and under a supplier's name, so the kind alone has to exclude
        // it.
        addDoc(conn(), {"XS2403080001", "2024-03-08", "甲供货商", K::Sale, 7, 7, 0, 0});
    }

    // Prepare puts the current month into the date fields, so March 2024 has to be set after it.
    // Only the first tab gets the period; a test that queries another tab sets that tab's dates
    // itself. No query has run yet when the window is returned.
    TwlzwghsForm& suppliers() {
        auto& w = forms::get<TwlzwghsForm>();
        w.Prepare();
        w.FromDate[0]->setDateText("2024-03-01");
        w.ToDate[0]->setDateText("2024-03-31");
        return w;
    }

    // Document numbers in the dataset's present row order, so an index in the result can be passed
    // to setCurrentRow.
    static QStringList numbers(const db::Dataset& ds) {
        QStringList l;
        for (int r = 0; r < ds.recordCount(); ++r) l << ds.value(r, ds.fieldIndex("单号")).toString();
        return l;
    }
    // For comparisons where only membership matters; it sorts its own copy, so the caller's list
    // keeps its order.
    static QStringList sorted(QStringList l) {
        l.sort();
        return l;
    }
};

// Leftovers are planted first (party texts, the second sort button, the third tab), so the checks
// after Prepare show a real reset and not just the state of a newly built window.
TEST_F(AccountsWindowTest, OpeningResetsEveryTabAndStartsWithEmptyLists) {
    struct Case {
        AccountsWindow* w;
        QString all;
        QString payCaption;
    };
    for (const Case& c : {Case{&forms::get<TwlzwghsForm>(), "全部供货商", "我方付款"},
                          Case{&forms::get<TwlzwkhForm>(), "全部客户", "我方收款"}}) {
        AccountsWindow& w = *c.w;
        w.PartyEdit[0]->setText("旧的");
        w.PartyEdit[1]->setText("旧的");
        w.RadioButton2->setChecked(true);
        w.PageControl1->setCurrentIndex(2);
        w.Prepare();
        // The party fields differ by tab: the first and the last open on the all-parties text, the
        // two between do not.
        EXPECT_EQ(w.PartyEdit[0]->text(), c.all);
        EXPECT_EQ(w.PartyEdit[1]->text(), "");
        EXPECT_EQ(w.PartyEdit[2]->text(), "");
        EXPECT_EQ(w.PartyEdit[3]->text(), c.all);
        const QDate t = QDate::currentDate();
        for (int i = 0; i < 4; ++i) {
            // The period opens as the first of the current month up to today, on all four tabs.
            EXPECT_EQ(w.FromDate[i]->date(), QDate(t.year(), t.month(), 1));
            EXPECT_EQ(w.ToDate[i]->date(), t);
        }
        EXPECT_TRUE(w.RadioButton1->isChecked());
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        // The list is open with no rows, not closed: its columns exist, so it can be printed
        // straight after opening.
        EXPECT_TRUE(w.side().list().isOpen());
        EXPECT_EQ(w.side().list().recordCount(), 0);
        EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 0);
        EXPECT_EQ(w.Label5->text(), "");
        EXPECT_EQ(w.SpeedButton1->text(), c.payCaption);
        EXPECT_FALSE(w.HasDocumentRow());
    }
    // the customer window names its fields as its own code does
    auto& kh = forms::get<TwlzwkhForm>();
    EXPECT_EQ(kh.PartyEdit[2]->objectName(), "Edit4");
    EXPECT_EQ(kh.FromDate[3]->objectName(), "DateEdit5");
}

// Names are collected per window, since the two windows may well use the same name for their own
// controls. A duplicate within one window would make findChild return whichever control it meets
// first.
TEST_F(AccountsWindowTest, EveryNamedControlOfBothWindowsCanBeFoundByItsName) {
    for (AccountsWindow* w : {static_cast<AccountsWindow*>(&forms::get<TwlzwghsForm>()),
                              static_cast<AccountsWindow*>(&forms::get<TwlzwkhForm>())}) {
        QSet<QString> seen;
        for (QObject* o : w->findChildren<QObject*>()) {
            const QString n = o->objectName();
            // Unnamed children and those with Qt's own qt_ prefix belong to composite widgets and
            // may repeat, so they are left out of the uniqueness check.
            if (n.isEmpty() || n.startsWith("qt_")) continue;
            EXPECT_FALSE(seen.contains(n)) << "two controls named " << n.toStdString();
            seen.insert(n);
        }
        // side().pickerButtonNames is indexed by tab like PickerButton, so entry t must name the
        // button of tab t.
        for (int t = 0; t < 4; ++t)
            EXPECT_EQ(w->findChild<QPushButton*>(QString::fromUtf8(w->side().pickerButtonNames[t])), w->PickerButton[t]);
    }
}

// Covers how the party text is matched. The all-parties text is recognised even with spaces around
// it, "甲" finds both names that contain it, and "o'b" finds O'Brien whatever the case. "%" finds
// nothing, so it is searched for as a plain character and not as a wildcard.
TEST_F(AccountsWindowTest, TheQueryListsThePeriodsAuditedDocumentsOfThePartiesWhoseNameContainsTheText) {
    addSupplierDocuments();
    const QStringList all = {"CJ2403050001", "CJ2403050002", "CT2403060001", "GF2403070001", "GF2403010001"};
    struct Case {
        QString text;
        QStringList expected;
    } cases[] = {
        {"全部供货商", all},
        {"  全部供货商 ", all},
        {"", all},
        {"甲", {"CJ2403050001", "CJ2403050002", "CT2403060001"}},
        {"O'Brien", {"GF2403010001"}},
        {"o'b", {"GF2403010001"}},
        {"%", {}},
        {"无此供货商", {}},
    };
    auto& w = suppliers();
    for (const Case& c : cases) {
        w.PartyEdit[0]->setText(c.text);
        w.BitBtn1Click();
        // Both sides are sorted because only membership is tested here; the row order has its own
        // test.
        EXPECT_EQ(sorted(numbers(w.side().list())), sorted(c.expected)) << c.text.toStdString();
        if (c.expected.isEmpty()) {
            EXPECT_EQ(w.Label5->text(), "");
            EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 0);
        }
    }
}

// A filter entry replaces the party search instead of narrowing it. Entry 3 counts the opening
// payable as a payment, and entry 4 takes debts of either sign: 100, -150 and 80.
TEST_F(AccountsWindowTest, EachFilterEntryAppliesToEveryPartyOfThePeriod) {
    addSupplierDocuments();
    auto& w = suppliers();
    struct Case {
        int entry;
        QString caption;
        QStringList expected;
    } cases[] = {
        {1, "进货单", {"CJ2403050001", "CJ2403050002"}},
        {2, "退货单", {"CT2403060001"}},
        {3, "付款单", {"GF2403070001", "GF2403010001"}},
        {4, "欠款单据查询", {"CJ2403050001", "GF2403070001", "GF2403010001"}},
        {5, "优惠单据查询", {"CJ2403050002"}},
        {0, "所有单据", {"CJ2403050001", "CJ2403050002", "CT2403060001", "GF2403070001", "GF2403010001"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a list holding only 丙公司's payment. Were the entry applied on top
        // of that, 进货单 would give no rows instead of the two receipts of other suppliers.
        w.PartyEdit[0]->setText("丙公司");
        w.BitBtn1Click();
        ASSERT_EQ(numbers(w.side().list()), QStringList{"GF2403070001"});
        // The position in the popup menu is the entry number, so the menu order and the numbers
        // FilterEntryClick takes must stay in step.
        QAction* a = w.PopupMenu1->actions().at(c.entry);
        EXPECT_EQ(a->text(), c.caption);
        a->trigger();
        EXPECT_EQ(sorted(numbers(w.side().list())), sorted(c.expected)) << c.caption.toStdString();
        // the caption and the lines follow the list's new first row
        const auto doc = w.CurrentDocument();
        // Stops the test here when no row is current, since the next line dereferences the
        // optional.
        ASSERT_TRUE(doc.has_value());
        EXPECT_EQ(w.Label5->text(), doc->number + "  " + doc->party);
    }
}

// Each sort is checked on the exact row order, with the query run again after the sort button
// changes.
TEST_F(AccountsWindowTest, BothSortsOrderByTheirKeyAndThenByNumber) {
    addSupplierDocuments();
    auto& w = suppliers();
    w.BitBtn1Click();
    // Newest date first. The two receipts of 2024-03-05 tie on the date, so the higher number,
    // 0002, comes before 0001.
    EXPECT_EQ(numbers(w.side().list()),
              QStringList({"GF2403070001", "CT2403060001", "CJ2403050002", "CJ2403050001", "GF2403010001"}));
    w.RadioButton2->setChecked(true);
    w.BitBtn1Click();
    // 单据说明 descending as text (退货返还, 进货支付, 现金, 期初应付), each kind newest number first
    EXPECT_EQ(numbers(w.side().list()),
              QStringList({"CT2403060001", "CJ2403050002", "CJ2403050001", "GF2403070001", "GF2403010001"}));
}

// "Odd" counts rows from one, while coloursFor takes them from zero: indexes 0, 2 and 4 show the
// colour of their kind and indexes 1 and 3 stay white.
TEST_F(AccountsWindowTest, OddRowsTakeTheirKindsColourEvenRowsAreWhiteAndTheSelectedRowIsGreen) {
    addSupplierDocuments();
    auto& w = suppliers();
    w.BitBtn1Click();   // GF 现金, CT 退货返还, CJ 进货支付, CJ 进货支付, GF 期初应付
    // Index 1 is the return and index 3 a receipt, yet both are white: the position decides before
    // the kind does. The payment and the opening payable share the colour for other kinds.
    const QColor expected[] = {kOtherKindColour, Qt::white, kFirstKindColour, Qt::white, kOtherKindColour};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(w.DBGrid1->coloursFor(r, 1).background, expected[r]) << r;
    // the same rows on a filter: positions count as filtered
    w.FilterEntryClick(2);   // 退货单 alone: first row
    // The return was white at index 1 of the full list; alone in the filtered list it is at index
    // 0 and takes its colour.
    EXPECT_EQ(w.DBGrid1->coloursFor(0, 0).background, kSecondKindColour);
    // the selected row is drawn by the grid's own selected painting
    w.FilterEntryClick(0);
    // The selection is moved to index 2, a row that has a kind colour, to show that selected
    // painting is reported for that row and not for its neighbour.
    w.side().list().setCurrentRow(2);
    EXPECT_TRUE(w.DBGrid1->isDrawnSelected(w.DBGrid1->model()->index(2, 1)));
    EXPECT_FALSE(w.DBGrid1->isDrawnSelected(w.DBGrid1->model()->index(1, 1)));
}

// DocTypeBackground reads the kind from whichever column the colouring names, so the same five-row
// pattern has to give the same colours for all four colourings.
TEST_F(AccountsWindowTest, OneRoutinePaintsTheFourListsByTheirOwnKindColumns) {
    struct Case {
        const DocTypeColouring* k;
        QString column, first, second;
    } cases[] = {
        {&DocTypeColouring::SupplierAccounts, "类型", "进货支付", "退货返还"},
        {&DocTypeColouring::CustomerAccounts, "类型", "商品销售付款", "销售退货支出"},
        {&DocTypeColouring::SalespersonSales, "单据说明", "销售付款", "退货支出"},
        {&DocTypeColouring::SalespersonPurchases, "业务类型", "采购进货", "采购退货"},
    };
    for (const Case& c : cases) {
        db::Dataset ds(&conn());
        // The rows are constants, so no stored documents are needed. `union all` keeps the
        // repeated :b, which a plain union would merge. The column name goes in through arg
        // because an identifier cannot be a bound parameter.
        ds.setSql(QStringLiteral("select :a as [%1] union all select :b union all select :b union all select :c "
                                 "union all select null")
                      .arg(c.column));
        ds.param("a", c.first).param("b", c.second).param("c", "其他").open();
        ASSERT_EQ(ds.recordCount(), 5);
        EXPECT_EQ(DocTypeBackground(*c.k, ds, 0), kFirstKindColour) << c.column.toStdString();
        EXPECT_EQ(DocTypeBackground(*c.k, ds, 1), QColor(Qt::white));
        // The second kind is in the data twice for this: at index 1 it falls on a white row, at
        // index 2 it shows its colour.
        EXPECT_EQ(DocTypeBackground(*c.k, ds, 2), kSecondKindColour);
        EXPECT_EQ(DocTypeBackground(*c.k, ds, 3), QColor(Qt::white));
        // A null kind is treated as one of the other kinds and must not upset the painting.
        EXPECT_EQ(DocTypeBackground(*c.k, ds, 4), kOtherKindColour);
    }
    // A fifth colouring makes this fail, as a reminder to add it to the cases above.
    EXPECT_EQ(DocTypeColouring::all().size(), 4u);
}

// The lines are stored with P2 before P1 and expected with P1 first, so the window's query has to
// order them by product code and not by entry.
TEST_F(AccountsWindowTest, AClickShowsTheDocumentsLinesAndCaption) {
    addSupplierDocuments();
    accountsrows::addLine(conn(), "CJ2403050002", "P2", 2, 200);
    accountsrows::addLine(conn(), "CJ2403050002", "P1", 1, 100);
    auto& w = suppliers();
    w.BitBtn1Click();
    // The row is looked up by number because its position depends on the sort. Moving the current
    // row and DBGrid1CellClick together stand for the user's click.
    w.side().list().setCurrentRow(numbers(w.side().list()).indexOf("CJ2403050002"));
    w.DBGrid1CellClick();
    EXPECT_EQ(w.Label5->text(), "CJ2403050002  乙甲公司");
    auto& lines = dm().ADOQ_djmxdjh;
    ASSERT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(lines.value(0, lines.fieldIndex("商品编号")).toString(), "P1");
    EXPECT_TRUE(w.DBGrid2->isColumnHidden("单据号"));
    // The supplier window hides the discount rate and gives the product name 155; the customer
    // window shows the rate and gives the name 145.
    EXPECT_TRUE(w.DBGrid2->isColumnHidden("折扣率"));
    EXPECT_FALSE(w.DBGrid2->isColumnHidden("总金额"));
    EXPECT_EQ(w.DBGrid2->columnWidth("商品名称"), 155);
    EXPECT_TRUE(w.DBGrid1->isColumnHidden("仓库名称"));
}

// A document number is shown whole in the grid's own font, whatever width the column was drawn for.
TEST_F(AccountsWindowTest, DocumentNumbersShowWholeInTheListsOfBothWindows) {
    addSupplierDocuments();
    accountsrows::addLine(conn(), "CJ2403050001", "P1", 1, 100);
    partytest::addCustomer(conn(), "甲客户");
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -30, -30, 0, 0});
    // The column must hold the number's advance plus the cell margins, the focus margin and one
    // pixel on each side, and one pixel more. With a focus margin of 2 that is 2 * 3 + 1 = 7
    // pixels beyond the text.
    auto whole = [](ui::DataGrid* g, const QString& column, const QString& number) {
        const int margins = 2 * (g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, g) + 1) + 1;
        EXPECT_GE(g->columnWidth(column), g->fontMetrics().horizontalAdvance(number) + margins)
            << column.toStdString() << " " << number.toStdString();
        EXPECT_GE(g->columnWidth(column), 90) << "never narrower than drawn";
    };
    auto& w = suppliers();
    w.BitBtn1Click();
    whole(w.DBGrid1, "单号", "CT2403060001");
    // suppliers() set the dates of the first tab only, so the second tab needs the period as well
    // before its query.
    w.FromDate[1]->setDateText("2024-03-01");
    w.ToDate[1]->setDateText("2024-03-31");
    w.QueryButton[1]->click();
    // The lines grids are numbered one behind the tabs: the query of tab 1 fills LinesGrid[0].
    // Without a row there would be no number on show to measure for.
    ASSERT_GT(w.LinesGrid[0]->dataset()->recordCount(), 0);
    whole(w.LinesGrid[0], "单据号", "CJ2403050001");
    auto& k = forms::get<TwlzwkhForm>();
    k.Prepare();
    k.FromDate[0]->setDateText("2024-03-01");
    k.ToDate[0]->setDateText("2024-03-31");
    k.BitBtn1Click();
    whole(k.DBGrid1, "单号", "XT2403060001");
}

// The customer side of the list, filter, lines and sort checks, in one pass over the same query.
TEST_F(AccountsWindowTest, TheCustomerListKindsComeFromTheSalesTypeAndItsLinesShowTheDiscount) {
    for (const char* c : {"甲客户", "乙客户"}) partytest::addCustomer(conn(), c);
    addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 100, 80, 20, 0});
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -30, -30, 0, 0});
    addDoc(conn(), {"KF2403070001", "2024-03-07", "乙客户", K::CustomerReceipt, 0, 50, -50, 0, "转帐"});
    addDoc(conn(), {"KF2403010001", "2024-03-01", "乙客户", K::OpeningReceivable, 60, 0, 60, 0});
    // A purchase under a customer's name; it must not appear in the customer list although party
    // and date fit.
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲客户", K::PurchaseReceipt, 5, 5, 0, 0});
    accountsrows::addLine(conn(), "XS2403050001", "P1", 1, 100);
    auto& w = forms::get<TwlzwkhForm>();
    w.Prepare();
    w.FromDate[0]->setDateText("2024-03-01");
    w.ToDate[0]->setDateText("2024-03-31");
    w.BitBtn1Click();
    auto& list = w.side().list();
    EXPECT_EQ(list.fieldNames().mid(0, 6), QStringList({"客户名称", "日期", "单号", "类型", "应收金额", "实收金额"}));
    EXPECT_EQ(numbers(list), QStringList({"KF2403070001", "XT2403060001", "XS2403050001", "KF2403010001"}));
    EXPECT_EQ(w.DBGrid1->coloursFor(0, 0).background, kOtherKindColour);    // 现金
    EXPECT_EQ(w.DBGrid1->coloursFor(2, 0).background, kFirstKindColour);    // 商品销售付款
    w.FilterEntryClick(3);   // 收款单: receipts and opening receivables
    EXPECT_EQ(sorted(numbers(list)), QStringList({"KF2403010001", "KF2403070001"}));
    // Entry 1 leaves the single sale, and the lines follow it without a click: the one line stored
    // for XS2403050001 is loaded.
    w.FilterEntryClick(1);
    EXPECT_EQ(numbers(list), QStringList{"XS2403050001"});
    EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 1);
    EXPECT_FALSE(w.DBGrid2->isColumnHidden("折扣率"));
    EXPECT_EQ(w.DBGrid2->columnWidth("商品名称"), 145);
    w.RadioButton2->setChecked(true);
    w.PartyEdit[0]->setText(" 全部客户 ");
    w.BitBtn1Click();
    // 单据说明 descending: 销售付款, 退货支出, 转帐, 期初应收
    EXPECT_EQ(numbers(list), QStringList({"XS2403050001", "XT2403060001", "KF2403070001", "KF2403010001"}));
}

// Count and sum come from the filtered rows, while the title comes from the typed party text, and
// the two can differ. With 丙公司 typed and entry 2 chosen, the title names 丙公司 but the one row
// printed is 甲供货商's return of -50.
TEST_F(AccountsWindowTest, ThePrintoutFollowsTheFilteredListAndTheTitleThePartyText) {
    addSupplierDocuments();
    auto& w = suppliers();
    struct Case {
        QString text;
        int entry;
        QString title;
        QString count;
        QString dueSum;
    } cases[] = {
        {"全部供货商", 0, "（全部供货商）往来帐务", "记录数：5", "830"},
        {"", 1, "（全部供货商）往来帐务", "记录数：2", "800"},
        {" 甲 ", -1, "（甲）往来帐务", "记录数：3", "750"},
        {"丙公司", 2, "（丙公司）往来帐务", "记录数：1", "-50"},
    };
    for (const Case& c : cases) {
        w.PartyEdit[0]->setText(c.text);
        w.BitBtn1Click();
        // An entry of -1 means that no filter entry is clicked, so the party search itself is
        // printed.
        if (c.entry >= 0) w.FilterEntryClick(c.entry);
        w.SpeedButton7Click();
        // Expecting exactly one preview in each round relies on takePreviews handing over just
        // what was printed since its last call.
        const auto docs = partytest::takePreviews();
        ASSERT_EQ(docs.size(), 1u);
        const QStringList texts = partytest::allTexts(docs[0]);
        EXPECT_TRUE(texts.contains(c.title)) << c.title.toStdString();
        EXPECT_TRUE(texts.contains("统计日期：2024-03-01 至 2024-03-31"));
        EXPECT_TRUE(texts.contains(c.count)) << texts.join('|').toStdString();
        EXPECT_EQ(docs[0].pages[0].textsOf("QRExpr1").value(0), c.dueSum) << c.text.toStdString();
    }
    // an empty customer list right after opening
    auto& kh = forms::get<TwlzwkhForm>();
    // Prepare without a query leaves an open list with no rows; the printout must still carry its
    // title, a count of 0 and the column headings.
    kh.Prepare();
    kh.SpeedButton7Click();
    const auto docs = partytest::takePreviews();
    ASSERT_EQ(docs.size(), 1u);
    const QStringList texts = partytest::allTexts(docs[0]);
    EXPECT_TRUE(texts.contains("（全部客户）往来帐务"));
    EXPECT_TRUE(texts.contains("记录数：0"));
    for (const char* h : {"日期", "客户名称", "单号", "类型", "应收金额", "实收金额", "欠款金额", "优惠金额", "经办人", "操作员"})
        EXPECT_TRUE(texts.contains(QString::fromUtf8(h))) << h;
}

// Each caller code in the two arrays must lead to the party field of the tab with the same index.
TEST_F(AccountsWindowTest, ThePickersWriteIntoTheirTabsFieldWithoutQuerying) {
    for (int t = 0; t < 4; ++t) {
        EXPECT_TRUE(SupplierPickerTargets().deliver(kSupplierAccountsCallers[t], QStringLiteral("供%1").arg(t)));
        EXPECT_TRUE(CustomerPickerTargets().deliver(kCustomerAccountsCallers[t], QStringLiteral("客%1").arg(t)));
    }
    auto& g = forms::get<TwlzwghsForm>();
    auto& k = forms::get<TwlzwkhForm>();
    // Checked only after all deliveries, and with a different text for each tab, so a code that
    // wrote into another tab's field would be noticed.
    for (int t = 0; t < 4; ++t) {
        EXPECT_EQ(g.PartyEdit[t]->text(), QStringLiteral("供%1").arg(t));
        EXPECT_EQ(k.PartyEdit[t]->text(), QStringLiteral("客%1").arg(t));
    }
    EXPECT_EQ(k.PartyEdit[2]->objectName(), "Edit4");   // code 17: 客户退货情况表
}

// With no current document, the four buttons must return before they reach a hook, a message or a
// dialog.
TEST_F(AccountsWindowTest, ActionsOnTheCurrentDocumentDoNothingOnAnEmptyList) {
    auto& w = suppliers();
    w.Prepare();
    int ran = 0;
    // The hooks are replaced by a counter. SpeedButton1, the payment button, has no hook here, so
    // the empty modal list is what covers it.
    w.ViewDocument = [&] { ++ran; };
    w.DeleteDocument = [&] { ++ran; };
    w.ReturnWholeDocument = [&] { ++ran; };
    ScriptedUi ui;   // no message, no dialog
    w.SpeedButton1Click();
    w.SpeedButton2Click();
    w.SpeedButton3Click();
    w.SpeedButton4Click();
    EXPECT_EQ(ran, 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.modals().empty());
}

class AccountsRightsTest : public AccountsWindowTest {
protected:
    // An update, not an insert: the operator's rows must already exist, so app::AddOperator has to
    // run first or nothing is granted.
    void grant(const QString& function) {
        conn().exec("update [工作人员操作权限] set [操作权限]=1 where [操作人员]='张三' and [系统功能名称]=:f",
                    {{"f", function}});
    }
};

// Each command is tried without its right and again once it is granted. Grants pile up over the
// loop while the next command is still refused at first, which shows that one right does not open
// another command.
TEST_F(AccountsRightsTest, EachCommandChecksItsRightAndCaptionsTheWindow) {
    app::AddOperator("张三", "pw");
    app::setCurrentOperator("张三");
    struct Case {
        QString command, refusal, caption;
    } cases[] = {
        {cmd::kSupplierAccounts, "对不起，您无权进行往来帐务操作！", "往来帐务（供货商）"},
        {cmd::kSupplierStatistics, "对不起，您无权进行供货商统计！", "供应商供货统计"},
        {cmd::kCustomerAccounts, "对不起，您无权进行往来帐务操作！", "往来帐务（客户）"},
        {cmd::kCustomerStatistics, "对不起，您无权进行客户销售统计！", "客户销售统计"},
    };
    for (const Case& c : cases) {
        {
            // The inner scope ends this script before the one for the granted run is made, so the
            // expected refusal cannot carry over.
            ScriptedUi ui;
            ui.expectMessage(c.refusal).icon(ui::Icon::Error);
            EXPECT_EQ(app::runCommand(c.command), app::RunResult::Refused);
            EXPECT_TRUE(ui.modals().empty());
        }
        grant(c.command);
        ScriptedUi ui;
        QString shown;
        // The handler runs while the window is open. It has to leave through ExitClick, since
        // runCommand returns only when the modal window has closed.
        ui.onModal<AccountsWindow>([&](AccountsWindow& w) {
            shown = w.windowTitle();
            w.ExitClick();
        });
        EXPECT_EQ(app::runCommand(c.command), app::RunResult::Ran);
        EXPECT_EQ(shown, c.caption);
    }
}

// The statistics right opens the same window as the accounts right, but paying, deleting and
// returning check the accounts right again when clicked.
TEST_F(AccountsRightsTest, FromTheStatisticsCommandAnOperatorMayQueryAndPrintButNotChangeTheAccounts) {
    addSupplierDocuments();
    app::AddOperator("张三", "pw");
    grant(cmd::kSupplierStatistics);
    app::setCurrentOperator("张三");
    ScriptedUi ui;
    int changed = 0;
    ui.onModal<TwlzwghsForm>([&](TwlzwghsForm& w) {
        w.FromDate[0]->setDateText("2024-03-01");
        w.ToDate[0]->setDateText("2024-03-31");
        w.BitBtn1Click();
        EXPECT_EQ(w.side().list().recordCount(), 5);
        w.SpeedButton7Click();
        // The hooks are set inside the handler, after the window has opened; their count staying
        // at 0 shows that the refusal comes before the hook is called.
        w.DeleteDocument = [&] { ++changed; };
        w.ReturnWholeDocument = [&] { ++changed; };
        // One expected refusal for each of the three clicks below, queued before the first of
        // them.
        ui.expectMessage("对不起，您无权进行往来帐务操作！").icon(ui::Icon::Error);
        ui.expectMessage("对不起，您无权进行往来帐务操作！").icon(ui::Icon::Error);
        ui.expectMessage("对不起，您无权进行往来帐务操作！").icon(ui::Icon::Error);
        w.SpeedButton1Click();
        w.SpeedButton3Click();
        w.SpeedButton4Click();
        w.ExitClick();
    });
    EXPECT_EQ(app::runCommand(cmd::kSupplierStatistics), app::RunResult::Ran);
    EXPECT_EQ(changed, 0);
    EXPECT_EQ(partytest::takePreviews().size(), 1u);
    // The single modal is the accounts window itself.
    EXPECT_EQ(ui.modals().size(), 1u);   // no payment dialog
}

// The rows are deleted by SQL and DocumentRemoved is called directly, so what is tested is the
// refresh after a deletion and not the deletion itself.
TEST_F(AccountsWindowTest, AfterADeletionTheListKeepsItsFilterAndTheLinesFollow) {
    addSupplierDocuments();
    accountsrows::addLine(conn(), "CJ2403050002", "P1", 1, 300);
    auto& w = suppliers();
    w.BitBtn1Click();
    w.FilterEntryClick(1);   // 进货单: CJ…0002, CJ…0001
    ASSERT_EQ(w.CurrentDocument()->number, "CJ2403050002");
    conn().exec("delete from [单据汇总] where [单据号]='CJ2403050001'");
    w.DocumentRemoved();
    // Four documents of the period are left in the table; a refresh that lost the filter would
    // list them all instead of the one receipt.
    EXPECT_EQ(numbers(w.side().list()), QStringList{"CJ2403050002"});
    EXPECT_EQ(w.Label5->text(), "CJ2403050002  乙甲公司");
    EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 1);
    // This deletes the header only, not the document's line. The lines must still come up empty,
    // because they follow the list, and under the filter the list has no row left even though
    // three other documents remain.
    conn().exec("delete from [单据汇总] where [单据号]='CJ2403050002'");
    w.DocumentRemoved();
    EXPECT_FALSE(w.HasDocumentRow());
    EXPECT_EQ(w.Label5->text(), "");
    EXPECT_EQ(dm().ADOQ_djmxdjh.recordCount(), 0);
}

// Both ways out, the exit button and the close box, must close the list and run the OnClose
// handlers once each, hence 2 at the end.
TEST_F(AccountsWindowTest, LeavingDropsTheFilterAndClosesTheLists) {
    addSupplierDocuments();
    auto& w = suppliers();
    w.PartyEdit[0]->setText("甲");
    w.BitBtn1Click();
    int closed = 0;
    w.OnClose.push_back([&] { ++closed; });
    w.ExitClick();
    EXPECT_FALSE(w.side().list().isOpen());
    EXPECT_TRUE(w.side().list().filter().isEmpty());
    EXPECT_FALSE(dm().ADOQ_djmxdjh.isOpen());
    // Querying again reopens the list after the first exit, so the second way out has something to
    // close.
    w.BitBtn1Click();
    static_cast<QDialog&>(w).reject();   // the close box
    EXPECT_FALSE(w.side().list().isOpen());
    EXPECT_EQ(closed, 2);
}

}  // namespace

// ---- what a new user sees ------------------------------------------------------------------------------------

namespace {

// With KORVEXS_ACCOUNTS_PICTURES set to a folder, saves both windows with a queried, coloured list and
// the payment slip's preview there.
TEST_F(AccountsWindowTest, PicturesOfBothWindowsAndTheSlip) {
    // Without the variable the test is skipped, so an ordinary run writes no files.
    const QString folder = qEnvironmentVariable("KORVEXS_ACCOUNTS_PICTURES");
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_ACCOUNTS_PICTURES to a folder to save pictures";
    skin::apply(*qApp);
    addSupplierDocuments();
    accountsrows::addLine(conn(), "CJ2403050001", "P1", 2, 300);
    accountsrows::addLine(conn(), "CJ2403050001", "P2", 4, 200);
    for (const char* c : {"甲客户", "乙客户"}) partytest::addCustomer(conn(), c, "", "020-1", 120);
    addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 100, 80, 20, 0});
    addDoc(conn(), {"XS2403050002", "2024-03-05", "乙客户", K::Sale, 60, 60, 0, 0});
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -30, -30, 0, 0});
    addDoc(conn(), {"KF2403070001", "2024-03-07", "乙客户", K::CustomerReceipt, 0, 50, -50, 0, "现金"});
    addDoc(conn(), {"KF2403010001", "2024-03-01", "乙客户", K::OpeningReceivable, 60, 0, 60, 0});
    accountsrows::addLine(conn(), "XS2403050001", "P1", 1, 100);
    conn().exec("update [用户信息] set [用户名称]='示例商贸有限公司',[联系电话]='010-88886666',[联系地址]='北京市海淀区'");
    partytest::addEmployee(conn(), "张三");
    struct Shot {
        AccountsWindow* w;
        const char* file;
        QString caption;
        QString shown;   // the document clicked
    } shots[] = {{&forms::get<TwlzwghsForm>(), "supplier-accounts.png", "往来帐务（供货商）", "CJ2403050001"},
                 {&forms::get<TwlzwkhForm>(), "customer-accounts.png", "往来帐务（客户）", "XS2403050001"}};
    for (const Shot& s : shots) {
        AccountsWindow& w = *s.w;
        w.Prepare();
        // The caption is normally given by the command that opens the window; here the window is
        // shown directly, so it is set by hand.
        w.setWindowTitle(s.caption);
        w.FromDate[0]->setDateText("2024-03-01");
        w.ToDate[0]->setDateText("2024-03-31");
        w.BitBtn1Click();
        w.show();
        // Lets the window lay itself out and paint before a row is picked; the second call does
        // the same for the click, so the picture shows the lines.
        QCoreApplication::processEvents();
        ASSERT_TRUE(w.side().list().locate("单号", s.shown));
        w.DBGrid1CellClick();
        QCoreApplication::processEvents();
        // save returns false when the file cannot be written, for example into a folder that does
        // not exist, and the test then fails.
        EXPECT_TRUE(w.grab().save(folder + "/" + s.file));
        w.hide();
    }
    // The slip is filled in by hand and its number is not among the stored documents; the preview
    // needs only these values.
    PaymentSlip slip{1, "2024-03-08", "GF2403080001", "甲供货商", 1234.5, "现金", "三月货款", "张三", "超级用户"};
    TVornPreview* preview = PrintPaymentSlip(slip);
    ASSERT_NE(preview, nullptr);
    preview->resize(1100, 700);
    preview->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(preview->grab().save(folder + "/payment-slip.png"));
}

}  // namespace

namespace {

// SpeedButton4 on the customer side: a return is refused with a warning, and a sale opens the
// return window with the sale's number as its origin.
TEST_F(AccountsWindowTest, TheCustomerWholeReturnLoadsASaleIntoTheReturnWindowAndRefusesAnythingElse) {
    partytest::addCustomer(conn(), "甲客户");
    addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 100, 100, 0, 0});
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -30, -30, 0, 0});
    accountsrows::addLine(conn(), "XS2403050001", "P1", 1, 100);
    auto& w = forms::get<TwlzwkhForm>();
    w.Prepare();
    w.FromDate[0]->setDateText("2024-03-01");
    w.ToDate[0]->setDateText("2024-03-31");
    w.BitBtn1Click();
    auto& list = w.side().list();
    ScriptedUi ui;
    ui.expectMessage("该单据不能退货，只有以“XS”开头的单据才能退货！").icon(ui::Icon::Warning);
    list.setCurrentRow(numbers(list).indexOf("XT2403060001"));
    w.SpeedButton4Click();
    // Confirms that the warning came up before the second half begins, so it cannot be credited to
    // the click on the sale.
    ui.verify();
    QString loaded;
    // The number is copied while the return window is open, then the window is rejected so that
    // SpeedButton4Click can return. Had the window never opened, `loaded` would not hold the
    // sale's number and the last check would fail.
    ui.onModal<TgkthForm>([&](TgkthForm& r) {
        loaded = r.ReturnOriginNo;
        static_cast<QDialog&>(r).reject();
    });
    list.setCurrentRow(numbers(list).indexOf("XS2403050001"));
    w.SpeedButton4Click();
    EXPECT_EQ(loaded, "XS2403050001");
}

}  // namespace
