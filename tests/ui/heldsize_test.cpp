#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QVBoxLayout>
#include <functional>

#include "harness/scriptedui.h"
#include "ui/seams.h"

namespace {

// A dialog laid out as the windows are, with a label of some width.
class LaidOutDialog : public QDialog {
public:
    LaidOutDialog() {
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(QStringLiteral("一个有点长的说明文字"), this));
    }
};

bool fixedAt(const QDialog& d, QSize s) { return d.minimumSize() == s && d.maximumSize() == s && d.size() == s; }

// While it shows, a dialog keeps the size it opened with, so the window manager offers no resizing (and
// draws no resize handle under it); afterwards its code may size it again. A dialog that fixes its own
// size keeps that.
TEST(HeldSize, AFreeDialogIsHeldAtItsOpeningSizeOnlyWhileItShows) {
    struct Case {
        const char* what;
        std::function<void(QDialog&)> prepare;
        bool freeAfter;
    } cases[] = {
        {"sized by its code", [](QDialog& d) { d.resize(420, 260); }, true},
        {"sized to its contents", [](QDialog&) {}, true},
        {"its own fixed size", [](QDialog& d) { d.setFixedSize(300, 180); }, false},
        {"a layout that fixes it", [](QDialog& d) { d.layout()->setSizeConstraint(QLayout::SetFixedSize); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        LaidOutDialog d;
        c.prepare(d);
        QSize shown;
        ui.onModal<LaidOutDialog>([&](LaidOutDialog& w) {
            shown = w.size();
            EXPECT_TRUE(fixedAt(w, shown)) << w.minimumSize().width() << "-" << w.maximumSize().width();
            EXPECT_GE(shown.width(), w.minimumSizeHint().width());
        });
        ui::showModal(&d);
        if (c.freeAfter) {
            EXPECT_EQ(d.maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
            d.resize(shown + QSize(50, 40));
            EXPECT_EQ(d.size(), shown + QSize(50, 40)) << "its code sizes it again before the next showing";
        } else {
            EXPECT_TRUE(fixedAt(d, shown));
        }
    }
}

// A dialog its code never sized is fitted to its contents again at each showing, growing and shrinking.
TEST(HeldSize, ADialogSizedToItsContentsIsFittedAgainAtEachShowing) {
    ScriptedUi ui;
    LaidOutDialog d;
    auto* extra = new QLabel(QStringLiteral("只在新增时显示的一行很长很长很长很长很长很长的说明文字"), &d);
    d.layout()->addWidget(extra);
    extra->hide();
    std::vector<QSize> shown;
    for (bool withExtra : {false, true, false}) {
        extra->setVisible(withExtra);
        ui.onModal<LaidOutDialog>([&](LaidOutDialog& w) { shown.push_back(w.size()); });
        ui::showModal(&d);
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_GT(shown[1].width(), shown[0].width());
    EXPECT_GT(shown[1].height(), shown[0].height());
    EXPECT_EQ(shown[2], shown[0]);
}

TEST(HeldSize, ADialogMaySetAnotherSizeWhileItShows) {
    ScriptedUi ui;
    LaidOutDialog d;
    d.resize(400, 250);
    ui.onModal<LaidOutDialog>([](LaidOutDialog& w) {
        w.setFixedSize(520, 250);   // a side panel shown
        EXPECT_EQ(w.size(), QSize(520, 250));
    });
    ui::showModal(&d);
    ui.onModal<LaidOutDialog>([](LaidOutDialog& w) { EXPECT_TRUE(fixedAt(w, QSize(520, 250))); });
    ui::showModal(&d);
}

}  // namespace
