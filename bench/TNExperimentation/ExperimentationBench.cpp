#include "Platform/Logging/Logger.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "TNExperimentation/ExperimentationController.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdlib>

using namespace TNExperimentation;
using namespace Platform;

// The checking controller reads an experiment synchronously on the main thread each time it
// sets up a text field; these figures are how long such a look-up blocks it.

namespace {

struct PremiumRecommendations {
    using Value = bool;
    static inline const QString key = QStringLiteral("premium_recommendations");
    static constexpr bool defaultValue = false;
    static constexpr bool alternateValue = true;
    static bool decode(const QString &text) { return text == QStringLiteral("true"); }
};

UserDefaults *suite = nullptr;

Experiments assigning(const char *variant) {
    return {{PremiumRecommendations::key, ExperimentInfo(QStringLiteral("false"), QString::fromLatin1(variant), true,
                                                         QStringLiteral(R"({"minimum_version":"1.0"})"))}};
}

// The exposure was published before, so the look-up writes nothing.
void WarmLookUp(benchmark::State &state) {
    const auto controller = std::make_shared<ExperimentationController>(nullptr, *suite);
    const ScopedService<ExperimentationController> installed(ExperimentationController::slot(), controller);
    controller->updateExperiments(assigning("true"), false);
    ExperimentationController::value<PremiumRecommendations>();
    for (auto _ : state)
        benchmark::DoNotOptimize(ExperimentationController::value<PremiumRecommendations>());
}
BENCHMARK(WarmLookUp)->Unit(benchmark::kNanosecond);

// Each look-up hands out a value that was not published yet: it publishes the exposure and
// writes the record into the settings suite.
void FirstExposure(benchmark::State &state) {
    const auto controller = std::make_shared<ExperimentationController>(nullptr, *suite);
    const ScopedService<ExperimentationController> installed(ExperimentationController::slot(), controller);
    const Experiments variants[] = {assigning("true"), assigning("false")};
    std::size_t next = 0;
    for (auto _ : state) {
        state.PauseTiming();
        controller->updateExperiments(variants[next++ % 2], false);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ExperimentationController::value<PremiumRecommendations>());
    }
}
BENCHMARK(FirstExposure)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    Logging::setStandardErrorLevel(LogLevel::Error);
    Result<std::unique_ptr<UserDefaults>> opened = UserDefaults::open(QStringLiteral("bench.experiments"));
    if (!opened)
        return EXIT_FAILURE;
    suite = opened->get();
    return runBenchmarks(argc, argv);
}
