/*
 * Drives the shared dialogs TbcxwForm, TbctsForm and TceclForm the way an operator would and
 * checks the answer that each way out gives. A test first queues a handler with ui.onModal and
 * then calls a dialogs::ask function or ui::showModal; the handler runs while the dialog is up,
 * inspects it and closes it, and the answer is compared afterwards. The forms from forms::get keep
 * their state between showings, so several tests plant leftovers on purpose and the fixture resets
 * the forms after each test. The last tests check the formatting and comparison of amounts without
 * a dialog.
 */
#include "app/bcts.h"
#include "app/bcxw.h"
#include "app/cecl.h"
#include "app/dialogtexts.h"
#include "harness/scriptedui.h"
#include "ui/forms.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>

namespace {

// A key as the operator presses it: to the widget holding the focus, passed up to the dialog if unused.
void press(QDialog& dialog, int key) {
    // The target is picked once, so the release goes to the widget that got the press even when
    // the press moved the focus, as Tab does, or closed the dialog. sendEvent delivers at once, so
    // the effect of a press can be checked as soon as this returns.
    QWidget* target = dialog.focusWidget() ? dialog.focusWidget() : &dialog;
    QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &down);
    QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
    QApplication::sendEvent(target, &up);
}

// Runs a real event loop, since a QTimer fires only while events are processed. The test blocks
// for that long.
void spin(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

class SharedDialogs : public ::testing::Test {
protected:
    // The forms outlive the test body, so without this a checked button or an old answer would
    // reach the next test. The member ui still exists here, as members are destroyed after
    // TearDown.
    void TearDown() override { forms::reset(); }
    ScriptedUi ui;
};

// ---- TbcxwForm: unsaved lines ----

struct BcxwCase {
    const char* name;
    // Runs inside the modal handler on the dialog as shown; each case ends by closing it.
    std::function<void(TbcxwForm&)> act;
    int answer;
};

// Found by gtest through the argument's type; failures then print the case name instead of the raw
// bytes of the struct.
void PrintTo(const BcxwCase& c, std::ostream* os) { *os << c.name; }

class UnsavedLinesAnswer : public SharedDialogs, public ::testing::WithParamInterface<BcxwCase> {};

TEST_P(UnsavedLinesAnswer, IsReadAfterTheDialogCloses) {
    auto& f = forms::get<TbcxwForm>();
    f.DialogAnswer = dialogs::kSave;  // a stale answer from the last showing must not leak through
    // Stays false if the handler never runs, so a question that was skipped fails the test even
    // when the answer happens to match.
    bool shown = false;
    ui.onModal<TbcxwForm>([&, this](TbcxwForm& d) {
        shown = d.isVisible();
        EXPECT_EQ(d.Label1->text(), dialogs::kUnsavedDocument);
        GetParam().act(d);
    });
    // The handler queued above runs inside this call, which is why it may capture the locals by
    // reference.
    EXPECT_EQ(dialogs::askUnsavedLines(dialogs::kUnsavedDocument), GetParam().answer);
    EXPECT_TRUE(shown);
    EXPECT_FALSE(f.isVisible());
}

// The close box has an answer of its own, kClosed, apart from kStay. It is also what DialogAnswer
// holds while no button has been pressed, as the Escape test below checks.
INSTANTIATE_TEST_SUITE_P(
    EveryWayOut, UnsavedLinesAnswer,
    ::testing::Values(
        BcxwCase{"Yes", [](TbcxwForm& f) { f.BitBtn1->click(); }, dialogs::kSave},
        BcxwCase{"No", [](TbcxwForm& f) { f.BitBtn2->click(); }, dialogs::kDiscard},
        BcxwCase{"Cancel", [](TbcxwForm& f) { f.BitBtn3->click(); }, dialogs::kStay},
        BcxwCase{"CloseBox", [](TbcxwForm& f) { f.close(); }, dialogs::kClosed},
        // A reflex Enter keeps the work: the window stays with its lines.
        BcxwCase{"EnterOnOpening", [](TbcxwForm& f) { press(f, Qt::Key_Return); }, dialogs::kStay},
        BcxwCase{"KeypadEnterOnOpening", [](TbcxwForm& f) { press(f, Qt::Key_Enter); }, dialogs::kStay},
        // Leaving without saving takes a deliberate move to "否".
        BcxwCase{"TabToNoThenEnter",
                 [](TbcxwForm& f) {
                     // The focus starts on BitBtn3, so one Tab has to reach BitBtn2. Checking that
                     // before Enter tells a changed tab order apart from a button that ignores the
                     // key.
                     press(f, Qt::Key_Tab);
                     EXPECT_EQ(f.focusWidget(), f.BitBtn2);
                     press(f, Qt::Key_Return);
                 },
                 dialogs::kDiscard}),
    [](const auto& info) { return std::string(info.param.name); });

// QDialog rejects itself on Escape by default, so this holds only while the form stops the key.
// The click on BitBtn3 then ends the showing, and kStay comes from that click.
TEST_F(SharedDialogs, UnsavedLinesIgnoresEscape) {
    ui.onModal<TbcxwForm>([](TbcxwForm& f) {
        press(f, Qt::Key_Escape);
        EXPECT_TRUE(f.isVisible()) << "Esc must not close the dialog";
        EXPECT_EQ(f.DialogAnswer, dialogs::kClosed);
        f.BitBtn3->click();
    });
    EXPECT_EQ(dialogs::askUnsavedLines(dialogs::kUnsavedProducts), dialogs::kStay);
}

// Focus and default are checked separately: QDialog hands Enter to the default button when the
// focused widget leaves the key unused, so both must point at BitBtn3 for a stray Enter to keep
// the lines.
TEST_F(SharedDialogs, UnsavedLinesOpensWithTheFocusOnTheButtonThatKeepsTheWork) {
    ui.onModal<TbcxwForm>([](TbcxwForm& f) {
        EXPECT_EQ(f.focusWidget(), f.BitBtn3);
        EXPECT_TRUE(f.BitBtn3->isDefault());
        f.BitBtn3->click();
    });
    dialogs::askUnsavedLines(dialogs::kUnsavedProducts);
}

TEST_F(SharedDialogs, IconBlinksOnlyWhileTheDialogIsShown) {
    auto& f = forms::get<TbcxwForm>();
    // Needs a form that no earlier test has left in use, which the reset in TearDown provides.
    EXPECT_EQ(f.DialogAnswer, 0);
    EXPECT_FALSE(f.Timer1->isActive()) << "no timer before the first showing";

    ui.onModal<TbcxwForm>([](TbcxwForm& d) {
        EXPECT_TRUE(d.Timer1->isActive());
        EXPECT_EQ(d.Timer1->interval(), 600);
        EXPECT_TRUE(d.Image1->isVisible());
        // With an interval of 600 ms the ticks come at 600 and 1200, so 700 ms takes in the first
        // and stops well before the second. A new interval needs a new wait here.
        spin(700);  // one tick
        EXPECT_TRUE(d.Image1->isHidden());
        // Calling the tick handler directly saves a further wait; each call flips the icon between
        // shown and hidden.
        d.Timer1Timer();
        EXPECT_FALSE(d.Image1->isHidden());
        d.Timer1Timer();  // leave it hidden: the next showing must bring it back
        d.BitBtn2->click();
    });
    dialogs::askUnsavedLines(dialogs::kUnsavedProducts);
    EXPECT_FALSE(f.Timer1->isActive()) << "timer still running after the dialog closed";

    ui.onModal<TbcxwForm>([](TbcxwForm& d) {
        EXPECT_TRUE(d.Timer1->isActive());
        EXPECT_FALSE(d.Image1->isHidden()) << "each showing starts with the icon visible";
        // The first showing ended by a button, this one by the close box, so the timer is checked
        // to stop on both routes.
        d.close();
    });
    dialogs::askUnsavedLines(dialogs::kUnsavedProducts);
    EXPECT_FALSE(f.Timer1->isActive());
}

// ---- TbctsForm: state of a new document ----

struct ChoiceCase {
    const char* name;
    // Takes the plain QDialog and its buttons, so that one table of cases fits two form classes.
    std::function<void(QDialog&, QRadioButton* first, QRadioButton* second, QPushButton* ok,
                       QPushButton* cancel)>
        act;
    // 1 and 2 are the first and second radio button, 0 means no choice was made. -1 stands for
    // whatever the dialog preselects, which differs: kPending on the second button of TbctsForm,
    // kDebt on the first of TceclForm.
    int answer;
};

// Shared by the two radio dialogs: both answer from the checked button on "确定" and 0 otherwise.
const auto kChoiceCases = ::testing::Values(
    ChoiceCase{"OkAsPreselected", [](QDialog&, QRadioButton*, QRadioButton*, QPushButton* ok,
                                     QPushButton*) { ok->click(); },
               -1},
    ChoiceCase{"OkAfterFirst",
               [](QDialog&, QRadioButton* first, QRadioButton*, QPushButton* ok, QPushButton*) {
                   first->click();
                   ok->click();
               },
               1},
    ChoiceCase{"OkAfterSecond",
               [](QDialog&, QRadioButton*, QRadioButton* second, QPushButton* ok, QPushButton*) {
                   // In TbctsForm the second button is already checked, so this click must leave
                   // it so; in TceclForm it moves the choice.
                   second->click();
                   ok->click();
               },
               2},
    ChoiceCase{"EnterAsPreselected",
               [](QDialog& d, QRadioButton*, QRadioButton*, QPushButton*, QPushButton*) {
                   press(d, Qt::Key_Return);
               },
               -1},
    ChoiceCase{"CancelAfterChoosing",
               [](QDialog&, QRadioButton* first, QRadioButton*, QPushButton*, QPushButton* cancel) {
                   // A radio button is checked when the dialog is cancelled, so an answer read
                   // from the buttons alone would wrongly give 1.
                   first->click();
                   cancel->click();
               },
               0},
    ChoiceCase{"Escape",
               [](QDialog& d, QRadioButton*, QRadioButton*, QPushButton*, QPushButton*) {
                   press(d, Qt::Key_Escape);
               },
               0},
    ChoiceCase{"CloseBox",
               [](QDialog& d, QRadioButton*, QRadioButton*, QPushButton*, QPushButton*) { d.close(); },
               0});

void PrintTo(const ChoiceCase& c, std::ostream* os) { *os << c.name; }

// The name becomes the suffix of the test's name, so it must be unique in the table and hold only
// letters, digits and underscores.
std::string choiceName(const ::testing::TestParamInfo<ChoiceCase>& info) {
    return info.param.name;
}

class DocumentStateAnswer : public SharedDialogs, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DocumentStateAnswer, FollowsTheChoice) {
    // The form starts with the wrong button checked and a stale answer, so the state the handler
    // sees can come only from the new showing.
    auto& f = forms::get<TbctsForm>();
    f.RadioButton1->setChecked(true);  // left over from an earlier showing
    f.DialogAnswer = dialogs::kAudited;
    ui.onModal<TbctsForm>([this](TbctsForm& d) {
        EXPECT_FALSE(d.RadioButton1->isChecked());
        EXPECT_TRUE(d.RadioButton2->isChecked()) << "the pending state is preselected";
        EXPECT_EQ(d.DialogAnswer, 0);
        GetParam().act(d, d.RadioButton1, d.RadioButton2, d.BitBtn1, d.BitBtn2);
    });
    // For example, OkAsPreselected has -1 and expects kPending, while CancelAfterChoosing keeps
    // its 0.
    const int expected = GetParam().answer < 0 ? dialogs::kPending : GetParam().answer;
    EXPECT_EQ(dialogs::askDocumentState(), expected);
    EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, DocumentStateAnswer, kChoiceCases, choiceName);

// ---- TceclForm: paid differs from due ----

class DifferenceAnswer : public SharedDialogs, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(DifferenceAnswer, FollowsTheChoice) {
    // The mirror of the test above: here the second button is the leftover and the first must be
    // preselected.
    auto& f = forms::get<TceclForm>();
    f.RadioButton2->setChecked(true);  // left over from an earlier showing
    f.DialogAnswer = dialogs::kDiscount;
    ui.onModal<TceclForm>([this](TceclForm& d) {
        EXPECT_TRUE(d.RadioButton1->isChecked()) << "debt is preselected";
        EXPECT_FALSE(d.RadioButton2->isChecked());
        EXPECT_EQ(d.DialogAnswer, 0);
        GetParam().act(d, d.RadioButton1, d.RadioButton2, d.BitBtn1, d.BitBtn2);
    });
    const int expected = GetParam().answer < 0 ? dialogs::kDebt : GetParam().answer;
    EXPECT_EQ(dialogs::askDifference(dialogs::kPurchaseDifference, 1000, 800), expected);
    EXPECT_FALSE(f.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, DifferenceAnswer, kChoiceCases, choiceName);

// Both forms must be fresh, as a button left checked by an earlier test would be answered with 1
// or 2.
TEST_F(SharedDialogs, OkWithNothingCheckedAnswersNothing) {
    // A caller that skipped the preselection: "确定" has no state to report.
    auto& state = forms::get<TbctsForm>();
    ui.onModal<TbctsForm>([](TbctsForm& d) { d.BitBtn1->click(); });
    ui::showModal(&state);
    EXPECT_EQ(state.DialogAnswer, 0);

    auto& difference = forms::get<TceclForm>();
    ui.onModal<TceclForm>([](TceclForm& d) { d.BitBtn1->click(); });
    ui::showModal(&difference);
    EXPECT_EQ(difference.DialogAnswer, 0);
}

struct DifferenceTextCase {
    const char* name;
    const dialogs::DifferenceTexts* texts;
    // The amount shown is due minus paid: 58.50 and 50.00 give 8.5000, 100.00 and 150.00 give
    // -50.0000.
    double due;
    double paid;
    const char* sentence;
    const char* debt;
    const char* discount;
};

void PrintTo(const DifferenceTextCase& c, std::ostream* os) { *os << c.name; }

class DifferenceWording : public SharedDialogs, public ::testing::WithParamInterface<DifferenceTextCase> {};

TEST_P(DifferenceWording, ShowsTheDocumentsTextsAndTheDifference) {
    const auto& c = GetParam();
    ui.onModal<TceclForm>([&](TceclForm& d) {
        EXPECT_EQ(d.Label1->text(), QString::fromUtf8(c.sentence));
        EXPECT_EQ(d.RadioButton1->text(), QString::fromUtf8(c.debt));
        EXPECT_EQ(d.RadioButton2->text(), QString::fromUtf8(c.discount));
        // Only the texts matter here, so the dialog is cancelled and its answer ignored.
        d.BitBtn2->click();
    });
    dialogs::askDifference(*c.texts, c.due, c.paid);
}

// The large sale guards the number format: 1234567.89 must appear with all its digits, without
// thousands separators or an exponent.
INSTANTIATE_TEST_SUITE_P(
    Documents, DifferenceWording,
    ::testing::Values(
        DifferenceTextCase{"PurchaseUnderpaid", &dialogs::kPurchaseDifference, 1000.00, 800.00,
                           "采购进货的实付金额小于应付金额，", "该单据我方欠款200.0000元",
                           "该单据对我方优惠200.0000元"},
        // More paid than due: the sentence keeps its wording, the amount turns negative.
        DifferenceTextCase{"PurchaseOverpaid", &dialogs::kPurchaseDifference, 100.00, 150.00,
                           "采购进货的实付金额小于应付金额，", "该单据我方欠款-50.0000元",
                           "该单据对我方优惠-50.0000元"},
        DifferenceTextCase{"SaleUnderpaid", &dialogs::kSaleDifference, 58.50, 50.00,
                           "商品销售的实收金额小于应收金额，", "该单据客户欠款8.5000元",
                           "该单据对客户优惠8.5000元"},
        DifferenceTextCase{"SaleLargeNoGrouping", &dialogs::kSaleDifference, 1234567.89, 0.0,
                           "商品销售的实收金额小于应收金额，", "该单据客户欠款1234567.8900元",
                           "该单据对客户优惠1234567.8900元"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DifferenceFormat, FourDecimalsAndNoNegativeZero) {
    EXPECT_EQ(dialogs::formatDifference(200), "200.0000");
    EXPECT_EQ(dialogs::formatDifference(-50), "-50.0000");
    // The fifth decimal is a 5 with more digits behind it, so the fourth rounds up from 4 to 5.
    EXPECT_EQ(dialogs::formatDifference(0.12345678), "0.1235");
    // In doubles 0.1 + 0.2 lies slightly above 0.3, so the result is about -5.6e-17, which plain
    // fixed formatting would print as -0.0000.
    EXPECT_EQ(dialogs::formatDifference(0.3 - (0.1 + 0.2)), "0.0000");  // tiny negative noise
}

TEST(DifferenceFormat, AmountsDifferAtTheShownPrecision) {
    struct Case {
        double due, paid;
        bool differ;
    };
    // The limit lies at four decimals: 100.0 against 100.0001 is one unit of the last place and
    // counts, while 100.00004 is off by 0.00004, which rounds to 0.0000 and does not.
    for (const Case& c : {Case{1000.0, 800.0, true}, Case{100.0, 150.0, true}, Case{100.0, 100.0001, true},
                          Case{0.1 + 0.2, 0.3, false}, Case{19.99 * 3, 59.97, false},
                          Case{100.0, 100.00004, false}, Case{0.0, 0.0, false}})
        EXPECT_EQ(dialogs::amountsDiffer(c.due, c.paid), c.differ) << c.due << " vs " << c.paid;
}

}  // namespace
