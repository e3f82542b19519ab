/*
 * Drives the contract window, its search dialog and the party pickers, checking the lists on
 * screen against the stored contracts. A test passes its steps to inWindow, which queues them,
 * runs the contract command and closes the window afterwards. Dialogs and messages that a step
 * will cause have to be queued just before the click that raises them. One panel serves both the
 * supplier and the customer tab, showing the selected contract or a new entry, and saving or
 * deleting acts on what it shows. A search filter lives as long as the window stays open.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include "app/commands.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "relations/contractpanel.h"
#include "relations/htgl.h"
#include "relations/htglcx.h"
#include "relations/partymanagement.h"
#include "relations/registration.h"
#include "relationsfixture.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// The supplier contracts are added out of date order, so a list sorted newest first cannot come
// from the order of insertion. Two of the four fall in March 2024, the period search() sets.
class ContractWindowTest : public RelationsTest {
protected:
    void SetUp() override {
        RelationsTest::SetUp();
        // The apostrophe in O'Brien商行 makes names pass through lookups, filters and saves with a
        // quote inside.
        for (const char* s : {"甲供货商", "O'Brien商行", "丙供货商"}) partytest::addSupplier(conn(), s);
        partytest::addCustomer(conn(), "甲客户");
        addSupplierContract("2024-03-02", "钢材合同", "张三", "甲供货商", "钢材");
        addSupplierContract("2024-03-20", "O'Brien's deal", "李四", "O'Brien商行");
        addSupplierContract("2024-04-10", "四月钢材", "李四", "甲供货商");
        addSupplierContract("2024-02-28", "二月合同", "张三", "丙供货商");
        addCustomerContract("2024-03-05", "客户合同一", "王五", "甲客户", "一");
        addCustomerContract("2024-03-06", "客户合同二", "张三", "甲客户", "二");
    }
    // The body runs while runCommand is still showing the window, so what it captures by reference
    // is still alive. A body that returns early on a failed ASSERT is still followed by the
    // closing click.
    void inWindow(const std::function<void(ThtglForm&)>& body) {
        ui.onModal<ThtglForm>([&](ThtglForm& w) {
            body(w);
            w.SpeedButton5Click();
        });
        ASSERT_EQ(app::runCommand(cmd::kContracts), app::RunResult::Ran);
        ui.verify();
    }
    // A search on the shown tab, set in the dialog by `fill`.
    void search(ThtglForm& w, const std::function<void(ThtglcxForm&)>& fill) {
        ui.onModal<ThtglcxForm>([&](ThtglcxForm& d) {
            // The dialog opens with dates that depend on today, so the period is fixed first.
            // `fill` runs after that and may set other dates.
            d.DateTimePicker1->setDateText("2024-03-01");
            d.DateTimePicker2->setDateText("2024-03-31");
            fill(d);
            d.BitBtn1Click();
        });
        w.SpeedButton4Click();
    }
    // Reads the names from the grid's dataset in its current order, so both the sorting and any
    // filter show in the result.
    static QStringList names(const ui::DataGrid* g) {
        const db::Dataset& ds = *g->dataset();
        QStringList l;
        for (int r = 0; r < ds.recordCount(); ++r) l << ds.text(r, ds.fieldIndex("合同名称"));
        return l;
    }
};

TEST_F(ContractWindowTest, OpensOnTheNewestSupplierContractAndEachTabShowsItsNewest) {
    inWindow([&](ThtglForm& w) {
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        EXPECT_EQ(names(w.DBGrid1), QStringList({"四月钢材", "O'Brien's deal", "钢材合同", "二月合同"}));
        EXPECT_EQ(w.Panel->IsNew, 0);
        EXPECT_EQ(w.Panel->Edit1->text(), "四月钢材");
        EXPECT_EQ(w.Panel->Edit2->text(), "甲供货商");
        // The supplier can be typed over even for a stored contract, though saving such a contract
        // ignores it, as the next test shows.
        EXPECT_FALSE(w.Panel->Edit2->isReadOnly());
        EXPECT_EQ(w.Panel->PartyLabel->text(), "供 货 商：");
        w.PageControl1->setCurrentIndex(1);
        // The same panel changes its label and contents with the tab.
        EXPECT_EQ(w.Panel->PartyLabel->text(), "客户名称：");
        EXPECT_EQ(w.Panel->Edit1->text(), "客户合同二");
        EXPECT_EQ(w.Panel->Memo1->toPlainText(), "二");
        EXPECT_EQ(w.Panel->ComboBox1->currentText(), "张三");
    });
}

TEST_F(ContractWindowTest, SavingInsertsOrChangesAndRefusesWhatIsMissing) {
    partytest::addCustomer(conn(), "乙客户");
    inWindow([&](ThtglForm& w) {
        // a stored contract: the party typed in the panel is not stored
        w.Panel->Edit2->setText("别的供货商");
        // The spaces around the text are trimmed, so 新条款 is what gets stored.
        w.Panel->Memo1->setPlainText(" 新条款 ");
        ui.expectMessage("合同保存成功！").icon(ui::Icon::Warning);
        w.BitBtn1Click();
        // One string checks three things: the supplier and the signing date keep their stored
        // values, and only the content changes.
        EXPECT_EQ(text("select [供货商名称]||[合同内容]||[签订时间] from [供货商合同] where [合同名称]='四月钢材'"),
                  "甲供货商新条款2024-04-10");

        // Starts a new entry. The checks then run in the order name, party, handler, and each
        // refusal keeps what was entered, so the test fills in one field at a time and meets the
        // next message.
        w.SpeedButton1Click();
        EXPECT_EQ(w.Panel->IsNew, 1);
        EXPECT_EQ(w.Panel->Edit2->text(), "");
        ui.expectMessage("合同名称不能为空！").icon(ui::Icon::Error);
        w.BitBtn1Click();
        w.Panel->Edit1->setText("新签");
        ui.expectMessage("供货商名称不能为空！").icon(ui::Icon::Error);
        w.BitBtn1Click();
        // the picker hands its choice into the party field
        ui.onModal<TxzghsForm>([&](TxzghsForm& p) {
            // The picker is told by CallerCode who opened it, and hands its choice back under that
            // same code. Suppliers and customers have different codes.
            EXPECT_EQ(p.CallerCode, kContractSupplierCaller);
            p.HandBackAndClose(p.CallerCode, "丙供货商");
        });
        w.Panel->SpeedButton6->click();
        EXPECT_EQ(w.Panel->Edit2->text(), "丙供货商");
        ui.expectMessage("经办人不能为空！").icon(ui::Icon::Error);
        w.BitBtn1Click();
        w.Panel->ComboBox1->setCurrentText("王五");
        ui.expectMessage("合同保存成功！");
        w.BitBtn1Click();
        // A new contract is signed with today's date. That puts it at the top of the list, ahead
        // of the fixture's latest of 2024-04-10.
        EXPECT_EQ(count("select count(*) from [供货商合同] where [合同名称]='新签' and [签订时间]=:d and "
                        "[供货商名称]='丙供货商' and [经办人]='王五'", {{"d", today()}}), 1);
        EXPECT_EQ(w.Panel->Edit1->text(), "新签");   // today's is the newest

        // the customer tab writes the customer table, its picker under its own code
        w.PageControl1->setCurrentIndex(1);
        ui.onModal<TxzkhForm>([&](TxzkhForm& p) {
            EXPECT_EQ(p.CallerCode, kContractCustomerCaller);
            p.HandBackAndClose(p.CallerCode, "乙客户");
        });
        w.Panel->SpeedButton6->click();
        w.SpeedButton1Click();
        w.Panel->Edit1->setText("客户新签");
        // Starting a new entry emptied the party field, so the name picked before it has to be
        // entered again.
        w.Panel->Edit2->setText("乙客户");
        w.Panel->ComboBox1->setCurrentText("张三");
        ui.expectMessage("合同保存成功！");
        w.BitBtn1Click();
        EXPECT_EQ(count("select count(*) from [客户合同] where [客户名称]='乙客户'"), 1);
    });
}

// A contract names a party on file, as the remark does; a typed name no table holds is refused.
TEST_F(ContractWindowTest, AContractForAPartyNotOnFileIsRefusedWithNothingWritten) {
    // Each tab is tried with a name found nowhere and with one filed on the other side, so the
    // lookup must use the tab's own table.
    const struct {
        int tab;
        QString party, message;
    } cases[] = {
        {0, "不存在公司", "供货商“不存在公司”不存在，合同未保存！"},
        {0, "甲客户", "供货商“甲客户”不存在，合同未保存！"},   // a customer is no supplier
        {1, "不存在公司", "客户“不存在公司”不存在，合同未保存！"},
        {1, "甲供货商", "客户“甲供货商”不存在，合同未保存！"},
    };
    inWindow([&](ThtglForm& w) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.message.toStdString());
            w.PageControl1->setCurrentIndex(c.tab);
            // A refused entry stays in the panel, so every round begins a new one.
            w.SpeedButton1Click();
            w.Panel->Edit1->setText("新签");
            w.Panel->Edit2->setText(c.party);
            w.Panel->ComboBox1->setCurrentText("张三");
            ui.expectMessage(c.message).icon(ui::Icon::Error);
            w.BitBtn1Click();
            EXPECT_EQ(w.Panel->Edit2->text(), c.party);   // the entry stays for a correction
        }
        // named as on file, with the case the table ignores, it saves
        w.PageControl1->setCurrentIndex(0);
        w.SpeedButton1Click();
        w.Panel->Edit1->setText("新签");
        w.Panel->Edit2->setText("o'brien商行");
        w.Panel->ComboBox1->setCurrentText("张三");
        ui.expectMessage("合同保存成功！");
        w.BitBtn1Click();
    });
    // Of the five attempts only the last one wrote a row, and the customer table got none.
    EXPECT_EQ(count("select count(*) from [供货商合同] where [合同名称]='新签'"), 1);
    EXPECT_EQ(count("select count(*) from [客户合同] where [合同名称]='新签'"), 0);
}

TEST_F(ContractWindowTest, AKeyboardMoveThenDeleteRemovesTheContractShown) {
    inWindow([&](ThtglForm& w) {
        // Rows count from 0, so row 2 is the third newest, 钢材合同. The current row is set without a
        // click, and the panel has to follow, because deletion takes the contract it shows.
        w.DBGrid1->setCurrentIndex(w.DBGrid1->model()->index(2, 1));
        EXPECT_EQ(w.Panel->Edit1->text(), "钢材合同");
        // Kept before deleting, since the panel moves on to another contract afterwards.
        const qint64 shown = w.Panel->ShownId;
        // Answering Cancel must leave the four contracts in place before the same question is
        // answered with Ok.
        ui.expectMessage("是否要删除该合同信息？").answer(ui::Answer::Cancel);
        w.SpeedButton3Click();
        EXPECT_EQ(count("select count(*) from [供货商合同]"), 4);
        ui.expectMessage("是否要删除该合同信息？").answer(ui::Answer::Ok);
        w.SpeedButton3Click();
        EXPECT_EQ(count("select count(*) from [供货商合同] where [编号]=:bh", {{"bh", shown}}), 0);
        EXPECT_EQ(w.Panel->Edit1->text(), "二月合同");   // the row that took its place
    });
}

TEST_F(ContractWindowTest, ASearchNarrowsItsOwnListAndItsFilterStaysUntilTheWindowCloses) {
    struct Case {
        const char* name;
        std::function<void(ThtglcxForm&)> fill;
        QStringList listed;
    };
    // The March period leaves O'Brien's deal of the 20th and 钢材合同 of the 2nd, and the other
    // entries narrow these further. Blanks around " n's " are trimmed before matching. 钢* finds
    // nothing because the star is an ordinary character; as a wildcard it would match 钢材合同.
    const Case cases[] = {
        {"the period alone", [](ThtglcxForm&) {}, {"O'Brien's deal", "钢材合同"}},
        {"a name holding a quote", [](ThtglcxForm& d) { d.Edit1->setText(" n's "); }, {"O'Brien's deal"}},
        {"a name is matched anywhere, literally", [](ThtglcxForm& d) { d.Edit1->setText("钢*"); }, {}},
        {"one party", [](ThtglcxForm& d) { d.ComboBox1->setCurrentText("甲供货商"); }, {"钢材合同"}},
        {"a party holding a quote", [](ThtglcxForm& d) { d.ComboBox1->setCurrentText("O'Brien商行"); },
         {"O'Brien's deal"}},
        {"one handler", [](ThtglcxForm& d) { d.ComboBox2->setCurrentText("张三"); }, {"钢材合同"}},
        {"both ends included",
         [](ThtglcxForm& d) {
             // The bounds are the exact dates of two contracts, so both would be lost if an end
             // were left out.
             d.DateTimePicker1->setDateText("2024-02-28");
             d.DateTimePicker2->setDateText("2024-03-02");
         },
         {"钢材合同", "二月合同"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case opens the window anew, so the filter of the case before it is gone.
        inWindow([&](ThtglForm& w) {
            search(w, [&](ThtglcxForm& d) {
                EXPECT_EQ(d.PartySide, 1);
                EXPECT_EQ(d.ComboBox1->itemText(0), "所有供货商");
                EXPECT_EQ(d.ComboBox2->itemText(0), "所有员工");
                c.fill(d);
            });
            EXPECT_EQ(names(w.DBGrid1), c.listed);
            // With no match the panel turns to an empty new entry; otherwise it shows the first
            // contract found.
            EXPECT_EQ(w.Panel->IsNew, c.listed.isEmpty() ? 1 : 0);
            EXPECT_EQ(w.Panel->Edit1->text(), c.listed.isEmpty() ? QString() : c.listed.front());
            EXPECT_EQ(names(w.DBGrid2).size(), 2);   // the other tab untouched
        });
    }
}

TEST_F(ContractWindowTest, TheFilterOutlastsSavesDeletionsAndTabSwitches) {
    inWindow([&](ThtglForm& w) {
        // the dialog's own defaults: this month up to today
        ui.onModal<ThtglcxForm>([&](ThtglcxForm& d) {
            const QDate t = QDate::currentDate();
            EXPECT_EQ(d.DateTimePicker1->dateText(), QDate(t.year(), t.month(), 1).toString("yyyy-MM-dd"));
            EXPECT_EQ(d.DateTimePicker2->dateText(), today());
            d.BitBtn2Click();   // 取消 leaves the list as it was
        });
        w.SpeedButton4Click();
        EXPECT_EQ(names(w.DBGrid1).size(), 4);

        search(w, [](ThtglcxForm&) {});
        const QStringList march = {"O'Brien's deal", "钢材合同"};
        // Going to the other tab and back must neither drop the filter nor apply it to the
        // customer list.
        w.PageControl1->setCurrentIndex(1);
        EXPECT_EQ(names(w.DBGrid2).size(), 2);
        w.PageControl1->setCurrentIndex(0);
        EXPECT_EQ(names(w.DBGrid1), march);
        EXPECT_EQ(w.Panel->Edit1->text(), "O'Brien's deal");

        // a new contract is dated today: stored, but outside the period
        w.SpeedButton1Click();
        w.Panel->Edit1->setText("今日新签");
        w.Panel->Edit2->setText("甲供货商");
        w.Panel->ComboBox1->setCurrentText("张三");
        ui.expectMessage("合同保存成功！");
        w.BitBtn1Click();
        EXPECT_EQ(count("select count(*) from [供货商合同] where [合同名称]='今日新签'"), 1);
        EXPECT_EQ(names(w.DBGrid1), march);
        // The saved contract is not in the filtered list, so the panel goes back to the first
        // listed one instead of staying on the entry.
        EXPECT_EQ(w.Panel->IsNew, 0);
        EXPECT_EQ(w.Panel->Edit1->text(), "O'Brien's deal");

        ui.expectMessage("是否要删除该合同信息？").answer(ui::Answer::Ok);
        w.SpeedButton3Click();
        EXPECT_EQ(names(w.DBGrid1), QStringList({"钢材合同"}));
        ui.expectMessage("是否要删除该合同信息？").answer(ui::Answer::Ok);
        w.SpeedButton3Click();
        // The filtered list is empty although three contracts outside the period are still stored.
        EXPECT_TRUE(names(w.DBGrid1).isEmpty());
        EXPECT_EQ(w.Panel->IsNew, 1);
        // No answer is queued for these two clicks, so with an empty list neither may bring up a
        // question or a message.
        w.SpeedButton2Click();   // nothing to change
        w.SpeedButton3Click();   // nothing to delete
    });
    // closing dropped the filter: the next opening lists every contract
    inWindow([&](ThtglForm& w) { EXPECT_EQ(names(w.DBGrid1), QStringList({"今日新签", "四月钢材", "二月合同"})); });
}

TEST_F(ContractWindowTest, ACustomerSearchNamesItsOwnEntriesAndLeavesTheSupplierListAlone) {
    // Counted from the table instead of written as a number. The dialog's list is this many names
    // plus the entry 所有客户.
    const int customers = count("select count(*) from [客户]");
    inWindow([&](ThtglForm& w) {
        w.PageControl1->setCurrentIndex(1);
        search(w, [&](ThtglcxForm& d) {
            EXPECT_EQ(d.PartySide, 2);
            EXPECT_EQ(d.PartyLabel->text(), "客户名称：");
            EXPECT_EQ(d.ComboBox1->itemText(0), "所有客户");
            EXPECT_EQ(d.ComboBox1->count(), 1 + customers);
            // Both customer contracts lie in March, so the handler is what reduces the list to
            // one.
            d.ComboBox2->setCurrentText("王五");
        });
        EXPECT_EQ(names(w.DBGrid2), QStringList({"客户合同一"}));
        EXPECT_EQ(names(w.DBGrid1).size(), 4);
    });
}

TEST_F(ContractWindowTest, TheManagementWindowAndTheContractWindowShareTheContracts) {
    inWindow([&](ThtglForm& w) {
        w.SpeedButton1Click();
        w.Panel->Edit1->setText("共享合同");
        w.Panel->Edit2->setText("丙供货商");
        w.Panel->ComboBox1->setCurrentText("李四");
        ui.expectMessage("合同保存成功！");
        w.BitBtn1Click();
    });
    ui.onModal<PartyManagementWindow>([&](PartyManagementWindow& m) {
        // Entering the party in the management window brings up its contracts, with the one just
        // saved today ahead of the one from February.
        m.Edit1->setText("丙供货商");
        EXPECT_EQ(names(m.DBGrid4), QStringList({"共享合同", "二月合同"}));
        EXPECT_EQ(m.Panel->Edit1->text(), "共享合同");
        m.BitBtn4Click();
    });
    ASSERT_EQ(app::runCommand(cmd::kSupplierManagement), app::RunResult::Ran);
}

TEST_F(ContractWindowTest, TheOpenerIsRefusedWithoutItsRight) {
    // The new operator is stored with a name and a password column and nothing else, so no right
    // to contracts is granted.
    partytest::addRow(conn(), "insert into [操作人员] ([操作人员],[操作密码]) values('赵六','')", {});
    app::setCurrentOperator("赵六");
    ui.expectMessage("对不起，您无权进行合同管理！").icon(ui::Icon::Error);
    EXPECT_EQ(app::runCommand(cmd::kContracts), app::RunResult::Refused);
    // The refusal must come before the window is created for showing: no modal window may have
    // appeared.
    EXPECT_TRUE(ui.modals().empty());
}

}  // namespace
