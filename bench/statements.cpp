// The finance window's statements on ten years of trade (20,000 products, 500 suppliers, 3,000 customers,
// 100,000 documents with about 1,000,000 lines) and 20,000 expense and income entries: the operating
// statement over one month, one year and the ten years, the balance sheet, and the window's opening with
// its 3,500-party table. The database is kept between runs.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "accounts/statements.h"
#include "app/session.h"
#include "benchdb.h"
#include "ui/dateedit.h"

namespace {

const QString kKey = QStringLiteral("bench-statements-key");   // a throw-away file's key; protects nothing

// Fills a new database: the ten years of trade first, then the names, entries, accounts and asset
// that the finance statements draw on, committed together at the end.
void generate(db::Connection& c) {
    QElapsedTimer t;
    t.start();
    const long long lines = benchdb::insertTenYears(c);
    db::Transaction tx(c);
    for (int i = 0; i < 30; ++i)
        c.exec("insert into [费用项目] ([类型名称],[附加说明]) values(:mc,'')", {{"mc", QStringLiteral("费用%1").arg(i)}});
    for (int i = 0; i < 10; ++i)
        c.exec("insert into [收入项目] ([类型名称],[附加说明]) values(:mc,'')", {{"mc", QStringLiteral("收入%1").arg(i)}});
    const QDate first(2015, 1, 1);
    // 3,653 days, as 2016, 2020 and 2024 are leap years.
    const int days = first.daysTo(first.addYears(10));
    for (int n = 0; n < 20000; ++n) {
        // Every fourth entry is income, which makes 5,000 income and 15,000 expense entries.
        const bool income = n % 4 == 0;
        c.exec("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[帐户名称],[备注]) "
               "values(:rq,:xmmc,:xmlx,:je,'张三','超级用户','现金','')",
               {{"rq", first.addDays(static_cast<qint64>(n) * days / 20000).toString(QStringLiteral("yyyy-MM-dd"))},
                {"xmmc", income ? QStringLiteral("收入%1").arg(n % 10) : QStringLiteral("费用%1").arg(n % 30)},
                {"xmlx", income ? cashbook::kIncomeEntry : cashbook::kExpenseEntry},
                {"je", (income ? 1 : -1) * (10.25 + n % 500)}});
    }
    for (int i = 0; i < 5; ++i) cashbook::AddAccount(c, QStringLiteral("银行%1").arg(i), 1000 * i, QString(), "2015-01-01");
    c.exec("insert into [固定资产] ([发生日期],[类型],[金额],[经办人],[附加说明]) values('2015-01-01','期初资产',50000,'','')");
    c.exec("insert into [员工信息] ([员工姓名]) values('张三'),('李四')");
    tx.commit();
    std::fprintf(stderr, "generated 100,000 documents with %lld lines and 20,000 entries in %.1f s\n", lines,
                 t.elapsed() / 1000.0);
}

// Called at the top of each benchmark, outside the timed loop; the work is done once per process,
// whichever benchmark runs first.
void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    // The data is generated only when the connection reports true; otherwise the rows already in
    // the kept folder are used.
    if (benchdb::connectProgramFolder(benchdb::benchFolder("korvexs-bench-statements"), kKey))
        generate(korvexsDMForm().mainADOC);
    // Set on every run, reused database or not, because the operator belongs to the session.
    app::setCurrentOperator(QStringLiteral("超级用户"));
}

// Shared body of the three period benchmarks, which differ only in the dates passed; each
// iteration rebuilds the statement for the same period.
void operating(benchmark::State& state, const QString& from, const QString& to) {
    prepare();
    auto& c = korvexsDMForm().mainADOC;
    for (auto _ : state) statements::RebuildOperatingStatement(c, from, to);
}

void BM_OperatingStatementOneMonth(benchmark::State& s) { operating(s, "2024-06-01", "2024-06-30"); }
void BM_OperatingStatementOneYear(benchmark::State& s) { operating(s, "2024-01-01", "2024-12-31"); }
void BM_OperatingStatementTenYears(benchmark::State& s) { operating(s, "2015-01-01", "2024-12-31"); }

// The ten years again with a covering index on the lines, for comparison; the index is dropped after.
void BM_OperatingStatementTenYearsCoveringIndex(benchmark::State& state) {
    prepare();
    auto& c = korvexsDMForm().mainADOC;
    // The index holds all four columns, so a query needing only these can be answered without
    // reading the table rows. "if not exists" lets the run go on when an interrupted one left the
    // index behind in the kept database.
    c.exec("create index if not exists [单据明细_覆盖] on [单据明细] ([单据号],[商品编号],[数量],[总金额])");
    for (auto _ : state) statements::RebuildOperatingStatement(c, "2015-01-01", "2024-12-31");
    // Dropped outside the timing; left in place, it would change the figures of the benchmarks
    // that follow and of later runs.
    c.exec("drop index [单据明细_覆盖]");
}

void BM_BalanceSheet(benchmark::State& state) {
    prepare();
    auto& c = korvexsDMForm().mainADOC;
    for (auto _ : state) statements::RebuildBalanceSheet(c);
}

// 查询 and 统计 with their grids.
void BM_OperatingStatementOneYearWindow(benchmark::State& state) {
    prepare();
    auto& w = forms::get<TcwzhglForm>();
    w.PrepareFinance();
    // The same year as BM_OperatingStatementOneYear, so the window's figure can be set beside the
    // bare rebuild.
    w.DateEdit9->setDateText("2024-01-01");
    w.DateEdit10->setDateText("2024-12-31");
    for (auto _ : state) w.BitBtn26Click();
}

void BM_FinanceWindowOpening(benchmark::State& state) {
    prepare();
    auto& w = forms::get<TcwzhglForm>();
    for (auto _ : state) w.PrepareFinance();
    // Read once after the loop, from the list as the last opening left it, so counting adds
    // nothing to the time.
    state.counters["parties"] = korvexsDMForm().ADODS_ysyfhz.recordCount();
}

// Wall-clock time is used, so waiting on the disk counts too. The covering-index run is registered
// right after the plain ten years it is compared with.
BENCHMARK(BM_OperatingStatementOneMonth)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OperatingStatementOneYear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OperatingStatementTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OperatingStatementTenYearsCoveringIndex)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_OperatingStatementOneYearWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BalanceSheet)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_FinanceWindowOpening)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
