/*
 * Drives a money field, a date field and a category tree by direct calls and hand-made Qt events,
 * then compares what they show with what they return. Keys and focus loss go straight to a widget,
 * so the field tests need no shown window. The money tests turn on the gap between shown text and
 * stored value: a value set by code survives leaving the field, while typed text is rounded to
 * what is shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>

#include "ui/categorytree.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"

namespace {

// Sends Qt::Key_unknown with each character, so only the text tells the widget what was typed.
void type(QWidget* w, const QString& text) {
    for (QChar c : text) {
        QKeyEvent e(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &e);
    }
}

void leave(QWidget* w) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(w, &out);
}

TEST(CurrencyEdit, ShowsItsDecimalsAndReadsTypedText) {
    ui::CurrencyEdit two, three(nullptr, 3);
    EXPECT_EQ(two.text(), QStringLiteral("0.00"));
    EXPECT_EQ(three.text(), QStringLiteral("0.000"));
    three.setValue(12.5);
    EXPECT_EQ(three.text(), QStringLiteral("12.500"));
    // Negative zero would format with a minus sign, as -0.00, unless the sign is dropped.
    two.setValue(-0.0);
    EXPECT_EQ(two.text(), QStringLiteral("0.00"));

    // Starts at a value the typing does not end on, so the later check proves the signal was sent.
    double last = -1;
    QObject::connect(&two, &ui::CurrencyEdit::valueChanged, [&](double v) { last = v; });
    two.clear();
    type(&two, QStringLiteral("-1a2.3元4"));   // letters never go in
    EXPECT_EQ(two.text(), QStringLiteral("-12.34"));
    EXPECT_DOUBLE_EQ(two.value(), -12.34);
    EXPECT_DOUBLE_EQ(last, -12.34);
    leave(&two);
    EXPECT_EQ(two.text(), QStringLiteral("-12.34"));
}

// Text that is no number is never turned into a silent 0.00: it stays for the operator to mend.
TEST(CurrencyEdit, LeavingReformatsAndKeepsUnreadableText) {
    struct Case {
        QString typed, shown;
        double value;
    };
    for (const Case& c : std::vector<Case>{{"", "0.00", 0}, {"7", "7.00", 7}, {"3.456", "3.46", 3.456},
                                           {"1.2.3", "1.2.3", 0}, {"-", "-", 0}, {"nan", "nan", 0},
                                           {"-inf", "-inf", 0}, {"2-5", "2-5", 0}}) {
        ui::CurrencyEdit e;
        e.setText(c.typed);
        EXPECT_DOUBLE_EQ(e.value(), c.value) << c.typed.toStdString();
        leave(&e);
        EXPECT_EQ(e.text(), c.shown) << c.typed.toStdString();
    }
}

TEST(CurrencyEdit, AnUntouchedFieldGivesBackTheValueItWasGiven) {
    ui::CurrencyEdit e;
    e.setValue(0.035);                       // a stored unit price with more decimals than shown
    EXPECT_EQ(e.text(), QStringLiteral("0.04"));
    EXPECT_DOUBLE_EQ(e.value(), 0.035);      // saving the window must not round it
    // Leaving without typing must not read the shown 0.04 back into the value.
    leave(&e);
    EXPECT_DOUBLE_EQ(e.value(), 0.035);
    e.setText(QStringLiteral("1.237"));      // typed text is read as typed, and as shown once left
    EXPECT_DOUBLE_EQ(e.value(), 1.237);
    leave(&e);
    EXPECT_EQ(e.text(), QStringLiteral("1.24"));
    EXPECT_DOUBLE_EQ(e.value(), 1.24);
}

TEST(CurrencyEdit, ReadOnlyAndBorderlessVariants) {
    ui::CurrencyEdit e;
    e.setReadOnly(true);
    e.setBorderless(true);
    e.setValue(5);
    type(&e, QStringLiteral("9"));
    EXPECT_EQ(e.text(), QStringLiteral("5.00"));
    EXPECT_FALSE(e.hasFrame());
}

TEST(DateEdit, ShowsAndReturnsIsoDatesAndRefusesInvalidOnes) {
    ui::DateEdit d;
    EXPECT_TRUE(d.calendarPopup());
    ASSERT_TRUE(d.setDateText(QStringLiteral("2024-02-29")));
    EXPECT_EQ(d.dateText(), QStringLiteral("2024-02-29"));
    EXPECT_EQ(d.text(), QStringLiteral("2024-02-29"));
    // 2023 is no leap year, so its 29 February fails. A refused text leaves the earlier date in
    // place.
    for (const char* bad : {"2023-02-29", "2024-13-01", "2024/01/05", "", "abc", "2024-01-32"}) {
        EXPECT_FALSE(d.setDateText(QString::fromLatin1(bad))) << bad;
        EXPECT_EQ(d.dateText(), QStringLiteral("2024-02-29")) << bad;
    }
}

TEST(CategoryTree, NodesCarryIdAndNameInTreeOrder) {
    ui::CategoryTree t;
    auto* root = t.addNode(nullptr, 0, QStringLiteral("所有类别"));
    auto* drinks = t.addNode(root, 1, QStringLiteral("饮料"));
    auto* food = t.addNode(root, 2, QStringLiteral("食品"));
    auto* tea = t.addNode(drinks, 3, QStringLiteral("茶"));
    EXPECT_EQ(ui::CategoryTree::nodeId(tea), 3);
    EXPECT_EQ(ui::CategoryTree::nodeName(food), QStringLiteral("食品"));
    // Depth first: tea comes before food, though added after it, because it sits under drinks. The
    // indexes below count from 0 in this order, so tea is 2, food is 3 and 4 is past the end.
    EXPECT_EQ(t.nodesInTreeOrder(), (QList<QTreeWidgetItem*>{root, drinks, tea, food}));   // collapsed too
    EXPECT_EQ(t.findNode(2), food);
    EXPECT_EQ(t.findNode(9), nullptr);
    EXPECT_EQ(t.nodeIndex(tea), 2);
    EXPECT_EQ(t.nodeAtIndex(3), food);
    EXPECT_EQ(t.nodeAtIndex(4), nullptr);
}

TEST(CategoryTree, HitTestAndImagesForNormalAndSelected) {
    ui::CategoryTree t;
    t.resize(200, 300);
    auto* root = t.addNode(nullptr, 0, QStringLiteral("所有类别"));
    auto* a = t.addNode(root, 1, QStringLiteral("饮料"));
    // An item under a collapsed parent has no visible rectangle, so r would be empty.
    root->setExpanded(true);
    t.show();
    const QRect r = t.visualItemRect(a);
    EXPECT_EQ(t.nodeAt(r.center()), a);
    EXPECT_EQ(t.nodeAt(QPoint(r.right() - 1, r.center().y())), a);   // beside the text, on its row
    EXPECT_EQ(t.nodeAt(QPoint(5, 290)), nullptr);                     // below every node

    const QIcon icon = a->icon(0);
    const QImage normal = icon.pixmap(16, QIcon::Normal).toImage();
    const QImage selected = icon.pixmap(16, QIcon::Selected).toImage();
    EXPECT_FALSE(normal.isNull());
    EXPECT_NE(normal, selected);

    QPixmap red(16, 16), blue(16, 16);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    // Must reach nodes already in the tree, such as a, as well as nodes added later, such as x.
    t.setNodeImages(red, blue);
    EXPECT_EQ(a->icon(0).pixmap(16, QIcon::Selected).toImage().pixelColor(8, 8), QColor(Qt::blue));
    EXPECT_EQ(t.addNode(a, 2, "x")->icon(0).pixmap(16, QIcon::Normal).toImage().pixelColor(8, 8), QColor(Qt::red));
}

}  // namespace
