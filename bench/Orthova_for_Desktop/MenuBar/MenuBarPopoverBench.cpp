// The popover's column: one full build of every card, as when it is made or every slot
// changes, and the rebuild the checker's frequent publications cause, which keeps every card.
// The neighbours are their stand-ins; a rebuild must stay well under a frame (16 ms).
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/AppGroup/AppGroupDefaults.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarPopopverView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/UserDefaults/UserDefaults.h"
#include "SlotPopoverNeighbours.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QTemporaryDir>

using namespace Orthova;

namespace {

// Signed out with the permission, the mail client in front: the account, application,
// settings and editor cards between header and footer. Settings in a suite of its own.
struct PopoverRig {
    PopoverRig() {
        qputenv("XDG_CONFIG_HOME", settingsFolder.path().toUtf8());
        installStore.emplace(AppGroupDefaults::slot(),
                             std::make_shared<AppGroupDefaults>(
                                 std::move(*Platform::UserDefaults::open(QStringLiteral("bench.menu-bar-popover")))));
        const auto monitor = AXMonitor::shared();
        monitor->axPermissions.set(true);
        monitor->focus.set(
            AXMonitor::Focus{.app = {AppInfo{QStringLiteral("com.apple.mail")}, Platform::RunningApplication::empty()},
                             .id = std::nullopt,
                             .textFieldIdentifier = std::nullopt,
                             .element = std::nullopt,
                             .supportsChecking = true,
                             .role = std::nullopt,
                             .documentTitle = std::nullopt,
                             .documentElement = std::nullopt});
    }

    QTemporaryDir settingsFolder;
    std::optional<Platform::ScopedService<AppGroupDefaults>> installStore;
    Platform::ScopedService<TermsUpdateJuly2026> installTerms{
        TermsUpdateJuly2026::slot(),
        std::make_shared<TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:9/")))};
};

void BM_BuildWholeColumn(benchmark::State &state) {
    PopoverRig rig;
    for (auto _ : state) {
        MenuBarPopopverView view(popoverNeighboursOverSlots());
        benchmark::DoNotOptimize(view.height());
    }
}
BENCHMARK(BM_BuildWholeColumn)->Unit(benchmark::kMillisecond);

void BM_RebuildKeepingEveryCard(benchmark::State &state) {
    PopoverRig rig;
    MenuBarPopopverView view(popoverNeighboursOverSlots());
    const QWidget *account = view.card(PopoverCardKind::userAccount);
    for (auto _ : state)
        view.rebuild();
    if (view.card(PopoverCardKind::userAccount) != account)
        state.SkipWithError("a rebuild with the same inputs made a card again");
}
BENCHMARK(BM_RebuildKeepingEveryCard)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
