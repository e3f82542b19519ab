/*
 * Drives the payment dialog against a test database and checks what it proposes, what a save
 * writes and what a refused save leaves alone. Tests that open the dialog queue their modal
 * handler and expected messages in a ScriptedUi beforehand, because OpenPaymentDialog runs them
 * while it is open. Side 1 pays a supplier and side 2 takes money from a customer, which decides
 * the balance, the number table and the GF or KF prefix. Results are read back through SQL, or
 * from the captured previews for the printed slip.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <optional>

#include "accounts/wffk.h"
#include "accounts/wffkreport.h"
#include "accountsrows.h"
#include "app/checkright.h"
#include "app/openers.h"
#include "app/session.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/spjbxx.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// Expected word for word, blank line included, so a change to the dialog's wording has to be
// repeated here.
const QString kConfirm = QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");

// Gives each test the same starting books: 400 owed to one supplier, -30 for a supplier who owes
// the firm, and 200 receivable from a customer. The expected balances below are worked out from
// these figures.
class PaymentTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
        partytest::addSupplier(conn(), "甲供货商", "", "010-1", 400, "北京");
        partytest::addSupplier(conn(), "欠我供货商", "", "", -30);
        partytest::addCustomer(conn(), "甲客户", "", "020-2", 200, "广州");
        // The one employee added here, so index 0 of ComboBox2 means 张三 wherever a test picks a
        // handler.
        partytest::addEmployee(conn(), "张三");
        // The order counts: pay() picks a method by index, and the tests expect 0 to be 现金 and 1
        // to be 转帐.
        conn().exec("insert into [付款方式] ([付款方式]) values('现金')");
        conn().exec("insert into [付款方式] ([付款方式]) values('转帐')");
        // The firm's own name and phone, which the slip prints as payer or payee depending on the
        // side.
        conn().exec("update [用户信息] set [用户名称]='本公司',[联系电话]='123',[联系地址]='本地'");
    }
    void TearDown() override {
        // Previews and the current operator live outside the fixture, so both are cleared before
        // the base class takes its own set-up down.
        accountsrows::closePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    double value(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toDouble(); }
    int count(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toInt(); }
    double cash() { return value("select [累计余额] from [帐户信息] where [现金及银行]='现金'"); }
    double payable(const QString& s) { return value("select [我方应付金额] from [供货商] where [供货商名称]=:n", {{"n", s}}); }
    double receivable(const QString& s) { return value("select [我方应收金额] from [客户] where [客户名称]=:n", {{"n", s}}); }
    int documents() { return count("select count(*) from [单据汇总]"); }
    // Adds up both number tables, so a result of 0 shows that neither side has used a number.
    int numberRows() { return count("select (select count(*) from [供货商付款单号])+(select count(*) from [客户付款单号])"); }
    int cashRows() { return count("select count(*) from [现金银行明细]"); }

    // Every case starts from the same books.
    void resetBooks() {
        // The balances are set back by hand below, since deleting documents with plain SQL does
        // not undo what a save added to them.
        for (const char* t : {"单据汇总", "供货商付款单号", "客户付款单号", "现金银行明细"})
            conn().exec(QStringLiteral("delete from [%1]").arg(QString::fromUtf8(t)));
        conn().exec("update [供货商] set [我方应付金额]=400 where [供货商名称]='甲供货商'");
        conn().exec("update [客户] set [我方应收金额]=200 where [客户名称]='甲客户'");
        conn().exec("update [帐户信息] set [累计余额]=0 where [现金及银行]='现金'");
    }

    // The dialog filled and 确定 pressed, the confirmation answered OK.
    void pay(int side, const QString& party, double amount, const QString& date = {}, int method = 0) {
        ScriptedUi ui;
        ui.expectMessage(kConfirm).icon(ui::Icon::Question).answer(ui::Answer::Ok);
        ui.onModal<TwffkForm>([&](TwffkForm& d) {
            d.CurrencyEdit1->setValue(amount);
            // An empty date keeps the one the dialog proposed, which is today.
            if (!date.isEmpty()) d.DateEdit1->setDateText(date);
            d.ComboBox1->setCurrentIndex(method);
            d.ComboBox2->setCurrentIndex(0);
            // The spaces are deliberate: the saved remark is expected as 备注, without them.
            d.Edit1->setText(" 备注 ");
            d.BitBtn2Click();
        });
        OpenPaymentDialog(side, party);
    }
};

// Three supplier cases in a row expect number 1, which also shows that a cancelled dialog uses up
// no number. A party that is not in the table is proposed with a balance of 0 instead of an error.
TEST_F(PaymentTest, TheHandOverProposesThePartysWholeBalanceAndTodaysNextNumber) {
    struct Case {
        int side;
        QString party, caption, partyLabel, balance, number;
        double amount;
    } cases[] = {
        {1, "甲供货商", "付款单（供货商）", "供货商名称：", "400.00元", partytest::todayNumber("GF", 1), 400},
        {1, "欠我供货商", "付款单（供货商）", "供货商名称：", "-30.00元", partytest::todayNumber("GF", 1), -30},
        {1, "已删除的供货商", "付款单（供货商）", "供货商名称：", "0.00元", partytest::todayNumber("GF", 1), 0},
        {2, "甲客户", "付款单（客户）", "  客户名称：", "200.00元", partytest::todayNumber("KF", 1), 200},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.onModal<TwffkForm>([&](TwffkForm& d) {
            EXPECT_EQ(d.windowTitle(), c.caption);
            EXPECT_EQ(d.PaymentSide, c.side);
            EXPECT_EQ(d.Label2->text(), c.partyLabel);
            EXPECT_EQ(d.Label9->text(), c.party);
            EXPECT_EQ(d.Label10->text(), c.balance);
            EXPECT_EQ(d.Label11->text(), c.number);
            EXPECT_DOUBLE_EQ(d.CurrencyEdit1->value(), c.amount);
            EXPECT_EQ(d.DateEdit1->date(), QDate::currentDate());
            EXPECT_EQ(d.ComboBox1->currentText(), "现金");
            EXPECT_EQ(d.ComboBox2->currentIndex(), -1);
            EXPECT_EQ(d.Edit1->text(), "");
            // Left behind on purpose: the next case expects an empty remark, so text from a
            // cancelled dialog must not survive into the next opening.
            d.Edit1->setText("上次的");
            d.BitBtn3Click();
        });
        OpenPaymentDialog(c.side, c.party);
    }
    EXPECT_EQ(documents(), 0);
}

// Runs one save per case and compares every table it touches. Paying 150 against 400 leaves 250
// payable and a cash row of -150; receiving 80 against 200 leaves 120 receivable and a cash row of
// +80. Paying 500 against 400 is accepted and turns the balance to -100.
TEST_F(PaymentTest, ASaveWritesTheDocumentItsNumberTheBalanceAndTheCashRowTogether) {
    const QString today = partytest::todayText();
    struct Case {
        const char* what;
        int side;
        QString party;
        double amount;
        QString date;
        bool openingFirst;   // the party's opening balance took today's first number
        QString number;
        double balance;      // the party's afterwards
        // Signed as the cash account sees it, negative for money paid out. Empty means that no
        // cash row may be written, as for amount 0, although the document and its number still
        // are.
        std::optional<double> cashRow;
    } cases[] = {
        {"150 against 400", 1, "甲供货商", 150, {}, false, partytest::todayNumber("GF", 1), 250, -150},
        {"80 received", 2, "甲客户", 80, {}, false, partytest::todayNumber("KF", 1), 120, 80},
        {"amount 0", 1, "甲供货商", 0, {}, false, partytest::todayNumber("GF", 1), 400, std::nullopt},
        {"above the balance", 1, "甲供货商", 500, {}, false, partytest::todayNumber("GF", 1), -100, -500},
        {"another date", 1, "甲供货商", 10, "2024-05-06", false, "GF2405060001", 390, -10},
        {"after an opening balance", 2, "甲客户", 5, {}, true, partytest::todayNumber("KF", 2), 195, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The cases share one database, so without this the second case would start from the first
        // one's balance and find two documents.
        resetBooks();
        const QString table = c.side == 1 ? "供货商付款单号" : "客户付款单号";
        // Takes today's first number without a document, so the save has to go on to number 2.
        // This shows that numbering looks at the number table and not at the documents.
        if (c.openingFirst)
            conn().exec(QStringLiteral("insert into [%1] ([开单日期],[单据号]) values(:d,:n)").arg(table),
                        {{"d", today}, {"n", partytest::todayNumber(c.side == 1 ? "GF" : "KF", 1)}});
        const double cashBefore = cash();
        pay(c.side, c.party, c.amount, c.date, 1);

        const QString date = c.date.isEmpty() ? today : c.date;
        ASSERT_EQ(count("select count(*) from [单据汇总]"), 1);
        const auto h = ReadTradeHeader(conn(), c.number);
        EXPECT_EQ(h.date, date);
        EXPECT_EQ(h.state, "已审核");
        EXPECT_EQ(h.party, c.party);
        EXPECT_EQ(h.warehouse, "");
        // A payment has nothing due, so the debt is the negative of the amount on both sides: 150
        // paid gives -150, and 80 received gives -80.
        EXPECT_EQ(h.due, 0);
        EXPECT_EQ(h.paid, c.amount);
        EXPECT_EQ(h.debt, -c.amount);
        EXPECT_EQ(h.discount, 0);
        EXPECT_EQ(h.handler, "张三");
        EXPECT_EQ(h.operatorName, "超级用户");
        EXPECT_EQ(h.originalNumber, "");
        EXPECT_EQ(h.remark, "备注");
        EXPECT_FALSE(h.returned);
        // The dialog was set to 转帐, yet that choice shows up in the description alone; the other
        // three type fields stay 现金.
        EXPECT_EQ(h.businessType, "现金");
        EXPECT_EQ(h.description, "转帐");
        EXPECT_EQ(h.salesType, "现金");
        EXPECT_EQ(h.paperType, "现金");
        EXPECT_EQ(h.partyObject, c.side);
        EXPECT_EQ(count(QStringLiteral("select count(*) from [%1] where [单据号]=:n and [开单日期]=:d").arg(table),
                        {{"n", c.number}, {"d", date}}),
                  1);
        EXPECT_EQ(count("select count(*) from [单据明细]"), 0);
        EXPECT_DOUBLE_EQ(c.side == 1 ? payable(c.party) : receivable(c.party), c.balance);
        if (c.cashRow) {
            EXPECT_EQ(count("select count(*) from [现金银行明细] where [日期]=:d and [单据号]=:n and [科目名称]='现金' "
                            "and [单据类型]=:k and [金额]=:a and [经办人]='张三' and [供货商/客户]=:p and [备注]='备注'",
                            {{"d", date}, {"n", c.number}, {"k", c.side == 1 ? "付款单付款" : "收款单收款"},
                             {"a", *c.cashRow}, {"p", c.party}}),
                      1);
            EXPECT_DOUBLE_EQ(cash(), cashBefore + *c.cashRow);
        } else {
            EXPECT_EQ(cashRows(), 0);
            EXPECT_DOUBLE_EQ(cash(), cashBefore);
        }
    }
}

// The label shows a number when the date changes, but it is not reserved. Another row takes
// GF2405060001 while the dialog is open, so the save must end up with GF2405060002 instead of a
// duplicate.
TEST_F(PaymentTest, TheNumberFollowsTheDateAndIsTakenAgainAtSave) {
    ScriptedUi ui;
    ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
    ui.onModal<TwffkForm>([&](TwffkForm& d) {
        d.DateEdit1->setDateText("2024-05-06");
        EXPECT_EQ(d.Label11->text(), "GF2405060001");
        // someone else takes that number meanwhile
        conn().exec("insert into [供货商付款单号] ([开单日期],[单据号]) values('2024-05-06','GF2405060001')");
        d.ComboBox2->setCurrentIndex(0);
        d.CurrencyEdit1->setValue(1);
        d.BitBtn2Click();
    });
    OpenPaymentDialog(1, "甲供货商");
    EXPECT_EQ(count("select count(*) from [单据汇总] where [单据号]='GF2405060002'"), 1);
}

TEST_F(PaymentTest, RefusedOrFailedSavesWriteNothingAndKeepTheDialogOpen) {
    const int cashRowsBefore = cashRows();
    // Makes the database refuse the cash row, so a save that gets that far fails part-way. The
    // zero counts below then prove that the document, number and balance were rolled back with it.
    conn().exec("create trigger [拒绝现金] before insert on [现金银行明细] begin select raise(abort, '现金行被拒绝'); end");
    struct Case {
        const char* what;
        QString party;
        bool handler;
        ui::Answer confirm;
        QString message;   // contained in the one message after the confirmation (or instead of it)
    } cases[] = {
        {"no handler", "甲供货商", false, ui::Answer::Ok, "经办人不能为空！"},
        {"cancelled", "甲供货商", true, ui::Answer::Cancel, {}},
        {"cash row refused", "甲供货商", true, ui::Answer::Ok, "现金行被拒绝"},
        {"party gone", "已删除的供货商", true, ui::Answer::Ok, "供货商“已删除的供货商”不存在"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScriptedUi ui;
        // Without a handler the save is refused before the question is asked, so no confirmation
        // is queued for that case.
        if (c.handler) ui.expectMessage(kConfirm).answer(c.confirm);
        if (!c.message.isEmpty()) ui.expectMessageContaining(c.message).icon(ui::Icon::Error);
        bool stillOpen = false;
        ui.onModal<TwffkForm>([&](TwffkForm& d) {
            d.CurrencyEdit1->setValue(150);
            d.ComboBox2->setCurrentIndex(c.handler ? 0 : -1);
            d.BitBtn2Click();
            // Read before the dialog is cancelled on the next line, as it would be closed by then
            // in any case.
            stillOpen = d.isVisible();
            d.BitBtn3Click();
        });
        OpenPaymentDialog(1, c.party);
        EXPECT_TRUE(stillOpen);
        EXPECT_EQ(documents(), 0);
        EXPECT_EQ(numberRows(), 0);
        EXPECT_EQ(cashRows(), cashRowsBefore);
        EXPECT_DOUBLE_EQ(payable("甲供货商"), 400);
        EXPECT_DOUBLE_EQ(cash(), 0);
    }
}

// The two sides swap payer and payee: the firm pays a supplier, while a customer pays the firm.
// Nothing is saved, so both slips carry the first number of the chosen date.
TEST_F(PaymentTest, TheSlipPrintsTheFirmAsPayerOfASupplierAndAsPayeeOfACustomer) {
    struct Case {
        int side;
        QString party;
        QString payer, payerPhone, payee, payeePhone;
    } cases[] = {
        {1, "甲供货商", "本公司", "123", "甲供货商", "010-1"},
        {2, "甲客户", "甲客户", "020-2", "本公司", "123"},
    };
    for (const Case& c : cases) {
        ScriptedUi ui;
        ui.onModal<TwffkForm>([&](TwffkForm& d) {
            d.DateEdit1->setDateText("2024-05-06");
            d.CurrencyEdit1->setValue(150);
            d.ComboBox2->setCurrentIndex(0);
            d.BitBtn1Click();
            d.BitBtn3Click();
        });
        OpenPaymentDialog(c.side, c.party);
        EXPECT_EQ(documents(), 0);   // printing saves nothing
        // Takes the previews out, so the second case again finds exactly one document.
        const auto docs = partytest::takePreviews();
        ASSERT_EQ(docs.size(), 1u);
        ASSERT_EQ(docs[0].pages.size(), 1u);
        const report::Page& p = docs[0].pages[0];
        // value(0) yields an empty text when the label is not on the page, so a missing label
        // fails the comparison instead of reading past the end.
        auto one = [&](const char* n) { return p.textsOf(QString::fromUtf8(n)).value(0); };
        EXPECT_EQ(one("QRLabel1"), "付  款  单");
        EXPECT_EQ(one("QRLabel2"), "开票日期：2024年05月06日");
        EXPECT_EQ(one("QRLabel3"), "单号：" + QString(c.side == 1 ? "GF" : "KF") + "2405060001    ");
        EXPECT_EQ(one("QRLabel4"), c.payer);
        EXPECT_EQ(one("QRLabel5"), c.payerPhone);
        EXPECT_EQ(one("QRLabel7"), c.payee);
        EXPECT_EQ(one("QRLabel8"), c.payeePhone);
        EXPECT_EQ(one("QRLabel10"), "壹佰伍拾元整");
        EXPECT_EQ(one("QRLabel11"), "150.00");
        EXPECT_EQ(one("QRLabel12"), "现金");
        EXPECT_EQ(one("QRLabel14"), "张三");
        EXPECT_EQ(one("QRLabel15"), "超级用户");
        for (const char* t : {"付\n款\n人", "收\n款\n人", "全称", "联系电话", "联系地址", "付款金额"})
            EXPECT_TRUE(p.hasText(QString::fromUtf8(t))) << t;
    }
    EXPECT_EQ(forms::get<TwffkreportForm>().QuickRep1.paper().sheetMm, QSizeF(210, 90));
}

// Delivers the closing notice of the method list straight to the dialog, without opening either
// window. With the two seeded methods, adding 支票 makes three entries, which proves the list was
// read again.
TEST_F(PaymentTest, TheMethodListReloadsTheDialogsMethodsAndSelectsTheChosenOne) {
    auto& d = forms::get<TwffkForm>();
    conn().exec("insert into [付款方式] ([付款方式]) values('支票')");
    EXPECT_TRUE(BasicListTargets().deliver(kPaymentMethodList, BasicListClosing{kPaymentMethodList, "支票", true}));
    EXPECT_EQ(d.ComboBox1->count(), 3);
    EXPECT_EQ(d.ComboBox1->currentText(), "支票");
    // The same notice with the last flag false must clear the selection, even though 支票 is still
    // in the list.
    EXPECT_TRUE(BasicListTargets().deliver(kPaymentMethodList, BasicListClosing{kPaymentMethodList, "支票", false}));
    EXPECT_EQ(d.ComboBox1->currentIndex(), -1);
}

}  // namespace
