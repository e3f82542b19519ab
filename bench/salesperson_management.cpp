// The salesperson management window on ten years of trade (100,000 documents with about 1,000,000 lines):
// one salesperson handled every tenth document, 10,000; choosing them loads their documents, totals,
// remark and log. Each round empties the name first, which loads nothing.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <cstdio>

#include "app/session.h"
#include "benchdb.h"
#include "data/korvexsDM.h"
#include "relations/ywygl.h"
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
            db::Transaction tx(c);
            c.execute("update [单据汇总] set [经办人]='李四' where rowid % 10 <> 0");
            c.execute("insert into [员工信息] ([员工姓名],[备注信息]) values('张三','备注'),('李四','')");
            for (int i = 0; i < 200; ++i)
                c.execute("insert into [员工日志] ([员工姓名],[日期],[内容]) values(:n,'2024-01-01','日志')",
                          {{"n", i % 2 ? QStringLiteral("张三") : QStringLiteral("李四")}});
            tx.commit();
            std::fprintf(stderr, "generated 100,000 documents with %lld lines in %.1f s\n", lines, t.elapsed() / 1000.0);
        }
        app::setCurrentOperator(QStringLiteral("超级用户"));
        return d;
    }();
    return dir;
}

void BM_LoadTheSalespersonOfTenThousandDocuments(benchmark::State& state) {
    folder();
    auto& w = forms::get<TywyglForm>();
    for (auto _ : state) {
        state.PauseTiming();
        w.Edit1->clear();
        state.ResumeTiming();
        w.Edit1->setText(QStringLiteral("张三"));
    }
    state.counters["documents"] = w.DBGrid1->dataset()->recordCount();
}
BENCHMARK(BM_LoadTheSalespersonOfTenThousandDocuments)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int rc = benchdb::runWindowBenchmarks(argc, argv);
    delete made;   // the generated database of some 170 MB
    return rc;
}
