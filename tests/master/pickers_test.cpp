/*
 * Exercises the windows in which a caller picks a supplier, customer or salesperson. SetUp
 * registers a handler per caller code that stores the handed-back choice in the fixture. A test
 * scripts the modal windows, opens a picker with a code, and then checks which handler was reached
 * and whether the picker closed its dataset. Scripts search, choose, leave, or go on to the edit
 * window, whose own script must also be registered before the picker opens.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <map>
#include <memory>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/ghsszs.h"
#include "master/khszs.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "master/xzyg.h"
#include "master/ygszs.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

using namespace partytest;

namespace {

// Stands for the calling windows: each registered code writes into its own field.
class Pickers : public SchemaDbTest {
protected:
    void SetUp() override {
        // The base comes first: the rows added below need its connection.
        SchemaDbTest::SetUp();
        app::setCurrentOperator(QStringLiteral("超级用户"));
        // Scoped: these codes are also the program's own (code 1 the purchase receipt's and the sale's, the
        // salesperson picker's the salesperson window's), registered once registerAllOpeners has run here.
        for (int code : {1, 2, 7, 13}) {
            // The code is captured by value because the handler runs long after the loop variable
            // is gone. Keeping the registration in a member makes it last for the whole test
            // instead of one pass of the loop.
            partyTargets.push_back(std::make_unique<ui::HandBack<const QString&>::Scoped>(
                SupplierPickerTargets(), code, [this, code](const QString& name) { supplierFields[code] = name; }));
        }
        for (int code : {1, 5, 17}) {
            partyTargets.push_back(std::make_unique<ui::HandBack<const QString&>::Scoped>(
                CustomerPickerTargets(), code, [this, code](const QString& name) { customerFields[code] = name; }));
        }
        salespersonTarget = std::make_unique<ui::HandBack<const SalespersonChoice&>::Scoped>(
            SalespersonPickerTargets(), kSalespersonPickerCaller, [this](const SalespersonChoice& c) { chosen = c; });
        // The second supplier has an apostrophe and Latin letters in its name, for the tests of
        // quoting and letter case.
        addSupplier(conn(), "张记五金", "张三", "13912345678", 0, "东街");
        addSupplier(conn(), "O'Neil贸易", "王五", "0571", 0, "西街");
        // The three customers carry 王 in different columns: the first in its name, the second in
        // its contact, the third in its address. One search can thus prove that several columns
        // are looked at.
        addCustomer(conn(), "王家商店", "刘一", "1380000", 0, "北路");
        addCustomer(conn(), "李家", "王二", "1390000", 0, "南路");
        addCustomer(conn(), "赵家", "赵三", "020", 0, "王府井");
    }
    void TearDown() override {
        // The handlers write into members declared further down, which are destroyed before the
        // registrations would be. Dropping the registrations here ensures that none outlives its
        // target.
        salespersonTarget.reset();
        partyTargets.clear();
        SchemaDbTest::TearDown();
    }

    std::vector<std::unique_ptr<ui::HandBack<const QString&>::Scoped>> partyTargets;
    std::unique_ptr<ui::HandBack<const SalespersonChoice&>::Scoped> salespersonTarget;

    // Lists the names, column 1, in dataset order. With a search active only the matching rows
    // appear, which is how the tests see its effect.
    QStringList shownNames(PartyPickerForm& p) {
        QStringList out;
        for (int r = 0; r < p.dataset().recordCount(); ++r) out << p.dataset().value(r, 1).toString();
        return out;
    }

    // A missing key means that the handler for that code never ran. Tests for that use count or
    // empty, because reading with square brackets would create the entry.
    std::map<int, QString> supplierFields;
    std::map<int, QString> customerFields;
    SalespersonChoice chosen;
    ScriptedUi ui;
};

// ---- the caller's side and searching

TEST_F(Pickers, OpeningLaysTheListOutAndEmptiesTheSearch) {
    auto& p = forms::get<TxzghsForm>();
    // Text left over from an earlier visit, which opening the picker has to clear.
    p.Edit1->setText("stale");
    ui.onModal<TxzghsForm>([&](TxzghsForm& f) {
        EXPECT_EQ(f.windowTitle(), "选择供货商");
        EXPECT_EQ(f.CallerCode, 7);
        EXPECT_TRUE(f.Edit1->text().isEmpty());
        // The first name is already in the database before SetUp adds the other two.
        EXPECT_EQ(shownNames(f), (QStringList{"普通供货商", "张记五金", "O'Neil贸易"}));
        EXPECT_TRUE(f.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(f.DBGrid1->columnWidth(1), 120);
        EXPECT_EQ(f.DBGrid1->columnWidth(4), 150);
        f.BitBtn4Click();
    });
    p.OpenPartyPicker(7);
}

struct SearchCase {
    const char* name;
    QString text;
    QStringList expected;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// Joins the fixture's rows and handlers with the search cases.
class CustomerSearch : public Pickers, public ::testing::WithParamInterface<SearchCase> {};

TEST_P(CustomerSearch, MatchesAnyOfTheFourColumns) {
    const auto& c = GetParam();
    ui.onModal<TxzkhForm>([&](TxzkhForm& f) {
        // Changing the text is enough to filter; no button is pressed.
        f.Edit1->setText(c.text);
        EXPECT_EQ(shownNames(f), c.expected);
        f.Edit1->clear();
        EXPECT_EQ(shownNames(f), (QStringList{"普通客户", "王家商店", "李家", "赵家"})) << "cleared: every row again";
        f.BitBtn4Click();
    });
    forms::get<TxzkhForm>().OpenPartyPicker(1);
}

// The phone fragment "900" occurs inside 1390000 but not in 1380000 or 020, so only 李家 remains.
// Blanks around a text are ignored, and blanks alone count as no search. The quote and the
// asterisk are looked for as ordinary characters, which no row contains.
INSTANTIATE_TEST_SUITE_P(
    Texts, CustomerSearch,
    ::testing::Values(SearchCase{"NameContactOrAddress", "王", {"王家商店", "李家", "赵家"}},
                      SearchCase{"PhoneFragment", "900", {"李家"}},
                      SearchCase{"Trimmed", "  赵 ", {"赵家"}},
                      SearchCase{"BlanksOnlyShowAll", "   ", {"普通客户", "王家商店", "李家", "赵家"}},
                      SearchCase{"QuoteMatchesNothingHere", "'", {}},
                      SearchCase{"WildcardIsLiteral", "*", {}}));

TEST_F(Pickers, AQuoteInTheSearchIsMatchedLiterally) {
    ui.onModal<TxzghsForm>([&](TxzghsForm& f) {
        // Typed in lower case although the name is stored as O'Neil, so the search must ignore
        // letter case as well as cope with the quote.
        f.Edit1->setText("o'neil");
        EXPECT_EQ(shownNames(f), QStringList{"O'Neil贸易"});
        f.BitBtn3Click();
    });
    forms::get<TxzghsForm>().OpenPartyPicker(2);
    EXPECT_EQ(supplierFields[2], "O'Neil贸易");
}

// ---- choosing and leaving

TEST_F(Pickers, ChoosingWritesTheCallersFieldAndClosesThePicker) {
    // Neither Accepted nor Rejected, so the check below fails if the script never ran.
    int result = -1;
    ui.onModal<TxzkhForm>([&](TxzkhForm& f) {
        f.Edit1->setText("赵");
        f.BitBtn3Click();
        result = f.result();
        EXPECT_FALSE(f.isVisible());
    });
    auto& p = forms::get<TxzkhForm>();
    p.OpenPartyPicker(17);
    EXPECT_EQ(customerFields[17], "赵家");
    // Uses count because indexing with 1 would add the key.
    EXPECT_EQ(customerFields.count(1), 0u) << "only the caller's target is written";
    EXPECT_EQ(result, QDialog::Accepted);
    // A chosen picker leaves neither an open dataset nor a filter behind that could narrow the
    // next visit.
    EXPECT_FALSE(p.dataset().isOpen());
    EXPECT_TRUE(p.dataset().filter().isEmpty());
}

TEST_F(Pickers, ADoubleClickChoosesAsOkDoes) {
    ui.onModal<TxzghsForm>([&](TxzghsForm& f) {
        ASSERT_TRUE(f.dataset().locate("供货商名称", "张记五金"));
        f.DBGrid1DblClick();
    });
    forms::get<TxzghsForm>().OpenPartyPicker(13);
    EXPECT_EQ(supplierFields[13], "张记五金");
}

// The keyboard chooses: Enter in the search takes the row it found, Enter on a focused row takes that row;
// the picker opens with the keyboard in its search.
TEST_F(Pickers, EnterInTheSearchOrOnARowChoosesIt) {
    for (bool onRow : {false, true}) {
        SCOPED_TRACE(onRow ? "on a row" : "in the search");
        // Emptied on each pass, so the second cannot succeed on what the first one wrote.
        supplierFields.clear();
        ui.onModal<TxzghsForm>([&](TxzghsForm& f) {
            // Holds although the OK button was given the focus just before opening: the picker has
            // to move the keyboard to the search itself.
            EXPECT_EQ(f.focusWidget(), f.Edit1);
            if (onRow) {
                // Not the first row of the list, so taking the first row by default would be
                // noticed.
                ASSERT_TRUE(f.dataset().locate("供货商名称", "O'Neil贸易"));
                f.DBGrid1->setFocus();
                QTest::keyClick(f.DBGrid1, Qt::Key_Return);
            } else {
                f.Edit1->setText("张记");
                QTest::keyClick(f.Edit1, Qt::Key_Return);
            }
            EXPECT_FALSE(f.isVisible());
        });
        auto& p = forms::get<TxzghsForm>();
        p.BitBtn3->setFocus();   // a mouse click on 确定 at the last visit
        p.OpenPartyPicker(13);
        EXPECT_EQ(supplierFields[13], onRow ? "O'Neil贸易" : "张记五金");
    }
}

TEST_F(Pickers, OkOnAnEmptySearchResultDoesNothing) {
    ui.onModal<TxzghsForm>([&](TxzghsForm& f) {
        f.Edit1->setText("没有这个供货商");
        // Both ways of choosing are tried while no row is shown; neither may close the window or
        // reach a handler.
        f.BitBtn3Click();
        f.DBGrid1DblClick();
        EXPECT_TRUE(f.dataset().isOpen()) << "still open: nothing was chosen";
        f.BitBtn4Click();
    });
    forms::get<TxzghsForm>().OpenPartyPicker(1);
    EXPECT_TRUE(supplierFields.empty());
}

TEST_F(Pickers, ACodeWithoutATargetWritesNothingButStillCloses) {
    // The list has rows to choose from, so the press does reach the handing over, and there finds
    // no handler for the code.
    ui.onModal<TxzghsForm>([&](TxzghsForm& f) { f.BitBtn3Click(); });
    forms::get<TxzghsForm>().OpenPartyPicker(8);   // the supplier picker has no code 8
    EXPECT_TRUE(supplierFields.empty());
    EXPECT_FALSE(forms::get<TxzghsForm>().dataset().isOpen());
}

TEST_F(Pickers, LeavingKeepsTheCallersFieldAlsoAfterASearch) {
    // Filled beforehand, so a handler run by mistake would show as a changed value.
    customerFields[5] = "原来的客户";
    // Two scripts for two visits: the first leaves by the cancel button, the second by the close
    // box, each with a search still active.
    ui.onModal<TxzkhForm>([&](TxzkhForm& f) {
        f.Edit1->setText("王");
        f.BitBtn4Click();
    });
    ui.onModal<TxzkhForm>([&](TxzkhForm& f) {
        f.Edit1->setText("李");
        f.reject();   // the close box
    });
    auto& p = forms::get<TxzkhForm>();
    p.OpenPartyPicker(5);
    p.OpenPartyPicker(5);
    EXPECT_EQ(customerFields[5], "原来的客户");
    EXPECT_FALSE(p.dataset().isOpen());
    EXPECT_TRUE(p.dataset().filter().isEmpty());
}

// ---- adding and changing from a picker

TEST_F(Pickers, ANewSupplierFromThePurchaseReceiptLandsInItsFieldAndBothWindowsClose) {
    bool editClosed = false;
    ui.onModal<TghsszsForm>([&](TghsszsForm& e) {
        // The code passed on differs from the one the picker was opened with: 1 becomes 2 here,
        // and 17 becomes 18 in the next test.
        EXPECT_EQ(e.PartyEditCallerCode, 2);
        EXPECT_EQ(e.IsNew, 1);
        EXPECT_TRUE(e.CurrencyEdit1->isVisible());
        e.Edit1->setText("新来的供货商");
        // A nonzero opening, so the save also writes the document counted at the end.
        e.CurrencyEdit1->setValue(66);
        e.BitBtn1Click();
        // Noted inside the script, right after the press, to show that the save itself closed the
        // window.
        editClosed = !e.isVisible();
    });
    bool pickerClosed = false;
    ui.onModal<TxzghsForm>([&](TxzghsForm& f) {
        // The new name does not contain 张, so this filter would hide its row. The name must reach
        // the caller all the same.
        f.Edit1->setText("张");
        f.BitBtn1Click();
        pickerClosed = !f.isVisible();
    });
    forms::get<TxzghsForm>().OpenPartyPicker(1);
    EXPECT_EQ(supplierFields[1], "新来的供货商");
    EXPECT_TRUE(editClosed);
    EXPECT_TRUE(pickerClosed);
    EXPECT_FALSE(forms::get<TxzghsForm>().dataset().isOpen());
    EXPECT_EQ(count(conn(), "select count(*) from [单据汇总] where [客户名称]='新来的供货商' and [单据说明]='期初应付'"), 1);
    EXPECT_TRUE(dm().ADODS_ghs.isOpen()) << "the supplier list is open after the save, as from the list";
}

TEST_F(Pickers, ANewCustomerFromCode17IsHandedBack) {
    ui.onModal<TkhszsForm>([&](TkhszsForm& e) {
        EXPECT_EQ(e.PartyEditCallerCode, 18);
        e.Edit1->setText("往来新客户");
        e.BitBtn1Click();
    });
    // No leaving step is needed: the finished save chooses the new customer and closes the picker.
    ui.onModal<TxzkhForm>([&](TxzkhForm& f) { f.BitBtn1Click(); });
    forms::get<TxzkhForm>().OpenPartyPicker(17);
    EXPECT_EQ(customerFields[17], "往来新客户");
}

TEST_F(Pickers, CancellingTheEditLeavesThePickerAsItWas) {
    ui.onModal<TkhszsForm>([&](TkhszsForm& e) {
        e.Edit1->setText("算了");
        e.BitBtn2Click();
    });
    ui.onModal<TxzkhForm>([&](TxzkhForm& f) {
        // The search stays active while the edit window is open, so the checks after the cancel
        // can tell whether text and filtered rows survived.
        f.Edit1->setText("王");
        f.BitBtn1Click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(f.Edit1->text(), "王");
        EXPECT_EQ(shownNames(f), (QStringList{"王家商店", "李家", "赵家"}));
        f.BitBtn4Click();
    });
    forms::get<TxzkhForm>().OpenPartyPicker(1);
    // Neither the cancelled edit nor leaving the picker may reach a handler.
    EXPECT_TRUE(customerFields.empty());
    EXPECT_EQ(count(conn(), "select count(*) from [客户] where [客户名称]='算了'"), 0);
}

TEST_F(Pickers, ChangingFromThePickerReadsTheRowAgainAndChoosesIt) {
    ui.onModal<TkhszsForm>([&](TkhszsForm& e) {
        EXPECT_EQ(e.Edit4->text(), "新地址") << "read again, not the picker's copy";
        EXPECT_FALSE(e.Edit1->isEnabled());
        e.Edit2->setText("刘二");
        e.BitBtn1Click();
    });
    ui.onModal<TxzkhForm>([&](TxzkhForm& f) {
        ASSERT_TRUE(f.dataset().locate("客户名称", "王家商店"));
        // Changes the row behind the picker, which loaded it with the address 北路. The edit window
        // shows the new address only if it reads the database again.
        conn().exec("update [客户] set [联系地址]='新地址' where [客户名称]='王家商店'");
        f.BitBtn2Click();
    });
    forms::get<TxzkhForm>().OpenPartyPicker(5);
    // Saving a change chooses the row too, so this script needs no separate press of OK.
    EXPECT_EQ(customerFields[5], "王家商店");
    EXPECT_EQ(conn().scalar("select [联系人] from [客户] where [客户名称]='王家商店'").toString(), "刘二");
}

// ---- the salesperson picker

TEST_F(Pickers, TheSalespersonPickerHandsOverTheWholeRow) {
    addEmployee(conn(), "小陈", "业务员", "555", "南门");
    addEmployee(conn(), "小李", "经理", "666", "北门");
    ui.onModal<TxzygForm>([&](TxzygForm& f) {
        EXPECT_EQ(f.windowTitle(), "选择业务员");
        EXPECT_EQ(f.DBGrid1->columnWidth(1), 90);
        // Matches only the address of the second employee, so the search covers that column here
        // as well.
        f.Edit1->setText("北门");
        f.BitBtn3Click();
    });
    // Takes no code, unlike the other pickers: the handler is registered under one fixed code.
    forms::get<TxzygForm>().OpenPartyPicker();
    EXPECT_EQ(chosen.name, "小李");
    EXPECT_EQ(chosen.post, "经理");
    EXPECT_EQ(chosen.phone, "666");
    // Each value differs between the two employees, so a mix-up of rows or columns would show.
    EXPECT_EQ(chosen.address, "北门");
}

// A salesperson added from the picker can be chosen at once: the picker stays open on the new row.
TEST_F(Pickers, ANewSalespersonStaysInTheOpenPickerReadyToChoose) {
    addEmployee(conn(), "小陈", "业务员");
    ui.onModal<TygszsForm>([&](TygszsForm& e) {
        // The picker passes 2, as the supplier picker did above, yet here it stays open after the
        // save.
        EXPECT_EQ(e.PartyEditCallerCode, 2);
        e.Edit1->setText("小新");
        e.Edit2->setText("业务员");
        e.BitBtn1Click();
    });
    ui.onModal<TxzygForm>([&](TxzygForm& f) {
        f.BitBtn1Click();
        EXPECT_TRUE(f.isVisible());
        EXPECT_EQ(shownNames(f), (QStringList{"小陈", "小新"}));
        // The new row has to be the current one, since the OK press below takes it without a
        // locate; 小陈 stands before it in the list.
        EXPECT_EQ(f.dataset().fieldText("员工姓名"), "小新");
        f.BitBtn3Click();
    });
    forms::get<TxzygForm>().OpenPartyPicker();
    EXPECT_EQ(chosen.name, "小新");
}

}  // namespace
