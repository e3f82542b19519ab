// The supplier accounts window's document tab on ten years of trade (20,000 products, 500 suppliers,
// 3,000 customers, 100,000 documents with about 1,000,000 lines and their cash rows; one supplier with
// 10,000 documents): the query over ten years narrowed to that supplier, over one month, and a click that
// shows a document's lines. The raw list statement is timed as well with the planner's index, with the
// date index alone and with no index.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "accounts/accountswindow.h"
#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "ui/dateedit.h"
#include "ui/forms.h"

namespace {

QTemporaryDir* folder() {
    static QTemporaryDir* dir = [] {
        auto* d = new QTemporaryDir;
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

TwlzwghsForm& window(const QString& from, const QString& to, const QString& party) {
    folder();
    auto& w = forms::get<TwlzwghsForm>();
    w.Prepare();
    w.FromDate[0]->setDateText(from);
    w.ToDate[0]->setDateText(to);
    w.PartyEdit[0]->setText(party);
    return w;
}

void BM_QueryTenYearsOfTheBigSupplier(benchmark::State& state) {
    auto& w = window("2015-01-01", "2024-12-31", benchdb::kBigSupplier);
    for (auto _ : state) w.BitBtn1Click();
    state.counters["rows"] = w.side().list().recordCount();
}
BENCHMARK(BM_QueryTenYearsOfTheBigSupplier)->Unit(benchmark::kMillisecond);

void BM_QueryOneMonthOfAllSuppliers(benchmark::State& state) {
    auto& w = window("2024-06-01", "2024-06-30", QStringLiteral("全部供货商"));
    for (auto _ : state) w.BitBtn1Click();
    state.counters["rows"] = w.side().list().recordCount();
}
BENCHMARK(BM_QueryOneMonthOfAllSuppliers)->Unit(benchmark::kMillisecond);

void BM_ClickShowsTheLines(benchmark::State& state) {
    auto& w = window("2024-06-01", "2024-06-30", QStringLiteral("全部供货商"));
    w.BitBtn1Click();
    w.FilterEntryClick(1);   // the receipts, each with its lines
    auto& list = w.side().list();
    int row = 0;
    for (auto _ : state) {
        list.setCurrentRow(row);
        w.DBGrid1CellClick();
        row = (row + 7) % list.recordCount();
    }
    state.counters["lines"] = korvexsDMForm().ADOQ_djmxdjh.recordCount();
}
BENCHMARK(BM_ClickShowsTheLines)->Unit(benchmark::kMillisecond);

// The list statement alone over ten years for one supplier's 客户名称, however the rows are found.
void rawQuery(benchmark::State& state, const QString& indexing) {
    folder();
    const QString sql = QStringLiteral("select [客户名称],[开单日期],[单据号],[单据说明],[应付金额],[实付金额],[欠款金额],"
                                       "[优惠金额],[经办人],[操作员],[备注],[仓库名称] from [单据汇总] ") +
                        indexing +
                        QStringLiteral(" where [开单日期]>=:time1 and [开单日期]<=:time2 and [状态]='已审核' and "
                                       "[客户对象]=1 order by [开单日期] DESC,[单据号] DESC");
    db::Dataset ds(&korvexsDMForm().mainADOC);
    ds.setSql(sql);
    for (auto _ : state) {
        ds.close();
        ds.param("time1", "2015-01-01").param("time2", "2024-12-31").open();
    }
    state.counters["rows"] = ds.recordCount();
}
void BM_RawListPlannersIndex(benchmark::State& s) { rawQuery(s, {}); }
void BM_RawListDateIndexOnly(benchmark::State& s) { rawQuery(s, QStringLiteral("indexed by [单据汇总_开单日期]")); }
void BM_RawListNoIndex(benchmark::State& s) { rawQuery(s, QStringLiteral("not indexed")); }
BENCHMARK(BM_RawListPlannersIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawListDateIndexOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawListNoIndex)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return benchdb::runWindowBenchmarks(argc, argv); }
