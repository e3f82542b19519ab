// The supplier management window on ten years of trade (100,000 documents with about 1,000,000 lines; one
// supplier with 10,000 documents): choosing that supplier loads its documents, totals, row, remark, log
// and contracts. Each round empties the name first, which loads nothing.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "relations/partymanagement.h"
#include "ui/datagrid.h"
#include "ui/forms.h"

namespace {

QTemporaryDir* made = nullptr;   // removed when the benchmarks are done

QTemporaryDir* folder() {
    static QTemporaryDir* dir = made = [] {
        auto* d = new QTemporaryDir;
        if (benchdb::connectProgramFolder(d->path(), QStringLiteral("bench-key"))) {
            QElapsedTimer t;
            t.start();
            auto& c = korvexsDMForm().mainADOC;
            const long long lines = benchdb::insertTenYears(c);
            // a log and contracts of a few years beside the documents
            db::Transaction tx(c);
            for (int i = 0; i < 200; ++i) {
                c.execute("insert into [供货商联系记录] ([供货商名称],[联系时间],[联系内容],[经办人]) values(:p,'2024-01-01','联系','张三')",
                          {{"p", benchdb::supplierName(i % 20)}});
                c.execute("insert into [供货商合同] ([签订时间],[合同名称],[经办人],[供货商名称],[合同内容]) "
                          "values('2024-01-01','合同','张三',:p,'内容')",
                          {{"p", benchdb::supplierName(i % 20)}});
            }
            tx.commit();
            std::fprintf(stderr, "generated 100,000 documents with %lld lines in %.1f s\n", lines, t.elapsed() / 1000.0);
        }
        app::setCurrentOperator(QStringLiteral("超级用户"));
        return d;
    }();
    return dir;
}

void BM_LoadTheSupplierOfTenThousandDocuments(benchmark::State& state) {
    folder();
    auto& w = forms::get<TgysglForm>();
    for (auto _ : state) {
        state.PauseTiming();
        w.Edit1->clear();
        state.ResumeTiming();
        w.Edit1->setText(benchdb::kBigSupplier);
    }
    state.counters["documents"] = w.DBGrid1->dataset()->recordCount();
}
BENCHMARK(BM_LoadTheSupplierOfTenThousandDocuments)->Unit(benchmark::kMillisecond);

// The documents list alone, and the grid taking the rows it holds.
void BM_TheDocumentsListAlone(benchmark::State& state) {
    folder();
    auto& docs = korvexsDMForm().ADOQ_ghqk;
    for (auto _ : state) {
        docs.close();
        docs.param(QStringLiteral("khmc"), benchdb::kBigSupplier).open();
    }
    state.counters["documents"] = docs.recordCount();
}
BENCHMARK(BM_TheDocumentsListAlone)->Unit(benchmark::kMillisecond);

void BM_TheGridTakingTheList(benchmark::State& state) {
    folder();
    auto& docs = korvexsDMForm().ADOQ_ghqk;
    docs.close();
    docs.param(QStringLiteral("khmc"), benchdb::kBigSupplier).open();
    auto& w = forms::get<TgysglForm>();
    for (auto _ : state) {
        w.DBGrid1->setDataset(nullptr);
        w.DBGrid1->setDataset(&docs);
    }
}
BENCHMARK(BM_TheGridTakingTheList)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchdb::runWindowBenchmarks(argc, argv);
    delete made;   // the generated database of some 170 MB
    return rc;
}
