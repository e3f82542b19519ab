// Customer loans on a database of 20,000 stocked products, 200 customers and 100,000 loan lines, 10,000
// of them out this month: opening the loan management window, its three queries over this month, the
// stock picker opening on the 20,000 stock rows of one warehouse and one search keystroke in it, and a
// 50-line loan saved through the lending window; a take-back and a loan turned into a sale, each with the
// loan list read again; the unreturned goods of a customer with 2,000 open lines; the search dialog over the
// 10,000 listed lines and the line list of them rendered. The database is made afresh under a temporary folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <cstdio>

#include "app/openers.h"
#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "data/numbering.h"
#include "data/workingtables.h"
#include "loans/jhgjcx.h"
#include "loans/khjh.h"
#include "loans/khjhgl.h"
#include "loans/khjhzjsp.h"
#include "loans/loandoc.h"
#include "loans/loanlists.h"
#include "loans/loansettle.h"
#include "ui/dateedit.h"
#include "ui/forms.h"
#include "ui/seams.h"

namespace {

constexpr int kProducts = 20000;
constexpr int kCustomers = 200;
constexpr int kLoanLines = 100000;
constexpr int kOutThisMonth = 10000;

// Every question answered OK, every window shown returns at once (its datasets stay as it opened them).
class BenchUi : public ui::Ui {
public:
    ui::Answer message(const ui::Message& m) override {
        if (m.icon == ui::Icon::Error) fprintf(stderr, "%s\n", qPrintable(m.text));
        return ui::Answer::Ok;
    }
    int modal(QDialog*) override { return QDialog::Rejected; }
    QString openFile(const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(const QString&, const QString&, const QString&) override { return {}; }
    QString folder(const QString&, const QString&) override { return {}; }
};

using benchdb::productCode;

QString customer(int i) { return QStringLiteral("客户%1").arg(i); }

// This month's first 10,000 lines are out; 5,000 more of this month are all back; the other 85,000 lines
// spread over the three years before, a third of them still out.
void generate(db::Connection& c) {
    db::Transaction t(c);
    benchdb::insertCategories(c, 200, 20);
    benchdb::insertStockedProducts(c, kProducts, {[](int i) { return QVariant(1 + i % 200); }, {}});
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    for (int i = 0; i < kCustomers; ++i)
        c.exec("insert into [客户] ([客户名称],[联系人],[联系电话],[我方应收金额]) values(:n,'联系人','010',0)",
               {{"n", customer(i)}});
    const QDate today = QDate::currentDate();
    const QDate first(today.year(), today.month(), 1);
    const int monthDays = first.daysTo(today) + 1;
    for (int i = 0; i < kLoanLines; ++i) {
        const bool thisMonth = i < kOutThisMonth + 5000;
        const QDate date = thisMonth ? first.addDays(i % monthDays) : first.addDays(-1 - i % 1095);
        const double out = thisMonth ? (i < kOutThisMonth ? 1 + i % 5 : 0) : (i % 3 == 0 ? 2 : 0);
        const int product = (i * 7) % kProducts;
        c.exec("insert into [借货单明细] ([客户名称],[借出日期],[单据号],[商品编号],[商品名称],[单位],[单价],[借出数量],"
               "[总金额],[出货仓库],[经办人],[操作员],[备注],[规格型号],[颜色]) "
               "values(:k,:d,:n,:c,:m,'个',2.5,:q,:a,'主仓库','张三','超级用户','','标准','')",
               {{"k", customer(i % kCustomers)},
                {"d", dateText(date)},
                {"n", QString(QStringLiteral("JH") + date.toString(QStringLiteral("yyMMdd")) +
                              QString::asprintf("%04d", 1 + (i / monthDays) % 9000))},
                {"c", productCode(product)},
                {"m", QStringLiteral("商品%1").arg(product)},
                {"q", out},
                {"a", out * 2.5}});
    }
    t.commit();
}

struct Setup {
    QTemporaryDir dir;
    QComboBox warehouse;
    Setup() {
        benchdb::connectProgramFolder(dir.path(), QStringLiteral("bench-loans-key"));
        generate(korvexsDMForm().mainADOC);
        app::registerAllOpeners();
        ui::install(std::make_shared<BenchUi>());
        app::setCurrentOperator(QStringLiteral("超级用户"));
        warehouse.addItem(QStringLiteral("主仓库"));
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void BM_OpenLoanManagement(benchmark::State& state) {
    setup();
    auto& w = forms::get<TkhjhglForm>();
    for (auto _ : state) w.OpenLoans();
    state.counters["lines shown"] = korvexsDMForm().ADOQ_khjhdmx.recordCount();
    w.SpeedButton7Click();
}
BENCHMARK(BM_OpenLoanManagement)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One of the three "查询" of this month, with the lower grid of the first row.
void runQuery(benchmark::State& state, void (TkhjhglForm::*query)(), db::Dataset& upper) {
    setup();
    auto& w = forms::get<TkhjhglForm>();
    w.OpenLoans();
    for (auto _ : state) (w.*query)();
    state.counters["rows"] = upper.recordCount();
    w.SpeedButton7Click();
}
void BM_QueryLoanLines(benchmark::State& state) {
    runQuery(state, &TkhjhglForm::BitBtn2Click, korvexsDMForm().ADOQ_khjhdmx);
}
void BM_QueryByCustomer(benchmark::State& state) {
    runQuery(state, &TkhjhglForm::BitBtn1Click, korvexsDMForm().ADOQ_jhdkhhz);
}
void BM_QueryByProduct(benchmark::State& state) {
    runQuery(state, &TkhjhglForm::BitBtn3Click, korvexsDMForm().ADOQ_jhdsphz);
}
BENCHMARK(BM_QueryLoanLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QueryByCustomer)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_QueryByProduct)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_OpenStockPicker(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) OpenStockPicker(kLoanPickerCaller, &s.warehouse);
    state.counters["stock rows"] = korvexsDMForm().ADOQ_spqdwjck.recordCount();
}
BENCHMARK(BM_OpenStockPicker)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A keystroke in the search box narrows both stock lists of the open picker.
void BM_StockPickerSearchKeystroke(benchmark::State& state) {
    Setup& s = setup();
    OpenStockPicker(kLoanPickerCaller, &s.warehouse);
    auto& p = forms::get<TkhjhzjspForm>();
    const QString texts[] = {QStringLiteral("商品12"), QStringLiteral("商品123")};
    int i = 0;
    for (auto _ : state) p.Edit1->setText(texts[i++ % 2]);
    state.counters["rows left"] = korvexsDMForm().ADOQ_spqdwjck.recordCount();
}
BENCHMARK(BM_StockPickerSearchKeystroke)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_Save50LineLoan(benchmark::State& state) {
    setup();
    auto& dm = korvexsDMForm();
    auto& w = forms::get<TkhjhForm>();
    w.OpenLoan();
    w.Edit1->setText(customer(1));
    w.ComboBox2->setCurrentText(QStringLiteral("张三"));
    const QString countLines = QStringLiteral("select count(*) from [借货单明细]");
    const int before = dm.mainADOC.scalar(countLines).toInt();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        dm.ADODS_tmpjhd.close();
        EmptyWorkingTable(dm.mainADOC, WorkingTable::LoanLines);
        for (int l = 0; l < 50; ++l)
            AppendWorkingRow(dm.mainADOC, WorkingTable::LoanLines,
                             {{QStringLiteral("商品编号"), productCode((round * 50 + l) % kProducts)},
                              {QStringLiteral("商品名称"), QStringLiteral("商品")},
                              {QStringLiteral("单位"), QStringLiteral("个")},
                              {QStringLiteral("数量"), 2}});
        dm.ADODS_tmpjhd.open();
        ++round;
        state.ResumeTiming();
        w.BitBtn3->click();
    }
    if (dm.mainADOC.scalar(countLines).toInt() - before != 50 * round) state.SkipWithError("a loan was not saved");
}
BENCHMARK(BM_Save50LineLoan)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The keys of this month's open lines, newest first, as the list shows them.
std::vector<qint64> openKeys() {
    auto& lines = korvexsDMForm().ADOQ_khjhdmx;
    std::vector<qint64> keys;
    for (lines.first(); !lines.eof(); lines.next()) keys.push_back(lines.field(QStringLiteral("编号")).toLongLong());
    lines.first();
    return keys;
}

// One unit back from a different open line each time, then the list read again as after the window's save.
void BM_TakeBackWithRefresh(benchmark::State& state) {
    setup();
    auto& w = forms::get<TkhjhglForm>();
    w.OpenLoans();
    const std::vector<qint64> keys = openKeys();
    size_t i = 0;
    for (auto _ : state) {
        SaveLoanReturn(korvexsDMForm().mainADOC, {keys[i++ % keys.size()], dateText(QDate::currentDate()), "1",
                                                  QStringLiteral("张三"), QStringLiteral("超级用户"), {}});
        w.ReopenLoanLines();
    }
    state.counters["lines shown"] = korvexsDMForm().ADOQ_khjhdmx.recordCount();
    w.SpeedButton7Click();
}
BENCHMARK(BM_TakeBackWithRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A different open line sold each time (from the oldest listed), then the list read again.
void BM_ConversionWithRefresh(benchmark::State& state) {
    setup();
    auto& w = forms::get<TkhjhglForm>();
    w.OpenLoans();
    std::vector<qint64> keys = openKeys();
    size_t i = 0;
    for (auto _ : state) {
        if (i >= keys.size()) {
            state.SkipWithError("no open line left");
            break;
        }
        SaveLoanSale(korvexsDMForm().mainADOC, {keys[keys.size() - 1 - i++], dateText(QDate::currentDate()), 3, 5,
                                                QStringLiteral("张三"), QStringLiteral("超级用户"), {}});
        w.ReopenLoanLines();
    }
    state.counters["lines shown"] = korvexsDMForm().ADOQ_khjhdmx.recordCount();
    w.SpeedButton7Click();
}
BENCHMARK(BM_ConversionWithRefresh)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RebuildUnreturnedGoods2000(benchmark::State& state) {
    setup();
    auto& c = korvexsDMForm().mainADOC;
    static bool made = false;
    if (!made) {
        db::Transaction t(c);
        c.exec("insert into [客户] ([客户名称],[我方应收金额]) values('大客户',0)");
        for (int i = 0; i < 2000; ++i)
            c.exec("insert into [借货单明细] ([客户名称],[借出日期],[单据号],[商品编号],[商品名称],[单位],[单价],[借出数量],"
                   "[总金额],[出货仓库]) values('大客户','2020-01-01','JH2001010001',:c,'商品','个',1,1,1,'主仓库')",
                   {{"c", productCode(i % 700)}});
        t.commit();
        made = true;
    }
    for (auto _ : state) RebuildUnreturnedGoods(c, QStringLiteral("大客户"));
    state.counters["products"] = c.scalar(QStringLiteral("select count(*) from [未归还商品]")).toInt();
}
BENCHMARK(BM_RebuildUnreturnedGoods2000)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// "确定" of the search dialog over this month's listed lines: part of a name, one warehouse, one handler.
void BM_SearchListedLines(benchmark::State& state) {
    setup();
    auto& w = forms::get<TkhjhglForm>();
    w.OpenLoans();
    const int listed = korvexsDMForm().ADOQ_khjhdmx.recordCount();
    auto& d = forms::get<TjhgjcxForm>();
    d.OpenSearch(w);
    d.Edit1->setText(QStringLiteral("客户1"));
    d.ComboBox1->setCurrentText(QStringLiteral("主仓库"));
    d.ComboBox2->setCurrentText(QStringLiteral("张三"));
    for (auto _ : state) d.BitBtn1Click();
    state.counters["listed"] = listed;
    state.counters["left"] = korvexsDMForm().ADOQ_khjhdmx.recordCount();
    w.SpeedButton7Click();
}
BENCHMARK(BM_SearchListedLines)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_RenderLineList(benchmark::State& state) {
    setup();
    auto& w = forms::get<TkhjhglForm>();
    w.OpenLoans();
    int pages = 0;
    for (auto _ : state)
        pages = RenderLoanList(LoanList::Lines, LoanListPeriod(w.DateEdit1->dateText(), w.DateEdit2->dateText()),
                               korvexsDMForm().ADOQ_khjhdmx)
                    ->pageCount();
    state.counters["lines"] = korvexsDMForm().ADOQ_khjhdmx.recordCount();
    state.counters["pages"] = pages;
    w.SpeedButton7Click();
}
BENCHMARK(BM_RenderLineList)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
