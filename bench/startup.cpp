// Time from process start to the login window shown, on a database made from the full schema.
//
// The program keeps no command line, so the start-up sequence runs in process: the splash, the data module
// connected, the windows made, the settings read, the login window shown. A fresh process started by the
// benchmark on the prepared program folder gives the figure an operator sees (process start to the login
// window shown, libraries, fonts and styles included); the benchmark also repeats start-up and shutdown
// in one process for the steady cost of the sequence itself.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>
#include <vector>
#include <cstdio>
#include <unistd.h>

#include "app/login.h"
#include "app/startup.h"
#include "data/korvexsDM.h"
#include "data/newdatabase.h"
#include "platform/programfolder.h"
#include "platform/settings.h"

namespace {

// Seconds since this process was started by the system, or -1 where that cannot be read.
double secondsSinceProcessStart() {
    QFile stat(QStringLiteral("/proc/self/stat"));
    QFile uptime(QStringLiteral("/proc/uptime"));
    if (!stat.open(QIODevice::ReadOnly) || !uptime.open(QIODevice::ReadOnly)) return -1;
    const QByteArray s = stat.readAll();
    const qsizetype close = s.lastIndexOf(')');
    if (close < 0) return -1;
    const QList<QByteArray> fields = s.mid(close + 2).split(' ');
    if (fields.size() < 20) return -1;
    const double startTicks = fields[19].toDouble();   // field 22 of the line: start time in clock ticks
    const double up = uptime.readAll().split(' ').value(0).toDouble();
    return up - startTicks / static_cast<double>(sysconf(_SC_CLK_TCK));
}

const char* const kChildFolder = "KORVEXS_BENCH_STARTUP_FOLDER";

double coldMs = 0;
double coldSinceProcessMs = -1;
std::vector<double> freshProcessMs;

void startAndStop(bool measureCold) {
    QElapsedTimer t;
    t.start();
    if (!app::StartUp(*static_cast<QApplication*>(QCoreApplication::instance()))) {
        std::fprintf(stderr, "start-up failed\n");
        std::exit(1);
    }
    QCoreApplication::processEvents();   // the login window is mapped and painted
    if (measureCold) {
        coldMs = static_cast<double>(t.nsecsElapsed()) / 1e6;
        const double since = secondsSinceProcessStart();
        coldSinceProcessMs = since >= 0 ? since * 1000 : -1;
    }
    app::ShutDown();
}

void BM_StartUpToLoginShown(benchmark::State& state) {
    for (auto _ : state) {
        startAndStop(false);
    }
    state.counters["first_in_process_ms"] = coldMs;
    if (!freshProcessMs.empty()) {
        std::vector<double> v = freshProcessMs;
        std::sort(v.begin(), v.end());
        state.counters["fresh_process_median_ms"] = v[v.size() / 2];
        state.counters["fresh_process_max_ms"] = v.back();
    }
}
BENCHMARK(BM_StartUpToLoginShown)->Unit(benchmark::kMillisecond)->UseRealTime();

// The child: one start-up in a fresh process, the time since the process began on stdout.
int runChild(int argc, char** argv) {
    QApplication application(argc, argv);
    platform::setProgramFolder(qEnvironmentVariable(kChildFolder));
    startAndStop(true);
    std::printf("%.1f\n", coldSinceProcessMs >= 0 ? coldSinceProcessMs : coldMs);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (!qEnvironmentVariableIsEmpty(kChildFolder)) return runChild(argc, argv);
    QApplication application(argc, argv);

    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    platform::writeInstallationSetting(QStringLiteral("DatabasePassword"), QStringLiteral("bench-database-key"));
    data::createDatabase(folder.path(), QStringLiteral("bench-database-key"), QStringLiteral("bench-super-pw"));

    for (int i = 0; i < 5; ++i) {
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kChildFolder), folder.path());
        child.setProcessEnvironment(env);
        child.start(QCoreApplication::applicationFilePath(), {});
        if (!child.waitForFinished(30000) || child.exitCode() != 0) {
            std::fprintf(stderr, "start-up in a fresh process failed\n");
            return 1;
        }
        freshProcessMs.push_back(child.readAllStandardOutput().trimmed().toDouble());
    }
    std::printf("fresh process, start to login shown (ms):");
    for (double ms : freshProcessMs) std::printf(" %.0f", ms);
    std::printf("\n");

    startAndStop(true);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setProgramFolder(QString());
    return 0;
}
