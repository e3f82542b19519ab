// The movements of "现金" in the finance window, on a generated database of ten years of cash postings
// (about 100,000 rows on 现金, 20,000 more on two bank accounts): one month and the whole ten years, the
// list alone and the window's load with its grid. The database is kept under /tmp between runs.
#include <benchmark/benchmark.h>

#include <QDate>
#include <cstdio>

#include "accounts/cashbook.h"
#include "accounts/cwzhgl.h"
#include "benchdb.h"
#include "ui/dateedit.h"

namespace {

// Fills a program database with cash and bank postings, then times reading the movements of 现金 out
// of it. The first benchmark body to call prepare() opens the database and, when told the folder
// needs it, runs generate(); later calls return at once. listOnly() reopens the shared dataset
// ADOQ_xjyhmx directly, while window() goes through the finance form, and both report that
// dataset's record count, so their figures can be set side by side.
const QString kFolder = QStringLiteral("/tmp/korvexs-bench-cash");
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-cash-key");
// The fill covers kYears from here, ending on 2024-12-31; kAllFrom, kAllTo and the accounts'
// opening date repeat these bounds as text and must move with them.
const QDate kFirst(2015, 1, 1);
constexpr int kYears = 10;
constexpr int kCashPerDay = 27;   // 27 × 3,652 days ≈ 98,600 rows

void generate(db::Connection& c) {
    db::Transaction t(c);
    cashbook::AddAccount(c, QStringLiteral("工商银行"), 0, QString(), QStringLiteral("2015-01-01"));
    cashbook::AddAccount(c, QStringLiteral("建设银行"), 0, QString(), QStringLiteral("2015-01-01"));
    const char* kinds[] = {"商品销售", "采购进货", "收款单收款", "付款单付款"};
    int n = 0;
    for (QDate day = kFirst; day < kFirst.addYears(kYears); day = day.addDays(1)) {
        const QString d = day.toString(QStringLiteral("yyyy-MM-dd"));
        // n runs on across days, so document numbers do not repeat. It also drives the amount: n =
        // 91 gives 91 % 4 = 3, hence a negative sign, and 10 + 91 % 90 = 11, so -11.
        for (int i = 0; i < kCashPerDay; ++i, ++n)
            c.exec("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
                   "values(:rq,:djh,'现金',:djlx,:je,:jbr,'某客户','')",
                   {{"rq", d}, {"djh", QStringLiteral("XS%1").arg(n)}, {"djlx", kinds[n % 4]},
                    {"je", (n % 4 < 2 ? 1 : -1) * (10.0 + n % 90)}, {"jbr", n % 3 ? "张三" : "李四"}});
        for (const char* bank : {"工商银行", "建设银行"})
            for (int i = 0; i < 3; ++i)
                c.exec("insert into [现金银行明细] ([日期],[单据号],[科目名称],[单据类型],[金额],[经办人],[供货商/客户],[备注]) "
                       "values(:rq,'',:kmmc,'现金银行收款',5,'张三','','')",
                       {{"rq", d}, {"kmmc", QString::fromUtf8(bank)}});
    }
    c.exec("insert into [员工信息] ([员工姓名]) values('张三'),('李四')");
    t.commit();
}

// Google Benchmark may enter a benchmark body several times while it settles the iteration count,
// so the static flag keeps the fill to one per process.
void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    if (benchdb::connectProgramFolder(kFolder, kKey)) generate(korvexsDMForm().mainADOC);
    std::printf("database: %d movements, %d on 现金\n",
                korvexsDMForm().mainADOC.scalar("select count(*) from [现金银行明细]").toInt(),
                korvexsDMForm().mainADOC.scalar("select count(*) from [现金银行明细] where [科目名称]='现金'").toInt());
}

// June 2020 holds 30 × 27 = 810 generated rows on 现金.
const QString kMonthFrom = QStringLiteral("2020-06-01"), kMonthTo = QStringLiteral("2020-06-30");
const QString kAllFrom = QStringLiteral("2015-01-01"), kAllTo = QStringLiteral("2024-12-31");

void listOnly(benchmark::State& state, const QString& from, const QString& to) {
    prepare();
    auto& m = korvexsDMForm().ADOQ_xjyhmx;
    for (auto _ : state) {
        // Closing first makes each iteration run the query again with its parameters.
        m.close();
        m.param("time1", from).param("time2", to).param("kmmc", QStringLiteral("现金")).open();
        benchmark::DoNotOptimize(m.recordCount());
    }
    state.counters["rows"] = m.recordCount();
}

void window(benchmark::State& state, const QString& from, const QString& to) {
    prepare();
    auto& w = forms::get<TcwzhglForm>();
    w.PrepareFinance();
    // LoadMovements() takes no arguments: the account is picked by this cursor position and the
    // period by the two date fields, set before timing starts.
    korvexsDMForm().ADODS_zhxx.locate(QStringLiteral("科目名称"), QStringLiteral("现金"));
    w.DateEdit3->setDateText(from);
    w.DateEdit4->setDateText(to);
    for (auto _ : state) w.LoadMovements();
    state.counters["rows"] = korvexsDMForm().ADOQ_xjyhmx.recordCount();
}

void BM_CashMonthList(benchmark::State& s) { listOnly(s, kMonthFrom, kMonthTo); }
void BM_CashTenYearsList(benchmark::State& s) { listOnly(s, kAllFrom, kAllTo); }
void BM_CashMonthWindow(benchmark::State& s) { window(s, kMonthFrom, kMonthTo); }
void BM_CashTenYearsWindow(benchmark::State& s) { window(s, kAllFrom, kAllTo); }

// UseRealTime bases the iteration count on wall-clock time instead of CPU time.
BENCHMARK(BM_CashMonthList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CashTenYearsList)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CashMonthWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CashTenYearsWindow)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
