// Cost of one log line with two private arguments: rendering and dispatch alone (a sink that
// drops the record), the same through a module's channel, and with the rotating JSON file
// written as well.
#include "Platform/Logging/LogFile.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Logging/PlatformLog.h"
#include "bench/support/RunBenchmarks.h"

#include <QTemporaryDir>

using namespace Platform;

namespace {

class DroppingSink : public LogSink {
public:
    void write(const LogRecord &record) override { benchmark::DoNotOptimize(record.message.size()); }
};

// Debug level: standard error (Info and above by default) stays quiet.
void logOneLine(const Logger &log) {
    log.debug("🖍️ %s > checked %s", "check(text:)", "A sentence the user wrote.");
}

void BM_LogLineToDroppingSink(benchmark::State &state) {
    const Logger log(QStringLiteral("com.orthova.desktop"), QStringLiteral("Checker"));
    const auto sink = std::make_shared<DroppingSink>();
    Logging::addSink(sink);
    for (auto _ : state)
        logOneLine(log);
    Logging::removeSink(sink);
}
BENCHMARK(BM_LogLineToDroppingSink);

// Looks the category up in the platform channel on every line, as callers do.
void BM_ChannelLogLineToDroppingSink(benchmark::State &state) {
    const auto sink = std::make_shared<DroppingSink>();
    Logging::addSink(sink);
    for (auto _ : state)
        logOneLine(platformLogger(u"Checker"));
    Logging::removeSink(sink);
}
BENCHMARK(BM_ChannelLogLineToDroppingSink);

void BM_LogLineToFile(benchmark::State &state) {
    const Logger log(QStringLiteral("com.orthova.desktop"), QStringLiteral("Checker"));
    QTemporaryDir folder;
    Logging::enableFileOutput(folder.path(), QStringLiteral("bench"));
    for (auto _ : state)
        logOneLine(log);
}
BENCHMARK(BM_LogLineToFile);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
