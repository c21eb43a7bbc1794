// Reading preferences on every call must stay cheap: checks and widgets read them often.
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "bench/support/BenchProgram.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <cstdio>

using namespace Platform;
using namespace Orthova;

namespace {

AppGroupDefaults *store = nullptr;

void readEnabledApps(benchmark::State &state) {
    QStringList ids;
    for (int index = 0; index < 40; ++index)
        ids.append(QStringLiteral("com.example.application%1").arg(index));
    store->setEnabledApps(ids);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->enabledApps());
}
BENCHMARK(readEnabledApps)->Iterations(100000);

void readShowFloatingWidget(benchmark::State &state) {
    store->setShowFloatingWidget(false);
    for (auto _ : state)
        benchmark::DoNotOptimize(store->showFloatingWidget());
}
BENCHMARK(readShowFloatingWidget)->Iterations(100000);

void writeBoolean(benchmark::State &state) {
    bool value = false;
    for (auto _ : state) {
        value = !value;
        store->setShowPremiumRecommendations(value);
    }
}
BENCHMARK(writeBoolean);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication app(argc, argv);
    QTemporaryDir configHome;
    qputenv("XDG_CONFIG_HOME", configHome.path().toUtf8());
    Result<std::unique_ptr<UserDefaults>> defaults = UserDefaults::open(QStringLiteral("bench.preferences"));
    if (!defaults) {
        std::fprintf(stderr, "could not open the settings suite\n");
        return 1;
    }
    AppGroupDefaults preferences(std::move(*defaults));
    store = &preferences;

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
