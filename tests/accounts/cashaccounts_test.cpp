#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

#include "accounts/cashbook.h"
#include "accounts/cashmove.h"
#include "accounts/ck.h"
#include "accounts/cwzhgl.h"
#include "accounts/jk.h"
#include "accounts/qcjz.h"
#include "accounts/xjyhsz.h"
#include "accounts/yhzz.h"
#include "app/vornpreview.h"
#include "data/maintenance.h"
#include "data/money.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

namespace {

using partytest::todayText;

struct Movement {
    QString date, number, account, kind;
    double amount;
    QString handler, party, remark;
};

class CashAccountsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        partytest::addEmployee(conn(), "张三");
        partytest::addEmployee(conn(), "李四");
    }
    void TearDown() override {
        QList<QPointer<TVornPreview>> previews;
        for (QWidget* w : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(w)) previews << p;
        for (const auto& p : previews) delete p.data();
        SchemaDbTest::TearDown();
    }

    TcwzhglForm& win() { return forms::get<TcwzhglForm>(); }

    double balance(const QString& account) {
        return conn().scalar("select [累计余额] from [帐户信息] where [现金及银行]=:a", {{"a", account}}).toDouble();
    }
    int accountCount() { return partytest::count(conn(), "select count(*) from [帐户信息]"); }
    int movementCount() { return partytest::count(conn(), "select count(*) from [现金银行明细]"); }
    std::vector<Movement> movements(const QString& account) {
        std::vector<Movement> out;
        auto& q = dm().ADOQ_change;
        q.close();
        q.setSql("select * from [现金银行明细] where [科目名称]=:a order by [编号]");
        q.param("a", account).open();
        for (q.first(); !q.eof(); q.next())
            out.push_back({q.fieldText("日期"), q.fieldText("单据号"), q.fieldText("科目名称"), q.fieldText("单据类型"),
                           q.field("金额").toDouble(), q.fieldText("经办人"), q.fieldText("供货商/客户"),
                           q.fieldText("备注")});
        q.close();
        return out;
    }
    // Every account's balance is the exact sum of its movements.
    void expectBooksBalance() {
        auto& q = dm().ADOQ_change;
        q.close();
        q.setSql("select [现金及银行],[累计余额] from [帐户信息]");
        q.open();
        std::vector<std::pair<QString, double>> accounts;
        for (q.first(); !q.eof(); q.next()) accounts.emplace_back(q.fieldText("现金及银行"), q.field("累计余额").toDouble());
        q.close();
        for (const auto& [name, bal] : accounts) {
            double sum = 0;
            for (const Movement& m : movements(name)) sum = MoneyAdd(sum, m.amount);
            EXPECT_EQ(money::Decimal::fromDouble(sum), money::Decimal::fromDouble(bal)) << name.toStdString();
        }
    }

    // 期初建帐 → 增加银行 with the dialog filled and confirmed; `then` runs in the dialog afterwards
    // (a refusal leaves it open: the test cancels it there).
    void addBank(ScriptedUi& ui, const QString& name, const QString& amount, const QString& remark,
                 std::function<void(TxjyhszForm&)> then = {}) {
        ui.onModal<TqcjzForm>([](TqcjzForm& f) {
            f.BitBtn1->click();
            f.BitBtn4->click();
        });
        ui.onModal<TxjyhszForm>([=](TxjyhszForm& d) {
            d.Edit1->setText(name);
            d.CurrencyEdit1->setText(amount);
            d.Edit2->setText(remark);
            d.BitBtn1->click();
            if (then) then(d);
        });
        win().BitBtn9->click();
    }
    void addBank(const QString& name, const QString& amount, const QString& remark = {}) {
        ScriptedUi ui;
        addBank(ui, name, amount, remark);
    }

    // The opening-balance window with `name` current, running `act` in it.
    void inOpeningBalances(ScriptedUi& ui, const QString& name, std::function<void(TqcjzForm&)> act) {
        ui.onModal<TqcjzForm>([=, this](TqcjzForm& f) {
            ASSERT_TRUE(dm().ADODS_xjyhqc.locate("现金及银行", name));
            act(f);
            f.BitBtn4->click();
        });
        win().BitBtn9->click();
    }

    void chooseAccount(const QString& name) { ASSERT_TRUE(dm().ADODS_zhxx.locate("科目名称", name)); }
    static void choose(QComboBox* box, const QString& text) { box->setCurrentIndex(box->findText(text)); }

    // 出款 (7) or 进款 (8) from the current account; `after` runs in the dialog once 确定 was clicked.
    void move(ScriptedUi& ui, QPushButton* opener, const QString& account, const QString& amount,
              const QString& handler, const QString& remark = {}, std::function<void(CashMoveForm&)> after = {}) {
        chooseAccount(account);
        ui.onModal<CashMoveForm>([=](CashMoveForm& d) {
            d.CurrencyEdit1->setText(amount);
            choose(d.ComboBox2, handler);
            d.Edit1->setText(remark);
            d.BitBtn1->click();
            if (after) after(d);
        });
        opener->click();
    }
    void cashIn(const QString& account, const QString& amount) {
        ScriptedUi ui;
        move(ui, win().BitBtn8, account, amount, "张三");
    }
    void transfer(ScriptedUi& ui, const QString& from, const QString& to, const QString& amount,
                  const QString& handler, const QString& remark = {}, std::function<void(TyhzzForm&)> after = {}) {
        chooseAccount(from);
        ui.onModal<TyhzzForm>([=](TyhzzForm& d) {
            choose(d.ComboBox2, to);
            d.CurrencyEdit1->setText(amount);
            choose(d.ComboBox3, handler);
            d.Edit1->setText(remark);
            d.BitBtn1->click();
            if (after) after(d);
        });
        win().BitBtn10->click();
    }
};

// ---- accounts and their opening

TEST_F(CashAccountsTest, AnAddedAccountHasItsBalanceAndAnOpeningRowEvenForZero) {
    win().PrepareFinance();
    addBank("工商银行", "5000", " 基本户 ");
    addBank("建设银行", "", "");
    EXPECT_EQ(balance("工商银行"), 5000);
    EXPECT_EQ(conn().scalar("select [备注] from [帐户信息] where [现金及银行]='工商银行'").toString(), "基本户");
    const auto rows = movements("工商银行");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].date, todayText());
    EXPECT_EQ(rows[0].kind, "期初金额");
    EXPECT_EQ(rows[0].amount, 5000);
    EXPECT_EQ(rows[0].number, "");
    EXPECT_EQ(rows[0].handler, "");
    EXPECT_EQ(rows[0].party, "");
    EXPECT_EQ(rows[0].remark, "基本户");
    const auto zero = movements("建设银行");
    ASSERT_EQ(zero.size(), 1u);
    EXPECT_EQ(zero[0].kind, "期初金额");
    EXPECT_EQ(zero[0].amount, 0);
    // the finance window's list follows each save
    EXPECT_EQ(dm().ADODS_zhxx.recordCount(), 3);
    EXPECT_EQ(win().DBGrid3->dataset(), &dm().ADODS_zhxx);
    expectBooksBalance();
}

TEST_F(CashAccountsTest, TheAccountDialogRefusesAnEmptyOrTakenNameAndWritesNothing) {
    win().PrepareFinance();
    addBank("工商银行", "5000", "基本户");
    struct Case {
        const char* name;
        const char* text;
    };
    for (const Case& c : {Case{"   ", "银行名称不能为空！"}, Case{" 工商银行 ", "银行名称不能重复！"},
                          Case{"现金", "银行名称不能重复！"}}) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        ui.expectMessage(c.text).icon(ui::Icon::Error).title("提示信息");
        addBank(ui, c.name, "100", "", [](TxjyhszForm& d) {
            EXPECT_TRUE(d.isVisible());
            d.BitBtn2->click();
        });
    }
    EXPECT_EQ(accountCount(), 2);
    EXPECT_EQ(movementCount(), 2);
}

TEST_F(CashAccountsTest, AChangeMovesBalanceAndOpeningRowTogetherUntilTheFirstMovement) {
    win().PrepareFinance();
    addBank("工商银行", "5000", "基本户");
    {
        ScriptedUi ui;
        ui.onModal<TxjyhszForm>([](TxjyhszForm& d) {
            EXPECT_EQ(d.IsNew, 0);
            EXPECT_TRUE(d.Edit1->isReadOnly());
            EXPECT_EQ(d.Edit1->text(), "工商银行");
            EXPECT_EQ(d.CurrencyEdit1->value(), 5000);
            d.CurrencyEdit1->setText("6000");
            d.Edit2->setText("一般户");
            d.BitBtn1->click();
        });
        inOpeningBalances(ui, "工商银行", [](TqcjzForm& f) { f.BitBtn2->click(); });
    }
    EXPECT_EQ(balance("工商银行"), 6000);
    auto rows = movements("工商银行");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].amount, 6000);
    EXPECT_EQ(rows[0].remark, "基本户");   // the opening row keeps its date and remark
    EXPECT_EQ(conn().scalar("select [备注] from [帐户信息] where [现金及银行]='工商银行'").toString(), "一般户");

    cashIn("工商银行", "100");
    {
        ScriptedUi ui;
        ui.expectMessage("该银行帐户已有业务发生，不能修改！").icon(ui::Icon::Warning);
        inOpeningBalances(ui, "工商银行", [](TqcjzForm& f) { f.BitBtn2->click(); });
        EXPECT_EQ(ui.modals().size(), 1u);   // no account dialog
    }
    EXPECT_EQ(balance("工商银行"), 6100);
    expectBooksBalance();
}

TEST_F(CashAccountsTest, DeletingRefusesCashAndBusyAccountsAndRemovesAnUntouchedOneAfterConfirmation) {
    win().PrepareFinance();
    addBank("工商银行", "5000", "");
    addBank("建设银行", "300", "");
    cashIn("建设银行", "1");
    {
        ScriptedUi ui;
        ui.expectMessage("“现金”不能被删除！").icon(ui::Icon::Warning);
        ui.expectMessage("该银行帐户已有业务发生，不能删除！").icon(ui::Icon::Warning);
        ui.expectMessage("是否要删除该银行帐户？").icon(ui::Icon::Question).buttons(ui::Buttons::OkCancel)
            .answer(ui::Answer::Cancel);
        inOpeningBalances(ui, "现金", [](TqcjzForm& f) { f.BitBtn3->click(); });
        inOpeningBalances(ui, "建设银行", [](TqcjzForm& f) { f.BitBtn3->click(); });
        inOpeningBalances(ui, "工商银行", [](TqcjzForm& f) { f.BitBtn3->click(); });
    }
    EXPECT_EQ(accountCount(), 3);
    {
        ScriptedUi ui;
        ui.expectMessage("是否要删除该银行帐户？").answer(ui::Answer::Ok);
        inOpeningBalances(ui, "工商银行", [this](TqcjzForm& f) {
            f.BitBtn3->click();
            EXPECT_EQ(dm().ADODS_xjyhqc.recordCount(), 2);   // the list follows
        });
    }
    EXPECT_EQ(accountCount(), 2);
    EXPECT_TRUE(movements("工商银行").empty());
    EXPECT_EQ(dm().ADODS_zhxx.recordCount(), 2);
    expectBooksBalance();
}

// The cleanup empties the movements and keeps the balances: what an account holds then is explained by no
// row, so neither a change nor a deletion may make it vanish.
TEST_F(CashAccountsTest, AfterTheCleanupAnAccountHoldingMoneyCanNeitherBeChangedNorDeleted) {
    win().PrepareFinance();
    addBank("工商银行", "5000", "");
    addBank("建设银行", "0", "");
    data::cleanupDocuments(conn());
    win().RefreshAccountList();
    {
        ScriptedUi ui;
        // the refusals say why: no movement is left, but the balance stayed
        ui.expectMessage("该银行帐户的明细已被数据清理，期初金额不能再修改！").icon(ui::Icon::Warning);
        ui.expectMessage("该银行帐户的明细已被数据清理，帐户尚有余额，不能删除！").icon(ui::Icon::Warning);
        ui.expectMessage("该银行帐户的明细已被数据清理，期初金额不能再修改！").icon(ui::Icon::Warning);
        inOpeningBalances(ui, "工商银行", [](TqcjzForm& f) {
            f.BitBtn2->click();
            f.BitBtn3->click();
        });
        // no opening row to carry a new amount
        inOpeningBalances(ui, "建设银行", [](TqcjzForm& f) { f.BitBtn2->click(); });
    }
    EXPECT_EQ(balance("工商银行"), 5000);
    {
        // an empty account loses nothing with it
        ScriptedUi ui;
        ui.expectMessage("是否要删除该银行帐户？").answer(ui::Answer::Ok);
        inOpeningBalances(ui, "建设银行", [](TqcjzForm& f) { f.BitBtn3->click(); });
    }
    EXPECT_EQ(accountCount(), 2);
}

// ---- money out, in and across

TEST_F(CashAccountsTest, CashOutMayTakeTheBalanceBelowZeroAndCashInAddsEachAsOneSignedRow) {
    win().PrepareFinance();
    addBank("工商银行", "100", "");
    {
        ScriptedUi ui;
        move(ui, win().BitBtn7, "工商银行", "300", "张三", " 借款 ");
        move(ui, win().BitBtn8, "工商银行", "0.35", "李四", "还款");
        EXPECT_EQ(ui.modals().size(), 2u);
        EXPECT_EQ(ui.modals()[0].title, "出款");
        EXPECT_EQ(ui.modals()[1].title, "进款");
    }
    EXPECT_EQ(balance("工商银行"), -199.65);
    const auto rows = movements("工商银行");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].kind, "现金银行付款");
    EXPECT_EQ(rows[1].amount, -300);
    EXPECT_EQ(rows[1].handler, "张三");
    EXPECT_EQ(rows[1].remark, "借款");
    EXPECT_EQ(rows[1].date, todayText());
    EXPECT_EQ(rows[1].number, "");
    EXPECT_EQ(rows[1].party, "");
    EXPECT_EQ(rows[2].kind, "现金银行收款");
    EXPECT_EQ(rows[2].amount, 0.35);
    // the list shows the new balance
    chooseAccount("工商银行");
    EXPECT_EQ(dm().ADODS_zhxx.field("累计余额").toDouble(), -199.65);
    expectBooksBalance();
}

TEST_F(CashAccountsTest, TheOpenersPrepareTheDialogsFromTheCurrentAccount) {
    win().PrepareFinance();
    addBank("工商银行", "100", "");
    chooseAccount("工商银行");
    ScriptedUi ui;
    ui.onModal<TckForm>([](TckForm& d) {
        EXPECT_EQ(d.ComboBox1->currentText(), "工商银行");
        EXPECT_EQ(d.ComboBox1->count(), 2);
        EXPECT_EQ(d.ComboBox2->count(), 2);
        EXPECT_EQ(d.ComboBox2->currentIndex(), -1);
        EXPECT_EQ(d.CurrencyEdit1->value(), 0);
        EXPECT_EQ(d.Label5->text(), "（出款：如借款、转款等款项支出的项目）");
        d.BitBtn2->click();
    });
    ui.onModal<TyhzzForm>([](TyhzzForm& d) {
        EXPECT_EQ(d.ComboBox1->currentText(), "工商银行");
        EXPECT_EQ(d.ComboBox2->currentText(), "现金");
        EXPECT_EQ(d.ComboBox3->currentIndex(), -1);
        d.BitBtn2->click();
    });
    win().BitBtn7->click();
    win().BitBtn10->click();
    EXPECT_EQ(movementCount(), 2);
}

// The refusals of the three money dialogs, each leaving the dialog open and nothing written.
TEST_F(CashAccountsTest, TheMoneyDialogsRefuseZeroNegativeAndNoHandler) {
    win().PrepareFinance();
    addBank("工商银行", "100", "");
    struct Case {
        const char* amount;
        const char* handler;
        const char* text;
        ui::Icon icon;
    };
    const Case cases[] = {
        {"", "张三", "金额不能为零！", ui::Icon::Error},
        {"0", "张三", "金额不能为零！", ui::Icon::Error},
        {"-50", "张三", "%1不能为负数！", ui::Icon::Error},
        {"50", "", "请选择经办人！", ui::Icon::Warning},
    };
    const struct {
        QPushButton* opener;
        const char* caption;
    } dialogs[] = {{win().BitBtn7, "出款金额"}, {win().BitBtn8, "进款金额"}, {win().BitBtn10, "转帐金额"}};
    for (const auto& dlg : dialogs)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(dlg.caption) + " " + c.amount + " " + c.handler);
            ScriptedUi ui;
            QString text = QString::fromUtf8(c.text);
            text.replace("%1", QString::fromUtf8(dlg.caption));
            ui.expectMessage(text).icon(c.icon).title("提示信息");
            auto stays = [](QDialog& d, QPushButton* cancel) {
                EXPECT_TRUE(d.isVisible());
                cancel->click();
            };
            if (dlg.opener == win().BitBtn10)
                transfer(ui, "工商银行", "现金", c.amount, c.handler, {}, [&](TyhzzForm& d) { stays(d, d.BitBtn2); });
            else
                move(ui, dlg.opener, "工商银行", c.amount, c.handler, {}, [&](CashMoveForm& d) { stays(d, d.BitBtn2); });
        }
    EXPECT_EQ(movementCount(), 2);
    EXPECT_EQ(balance("工商银行"), 100);
    EXPECT_EQ(balance("现金"), 0);
}

TEST_F(CashAccountsTest, ATransferOfExactlyTheBalancePassesAndOneCentMoreIsRefused) {
    win().PrepareFinance();
    addBank("工商银行", "5000", "");
    cashIn("工商银行", "0.1");
    cashIn("工商银行", "0.2");   // 5000.3 exactly, as typed
    {
        ScriptedUi ui;
        ui.expectMessage("转出的金额不能大于出款帐户中的余额！").icon(ui::Icon::Warning);
        transfer(ui, "工商银行", "现金", "5000.31", "李四", {}, [](TyhzzForm& d) {
            d.BitBtn2->click();
        });
    }
    EXPECT_EQ(balance("工商银行"), 5000.3);
    {
        ScriptedUi ui;
        transfer(ui, "工商银行", "现金", "5000.30", "李四", " 存现 ");
    }
    EXPECT_EQ(balance("工商银行"), 0);
    EXPECT_EQ(balance("现金"), 5000.3);
    const auto out = movements("工商银行").back();
    const auto in = movements("现金").back();
    EXPECT_EQ(out.kind, "现金银行转帐出款");
    EXPECT_EQ(in.kind, "现金银行转帐入款");
    EXPECT_EQ(out.amount, -5000.3);
    EXPECT_EQ(in.amount, 5000.3);
    for (const Movement& m : {out, in}) {
        EXPECT_EQ(m.date, todayText());
        EXPECT_EQ(m.handler, "李四");
        EXPECT_EQ(m.remark, "存现");
        EXPECT_EQ(m.number, "");
    }
    expectBooksBalance();
}

TEST_F(CashAccountsTest, ATransferToTheSameAccountWritesBothRowsAndLeavesTheBalance) {
    win().PrepareFinance();
    addBank("工商银行", "80", "");
    ScriptedUi ui;
    transfer(ui, "工商银行", "工商银行", "80", "张三");
    EXPECT_EQ(balance("工商银行"), 80);
    const auto rows = movements("工商银行");
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(rows[1].amount, -80);
    EXPECT_EQ(rows[2].amount, 80);
    expectBooksBalance();
}

// A transfer is one transaction: the engine refusing its incoming row takes the outgoing row and the
// source's balance back with it.
TEST_F(CashAccountsTest, ARefusedIncomingRowLeavesBothAccountsAsTheyWere) {
    win().PrepareFinance();
    addBank("工商银行", "500", "");
    conn().exec("create trigger refuse_in before insert on [现金银行明细] when new.[单据类型]='现金银行转帐入款' "
                "begin select raise(abort, '入款被拒绝'); end");
    {
        ScriptedUi ui;
        ui.expectMessageContaining("入款被拒绝").icon(ui::Icon::Error);
        transfer(ui, "工商银行", "现金", "200", "张三", {}, [](TyhzzForm& d) {
            EXPECT_TRUE(d.isVisible());   // the dialog stays for another try
            d.BitBtn2->click();
        });
    }
    EXPECT_EQ(balance("工商银行"), 500);
    EXPECT_EQ(balance("现金"), 0);
    EXPECT_EQ(movementCount(), 2);
    expectBooksBalance();
}

TEST_F(CashAccountsTest, ExceedsBalanceComparesTheTypedMoney) {
    struct Case {
        double amount, balance;
        bool exceeds;
    };
    for (const Case& c : {Case{0.3, 0.1 + 0.2, false}, Case{100, 100, false}, Case{100.01, 100, true},
                          Case{5, -1, true}, Case{99.99, 100, false}}) {
        SCOPED_TRACE(c.amount);
        EXPECT_EQ(ExceedsBalance(c.amount, c.balance), c.exceeds);
    }
}

}  // namespace
