// The automatic event properties are built on the main thread for every event sent.
#include "Orthova_for_Desktop/AccountAndAnalytics/AnalyticsTracker.h"
#include "bench/support/RunBenchmarks.h"

#include <QGuiApplication>
#include <QTemporaryDir>

using namespace Orthova;

namespace {

AnalyticsTracker *tracker = nullptr;

void eventProperties(benchmark::State &state) {
    const nlohmann::ordered_json callerProperties{{"mode", "formal"}, {"count", 3}};
    for (auto _ : state) {
        benchmark::DoNotOptimize(tracker->eventProperties(callerProperties, Tracker::EventType::user,
                                                          QStringLiteral("suggestion_card"),
                                                          QStringLiteral("com.apple.mail"), QVariant(1)));
    }
}
BENCHMARK(eventProperties);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QGuiApplication app(argc, argv);
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    // The system facts, screens and accessibility trust are the slots' stand-ins.
    AnalyticsTracker::Environment environment;
    environment.isMacOS26OrLater = [] { return false; };
    environment.languageModelAvailability = [] { return Platform::SystemLanguageModel::Availability{}; };
    const auto instance = std::make_shared<AnalyticsTracker>(std::move(environment));
    tracker = instance.get();
    return runBenchmarks(argc, argv);
}
