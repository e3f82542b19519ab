// The customer accounts window's statistics on the generated database of ten years (3,000 customers,
// 100,000 documents, about 1,000,000 lines): the account summary of all customers over one year (the one
// grouped query, with the three queries per customer the original made measured beside it), and the
// sales summary view over one month and over one year.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "accounts/accountsummary.h"
#include "accounts/accountswindow.h"
#include "accounts/statisticstabs.h"
#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "db/statement.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

// The generated database's folder, removed when the benchmarks end.
QTemporaryDir*& made() {
    static QTemporaryDir* d = nullptr;
    return d;
}

QTemporaryDir* folder() {
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
        made() = d;
        if (benchdb::connectProgramFolder(d->path(), QStringLiteral("bench-key"))) {
            QElapsedTimer t;
            t.start();
            const long long lines = benchdb::insertTenYears(korvexsDMForm().mainADOC);
            std::fprintf(stderr, "generated 100,000 documents with %lld lines in %.1f s\n", lines, t.elapsed() / 1000.0);
        }
        app::setCurrentOperator(QStringLiteral("超级用户"));
        return d;
    }();
    return dir;
}

void BM_CustomerSummaryOfAYear(benchmark::State& state) {
    folder();
    auto& c = korvexsDMForm().mainADOC;
    for (auto _ : state) RebuildAccountSummary(c, PartyKind::Customer, "2024-01-01", "2024-12-31", "全部客户");
    state.counters["rows"] = c.scalar("select count(*) from [客户帐务]").toInt();
}
BENCHMARK(BM_CustomerSummaryOfAYear)->Unit(benchmark::kMillisecond);

// The original's way: for each customer three sums, then its row, in one transaction.
void BM_CustomerSummaryThreeQueriesPerCustomer(benchmark::State& state) {
    folder();
    auto& c = korvexsDMForm().mainADOC;
    const db::Params period{{"time1", "2024-01-01"}, {"time2", "2024-12-31"}};
    for (auto _ : state) {
        db::Transaction tx(c);
        c.execute("delete from [客户帐务]", {});
        std::vector<QString> names;
        {
            db::Statement& st = c.prepare("select [客户名称] from [客户]");
            st.reset();
            while (st.step()) names.push_back(st.value(0).toString());
            st.reset();
        }
        for (const QString& n : names) {
            db::Params p = period;
            p.push_back({"khmc", n});
            const double s = c.readRow("select total([应付金额]) from [单据汇总] where [开单日期]>=:time1 and [开单日期]<=:time2 "
                                       "and [客户名称]=:khmc and [状态]='已审核' and [业务类型]='商品销售'", p)->at(0).toDouble();
            const double t = -c.readRow("select total([应付金额]) from [单据汇总] where [开单日期]>=:time1 and [开单日期]<=:time2 "
                                        "and [客户名称]=:khmc and [业务类型]='销售退货'", p)->at(0).toDouble();
            const auto dp = c.readRow("select total([应付金额]),total([实付金额]) from [单据汇总] where [开单日期]>=:time1 "
                                      "and [开单日期]<=:time2 and [客户名称]=:khmc and [状态]='已审核' and [客户对象]=2", p);
            const double d = dp->at(0).toDouble(), a = dp->at(1).toDouble();
            c.execute("insert into [客户帐务] ([客户名称],[商品销售额],[商品退货额],[合计金额],[我方应收金额],[我方实收金额],[未收金额]) "
                      "values(:khmc,:xshj,:thhj,:hjje,:ysje,:ssje,:wsje)",
                      {{"khmc", n}, {"xshj", s}, {"thhj", t}, {"hjje", s - t}, {"ysje", d}, {"ssje", a}, {"wsje", d - a}});
        }
        tx.commit();
    }
}
BENCHMARK(BM_CustomerSummaryThreeQueriesPerCustomer)->Unit(benchmark::kMillisecond);

void salesSummary(benchmark::State& state, const QString& from, const QString& to) {
    folder();
    auto& w = forms::get<TwlzwkhForm>();
    w.Prepare();
    w.FromDate[1]->setDateText(from);
    w.ToDate[1]->setDateText(to);
    auto& summary = korvexsDMForm().ADOQ_khxfhz;
    for (auto _ : state) {
        summary.close();
        summary.param("time1", from).param("time2", to).open();
    }
    state.counters["rows"] = summary.recordCount();
}
void BM_SalesSummaryOfAMonth(benchmark::State& s) { salesSummary(s, "2024-06-01", "2024-06-30"); }
void BM_SalesSummaryOfAYear(benchmark::State& s) { salesSummary(s, "2024-01-01", "2024-12-31"); }
BENCHMARK(BM_SalesSummaryOfAMonth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SalesSummaryOfAYear)->Unit(benchmark::kMillisecond);

// The tab's whole 查询 over a month: summary, product lines and the flow with profit.
void BM_SalesTabQueryOfAMonth(benchmark::State& state) {
    folder();
    auto& w = forms::get<TwlzwkhForm>();
    w.Prepare();
    w.FromDate[1]->setDateText("2024-06-01");
    w.ToDate[1]->setDateText("2024-06-30");
    for (auto _ : state) QueryStatistics(w, 0);
    state.counters["lines"] = korvexsDMForm().ADOQ_khxfmx.recordCount();
}
BENCHMARK(BM_SalesTabQueryOfAMonth)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchdb::runWindowBenchmarks(argc, argv);
    delete made();
    return rc;
}
