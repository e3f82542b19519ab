#include <gtest/gtest.h>

#include <QApplication>
#include <QStyle>
#include <QComboBox>
#include <QDate>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTabWidget>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "accounts/xjyhhzreport.h"
#include "accounts/xjyhmxreport.h"
#include "app/checkright.h"
#include "app/commands.h"
#include "app/openers.h"
#include "app/session.h"
#include "app/vornpreview.h"
#include "harness/partyrows.h"
#include "harness/schemadb.h"
#include "harness/scriptedui.h"
#include "ui/datagrid.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

class FinanceWindowTest : public SchemaDbTest {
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
        app::setCurrentOperator(QString());
        SchemaDbTest::TearDown();
    }
    TcwzhglForm& win() { return forms::get<TcwzhglForm>(); }

    void account(const QString& name, double opening) {
        cashbook::AddAccount(conn(), name, opening, QString(), "2024-01-01");
    }
    void post(const QString& account, const QString& date, double amount, const QString& handler,
              const QString& remark = {}) {
        cashbook::PostOwnMovement(conn(), account, amount < 0 ? cashbook::kCashOutKind : cashbook::kCashInKind, amount,
                                  handler, remark, date);
    }
    // 工商银行 and 建设银行 with movements in and around March 2024.
    void addMarch() {
        account("工商银行", 1000);
        account("建设银行", 0);
        post("工商银行", "2024-02-29", 1, "张三");
        post("工商银行", "2024-03-01", 100, "张三", "首日");
        post("工商银行", "2024-03-15", 200, "李四");
        post("工商银行", "2024-03-31", -50.25, "张三", "末日");
        post("工商银行", "2024-04-01", 7, "张三");
        post("建设银行", "2024-03-10", 30, "李四");
        post("建设银行", "2024-03-11", 40.5, "张三");
    }
    void setPeriod(const char* from, const char* to) {
        win().DateEdit3->setDateText(QString::fromUtf8(from));
        win().DateEdit4->setDateText(QString::fromUtf8(to));
    }
    void clickAccount(const QString& name) {
        ASSERT_TRUE(dm().ADODS_zhxx.locate("科目名称", name));
        const int row = dm().ADODS_zhxx.currentRow();
        Q_EMIT win().DBGrid3->cellClicked(row, 1);
    }
    QStringList shown(const char* column) {
        QStringList out;
        auto& m = dm().ADOQ_xjyhmx;
        for (m.first(); !m.eof(); m.next()) out << m.fieldText(QString::fromUtf8(column));
        return out;
    }
    static QString one(const report::Page& page, const char* item) {
        const QStringList t = page.textsOf(QString::fromUtf8(item));
        return t.size() == 1 ? t.front() : QStringLiteral("<%1 texts>").arg(t.size());
    }
};

TEST_F(FinanceWindowTest, TheOpenerAsksForTheRightAndShowsTheWindowPrepared) {
    app::registerAllOpeners();
    conn().exec("insert into [固定资产] ([发生日期],[类型],[金额],[经办人],[附加说明]) values"
                "('2024-01-01','期初资产',1000,'',''),('2024-02-01','资产增加',500.5,'张三','')");
    {
        ScriptedUi ui;
        app::setCurrentOperator(QStringLiteral("张三"));
        ui.expectMessage("对不起，您无权进行财务综合管理！").icon(ui::Icon::Error).title("提示信息");
        EXPECT_EQ(app::runCommand(cmd::kFinance), app::RunResult::Refused);
        EXPECT_TRUE(ui.modals().empty());
    }
    ScriptedUi ui;
    app::setCurrentOperator(app::kSuperUser);
    const QDate today = QDate::currentDate();
    const QString first = QDate(today.year(), today.month(), 1).toString("yyyy-MM-dd");
    ui.onModal<TcwzhglForm>([&](TcwzhglForm& w) {
        EXPECT_EQ(w.windowTitle(), "财务报表管理");
        EXPECT_FALSE(w.PageControl1->tabBar()->isVisible());
        EXPECT_EQ(w.PageControl1->currentIndex(), 0);
        for (ui::DateEdit* d : {w.DateEdit1, w.DateEdit3, w.DateEdit5, w.DateEdit7, w.DateEdit9})
            EXPECT_EQ(d->dateText(), first);
        for (ui::DateEdit* d : {w.DateEdit2, w.DateEdit4, w.DateEdit6, w.DateEdit8, w.DateEdit10})
            EXPECT_EQ(d->dateText(), partytest::todayText());
        EXPECT_EQ(w.Label20->text(), partytest::todayText());
        for (QComboBox* b : {w.ComboBox2, w.ComboBox3}) {
            ASSERT_EQ(b->count(), 3);
            EXPECT_EQ(b->itemText(0), "所有员工");
            EXPECT_EQ(b->itemText(1), "张三");
            EXPECT_EQ(b->currentIndex(), 0);
        }
        EXPECT_EQ(w.ComboBox1->currentText(), "全部项目");
        EXPECT_EQ(w.ComboBox4->currentText(), "所有单据");
        EXPECT_EQ(w.Label7->text(), "资产总额：1500.5元  期初金额：1000元");
        EXPECT_EQ(w.AssetTotal, 1500.5);
        EXPECT_EQ(w.OpeningAssets, 1000);
        EXPECT_EQ(dm().ADODS_zhxx.recordCount(), 1);
        EXPECT_TRUE(dm().ADOQ_xjyhmx.isOpen());
        EXPECT_TRUE(dm().ADOQ_xjyhmx.isEmpty());
        EXPECT_TRUE(dm().ADOQ_fysrmx.isEmpty());
        // the left buttons choose the pages
        w.SpeedButton2->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 1);
        w.SpeedButton4->click();
        EXPECT_EQ(w.PageControl1->currentIndex(), 3);
        w.BitBtn12->click();
    });
    EXPECT_EQ(app::runCommand(cmd::kFinance), app::RunResult::Ran);
    ASSERT_EQ(ui.modals().size(), 1u);
    EXPECT_EQ(ui.modals()[0].result, QDialog::Accepted);
}

TEST_F(FinanceWindowTest, TheAccountGridsAreLaidOutAsTheWindowSays) {
    addMarch();
    win().PrepareFinance();
    setPeriod("2024-03-01", "2024-03-31");
    clickAccount("工商银行");
    ui::DataGrid* a = win().DBGrid3;
    EXPECT_TRUE(a->isColumnHidden(QStringLiteral("编号")));
    EXPECT_EQ(a->columnWidth(QStringLiteral("科目名称")), 202);
    EXPECT_EQ(a->columnWidth(QStringLiteral("累计余额")), 150);
    EXPECT_EQ(a->columnWidth(QStringLiteral("附加说明")), 250);
    ui::DataGrid* m = win().DBGrid4;
    EXPECT_TRUE(m->isColumnHidden(0));
    EXPECT_TRUE(m->isColumnHidden(QStringLiteral("科目名称")));
    // Date and number columns widen to their widest value (the shared grid's rule), the others keep theirs.
    const struct {
        const char* column;
        int width;
        bool fitted;
    } widths[] = {{"日期", 70, true},   {"单据号", 80, false},       {"单据类型", 80, false}, {"金额", 70, true},
                  {"经办人", 70, false}, {"供货商/客户", 100, false}, {"备注", 128, false}};
    for (const auto& w : widths) {
        SCOPED_TRACE(w.column);
        const int shown = m->columnWidth(QString::fromUtf8(w.column));
        if (w.fitted)
            EXPECT_GE(shown, w.width);
        else
            EXPECT_EQ(shown, w.width);
    }
}

// A movement's document number shows whole in the grid's font, wider than the 80 px it was drawn for.
TEST_F(FinanceWindowTest, AMovementsDocumentNumberShowsWhole) {
    account("工商银行", 0);
    conn().exec("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
                "values('2024-03-05','XT2403050001','工商银行','退货支出',-30,'张三','甲客户','')");
    win().PrepareFinance();
    setPeriod("2024-03-01", "2024-03-31");
    clickAccount("工商银行");
    ui::DataGrid* m = win().DBGrid4;
    const int margins = 2 * (m->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m) + 1) + 1;
    EXPECT_GE(m->columnWidth(QStringLiteral("单据号")), m->fontMetrics().horizontalAdvance("XT2403050001") + margins);
    EXPECT_GE(m->columnWidth(QStringLiteral("单据号")), 80);
}

// The period counts both its days; the handler chosen stays applied when another account is loaded.
TEST_F(FinanceWindowTest, MovementsOfAPeriodKeepTheChosenHandlerAcrossAccounts) {
    addMarch();
    win().PrepareFinance();
    setPeriod("2024-03-01", "2024-03-31");
    clickAccount("工商银行");
    EXPECT_EQ(shown("日期"), QStringList({"2024-03-31", "2024-03-15", "2024-03-01"}));
    win().ComboBox3->setCurrentIndex(win().ComboBox3->findText("张三"));
    Q_EMIT win().ComboBox3->activated(win().ComboBox3->currentIndex());
    EXPECT_EQ(shown("日期"), QStringList({"2024-03-31", "2024-03-01"}));
    clickAccount("建设银行");
    EXPECT_EQ(shown("金额"), QStringList({"40.5"}));
    EXPECT_EQ(shown("科目名称"), QStringList({"建设银行"}));
    // 查询 with a new period reloads the current account, the handler still chosen
    setPeriod("2024-02-01", "2024-04-30");
    win().BitBtn13->click();
    EXPECT_EQ(shown("金额"), QStringList({"40.5"}));
    clickAccount("工商银行");
    EXPECT_EQ(shown("日期"), QStringList({"2024-04-01", "2024-03-31", "2024-03-01", "2024-02-29"}));
    win().ComboBox3->setCurrentIndex(0);
    Q_EMIT win().ComboBox3->activated(0);
    EXPECT_EQ(shown("日期").size(), 5);
}

TEST_F(FinanceWindowTest, TheDetailPrintoutListsTheShownMovementsOfTheAccountWithTheirSum) {
    addMarch();
    win().PrepareFinance();
    setPeriod("2024-03-01", "2024-03-31");
    clickAccount("工商银行");
    win().ComboBox3->setCurrentIndex(win().ComboBox3->findText("张三"));
    Q_EMIT win().ComboBox3->activated(win().ComboBox3->currentIndex());
    const auto doc = RenderAccountMovements("2024-03-01", "2024-03-31", "工商银行", dm().ADOQ_xjyhmx);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "现金银行明细表");
    EXPECT_EQ(one(page, "QRLabel2"), "统计日期：2024-03-01 至 2024-03-31");
    EXPECT_EQ(one(page, "QRLabel3"), "帐户名称：工商银行");
    for (const char* h : {"日期", "单据号", "单据类型", "金额", "经办人", "供货商/客户", "备    注"})
        EXPECT_TRUE(page.hasText(QString::fromUtf8(h))) << h;
    EXPECT_EQ(page.textsOf("QRDBText1"), QStringList({"2024-03-31", "2024-03-01"}));
    EXPECT_EQ(page.textsOf("QRDBText3"), QStringList({"现金银行付款", "现金银行收款"}));
    EXPECT_EQ(page.textsOf("QRDBText4"), QStringList({"-50.25", "100"}));
    EXPECT_EQ(page.textsOf("QRDBText7"), QStringList({"末日", "首日"}));
    EXPECT_EQ(one(page, "QRLabel14"), "记录数：2");
    EXPECT_EQ(one(page, "QRLabel5"), "金额合计：");
    EXPECT_EQ(one(page, "QRExpr1"), "49.75");
    EXPECT_TRUE(QRegularExpression("^打印时间：\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}").match(one(page, "QRLabel6")).hasMatch());
    // the button previews the same
    win().BitBtn14->click();
    int previews = 0;
    for (QWidget* w : QApplication::allWidgets()) previews += qobject_cast<TVornPreview*>(w) != nullptr;
    EXPECT_EQ(previews, 1);
}

TEST_F(FinanceWindowTest, TheSummaryPrintoutListsEveryAccountWithTheSumOfTheBalances) {
    addMarch();
    win().PrepareFinance();
    const auto doc = RenderAccountSummary(dm().ADODS_zhxx);
    ASSERT_EQ(doc->pageCount(), 1);
    const report::Page& page = doc->pages[0];
    EXPECT_EQ(one(page, "QRLabel1"), "现金银行统计表");
    EXPECT_TRUE(QRegularExpression("^打印时间：\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}:\\d{2}$").match(one(page, "QRLabel2")).hasMatch());
    EXPECT_EQ(page.textsOf("QRDBText1"), QStringList({"现金", "工商银行", "建设银行"}));
    EXPECT_EQ(page.textsOf("QRDBText2"), QStringList({"0", "1257.75", "70.5"}));
    EXPECT_EQ(one(page, "QRLabel4"), "余额合计：");
    EXPECT_EQ(one(page, "QRExpr1"), "1328.25");
    for (const char* h : {"科目名称", "累计余额", "附加说明"}) EXPECT_TRUE(page.hasText(QString::fromUtf8(h))) << h;
}

TEST_F(FinanceWindowTest, WithNoAccountThePageButtonsDoNothing) {
    conn().exec("delete from [现金银行明细]");
    conn().exec("delete from [帐户信息]");
    win().PrepareFinance();
    ScriptedUi ui;
    for (QPushButton* b : {win().BitBtn7, win().BitBtn8, win().BitBtn10, win().BitBtn11, win().BitBtn13, win().BitBtn14})
        b->click();
    Q_EMIT win().DBGrid3->cellClicked(0, 0);
    EXPECT_TRUE(ui.messages().empty());
    EXPECT_TRUE(ui.modals().empty());
    EXPECT_TRUE(dm().ADOQ_xjyhmx.isEmpty());
}

TEST_F(FinanceWindowTest, LeavingClosesEveryListAndDropsTheFilters) {
    addMarch();
    win().PrepareFinance();
    setPeriod("2024-03-01", "2024-03-31");
    clickAccount("工商银行");
    win().ComboBox3->setCurrentIndex(win().ComboBox3->findText("张三"));
    Q_EMIT win().ComboBox3->activated(win().ComboBox3->currentIndex());
    win().ComboBox2->setCurrentIndex(1);
    Q_EMIT win().ComboBox2->activated(1);
    win().BitBtn4->click();
    for (db::Dataset* ds : {&dm().ADODS_fysrhz, &dm().ADOQ_fysrmx, &dm().ADODS_zhxx, &dm().ADOQ_xjyhmx, &dm().ADOQ_gdzc})
        EXPECT_FALSE(ds->isOpen());
    EXPECT_TRUE(dm().ADOQ_xjyhmx.filter().isEmpty());
    EXPECT_TRUE(dm().ADOQ_fysrmx.filter().isEmpty());
}

// The dialogs of the expense and asset pages refresh the window through these calls.
TEST_F(FinanceWindowTest, TheRefreshCallsRebuildTheExpensePageAndRewriteTheAssetLine) {
    conn().exec("insert into [费用项目] ([类型名称],[附加说明]) values('房租','每月')");
    conn().exec("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[帐户名称],[备注]) values"
                "('2024-03-01','房租','费用',-100,'张三','超级用户','现金',''),"
                "('2024-03-31','房租','费用',-0.1,'李四','超级用户','现金',''),"
                "('2024-03-20','利息','收入',0.2,'张三','超级用户','现金',''),"
                "('2024-04-01','房租','费用',-9,'张三','超级用户','现金','')");
    win().PrepareFinance();
    win().RefreshExpensePage("2024-03-01", "2024-03-31");
    auto& sum = dm().ADODS_fysrhz;
    ASSERT_EQ(sum.recordCount(), 2);
    EXPECT_EQ(sum.fieldText("项目名称"), "房租");   // the newest entry's item is met first
    EXPECT_EQ(sum.field("总金额").toDouble(), -100.1);
    EXPECT_EQ(sum.fieldText("附加说明"), "每月");
    EXPECT_EQ(win().Label1->text(), "[房租]明细");
    EXPECT_EQ(dm().ADOQ_fysrmx.recordCount(), 2);
    sum.next();
    EXPECT_EQ(sum.fieldText("项目名称"), "利息");
    EXPECT_EQ(sum.fieldText("附加说明"), "");

    win().RefreshAssets("2024-01-01", "2024-12-31", 2000, 0);
    EXPECT_EQ(win().Label7->text(), "资产总额：2000元  期初金额：0元");
    EXPECT_EQ(win().AssetTotal, 2000);
    EXPECT_TRUE(dm().ADOQ_gdzc.isOpen());
}

// 查询 of the expense page: the kind chosen narrows the summary; the handler chosen stays applied when
// another item's entries are loaded.
TEST_F(FinanceWindowTest, TheExpenseQueryNarrowsByKindAndTheHandlerFilterFollowsTheItem) {
    conn().exec("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[帐户名称],[备注]) values"
                "('2024-03-01','房租','费用',-100,'张三','超级用户','现金',''),"
                "('2024-03-02','房租','费用',-20,'李四','超级用户','现金',''),"
                "('2024-03-03','水电','费用',-30,'张三','超级用户','现金',''),"
                "('2024-03-04','水电','费用',-40,'李四','超级用户','现金',''),"
                "('2024-03-05','利息','收入',5,'李四','超级用户','现金','')");
    win().PrepareFinance();
    win().DateEdit1->setDateText("2024-03-01");
    win().DateEdit2->setDateText("2024-03-31");
    win().ComboBox1->setCurrentIndex(win().ComboBox1->findText("费用"));
    Q_EMIT win().ComboBox1->activated(win().ComboBox1->currentIndex());
    auto& sum = dm().ADODS_fysrhz;
    QStringList items;
    for (sum.first(); !sum.eof(); sum.next()) items << sum.fieldText("项目名称") + "=" + sum.fieldText("总金额");
    EXPECT_EQ(items, QStringList({"水电=-70", "房租=-120"}));
    sum.first();
    EXPECT_EQ(win().Label1->text(), "[水电]明细");

    win().ComboBox2->setCurrentIndex(win().ComboBox2->findText("李四"));
    win().BitBtn6->click();
    EXPECT_EQ(dm().ADOQ_fysrmx.recordCount(), 1);
    ASSERT_TRUE(sum.locate("项目名称", "房租"));
    Q_EMIT win().DBGrid1->cellClicked(sum.currentRow(), 0);
    EXPECT_EQ(win().Label1->text(), "[房租]明细");
    ASSERT_EQ(dm().ADOQ_fysrmx.recordCount(), 1);
    EXPECT_EQ(dm().ADOQ_fysrmx.field("金额").toDouble(), -20);
}

}  // namespace
