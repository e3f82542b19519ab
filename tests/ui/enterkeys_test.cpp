#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include "db/dataset.h"
#include "harness/scriptedui.h"
#include "harness/tempdb.h"
#include "ui/datagrid.h"
#include "ui/enterastab.h"
#include "ui/enterkeys.h"
#include "ui/seams.h"
#include "ui/typingfocus.h"

namespace {

// A dialog with a field, a push button that is no default, a tool button and a grid over three rows.
class Window : public QDialog {
public:
    explicit Window(db::Dataset* rows) {
        auto* l = new QVBoxLayout(this);
        field = new QLineEdit(QStringLiteral("12"), this);
        push = new QPushButton(QStringLiteral("加入所选商品"), this);
        push->setAutoDefault(false);
        tool = new QToolButton(this);
        tool->setFocusPolicy(Qt::StrongFocus);
        grid = new ui::DataGrid(this);
        if (rows) grid->setDataset(rows);
        for (QWidget* w : {static_cast<QWidget*>(field), static_cast<QWidget*>(push), static_cast<QWidget*>(tool),
                           static_cast<QWidget*>(grid)})
            l->addWidget(w);
        connect(push, &QPushButton::clicked, this, [this] { ++pushes; });
        connect(tool, &QToolButton::clicked, this, [this] { ++tools; });
        connect(grid, &ui::DataGrid::cellDoubleClicked, this, [this](int row, int) { chosen << row; });
    }
    QLineEdit* field;
    QPushButton* push;
    QToolButton* tool;
    ui::DataGrid* grid;
    int pushes = 0, tools = 0;
    QList<int> chosen;
};

class EnterKeysTest : public harness::TempDbTest {
protected:
    QString schema() const override {
        return QStringLiteral("create table [行] ([编号] integer primary key, [名称] text);"
                              "insert into [行] ([名称]) values ('甲'), ('乙'), ('丙');");
    }
    void SetUp() override {
        TempDbTest::SetUp();
        ui::installEnterKeys();
        rows = std::make_unique<db::Dataset>(&conn(), QStringLiteral("select * from [行] order by [编号]"));
        rows->open();
    }
    void TearDown() override {
        rows.reset();
        TempDbTest::TearDown();
    }
    std::unique_ptr<db::Dataset> rows;
};

// Qt's buttons take Enter only as a dialog's default; the operator's hands are on Enter.
TEST_F(EnterKeysTest, EnterPressesTheFocusedButtonOnceInEveryWindow) {
    for (bool enterAsTab : {false, true}) {
        SCOPED_TRACE(enterAsTab ? "with Enter-as-Tab" : "plain");
        Window w(rows.get());
        if (enterAsTab) ui::EnterAsTab::install(&w);
        w.show();
        w.push->setFocus();
        QTest::keyClick(w.push, Qt::Key_Return);
        w.tool->setFocus();
        QTest::keyClick(w.tool, Qt::Key_Enter, Qt::KeypadModifier);
        EXPECT_EQ(w.pushes, 1);
        EXPECT_EQ(w.tools, 1);
        w.push->setEnabled(false);   // a disabled button is not pressed by a key sent to it
        QTest::keyClick(w.push, Qt::Key_Return);
        EXPECT_EQ(w.pushes, 1);
    }
}

TEST_F(EnterKeysTest, EnterOnTheFocusedGridRowDoesWhatADoubleClickDoes) {
    Window w(rows.get());
    w.show();
    w.grid->setCurrentIndex(w.grid->model()->index(1, 1));
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Return);
    EXPECT_EQ(w.chosen, QList<int>{1});
    // An Enter typed in the field is the field's own, not the grid's.
    w.field->setFocus();
    QTest::keyClick(w.field, Qt::Key_Return);
    EXPECT_EQ(w.chosen, QList<int>{1});
    // A grid a double click does nothing on leaves Enter to the window's default button.
    ui::DataGrid plain(&w);
    plain.setDataset(rows.get());
    w.push->setDefault(true);
    plain.setCurrentIndex(plain.model()->index(0, 1));
    plain.setFocus();
    QTest::keyClick(&plain, Qt::Key_Return);
    EXPECT_EQ(w.pushes, 1);
    w.push->setDefault(false);
    // In a window with Enter-as-Tab, Enter on the grid moves on.
    ui::EnterAsTab::install(&w);
    w.grid->setFocus();
    QTest::keyClick(w.grid, Qt::Key_Return);
    EXPECT_EQ(w.chosen, QList<int>{1});
}

// A window opened over another stays above it: the window system knows the one it belongs to.
TEST_F(EnterKeysTest, ADialogShownOverAnotherBelongsToIt) {
    ScriptedUi script;
    QDialog outer, inner, child(&outer);
    QWindow* innerParent = nullptr;
    QWindow* childParent = nullptr;
    script.onModal<QDialog>([&](QDialog& d) {
        EXPECT_EQ(&d, &outer);
        script.onModal<QDialog>([&](QDialog& i) {
            innerParent = i.windowHandle() ? i.windowHandle()->transientParent() : nullptr;
            i.reject();
        });
        ui::showModal(&inner);
        script.onModal<QDialog>([&](QDialog& c) {
            childParent = c.windowHandle() ? c.windowHandle()->transientParent() : nullptr;
            c.reject();
        });
        ui::showModal(&child);   // it has a parent widget: Qt's own transient parent stays
        d.reject();
    });
    ui::showModal(&outer);
    ASSERT_NE(outer.windowHandle(), nullptr);
    EXPECT_EQ(innerParent, outer.windowHandle());
    EXPECT_EQ(childParent, outer.windowHandle());
}

// A reused dialog whose button took the focus opens on its field again, the text selected.
TEST_F(EnterKeysTest, OpenOnBringsTheFocusBackWithTheTextSelected) {
    Window w(nullptr);
    w.show();
    w.push->setFocus(Qt::MouseFocusReason);
    w.hide();
    ui::openOn(w.field);
    w.show();
    EXPECT_EQ(w.focusWidget(), w.field);
    EXPECT_EQ(w.field->selectedText(), QStringLiteral("12"));
}

}  // namespace
