/*
 * Tests the editor for a product's bill of materials, opened from the window that lists the
 * products. The editor copies the stored lines into a working table; adding, changing and deleting
 * touch that copy, and a save replaces the product's stored bill with it. Tests therefore compare
 * workingLines() while the editor is shown with bill() once it has saved or closed. Line dialogs,
 * questions and messages are modal, so they are queued in the order in which the clicks will raise
 * them.
 */
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

#include "app/bcxw.h"
#include "bomfixture.h"
#include "production/plnr.h"
#include "production/pltj.h"
#include "ui/categorytree.h"

namespace {

// Functions rather than global references, so that the data module is first asked for when a test
// runs and not during static initialisation.
db::Dataset& working() { return korvexsDMForm().ADODS_tmppld; }
db::Dataset& materials() { return korvexsDMForm().ADODS_xzpl; }
db::Dataset& picker() { return korvexsDMForm().ADODS_xzcp; }

// Bills the tests start from: F1 (桌子) takes R2×2 and R1×0.5, S1 (桌腿) takes R1×1, and F2 (椅子) has
// none. S1 is a product with a bill and also a possible material.
class EditorTest : public BomTest {
protected:
    // The editor opened from the bill-of-materials window for `product`, `steps` run while it is shown.
    void withEditor(const QString& product, const std::function<void(TplnrForm&)>& steps) {
        // Queued first, because the click below doesn't return until the editor has closed.
        ui.onModal<TplnrForm>([steps](TplnrForm& e) { steps(e); });
        withWindow([&](TcpplForm& w) {
            // The editor opens on the product the list stands on. If the product isn't found, the
            // assertion leaves this lambda before the click.
            ASSERT_TRUE(korvexsDMForm().ADODS_cp.locate("商品编号", product));
            w.BitBtn1->click();
        });
    }

    // The line dialog as the operator fills it; an empty warehouse keeps the one shown.
    void scriptLine(const QString& warehouse, const QString& quantity, const QString& expectedCaption = {}) {
        // Captures by value: the dialog runs long after this function has returned and its
        // arguments are gone.
        ui.onModal<TpltjForm>([=](TpltjForm& d) {
            if (!expectedCaption.isEmpty()) {
                EXPECT_EQ(d.windowTitle(), expectedCaption);
            }
            if (!warehouse.isEmpty()) d.ComboBox1->setCurrentText(warehouse);
            d.Edit1->setText(quantity);
            d.BitBtn1->click();
        });
    }

    // Chooses a material in the tab "选择配料" by a click on its row.
    static void clickMaterial(TplnrForm& e, const QString& code) {
        // Locating moves the dataset without choosing anything; the click handler then takes the
        // current row as the chosen material.
        ASSERT_TRUE(materials().locate("配料编号", code));
        e.DBGrid1CellClick();
    }

    // One text per working line, such as "R1×0.5@二号库". Columns 0, 3 and 4 are code, quantity and
    // warehouse, in the order of the table's columns.
    static QStringList workingLines() {
        QStringList out;
        for (int r = 0; r < working().recordCount(); ++r)
            out << working().value(r, 0).toString() + "×" + QString::number(working().value(r, 3).toDouble()) + "@" +
                       working().value(r, 4).toString();
        return out;
    }

    // Answers 1 to 3 call the handler of the button with that number, and 0 calls none.
    // DialogAnswer has to start at 0, or an earlier answer could be taken for this one.
    void answerLeave(int answer) {
        ui.onModal<TbcxwForm>([answer](TbcxwForm& f) {
            EXPECT_EQ(f.Label1->text(), "所选配料单还未保存，是否保存？");
            EXPECT_EQ(f.DialogAnswer, 0);
            if (answer == 1) f.BitBtn1Click();
            if (answer == 2) f.BitBtn2Click();
            if (answer == 3) f.BitBtn3Click();
            // 0: closed by its close box
        });
    }
};

// ---- opening ---------------------------------------------------------------------------------------

TEST_F(EditorTest, TheEditorOpensOnTheProductWithItsStoredLinesInTheWorkingCopy) {
    // X9 belongs to no bill, so it shows whether the opening empties the working table before
    // copying the product's lines into it.
    conn().exec("insert into [临时配料单] values('X9','旧行','原材料',1,'主仓库')");   // left by an earlier opening
    withEditor("F1", [&](TplnrForm& e) {
        EXPECT_EQ(e.Edit1->text(), "F1");
        EXPECT_EQ(e.GroupBox3->title(), "（桌子）的已有配料");
        EXPECT_EQ((QStringList{e.Label11->text(), e.Label12->text(), e.Label13->text(), e.Label14->text()}),
                  (QStringList{"桌子", "张", "大号", "实木"}));
        // Materials are every product but the finished ones; the first is chosen.
        EXPECT_EQ(column(materials(), "配料编号"), (QStringList{"R1", "R2", "S1"}));
        EXPECT_EQ((QStringList{e.Label15->text(), e.Label16->text(), e.Label17->text(), e.Label18->text()}),
                  (QStringList{"R1", "木板", "块", "2米"}));
        // The working lines come in order of code, while bill("F1") gives the same lines with R2
        // first.
        EXPECT_EQ(workingLines(), (QStringList{"R1×0.5@二号库", "R2×2@主仓库"}));
        EXPECT_FALSE(e.Panel1->isVisible());
        EXPECT_EQ(e.PageControl1->currentIndex(), 0);
        e.reject();   // the close box: nothing asked, nothing stored
    });
    // Closing the editor by reject() also closes its datasets.
    EXPECT_FALSE(working().isOpen());
    EXPECT_FALSE(materials().isOpen());
    // The working copy stays in its table until the next opening.
    EXPECT_EQ(count("select count(*) from [临时配料单]"), 2);
}

// ---- composing and saving --------------------------------------------------------------------------

TEST_F(EditorTest, AThreeMaterialBillWithAMergedDuplicateAndASemiFinishedMaterialIsStored) {
    // Three dialogs for R1, R2 and S1. The second leaves the warehouse alone and ends up with 主仓库,
    // the one the dialog shows.
    scriptLine("二号库", "2", "（椅子）的配料添加");
    scriptLine("", "8", "（椅子）的配料添加");
    scriptLine("主仓库", "4", "（椅子）的配料添加");
    // Choosing R1 again doesn't add a second line: after the question, the existing line opens for
    // change with its own warehouse and quantity. The new quantity replaces the old one, so the
    // result is 2.5 and not 4.5.
    ui.expectMessage("已经有此项配料，要修改吗？").icon(ui::Icon::Question).answer(ui::Answer::Ok);
    ui.onModal<TpltjForm>([](TpltjForm& d) {
        EXPECT_EQ(d.windowTitle(), "（椅子）的配料修改");
        EXPECT_EQ(d.IsNew, 0);
        EXPECT_EQ(d.ComboBox1->currentText(), "二号库");
        EXPECT_EQ(d.Edit1->text(), "2");
        d.Edit1->setText("2.5");
        d.BitBtn1->click();
    });
    withEditor("F2", [&](TplnrForm& e) {
        EXPECT_TRUE(workingLines().isEmpty());
        clickMaterial(e, "R1");
        e.BitBtn1->click();
        // Typing in the search narrows the materials and also moves the choice, so the next add
        // needs no click on a row.
        e.Edit2->setText("螺");   // the first listed material becomes the chosen one
        EXPECT_EQ(e.Label15->text(), "R2");
        e.BitBtn1->click();
        // The search has to be emptied first, since S1 can't be located while the list is narrowed
        // to the screws.
        e.Edit2->clear();
        clickMaterial(e, "S1");   // a semi-finished product is a material too
        e.BitBtn1->click();
        clickMaterial(e, "R1");
        e.BitBtn1->click();
        EXPECT_EQ(workingLines(), (QStringList{"R1×2.5@二号库", "R2×8@主仓库", "S1×4@主仓库"}));
        // The handler is called directly because its result tells whether the save went through,
        // which click() can't return.
        EXPECT_TRUE(e.BitBtn4Click());
        EXPECT_FALSE(e.isVisible());
    });
    EXPECT_EQ(bill("F2"), (QStringList{"R1×2.5@二号库", "R2×8@主仓库", "S1×4@主仓库"}));
    const QVariant kind = conn().scalar("select [配料类型] from [产品配料] where [产品编号]='F2' and [配料编号]='S1'");
    // The material's kind is stored with the line: S1 is recorded as semi-finished.
    EXPECT_EQ(kind.toString(), "半成品");
    EXPECT_EQ(conn().scalar("select [配料名称] from [产品配料] where [配料编号]='R2' and [产品编号]='F2'").toString(), "螺钉");
}

TEST_F(EditorTest, TheSaveRefreshesTheWindowsLinesAndAnEmptyCopyDeletesTheBill) {
    withWindow([&](TcpplForm& w) {
        ui.onModal<TplnrForm>([&](TplnrForm& e) {
            // The question names the current line. The lines are in order of code, so R1 (木板)
            // comes first, and after its deletion R2 (螺钉) is current.
            for (int i = 0; i < 2; ++i) {
                ui.expectMessage(i == 0 ? "是否要删除（木板）配料信息？" : "是否要删除（螺钉）配料信息？")
                    .answer(ui::Answer::Ok);
                e.BitBtn3->click();
            }
            EXPECT_TRUE(workingLines().isEmpty());
            e.BitBtn3->click();   // nothing left: nothing asked
            e.BitBtn4->click();
        });
        w.BitBtn1->click();
        // The window's own list is checked after the editor has closed and must show the saved
        // state without being reopened.
        EXPECT_EQ(korvexsDMForm().ADOQ_cppl.recordCount(), 0);
        EXPECT_EQ(w.GroupBox2->title(), "（桌子）原材料信息");
    });
    EXPECT_TRUE(bill("F1").isEmpty());
    // The save deletes by product, so the bill of S1 stays although it uses R1 as well.
    EXPECT_EQ(bill("S1"), QStringList{"R1×1@主仓库"});
}

TEST_F(EditorTest, TheSaveChecksTheProductInOrderAndStoresNothingWhenRefused) {
    struct Case {
        const char* what;
        std::function<void(TplnrForm&)> set;
        QString message;
    };
    // The checks run from code to name to the product itself. F2 in the third case is an existing
    // product, so the refusal shows that a valid code alone isn't enough: it has to fit the
    // product the editor holds.
    const Case cases[] = {
        {"no code", [](TplnrForm& e) { e.Edit1->setText("  "); }, "商品编号不能为空！"},
        {"no product name", [](TplnrForm& e) { e.Label11->clear(); }, "商品名称不能为空！"},
        {"a code typed by hand", [](TplnrForm& e) { e.Edit1->setText("F2"); }, "主商品信息有误或不存在！请确认后再配料！"},
        {"the product gone", [this](TplnrForm&) { conn().exec("delete from [商品信息] where [商品编号]='F1'"); },
         "主商品信息有误或不存在！请确认后再配料！"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        withEditor("F1", [&](TplnrForm& e) {
            // R1 is already on the bill and the change is declined, so that line stays. S1 is then
            // added, so the working copy differs from the stored bill and a save that wrote in
            // spite of the refusal would show.
            ui.expectMessage("已经有此项配料，要修改吗？").answer(ui::Answer::Cancel);
            clickMaterial(e, "R1");
            e.BitBtn1->click();
            scriptLine("", "1");
            clickMaterial(e, "S1");
            e.BitBtn1->click();
            // The fault is made last, after the lines have been edited, so that nothing but the
            // save can meet it.
            c.set(e);
            ui.expectMessage(c.message).icon(ui::Icon::Error);
            EXPECT_FALSE(e.BitBtn4Click());
            EXPECT_TRUE(e.isVisible());
            e.reject();
        });
        // Read before the product is put back: deleting it from 商品信息 leaves its lines in 产品配料
        // alone.
        EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@二号库"}));
        if (count("select count(*) from [商品信息] where [商品编号]='F1'") == 0)
            addProduct("F1", "桌子", "成品", "张", "大号", "实木");
    }
}

TEST_F(EditorTest, AFailureDuringTheSaveLeavesTheStoredBillAsItWas) {
    // The refused material is the newly added one, so the failure comes while the old bill is
    // being replaced. The stored lines survive only if the deletion and the inserts share one
    // transaction.
    conn().exec("create trigger [refuse] before insert on [产品配料] when new.[配料编号]='S1' "
                "begin select raise(abort, '磁盘已满'); end");
    scriptLine("", "3");
    withEditor("F1", [&](TplnrForm& e) {
        clickMaterial(e, "S1");
        e.BitBtn1->click();
        ui.expectMessageContaining("磁盘已满");
        EXPECT_FALSE(e.BitBtn4Click());
        EXPECT_TRUE(e.isVisible());   // the operator can try again
        // F1's two lines and the added S1: a failed save keeps the working copy for another
        // attempt.
        EXPECT_EQ(workingLines().size(), 3);
        e.reject();
    });
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@二号库"}));
}

TEST_F(EditorTest, LeavingAsksAlwaysAndFollowsTheAnswer) {
    struct Case {
        int answer;
        bool stored;
        bool stays;
    };
    // Answer 1 saves and leaves, 2 leaves without saving, 3 stays, and 0, the dialog's close box,
    // counts as staying too.
    const Case cases[] = {{1, true, false}, {2, false, false}, {3, false, true}, {0, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        // The first case stores R2×6. Left in place, it would make the next add of R2 ask about a
        // duplicate and would also hide whether that case stored anything.
        conn().exec("delete from [产品配料] where [产品编号]='F2'");
        scriptLine("", "6");
        answerLeave(c.answer);
        withEditor("F2", [&](TplnrForm& e) {
            clickMaterial(e, "R2");
            e.BitBtn1->click();
            e.BitBtn5->click();
            EXPECT_EQ(e.isVisible(), c.stays);
            if (c.stays) {
                // Staying means that the working copy is still open and nothing has been written
                // yet.
                EXPECT_TRUE(working().isOpen());
                EXPECT_TRUE(bill("F2").isEmpty());
            }
        });
        EXPECT_EQ(bill("F2"), c.stored ? QStringList{"R2×6@主仓库"} : QStringList{});
    }
    // Asked also when nothing changed.
    answerLeave(2);
    withEditor("F1", [](TplnrForm& e) { e.BitBtn5->click(); });
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@二号库"}));
}

// ---- the line dialog in the editor ------------------------------------------------------------------

TEST_F(EditorTest, TheLineDialogRefusesAQuantityThatIsNoNumberBeforeAnyLineChanges) {
    struct Case {
        const char* what;
        QString quantity;
        bool accepted;
        double stored;
    };
    // An empty quantity counts as 1, while zero is taken as it is. Text that isn't a number is
    // refused and the dialog stays open.
    const Case cases[] = {
        {"a point alone", ".", false, 0},
        {"two points", "1.2.3", false, 0},
        {"empty becomes 1", "", true, 1},
        {"zero", "0", true, 0},
        {"a fraction", ".25", true, 0.25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The first dialog adds S1 and the second changes R2, so the same input is tried on both
        // paths. References are enough here because both dialogs run within this round of the
        // loop.
        ui.onModal<TpltjForm>([&](TpltjForm& d) {
            d.Edit1->setText(c.quantity);
            if (!c.accepted) ui.expectMessage("“" + c.quantity + "”不是有效的配料数量！").icon(ui::Icon::Error);
            d.BitBtn1->click();
            EXPECT_EQ(d.isVisible(), !c.accepted);
        });
        ui.onModal<TpltjForm>([&](TpltjForm& d) {   // the same material's line, changed
            d.Edit1->setText(c.quantity);
            if (!c.accepted) ui.expectMessage("“" + c.quantity + "”不是有效的配料数量！");
            d.BitBtn1->click();
        });
        withEditor("F1", [&](TplnrForm& e) {
            clickMaterial(e, "S1");
            e.BitBtn1->click();
            // An accepted quantity brings the two lines of F1 to 3, and a refused one leaves 2.
            // The same holds for the change below: R2 keeps its 2 when the input is refused.
            EXPECT_EQ(working().recordCount(), c.accepted ? 3 : 2);
            ASSERT_TRUE(working().locate("配料编号", "R2"));
            e.BitBtn2->click();
            EXPECT_DOUBLE_EQ(working().field("数量").toDouble(), c.accepted ? c.stored : 2);
            // Nothing is saved, so the next case starts again from F1's two stored lines.
            e.reject();
        });
    }
}

TEST_F(EditorTest, AddingWithoutAChosenMaterialIsRefused) {
    withEditor("F1", [&](TplnrForm& e) {
        // A search without a match also clears the chosen material. The earlier choice must not
        // remain, or the add would quietly use a material that isn't listed.
        e.Edit2->setText("没有这种配料");
        EXPECT_EQ(materials().recordCount(), 0);
        EXPECT_EQ(e.Label15->text(), "");
        ui.expectMessage("请选择要添加的配料！").icon(ui::Icon::Warning);
        e.BitBtn1->click();
        e.Edit2->setText("r2");   // code or name, letters in any case
        EXPECT_EQ(column(materials(), "配料编号"), QStringList{"R2"});
        EXPECT_EQ(e.Label15->text(), "R2");
        e.reject();
    });
    EXPECT_EQ(count("select count(*) from [临时配料单]"), 2);
}

TEST_F(EditorTest, TheCategoryTabNarrowsToTheClickedCategory) {
    withEditor("F1", [&](TplnrForm& e) {
        e.PageControl1->setCurrentIndex(1);
        auto& byCategory = korvexsDMForm().ADODS_plfl;
        EXPECT_EQ(column(byCategory, "配料编号"), (QStringList{"R1", "R2", "S1"}));
        EXPECT_TRUE(e.DBGrid2->isColumnHidden("类别编号"));
        // The handler takes a point and not a node, so the node is turned into the centre of its
        // row. The category tab is brought to the front before this.
        auto centre = [&](int id) { return e.TreeView1->visualItemRect(e.TreeView1->findNode(id)).center(); };
        e.TreeView1MouseDown(centre(wood));
        EXPECT_EQ(column(byCategory, "配料编号"), QStringList{"R1"});
        ASSERT_TRUE(byCategory.locate("配料编号", "R1"));
        e.DBGrid2CellClick();
        EXPECT_EQ(e.Label16->text(), "木板");
        // Node 0 is the root, and clicking it lifts the restriction to one category.
        e.TreeView1MouseDown(centre(0));
        EXPECT_EQ(byCategory.recordCount(), 3);
        e.reject();
    });
    // The filter is cleared with the editor, so a later opening doesn't start with a narrowed
    // list.
    EXPECT_TRUE(korvexsDMForm().ADODS_plfl.filter().isEmpty());
}

// ---- the product picker ----------------------------------------------------------------------------

TEST_F(EditorTest, ThePickerShowsOnTypingAndHidesByCancelEscapeAndTheMagnifier) {
    withEditor("F1", [&](TplnrForm& e) {
        // Setting the text counts as typing: the picker opens and is narrowed by the same text.
        e.Edit1->setText("S");   // typing
        EXPECT_TRUE(e.Panel1->isVisible());
        EXPECT_EQ(column(picker(), "商品编号"), QStringList{"S1"});
        e.BitBtn7->click();
        EXPECT_FALSE(e.Panel1->isVisible());

        e.SpeedButton1->click();   // shown again: its own search empty, the list whole
        EXPECT_TRUE(e.Panel1->isVisible());
        EXPECT_EQ(e.Edit3->text(), "");
        // The picker offers products that can have a bill, finished and semi-finished; the raw
        // materials R1 and R2 aren't among them.
        EXPECT_EQ(column(picker(), "商品编号"), (QStringList{"F1", "F2", "S1"}));
        e.Edit3->setText("椅");
        EXPECT_EQ(column(picker(), "商品编号"), QStringList{"F2"});
        // The key goes to the search field inside the picker, where Esc must not reach the
        // dialog's usual handling and close the editor.
        press(e.Edit3, Qt::Key_Escape);   // hides the picker, not the editor
        EXPECT_FALSE(e.Panel1->isVisible());
        EXPECT_TRUE(e.isVisible());

        e.SpeedButton1->click();
        e.SpeedButton1->click();   // the magnifier toggles
        EXPECT_FALSE(e.Panel1->isVisible());
        press(&e, Qt::Key_Escape);   // with the picker hidden Esc does nothing: the working copy stays
        EXPECT_TRUE(e.isVisible());
        // Esc has left the editor open, so the test closes it itself, without a save.
        e.reject();
    });
    EXPECT_FALSE(working().isOpen());
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@二号库"}));
}

TEST_F(EditorTest, PickingAnotherProductLoadsItsStoredLinesAndTheWindowKeepsItsOwn) {
    withWindow([&](TcpplForm& w) {
        ui.onModal<TplnrForm>([&](TplnrForm& e) {
            e.SpeedButton1->click();
            // The search leaves one row, which BitBtn6 then takes as the product to edit.
            e.Edit3->setText("桌腿");
            e.BitBtn6->click();
            EXPECT_FALSE(e.Panel1->isVisible());
            EXPECT_EQ(e.Edit1->text(), "S1");
            EXPECT_EQ(e.GroupBox3->title(), "（桌腿）的已有配料");
            EXPECT_EQ(e.Label11->text(), "桌腿");
            EXPECT_EQ(workingLines(), QStringList{"R1×1@主仓库"});
            // The picker's filter is cleared once a product has been chosen.
            EXPECT_TRUE(picker().filter().isEmpty());
            // The window behind the editor still lists the lines of F1; loading another product in
            // the editor doesn't move it.
            EXPECT_EQ(column(korvexsDMForm().ADOQ_cppl, "配料编号"), (QStringList{"R1", "R2"}));
            // The loaded product's bill is what the save writes.
            ui.expectMessage("已经有此项配料，要修改吗？").answer(ui::Answer::Ok);
            // S1 already contains R1, so the accepted question leads to the change dialog, where 1
            // from 主仓库 becomes 3 from 二号库.
            scriptLine("二号库", "3");
            clickMaterial(e, "R1");
            e.BitBtn1->click();
            EXPECT_TRUE(e.BitBtn4Click());
        });
        w.BitBtn1->click();
        EXPECT_EQ(w.GroupBox2->title(), "（桌子）原材料信息");
    });
    // The save follows the loaded product: S1 has the new line, while F1, on which the editor was
    // opened, is unchanged.
    EXPECT_EQ(bill("S1"), QStringList{"R1×3@二号库"});
    EXPECT_EQ(bill("F1"), (QStringList{"R2×2@主仓库", "R1×0.5@二号库"}));
}

}  // namespace
