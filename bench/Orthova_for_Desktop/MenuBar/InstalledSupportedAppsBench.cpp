// The not-supported card asks for the installed supported applications on every rendering; with
// the installed scan warm this must cost well under 0.1 ms.
#include "Orthova_for_Desktop/AppGroup/AppInfo.h"
#include "Orthova_for_Desktop/MenuBar/MBAppNotSupportedCardView.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Workspace/Simulated/SimulatedApplicationLocator.h"
#include "bench/support/RunWidgetBenchmarks.h"

using namespace Orthova;

namespace {

void BM_InstalledSupportedAppsWarm(benchmark::State &state) {
    const auto locator = std::make_shared<Platform::SimulatedApplicationLocator>();
    const Platform::ScopedService<Platform::ApplicationLocator> installLocator(Platform::ApplicationLocator::slot(),
                                                                               locator);
    const QList<AppInfo> &supported = AppInfo::defaultEnabled();
    for (qsizetype index = 0; index < supported.size(); index += 2)
        locator->install(supported[index].bundleID, {.name = supported[index].bundleID, .path = {}});
    benchmark::DoNotOptimize(MBAppNotSupportedCardView::installedSupportedApps());
    for (auto _ : state)
        benchmark::DoNotOptimize(MBAppNotSupportedCardView::installedSupportedApps());
}
BENCHMARK(BM_InstalledSupportedAppsWarm)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
