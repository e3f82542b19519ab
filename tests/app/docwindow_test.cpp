/*
 * Checks helpers that document windows use: the question before leaving with unsaved lines, the
 * filling of the choice lists, the number label that follows the date, and the refusal that
 * returns the operator to a field. The database tests add rows through conn() and then read what
 * the helper put into a widget. Dialogs and messages are scripted in ui before the call that
 * brings them up.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/bcxw.h"
#include "app/dialogtexts.h"
#include "app/docwindow.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/dateedit.h"
#include "ui/windowparts.h"

namespace {

class DocWindowTest : public SchemaDbTest {
protected:
    ScriptedUi ui;
};

struct LeaveCase {
    const char* name;
    bool hasLines;
    std::function<void(TbcxwForm&)> answer;   // empty: no question expected
    // What the save callback returns; it matters only in the cases that expect a save.
    bool saveSucceeds;
    bool leaves;
    int saves;
};

void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveWithLines : public DocWindowTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveWithLines, AsksOnlyWithLinesAndLeavesOnlyAsAnswered) {
    const LeaveCase& c = GetParam();
    QString asked;
    // Without lines no handler is queued and asked stays empty, which the last check compares with
    // an empty QString.
    if (c.answer)
        ui.onModal<TbcxwForm>([&](TbcxwForm& d) {
            asked = d.Label1->text();
            c.answer(d);
        });
    int saves = 0;
    EXPECT_EQ(LeaveWithUnsavedLines(c.hasLines, dialogs::kUnsavedProducts,
                                    [&] {
                                        // Counting the calls shows that a save ran once or not at
                                        // all, which the returned value alone cannot tell:
                                        // SaveSucceeds and Discard both leave.
                                        ++saves;
                                        return c.saveSucceeds;
                                    }),
              c.leaves);
    EXPECT_EQ(saves, c.saves);
    EXPECT_EQ(asked, c.answer ? dialogs::kUnsavedProducts : QString());
}

// SaveRefused is the case that protects the lines: the save ran once but returned false, so the
// window must stay. The close box counts as staying, like BitBtn3.
INSTANTIATE_TEST_SUITE_P(
    Answers, LeaveWithLines,
    ::testing::Values(LeaveCase{"NoLines", false, {}, true, true, 0},
                      LeaveCase{"SaveSucceeds", true, [](TbcxwForm& d) { d.BitBtn1->click(); }, true, true, 1},
                      LeaveCase{"SaveRefused", true, [](TbcxwForm& d) { d.BitBtn1->click(); }, false, false, 1},
                      LeaveCase{"Discard", true, [](TbcxwForm& d) { d.BitBtn2->click(); }, true, true, 0},
                      LeaveCase{"Stay", true, [](TbcxwForm& d) { d.BitBtn3->click(); }, true, false, 0},
                      LeaveCase{"CloseBox", true, [](TbcxwForm& d) { d.close(); }, true, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(DocWindowTest, ChoiceListsHoldEveryWarehouseAndEmployeeInTableOrderAndNothingOld) {
    conn().exec("insert into [仓库] ([仓库名称]) values('二号库')");
    conn().exec("insert into [员工信息] ([员工姓名]) values('张三'),('李四')");
    QComboBox warehouses, employees;
    // A stale entry planted in the list; filling must replace the contents, not append to them.
    warehouses.addItem("过时的");
    FillWarehouseChoices(&warehouses);
    FillEmployeeChoices(&employees);
    QStringList w, e;
    for (int i = 0; i < warehouses.count(); ++i) w << warehouses.itemText(i);
    for (int i = 0; i < employees.count(); ++i) e << employees.itemText(i);
    // The test inserts only the second warehouse; the first is already in the table when the test
    // starts.
    EXPECT_EQ(w, (QStringList{"主仓库", "二号库"}));
    EXPECT_EQ(e, (QStringList{"张三", "李四"}));
}

TEST_F(DocWindowTest, TheNumberLabelFollowsTheDate) {
    conn().exec("insert into [进货单号] ([开单日期],[单据号]) values('2024-03-05','CJ2403050007')");
    ui::DateEdit date;
    QLabel label;
    date.setDate(QDate(2024, 3, 5));
    FollowDateWithNumber(&date, &label, DocumentFamily::PurchaseReceipt);
    // The date was set before the label began to follow it, so the first number has to be shown by
    // hand. The stored 0007 of that day makes the next one 0008.
    ShowDocumentNumber(&label, DocumentFamily::PurchaseReceipt, &date);
    EXPECT_EQ(label.text(), "单号：CJ2403050008");
    EXPECT_EQ(NumberOfLabel(&label), "CJ2403050008");
    // Nothing but the date changes here, so the label must refresh itself. No receipt is stored
    // for this day, so the count starts again at 0001.
    date.setDate(QDate(2024, 3, 6));
    EXPECT_EQ(label.text(), "单号：CJ2403060001");
}

TEST_F(DocWindowTest, ARefusalShowsItsTextAndPutsTheFocusInTheField) {
    QWidget window;
    auto* field = ui::named(new QLineEdit(&window), "Edit1");
    auto* other = new QLineEdit(&window);
    // A widget reports hasFocus only in the active window, so the window is activated and its
    // events processed before any focus is checked.
    window.show();
    window.activateWindow();
    QApplication::processEvents();
    // The focus starts elsewhere, so finding it in field afterwards proves that refuse moved it.
    other->setFocus();
    ASSERT_TRUE(other->hasFocus());
    ui.expectMessage("供货商名称不能为空！").icon(ui::Icon::Error);
    // Returns false, so a caller's check can hand the result straight on as its own failure.
    EXPECT_FALSE(ui::refuse(field, "供货商名称不能为空！"));
    EXPECT_EQ(field->objectName(), "Edit1");
    EXPECT_TRUE(field->hasFocus());
}

}  // namespace
