// Time from process start to the login window shown, on a database made from the full schema.
//
// The program keeps no command line, so the start-up sequence runs in process: the splash, the data module
// connected, the windows made, the settings read, the login window shown. The first run in a fresh process
// ("cold", reported once with the time since the process began) pays for fonts, styles and resources; the
// benchmark then repeats start-up and shutdown for the steady figure.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <chrono>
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

double coldMs = 0;
double coldSinceProcessMs = -1;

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
    state.counters["cold_ms"] = coldMs;
    state.counters["cold_since_process_start_ms"] = coldSinceProcessMs;
}
BENCHMARK(BM_StartUpToLoginShown)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);

    QTemporaryDir folder;
    platform::setProgramFolder(folder.path());
    platform::writeInstallationSetting(QStringLiteral("DatabasePassword"), QStringLiteral("bench-database-key"));
    data::createDatabase(folder.path(), QStringLiteral("bench-database-key"), QStringLiteral("bench-super-pw"));

    startAndStop(true);
    std::printf("cold start-up to login shown: %.1f ms in process, %.0f ms since the process began\n", coldMs,
                coldSinceProcessMs);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    platform::setProgramFolder(QString());
    return 0;
}
