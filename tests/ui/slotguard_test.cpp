/*
 * Exercises ui::on with handlers that throw, return normally, take fewer arguments than the
 * signal, or are tied to a receiver that is destroyed. The parameterised test scripts its expected
 * messages first, then runs a dialog whose buttons are clicked from a timer. The other tests click
 * or emit directly, without an event loop.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <stdexcept>

#include "db/error.h"
#include "harness/scriptedui.h"
#include "report/error.h"
#include "ui/slotguard.h"

namespace {

// A window whose 保存 throws what it is told to; 退出 closes it. Both go through ui::on.
class ThrowingDialog : public QDialog {
public:
    ThrowingDialog() {
        BitBtn1 = new QPushButton(QStringLiteral("保存"), this);
        BitBtn2 = new QPushButton(QStringLiteral("退出"), this);
        ui::on(BitBtn1, &QPushButton::clicked, this, &ThrowingDialog::BitBtn1Click);
        ui::on(BitBtn2, &QPushButton::clicked, this, &QDialog::accept);
    }
    void BitBtn1Click() {
        // Counted before the throw, so a click whose handler fails still shows in saves.
        ++saves;
        throwIt();
    }
    // Set this before the first save click; calling an empty std::function would throw
    // std::bad_function_call instead.
    std::function<void()> throwIt;
    QPushButton* BitBtn1;
    QPushButton* BitBtn2;
    int saves = 0;
};

struct ThrowCase {
    const char* name;
    std::function<void()> raise;
    QString shown;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the raw
// bytes of the parameter.
void PrintTo(const ThrowCase& c, std::ostream* os) { *os << c.name; }

class SlotGuardThrows : public ::testing::TestWithParam<ThrowCase> {};

// Through the real event loop: exec() runs, a timer clicks the throwing button twice, then 退出. Without
// the guard the first exception would end the test program.
TEST_P(SlotGuardThrows, TheTextIsShownAndTheWindowGoesOn) {
    ScriptedUi ui;
    // One expectation per save click: two clicks, two messages.
    ui.expectMessage(GetParam().shown).icon(ui::Icon::Error);
    ui.expectMessage(GetParam().shown).icon(ui::Icon::Error);
    ThrowingDialog d;
    d.throwIt = GetParam().raise;
    // The zero timer can fire only once exec() processes events. Each click() runs its handler
    // before returning, so the dialog closes after both throws.
    QTimer::singleShot(0, &d, [&] {
        d.BitBtn1->click();
        d.BitBtn1->click();
        d.BitBtn2->click();
    });
    const int result = d.exec();
    EXPECT_EQ(result, QDialog::Accepted);
    EXPECT_EQ(d.saves, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SlotGuardThrows,
    ::testing::Values(
        ThrowCase{"DbError", [] { throw db::Error(QStringLiteral("数据库已关闭！")); }, QStringLiteral("数据库已关闭！")},
        ThrowCase{"ReportError", [] { throw report::Error(QStringLiteral("报表项“QRLabel9”不存在")); },
                  QStringLiteral("报表项“QRLabel9”不存在")},
        ThrowCase{"StdException", [] { throw std::runtime_error("磁盘已满"); }, QStringLiteral("磁盘已满")},
        ThrowCase{"Other", [] { throw 42; }, QStringLiteral("发生未知错误！")}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SlotGuard, AHandlerThatReturnsNormallyShowsNothing) {
    ScriptedUi ui;
    ThrowingDialog d;
    d.throwIt = [] {};
    d.BitBtn1->click();
    EXPECT_EQ(d.saves, 1);
    EXPECT_TRUE(ui.messages().empty());
}

// A handler takes the leading signal arguments it wants, as a plain connect allows.
TEST(SlotGuard, HandlersTakeTheLeadingSignalArgumentsTheyAccept) {
    QTreeWidget tree;
    auto* item = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("甲")});
    QTreeWidgetItem* seen = nullptr;
    int column = -1, none = 0;
    ui::on(&tree, &QTreeWidget::itemDoubleClicked, &tree, [&](QTreeWidgetItem* i) { seen = i; });
    ui::on(&tree, &QTreeWidget::itemDoubleClicked, &tree, [&](QTreeWidgetItem*, int c) { column = c; });
    ui::on(&tree, &QTreeWidget::itemDoubleClicked, &tree, [&] { ++none; });
    // The 3 is only a signal argument to be passed through; no such column is set up in the tree.
    Q_EMIT tree.itemDoubleClicked(item, 3);
    EXPECT_EQ(seen, item);
    EXPECT_EQ(column, 3);
    EXPECT_EQ(none, 1);
}

TEST(SlotGuard, TheConnectionEndsWithTheReceiver) {
    QPushButton button;
    int runs = 0;
    {
        // The inner scope destroys the receiver while the button lives on, so the second click
        // must leave runs at 1.
        QObject receiver;
        ui::on(&button, &QPushButton::clicked, &receiver, [&] { ++runs; });
        button.click();
    }
    button.click();
    EXPECT_EQ(runs, 1);
}

}  // namespace
