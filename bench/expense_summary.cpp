// The expense and income page's summary on 20,000 entries over ten years (about 5.5 a day, 30 expense
// and 10 income items, names shared between the two lists): one year and the whole ten years, the rebuild
// alone and the page's 查询 with its grids. The database is kept between runs.
#include <benchmark/benchmark.h>

#include <QDate>
#include <cstdio>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "benchdb.h"
#include "ui/dateedit.h"

namespace {

// Fills a database with expense and income entries and times the summary over them at two levels.
// prepare() opens it once per process and generates the entries when the folder needs them.
// rebuild() then calls the summary function straight on the connection, while page() presses the
// finance form's query button with the dates typed in, so the gap between the two is the page's
// own share.
const QString kKey = QStringLiteral("bench-expense-key");   // a throw-away file's key; protects nothing
const QDate kFirst(2015, 1, 1);
constexpr int kEntries = 20000;

void generate(db::Connection& c) {
    db::Transaction t(c);
    for (int i = 0; i < 30; ++i)
        c.exec("insert into [费用项目] ([类型名称],[附加说明]) values(:mc,'说明')", {{"mc", QStringLiteral("费用%1").arg(i)}});
    for (int i = 0; i < 10; ++i)
        c.exec("insert into [收入项目] ([类型名称],[附加说明]) values(:mc,'')",
               {{"mc", i < 3 ? QStringLiteral("费用%1").arg(i) : QStringLiteral("收入%1").arg(i)}});
    const int days = kFirst.daysTo(kFirst.addYears(10));
    for (int n = 0; n < kEntries; ++n) {
        const bool income = n % 4 == 0;
        // A quarter of the entries are income. Of those, n % 40 of 0, 4 or 8 picks a name that is
        // also an expense item: n = 4 gives 费用1, n = 12 gives 收入8. The ranges must match the two
        // item lists inserted above.
        const QString item = income ? (n % 40 < 12 ? QStringLiteral("费用%1").arg(n % 3) : QStringLiteral("收入%1").arg(3 + n % 7))
                                    : QStringLiteral("费用%1").arg(n % 30);
        // Dates spread evenly by integer division: n = 10,000 falls on day 10,000 × 3,653 / 20,000
        // = 1,826, which is 2020-01-01, and the last entry on 2024-12-31.
        c.exec("insert into [费用收入] ([日期],[项目名称],[项目类型],[金额],[经办人],[操作员],[帐户名称],[备注]) "
               "values(:rq,:xmmc,:xmlx,:je,'张三','超级用户','现金','')",
               {{"rq", kFirst.addDays(static_cast<qint64>(n) * days / kEntries).toString(QStringLiteral("yyyy-MM-dd"))},
                {"xmmc", item},
                {"xmlx", income ? cashbook::kIncomeEntry : cashbook::kExpenseEntry},
                {"je", (income ? 1 : -1) * (10.25 + n % 500)}});
    }
    c.exec("insert into [员工信息] ([员工姓名]) values('张三')");
    t.commit();
}

void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    if (benchdb::connectProgramFolder(benchdb::benchFolder("korvexs-bench-expense"), kKey))
        generate(korvexsDMForm().mainADOC);
    std::printf("database: %d entries\n", korvexsDMForm().mainADOC.scalar("select count(*) from [费用收入]").toInt());
}

// By that spacing, 2020 holds 2,004 entries (n from 9,998 to 12,001).
const QString kYearFrom = QStringLiteral("2020-01-01"), kYearTo = QStringLiteral("2020-12-31");
const QString kAllFrom = QStringLiteral("2015-01-01"), kAllTo = QStringLiteral("2024-12-31");

void rebuild(benchmark::State& state, const QString& from, const QString& to) {
    prepare();
    auto& c = korvexsDMForm().mainADOC;
    // Nothing is cleared between iterations here, so each later rebuild starts with the rows the
    // previous one left.
    for (auto _ : state) RebuildExpenseIncomeSummary(c, from, to, kAllItems);
    state.counters["rows"] = c.scalar("select count(*) from [费用收入汇总]").toInt();
}

void page(benchmark::State& state, const QString& from, const QString& to) {
    prepare();
    auto& w = forms::get<TcwzhglForm>();
    w.PrepareFinance();
    // The click handler takes no arguments and reads its period from the form, so both dates are
    // set on each entry, whichever benchmark ran before.
    w.DateEdit1->setDateText(from);
    w.DateEdit2->setDateText(to);
    for (auto _ : state) w.BitBtn5Click();
    state.counters["rows"] = korvexsDMForm().ADODS_fysrhz.recordCount();
}

void BM_SummaryOneYear(benchmark::State& s) { rebuild(s, kYearFrom, kYearTo); }
void BM_SummaryTenYears(benchmark::State& s) { rebuild(s, kAllFrom, kAllTo); }
void BM_PageQueryOneYear(benchmark::State& s) { page(s, kYearFrom, kYearTo); }
void BM_PageQueryTenYears(benchmark::State& s) { page(s, kAllFrom, kAllTo); }

BENCHMARK(BM_SummaryOneYear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SummaryTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageQueryOneYear)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PageQueryTenYears)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
