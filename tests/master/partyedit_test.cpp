/*
 * Drives the windows that add and change suppliers, customers, warehouses and employees, then
 * reads the tables back with SQL to see what was saved. Opening balances and refused input go
 * straight to an edit window: prepare it, type, press the OK button. The other tests open a list
 * window and let its buttons bring up the edit window, so control nests as list, edit window,
 * save, list. Because those windows are modal, each script has to be registered before the call
 * that shows its window, and expected messages before the press that raises them.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QPlainTextEdit>
#include <functional>

#include "app/session.h"
#include "data/korvexsDM.h"
#include "data/posting.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "master/cksz.h"
#include "master/ckszs.h"
#include "master/ghssz.h"
#include "master/ghsszs.h"
#include "master/khsz.h"
#include "master/khszs.h"
#include "master/ygsz.h"
#include "master/ygszs.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

using namespace partytest;

namespace {

class PartyEdit : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        // OpeningDocument looks for this exact name in the 操作员 column of the document that the
        // save writes.
        app::setCurrentOperator(QStringLiteral("操作员甲"));
    }

    // A new supplier or customer typed in as the list's "增加" prepares it, then "确定".
    template <class Edit>
    Edit& typeNew(const QString& name, double opening, const QString& phone = {}) {
        auto& e = forms::get<Edit>();
        // PrepareNew has to come before the typing: it sets the window up for a new record, and
        // what is typed afterwards is what the save reads.
        e.PrepareNew();
        e.PartyEditCallerCode = 1;
        e.Edit1->setText(name);
        e.Edit3->setText(phone);
        e.CurrencyEdit1->setValue(opening);
        e.BitBtn1Click();
        // The press reports no result here. Callers judge it by the tables, or by the state of the
        // returned window when a save was refused.
        return e;
    }

    // These three count whole tables, so an expected 0 or 1 relies on a test beginning without
    // documents or numbers.
    int documents() { return count(conn(), "select count(*) from [单据汇总]"); }
    int supplierNumbers() { return count(conn(), "select count(*) from [供货商付款单号]"); }
    int customerNumbers() { return count(conn(), "select count(*) from [客户付款单号]"); }

    ScriptedUi ui;
};

// ---- opening balances

TEST_F(PartyEdit, ANewSupplierWithoutOpeningPayableWritesNoDocumentAndTakesNoNumber) {
    // Name and phone both carry blanks on each side, so the equality query below finds the row
    // only if both were trimmed before storing.
    typeNew<TghsszsForm>("  新供货商 ", 0, " 139 ");
    EXPECT_EQ(count(conn(), "select count(*) from [供货商] where [供货商名称]='新供货商' and [联系电话]='139' "
                            "and [我方应付金额]=0"),
              1)
        << "stored trimmed, with a payable of 0";
    // Zero is the one amount that writes nothing. The parameterized cases below show that negative
    // openings do get a document.
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(supplierNumbers(), 0);
}

// The customer flag selects the window, the table, the number family and the expected texts; the
// amount is both typed in and expected back.
struct OpeningCase {
    const char* name;
    bool customer;
    double amount;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OpeningCase. Without it a failure would print the raw bytes of the struct.
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }

class OpeningDocument : public PartyEdit, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(OpeningDocument, IsWrittenWithTheParty) {
    const auto& c = GetParam();
    // Taken before the save and compared at the end, so rows that are already in the cash table do
    // not matter.
    const int cashRows = count(conn(), "select count(*) from [现金银行明细]");
    if (c.customer)
        typeNew<TkhszsForm>("期初客户", c.amount);
    else
        typeNew<TghsszsForm>("期初供货商", c.amount);
    const QString party = c.customer ? "期初客户" : "期初供货商";
    const QString balance = c.customer ? "select [我方应收金额] from [客户] where [客户名称]=:n"
                                       : "select [我方应付金额] from [供货商] where [供货商名称]=:n";
    EXPECT_DOUBLE_EQ(conn().scalar(balance, {{"n", party}}).toDouble(), c.amount);

    // No number has been taken yet, so the opening must get serial 1 of the day: family KF for a
    // customer, GF for a supplier.
    const QString number = todayNumber(c.customer ? "KF" : "GF", 1);
    const QString numbers = c.customer ? "select [单据号] from [客户付款单号] where [开单日期]=:d"
                                       : "select [单据号] from [供货商付款单号] where [开单日期]=:d";
    // Looking up by date alone is enough because the next check proves the table holds a single
    // row.
    EXPECT_EQ(conn().scalar(numbers, {{"d", todayText()}}).toString(), number);
    EXPECT_EQ(c.customer ? customerNumbers() : supplierNumbers(), 1);

    // This query object belongs to the shared data module, so it is closed again once the fields
    // are read.
    auto& q = dm().ADOQ_change;
    q.setSql("select * from [单据汇总] where [单据号]=:djh");
    q.param("djh", number).open();
    // An assertion that stops the test, since the field reads below need a current row.
    ASSERT_EQ(q.recordCount(), 1);
    EXPECT_EQ(q.fieldText("开单日期"), todayText());
    EXPECT_EQ(q.fieldText("状态"), "已审核");
    EXPECT_EQ(q.fieldText("客户名称"), party);
    EXPECT_EQ(q.fieldText("仓库名称"), "");
    // Nothing is paid or discounted at an opening, so the amount due and the amount owed are
    // equal. For 800.00 the four columns read 800, 0, 800, 0; for -50.25 the sign is kept in both.
    EXPECT_DOUBLE_EQ(q.field("应付金额").toDouble(), c.amount);
    EXPECT_DOUBLE_EQ(q.field("实付金额").toDouble(), 0);
    EXPECT_DOUBLE_EQ(q.field("欠款金额").toDouble(), c.amount);
    EXPECT_DOUBLE_EQ(q.field("优惠金额").toDouble(), 0);
    EXPECT_EQ(q.fieldText("经办人"), "");
    EXPECT_EQ(q.fieldText("操作员"), "操作员甲");
    EXPECT_EQ(q.field("退货").toInt(), 0);
    EXPECT_EQ(q.fieldText("业务类型"), "现金");
    EXPECT_EQ(q.fieldText("单据说明"), c.customer ? "期初应收" : "期初应付");
    EXPECT_EQ(q.fieldText("销售类型"), "");
    EXPECT_EQ(q.fieldText("单据类型"), "现金");
    // The document keeps the party only by name, and this column tells which table the name
    // belongs to: 1 for suppliers, 2 for customers.
    EXPECT_EQ(q.field("客户对象").toInt(), c.customer ? 2 : 1);
    q.close();
    EXPECT_EQ(documents(), 1);
    // An opening is a header alone, without goods lines.
    EXPECT_EQ(count(conn(), "select count(*) from [单据明细]"), 0);
    EXPECT_EQ(count(conn(), "select count(*) from [现金银行明细]"), cashRows) << "an opening moves no cash";
    EXPECT_TRUE(ui.messages().empty());
}

// Each kind of party is tried with both signs. The -0.01 case shows that even the smallest nonzero
// amount gets its document.
INSTANTIATE_TEST_SUITE_P(Parties, OpeningDocument,
                         ::testing::Values(OpeningCase{"SupplierPayable", false, 800.00},
                                           OpeningCase{"CustomerReceivable", true, 1234.56},
                                           OpeningCase{"NegativeSupplierPayable", false, -50.25},
                                           OpeningCase{"NegativeCustomerReceivable", true, -0.01}));

TEST_F(PartyEdit, OpeningsOfOneDayShareTheFamilySerials) {
    // Takes KF serial 1. The row inserted next takes 2, so the two later customers must get 3 and
    // 4. Deriving the serial from the number of opening documents would give the second customer 2
    // again and collide with the receipt.
    typeNew<TkhszsForm>("甲客户", 100);
    // A receipt of the same family takes the next number in between.
    conn().exec("insert into [客户付款单号] ([开单日期],[单据号]) values(:d,:n)",
                {{"d", todayText()}, {"n", todayNumber("KF", 2)}});
    typeNew<TkhszsForm>("乙客户", 200);
    typeNew<TkhszsForm>("丙客户", 300);
    EXPECT_EQ(count(conn(), "select count(*) from [单据汇总] where [单据号]=:n and [客户名称]='甲客户'",
                    {{"n", todayNumber("KF", 1)}}),
              1);
    EXPECT_EQ(count(conn(), "select count(*) from [单据汇总] where [单据号]=:n and [客户名称]='乙客户'",
                    {{"n", todayNumber("KF", 3)}}),
              1);
    EXPECT_EQ(count(conn(), "select count(*) from [单据汇总] where [单据号]=:n and [客户名称]='丙客户'",
                    {{"n", todayNumber("KF", 4)}}),
              1);
    EXPECT_EQ(supplierNumbers(), 0) << "customers use their own family";
}

// The party row, its number and its document go together: when the document cannot be written, none of
// them stays, and the window keeps what was typed.
TEST_F(PartyEdit, AFailedOpeningDocumentLeavesNoPartyNoNumberAndNoDocument) {
    conn().exec("insert into [客户付款单号] ([开单日期],[单据号]) values(:d,:n)",
                {{"d", todayText()}, {"n", todayNumber("KF", 9999)}});   // the day's serials are used up
    ui.expectMessageContaining("").icon(ui::Icon::Error);
    auto& e = typeNew<TkhszsForm>("迟到客户", 500);
    EXPECT_EQ(count(conn(), "select count(*) from [客户] where [客户名称]='迟到客户'"), 0);
    // The one row is the 9999 seeded above. A count of 2 would mean the failed save had left its
    // number behind.
    EXPECT_EQ(customerNumbers(), 1);
    EXPECT_EQ(documents(), 0);
    EXPECT_EQ(e.Edit1->text(), "迟到客户");
    // Still marked as new, so another press of OK would again add the customer rather than change
    // an existing one.
    EXPECT_EQ(e.IsNew, 1);
}

TEST_F(PartyEdit, AnOpeningAmountThatIsNoNumberIsRefused) {
    ui.expectMessage("期初应付金额不正确！").icon(ui::Icon::Error);
    auto& e = forms::get<TghsszsForm>();
    e.PrepareNew();
    e.Edit1->setText("乱填商");
    // Entered as text because setValue takes a double and could not put a malformed number into
    // the field.
    e.CurrencyEdit1->setText("1.2.3");
    e.BitBtn1Click();
    EXPECT_EQ(count(conn(), "select count(*) from [供货商] where [供货商名称]='乱填商'"), 0);
}

// ---- validation

struct NameCase {
    const char* family;
    // A function, so the window is fetched only when its case runs. The lambdas spell out the
    // reference return type because a deduced one would drop the reference and try to copy the
    // window.
    std::function<PartyEditForm&()> form;
    QString emptyText;
    QString duplicateText;
    QString existing;   // a name the table already holds, typed in another case of Latin letters or as is
    QString table;
};

TEST_F(PartyEdit, EmptyAndDuplicateNamesAreRefusedAndNothingIsSaved) {
    // The other three tables already hold the names used below. The employee table starts empty,
    // so it needs a row to collide with.
    addEmployee(conn(), "Zhang Wei");
    // Two cases reach past an exact match: the supplier name is typed with blanks around it, and
    // "zhang wei" differs from the stored "Zhang Wei" only in letter case. Both must count as
    // duplicates.
    const NameCase cases[] = {
        {"warehouse", [] () -> PartyEditForm& { return forms::get<TckszsForm>(); }, "仓库名称不能为空！",
         "仓库名称不能重复！", "主仓库", "仓库"},
        {"supplier", [] () -> PartyEditForm& { return forms::get<TghsszsForm>(); }, "供货商名称不能为空！",
         "供货商名称不能重复！", " 普通供货商 ", "供货商"},
        {"customer", [] () -> PartyEditForm& { return forms::get<TkhszsForm>(); }, "客户名称不能为空！",
         "客户名称不能重复！", "普通客户", "客户"},
        {"employee", [] () -> PartyEditForm& { return forms::get<TygszsForm>(); }, "员工姓名不能为空！",
         "员工姓名不能重复！", "zhang wei", "员工信息"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.family);
        const int before = count(conn(), QStringLiteral("select count(*) from [%1]").arg(c.table));
        PartyEditForm& e = c.form();
        e.PrepareNew();
        ui.expectMessage(c.emptyText).icon(ui::Icon::Error).title("提示信息");
        // Blanks alone count as an empty name.
        e.nameEdit()->setText("   ");
        e.BitBtn1Click();
        ui.expectMessage(c.duplicateText).icon(ui::Icon::Error);
        e.nameEdit()->setText(c.existing);
        e.BitBtn1Click();
        // Checked inside the loop, so a message that did not appear is reported under the trace of
        // its own case.
        ui.verify();
        EXPECT_EQ(count(conn(), QStringLiteral("select count(*) from [%1]").arg(c.table)), before);
        // The supplier's surrounding blanks are expected too: trimming serves the comparison and
        // is not written back into the field.
        EXPECT_EQ(e.nameEdit()->text(), c.existing) << "the typed values stay";
    }
    EXPECT_EQ(documents(), 0);
}

// ---- changing

TEST_F(PartyEdit, ChangingACustomerKeepsTheBalancePostedSinceTheWindowWasPrepared) {
    const qint64 id = addCustomer(conn(), "老客户", "王一", "111", 300);
    auto& list = forms::get<TkhszForm>();
    // This script runs inside the one below: OpenList shows the list, SpeedButton2Click opens the
    // edit window, and after the save control returns to the list script.
    ui.onModal<TkhszsForm>([&](TkhszsForm& e) {
        EXPECT_FALSE(e.Edit1->isEnabled()) << "the name is fixed";
        EXPECT_FALSE(e.CurrencyEdit1->isVisible()) << "the balance is not offered for editing";
        EXPECT_EQ(e.IsNew, 0);
        EXPECT_EQ(e.EditRecordId, id);
        // A sale posts to the customer while the window is open.
        AdjustPartyBalance(conn(), PartyKind::Customer, "老客户", 45.5);
        e.Edit2->setText("王二");
        e.Memo1->setPlainText("第一行\n第二行");
        e.BitBtn1Click();
    });
    ui.onModal<TkhszForm>([&](TkhszForm& f) {
        // SpeedButton2Click changes the current row, so the list has to stand on the customer
        // first.
        ASSERT_TRUE(f.dataset().locate("客户名称", "老客户"));
        f.SpeedButton2Click();
        EXPECT_TRUE(f.dataset().isOpen()) << "reopened after the save";
        f.SpeedButton7Click();
    });
    list.OpenList();
    auto& q = dm().ADOQ_change;
    q.setSql("select * from [客户] where [编号]=:bh");
    q.param("bh", id).open();
    EXPECT_EQ(q.fieldText("联系人"), "王二");
    EXPECT_EQ(q.fieldText("备注"), "第一行\n第二行");
    // 300 at the start plus the 45.5 posted meanwhile. A save that wrote back the balance known
    // when the window was prepared would give 300.
    EXPECT_DOUBLE_EQ(q.field("我方应收金额").toDouble(), 345.5);
    q.close();
    EXPECT_EQ(documents(), 0);
}

TEST_F(PartyEdit, ChangingASupplierNeverTouchesItsPayable) {
    const qint64 id = addSupplier(conn(), "老供货商", "赵", "222", 90);
    ui.onModal<TghsszsForm>([&](TghsszsForm& e) {
        e.CurrencyEdit1->setValue(5);   // even a value in the hidden field goes nowhere
        e.Edit4->setText("新地址");
        e.BitBtn1Click();
    });
    ui.onModal<TghsszForm>([&](TghsszForm& f) {
        ASSERT_TRUE(f.dataset().locate("供货商名称", "老供货商"));
        // A double click on the row is a second way into the edit window, beside
        // SpeedButton2Click.
        f.DBGrid1DblClick();
        f.SpeedButton7Click();
    });
    forms::get<TghsszForm>().OpenList();
    // Still the 90 from the start, not the 5 put into the field.
    EXPECT_DOUBLE_EQ(conn().scalar("select [我方应付金额] from [供货商] where [编号]=:bh", {{"bh", id}}).toDouble(), 90);
    EXPECT_EQ(conn().scalar("select [联系地址] from [供货商] where [编号]=:bh", {{"bh", id}}).toString(), "新地址");
    EXPECT_EQ(documents(), 0);
}

// ---- from the list

TEST_F(PartyEdit, ASaveReopensTheListWithItsFilterAndLayout) {
    addWarehouse(conn(), "一号库");
    ui.onModal<TckszsForm>([&](TckszsForm& e) {
        EXPECT_TRUE(e.Edit1->isEnabled());
        EXPECT_TRUE(e.Edit1->text().isEmpty());
        e.Edit1->setText("三号库");
        e.Edit2->setText("老吴");
        e.Edit5->setText("冷库");
        e.BitBtn1Click();
    });
    ui.onModal<TckszForm>([&](TckszForm& f) {
        // Only 一号库 contains this text. The new 三号库 does not, so a count of 1 after the save proves
        // that the filter outlived the reopening.
        f.dataset().setFilter(db::contains("仓库名称", "一号"));
        f.SpeedButton1Click();
        EXPECT_TRUE(f.dataset().isOpen());
        EXPECT_EQ(f.dataset().recordCount(), 1) << "the new row waits for 全部";
        // Looked at after the save, because reopening the dataset must not cost the grid its
        // hidden first column and its widths.
        EXPECT_TRUE(f.DBGrid1->isColumnHidden(0));
        EXPECT_EQ(f.DBGrid1->columnWidth(4), 170);
        f.SpeedButton5Click();
        // SpeedButton5Click lifts the filter, leaving 主仓库, 一号库 and 三号库.
        EXPECT_EQ(f.dataset().recordCount(), 3);
        f.SpeedButton7Click();
    });
    forms::get<TckszForm>().OpenList();
    EXPECT_EQ(count(conn(), "select count(*) from [仓库] where [仓库名称]='三号库' and [负责人]='老吴' and [备注]='冷库'"), 1);
}

TEST_F(PartyEdit, CancelWritesNothing) {
    ui.onModal<TygszsForm>([&](TygszsForm& e) {
        e.Edit1->setText("临时工");
        e.BitBtn2Click();
    });
    ui.onModal<TygszForm>([&](TygszForm& f) {
        f.SpeedButton1Click();
        // The list is still without rows after the cancelled edit window has closed.
        EXPECT_TRUE(f.dataset().isEmpty());
        f.SpeedButton7Click();
    });
    forms::get<TygszForm>().OpenList();
    EXPECT_EQ(count(conn(), "select count(*) from [员工信息]"), 0);
}

TEST_F(PartyEdit, AnEmployeeIsAddedAndChangedWithItsOwnFields) {
    // Two scripts for the same window are used in the order given: this one answers the add, the
    // next one the change.
    ui.onModal<TygszsForm>([&](TygszsForm& e) {
        e.Edit1->setText("小陈");
        e.Edit2->setText("业务员");
        e.Edit4->setText("555");
        // Field numbers do not mean the same in each window: Edit5 is the address here but the
        // remark for a warehouse, and a supplier's address is in Edit4.
        e.Edit5->setText("南门");
        e.Edit6->setText("新人");
        e.BitBtn1Click();
    });
    ui.onModal<TygszsForm>([&](TygszsForm& e) {
        EXPECT_EQ(e.Edit5->text(), "南门");
        EXPECT_FALSE(e.Edit1->isEnabled());
        e.Edit2->setText("经理");
        e.BitBtn1Click();
    });
    ui.onModal<TygszForm>([&](TygszForm& f) {
        f.SpeedButton1Click();
        // With a single record there is no need to locate it before the change below.
        ASSERT_EQ(f.dataset().recordCount(), 1);
        f.SpeedButton2Click();
        f.SpeedButton7Click();
    });
    forms::get<TygszForm>().OpenList();
    // Only the post was retyped in the second visit, so the other columns show that a change
    // carries over the untouched fields.
    EXPECT_EQ(count(conn(), "select count(*) from [员工信息] where [员工姓名]='小陈' and [所任职务]='经理' and "
                            "[联系电话]='555' and [联系地址]='南门' and [备注]='新人'"),
              1);
}

}  // namespace
