// Walking 100,000 product rows through a dataset against the raw engine step loop over the same query.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/resource.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "db/connection.h"
#include "db/dataset.h"

namespace {

// Measures what the dataset layer costs over plain SQLite when a whole product table is read. One
// lazily built fixture holds the table, and three walks run the same query on its connection: the
// bare statement loop, the dataset's typed reads and its QVariant reads. Google Benchmark times
// each walk by itself first; summary() then alternates them and prints medians, ratios and memory
// use.
constexpr int kRows = 100000;
const QString kSelect = QStringLiteral("select * from [商品信息] order by [编号]");

// The directory is declared before the connection, so on destruction the connection goes first and
// the file is no longer open when the directory is removed.
struct Fixture {
    QTemporaryDir dir;
    db::Connection conn;
    Fixture() {
        conn.create(dir.filePath("bench.vkd"), QStringLiteral("bench-key"));
        // An integer primary key is SQLite's own row id, so the query's order by [编号] follows the
        // table's storage order and needs no sort.
        conn.execScript(QStringLiteral(
            "create table [商品信息] ([编号] integer primary key, [商品编号] text collate nocase, "
            "[商品名称] text collate nocase, [单位] text collate nocase, [规格型号] text collate nocase, "
            "[颜色] text collate nocase, [类别编号] integer, [进价] real, [售价] real, [成本价] real, "
            "[库存数量] real, [最低库存] real)"));
        const QStringList names = {"矿泉水", "绿茶饮料", "方便面", "全麦面包", "纯牛奶", "苹果汁", "薯片",
                                   "巧克力威化饼干", "洗衣粉", "牙膏"};
        const QStringList units = {"瓶", "箱", "袋", "个", "盒"};
        const QStringList models = {"500ml", "1.5L", "120g", "24*250ml", "大号"};
        const QStringList colours = {"红色", "蓝色", "白色", "", "黑色"};
        db::Transaction t(conn);
        // The null lets SQLite number the rows itself, from 1 in this empty table, so loop index i
        // becomes [编号] i + 1.
        const QString ins = QStringLiteral(
            "insert into [商品信息] values (null, :bh, :mc, :dw, :gg, :ys, :lb, :jj, :sj, :cb, :kc, :zd)");
        for (int i = 0; i < kRows; ++i) {
            // The remainders give repeatable but varied rows: i = 123 becomes SP000123, 全麦面包26
            // (123 % 10 = 3, 123 % 97 = 26), unit 个, purchase price 1.25 + 23 = 24.25.
            conn.exec(ins, {{"bh", QStringLiteral("SP%1").arg(i, 6, 10, QLatin1Char('0'))},
                            {"mc", QString(names[i % names.size()] + QString::number(i % 97))},
                            {"dw", units[i % units.size()]},
                            {"gg", models[i % models.size()]},
                            {"ys", colours[i % colours.size()]},
                            {"lb", i % 20},
                            {"jj", 1.25 + i % 50},
                            {"sj", 2.5 + i % 70},
                            {"cb", 1.3 + i % 45},
                            {"kc", double(i % 300)},
                            {"zd", double(i % 10)}});
        }
        t.commit();
    }
};

// Built on first use, so callers fetch it before their timed loop to keep the 100,000 inserts out
// of the figures.
Fixture& fixture() {
    static Fixture f;
    return f;
}

// The raw loop: every column of every row read as its native value. Returns the bytes of text and
// numbers it saw.
size_t rawWalk(sqlite3* h) {
    // The statement is prepared and finalized within each walk, which matches the close and open
    // that the dataset walks pay for.
    sqlite3_stmt* st = nullptr;
    const QByteArray sql = kSelect.toUtf8();
    sqlite3_prepare_v2(h, sql.constData(), int(sql.size()), &st, nullptr);
    size_t bytes = 0;
    double sum = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW) {
        for (int c = 0; c < n; ++c) {
            // SQLite types belong to values, not columns, so the type is asked for each cell.
            // Numbers count 8 bytes: the two integer and five real columns make 56 bytes a row,
            // 5.6 MB over the table, before text.
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: sum += double(sqlite3_column_int64(st, c)); bytes += 8; break;
            case SQLITE_FLOAT: sum += sqlite3_column_double(st, c); bytes += 8; break;
            case SQLITE_TEXT: {
                const unsigned char* p = sqlite3_column_text(st, c);
                // Asked after sqlite3_column_text, so the length is that of the UTF-8 text just
                // fetched.
                const int len = sqlite3_column_bytes(st, c);
                benchmark::DoNotOptimize(p);
                bytes += size_t(len);
                break;
            }
            default: break;
            }
        }
    }
    sqlite3_finalize(st);
    // Without a use of the sum the compiler could drop the numeric reads.
    benchmark::DoNotOptimize(sum);
    return bytes;
}

// Opening and walking with the typed reads, every cell as its native value, as the raw loop reads them.
void datasetWalk(db::Dataset& ds) {
    // Closing makes open() run the query again; the dataset is left open afterwards, which the
    // memory figures rely on.
    ds.close();
    ds.open();
    const int n = ds.fieldCount();
    double sum = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int c = 0; c < n; ++c) {
            switch (ds.fieldKind(c)) {
            case db::SqlValue::Text: benchmark::DoNotOptimize(ds.fieldText(c)); break;
            case db::SqlValue::Int:
            case db::SqlValue::Real: sum += ds.fieldNumber(c); break;
            default: break;
            }
        }
    }
    benchmark::DoNotOptimize(sum);
}

// The same through QVariant, the general read.
void datasetVariantWalk(db::Dataset& ds) {
    ds.close();
    ds.open();
    const int n = ds.fieldCount();
    double sum = 0;
    for (ds.first(); !ds.eof(); ds.next()) {
        for (int c = 0; c < n; ++c) {
            const QVariant v = ds.field(c);
            if (v.typeId() == QMetaType::QString)
                benchmark::DoNotOptimize(v.constData());
            else
                sum += v.toDouble();
        }
    }
    benchmark::DoNotOptimize(sum);
}

void BM_RawStepLoop(benchmark::State& state) {
    sqlite3* h = fixture().conn.handle();
    for (auto _ : state) benchmark::DoNotOptimize(rawWalk(h));
    // One iteration is a full walk, so the items per second are rows per second.
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_RawStepLoop)->Unit(benchmark::kMillisecond);

void BM_DatasetWalk(benchmark::State& state) {
    db::Dataset ds(&fixture().conn, kSelect);
    for (auto _ : state) datasetWalk(ds);
    state.SetItemsProcessed(state.iterations() * kRows);
    // Read after the loop, while the dataset still holds the last walk's rows.
    state.counters["memoryBytes"] = double(ds.memoryBytes());
}
BENCHMARK(BM_DatasetWalk)->Unit(benchmark::kMillisecond);

void BM_DatasetVariantWalk(benchmark::State& state) {
    db::Dataset ds(&fixture().conn, kSelect);
    for (auto _ : state) datasetVariantWalk(ds);
    state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_DatasetVariantWalk)->Unit(benchmark::kMillisecond);

// Takes a copy, so the caller's round order survives the sort. The list must not be empty; 15
// rounds give index 7, the eighth smallest, and an even count would give the upper of the middle
// two.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The same two walks timed side by side, alternating, for the ratio and the memory figures: medians of
// the rounds, and the median of each round's own ratio, which a busy machine disturbs least.
void summary() {
    sqlite3* h = fixture().conn.handle();
    db::Dataset ds(&fixture().conn, kSelect);
    size_t payload = 0;
    std::vector<double> raw, layer, ratio, variant, variantRatio;
    constexpr int rounds = 15;
    for (int i = 0; i < rounds; ++i) {
        QElapsedTimer t;
        t.start();
        payload = rawWalk(h);
        raw.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        datasetWalk(ds);
        layer.push_back(t.nsecsElapsed() / 1e6);
        // Both back() values belong to this round, so the push_backs must come first: 40 ms raw
        // and 50 ms through the dataset give 1.25.
        ratio.push_back(layer.back() / raw.back());
        t.restart();
        datasetVariantWalk(ds);
        variant.push_back(t.nsecsElapsed() / 1e6);
        variantRatio.push_back(variant.back() / raw.back());
    }
    rusage ru{};
    getrusage(RUSAGE_SELF, &ru);
    std::printf("\nrows %d, %d alternating rounds (medians)\nraw step loop   %.1f ms\ndataset walk    %.1f ms\n"
                "time ratio      %.2fx (target <= 1.3x)\n",
                kRows, rounds, median(raw), median(layer), median(ratio));
    std::printf("through QVariant %.1f ms, ratio %.2fx\n", median(variant), median(variantRatio));
    // The divisor is the byte count returned by rawWalk(), so the ratio compares the dataset's
    // storage with the bare values.
    std::printf("payload bytes   %zu (text and numbers)\nmemoryBytes     %zu\nmemory ratio    %.2fx (target <= 3x)\n",
                payload, ds.memoryBytes(), double(ds.memoryBytes()) / double(payload));
    // Linux reports ru_maxrss in kilobytes. It is the peak of the whole process, so the fill and
    // the earlier benchmarks count too.
    std::printf("peak RSS        %.1f MB\n", double(ru.ru_maxrss) / 1024.0);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Initialize() has already taken out the flags it knows; anything left over stops the run
    // before the database is built.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Runs whatever benchmark filter was given, and builds the fixture itself if no benchmark has.
    summary();
    return 0;
}
