// Backup and compaction of a 1 GB database, each beside its baseline in the same run: the backup against
// `cp` of the same file with an fsync, the compaction against the engine's own export (sqlcipher_export)
// of the same file into a new encrypted file. The summary alternates each pair and prints medians.
// The database is generated once under /tmp (it takes a few minutes) and kept between runs; a tenth of
// its documents are deleted, so compaction has space to give back. Every figure reads the same file, so
// after the first pass all three read it from the page cache alike.
#include <benchmark/benchmark.h>

#include <QDir>
#include <QProcess>
#include <sqlite3.h>
#include <fcntl.h>
#include <unistd.h>
#include <algorithm>
#include <vector>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <functional>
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

// The baselines.
bool cpWithFsync(const QString& from, const QString& to) {
    QFile::remove(to);
    if (QProcess::execute(QStringLiteral("cp"), {from, to}) != 0) return false;
    const int fd = ::open(QFile::encodeName(to).constData(), O_RDONLY);
    const bool ok = fd >= 0 && ::fsync(fd) == 0;
    if (fd >= 0) ::close(fd);
    return ok;
}

// The engine's own export, with the settings the compaction gives its target.
void engineExport(const QString& from, const QString& to) {
    QFile::remove(to);
    QFile empty(to);   // the connection creates no files; an empty file is an empty database
    empty.open(QIODevice::WriteOnly);
    empty.close();
    db::Connection c;
    c.open(from, kKey);
    c.exec(QStringLiteral("ATTACH DATABASE :file AS exported KEY :key"), {{"file", to}, {"key", kKey}});
    c.execScript(QStringLiteral("PRAGMA exported.cipher_page_size = 4096;"
                                "PRAGMA exported.journal_mode = OFF;"
                                "PRAGMA exported.synchronous = FULL"));
    c.scalar(QStringLiteral("SELECT sqlcipher_export('exported')"));
    c.execScript(QStringLiteral("DETACH DATABASE exported"));
}

void BM_CpWithFsync(benchmark::State& state) {
    const QString target = outPath("cp-copy.vkd");
    for (auto _ : state)
        if (!cpWithFsync(databasePath(), target)) state.SkipWithError("cp failed");
    setRate(state, fileBytes(databasePath()));
    QFile::remove(target);
}

void BM_EngineExport(benchmark::State& state) {
    const QString target = outPath("exported.vkd");
    for (auto _ : state) engineExport(databasePath(), target);
    setRate(state, fileBytes(databasePath()));
    state.counters["MB_written"] = double(fileBytes(target)) / 1e6;
    QFile::remove(target);
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Each figure beside its baseline, alternating, in seconds of wall time.
void summary() {
    const int rounds = qEnvironmentVariableIntValue("KORVEXS_MAINTENANCE_ROUNDS") > 0
                           ? qEnvironmentVariableIntValue("KORVEXS_MAINTENANCE_ROUNDS")
                           : 3;
    std::vector<double> cp, backup, copy, exported, compact;
    QElapsedTimer t;
    auto time = [&](std::vector<double>& into, const std::function<void()>& f) {
        t.start();
        f();
        into.push_back(t.nsecsElapsed() / 1e9);
    };
    const QString cpTarget = outPath("cp-copy.vkd"), backupTarget = outPath("marlo.vkb"),
                  copyTarget = outPath("plain-copy.vkd"), exportTarget = outPath("exported.vkd"),
                  compactTarget = outPath("marlo1.vkd");
    for (int i = 0; i < rounds; ++i) {
        time(cp, [&] { cpWithFsync(databasePath(), cpTarget); });
        time(backup, [&] { data::backupDatabaseFile(databasePath(), kKey, backupTarget); });
        time(copy, [&] { platform::copyFile(databasePath(), copyTarget, true); });
    }
    for (const QString& f : {cpTarget, backupTarget, copyTarget}) QFile::remove(f);
    for (int i = 0; i < std::max(1, rounds - 1); ++i) {
        time(exported, [&] { engineExport(databasePath(), exportTarget); });
        time(compact, [&] { data::compactDatabaseFile(databasePath(), kKey, compactTarget); });
    }
    const qint64 exportedBytes = fileBytes(exportTarget), compactBytes = fileBytes(compactTarget);
    for (const QString& f : {exportTarget, compactTarget}) QFile::remove(f);
    std::printf("\ndatabase %.0f MB, medians of alternating rounds\n", fileBytes(databasePath()) / 1e6);
    std::printf("cp + fsync          %.2f s\n", median(cp));
    std::printf("backup              %.2f s   %.2fx cp + fsync (target <= 1.5x)\n", median(backup),
                median(backup) / median(cp));
    std::printf("plain file copy     %.2f s   %.2fx cp + fsync\n", median(copy), median(copy) / median(cp));
    std::printf("engine export       %.2f s   (%.0f MB)\n", median(exported), exportedBytes / 1e6);
    std::printf("compaction          %.2f s   %.2fx engine export (target <= 1.5x)   (%.0f MB)\n", median(compact),
                median(compact) / median(exported), compactBytes / 1e6);
}

BENCHMARK(BM_CpWithFsync)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_EngineExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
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
    summary();
    return 0;
}
