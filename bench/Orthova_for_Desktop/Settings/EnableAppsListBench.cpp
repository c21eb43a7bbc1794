// The applications page's listing, rebuilt on every change of the enabled list: the known
// applications come from the installed scan, each unknown id asks the desktop entries again.
#include "Orthova_for_Desktop/Settings/EnableAppsList.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "bench/support/RunWidgetBenchmarks.h"

using namespace Orthova;

namespace {

void BM_ListedApps(benchmark::State &state) {
    const auto locator = std::make_shared<Platform::SimulatedApplicationLocator>();
    const Platform::ScopedService<Platform::ApplicationLocator> install(Platform::ApplicationLocator::slot(), locator);
    QList<AppInfo> enabled = AppInfo::allKnown();
    for (const AppInfo &app : AppInfo::allKnown())
        locator->install(app.bundleID, {.name = app.bundleID, .path = {}});
    for (int index = 0; index < 20; ++index) {
        const QString id = QStringLiteral("org.example.Writer%1").arg(index);
        locator->install(id, {.name = QStringLiteral("Writer %1").arg(index), .path = {}});
        enabled.append(AppInfo{id});
    }
    const int lookupsBefore = locator->pathLookups();
    for (auto _ : state)
        benchmark::DoNotOptimize(EnableAppsList::apps(enabled));
    if (locator->pathLookups() - lookupsBefore < 20 * int(state.iterations()))
        state.SkipWithError("unknown ids were not looked up on each rebuild");
}
BENCHMARK(BM_ListedApps)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
