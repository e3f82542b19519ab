/*
 * Drives the party management window for suppliers and customers against the test database,
 * opening it by its command as a user would. A test writes its rows first, then passes a body that
 * runs while the window is shown; the body types a party name, clicks handlers and reads labels,
 * grids and tables. Messages and nested dialogs have to be announced to the ui fixture before the
 * click that raises them, because the click runs them to the end before it returns. Typing the
 * name loads the party, and the log, remark, contract and hand-off tests build on that step.
 */
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>

#include "accounts/accountsrows.h"
#include "accounts/accountswindow.h"
#include "app/commands.h"
#include "master/ghssz.h"
#include "master/xzghs.h"
#include "master/xzkh.h"
#include "relations/contractpanel.h"
#include "relations/lxjl.h"
#include "relations/partymanagement.h"
#include "relations/registration.h"
#include "relationsfixture.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

using accountsrows::addDoc;
using accountsrows::addLine;
using K = TradeKind;

namespace {

// Adds to the relations fixture a way to run the window from opening to closing, and two readers
// that turn a grid column or the row of labels into a string list, so that one comparison checks
// content, order and length together.
class PartyManagementTest : public RelationsTest {
protected:
    // The window opened by its command; `body` runs while it is shown, then 退出.
    void inWindow(const QString& command, const std::function<void(PartyManagementWindow&)>& body) {
        // The handler is registered before runCommand, since the window is shown and closed inside
        // that call. An ASSERT that fails in a body returns from the body's lambda alone, so the
        // click on BitBtn4 still follows and the window does not stay open.
        ui.onModal<PartyManagementWindow>([&](PartyManagementWindow& w) {
            body(w);
            w.BitBtn4Click();
        });
        ASSERT_EQ(app::runCommand(command), app::RunResult::Ran);
        // Checks the announced messages and dialogs once the window has gone, so an expectation
        // set in a body but not met shows up in the test that set it.
        ui.verify();
    }
    void inSupplierWindow(const std::function<void(PartyManagementWindow&)>& body) {
        inWindow(cmd::kSupplierManagement, body);
    }
    // Keeps the dataset's row order, so comparing the result with a list also checks the sorting.
    static QStringList column(const db::Dataset& ds, const QString& name) {
        QStringList l;
        for (int r = 0; r < ds.recordCount(); ++r) l << ds.text(r, ds.fieldIndex(name));
        return l;
    }
    // Index order matters to the callers: 0 is the name, 1 the contact, 2 the phone, 3 the
    // address, 4 and 5 the two sums over documents, 6 the balance stored on the party's row.
    static QStringList labels(const PartyManagementWindow& w) {
        QStringList l;
        for (QLabel* v : w.ValueLabel) l << v->text();
        return l;
    }
};

// ---- loading a party

TEST_F(PartyManagementTest, APartyShowsItsAuditedTotalsItsStoredBalanceAndItsDocumentsOnEachSide) {
    // One side of the trade per case: `write` fills the tables just before the window opens,
    // `party` is the name typed, and `documents` and `labels` are expected in the order in which
    // the grid and ValueLabel show them. Both cases write to the same database, so their document
    // numbers and party names differ.
    struct Case {
        const char* name;
        QString command;
        std::function<void()> write;
        QString party;
        QStringList documents;
        QStringList labels;
    };
    const Case cases[] = {
        {"supplier", cmd::kSupplierManagement,
         [&] {
             partytest::addSupplier(conn(), "甲供货商", "王经理", "010-1", 333, "北京路1号");
             // The four audited supplier documents give the sums: 500 - 50 + 0 + 80 = 530 and 400
             // - 50 + 150 + 0 = 500. The receipt of 9 still awaits audit and the 7 is a sale, so
             // neither may reach the sums or the list. The 333 comes from the supplier row and
             // cannot be derived from these documents.
             addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 500, 400, 100, 0});
             addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -50, -50, 0, 0});
             addDoc(conn(), {"GF2403070001", "2024-03-07", "甲供货商", K::SupplierPayment, 0, 150, -150, 0, "现金"});
             addDoc(conn(), {"GF2401010001", "2024-01-01", "甲供货商", K::OpeningPayable, 80, 0, 80, 0});
             addDoc(conn(), {"CJ2403080001", "2024-03-08", "甲供货商", K::PurchaseReceipt, 9, 9, 0, 0, "", "待审核"});
             addDoc(conn(), {"XS2403080001", "2024-03-08", "甲供货商", K::Sale, 7, 7, 0, 0});
             addLine(conn(), "CJ2403050001", "P2", 2, 200);
             addLine(conn(), "CJ2403050001", "P1", 3, 300);
         },
         "甲供货商",
         {"CJ2403050001", "CT2403060001", "GF2401010001", "GF2403070001"},
         {"甲供货商", "王经理", "010-1", "北京路1号", "530.00元", "500.00元", "333.00元"}},
        {"customer", cmd::kCustomerManagement,
         [&] {
             partytest::addCustomer(conn(), "甲客户", "刘女士", "021-2", 12.5, "上海路2号");
             // Mirrors the supplier figures with the customer kinds, so the sums are again 530 and
             // 500. Here the sale of 9 is unaudited and the purchase receipt of 7 belongs to the
             // other side, though it carries this customer's name.
             addDoc(conn(), {"XS2403050001", "2024-03-05", "甲客户", K::Sale, 500, 400, 100, 0});
             addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -50, -50, 0, 0});
             addDoc(conn(), {"KF2403070001", "2024-03-07", "甲客户", K::CustomerReceipt, 0, 150, -150, 0, "现金"});
             addDoc(conn(), {"KF2401010001", "2024-01-01", "甲客户", K::OpeningReceivable, 80, 0, 80, 0});
             addDoc(conn(), {"XS2403080002", "2024-03-08", "甲客户", K::Sale, 9, 9, 0, 0, "", "待审核"});
             addDoc(conn(), {"CJ2403080002", "2024-03-08", "甲客户", K::PurchaseReceipt, 7, 7, 0, 0});
             addLine(conn(), "XS2403050001", "P2", 2, 200);
             addLine(conn(), "XS2403050001", "P1", 3, 300);
         },
         "甲客户",
         {"KF2401010001", "KF2403070001", "XS2403050001", "XT2403060001"},
         {"甲客户", "刘女士", "021-2", "上海路2号", "530.00元", "500.00元", "12.50元"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.write();
        inWindow(c.command, [&](PartyManagementWindow& w) {
            // Read-only stops typing by the user, but setText from code still works and still
            // signals the change; that signal is what loads the party in these tests.
            EXPECT_TRUE(w.Edit1->isReadOnly());
            EXPECT_EQ(w.DBGrid1->dataset()->recordCount(), 0);
            w.Edit1->setText(c.party);
            db::Dataset& docs = *w.DBGrid1->dataset();
            EXPECT_EQ(column(docs, "单据号"), c.documents);
            EXPECT_EQ(labels(w), c.labels);
            EXPECT_EQ(w.DBGrid2->dataset()->recordCount(), 0);
            // the lines come with a click, by product code, at the discounted price
            docs.locate("单据号", c.documents[c.name == QString("supplier") ? 0 : 2]);
            w.DBGrid1CellClick();
            // The lines were written as P2, then P1, so this order shows sorting and not
            // insertion. Both lines work out at 100 by plain division, 200 / 2 and 300 / 3, which
            // lets the 90 below tell the discounted price from the undiscounted one.
            EXPECT_EQ(column(*w.DBGrid2->dataset(), "商品编号"), QStringList({"P1", "P2"}));
            EXPECT_DOUBLE_EQ(w.DBGrid2->dataset()->number(0, w.DBGrid2->dataset()->fieldIndex("单价")), 90);
        });
    }
}

// Uses one return document per party, so the dataset's current row is the row whose number is
// measured. The count is asserted first because fieldText reads that current row.
TEST_F(PartyManagementTest, TheDocumentListShowsEachNumberWhole) {
    partytest::addSupplier(conn(), "甲供货商");
    partytest::addCustomer(conn(), "甲客户");
    addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -50, -50, 0, 0});
    addDoc(conn(), {"XT2403060001", "2024-03-06", "甲客户", K::CustomerReturn, -30, -30, 0, 0});
    const std::pair<QString, QString> cases[] = {{cmd::kSupplierManagement, "甲供货商"}, {cmd::kCustomerManagement, "甲客户"}};
    for (const auto& [command, party] : cases) {
        inWindow(command, [&](PartyManagementWindow& w) {
            w.Edit1->setText(party);
            ASSERT_EQ(w.DBGrid1->dataset()->recordCount(), 1);
            showsWhole(w.DBGrid1, "单据号", w.DBGrid1->dataset()->fieldText("单据号"));
        });
    }
}

// The two sums come from documents and fall to 0.00, while the stored balance of 66.6 is still
// shown. An unknown name must also clear what the previous party left behind, in all seven labels.
TEST_F(PartyManagementTest, APartyWithoutDocumentsShowsZeroSumsAndAnUnknownNameLeavesTheLabelsEmpty) {
    partytest::addSupplier(conn(), "乙供货商", "", "", 66.6);
    inSupplierWindow([&](PartyManagementWindow& w) {
        w.Edit1->setText("乙供货商");
        EXPECT_EQ(w.ValueLabel[4]->text(), "0.00元");
        EXPECT_EQ(w.ValueLabel[5]->text(), "0.00元");
        EXPECT_EQ(w.ValueLabel[6]->text(), "66.60元");
        w.Edit1->setText("无此供货商");
        EXPECT_EQ(labels(w), QStringList(7, QString()));
    });
}

TEST_F(PartyManagementTest, ThePickersHandTheNameBackIntoTheNameFieldWhichLoadsTheParty) {
    partytest::addSupplier(conn(), "甲供货商", "王经理");
    partytest::addCustomer(conn(), "甲客户", "刘女士");
    inSupplierWindow([&](PartyManagementWindow& w) {
        // Delivers the name straight to the target the open window has registered under its caller
        // id, without showing a picker. A filled contact label then proves the whole path: the
        // name reached Edit1 and its change loaded the party.
        EXPECT_TRUE(SupplierPickerTargets().deliver(kSupplierManagementCaller, "甲供货商"));
        EXPECT_EQ(w.ValueLabel[1]->text(), "王经理");
    });
    inWindow(cmd::kCustomerManagement, [&](PartyManagementWindow& w) {
        EXPECT_TRUE(CustomerPickerTargets().deliver(kCustomerManagementCaller, "甲客户"));
        EXPECT_EQ(w.ValueLabel[1]->text(), "刘女士");
        // the customer's contract party is read-only too
        EXPECT_TRUE(w.Panel->Edit2->isReadOnly());
        EXPECT_EQ(w.Panel->Edit2->text(), "甲客户");
    });
}

// ---- the remark

TEST_F(PartyManagementTest, TheRemarkIsSavedOnThePartyRowAndRefusedForARenamedParty) {
    const qint64 id = partytest::addSupplier(conn(), "甲供货商");
    conn().exec("update [供货商] set [备注信息]='老备注' where [供货商名称]='甲供货商'");
    inSupplierWindow([&](PartyManagementWindow& w) {
        ui.expectMessage("请先选择供货商！").icon(ui::Icon::Warning);
        w.BitBtn5Click();
        w.Edit1->setText("甲供货商");
        EXPECT_EQ(w.Memo1->toPlainText(), "老备注");
        w.Memo1->setPlainText("  按月结算  ");
        ui.expectMessage("信息保存成功！").icon(ui::Icon::Warning);
        w.BitBtn5Click();
        EXPECT_EQ(text("select [备注信息] from [供货商] where [编号]=:bh", {{"bh", id}}), "按月结算");
        // renamed in the supplier list meanwhile
        conn().exec("update [供货商] set [供货商名称]='甲公司' where [编号]=:bh", {{"bh", id}});
        w.Memo1->setPlainText("不该写入");
        ui.expectMessage("该供货商不存在，备注未保存！");
        w.BitBtn5Click();
        EXPECT_EQ(text("select [备注信息] from [供货商] where [编号]=:bh", {{"bh", id}}), "按月结算");
    });
}

// ---- the contact log

TEST_F(PartyManagementTest, TheLogAddsChangesAndDeletesRowsAndRefusesAnEmptyHandler) {
    partytest::addSupplier(conn(), "甲供货商");
    partytest::addSupplier(conn(), "乙供货商");
    inSupplierWindow([&](PartyManagementWindow& w) {
        ui.expectMessage("请先选择供货商！");
        w.BitBtn6Click();
        w.Edit1->setText("甲供货商");
        // an empty handler is refused, and the dialog stays; empty content is allowed
        ui.onModal<TlxjlForm>([&](TlxjlForm& d) {
            EXPECT_EQ(d.windowTitle(), "供应商联系记录");
            EXPECT_EQ(d.IsNew, 1);
            EXPECT_EQ(d.PartySide, 1);
            EXPECT_EQ(d.LogPartyName, "甲供货商");
            EXPECT_EQ(d.DateTimePicker1->dateText(), today());
            EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
            ui.expectMessage("经办人不能为空！").icon(ui::Icon::Error);
            d.BitBtn1Click();
            EXPECT_TRUE(d.isVisible());
            d.ComboBox1->setCurrentText("李四");
            d.DateTimePicker1->setDateText("2024-03-05");
            d.BitBtn1Click();
        });
        w.BitBtn6Click();
        const db::Dataset& log = *w.DBGrid3->dataset();
        ASSERT_EQ(log.recordCount(), 1);
        EXPECT_EQ(log.fieldText("联系时间"), "2024-03-05");
        EXPECT_EQ(log.fieldText("联系内容"), "");
        // The key column stays in the dataset but out of the user's sight.
        EXPECT_TRUE(w.DBGrid3->isColumnHidden("编号"));

        // a change keeps the row's party even when the window shows another meanwhile
        ui.onModal<TlxjlForm>([&](TlxjlForm& d) {
            EXPECT_EQ(d.IsNew, 0);
            EXPECT_EQ(d.ComboBox1->currentText(), "李四");
            EXPECT_EQ(d.DateTimePicker1->dateText(), "2024-03-05");
            d.Memo1->setPlainText("  谈妥价格 ");
            d.ComboBox1->setCurrentText("王五");
            d.BitBtn1Click();
        });
        w.BitBtn7Click();
        EXPECT_EQ(count("select count(*) from [供货商联系记录] where [供货商名称]='甲供货商' and [联系内容]='谈妥价格' "
                        "and [经办人]='王五'"), 1);
        EXPECT_EQ(w.DBGrid3->dataset()->fieldText("联系内容"), "谈妥价格");

        // Cancel must leave the row in place, so the count is still 1; the same question answered
        // with Ok then brings it to 0 and the grid is read again.
        ui.expectMessage("是否要删除该供货商联系记录？").answer(ui::Answer::Cancel).icon(ui::Icon::Question);
        w.BitBtn8Click();
        EXPECT_EQ(count("select count(*) from [供货商联系记录]"), 1);
        ui.expectMessage("是否要删除该供货商联系记录？").answer(ui::Answer::Ok);
        w.BitBtn8Click();
        EXPECT_EQ(count("select count(*) from [供货商联系记录]"), 0);
        EXPECT_EQ(w.DBGrid3->dataset()->recordCount(), 0);
        // on an empty list 修改 and 删除 do nothing
        w.BitBtn7Click();
        w.BitBtn8Click();
    });
}

// A log row or a contract names a party on file, as the remark does.
TEST_F(PartyManagementTest, ALogOrAContractForANameNotOnFileIsRefusedWithNothingWritten) {
    partytest::addCustomer(conn(), "甲客户");
    for (const bool supplier : {true, false}) {
        const QString table = supplier ? "供货商" : "客户";
        inWindow(supplier ? cmd::kSupplierManagement : cmd::kCustomerManagement, [&](PartyManagementWindow& w) {
            w.Edit1->setText(supplier ? "甲客户" : "不存在公司");
            const QString party = w.Edit1->text();
            // Starts as false and is set between the refusal and the closing click, so the later
            // check fails both when the dialog closed by itself and when it was not shown at all.
            bool stillOpen = false;
            ui.onModal<TlxjlForm>([&](TlxjlForm& d) {
                d.ComboBox1->setCurrentText("张三");
                d.Memo1->setPlainText("回访");
                ui.expectMessage(table + "“" + party + "”不存在，联系记录未保存！").icon(ui::Icon::Error);
                d.BitBtn1Click();
                stillOpen = d.isVisible();
                d.BitBtn2Click();
            });
            w.BitBtn6Click();
            EXPECT_TRUE(stillOpen);
            w.BitBtn9Click();
            // Name and handler are both filled in, which leaves the unknown party as the reason
            // for the refusal.
            w.Panel->Edit1->setText("年度合同");
            w.Panel->ComboBox1->setCurrentText("张三");
            ui.expectMessage(table + "“" + party + "”不存在，合同未保存！").icon(ui::Icon::Error);
            w.SaveContractClick();
        });
    }
    // Looks at both sides' tables, so a row written to the wrong side is found as well.
    for (const char* t : {"供货商联系记录", "客户联系记录", "供货商合同", "客户合同"})
        EXPECT_EQ(count(QStringLiteral("select count(*) from [%1]").arg(QString::fromUtf8(t))), 0) << t;
}

// Counterpart of the supplier log test: PartySide is 2 here, and the title, the question and the
// table follow from it.
TEST_F(PartyManagementTest, TheCustomerLogWritesTheCustomerTable) {
    partytest::addCustomer(conn(), "甲客户");
    inWindow(cmd::kCustomerManagement, [&](PartyManagementWindow& w) {
        w.Edit1->setText("甲客户");
        ui.onModal<TlxjlForm>([&](TlxjlForm& d) {
            EXPECT_EQ(d.windowTitle(), "客户联系记录");
            EXPECT_EQ(d.PartySide, 2);
            d.ComboBox1->setCurrentText("张三");
            d.Memo1->setPlainText("回访");
            d.BitBtn1Click();
        });
        w.BitBtn6Click();
        EXPECT_EQ(w.DBGrid3->dataset()->recordCount(), 1);
        ui.expectMessage("是否要删除该客户联系记录？").answer(ui::Answer::Ok);
        w.BitBtn8Click();
    });
    EXPECT_EQ(count("select count(*) from [客户联系记录]"), 0);
    EXPECT_EQ(count("select count(*) from [供货商联系记录]"), 0);
}

// ---- the contracts

TEST_F(PartyManagementTest, ContractStepsKeepThePanelOnTheContractUnderTheCursor) {
    partytest::addSupplier(conn(), "甲供货商");
    const qint64 old = addSupplierContract("2024-01-01", "旧合同", "张三", "甲供货商", "旧内容");
    const qint64 may = addSupplierContract("2024-05-01", "五月合同", "李四", "甲供货商", "五月内容");
    const qint64 first = addSupplierContract(today(), "今日一", "王五", "甲供货商");
    // The handler 已离职 is not among the names the combo box offers, which is why the index is
    // expected to be -1 once this contract is loaded.
    const qint64 second = addSupplierContract(today(), "今日二", "已离职", "甲供货商", "二");
    addSupplierContract(today(), "别家的", "张三", "乙供货商");
    inSupplierWindow([&](PartyManagementWindow& w) {
        w.Edit1->setText("甲供货商");
        const db::Dataset& list = *w.DBGrid4->dataset();
        QStringList keys;
        // Column 0 holds the contract's key. Two contracts share today's date, so the larger key
        // decides between them and `second` comes before `first`.
        for (int r = 0; r < list.recordCount(); ++r) keys << list.text(r, 0);
        // newest first, one day's contracts the later first
        EXPECT_EQ(keys, QStringList({QString::number(second), QString::number(first), QString::number(may),
                                     QString::number(old)}));
        // the newest loads; a handler no longer employed selects nothing
        EXPECT_EQ(w.Panel->IsNew, 0);
        EXPECT_EQ(w.Panel->ShownId, second);
        EXPECT_EQ(w.Panel->Edit1->text(), "今日二");
        EXPECT_EQ(w.Panel->ComboBox1->currentIndex(), -1);

        // a keyboard move loads the contract under the cursor; 保存 changes that one, its date and party kept
        w.DBGrid4->setCurrentIndex(w.DBGrid4->model()->index(2, 1));
        EXPECT_EQ(w.Panel->ShownId, may);
        EXPECT_EQ(w.Panel->Memo1->toPlainText(), "五月内容");
        w.Panel->Edit1->setText(" 五月合同（改） ");
        ui.expectMessage("合同保存成功！").icon(ui::Icon::Warning);
        w.SaveContractClick();
        EXPECT_EQ(text("select [合同名称]||[签订时间]||[供货商名称] from [供货商合同] where [编号]=:bh", {{"bh", may}}),
                  "五月合同（改）2024-05-01甲供货商");
        EXPECT_EQ(w.Panel->ShownId, second);   // the list read again: the newest shown

        // a keyboard move then 删除 removes the contract shown
        w.DBGrid4->setCurrentIndex(w.DBGrid4->model()->index(3, 1));
        EXPECT_EQ(w.Panel->ShownId, old);
        ui.expectMessage("是否要删除该合同信息？").answer(ui::Answer::Ok).icon(ui::Icon::Question);
        w.BitBtn11Click();
        EXPECT_EQ(count("select count(*) from [供货商合同] where [编号]=:bh", {{"bh", old}}), 0);
        // Five contracts were written and one deleted; the remaining four include the one of 乙供货商.
        EXPECT_EQ(count("select count(*) from [供货商合同]"), 4);
        EXPECT_EQ(w.Panel->IsNew, 0);
        EXPECT_EQ(w.Panel->ShownId, may);

        // 增加 then 保存 inserts a contract dated today under the party shown
        w.BitBtn9Click();
        EXPECT_EQ(w.Panel->IsNew, 1);
        EXPECT_EQ(w.Panel->Edit2->text(), "甲供货商");
        // The checks run in a fixed order: the empty contract name is reported first, the missing
        // handler only once a name is present. Neither refusal ends the adding state, so the third
        // save inserts.
        ui.expectMessage("合同名称不能为空！").icon(ui::Icon::Error);
        w.SaveContractClick();
        w.Panel->Edit1->setText("新合同");
        ui.expectMessage("经办人不能为空！").icon(ui::Icon::Error);
        w.SaveContractClick();
        w.Panel->ComboBox1->setCurrentText("张三");
        w.Panel->Memo1->setPlainText(" 条款 ");
        ui.expectMessage("合同保存成功！");
        w.SaveContractClick();
        EXPECT_EQ(count("select count(*) from [供货商合同] where [合同名称]='新合同' and [签订时间]=:d and "
                        "[供货商名称]='甲供货商' and [经办人]='张三' and [合同内容]='条款'", {{"d", today()}}),
                  1);
        EXPECT_EQ(w.Panel->Edit1->text(), "新合同");   // the newest of today, shown

        // every contract deleted: the panel is empty and the next save inserts
        while (w.DBGrid4->dataset()->recordCount() > 0) {
            ui.expectMessage("是否要删除该合同信息？").answer(ui::Answer::Ok);
            w.BitBtn11Click();
        }
        EXPECT_EQ(w.Panel->IsNew, 1);
        EXPECT_EQ(w.Panel->Edit1->text(), "");
        w.BitBtn10Click();   // nothing to change
        w.BitBtn11Click();   // nothing to delete
        w.Panel->Edit1->setText("再签");
        w.Panel->ComboBox1->setCurrentText("李四");
        ui.expectMessage("合同保存成功！");
        w.SaveContractClick();
        EXPECT_EQ(count("select count(*) from [供货商合同] where [供货商名称]='甲供货商'"), 1);
    });
    // The loop emptied the list of 甲供货商 alone; the other supplier's contract has to survive it.
    EXPECT_EQ(count("select count(*) from [供货商合同] where [供货商名称]='乙供货商'"), 1);
}

// The panel's contract name is empty here too, yet the message asks for a party, so that check
// comes first. 修改 and 删除 have no contract under the cursor and are not expected to say anything.
TEST_F(PartyManagementTest, ContractButtonsWantAPartyFirst) {
    inSupplierWindow([&](PartyManagementWindow& w) {
        ui.expectMessage("请先选择供货商！").icon(ui::Icon::Warning);
        w.BitBtn9Click();
        ui.expectMessage("请先选择供货商！");
        w.SaveContractClick();
        w.BitBtn10Click();
        w.BitBtn11Click();
    });
    EXPECT_EQ(count("select count(*) from [供货商合同]"), 0);
}

// ---- the hand-offs

TEST_F(PartyManagementTest, TheAccountsButtonEmptiesTheSummaryAndOpensTheAccountsWindowPrepared) {
    struct Case {
        const char* name;
        QString command;
        QString table;
        QString all;
        QString caption;
    };
    const Case cases[] = {
        {"supplier", cmd::kSupplierManagement, "供货商帐务", "全部供货商", "往来帐务（供货商）"},
        {"customer", cmd::kCustomerManagement, "客户帐务", "全部客户", "往来帐务（客户）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Leaves a row in the summary table, so the count of 0 seen inside the accounts window
        // shows that the table was emptied before that window appeared.
        conn().exec(QString("insert into [%1] ([合计金额]) values(1)").arg(c.table));
        bool opened = false;
        // Registered ahead of the management window's handler although this window opens second,
        // so the test relies on handlers being matched by window type and not by order of
        // registration. `opened` proves that it ran.
        ui.onModal<AccountsWindow>([&](AccountsWindow& a) {
            opened = true;
            EXPECT_EQ(count(QString("select count(*) from [%1]").arg(c.table)), 0);
            EXPECT_EQ(a.windowTitle(), c.caption);
            EXPECT_EQ(a.PartyEdit[0]->text(), c.all);
            EXPECT_EQ(a.PageControl1->currentIndex(), 0);
            a.ExitClick();
        });
        inWindow(c.command, [&](PartyManagementWindow& w) {
            w.Edit1->setText("某方");   // the party chosen here is not passed on
            w.BitBtn3Click();
        });
        EXPECT_TRUE(opened);
    }
}

// Works through the rights in two stages: without any right the windows do not open at all; with
// the two management rights they open, but the party list and the accounts stay refused.
TEST_F(PartyManagementTest, EachRefusedRightStopsItsHandOff) {
    partytest::addRow(conn(), "insert into [操作人员] ([操作人员],[操作密码]) values('赵六','')", {});
    const auto grant = [&](const char* function) {
        conn().exec("insert into [工作人员操作权限] ([操作人员],[系统功能类别],[系统功能名称],[操作权限]) "
                    "values('赵六','日常管理',:f,1)", {{"f", function}});
    };
    app::setCurrentOperator("赵六");
    ui.expectMessage("对不起，您无权进行供应商管理！").icon(ui::Icon::Error);
    EXPECT_EQ(app::runCommand(cmd::kSupplierManagement), app::RunResult::Refused);
    ui.expectMessage("对不起，您无权进行客户综合管理！").icon(ui::Icon::Error);
    EXPECT_EQ(app::runCommand(cmd::kCustomerManagement), app::RunResult::Refused);
    // These commands do not go through inWindow, so the expectations are checked by hand before
    // the rights are granted.
    ui.verify();
    EXPECT_TRUE(ui.modals().empty());

    // The rights are added after the operator was set, so they have to be looked up when the
    // command runs.
    grant("供应商管理");
    grant("客户综合管理");
    struct Case {
        QString command, listRefusal;
    };
    for (const Case& c : {Case{cmd::kSupplierManagement, "对不起，您无权进行供货商设置！"},
                          Case{cmd::kCustomerManagement, "对不起，您无权进行客户设置！"}}) {
        inWindow(c.command, [&](PartyManagementWindow& w) {
            ui.expectMessage(c.listRefusal).icon(ui::Icon::Error);
            w.BitBtn1Click();
            // Fills both summary tables, because the right must be checked before anything is
            // emptied. On the first pass the two counts add up to 2, and clearing either table
            // would leave 1 and fail the check.
            conn().exec("insert into [供货商帐务] ([合计金额]) values(1)");
            conn().exec("insert into [客户帐务] ([合计金额]) values(1)");
            ui.expectMessage("对不起，您无权进行往来帐务操作！").icon(ui::Icon::Error);
            w.BitBtn3Click();
            EXPECT_GT(count("select count(*) from [供货商帐务]") + count("select count(*) from [客户帐务]"), 1);
        });
    }
    // Counts the dialogs over the whole test: the refused commands at the start opened none, and
    // the refused buttons added none to the two management windows.
    EXPECT_EQ(ui.modals().size(), 2u);   // the two management windows, nothing else
}

// The positive side of the refusal test: the fixture's own operator is used, so the button gets
// through to the list, which the handler closes again at once.
TEST_F(PartyManagementTest, TheInfoButtonOpensThePartyListUnderItsRight) {
    inSupplierWindow([&](PartyManagementWindow& w) {
        ui.onModal<TghsszForm>([](TghsszForm& l) { l.SpeedButton7Click(); });
        w.BitBtn1Click();
    });
}

}  // namespace
