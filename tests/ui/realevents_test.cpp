#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "harness/realevents.h"
#include "harness/scriptedui.h"
#include "ui/currencyedit.h"
#include "ui/exitguard.h"
#include "ui/keyfilters.h"
#include "ui/layouthelpers.h"

// The shared widgets as the operator meets them: a shown, active window, mouse clicks and key presses
// through the event loop, not values set from the outside.
namespace {

class Window : public QDialog {
public:
    Window() {
        name = new QLineEdit(this);
        speed = ui::namedButton(QStringLiteral("..."), QStringLiteral("SpeedButton1"), this);
        money = new ui::CurrencyEdit(this, 2);
        price = new ui::CurrencyEdit(this, 3);
        quantity = new QLineEdit(QStringLiteral("1"), this);
        ui::NumericKeyFilter::install(quantity);
        ok = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), this);
        auto* l = new QVBoxLayout(this);
        for (QWidget* w : std::initializer_list<QWidget*>{name, speed, money, price, quantity, ok}) l->addWidget(w);
        resize(300, 260);
    }
    ui::CurrencyEdit* money;
    ui::CurrencyEdit* price;
    QLineEdit* quantity;
    QLineEdit* name;
    QPushButton* speed;
    QPushButton* ok;
};

void showActive(QWidget& w) {
    ASSERT_TRUE(realevents::showActive(w));
}

void clickInto(QWidget* field) {
    // Left of the right-aligned text, where a click puts the caret before "0.00".
    QTest::mouseClick(field, Qt::LeftButton, Qt::NoModifier, QPoint(4, field->height() / 2));
}

TEST(RealEvents, AClickIntoAMoneyFieldThenDigitsGiveThatAmount) {
    struct Case {
        const char* typed;
        double value;
        int decimals;
    };
    const Case cases[] = {{"1500", 1500, 2}, {"-5", -5, 3}, {"0.5", 0.5, 2}, {"12.345", 12.345, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        Window w;
        showActive(w);
        ui::CurrencyEdit* field = c.decimals == 2 ? w.money : w.price;
        clickInto(field);
        ASSERT_TRUE(field->hasFocus());
        EXPECT_EQ(field->selectedText(), field->text());
        QTest::keyClicks(field, QString::fromUtf8(c.typed));
        EXPECT_DOUBLE_EQ(field->value(), c.value);
        QTest::keyClick(field, Qt::Key_Tab);
        EXPECT_EQ(field->text(), QString::number(c.value, 'f', c.decimals));
    }
}

// A window that opens with the focus in a money field: the first key replaces the shown value.
TEST(RealEvents, AWindowOpeningOnAMoneyFieldTakesTheTypedAmount) {
    QDialog w;
    auto* first = new ui::CurrencyEdit(&w, 2);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(first);
    l->addWidget(new QLineEdit(&w));
    showActive(w);
    ASSERT_TRUE(first->hasFocus());
    QTest::keyClicks(first, "80");
    EXPECT_DOUBLE_EQ(first->value(), 80);
}

// The field that already has the focus, clicked again before anything is typed: still the whole value.
TEST(RealEvents, ASecondClickIntoAnUntouchedMoneyFieldStillTakesItWhole) {
    Window w;
    showActive(w);
    w.money->setValue(0);
    clickInto(w.money);
    clickInto(w.money);
    ASSERT_TRUE(w.money->hasFocus());
    QTest::keyClicks(w.money, "-570");
    EXPECT_DOUBLE_EQ(w.money->value(), -570);
    // Once typed, a click puts the caret: here before the text, as the operator asked.
    clickInto(w.money);
    QTest::keyClicks(w.money, "1");
    EXPECT_EQ(w.money->text(), QStringLiteral("1-570"));
}

TEST(RealEvents, EnteringByTabOrByCodeAlsoSelectsTheText) {
    Window w;
    showActive(w);
    w.money->setValue(25);
    w.name->setFocus();
    QTest::keyClick(w.name, Qt::Key_Tab);   // the speed button takes no focus: straight to the money
    ASSERT_TRUE(w.money->hasFocus());
    QTest::keyClicks(w.money, "7");
    EXPECT_DOUBLE_EQ(w.money->value(), 7);
    w.quantity->setFocus(Qt::OtherFocusReason);
    QTest::keyClicks(w.quantity, "3");
    EXPECT_EQ(w.quantity->text(), QStringLiteral("3"));
}

TEST(RealEvents, AClickIntoAQuantityFieldSelectsButADragKeepsItsChoice) {
    Window w;
    showActive(w);
    w.quantity->setText(QStringLiteral("1234"));
    clickInto(w.quantity);
    EXPECT_EQ(w.quantity->selectedText(), QStringLiteral("1234"));
    QTest::keyClicks(w.quantity, "8");
    EXPECT_EQ(w.quantity->text(), QStringLiteral("8"));
    // Once typed over, a click places the caret as usual.
    QTest::mouseClick(w.quantity, Qt::LeftButton, Qt::NoModifier, QPoint(w.quantity->width() - 3, w.quantity->height() / 2));
    EXPECT_FALSE(w.quantity->hasSelectedText());
    // A drag chooses part of the text.
    w.quantity->setText(QStringLiteral("1234"));
    const int y = w.quantity->height() / 2;
    QTest::mousePress(w.quantity, Qt::LeftButton, Qt::NoModifier, QPoint(3, y));
    QMouseEvent move(QEvent::MouseMove, QPointF(12, y),
                     w.quantity->mapToGlobal(QPointF(12, y)), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(w.quantity, &move);
    QTest::mouseRelease(w.quantity, Qt::LeftButton, Qt::NoModifier, QPoint(12, y));
    EXPECT_TRUE(w.quantity->hasSelectedText());
    EXPECT_NE(w.quantity->selectedText(), QStringLiteral("1234"));
}

TEST(RealEvents, ShortcutsCopyPasteCutAndUndoInNumberFields) {
    Window w;
    showActive(w);
    w.money->setValue(1500);
    w.money->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.money, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.money, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("1500.00"));

    w.quantity->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.quantity, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.quantity->text(), QStringLiteral("1500.00"));
    QTest::keyClick(w.quantity, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(w.quantity->text(), QStringLiteral("1"));

    QApplication::clipboard()->setText(QStringLiteral("￥2,380.50元"));
    w.price->setFocus(Qt::TabFocusReason);
    QTest::keyClick(w.price, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(w.price->text(), QStringLiteral("2380.50"));
    QTest::keyClick(w.price, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(w.price, Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(w.price->text(), QString());
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("2380.50"));
}

TEST(RealEvents, TextThatIsNoNumberIsToldAndKeepsTheFocus) {
    ScriptedUi ui;
    Window w;
    showActive(w);
    w.money->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.money, "2-5");
    ui.expectMessage(QStringLiteral("“2-5”不是有效的数字！")).icon(ui::Icon::Error);
    QTest::keyClick(w.money, Qt::Key_Tab);
    QTest::qWait(20);
    ui.verify();
    EXPECT_TRUE(w.money->hasFocus());
    EXPECT_EQ(w.money->text(), QStringLiteral("2-5"));
    double v = 0;
    EXPECT_FALSE(w.money->read(&v));
}

// The click that leaves the field opens a question of the window's own: no message is put over it.
TEST(RealEvents, NoNumberMessageOverAQuestionTheLeavingClickOpened) {
    ScriptedUi ui;
    Window w;
    showActive(w);
    bool asked = false;
    QObject::connect(w.ok, &QPushButton::clicked, &w, [&] {
        QDialog question(&w);
        QTimer::singleShot(50, &question, &QDialog::accept);
        question.exec();
        asked = true;
    });
    w.money->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(w.money, "2-5");
    QTest::mouseClick(w.ok, Qt::LeftButton);
    QTest::qWait(20);
    EXPECT_TRUE(asked);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_EQ(w.money->text(), QStringLiteral("2-5"));
}

TEST(RealEvents, AMemoInAWindowLetsTabLeave) {
    QDialog w;
    auto* memo = new QPlainTextEdit(&w);
    memo->setTabChangesFocus(true);
    auto* after = new QLineEdit(&w);
    auto* l = new QVBoxLayout(&w);
    l->addWidget(memo);
    l->addWidget(after);
    showActive(w);
    memo->setFocus();
    QTest::keyClick(memo, Qt::Key_Tab);
    EXPECT_TRUE(after->hasFocus());
    EXPECT_EQ(memo->toPlainText(), QString());
}

// Esc and the close box of a window that guards its way out.
TEST(RealEvents, EscapeLeavesAGuardedWindowOpenAndTheCloseBoxRunsItsExit) {
    int exits = 0, escapes = 0;
    bool closeOnExit = false;
    Window w;
    ui::ExitGuard::install(&w, [&] {
        ++exits;
        if (closeOnExit) w.accept();
    });
    showActive(w);
    w.name->setFocus();
    QTest::keyClicks(w.name, "typed");
    QTest::keyClick(w.name, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(w.name->text(), QStringLiteral("typed"));
    EXPECT_EQ(exits, 0);

    // The title bar's close box: the exit handler decides.
    EXPECT_FALSE(realevents::pressCloseBox(w));
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(w.isVisible());
    closeOnExit = true;
    realevents::pressCloseBox(w);
    EXPECT_EQ(exits, 2);
    EXPECT_FALSE(w.isVisible());

    // An Escape handler, where a window has one, runs instead.
    Window v;
    ui::ExitGuard::install(&v, [] {}, [&] { ++escapes; });
    showActive(v);
    QTest::keyClick(v.money, Qt::Key_Escape);
    EXPECT_EQ(escapes, 1);
    EXPECT_TRUE(v.isVisible());

    // Without the guard Qt closes the dialog on Escape and on the close box: what the guard is for.
    Window plain;
    showActive(plain);
    QTest::keyClick(plain.name, Qt::Key_Escape);
    EXPECT_FALSE(plain.isVisible());
    showActive(plain);
    realevents::pressCloseBox(plain);
    EXPECT_FALSE(plain.isVisible());
}

TEST(RealEvents, AProgramCloseIsNotTheOperatorsAndPasses) {
    int exits = 0;
    Window w;
    ui::ExitGuard::install(&w, [&] { ++exits; });
    showActive(w);
    EXPECT_TRUE(w.close());
    EXPECT_EQ(exits, 0);
    EXPECT_FALSE(w.isVisible());
}

}  // namespace
