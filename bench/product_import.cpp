// The product import of a 5,000-row workbook on a database that already holds 20,000 products: opening the
// workbook, reading and checking every row, and writing them in one transaction; for comparison each
// row committing by itself. The workbook is written once per run by the fixture script
// (Debian's python3-xlwt).
#include <benchmark/benchmark.h>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

#include "data/newdatabase.h"
#include "db/connection.h"
#include "master/drspxx.h"
#include "platform/workbook.h"

namespace {

constexpr int kExisting = 20000;
// Passed to the fixture script as the number of rows to write, and checked again by
// BM_ReadAndCheckSheet.
constexpr int kRows = 5000;
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-import-key");

// Members are destroyed in reverse order, so the connection goes before the temporary folder that
// holds its file is removed.
struct Setup {
    QTemporaryDir dir;
    db::Connection conn;
    QString workbook;
    bool ok = false;
};

// Built once, by the first benchmark that asks, and shared by the others. Each benchmark that
// writes must therefore remove its rows again.
Setup& setup() {
    static std::unique_ptr<Setup> s = [] {
        auto s = std::make_unique<Setup>();
        data::createDatabase(s->dir.path(), kKey, QStringLiteral("bench-super-user"));
        s->conn.open(data::databaseFilePath(s->dir.path()), kKey);
        {
            db::Transaction t(s->conn);
            for (int i = 0; i < kExisting; ++i)
                s->conn.exec("insert into [商品信息] ([商品编号],[商品名称],[禁用],[库存数量]) values(:c,:n,'否',0)",
                             {{"c", QStringLiteral("E%05d").arg(i)}, {"n", QStringLiteral("已有商品%1").arg(i)}});
            t.commit();
        }
        // The script is located relative to this source file's path at compile time, so the source
        // tree must still be there when the program runs.
        const QString script =
            QFileInfo(QStringLiteral(__FILE__)).dir().filePath(QStringLiteral("../tests/master/fixtures/make_fixtures.py"));
        s->workbook = s->dir.filePath(QStringLiteral("large.xls"));
        // Blocks until the script ends. A negative result means it could not start or crashed, so
        // ok needs both a zero code and the file itself; without ok every benchmark skips itself.
        const int rc = QProcess::execute(QStringLiteral("/usr/bin/python3"),
                                         {script, QStringLiteral("--large"), s->workbook, QString::number(kRows)});
        s->ok = rc == 0 && QFileInfo(s->workbook).isFile();
        if (!s->ok) std::fprintf(stderr, "could not write the workbook (python3-xlwt missing?)\n");
        return s;
    }();
    return *s;
}

// Brings the database back to its initial products between iterations. It relies on the workbook's
// product codes beginning with L, while the existing ones begin with E and are left alone.
void removeImported(db::Connection& c) {
    db::Transaction t(c);
    c.exec("delete from [商品库存] where [商品编号] like 'L%'");
    c.exec("delete from [商品信息] where [商品编号] like 'L%'");
    t.commit();
}

// Opens the workbook afresh, picks the product sheet and checks its rows against the database. The
// write benchmarks call it before their loop, so there it is not timed.
productimport::Sheet readSheet(Setup& s) {
    platform::Workbook book = platform::Workbook::open(s.workbook);
    productimport::SelectProductSheet(book);
    return productimport::ReadProductSheet(book, s.conn);
}

void BM_OpenWorkbook(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    for (auto _ : state) benchmark::DoNotOptimize(platform::Workbook::open(s.workbook).rowCount());
}

void BM_ReadAndCheckSheet(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    // Opened once outside the loop, so the time covers only reading and checking.
    platform::Workbook book = platform::Workbook::open(s.workbook);
    productimport::SelectProductSheet(book);
    for (auto _ : state) {
        const productimport::Sheet sheet = productimport::ReadProductSheet(book, s.conn);
        // A sheet with problems or a different row count would time other work than intended, so
        // the benchmark is abandoned.
        if (!sheet.problems.isEmpty() || int(sheet.rows.size()) != kRows) return state.SkipWithError("bad sheet");
    }
}

void BM_WriteInOneTransaction(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    const productimport::Sheet sheet = readSheet(s);
    for (auto _ : state) {
        productimport::ImportProducts(s.conn, sheet.rows, 1);
        // Deleting the rows is kept out of the measured time, yet must happen before the next
        // iteration writes the same ones again.
        state.PauseTiming();
        removeImported(s.conn);
        state.ResumeTiming();
    }
    // With 5 iterations this is 25,000 rows divided by the measured time.
    state.counters["rows_per_s"] = benchmark::Counter(double(state.iterations()) * kRows, benchmark::Counter::kIsRate);
}

// What the operator waits for: open, read, check, write.
void BM_WholeImport(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    for (auto _ : state) {
        // Read inside the loop, unlike in the write benchmarks, so opening and checking count as
        // well.
        const productimport::Sheet sheet = readSheet(s);
        productimport::ImportProducts(s.conn, sheet.rows, 1);
        state.PauseTiming();
        removeImported(s.conn);
        state.ResumeTiming();
    }
}

// The same rows with each row (product and stock row) committing by itself.
void BM_WriteRowByRow(benchmark::State& state) {
    Setup& s = setup();
    if (!s.ok) return state.SkipWithError("no workbook");
    const productimport::Sheet sheet = readSheet(s);
    for (auto _ : state) {
        // Each call gets a list of one row, which makes 5,000 separate imports per iteration.
        for (const productimport::Row& r : sheet.rows) productimport::ImportProducts(s.conn, {r}, 1);
        state.PauseTiming();
        removeImported(s.conn);
        state.ResumeTiming();
    }
}

}  // namespace

// Iteration counts are fixed, so the library does not search for a count that fills its minimum
// time. The row-by-row run is done just once.
BENCHMARK(BM_OpenWorkbook)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_ReadAndCheckSheet)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteInOneTransaction)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WholeImport)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_WriteRowByRow)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
