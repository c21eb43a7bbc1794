// Log export over a day of 100,000 entries of this process, in the program's own file format:
// the time of getLogs() (read, filter and format on a pool thread) and its peak memory beside
// the text it builds, which is held whole in memory.
#include "Orthova_for_Desktop/LogStorage/LogStorage.h"
#include "Platform/Application/BundleIdentifier.h"
#include "Platform/Logging/RotatingFileSink.h"
#include "Platform/Tasks/TaskClock.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QCoro/QCoroTask>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Orthova;
using namespace Platform;

namespace {

constexpr int entriesPerDay = 100000;

// A number of kibibytes from /proc/self/status ("VmRSS", "VmHWM").
qint64 statusKibibytes(const QByteArray &field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').value(0).toLongLong();
    return 0;
}

// Starts the peak resident size (VmHWM) afresh from the current one.
void resetPeakMemory() {
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    if (clearRefs.open(QIODevice::WriteOnly))
        clearRefs.write("5");
}

// The day's log, one entry every 0.864 s up to now, written line by line as the sink does.
bool writeDayOfLog(const QString &folder) {
    QFile file(folder + QStringLiteral("/orthova.log"));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const qint64 now = TaskClock::shared()->wallNowMilliseconds();
    const QString categories[] = {QStringLiteral("Checker"), QStringLiteral("Tracker"), QStringLiteral("AXMonitor")};
    for (int index = 0; index < entriesPerDay; ++index) {
        const LogRecord record{
            .timeMs = now - qint64(entriesPerDay - index) * 864,
            .level = index % 10 == 0 ? LogLevel::Error : LogLevel::Info,
            .subsystem = appBundleIdentifier(),
            .category = categories[index % 3],
            .pid = QCoreApplication::applicationPid(),
            .message = QStringLiteral("🖍️ checkText(activeAppID:sendToServer:) > check %1 of <private> finished")
                           .arg(index),
            .revealedMessage = {},
        };
        file.write(RotatingFileSink::jsonLine(record));
    }
    return true;
}

void BM_GetLogsOfADay(benchmark::State &state) {
    QTemporaryDir folder;
    if (!writeDayOfLog(folder.path())) {
        state.SkipWithError("could not write the log");
        return;
    }
    const LogStorage storage(folder.path(), QStringLiteral("orthova"));
    qint64 textBytes = 0;
    qint64 peakBytes = 0;
    for (auto _ : state) {
        resetPeakMemory();
        const qint64 before = statusKibibytes("VmRSS");
        const QString text = QCoro::waitFor(storage.getLogs());
        peakBytes = std::max(peakBytes, (statusKibibytes("VmHWM") - before) * 1024);
        textBytes = text.size() * qint64(sizeof(QChar));
        benchmark::DoNotOptimize(text.data());
    }
    state.counters["text_MiB"] = double(textBytes) / (1024 * 1024);
    state.counters["peak_MiB"] = double(peakBytes) / (1024 * 1024);
    state.counters["peak_per_text"] = textBytes > 0 ? double(peakBytes) / double(textBytes) : 0;
}
BENCHMARK(BM_GetLogsOfADay)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv);
}
