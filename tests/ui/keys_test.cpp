/*
 * Sends keys, pastes and input-method text to line edits under three character rules, leaves
 * fields empty to see a default filled in, and presses Enter in dialogs to see where the focus
 * goes. Filters are installed before the events they should act on, and events go through
 * QApplication::sendEvent so that the filters see them first. The synthetic events reach a widget
 * whether or not it has focus; tests that check hasFocus must first show and activate their
 * window. The clipboard is state shared beyond a single test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

#include "ui/enterastab.h"
#include "ui/keyfilters.h"

namespace {

// A field that notes which keys got past the filters.
class ProbeEdit : public QLineEdit {
public:
    // An event filter that eats the key keeps this from running, so an empty list means the key
    // was stopped.
    void keyPressEvent(QKeyEvent* e) override {
        received.push_back(e->key());
        QLineEdit::keyPressEvent(e);
    }
    std::vector<int> received;
};

// Goes to the given widget, not to whichever has focus, so after a focus move the release still
// reaches the old one. QLineEdit inserts the text, not the key code, so a character needs its text
// passed.
void press(QWidget* w, int key, const QString& text = {}, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent down(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(w, &down);
    QKeyEvent up(QEvent::KeyRelease, key, mods, text);
    QApplication::sendEvent(w, &up);
}

// Shows the window and makes it active, so focus moves send their events.
void activate(QWidget& w) {
    w.show();
    w.activateWindow();
    // Activation may arrive as a queued event, and hasFocus is false until the window is active.
    QApplication::processEvents();
}

using Rule = ui::CharacterKeyFilter::Rule;

struct KeyCase {
    const char* name;
    int key;
    QString text;
    Qt::KeyboardModifiers mods;
    bool numeric, signedNumeric, digitsOnly;   // passes under each rule
};

const Qt::KeyboardModifiers kNone = Qt::NoModifier;
const Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;

// Minus passes only under SignedNumeric, the point under all but DigitsOnly. Keys with a control
// character or no text must pass, or editing, cursor moves and Enter would stop working. The
// full-width digit is refused although QChar::isDigit accepts it, so a digit here means 0 to 9.
const std::vector<KeyCase> kKeys = {
    {"digit 0", Qt::Key_0, "0", kNone, true, true, true},
    {"digit 9", Qt::Key_9, "9", kNone, true, true, true},
    {"point", Qt::Key_Period, ".", kNone, true, true, false},
    {"minus", Qt::Key_Minus, "-", kNone, false, true, false},
    {"plus", Qt::Key_Plus, "+", kNone, false, false, false},
    {"letter", Qt::Key_A, "a", kNone, false, false, false},
    {"letter e", Qt::Key_E, "e", kNone, false, false, false},
    {"space", Qt::Key_Space, " ", kNone, false, false, false},
    {"comma", Qt::Key_Comma, ",", kNone, false, false, false},
    {"full-width digit", Qt::Key_unknown, QStringLiteral("１"), kNone, false, false, false},
    {"Chinese character", Qt::Key_unknown, QStringLiteral("元"), kNone, false, false, false},
    {"backspace", Qt::Key_Backspace, "\b", kNone, true, true, true},
    {"left arrow", Qt::Key_Left, "", kNone, true, true, true},
    {"delete", Qt::Key_Delete, "", kNone, true, true, true},
    {"enter", Qt::Key_Return, "\r", kNone, true, true, true},
    {"escape", Qt::Key_Escape, "\x1b", kNone, true, true, true},
    {"tab", Qt::Key_Tab, "\t", kNone, true, true, true},
    // Shortcuts reach the field under every rule (a paste is held to the rule: see below).
    {"copy", Qt::Key_C, "\x03", kCtrl, true, true, true},
    {"cut", Qt::Key_X, "\x18", kCtrl, true, true, true},
    {"undo", Qt::Key_Z, "\x1a", kCtrl, true, true, true},
    {"select all", Qt::Key_A, "\x01", kCtrl, true, true, true},
};

TEST(KeyFilters, EachRuleLetsThroughExactlyItsKeys) {
    for (Rule rule : {Rule::Numeric, Rule::SignedNumeric, Rule::DigitsOnly}) {
        for (const auto& c : kKeys) {
            ProbeEdit edit;
            if (rule == Rule::Numeric) ui::NumericKeyFilter::install(&edit);
            if (rule == Rule::SignedNumeric) ui::SignedNumericKeyFilter::install(&edit);
            if (rule == Rule::DigitsOnly) ui::DigitsOnlyKeyFilter::install(&edit);
            press(&edit, c.key, c.text, c.mods);
            const bool want = rule == Rule::Numeric ? c.numeric : rule == Rule::SignedNumeric ? c.signedNumeric
                                                                                               : c.digitsOnly;
            EXPECT_EQ(!edit.received.empty(), want) << c.name << " under rule " << int(rule);
        }
    }
}

TEST(KeyFilters, TypingAMixedStringKeepsOnlyAllowedCharacters) {
    QLineEdit numeric, signedEdit, digits;
    ui::NumericKeyFilter::install(&numeric);
    ui::SignedNumericKeyFilter::install(&signedEdit);
    ui::DigitsOnlyKeyFilter::install(&digits);
    // Each character is judged alone: Numeric drops the minus, a, 元 and x, leaving 12.53. with its
    // last point; DigitsOnly also drops both points, leaving 1253.
    const QString typed = QStringLiteral("-12a.5元x3.");
    for (QLineEdit* e : {&numeric, &signedEdit, &digits})
        for (QChar c : typed) press(e, Qt::Key_unknown, QString(c));
    EXPECT_EQ(numeric.text(), QStringLiteral("12.53."));   // the number of points is not limited
    EXPECT_EQ(signedEdit.text(), QStringLiteral("-12.53."));
    EXPECT_EQ(digits.text(), QStringLiteral("1253"));
}

// Ctrl+V and the context menu's paste (QLineEdit::paste) bring only what the rule allows.
TEST(KeyFilters, PasteIsHeldToTheRule) {
    struct Case {
        QString clipboard;
        QString numeric, signedNumeric, digits;
    };
    // Disallowed characters are cut out and the rest closes up, with no reading as a number: 1e19
    // becomes 119, and -2.5 becomes 25 under DigitsOnly.
    const Case cases[] = {
        {"34", "34", "34", "34"},
        {"1,500元", "1500", "1500", "1500"},
        {"-2.5", "2.5", "-2.5", "25"},
        {"1e19", "119", "119", "119"},
        {"abc", "", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clipboard.toStdString());
        QApplication::clipboard()->setText(c.clipboard);
        QLineEdit numeric, signedEdit, digits;
        ui::NumericKeyFilter::install(&numeric);
        ui::SignedNumericKeyFilter::install(&signedEdit);
        ui::DigitsOnlyKeyFilter::install(&digits);
        for (QLineEdit* e : {&numeric, &signedEdit, &digits}) press(e, Qt::Key_V, "\x16", Qt::ControlModifier);
        EXPECT_EQ(numeric.text(), c.numeric);
        EXPECT_EQ(signedEdit.text(), c.signedNumeric);
        EXPECT_EQ(digits.text(), c.digits);
        // The menu's paste goes past the key filter: a text outside the rule is refused whole.
        QLineEdit menu;
        ui::NumericKeyFilter::install(&menu);
        menu.paste();
        // True only for 34, which narrowed gives back unchanged, so the menu's paste goes in.
        // 1,500元 narrows to 1500, which differs, so nothing is inserted, where Ctrl+V inserted
        // 1500.
        const bool clean = c.clipboard == ui::CharacterKeyFilter::narrowed(ui::CharacterKeyFilter::Rule::Numeric,
                                                                           c.clipboard);
        EXPECT_EQ(menu.text(), clean ? c.clipboard : QString());
    }
}

TEST(KeyFilters, InputMethodTextIsNarrowed) {
    QLineEdit edit;
    ui::NumericKeyFilter::install(&edit);
    // An input method commits a whole string in one event without key presses, so judging keys
    // alone would miss it.
    QInputMethodEvent im(QString(), {});
    im.setCommitString(QStringLiteral("12元.5个"));
    QApplication::sendEvent(&edit, &im);
    EXPECT_EQ(edit.text(), QStringLiteral("12.5"));
}

TEST(EmptyEditDefault, FillsTheDefaultWhenAnEmptyFieldIsLeft) {
    struct Case {
        QString before, defaultText, after;
    };
    // Blanks alone count as empty and give way to the default; 12 is kept.
    const std::vector<Case> cases = {
        {"", "0", "0"}, {"", "0.00", "0.00"}, {"", "1", "1"}, {"   ", "0", "0"}, {"12", "0", "12"},
    };
    for (const auto& c : cases) {
        QDialog w;
        auto* field = new QLineEdit(&w);
        auto* other = new QLineEdit(&w);
        ui::EmptyEditDefault::install(field, c.defaultText);
        activate(w);
        field->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(field->hasFocus());
        field->setText(c.before);
        other->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(other->hasFocus());
        EXPECT_EQ(field->text(), c.after) << c.before.toStdString() << " / " << c.defaultText.toStdString();
    }
}

TEST(EmptyEditDefault, PopupOrOtherWindowIsNotLeavingTheField) {
    QLineEdit field;
    ui::EmptyEditDefault::install(&field, "0");
    // A context menu or a switch to another window takes the focus only for a while; filling in 0
    // then would change the text under the operator's hands.
    for (auto reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(&field, &out);
        EXPECT_EQ(field.text(), QString());
    }
    QFocusEvent out(QEvent::FocusOut, Qt::BacktabFocusReason);
    QApplication::sendEvent(&field, &out);
    EXPECT_EQ(field.text(), QStringLiteral("0"));
}

// A dialog as the windows lay them out: fields, an exempt memo, a disabled and a hidden field, a button.
struct EnterForm : QDialog {
    // Creation order is the tab order: Edit1, Edit2, Memo1, Edit3, Disabled, Hidden, BitBtn1. The
    // tests below count on it, so a new control belongs where it leaves their steps unchanged.
    EnterForm() {
        Edit1 = new QLineEdit(this);
        Edit2 = new QLineEdit(this);
        Memo1 = new QPlainTextEdit(this);
        Edit3 = new QLineEdit(this);
        Disabled = new QLineEdit(this);
        Disabled->setEnabled(false);
        Hidden = new QLineEdit(this);
        Hidden->hide();
        BitBtn1 = new QPushButton(QStringLiteral("确定"), this);
        connect(BitBtn1, &QPushButton::clicked, this, [this] { ++clicks; });
        connect(this, &QDialog::accepted, this, [this] { ++accepts; });
        ui::EnterAsTab::install(this)->exempt(Memo1);
    }
    QLineEdit *Edit1, *Edit2, *Edit3, *Disabled, *Hidden;
    QPlainTextEdit* Memo1;
    QPushButton* BitBtn1;
    int clicks = 0, accepts = 0;
};

void enter(QWidget* focused) {
    press(focused, Qt::Key_Return, "\r");
}

TEST(EnterAsTab, EnterMovesToTheNextControlInTabOrder) {
    EnterForm f;
    activate(f);
    f.Edit1->setFocus();
    ASSERT_TRUE(f.Edit1->hasFocus());
    enter(f.Edit1);
    EXPECT_TRUE(f.Edit2->hasFocus());
    enter(f.Edit2);
    EXPECT_TRUE(f.Memo1->hasFocus());   // an exempt memo is still reached
    EXPECT_EQ(f.accepts, 0);              // the default button was not pressed
    EXPECT_TRUE(f.isVisible());
}

TEST(EnterAsTab, SkipsDisabledAndHiddenControls) {
    EnterForm f;
    activate(f);
    // Next in order are Disabled and Hidden, so the focus lands on BitBtn1; reaching it must not
    // also press it.
    f.Edit3->setFocus();
    enter(f.Edit3);
    EXPECT_TRUE(f.BitBtn1->hasFocus());
    EXPECT_EQ(f.clicks, 0);
}

TEST(EnterAsTab, FollowsAChangedTabOrder) {
    EnterForm f;
    // Done after install ran in the constructor, so the next control has to be looked up at the
    // time of the key, not remembered from install.
    QWidget::setTabOrder(f.Edit1, f.Edit3);   // Edit1, Edit3, Edit2, Memo1, ...
    activate(f);
    f.Edit1->setFocus();
    enter(f.Edit1);
    EXPECT_TRUE(f.Edit3->hasFocus());
    enter(f.Edit3);
    EXPECT_TRUE(f.Edit2->hasFocus());
}

TEST(EnterAsTab, ExemptMemoTakesEnterAsNewLine) {
    EnterForm f;
    activate(f);
    f.Memo1->setFocus();
    f.Memo1->setPlainText(QStringLiteral("第一行"));
    // setPlainText leaves the cursor at the start, where Enter would put the new line before the
    // text.
    f.Memo1->moveCursor(QTextCursor::End);
    enter(f.Memo1);
    EXPECT_TRUE(f.Memo1->hasFocus());
    EXPECT_EQ(f.Memo1->toPlainText(), QStringLiteral("第一行\n"));
}

TEST(EnterAsTab, EnterOnAFocusedButtonClicksIt) {
    EnterForm f;
    activate(f);
    f.BitBtn1->setFocus();
    // A focused button takes Enter as a press instead of passing the focus on, and press and
    // release together make one click, not two.
    enter(f.BitBtn1);
    EXPECT_EQ(f.clicks, 1);
}

TEST(EnterAsTab, ControlsAddedLaterAreCoveredAndOtherWindowsAreNot) {
    EnterForm f;
    // Created after install, so a filter placed only on the children present then would miss it.
    auto* late = new QLineEdit(&f);
    activate(f);
    late->setFocus();
    enter(late);
    EXPECT_FALSE(late->hasFocus());

    QDialog other;
    auto* a = new QLineEdit(&other);
    // Gives the focus somewhere to go, so an Enter-as-Tab reaching this window would have an
    // effect to show.
    new QLineEdit(&other);
    int accepted = 0;
    QObject::connect(a, &QLineEdit::returnPressed, [&] { ++accepted; });
    activate(other);
    a->setFocus();
    enter(a);
    EXPECT_EQ(accepted, 1);   // Enter reached the field: no Enter-as-Tab on this window
}

}  // namespace
