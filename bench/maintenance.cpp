// Backup and compaction of a 1 GB database against a plain copy of the same file, in the same run.
// The database is generated once under /tmp (it takes a few minutes) and kept between runs; a tenth of
// its documents are deleted, so compaction has space to give back. Every figure reads the same file, so
// after the first pass all three read it from the page cache alike.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <random>

#include "benchdb.h"
#include "data/maintenance.h"
#include "data/newdatabase.h"
#include "db/connection.h"
#include "db/statement.h"
#include "platform/fileops.h"

namespace {

const QString kFolder = benchdb::benchFolder("korvexs-bench-maintenance");
// A throw-away file made by this program alone; its key protects nothing.
const QString kKey = QStringLiteral("bench-maintenance-key");
constexpr qint64 kTargetBytes = qint64(1) << 30;
constexpr int kLinesPerDocument = 20;

QString databasePath() { return data::databaseFilePath(kFolder); }
QString outPath(const char* name) { return kFolder + QStringLiteral("/") + QLatin1String(name); }

qint64 fileBytes(const QString& path) { return QFileInfo(path).size(); }

void fill() {
    QDir().mkpath(kFolder);
    data::createDatabase(kFolder, kKey, QStringLiteral("bench-super-user"));
    db::Connection c;
    c.open(databasePath(), kKey);
    std::mt19937 random(20090301);
    const QString line = QStringLiteral(
        "insert into [单据明细] ([单据号],[商品编号],[商品名称],[规格型号],[颜色],[单位],[单价],[折扣率],[数量],"
        "[总金额]) values(:n,:c,:m,'标准规格','本色','个',:p,1,:q,:a)");
    const QString header = QStringLiteral(
        "insert into [单据汇总] ([单据号],[开单日期],[状态],[客户名称],[仓库名称],[应付金额],[实付金额],[欠款金额],"
        "[优惠金额],[经办人],[操作员],[原始单号],[备注],[退货],[业务类型],[单据说明],[销售类型],[单据类型],"
        "[客户对象]) values(:n,:d,'已审核','普通供货商','主仓库',200,200,0,0,'经办人','超级用户','','',0,"
        "'采购进货','进货支付','','进货单',1)");
    int document = 0;
    while (c.scalar("pragma page_count").toLongLong() * 4096 < kTargetBytes) {
        db::Transaction tx(c);
        for (int d = 0; d < 10000; ++d, ++document) {
            const QString number = QStringLiteral("CJ%1").arg(document, 10, 10, QLatin1Char('0'));
            c.exec(header, {{"n", number}, {"d", QStringLiteral("2008-01-01")}});
            for (int l = 0; l < kLinesPerDocument; ++l) {
                const int p = int(random() % 20000);
                c.exec(line, {{"n", number},
                              {"c", QStringLiteral("P%1").arg(p, 5, 10, QLatin1Char('0'))},
                              {"m", QStringLiteral("测试商品名称%1").arg(p)},
                              {"p", 1.0 + p % 97},
                              {"q", double(1 + random() % 9)},
                              {"a", double(p % 97 + 1) * 3}});
            }
        }
        tx.commit();
    }
}

// Deletes every tenth document with its lines (a document's lines are consecutive keys), once.
void thin() {
    db::Connection c;
    c.open(databasePath(), kKey);
    if (c.scalar("pragma user_version").toInt() == 1) return;
    db::Transaction tx(c);
    c.exec("delete from [单据明细] where ([编号] - 1) / 20 % 10 = 0");
    c.exec("delete from [单据汇总] where rowid % 10 = 1");
    c.execScript("pragma user_version = 1");
    tx.commit();
    c.execScript("PRAGMA wal_checkpoint(TRUNCATE)");
}

void generate() {
    QElapsedTimer t;
    t.start();
    if (!QFile::exists(databasePath())) fill();
    thin();
    std::printf("database of %.0f MB ready in %.1f s\n", fileBytes(databasePath()) / 1e6, t.elapsed() / 1000.0);
}

void setRate(benchmark::State& state, qint64 bytes) {
    state.counters["MB_read"] = double(bytes) / 1e6;
    state.counters["MB_per_s"] =
        benchmark::Counter(double(bytes) * double(state.iterations()) / 1e6, benchmark::Counter::kIsRate);
}

void BM_PlainFileCopy(benchmark::State& state) {
    const QString target = outPath("plain-copy.vkd");
    for (auto _ : state) {
        if (!platform::copyFile(databasePath(), target, true)) state.SkipWithError("copy failed");
    }
    setRate(state, fileBytes(databasePath()));
    QFile::remove(target);
}

void BM_Backup(benchmark::State& state) {
    const QString target = outPath("marlo.vkb");
    for (auto _ : state) data::backupDatabaseFile(databasePath(), kKey, target);
    setRate(state, fileBytes(databasePath()));
    state.counters["MB_written"] = double(fileBytes(target)) / 1e6;
    QFile::remove(target);
}

// The other way of the backup, taken when writers keep the log from being emptied: the engine's online
// backup decrypting and encrypting page by page (forced here by a copy under another key).
void BM_BackupPageByPage(benchmark::State& state) {
    const QString target = outPath("page-by-page.vkb");
    db::Connection c;
    c.open(databasePath(), kKey);
    for (auto _ : state) {
        QFile::remove(target);
        c.backupTo(target, QStringLiteral("bench-other-key"));
    }
    setRate(state, fileBytes(databasePath()));
    QFile::remove(target);
}

// The compacted copy is the work of compaction; its rename over the database is one system call.
void BM_Compaction(benchmark::State& state) {
    const QString target = outPath("marlo1.vkd");
    for (auto _ : state) data::compactDatabaseFile(databasePath(), kKey, target);
    setRate(state, fileBytes(databasePath()));
    state.counters["MB_written"] = double(fileBytes(target)) / 1e6;
    QFile::remove(target);
}

BENCHMARK(BM_PlainFileCopy)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Backup)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_BackupPageByPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_Compaction)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

}  // namespace

int main(int argc, char** argv) {
    generate();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
