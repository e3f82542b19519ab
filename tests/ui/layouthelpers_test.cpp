/*
 * Checks helpers that build forms: label-and-field rows in a grid, button rows with stretches, and
 * buttons with optional traits. The tests build real widgets under a QDialog that is never shown,
 * then read positions, order and properties back through Qt's own queries.
 */
#include <gtest/gtest.h>

#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ui/layouthelpers.h"

namespace {

TEST(LayoutHelpers, FieldRowsStackFromTheTopAndLeaveTheNextRowFree) {
    QDialog d;
    auto* grid = new QGridLayout(&d);
    auto* a = ui::namedLineEdit(QStringLiteral("Edit1"), &d);
    auto* b = ui::namedLineEdit(QStringLiteral("Edit2"), &d, true);
    QLabel* la = ui::addFieldRow(grid, QStringLiteral("原密码："), a);
    QLabel* lb = ui::addFieldRow(grid, QStringLiteral("新密码："), b);
    auto* buttons = ui::buttonRow({ui::stretch, new QPushButton(&d)});
    // The row count is read before the layout goes in, so after field rows 0 and 1 it gives 2, the
    // first row below them.
    grid->addLayout(buttons, grid->rowCount(), 0, 1, 2);

    struct Cell { QWidget* w; int row; int column; };
    for (const Cell& c : {Cell{la, 0, 0}, Cell{a, 0, 1}, Cell{lb, 1, 0}, Cell{b, 1, 1}}) {
        // getItemPosition() writes nothing for an index of -1, which indexOf() gives for a widget
        // not in the grid. Starting at -1 makes such a widget fail the checks, as no expected cell
        // has that value.
        int row = -1, column = -1, rs = 0, cs = 0;
        grid->getItemPosition(grid->indexOf(c.w), &row, &column, &rs, &cs);
        EXPECT_EQ(row, c.row) << c.w->objectName().toStdString();
        EXPECT_EQ(column, c.column);
    }
    EXPECT_EQ(grid->rowCount(), 3);   // the buttons below both fields, on a row of their own
    EXPECT_EQ(la->text(), QStringLiteral("原密码："));
    EXPECT_EQ(la->parentWidget(), &d);
    EXPECT_EQ(a->echoMode(), QLineEdit::Normal);
    EXPECT_EQ(b->echoMode(), QLineEdit::Password);
}

TEST(LayoutHelpers, ButtonRowKeepsOrderAndPutsStretchesWhereAsked) {
    QDialog d;
    QPushButton* ok = ui::namedButton(QStringLiteral("确定"), QStringLiteral("BitBtn1"), &d);
    QPushButton* cancel = ui::namedButton(QStringLiteral("取消"), QStringLiteral("BitBtn2"), &d);
    QPushButton* add = ui::namedButton(QStringLiteral("新增"), QStringLiteral("BitBtn3"), &d);
    // The row has no parent widget or layout, so the pointer must free it. Deleting a layout
    // leaves its widgets alone; the buttons still belong to the dialog.
    std::unique_ptr<QHBoxLayout> row(ui::buttonRow({add, ui::stretch, ok, cancel, ui::stretch}));
    ASSERT_EQ(row->count(), 5);
    EXPECT_EQ(row->itemAt(0)->widget(), add);
    EXPECT_NE(row->itemAt(1)->spacerItem(), nullptr);
    EXPECT_EQ(row->itemAt(2)->widget(), ok);
    EXPECT_EQ(row->itemAt(3)->widget(), cancel);
    EXPECT_NE(row->itemAt(4)->spacerItem(), nullptr);
    EXPECT_EQ(d.findChild<QPushButton*>(QStringLiteral("BitBtn2")), cancel);
    EXPECT_EQ(cancel->text(), QStringLiteral("取消"));
}

TEST(LayoutHelpers, ButtonTraits) {
    QDialog d;
    struct Case { int traits; bool autoDefault; bool flat; };
    // Traits are bits that combine with |, and 0 leaves Qt's defaults.
    for (const Case& c : {Case{0, true, false}, Case{ui::kNoAutoDefault, false, false},
                          Case{ui::kNoAutoDefault | ui::kFlat, false, true}}) {
        QPushButton* b = ui::namedButton(QStringLiteral("增加"), QStringLiteral("SpeedButton1"), &d, c.traits);
        EXPECT_EQ(b->autoDefault(), c.autoDefault) << c.traits;   // a button in a dialog defaults on
        EXPECT_EQ(b->isFlat(), c.flat) << c.traits;
    }
}

}  // namespace
