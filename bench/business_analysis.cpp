// The business analysis on three years of trade (100,000 documents with about 1,000,000 lines, 2022-2024)
// and stock documents (5,000 transfers, 3,000 losses and 3,000 overflows of 4 lines): the overall sheet for
// a year and for a day, and the day and month tables for a year. The database is kept between runs.
#include <benchmark/benchmark.h>

#include <QDate>
#include <QElapsedTimer>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "statistics/businessanalysis.h"
#include "statistics/xsyyfx.h"
#include "ui/dateedit.h"
#include "ui/spinedit.h"

namespace {

const QString kKey = QStringLiteral("bench-analysis-key");   // a throw-away file's key; protects nothing

QString dayOf(int i, int count) {
    const QDate first(2022, 1, 1);
    return first.addDays(static_cast<qint64>(i) * 1096 / count).toString(QStringLiteral("yyyy-MM-dd"));
}

void generate(db::Connection& c) {
    QElapsedTimer t;
    t.start();
    const long long lines = benchdb::insertTenYears(c);
    db::Transaction tx(c);
    // The ten years folded into three: 2015-01-01 + d days becomes 2022-01-01 + 0.3 d days.
    c.exec("update [单据汇总] set [开单日期]=date('2022-01-01','+'||cast((julianday([开单日期])-"
           "julianday('2015-01-01'))*0.3 as integer)||' days')");
    c.exec("insert into [仓库] ([仓库名称]) values('二号库')");
    long long n = 0;
    const auto product = [&] { return benchdb::productCode(int(n++ * 37 % 20000)); };
    for (int i = 0; i < 5000; ++i) {
        const QString day = dayOf(i, 5000), no = QStringLiteral("DB%1").arg(i, 8, 10, QLatin1Char('0'));
        c.execute("insert into [调拨单] ([调拨单号],[调出仓库],[调入仓库],[调拨日期],[经办人],[操作员]) "
                  "values(:n,'主仓库','二号库',:d,'张三','超级用户')",
                  {{"n", no}, {"d", day}});
        for (int l = 0; l < 4; ++l)
            c.execute("insert into [调拨单明细] ([调拨日期],[调拨单号],[商品编号],[商品名称],[数量],[单位]) "
                      "values(:d,:n,:c,'商品',:q,'个')",
                      {{"d", day}, {"n", no}, {"c", product()}, {"q", 1 + l}});
    }
    for (int i = 0; i < 3000; ++i) {
        const QString day = dayOf(i, 3000);
        for (const QString& k : {QStringLiteral("报损"), QStringLiteral("报溢")}) {
            const QString no = (k == "报损" ? QStringLiteral("BS") : QStringLiteral("BY")) +
                               QStringLiteral("%1").arg(i, 8, 10, QLatin1Char('0'));
            c.execute(QStringLiteral("insert into [%1单] ([%1单号],[%1日期],[仓库名称],[经办人],[操作员]) "
                                     "values(:n,:d,'主仓库','张三','超级用户')").arg(k),
                      {{"n", no}, {"d", day}});
            for (int l = 0; l < 4; ++l)
                c.execute(QStringLiteral("insert into [%1单明细] ([%1日期],[%1单号],[商品编号],[商品名称],[单价],"
                                         "[数量],[总金额]) values(:d,:n,:c,'商品',2,:q,:a)").arg(k),
                          {{"d", day}, {"n", no}, {"c", product()}, {"q", 1 + l}, {"a", 2 + 2 * l}});
        }
    }
    tx.commit();
    c.exec("analyze");
    std::fprintf(stderr, "generated 100,000 documents with %lld lines and 11,000 stock documents in %.1f s\n",
                 lines, t.elapsed() / 1000.0);
}

void prepare() {
    static bool done = false;
    if (done) return;
    done = true;
    if (benchdb::connectProgramFolder(benchdb::benchFolder("korvexs-bench-analysis"), kKey))
        generate(korvexsDMForm().mainADOC);
    app::setCurrentOperator(QStringLiteral("超级用户"));
}

// The sheet's 统计 as the operator presses it: every figure queried and written.
void sheet(benchmark::State& state, const QString& from, const QString& to) {
    prepare();
    auto& w = forms::get<TxsyyfxForm>();
    w.DateEdit1->setDateText(from);
    w.DateEdit2->setDateText(to);
    for (auto _ : state) w.BitBtn3Click();
    const QString label = "采购单数 " + w.SheetValue("采购情况", "采购单数：") + ", 销售金额 " +
                          w.SheetValue("销售情况", "销售金额：");
    state.SetLabel(label.toStdString());
}

void BM_SheetOneYear(benchmark::State& s) { sheet(s, "2023-01-01", "2023-12-31"); }
void BM_SheetOneDay(benchmark::State& s) { sheet(s, "2023-06-15", "2023-06-15"); }
BENCHMARK(BM_SheetOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SheetOneDay)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// 统计 of 按日分析 and of 按月分析: the table rebuilt, the list and the chart bound.
void BM_DailyOneYear(benchmark::State& state) {
    prepare();
    auto& w = forms::get<TxsyyfxForm>();
    w.DateEdit3->setDateText("2023-01-01");
    w.DateEdit4->setDateText("2023-12-31");
    for (auto _ : state) w.BuildDailyAnalysis();
    state.counters["rows"] = korvexsDMForm().ADODS_yyfxar.recordCount();
}
BENCHMARK(BM_DailyOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MonthlyOneYear(benchmark::State& state) {
    prepare();
    auto& w = forms::get<TxsyyfxForm>();
    w.RxSpinEdit1->setValue(2023);
    w.RxSpinEdit2->setValue(1);
    w.RxSpinEdit3->setValue(2023);
    w.RxSpinEdit4->setValue(12);
    for (auto _ : state) w.BuildMonthlyAnalysis();
    state.counters["rows"] = korvexsDMForm().ADODS_yyfxay.recordCount();
}
BENCHMARK(BM_MonthlyOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The day table's rows alone, without the list and the chart.
void BM_DailyRowsOneYear(benchmark::State& state) {
    prepare();
    auto& c = korvexsDMForm().mainADOC;
    for (auto _ : state) benchmark::DoNotOptimize(DailyAnalysis(c, QDate(2023, 1, 1), QDate(2023, 12, 31)));
}
BENCHMARK(BM_DailyRowsOneYear)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
