/*
 * Drives the four single-column vocabulary lists through their windows and compares the stored
 * rows with what the calling combo box ends up holding. A handler is queued for a modal window
 * before the call that opens it, so the tests read inside out: the script of the product window
 * queues the one for the list, which queues the one for the entry dialog. The three product lists
 * are reached through buttons of the product window and the payment list through a registered
 * target. The remaining tests open a list directly with OpenBasicList and look at the table alone.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <functional>

#include "data/korvexsDM.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/spjbxx.h"
#include "master/spjbxxs.h"
#include "master/spxxszs.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

namespace {

// Keeps the box's own order, so a comparison also catches a misplaced or doubled entry.
QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
    return out;
}

// Table and column share one name in these vocabularies, so %1 fills both places: for 单位 the query
// is select [单位] from [单位]. It has no order by, so the expected lists count on rows coming back in
// the order they were inserted.
QStringList values(db::Connection& c, const QString& table) {
    db::Dataset ds(&c, QStringLiteral("select [%1] from [%1]").arg(table));
    QStringList out;
    for (ds.open(); !ds.eof(); ds.next()) out << ds.field(0).toString();
    return out;
}

// Each vocabulary starts with the one value "旧值".
class BasicListTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        for (const char* table : {"规格型号", "单位", "颜色", "付款方式"})
            conn().exec(QStringLiteral("insert into [%1] ([%1]) values('旧值')").arg(table));
    }

    // The entry dialog typing one value.
    void nextEntry(const QString& text) {
        // Only queues the script; nothing is typed until the list's SpeedButton1Click opens the
        // dialog, so this has to come before that click. The text is captured by value because the
        // handler runs after this function has returned.
        ui.onModal<TspjbxxsForm>([text](TspjbxxsForm& e) {
            e.Edit1->setText(text);
            e.BitBtn1Click();
        });
    }

    // Imitates a mouse click on a row, counted from 0. Setting the current row only moves the
    // cursor; DBGrid1CellClick is what turns that row into the list's choice, so tests of a mere
    // cursor move leave the second call out.
    static void click(TspjbxxForm& l, int row) {
        l.DBGrid1->dataset()->setCurrentRow(row);
        l.DBGrid1CellClick();
    }

    ScriptedUi ui;
};

// Ties a list kind to its table, its entry label and the box and button it belongs to. Box and
// button are member pointers, so one loop can drive the three kinds on whatever form instance is
// shown.
struct KindCase {
    int kind;
    const char* table;
    const char* label;
    QComboBox* TspxxszsForm::*box;
    void (TspxxszsForm::*button)();
};

// Trace for one kind: the table holds 旧值, the entry adds 新值, row 1 is clicked and so chosen, then
// row 0 is deleted. Confirming must refill the box with 新值 alone and select it.
TEST_F(BasicListTest, AddingChoosingAndDeletingInEachProductListRefillsItsBox) {
    const KindCase cases[] = {
        {kSpecificationList, "规格型号", "规格型号：", &TspxxszsForm::ComboBox2, &TspxxszsForm::SpeedButton1Click},
        {kUnitList, "单位", "单    位：", &TspxxszsForm::ComboBox3, &TspxxszsForm::SpeedButton2Click},
        {kColourList, "颜色", "颜    色：", &TspxxszsForm::ComboBox4, &TspxxszsForm::SpeedButton3Click},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.table);
        ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
            ui.onModal<TspjbxxForm>([&](TspjbxxForm& l) {
                EXPECT_EQ(l.windowTitle(), c.table);
                EXPECT_EQ(l.ListKind, c.kind);
                EXPECT_TRUE(l.DBGrid1->isColumnHidden(0));
                EXPECT_EQ(l.DBGrid1->columnWidth(1), 216);
                ui.onModal<TspjbxxsForm>([&](TspjbxxsForm& e) {
                    EXPECT_EQ(e.Label1->text(), c.label);
                    EXPECT_EQ(e.windowTitle(), c.table);
                    EXPECT_EQ(e.ListKind, c.kind);
                    e.Edit1->setText("  新值 ");
                    e.BitBtn1Click();
                });
                l.SpeedButton1Click();
                ASSERT_EQ(l.DBGrid1->dataset()->recordCount(), 2) << "the new row shows in the list at once";
                EXPECT_EQ(values(conn(), c.table), (QStringList{"旧值", "新值"})) << "written at once, trimmed";
                click(l, 1);
                EXPECT_EQ(l.ChosenListValue, "新值");
                // Without a cell click this aims the delete at row 0 but leaves the choice on 新值,
                // which the box shows as selected at the end.
                l.DBGrid1->dataset()->setCurrentRow(0);
                l.SpeedButton2Click();
                EXPECT_EQ(values(conn(), c.table), QStringList{"新值"});
                l.SpeedButton3Click();
                EXPECT_FALSE(l.isVisible());
            });
            (f.*c.button)();
            // The button call returns after the list has closed, so the box already has its new
            // content.
            QComboBox* box = f.*c.box;
            EXPECT_EQ(items(box), QStringList{"新值"});
            EXPECT_EQ(box->currentText(), "新值");
        });
        OpenForNewProduct(kProductListCaller);
        ui.verify();
        // Negating the whole or-chain demands that all three datasets are closed, whichever kind
        // this round used.
        EXPECT_FALSE(dm().ADODS_ggxh.isOpen() || dm().ADODS_dw.isOpen() || dm().ADODS_ys.isOpen())
            << "the list closes its dataset";
    }
}

TEST_F(BasicListTest, ThePaymentKindRefillsTheBoxItsWindowRegistered) {
    QComboBox box;
    // A stale entry that must be gone afterwards, which shows that the box is refilled and not
    // merely added to.
    box.addItem("过时的");
    // Scoped: the accounts register the same kind once registerAllOpeners has run in this process.
    ui::HandBack<const BasicListClosing&>::Scoped target(BasicListTargets(), kPaymentMethodList,
                                                         [&](const BasicListClosing& c) {
                                                             // Filling comes first because the value to select
                                                             // must already be among the entries. The selection
                                                             // is touched only when c.select is set.
                                                             FillBasicListBox(&box, c.listKind);
                                                             if (c.select) SelectBasicListValue(&box, c.chosen);
                                                         });
    ui.onModal<TspjbxxForm>([&](TspjbxxForm& l) {
        EXPECT_EQ(l.windowTitle(), "付款方式");
        nextEntry("支票");
        l.SpeedButton1Click();
        nextEntry("旧值");   // an equal value is not refused
        l.SpeedButton1Click();
        // The rows are now 旧值, 支票, 旧值, so row 1 is 支票.
        click(l, 1);
        l.SpeedButton3Click();
    });
    OpenBasicList(kPaymentMethodList);
    EXPECT_EQ(items(&box), (QStringList{"旧值", "支票", "旧值"}));
    EXPECT_EQ(box.currentText(), "支票");
}

// Each entry opens with the focus in its field, also after the last one was confirmed with a click.
TEST_F(BasicListTest, EachEntryOpensWithTheFocusInItsField) {
    ui.onModal<TspjbxxForm>([&](TspjbxxForm& l) {
        for (const char* text : {"甲", "乙"}) {
            ui.onModal<TspjbxxsForm>([text](TspjbxxsForm& e) {
                EXPECT_EQ(e.focusWidget(), e.Edit1) << text;
                e.Edit1->setText(QString::fromUtf8(text));
                // Takes the focus away from the field before confirming. A dialog that remembered
                // its last focus would then fail on the second entry, 乙, which is why two values
                // are typed.
                e.BitBtn1->setFocus(Qt::MouseFocusReason);
                e.BitBtn1->click();
            });
            l.SpeedButton1Click();
        }
        l.SpeedButton4Click();
    });
    OpenBasicList(kUnitList);
    EXPECT_EQ(values(conn(), "单位"), QStringList({"旧值", "甲", "乙"}));
}

TEST_F(BasicListTest, AnEmptyEntryIsRefusedWithTheDialogLeftOpen) {
    ui.expectMessage("项目名称不能为空！").icon(ui::Icon::Error);
    ui.onModal<TspjbxxForm>([&](TspjbxxForm& l) {
        ui.onModal<TspjbxxsForm>([](TspjbxxsForm& e) {
            // Blanks instead of an empty string, so the refusal has to judge the trimmed text.
            e.Edit1->setText("   ");
            e.BitBtn1Click();
            EXPECT_TRUE(e.isVisible());
            // Still needed, because the refused entry has not closed the dialog.
            e.BitBtn2Click();
        });
        l.SpeedButton1Click();
        l.SpeedButton4Click();
    });
    OpenBasicList(kUnitList);
    EXPECT_EQ(values(conn(), "单位"), QStringList{"旧值"});
}

TEST_F(BasicListTest, LeavingWithoutAClickedRowSelectsNothingWhileExitKeepsTheSelection) {
    conn().exec("insert into [单位] ([单位]) values('箱')");
    ui.onModal<TspxxszsForm>([&](TspxxszsForm& f) {
        f.ComboBox3->setCurrentText("箱");
        f.ComboBox2->setEditText("手写规格");

        // "退出", and Esc, refill the box and keep what it held (typed text included).
        ui.onModal<TspjbxxForm>([&](TspjbxxForm& l) {
            nextEntry("桶");
            l.SpeedButton1Click();
            l.SpeedButton4Click();
        });
        f.SpeedButton2Click();
        EXPECT_EQ(items(f.ComboBox3), (QStringList{"旧值", "箱", "桶"}));
        EXPECT_EQ(f.ComboBox3->currentText(), "箱");
        ui.onModal<TspjbxxForm>([](TspjbxxForm& l) { l.reject(); });
        f.SpeedButton1Click();
        EXPECT_EQ(f.ComboBox2->currentText(), "手写规格");

        // "确定" with no row clicked: moving with the keyboard is not choosing.
        ui.onModal<TspjbxxForm>([](TspjbxxForm& l) {
            // Row 2 exists because 桶 was added above: the rows are 旧值, 箱, 桶.
            l.DBGrid1->dataset()->setCurrentRow(2);
            EXPECT_EQ(l.ChosenListValue, "");
            l.SpeedButton3Click();
        });
        f.SpeedButton2Click();
        EXPECT_EQ(f.ComboBox3->currentIndex(), -1);
        ui.onModal<TspjbxxForm>([](TspjbxxForm& l) { l.SpeedButton3Click(); });
        f.SpeedButton1Click();
        EXPECT_EQ(f.ComboBox2->currentText(), "") << "the 规格型号 text is emptied";
    });
    OpenForNewProduct(kProductListCaller);
}

TEST_F(BasicListTest, DeletingInAnEmptyListDoesNothing) {
    conn().exec("delete from [颜色]");
    ui.onModal<TspjbxxForm>([](TspjbxxForm& l) {
        // With no row to work on, both the delete and the cell click must leave the choice empty
        // and raise no message.
        l.SpeedButton2Click();
        l.DBGrid1CellClick();
        EXPECT_EQ(l.ChosenListValue, "");
        l.SpeedButton3Click();
    });
    OpenBasicList(kColourList);
    EXPECT_TRUE(values(conn(), "颜色").isEmpty());
}

// A product stores its unit as text, not as a reference to the list's row, so the delete is
// neither refused nor passed on to the product.
TEST_F(BasicListTest, DeletingAValueLeavesTheProductsThatUseIt) {
    conn().exec("insert into [商品信息] ([商品编号],[商品名称],[单位]) values('0001','甲','旧值')");
    ui.onModal<TspjbxxForm>([](TspjbxxForm& l) {
        // No row is set first: the list opens standing on its only row, 旧值.
        l.SpeedButton2Click();
        l.SpeedButton4Click();
    });
    OpenBasicList(kUnitList);
    EXPECT_TRUE(values(conn(), "单位").isEmpty());
    EXPECT_EQ(conn().scalar("select [单位] from [商品信息] where [商品编号]='0001'").toString(), "旧值");
}

}  // namespace
