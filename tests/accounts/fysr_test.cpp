/*
 * Tests the finance page with its expense and income dialogs, the item type editor, the voucher
 * and the two printouts. A test presses a page button; a handler registered with ScriptedUi
 * beforehand fills the modal dialog and closes it, after which the page rebuilds its summary and
 * detail. The results are read from the database and from the shared dm() datasets, whose current
 * row the page also uses. Because of that, a test that moves the row in code has to emit the
 * grid's click signal itself.
 */
#include <gtest/gtest.h>

#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "accounts/fysrhzreport.h"
#include "accounts/fysrmxreport.h"
#include "accounts/fysrreport.h"
#include "accounts/fysz.h"
#include "accounts/fyxm.h"
#include "accounts/srsz.h"
#include "app/session.h"
#include "app/userinfo.h"
#include "app/vornpreview.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/currencyedit.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

using partytest::count;
using partytest::todayText;

// Holds two handlers, item types of both kinds and a bank account, with the page prepared on top
// of them.
class ExpenseIncomeTest : public SchemaDbTest {
protected:
    void SetUp() override {
        SchemaDbTest::SetUp();
        partytest::addEmployee(conn(), "张三");
        partytest::addEmployee(conn(), "李四");
        // 房租 appears among the expense types here and among the income types below, with different
        // notes, so that code joining by name alone would mix the two kinds.
        conn().exec("insert into [费用项目] ([类型名称],[附加说明]) values('房租','每月一付'),('水电','')");
        conn().exec("insert into [收入项目] ([类型名称],[附加说明]) values('利息','银行利息'),('房租','转租')");
        // This account starts at 1000 while 现金 starts at 0, so the expected balances of the two
        // cannot be confused.
        cashbook::AddAccount(conn(), "工商银行", 1000, QString(), "2024-01-01");
        app::setCurrentOperator(QStringLiteral("王五"));
        // Comes last so that the page is prepared with the seeded rows already in place.
        win().PrepareFinance();
    }
    // Takes any previews a test left open, so they are not counted by the next one, and clears the
    // application-wide operator.
    void TearDown() override {
        partytest::takePreviews();
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }
    TcwzhglForm& win() { return forms::get<TcwzhglForm>(); }

    // Input for one dialog, with defaults for the common case. A null date means that the dialog's
    // own date is left untouched.
    struct Entry {
        const char* item;
        const char* amount;
        const char* account = "现金";
        const char* handler = "张三";
        const char* date = nullptr;   // today
        const char* remark = "";
    };
    // Works on the base form, so it serves both dialogs. The amount goes in as raw text so that
    // empty and unreadable input can be tested. A name that findText does not find gives -1, which
    // leaves the box with no selection.
    static void fill(ExpenseIncomeForm& f, const Entry& e) {
        if (e.date) f.DateEdit1->setDateText(QString::fromUtf8(e.date));
        f.ComboBox1->setCurrentIndex(f.ComboBox1->findText(QString::fromUtf8(e.item)));
        f.CurrencyEdit1->setText(QString::fromUtf8(e.amount));
        f.ComboBox2->setCurrentIndex(f.ComboBox2->findText(QString::fromUtf8(e.handler)));
        f.ComboBox3->setCurrentIndex(f.ComboBox3->findText(QString::fromUtf8(e.account)));
        f.Edit1->setText(QString::fromUtf8(e.remark));
    }
    // Opens the dialog from its page button, fills it and saves.
    template <class D>
    void save(QPushButton* opener, const Entry& e) {
        ScriptedUi ui;
        // The handler must be registered before the click, since the click does not return until
        // the modal dialog is closed.
        ui.onModal<D>([&](D& f) {
            fill(f, e);
            f.BitBtn2->click();
        });
        opener->click();
        // Stops before the index below if no dialog opened; a second dialog would be a failure as
        // well.
        ASSERT_EQ(ui.modals().size(), 1u);
        EXPECT_EQ(ui.modals()[0].result, QDialog::Accepted);
        // A successful save is silent, so any message here means that the entry was refused or
        // failed.
        EXPECT_TRUE(ui.messages().empty());
    }
    double balance(const char* account) { return cashbook::AccountBalance(conn(), QString::fromUtf8(account)); }
    // Joins each summary row into one text so that order and content are compared together. It
    // walks the page's own dataset and therefore ends on the first row, not on the one selected
    // before the call.
    QStringList summary() {
        QStringList out;
        auto& s = dm().ADODS_fysrhz;
        for (s.first(); !s.eof(); s.next())
            out << s.fieldText("项目名称") + "|" + s.fieldText("项目类型") + "|" + s.fieldText("总金额") + "|" +
                       s.fieldText("附加说明");
        s.first();
        return out;
    }
    // Reads date, amount and handler of the entries listed for the selected summary row; the row
    // position is left at the end.
    QStringList detail() {
        QStringList out;
        auto& d = dm().ADOQ_fysrmx;
        for (d.first(); !d.eof(); d.next()) out << d.fieldText("日期") + "|" + d.fieldText("金额") + "|" + d.fieldText("经办人");
        return out;
    }
    // Returns the text only if the label occurs once on the page. Otherwise the result is
    // something like "<0 texts>", which fails the comparison and shows the count.
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

TEST_F(ExpenseIncomeTest, TheDialogsOpenPreparedFromThePage) {
    ScriptedUi ui;
    // Set to a value other than the default, so that the dialog's PeriodStart can only match if it
    // was taken from the page.
    win().DateEdit1->setDateText("2024-03-01");
    ui.onModal<TfyszForm>([&](TfyszForm& f) {
        EXPECT_EQ(f.windowTitle(), "增加费用");
        EXPECT_EQ(f.ComboBox1->count(), 2);
        EXPECT_EQ(f.ComboBox1->currentText(), "房租");
        EXPECT_EQ(f.ComboBox2->currentText(), "张三");
        EXPECT_EQ(f.ComboBox3->currentText(), "现金");
        EXPECT_EQ(f.CurrencyEdit1->value(), 0);
        // The entry date starts as today and does not follow the start of the page's period.
        EXPECT_EQ(f.DateEdit1->dateText(), todayText());
        EXPECT_EQ(f.PeriodStart, "2024-03-01");
        EXPECT_EQ(f.PeriodEnd, todayText());
        // Closes the dialog without saving; the Rejected result and the empty table below depend
        // on it.
        f.BitBtn3->click();
    });
    ui.onModal<TsrszForm>([&](TsrszForm& f) {
        EXPECT_EQ(f.windowTitle(), "增加收入");
        // Each dialog offers its own type list: the first income type is 利息, while the expense
        // dialog starts with 房租.
        EXPECT_EQ(f.ComboBox1->currentText(), "利息");
        f.BitBtn3->click();
    });
    win().BitBtn1->click();
    win().BitBtn2->click();
    ASSERT_EQ(ui.modals().size(), 2u);
    EXPECT_EQ(ui.modals()[0].result, QDialog::Rejected);
    EXPECT_EQ(count(conn(), "select count(*) from [费用收入]"), 0);
}

// The 1200 房租 from 现金 and the 50 of 利息 into 工商银行: the entry, the movement, the balance and the
// rebuilt page, each of its own kind.
TEST_F(ExpenseIncomeTest, AnExpenseAndAnIncomeWriteTheEntryTheMovementAndTheBalance) {
    // The blanks around the remark are there to show that it is trimmed before it is stored.
    save<TfyszForm>(win().BitBtn1, {"房租", "1200", "现金", "张三", nullptr, "  三月  "});
    save<TsrszForm>(win().BitBtn2, {"利息", "50", "工商银行", "李四"});

    auto row = conn().readRow("select [日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[帐户名称],[备注] "
                              "from [费用收入] order by rowid");
    ASSERT_TRUE(row);
    // Expenses are stored as negative amounts although the user types 1200, so sums and balances
    // need no look at the kind. The operator is the logged-in 王五, separate from the handler 张三.
    const QStringList expense = {todayText(), "房租", "费用", "-1200", "张三", "王五", "现金", "三月"};
    for (int i = 0; i < expense.size(); ++i) EXPECT_EQ((*row)[i].toString(), expense[i]) << i;
    EXPECT_EQ(count(conn(), "select count(*) from [费用收入] where [项目类型]='收入' and [金额]=50 and "
                            "[帐户名称]='工商银行'"),
              1);

    // Opening amounts are movements too, so they are left out to get at the row written by the
    // save.
    auto move = conn().readRow("select [日期],[单据号],[单据类型],[金额],[经办人],[供货商/客户],[备注] "
                               "from [现金银行明细] where [科目名称]='现金' and [单据类型]<>'期初金额'");
    ASSERT_TRUE(move);
    // The movement has no document number, and its remark holds the item in brackets; the user's
    // own remark stays with the entry.
    const QStringList movement = {todayText(), "", "费用付款", "-1200", "张三", "", "[名目:房租]"};
    for (int i = 0; i < movement.size(); ++i) EXPECT_EQ((*move)[i].toString(), movement[i]) << i;
    EXPECT_EQ(count(conn(), "select count(*) from [现金银行明细] where [科目名称]='工商银行' and "
                            "[单据类型]='收入收款' and [金额]=50 and [备注]='[名目:利息]'"),
              1);
    // 现金 goes from 0 to -1200, so an expense may overdraw an account; 工商银行 goes from 1000 to 1050.
    EXPECT_EQ(balance("现金"), -1200);
    EXPECT_EQ(balance("工商银行"), 1050);

    // the page shows both, newest first; the account list was read again
    EXPECT_EQ(summary(), QStringList({"利息|收入|50|银行利息", "房租|费用|-1200|每月一付"}));
    // The rebuild selects the first row, so the caption and the detail belong to the newest entry,
    // the income.
    EXPECT_EQ(win().Label1->text(), "[利息]明细");
    EXPECT_EQ(detail(), QStringList({todayText() + "|50|李四"}));
    ASSERT_TRUE(dm().ADODS_zhxx.isOpen());
    ASSERT_TRUE(dm().ADODS_zhxx.locate("科目名称", "现金"));
    EXPECT_EQ(dm().ADODS_zhxx.fieldNumber("累计余额"), -1200);
}

// Every refusal writes nothing: an empty, zero, negative or unreadable amount, no item, no account.
TEST_F(ExpenseIncomeTest, ASaveWithoutAmountItemOrAccountIsRefused) {
    // A null message means that some message must appear but its wording is left open. The two
    // flags empty a box after the form is filled, because the dialog opens with a first choice
    // already made.
    const struct {
        const char* name;
        const char* amount;
        bool emptyItems;
        bool emptyAccounts;
        const char* message;
    } cases[] = {
        {"empty amount", "", false, false, "金额不能为零！"},
        {"zero", "0.00", false, false, "金额不能为零！"},
        {"negative", "-5", false, false, nullptr},
        {"unreadable", "12x", false, false, nullptr},
        {"no item", "10", true, false, "请选择费用名称！"},
        {"no account", "10", false, true, "请选择付款帐户！"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        if (c.message)
            ui.expectMessage(QString::fromUtf8(c.message)).icon(ui::Icon::Error);
        else
            ui.allowOtherMessages();
        // The handler presses save and then checks that the dialog is still open, so the user can
        // correct the input. It must close the dialog itself, or the click on the page would never
        // return.
        ui.onModal<TfyszForm>([&](TfyszForm& f) {
            fill(f, {"房租", c.amount});
            if (c.emptyItems) f.ComboBox1->clear();
            if (c.emptyAccounts) f.ComboBox3->clear();
            f.BitBtn2->click();
            EXPECT_TRUE(f.isVisible());
            f.BitBtn3->click();
        });
        win().BitBtn1->click();
        // For the cases with open wording this is the only check that the user was told anything.
        EXPECT_FALSE(ui.messages().empty());
        EXPECT_EQ(count(conn(), "select count(*) from [费用收入]"), 0);
        EXPECT_EQ(count(conn(), "select count(*) from [现金银行明细] where [单据类型]='费用付款'"), 0);
        // The balance is checked along with both tables, since a partial save could change it
        // without leaving a row.
        EXPECT_EQ(balance("现金"), 0);
    }
}

// Two expenses of one item make one row; an entry outside the page's period is posted but not listed;
// the income 房租 keeps its own row beside the expense 房租.
TEST_F(ExpenseIncomeTest, TheSummaryAddsAnItemsEntriesAndKeepsTheKindsApart) {
    save<TfyszForm>(win().BitBtn1, {"房租", "1200"});
    save<TfyszForm>(win().BitBtn1, {"房租", "300.5", "现金", "李四"});
    // Dated outside the page's period on purpose: it counts in the balance but not in the summary.
    save<TfyszForm>(win().BitBtn1, {"水电", "80", "现金", "张三", "2020-01-15"});
    save<TsrszForm>(win().BitBtn2, {"房租", "400"});
    // All four entries count: -1200 - 300.5 - 80 + 400 = -1180.5.
    EXPECT_EQ(balance("现金"), -1180.5);
    EXPECT_EQ(count(conn(), "select count(*) from [现金银行明细] where [日期]='2020-01-15'"), 1);
    // The two expenses add up to -1500.5, and the income of the same name is not set off against
    // them. Each row has the note of its own type list.
    EXPECT_EQ(summary(), QStringList({"房租|收入|400|转租", "房租|费用|-1500.5|每月一付"}));
    EXPECT_EQ(win().Label1->text(), "[房租]明细");
    EXPECT_EQ(detail(), QStringList({todayText() + "|400|张三"}));
    // the expense row's detail holds its own two entries alone
    auto& s = dm().ADODS_fysrhz;
    s.next();
    // Moving the dataset row in code is not a click, so the signal is emitted to make the page
    // load the detail for that row.
    Q_EMIT win().DBGrid1->cellClicked(s.currentRow(), 0);
    EXPECT_EQ(detail(), QStringList({todayText() + "|-300.5|李四", todayText() + "|-1200|张三"}));
    // the handler filter stays applied on another row
    win().ComboBox2->setCurrentIndex(win().ComboBox2->findText("李四"));
    win().BitBtn6->click();
    EXPECT_EQ(detail(), QStringList({todayText() + "|-300.5|李四"}));
    s.first();
    Q_EMIT win().DBGrid1->cellClicked(0, 0);
    // The only income entry is from 张三, so the filter on 李四, still in force, leaves nothing.
    EXPECT_TRUE(detail().isEmpty());

    // a period holding none of them leaves the summary and the detail empty
    win().DateEdit1->setDateText("2019-01-01");
    win().DateEdit2->setDateText("2019-12-31");
    win().BitBtn5->click();
    EXPECT_TRUE(summary().isEmpty());
    EXPECT_EQ(win().Label1->text(), "");
    // With no summary row left, the detail must be an open but empty result, not the rows of the
    // earlier selection.
    EXPECT_TRUE(dm().ADOQ_fysrmx.isOpen());
    EXPECT_TRUE(detail().isEmpty());
    win().DateEdit1->setDateText("2020-01-01");
    win().DateEdit2->setDateText("2020-01-31");
    win().BitBtn5->click();
    // The period now holds just the early entry. 水电 has an empty note, so the text ends with the
    // separator.
    EXPECT_EQ(summary(), QStringList({"水电|费用|-80|"}));
}

// With 收入 chosen, the rebuild after an expense's save still lists only income.
TEST_F(ExpenseIncomeTest, TheRebuildAfterASaveKeepsThePagesKind) {
    save<TsrszForm>(win().BitBtn2, {"利息", "50"});
    win().ComboBox1->setCurrentIndex(win().ComboBox1->findText("收入"));
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex, so the test
    // emits it.
    Q_EMIT win().ComboBox1->activated(win().ComboBox1->currentIndex());
    save<TfyszForm>(win().BitBtn1, {"房租", "1200"});
    EXPECT_EQ(summary(), QStringList({"利息|收入|50|银行利息"}));
    EXPECT_EQ(win().Label1->text(), "[利息]明细");
    win().ComboBox1->setCurrentIndex(win().ComboBox1->findText("全部项目"));
    Q_EMIT win().ComboBox1->activated(win().ComboBox1->currentIndex());
    // Both kinds come back, which shows that the expense was saved and only hidden by the chosen
    // kind.
    EXPECT_EQ(summary().size(), 2);
}

// The editor is opened from within the expense dialog, so one modal handler runs inside another.
// The messages are listed in the order of the steps: blank name, duplicate name, question before
// deletion.
TEST_F(ExpenseIncomeTest, TheTypeEditorAddsRefusesDeletesAndReloadsTheCallersList) {
    ScriptedUi ui;
    ui.expectMessage("类型名称不能为空！").icon(ui::Icon::Error).title("提示信息");
    ui.expectMessage("该类型名称已存在！").icon(ui::Icon::Error);
    ui.expectMessage("是否要删除该类型信息？").icon(ui::Icon::Question).answer(ui::Answer::Ok);
    ui.onModal<TfyszForm>([&](TfyszForm& f) {
        // Registered inside the outer handler, before the button that opens the editor is pressed.
        ui.onModal<TfyxmForm>([&](TfyxmForm& e) {
            EXPECT_EQ(e.windowTitle(), "类型");
            EXPECT_EQ(e.ItemKind, 1);
            EXPECT_EQ(dm().ADODS_fyxm.recordCount(), 2);
            EXPECT_TRUE(e.DBGrid1->isColumnHidden(0));
            // Blanks alone count as empty, and the padded 房租 that follows counts as a duplicate,
            // so the name is trimmed before both checks.
            e.Edit1->setText("   ");
            e.BitBtn1->click();
            e.Edit1->setText("  房租 ");
            e.BitBtn1->click();
            e.Edit1->setText("  办公用品 ");
            e.Edit2->setText(" 纸笔 ");
            e.BitBtn1->click();
            // The field is cleared after a successful add, ready for the next name.
            EXPECT_EQ(e.Edit1->text(), "");
            EXPECT_EQ(dm().ADODS_fyxm.recordCount(), 3);
            // 水电 deleted at once
            ASSERT_TRUE(dm().ADODS_fyxm.locate("类型名称", "水电"));
            // Deletes the current row, hence the locate before it. The count goes from 2 to 3 with
            // the new type and back to 2 here.
            e.BitBtn2->click();
            EXPECT_EQ(dm().ADODS_fyxm.recordCount(), 2);
            e.BitBtn3->click();
        });
        f.SpeedButton1->click();
        // Read after the editor has closed: the dialog's list must have gained the new type and
        // lost the deleted one without being reopened.
        QStringList items;
        for (int i = 0; i < f.ComboBox1->count(); ++i) items << f.ComboBox1->itemText(i);
        EXPECT_EQ(items, QStringList({"房租", "办公用品"}));
        EXPECT_EQ(f.ComboBox1->currentIndex(), 0);
        f.BitBtn3->click();
    });
    win().BitBtn1->click();
    EXPECT_FALSE(dm().ADODS_fyxm.isOpen());
    EXPECT_EQ(count(conn(), "select count(*) from [费用项目] where [类型名称]='办公用品' and [附加说明]='纸笔'"), 1);
    // The editor worked on expense types, so the two income types must be untouched.
    EXPECT_EQ(count(conn(), "select count(*) from [收入项目]"), 2);
}

TEST_F(ExpenseIncomeTest, TheVoucherNamesTheFirmTheKindAndTheAmountInCapitals) {
    // The firm's name is the first part of the voucher title, so it has to be set before anything
    // is rendered.
    forms::get<TuserinfoForm>().CompanyName = QStringLiteral("明达商贸");
    const struct {
        bool income;
        const char* title;
        const char* itemCaption;
        const char* accountCaption;
        const char* amountCaption;
    } kinds[] = {{false, "明达商贸付款单", "费用名称：", "付款帐户：", "付款金额："},
                 {true, "明达商贸收款单", "收入名称：", "收款帐户：", "收款金额："}};
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.title);
        // The voucher takes the amount as a positive number for both kinds and tells them apart by
        // its flag, unlike the stored entries, where an expense is negative.
        ExpenseIncomeVoucher v{k.income, "2024-03-05", "房租", "现金", 1200.5, " 三月 ", "张三", "王五"};
        const auto doc = RenderExpenseIncomeVoucher(v);
        ASSERT_EQ(doc->pageCount(), 1);
        const report::Page& p = doc->pages[0];
        EXPECT_EQ(one(p, "QRLabel1"), k.title);
        EXPECT_EQ(one(p, "QRLabel2"), "开票日期：2024-03-05");
        EXPECT_EQ(one(p, "QRLabel3"), k.itemCaption);
        EXPECT_EQ(one(p, "QRLabel4"), "房租");
        EXPECT_EQ(one(p, "QRLabel5"), k.accountCaption);
        EXPECT_EQ(one(p, "QRLabel6"), "现金");
        EXPECT_TRUE(p.hasText("金额大写："));
        // 1200.5 ends in 角 and takes no closing 整, while the whole amount of 50 further down is
        // written with 整. The figure itself is printed with two decimals, 1200.50.
        EXPECT_EQ(one(p, "QRLabel7"), "壹仟贰佰元伍角");
        EXPECT_EQ(one(p, "QRLabel8"), k.amountCaption);
        EXPECT_EQ(one(p, "QRLabel9"), "1200.50");
        EXPECT_EQ(one(p, "QRLabel10"), "附加说明：三月");
        EXPECT_EQ(one(p, "QRLabel11"), "经办人：张三");
        EXPECT_EQ(one(p, "QRLabel12"), "操作员：王五");
    }
    // "打印" previews the fields unsaved
    ScriptedUi ui;
    // Prints from the filled fields and then cancels, so a preview must exist although no entry
    // was written.
    ui.onModal<TsrszForm>([&](TsrszForm& f) {
        fill(f, {"利息", "50"});
        f.BitBtn1->click();
        f.BitBtn3->click();
    });
    win().BitBtn2->click();
    const auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    EXPECT_TRUE(partytest::allTexts(previews[0]).contains("明达商贸收款单"));
    EXPECT_TRUE(partytest::allTexts(previews[0]).contains("伍拾元整"));
    EXPECT_EQ(count(conn(), "select count(*) from [费用收入]"), 0);
}

TEST_F(ExpenseIncomeTest, ThePagePrintoutsListTheSummaryAndTheDetailWithTheirSums) {
    save<TfyszForm>(win().BitBtn1, {"房租", "1200"});
    // The small amount makes the sums awkward in binary floating point; the printouts must still
    // show -1200.1 and -1280.35 without stray digits.
    save<TfyszForm>(win().BitBtn1, {"房租", "0.1", "现金", "李四"});
    save<TfyszForm>(win().BitBtn1, {"水电", "80.25"});
    win().ComboBox1->setCurrentIndex(win().ComboBox1->findText("费用"));
    Q_EMIT win().ComboBox1->activated(win().ComboBox1->currentIndex());
    // Read from the page because the printout's heading repeats the page's period.
    const QString from = win().DateEdit1->dateText(), to = win().DateEdit2->dateText();

    win().N1->trigger();
    auto previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    const report::Page& s = previews[0].pages.at(0);
    EXPECT_EQ(one(s, "QRLabel1"), "费用及收入统计表");
    EXPECT_EQ(one(s, "QRLabel2"), "统计日期：" + from + " 至 " + to);
    // The report keeps the page's order, newest entry first, so 水电 stands above 房租.
    EXPECT_EQ(s.textsOf("QRDBText1"), QStringList({"水电", "房租"}));
    EXPECT_EQ(one(s, "QRLabel14"), "记录数：2");
    EXPECT_EQ(one(s, "QRLabel5"), "金额合计：");
    // -1200 - 0.1 - 80.25 = -1280.35, the sum over both rows.
    EXPECT_EQ(one(s, "QRExpr1"), "-1280.35");

    ASSERT_TRUE(dm().ADODS_fysrhz.locate("项目名称", "房租"));
    // The detail printout follows the selected item, so 房租 is selected the way a user would do it
    // before printing.
    Q_EMIT win().DBGrid1->cellClicked(dm().ADODS_fysrhz.currentRow(), 0);
    win().N2->trigger();
    previews = partytest::takePreviews();
    ASSERT_EQ(previews.size(), 1u);
    const report::Page& d = previews[0].pages.at(0);
    EXPECT_EQ(one(d, "QRLabel1"), "费用及收入明细表（房租）");
    for (const char* h : {"日期", "金额", "经办人", "操作员", "备    注"}) EXPECT_TRUE(d.hasText(QString::fromUtf8(h))) << h;
    // Only the two 房租 entries are printed, the later one by 李四 first.
    EXPECT_EQ(d.textsOf("QRDBText3"), QStringList({"李四", "张三"}));
    EXPECT_EQ(one(d, "QRLabel14"), "记录数：2");
    EXPECT_EQ(one(d, "QRExpr1"), "-1200.1");

    // no detail printout from an empty summary
    win().DateEdit1->setDateText("2001-01-01");
    win().DateEdit2->setDateText("2001-01-31");
    win().BitBtn5->click();
    win().N2->trigger();
    // With no row selected there is nothing to list, so the command must open no preview at all.
    EXPECT_TRUE(partytest::takePreviews().empty());
}

}  // namespace
