/*
 * Takes payments to suppliers and from customers through saving, printing and deleting, and
 * compares party balance, cash balance and cash rows at each stage. Nearly everything hangs on the
 * number side, 1 for suppliers and 2 for customers, which picks the table, the window and the sign
 * of the cash movement. A test first gives a party its opening debt, then makes a payment in the
 * dialog or writes a document directly, and finds it by number in a freshly loaded accounts
 * window. The remaining tests cover the entry checks of the method list and of the payment dialog.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>

#include "accounts/accountswindow.h"
#include "accounts/paintrowbydoctype.h"
#include "accounts/wffk.h"
#include "accountsrows.h"
#include "app/checkright.h"
#include "app/openers.h"
#include "app/session.h"
#include "bookscheck.h"
#include "data/tradedoc.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/spjbxx.h"
#include "master/spjbxxs.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

// A payment is told from an opening balance by what it is, whatever its method is called: the names the
// accounts lists read as kinds post, print and delete as any payment, and the method list refuses them.
namespace {

const QString kConfirm = QStringLiteral("单据保存后不能再修改，是否确认保存！\n\n管理员可以在往来帐目中整单删除错误的单据！");
// SetUp inserts these straight into the table, because the method dialog refuses them. The order
// matters to the method list test, which expects one refusal message for each name in turn.
const QStringList kReservedNames = {"期初应付", "期初应收", "进货支付", "退货返还", "销售付款", "退货支出"};

class PaymentKindsTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
        partytest::addEmployee(conn(), "张三");
        // The balance and the opening cash row of 现金 are both set to 1000, so the account and its
        // rows agree before a test posts anything.
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        conn().exec("update [现金银行明细] set [金额]=1000 where [科目名称]='现金' and [单据类型]='期初金额'");
        // the names an older file may already hold, and an ordinary one
        for (const QString& m : kReservedNames + QStringList{"转帐"})
            conn().exec("insert into [付款方式] ([付款方式]) values(:m)", {{"m", m}});
    }
    void TearDown() override {
        accountsrows::closePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    double value(const QString& sql, const db::Params& p = {}) { return conn().scalar(sql, p).toDouble(); }
    double cash() { return value("select [累计余额] from [帐户信息] where [现金及银行]='现金'"); }
    // What we owe a supplier or what a customer owes us; a payment lowers either one, so both
    // sides expect the same figures.
    double balance(int side, const QString& party) {
        return side == 1 ? value("select [我方应付金额] from [供货商] where [供货商名称]=:n", {{"n", party}})
                         : value("select [我方应收金额] from [客户] where [客户名称]=:n", {{"n", party}});
    }
    int cashRows(const QString& number) {
        return conn().scalar("select count(*) from [现金银行明细] where [单据号]=:n", {{"n", number}}).toInt();
    }

    // A party owing (or owed) 400, with its opening document as the party window writes it.
    void addParty(int side, const QString& name) {
        // The balance is set here because saving an opening document does not add to it. The 250
        // expected after a payment of 150 shows this: had the save added its own 400, it would be
        // 650.
        if (side == 1)
            partytest::addSupplier(conn(), name, {}, {}, 400);
        else
            partytest::addCustomer(conn(), name, {}, {}, 400);
        TradeHeader h = makeTradeHeader(side == 1 ? TradeKind::OpeningPayable : TradeKind::OpeningReceivable);
        h.date = partytest::todayText();
        h.party = name;
        h.due = h.debt = 400;
        h.operatorName = "超级用户";
        SaveTradeDocument(conn(), h, {});
    }

    // Returns the shared form, reloaded for yesterday through today, so documents saved since the
    // last call are in its list. The cast gives both branches of the conditional a common base
    // type, as the two forms are different classes.
    static AccountsWindow& windowFor(int side) {
        AccountsWindow& w = side == 1 ? static_cast<AccountsWindow&>(forms::get<TwlzwghsForm>()) : forms::get<TwlzwkhForm>();
        w.Prepare();
        w.FromDate[0]->setDate(QDate::currentDate().addDays(-1));
        w.ToDate[0]->setDate(QDate::currentDate());
        w.BitBtn1Click();
        return w;
    }

    // 150 paid (received) through the dialog with `method`; the number it was saved under.
    QString pay(int side, const QString& party, const QString& method) {
        QString number;
        ScriptedUi ui;
        ui.expectMessage(kConfirm).answer(ui::Answer::Ok);
        ui.onModal<TwffkForm>([&](TwffkForm& d) {
            d.CurrencyEdit1->setValue(150);
            // findText gives -1 for a method that is not listed, which would leave the box without
            // a choice; hence the names must be in the table before the dialog opens.
            d.ComboBox1->setCurrentIndex(d.ComboBox1->findText(method));
            d.ComboBox2->setCurrentIndex(0);
            d.BitBtn2Click();
        });
        OpenPaymentDialog(side, party);
        ui.verify();
        return conn()
            .scalar("select [单据号] from [单据汇总] where [客户名称]=:p and [业务类型]='现金' and [实付金额]=150",
                    {{"p", party}})
            .toString();
    }
};

// Seven methods on two sides make fourteen rounds. Each has a party of its own, 往来1 to 往来14, so
// each starts from a debt of 400, and each ends by deleting its payment, so cash is back at 1000
// for the next.
TEST_F(PaymentKindsTest, EveryMethodPostsPrintsAndDeletesAsAPaymentOnBothSides) {
    const double initialCash = cash();
    int serial = 0;
    for (const int side : {1, 2}) {
        for (const QString& method : kReservedNames + QStringList{"转帐"}) {
            SCOPED_TRACE(QString(QString::number(side) + " " + method).toStdString());
            const QString party = QStringLiteral("往来%1").arg(++serial);
            addParty(side, party);
            const double cashBefore = cash();

            const QString number = pay(side, party, method);
            ASSERT_FALSE(number.isEmpty());
            EXPECT_TRUE(number.startsWith(side == 1 ? "GF" : "KF")) << number.toStdString();
            const TradeHeader h = ReadTradeHeader(conn(), number);
            EXPECT_EQ(h.description, method);
            // The description holds the method name, even one such as 期初应付, yet the kind read from
            // the header must still be a payment.
            EXPECT_EQ(tradeKindOf(h), side == 1 ? TradeKind::SupplierPayment : TradeKind::CustomerReceipt);
            // 400 - 150 = 250 on both sides, while cash goes from 1000 to 850 for a supplier and
            // to 1150 for a customer.
            EXPECT_DOUBLE_EQ(balance(side, party), 250);
            EXPECT_DOUBLE_EQ(cash(), cashBefore + (side == 1 ? -150 : 150));
            // Exactly one cash row, with its sign following the direction of the money and its
            // type naming the side.
            EXPECT_EQ(conn().scalar("select count(*) from [现金银行明细] where [单据号]=:n and [单据类型]=:k and [金额]=:a",
                                    {{"n", number}, {"k", side == 1 ? "付款单付款" : "收款单收款"},
                                     {"a", side == 1 ? -150 : 150}})
                          .toInt(),
                      1);
            bookscheck::ExpectBooksBalanced(conn());

            // 查看单据 prints the payment slip with what was paid
            AccountsWindow& w = windowFor(side);
            // The window's buttons act on the current row of the list, so the document has to be
            // located first.
            ASSERT_TRUE(w.side().list().locate("单号", number));
            w.SpeedButton2Click();
            const auto previews = partytest::takePreviews();
            ASSERT_EQ(previews.size(), 1u);
            const QStringList texts = partytest::allTexts(previews[0]);
            // Both sides print under the same title and show the amount without a sign, also for a
            // supplier, where the cash row holds -150.
            EXPECT_TRUE(texts.contains("付  款  单"));
            EXPECT_TRUE(texts.contains("150.00"));
            EXPECT_TRUE(texts.contains("壹佰伍拾元整"));

            // 删除单据 takes back exactly what the save posted
            {
                AccountsWindow& again = windowFor(side);
                ASSERT_TRUE(again.side().list().locate("单号", number));
                again.DBGrid1CellClick();
                ScriptedUi ui;
                ui.expectMessage(side == 1 ? "说明：删除该单后与该供货商的往来帐务将发生变化！\r\r确定删除吗？"
                                           : "说明：删除该单后与该客户的往来帐务将发生变化！\r\r确定删除吗？")
                    .answer(ui::Answer::Ok);
                again.SpeedButton3Click();
            }
            // The document and its cash row are both gone, and the balance returns from 250 to
            // 400.
            EXPECT_EQ(conn().scalar("select count(*) from [单据汇总] where [单据号]=:n", {{"n", number}}).toInt(), 0);
            EXPECT_DOUBLE_EQ(balance(side, party), 400);
            EXPECT_DOUBLE_EQ(cash(), cashBefore);
            EXPECT_EQ(cashRows(number), 0);
            bookscheck::ExpectBooksBalanced(conn());
        }
    }
    EXPECT_DOUBLE_EQ(cash(), initialCash);
}

// Openings stored by earlier versions keep being openings: they post nothing, print their amount and are
// taken out by their amount.
TEST_F(PaymentKindsTest, StoredOpeningBalancesAreStillOpeningBalances) {
    for (const int side : {1, 2}) {
        const QString party = side == 1 ? "甲供货商" : "乙客户";
        addParty(side, party);
        // The party alone is enough to find the number, since the opening is its only document.
        const QString number = conn()
                                   .scalar("select [单据号] from [单据汇总] where [客户名称]=:p", {{"p", party}})
                                   .toString();
        const TradeHeader h = ReadTradeHeader(conn(), number);
        EXPECT_EQ(h.description, side == 1 ? "期初应付" : "期初应收");
        EXPECT_EQ(tradeKindOf(h), side == 1 ? TradeKind::OpeningPayable : TradeKind::OpeningReceivable);
        EXPECT_EQ(cashRows(number), 0);
        AccountsWindow& w = windowFor(side);
        ASSERT_TRUE(w.side().list().locate("单号", number));
        w.SpeedButton2Click();
        const auto previews = partytest::takePreviews();
        ASSERT_EQ(previews.size(), 1u);
        EXPECT_TRUE(partytest::allTexts(previews[0]).contains("400.00"));
        const double cashBefore = cash();
        {
            AccountsWindow& again = windowFor(side);
            ASSERT_TRUE(again.side().list().locate("单号", number));
            ScriptedUi ui;
            ui.answerNext(ui::Answer::Ok);
            again.SpeedButton3Click();
        }
        // Deleting the opening takes its 400 off the balance, which leaves 0. Cash stays put
        // because an opening has no cash row to reverse.
        EXPECT_DOUBLE_EQ(balance(side, party), 0);
        EXPECT_DOUBLE_EQ(cash(), cashBefore);
        bookscheck::ExpectBooksBalanced(conn());
    }
}

// An earlier version stored a payment named like an opening without posting it (no balance change, no
// cash row): deleting it takes nothing back, so no debt is made out of nothing.
TEST_F(PaymentKindsTest, AStoredPaymentThatWasNeverPostedIsDeletedWithoutTouchingTheBalance) {
    using K = TradeKind;
    // The named byte arrays own the UTF-8 text that constData points into, so the pointers given
    // to addDoc stay valid during the call.
    const QByteArray day = partytest::todayText().toUtf8();
    for (const int side : {1, 2}) {
        const QString party = side == 1 ? "甲供货商" : "乙客户";
        addParty(side, party);
        const QByteArray p = party.toUtf8();
        const char* number = side == 1 ? "GF0000000009" : "KF0000000009";
        // Only the document is written; the party's balance stays at 400 and no cash row exists.
        // The description is the opening name of the opposite side, so neither the name nor its
        // side may decide the kind.
        accountsrows::addDoc(conn(), {number, day.constData(), p.constData(),
                                      side == 1 ? K::SupplierPayment : K::CustomerReceipt, 0, 150, -150, 0,
                                      side == 1 ? "期初应收" : "期初应付"});
        const double cashBefore = cash();
        AccountsWindow& w = windowFor(side);
        ASSERT_TRUE(w.side().list().locate("单号", number));
        ScriptedUi ui;
        ui.answerNext(ui::Answer::Ok);
        w.SpeedButton3Click();
        ui.verify();
        EXPECT_EQ(conn().scalar("select count(*) from [单据汇总] where [单据号]=:n", {{"n", number}}).toInt(), 0);
        // Still 400. Reversing the 150 as for a posted payment would give 550.
        EXPECT_DOUBLE_EQ(balance(side, party), 400);
        EXPECT_DOUBLE_EQ(cash(), cashBefore);
        bookscheck::ExpectBooksBalanced(conn());
    }
}

// A file may already hold payments under such names: the lists still file them as payments.
TEST_F(PaymentKindsTest, TheListsNeverFileAStoredPaymentAsAGoodsDocument) {
    using accountsrows::addDoc;
    using K = TradeKind;
    const QString day = partytest::todayText();
    const QByteArray d = day.toUtf8();
    partytest::addSupplier(conn(), "甲供货商");
    // One document of each goods kind, and two payments whose method names sound like goods
    // documents. Each filter must pick by kind, not by description.
    addDoc(conn(), {"CJ0000000001", d.constData(), "甲供货商", K::PurchaseReceipt, 100, 100, 0, 0});
    addDoc(conn(), {"CT0000000001", d.constData(), "甲供货商", K::PurchaseReturn, -10, -10, 0, 0});
    addDoc(conn(), {"GF0000000001", d.constData(), "甲供货商", K::SupplierPayment, 0, 50, -50, 0, "进货支付"});
    addDoc(conn(), {"GF0000000002", d.constData(), "甲供货商", K::SupplierPayment, 0, 20, -20, 0, "退货返还"});
    AccountsWindow& w = windowFor(1);
    // Sorted so that the comparison does not depend on the list's own order.
    auto shown = [&] {
        QStringList l;
        auto& list = w.side().list();
        for (int r = 0; r < list.recordCount(); ++r) l << list.value(r, list.fieldIndex("单号")).toString();
        l.sort();
        return l;
    };
    w.FilterEntryClick(1);   // 进货单
    EXPECT_EQ(shown(), QStringList{"CJ0000000001"});
    w.FilterEntryClick(2);   // 退货单
    EXPECT_EQ(shown(), QStringList{"CT0000000001"});
    w.FilterEntryClick(3);   // 付款单
    EXPECT_EQ(shown(), (QStringList{"GF0000000001", "GF0000000002"}));
    // odd rows take their kind's colour: a payment's is the third kind's
    for (int r = 0; r < w.side().list().recordCount(); r += 2)
        EXPECT_EQ(DocTypeBackground(DocTypeColouring::SupplierAccounts, w.side().list(), r), kOtherKindColour);
    // The counterpart to the check above: a purchase in row 0 gets the first kind's colour, so the
    // payment colour is not simply what the row position gives.
    w.FilterEntryClick(1);
    EXPECT_EQ(DocTypeBackground(DocTypeColouring::SupplierAccounts, w.side().list(), 0), kFirstKindColour);
}

TEST_F(PaymentKindsTest, TheMethodListRefusesTheNamesTheListsReadAsKinds) {
    auto& list = forms::get<TspjbxxForm>();
    const QStringList names = kReservedNames + QStringList{"支票"};
    ScriptedUi ui;
    for (const QString& name : kReservedNames)
        ui.expectMessage(QStringLiteral("“%1”是单据类型的名称，不能作为付款方式！").arg(name)).icon(ui::Icon::Error);
    std::vector<bool> keptOpen;
    // Runs while the list dialog is open. Each SpeedButton1Click opens one entry dialog, which is
    // served by the next script queued below: six refusals, then 支票.
    ui.onModal<TspjbxxForm>([&](TspjbxxForm& l) {
        for (int i = 0; i < names.size(); ++i) l.SpeedButton1Click();
        l.SpeedButton4Click();
    });
    // name is captured by value, so each queued script keeps its own after the loop has moved on.
    for (const QString& name : names)
        ui.onModal<TspjbxxsForm>([&, name](TspjbxxsForm& d) {
            // The blanks around the name must not get it past the check, and 支票 must be stored
            // without them, as the exact match below requires.
            d.Edit1->setText(" " + name + " ");
            d.BitBtn1Click();
            keptOpen.push_back(d.isVisible());
            // A refused entry dialog stays open and has to be cancelled, or the click that opened
            // it would not return.
            if (d.isVisible()) d.BitBtn2Click();
        });
    list.Open(kPaymentMethodList);
    ui.verify();
    EXPECT_EQ(keptOpen, (std::vector<bool>{true, true, true, true, true, true, false}));
    EXPECT_EQ(conn().scalar("select count(*) from [付款方式] where [付款方式]='支票'").toInt(), 1);
    // The six reserved names and 转帐 from SetUp, plus the newly accepted 支票, make 8.
    EXPECT_EQ(conn().scalar("select count(*) from [付款方式]").toInt(), kReservedNames.size() + 2);

    // the other vocabularies take any name
    ScriptedUi other;
    other.onModal<TspjbxxForm>([](TspjbxxForm& l) {
        l.SpeedButton1Click();
        l.SpeedButton4Click();
    });
    other.onModal<TspjbxxsForm>([](TspjbxxsForm& d) {
        d.Edit1->setText("期初应付");
        d.BitBtn1Click();
    });
    // The very name refused as a payment method is stored as a unit, so the refusal belongs to the
    // method list and not to the shared dialog.
    list.Open(kUnitList);
    other.verify();
    EXPECT_EQ(conn().scalar("select count(*) from [单位] where [单位]='期初应付'").toInt(), 1);
}

// A negative amount would raise what is owed and move cash the wrong way.
TEST_F(PaymentKindsTest, TheDialogRefusesANegativeOrOversizedAmountAndWritesNothing) {
    addParty(1, "甲供货商");
    // 100000000000 is the limit itself, which must be refused because amounts have to stay
    // strictly below it. 2-5 is no number, and the message quotes it as typed.
    struct Case {
        QString text, message;
    } cases[] = {
        {"-100", "付款金额不能为负数！"},
        {"100000000000", "付款金额超出范围：数值的绝对值必须小于100000000000！"},
        {"2-5", "付款金额“2-5”不正确！"},
    };
    // The party's opening document is already counted here, so the later comparison is with this
    // figure and not with zero.
    const int docs = conn().scalar("select count(*) from [单据汇总]").toInt();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        ScriptedUi ui;
        ui.expectMessage(c.message).icon(ui::Icon::Error);
        bool stillOpen = false, focused = false;
        ui.onModal<TwffkForm>([&](TwffkForm& d) {
            // Set as text, not as a value, so that the dialog gets the raw entry to judge,
            // including one that cannot be converted.
            d.CurrencyEdit1->setText(c.text);
            d.ComboBox2->setCurrentIndex(0);
            d.BitBtn2Click();
            // Both states are read before BitBtn3Click closes the dialog. The focus must be back
            // on the amount, ready for correction.
            stillOpen = d.isVisible();
            focused = d.focusWidget() == d.CurrencyEdit1;
            d.BitBtn3Click();
        });
        OpenPaymentDialog(1, "甲供货商");
        ui.verify();
        EXPECT_TRUE(stillOpen);
        EXPECT_TRUE(focused);
    }
    EXPECT_EQ(conn().scalar("select count(*) from [单据汇总]").toInt(), docs);
    EXPECT_DOUBLE_EQ(balance(1, "甲供货商"), 400);
    bookscheck::ExpectBooksBalanced(conn());
}

}  // namespace
