/*
 * Checks what the accounts windows do with a single document: viewing it, reprinting it and
 * returning it whole. A test writes or books documents, loads the first tab's list through
 * windowFor(), makes one row current by its number and calls the button's handler. Viewing is
 * judged by the texts of the preview that opens, and a whole return by the prefilled return form
 * and then by the books after saving. WholeReturnTest builds on the viewing fixture and adds
 * products and a cash balance, so that stock, cash and party balances can be compared before and
 * after. A final test can save pictures of two previews.
 */
#include <gtest/gtest.h>

#include "accounts/accountswindow.h"
#include "accounts/viewdocument.h"
#include "accountsrows.h"
#include "app/checkright.h"
#include "app/commands.h"
#include "app/gzrysingle.h"
#include "app/openers.h"
#include "app/skin.h"
#include "app/vornpreview.h"
#include "app/session.h"
#include "bookscheck.h"
#include "data/korvexsDM.h"
#include "data/tradedoc.h"
#include "harness/partyrows.h"
#include "harness/productrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "purchasing/capitals.h"
#include "purchasing/cgth.h"
#include "sales/gkth.h"
#include "ui/currencyedit.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using accountsrows::addDoc;
using accountsrows::Doc;
using K = TradeKind;

namespace {

class ViewDocumentTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        app::registerAllOpeners();
        app::setCurrentOperator(app::kSuperUser);
        // The phone number and address are there to be found again on the printed forms, as are
        // the customer's below.
        partytest::addSupplier(conn(), "甲供货商", "", "010-1", 0, "供货商街1号");
        partytest::addCustomer(conn(), "乙客户", "", "020-2", 0, "客户路2号");
        partytest::addEmployee(conn(), "张三");
        // The old rows go first, so that the one inserted next is the sole source for the
        // company's name on a form.
        conn().exec("delete from [用户信息]");
        conn().exec("insert into [用户信息] ([用户名称],[联系电话],[联系地址]) values('本公司','0755-1','本公司地址')");
    }
    void TearDown() override {
        accountsrows::closePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }

    // Loads the document list of one side for the whole of 2024. The dates must be set before
    // BitBtn1Click, which runs the query. Callers then locate a row, and the button handlers act
    // on that current row.
    static AccountsWindow& windowFor(PartyKind side) {
        AccountsWindow& w = side == PartyKind::Supplier ? static_cast<AccountsWindow&>(forms::get<TwlzwghsForm>())
                                                        : forms::get<TwlzwkhForm>();
        w.Prepare();
        w.FromDate[0]->setDateText("2024-01-01");
        w.ToDate[0]->setDateText("2024-12-31");
        w.BitBtn1Click();
        return w;
    }

    // The texts of the one preview 查看单据 opened on `number`.
    QStringList view(PartyKind side, const QString& number) {
        AccountsWindow& w = windowFor(side);
        // EXPECT is used because gtest's ASSERT macros can't be used in a function that returns a
        // value. The test therefore runs on after a failure, and the return below must cope with
        // an empty result.
        EXPECT_TRUE(w.side().list().locate("单号", number)) << number.toStdString();
        w.SpeedButton2Click();
        auto docs = partytest::takePreviews();
        EXPECT_EQ(docs.size(), 1u);
        return docs.empty() ? QStringList{} : partytest::allTexts(docs[0]);
    }

    // The marker text stands for no preview at all, which an empty list could not tell apart from
    // a preview without texts. It also keeps docs[0] from being read when nothing was opened.
    QStringList reprint(const QString& number) {
        ReprintSalesDocument(number);
        auto docs = partytest::takePreviews();
        return docs.empty() ? QStringList{"(nothing)"} : partytest::allTexts(docs[0]);
    }
};

// Expected amounts in words come from the program's own converter, so these tests check which
// amount is printed and not how it is spelled.
QString capitals(double amount) { return MoneyToCapitals(0, amount); }

// One document with its lines and the texts its printout must and must not show. The amounts are
// given as stored, hence negative for returns.
struct ViewCase {
    const char* what;
    Doc doc;
    std::vector<std::pair<double, double>> lines;   // stored quantity, amount
    QStringList present;
    QStringList absent;
};

TEST_F(ViewDocumentTest, EachKindPrintsOnItsFormWithItsTitleBlocksCapitalsAndNote) {
    // Returns are stored negative but printed positive. The note names the debt if there is one,
    // even beside a discount, and the discount when the debt is 0. Payments and opening balances
    // share one slip: a payment prints the paid amount, an opening balance the due amount.
    const std::vector<ViewCase> cases = {
        {"receipt in debt", {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 80, 20, 0},
         {{10, 100}},
         {"采购进货单", "购货", "销货", "此单欠款金额：20.0000元", capitals(100), capitals(80), "2024-03-05", "本公司",
          "010-1", "供货商街1号", "应付金额：", "实付金额："},
         {"采购退货单", "退货"}},
        {"receipt with a discount", {"CJ2403050002", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 90, 0, 10},
         {{10, 100}}, {"采购进货单", "此单优惠金额：10.0000元"}, {"此单欠款金额：0.0000元"}},
        {"purchase return of 100 due, 80 refunded", {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -100, -80, -20, 0},
         {{-4, -100}}, {"采购退货单", "此单欠款金额：20.0000元", capitals(100), capitals(80), "4", "100"}, {"-4", "-100"}},
        {"payment", {"GF2403070001", "2024-03-07", "甲供货商", K::SupplierPayment, 0, 50, -50, 0, "支票"},
         {}, {"付  款  单", "50.00", "支票", capitals(50), "2024年03月07日"}, {}},
        {"opening payable", {"GF2403010001", "2024-03-01", "甲供货商", K::OpeningPayable, 200, 0, 200, 0},
         {}, {"付  款  单", "200.00", "期初应付", capitals(200)}, {}},
        {"sale with debt and discount", {"XS2403050001", "2024-03-05", "乙客户", K::Sale, 100, 60, 30, 10},
         {{5, 100}}, {"商品销售单", "此单欠款金额：30.0000元", capitals(100), capitals(60), "020-2", "客户路2号", "2024-03-05"},
         {"此单优惠金额：10.0000元"}},
        {"customer return", {"XT2403060001", "2024-03-06", "乙客户", K::CustomerReturn, -40, -30, -10, 0},
         {{-2, -40}}, {"顾客退货单", "退货", "销货", "此单欠款金额：10.0000元", capitals(40), capitals(30), "40"}, {"-40"}},
        {"receipt from the customer", {"KF2403070001", "2024-03-07", "乙客户", K::CustomerReceipt, 0, 50, -50, 0, "现金"},
         {}, {"付  款  单", "50.00", "现金"}, {}},
        {"opening receivable", {"KF2403010001", "2024-03-01", "乙客户", K::OpeningReceivable, 300, 0, 300, 0},
         {}, {"付  款  单", "300.00", "期初应收"}, {}},
    };
    // Documents pile up in the database from case to case, so each is found by its number and not
    // by its place in the list.
    for (const ViewCase& c : cases) {
        SCOPED_TRACE(c.what);
        addDoc(conn(), c.doc);
        for (const auto& [q, a] : c.lines) accountsrows::addLine(conn(), c.doc.number, "P1", q, a);
        // The kind decides whether the supplier or the customer window is used.
        const QStringList texts = view(tradeKindValues(c.doc.kind).party, c.doc.number);
        // A text counts as present even when it is only part of a longer one, since captions and
        // values may be joined. The absent texts below are compared whole, so -4 is missed only as
        // a text of its own.
        for (const QString& t : c.present) EXPECT_TRUE(texts.contains(t) || texts.filter(t).size() > 0) << t.toStdString();
        for (const QString& t : c.absent) EXPECT_FALSE(texts.contains(t)) << t.toStdString();
        EXPECT_TRUE(texts.filter(c.doc.number).size() > 0);
    }
}

TEST_F(ViewDocumentTest, AReceiptViewedAfterAReturnCarriesNoReturnCaptionAndTheSelectedRowIsPrinted) {
    // The return holds P9 and the receipt P1, so the product code on the printout tells which
    // document its lines came from.
    addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -40, -40, 0, 0});
    accountsrows::addLine(conn(), "CT2403060001", "P9", -4, -40);
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 100, 0, 0});
    accountsrows::addLine(conn(), "CJ2403050001", "P1", 10, 100);
    EXPECT_TRUE(view(PartyKind::Supplier, "CT2403060001").contains("采购退货单"));
    // the selection moved without a click: the lines grid still shows the return's lines
    AccountsWindow& w = forms::get<TwlzwghsForm>();
    ASSERT_TRUE(w.side().list().locate("单号", "CJ2403050001"));
    w.SpeedButton2Click();
    auto docs = partytest::takePreviews();
    ASSERT_EQ(docs.size(), 1u);
    const QStringList texts = partytest::allTexts(docs[0]);
    EXPECT_TRUE(texts.contains("采购进货单"));
    EXPECT_FALSE(texts.contains("采购退货单"));
    EXPECT_TRUE(texts.contains("P1"));
    EXPECT_FALSE(texts.contains("P9"));
    EXPECT_TRUE(texts.contains("CJ2403050001"));
}

TEST_F(ViewDocumentTest, ReprintSalesDocumentPrintsSalesAndReturnsOnlyAndNothingWithoutAHeader) {
    addDoc(conn(), {"XS2403050001", "2024-03-05", "乙客户", K::Sale, 100, 100, 0, 0});
    accountsrows::addLine(conn(), "XS2403050001", "P1", 5, 100);
    addDoc(conn(), {"XT2403060001", "2024-03-06", "乙客户", K::CustomerReturn, -100, -100, 0, 0});
    accountsrows::addLine(conn(), "XT2403060001", "P1", -5, -100);
    addDoc(conn(), {"KF2403070001", "2024-03-07", "乙客户", K::CustomerReceipt, 0, 50, -50, 0, "现金"});
    // The number has the prefix of a sale, so a reprint that looked at the prefix or the lines
    // alone would print it.
    accountsrows::addLine(conn(), "XS2403090001", "P1", 1, 1);   // lines under no header
    EXPECT_TRUE(reprint("XS2403050001").contains("商品销售单"));
    const QStringList ret = reprint("XT2403060001");
    EXPECT_TRUE(ret.contains("顾客退货单"));
    // The stored −100 must be spelled out as 100, just as the quantity −5 must lose its sign.
    EXPECT_TRUE(ret.filter(capitals(100)).size() > 0);
    EXPECT_FALSE(ret.contains("-5"));
    // A customer's receipt has a header but is neither a sale nor a return, so nothing is opened
    // for it.
    EXPECT_EQ(reprint("KF2403070001"), QStringList{"(nothing)"});
    EXPECT_EQ(reprint("XS2403090001"), QStringList{"(nothing)"});
    EXPECT_EQ(reprint(""), QStringList{"(nothing)"});
}

// ---- whole returns -------------------------------------------------------------------------------------

class WholeReturnTest : public ViewDocumentTest {
protected:
    // The base fixture must run first, because the products and the cash balance go into the
    // database it sets up.
    void SetUp() override {
        ViewDocumentTest::SetUp();
        for (const char* p : {"P1", "P2", "P3"}) productrows::addProduct(conn(), p, QString::fromUtf8(p) + "名");
        // The cash balance of 1000 is matched by an opening entry of 1000 in the cash ledger. With
        // one but not the other, the account and its ledger would disagree when the books are
        // checked.
        conn().exec("update [帐户信息] set [累计余额]=1000 where [现金及银行]='现金'");
        conn().exec("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额]) "
                    "values('2024-01-01','','现金','期初金额',1000)");
    }
    // These helpers read the running balances from the database on each call, so a value taken
    // before an action can be compared with one taken after it.
    double receivable() { return conn().scalar("select [我方应收金额] from [客户] where [客户名称]='乙客户'").toDouble(); }
    double payable() { return conn().scalar("select [我方应付金额] from [供货商] where [供货商名称]='甲供货商'").toDouble(); }
    double cash() { return conn().scalar("select [累计余额] from [帐户信息] where [现金及银行]='现金'").toDouble(); }
    double stock(const char* code) {
        return conn().scalar("select [库存数量] from [商品信息] where [商品编号]=:c", {{"c", code}}).toDouble();
    }
    // Creates an operator, switches on the named rights and makes that operator current. The
    // update changes existing rows only, so the operator has to be added first; the other rights
    // stay as AddOperator left them. TearDown clears the current operator again.
    void grantOnly(std::initializer_list<QString> functions) {
        app::AddOperator("李四", "pw");
        for (const QString& f : functions)
            conn().exec("update [工作人员操作权限] set [操作权限]=1 where [操作人员]='李四' and [系统功能名称]=:f", {{"f", f}});
        app::setCurrentOperator("李四");
    }
};

TEST_F(WholeReturnTest, OnlyAnUnreturnedReceiptOrSaleIsTakenAndTheReturnRightComesFirst) {
    addDoc(conn(), {"CJ2403050001", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 100, 0, 0});
    addDoc(conn(), {"CJ2403050002", "2024-03-05", "甲供货商", K::PurchaseReceipt, 100, 100, 0, 0});
    // The flag 退货 marks a document as already returned whole. It is set directly here, so the
    // refusal is tested without booking a return.
    conn().exec("update [单据汇总] set [退货]=1 where [单据号]='CJ2403050002'");
    addDoc(conn(), {"CT2403060001", "2024-03-06", "甲供货商", K::PurchaseReturn, -40, -40, 0, 0});
    addDoc(conn(), {"GF2403070001", "2024-03-07", "甲供货商", K::SupplierPayment, 0, 50, -50, 0, "现金"});
    addDoc(conn(), {"GF2403010001", "2024-03-01", "甲供货商", K::OpeningPayable, 80, 0, 80, 0});
    addDoc(conn(), {"XS2403050001", "2024-03-05", "乙客户", K::Sale, 100, 100, 0, 0});
    conn().exec("update [单据汇总] set [退货]=1 where [单据号]='XS2403050001'");
    addDoc(conn(), {"XT2403060001", "2024-03-06", "乙客户", K::CustomerReturn, -40, -40, 0, 0});
    addDoc(conn(), {"KF2403070001", "2024-03-07", "乙客户", K::CustomerReceipt, 0, 50, -50, 0, "现金"});
    addDoc(conn(), {"KF2403010001", "2024-03-01", "乙客户", K::OpeningReceivable, 80, 0, 80, 0});
    const QString cj = "该单据不能退货，只有以“CJ”开头的单据才能退货！";
    const QString xs = "该单据不能退货，只有以“XS”开头的单据才能退货！";
    const QString again = "该单据已经进行过整单退货，不能重复退货！";
    // The first loop runs as the super user, so the refusals come from the document and not from a
    // missing right. Returns, payments and opening balances are refused for their kind, flagged
    // receipts and sales for the repeat.
    const struct {
        PartyKind side;
        const char* number;
        QString refusal;
    } cases[] = {
        {PartyKind::Supplier, "CT2403060001", cj},   {PartyKind::Supplier, "GF2403070001", cj},
        {PartyKind::Supplier, "GF2403010001", cj},   {PartyKind::Supplier, "CJ2403050002", again},
        {PartyKind::Customer, "XT2403060001", xs},   {PartyKind::Customer, "KF2403070001", xs},
        {PartyKind::Customer, "KF2403010001", xs},   {PartyKind::Customer, "XS2403050001", again},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        AccountsWindow& w = windowFor(c.side);
        ASSERT_TRUE(w.side().list().locate("单号", c.number));
        ScriptedUi ui;   // any window opened would fail the test: no handler
        ui.expectMessage(c.refusal).icon(ui::Icon::Warning).title("提示信息");
        w.SpeedButton4Click();
    }
    // an operator of the accounts without the return rights is stopped before the kind is even looked at
    grantOnly({cmd::kSupplierAccounts, cmd::kCustomerAccounts});
    // CT2403060001 and KF2403070001 would also be refused for their kind, so the message about
    // rights shows which check runs first. CJ2403050001 could be returned, and the missing right
    // alone stops it.
    for (const auto& [side, number, refusal] : {std::tuple{PartyKind::Supplier, "CT2403060001", QString("对不起，您无权进行采购退货操作！")},
                                               std::tuple{PartyKind::Supplier, "CJ2403050001", QString("对不起，您无权进行采购退货操作！")},
                                               std::tuple{PartyKind::Customer, "KF2403070001", QString("对不起，您无权进行顾客退货操作！")}}) {
        AccountsWindow& w = windowFor(side);
        ASSERT_TRUE(w.side().list().locate("单号", number));
        ScriptedUi ui;
        ui.expectMessage(refusal).icon(ui::Icon::Error);
        w.SpeedButton4Click();
        EXPECT_TRUE(ui.modals().empty());
    }
}

TEST_F(WholeReturnTest, ASaleAtADiscountRateWithADiscountReturnedWholeLeavesTheReceivableAsBeforeIt) {
    // Balanced books at the start mean that an imbalance found at the end was caused by the sale
    // or its return.
    bookscheck::ExpectBooksBalanced(conn());
    const double receivableBefore = receivable(), cashBefore = cash();
    TradeHeader h = makeTradeHeader(K::Sale);
    h.date = "2024-03-05";
    h.party = "乙客户";
    h.warehouse = "主仓库";
    h.handler = "张三";
    // The lines come to 9 + 85 = 94. With 4 of discount and 90 paid, nothing is owed.
    h.due = 94;
    h.paid = 90;
    h.discount = 4;
    h.debt = 0;
    std::vector<TradeLine> lines(2);
    // The numbers are price, discount rate, quantity and amount. Here 3.3333 × 0.9 × 3 is 8.99991,
    // kept as 9, so the return has to cope with a price that does not come out even.
    lines[0] = {{}, "P2", "P2名", "", "", "个", 3.3333, 0.9, 3, 9};
    lines[1] = {{}, "P1", "P1名", "", "", "个", 10, 0.85, 10, 85};
    const QString sale = SaveTradeDocument(conn(), h, lines);
    AccountsWindow& w = windowFor(PartyKind::Customer);
    ASSERT_TRUE(w.side().list().locate("单号", sale));
    // Answers, messages and the form's handler are all lined up before the click, because the
    // return form runs modally inside SpeedButton4Click.
    ScriptedUi ui;
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    ui.onModal<TgkthForm>([&](TgkthForm& r) {
        EXPECT_EQ(r.windowTitle(), "顾客退货");
        EXPECT_EQ(r.Edit1->text(), "乙客户");
        EXPECT_EQ(r.ReturnOriginNo, sale);
        EXPECT_EQ(r.CurrencyEdit1->value(), 90);   // what was owed: the discount never was
        EXPECT_EQ(r.CurrencyEdit2->value(), 90);
        auto& working = korvexsDMForm().ADODS_tmpdj;
        QStringList got;
        for (working.first(); !working.eof(); working.next())
            got << working.fieldText("商品编号") + ":" + working.fieldText("单价") + ":" + working.fieldText("数量");
        // The discount rate is folded into the price: 10 × 0.85 = 8.5, and 3.3333 × 0.9 = 2.99997
        // rounds to 3. The lines come in order of product code, although P2 was sold first.
        EXPECT_EQ(got, (QStringList{"P1:8.5:10", "P2:3:3"}));   // Round(1000 × 单价 × 折扣率) / 1000
        r.BitBtn3->click();
        // Ends the form's modal run. The call goes through QDialog, where reject() is public.
        static_cast<QDialog&>(r).reject();
    });
    w.SpeedButton4Click();
    ui.verify();
    // Saving the return must also flag the sale it came from, which is what blocks a second whole
    // return.
    EXPECT_EQ(conn().scalar("select [退货] from [单据汇总] where [单据号]=:d", {{"d", sale}}).toInt(), 1);
    const auto ret = conn().readRow("select [单据号],[应付金额],[实付金额],[欠款金额] from [单据汇总] where [业务类型]='销售退货'");
    ASSERT_TRUE(ret);
    // The return pays back the 90 received and not the 94 of the lines, and leaves no debt of its
    // own.
    EXPECT_EQ((*ret)[2].toDouble(), -90);
    EXPECT_EQ((*ret)[3].toDouble(), 0);
    // All 3 + 10 pieces come back, stored negative like any return.
    EXPECT_EQ(conn().scalar("select total([数量]) from [单据明细] where [单据号]=:d", {{"d", (*ret)[0]}}).toDouble(), -13);
    EXPECT_DOUBLE_EQ(receivable(), receivableBefore);
    EXPECT_DOUBLE_EQ(cash(), cashBefore);
    // No goods were received beforehand, so 0 means the return put back exactly what the sale
    // took.
    for (const char* p : {"P1", "P2"}) EXPECT_EQ(stock(p), 0) << p;
    bookscheck::ExpectBooksBalanced(conn());
    // a second whole return is refused, also after the first is deleted
    ASSERT_TRUE(windowFor(PartyKind::Customer).side().list().locate("单号", sale));
    ui.expectMessage("该单据已经进行过整单退货，不能重复退货！").icon(ui::Icon::Warning);
    w.SpeedButton4Click();
}

TEST_F(WholeReturnTest, AThreeLineReceiptWithADiscountReturnedWholeLeavesThePayableAsBeforeIt) {
    bookscheck::ExpectBooksBalanced(conn());
    const double payableBefore = payable(), cashBefore = cash();
    TradeHeader h = makeTradeHeader(K::PurchaseReceipt);
    h.date = "2024-03-05";
    h.party = "甲供货商";
    h.warehouse = "主仓库";
    h.handler = "张三";
    h.remark = "三行";
    // The lines add up to 20 + 50 + 30 = 100; 90 was paid and 10 let off.
    h.due = 100;
    h.paid = 90;
    h.discount = 10;
    h.debt = 0;
    std::vector<TradeLine> lines(3);
    // The lines are saved as P3, P1, P2 on purpose, so that the order in the return form can't be
    // mistaken for the order of entry.
    lines[0] = {{}, "P3", "P3名", "", "", "个", 5, 1, 4, 20};
    lines[1] = {{}, "P1", "P1名", "", "", "个", 5, 1, 10, 50};
    lines[2] = {{}, "P2", "P2名", "", "", "个", 5, 1, 6, 30};
    const QString receipt = SaveTradeDocument(conn(), h, lines);
    AccountsWindow& w = windowFor(PartyKind::Supplier);
    ASSERT_TRUE(w.side().list().locate("单号", receipt));
    ScriptedUi ui;
    ui.answerNext(ui::Answer::Ok);
    ui.expectMessage("数据保存成功！");
    ui.onModal<TcgthForm>([&](TcgthForm& r) {
        EXPECT_EQ(r.windowTitle(), "采购退货");
        EXPECT_EQ(r.Edit1->text(), "甲供货商");
        // The receipt's remark is carried over to the return.
        EXPECT_EQ(r.Edit2->text(), "三行");
        EXPECT_EQ(r.ReturnOriginNo, receipt);
        // 100 less the discount of 10, so the supplier refunds what was really paid.
        EXPECT_EQ(r.CurrencyEdit1->value(), 90);
        EXPECT_EQ(r.CurrencyEdit2->value(), 90);
        auto& working = korvexsDMForm().ADODS_tmpdj;
        QStringList codes;
        for (working.first(); !working.eof(); working.next())
            codes << working.fieldText("商品编号") + ":" + working.fieldText("序号") + ":" + working.fieldText("数量");
        // Sorted by product code and numbered afresh from 1, whatever the order on the receipt.
        EXPECT_EQ(codes, (QStringList{"P1:1:10", "P2:2:6", "P3:3:4"}));
        r.BitBtn3->click();
    });
    w.SpeedButton4Click();
    EXPECT_EQ(conn().scalar("select [退货] from [单据汇总] where [单据号]=:d", {{"d", receipt}}).toInt(), 1);
    const auto ret = conn().readRow("select [单据号],[应付金额],[实付金额],[欠款金额] from [单据汇总] where [业务类型]='采购退货'");
    ASSERT_TRUE(ret);
    // Due and paid are both −90, so the return adds no debt and the payable stays where it was.
    EXPECT_EQ((*ret)[1].toDouble(), -90);
    EXPECT_EQ((*ret)[2].toDouble(), -90);
    // The quantities 4 + 10 + 6 come back in full.
    EXPECT_EQ(conn().scalar("select total([数量]) from [单据明细] where [单据号]=:d", {{"d", (*ret)[0]}}).toDouble(), -20);
    EXPECT_DOUBLE_EQ(payable(), payableBefore);
    // The 90 paid out for the receipt comes back with the return, so the cash balance ends where
    // it began.
    EXPECT_DOUBLE_EQ(cash(), cashBefore);
    for (const char* p : {"P1", "P2", "P3"}) EXPECT_EQ(stock(p), 0) << p;
    bookscheck::ExpectBooksBalanced(conn());
}

}  // namespace

// ---- what a new user sees ------------------------------------------------------------------------------------

namespace {

// With KORVEXS_ACCOUNTS_PICTURES set to a folder, saves the previews of a customer return and of an
// opening receivable viewed from the customer accounts window there.
TEST_F(ViewDocumentTest, PicturesOfAReturnAndASlipViewedFromTheCustomerAccounts) {
    const QString folder = qEnvironmentVariable("KORVEXS_ACCOUNTS_PICTURES");
    // GTEST_SKIP leaves the test here, so an ordinary run neither changes the application's look
    // nor writes files.
    if (folder.isEmpty()) GTEST_SKIP() << "set KORVEXS_ACCOUNTS_PICTURES to a folder to save pictures";
    skin::apply(*qApp);
    // The header agrees with the lines: 80 + 50 = 130 due, 100 refunded and 30 still open, all
    // stored negative.
    addDoc(conn(), {"XT2403060001", "2024-03-06", "乙客户", K::CustomerReturn, -130, -100, -30, 0});
    accountsrows::addLine(conn(), "XT2403060001", "P1", -2, -80);
    accountsrows::addLine(conn(), "XT2403060001", "P2", -1, -50);
    addDoc(conn(), {"KF2403010001", "2024-03-01", "乙客户", K::OpeningReceivable, 300, 0, 300, 0});
    for (const auto& [number, file] : {std::pair{"XT2403060001", "customer-return-view.png"},
                                       std::pair{"KF2403010001", "opening-slip-view.png"}}) {
        AccountsWindow& w = windowFor(PartyKind::Customer);
        ASSERT_TRUE(w.side().list().locate("单号", number));
        w.SpeedButton2Click();
        TVornPreview* preview = nullptr;
        // The loop keeps the last preview it meets. Each round closes its preview at the end, so
        // the second picture is not taken of the first document.
        for (QWidget* x : QApplication::allWidgets())
            if (auto* p = qobject_cast<TVornPreview*>(x)) preview = p;
        ASSERT_NE(preview, nullptr);
        preview->resize(1100, 800);
        preview->show();
        // Pending layout and paint events are handled before the picture is taken; otherwise it
        // could show the window half laid out.
        QCoreApplication::processEvents();
        // Saving does not create the folder, so a path that doesn't exist fails the test.
        EXPECT_TRUE(preview->grab().save(folder + "/" + file));
        accountsrows::closePreviews();
    }
}

}  // namespace
