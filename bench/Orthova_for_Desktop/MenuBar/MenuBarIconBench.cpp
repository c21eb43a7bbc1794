// The menu-bar item's drawing: one composed icon, as the turning ring asks for ten times a
// second, and publications of the checker's state that change nothing the item shows, which
// must compose no image.
#include "Orthova_for_Desktop/AccountAndAnalytics/TermsUpdateJuly2026.h"
#include "Orthova_for_Desktop/Assets/ResourceBundle.h"
#include "Orthova_for_Desktop/MenuBar/DesktopMenuBarExtraController.h"
#include "Orthova_for_Desktop/MenuBar/MenuBarIconRenderer.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/UpdateController.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/StatusItem/Simulated/SimulatedStatusItem.h"
#include "bench/support/RunWidgetBenchmarks.h"

using namespace Orthova;

namespace {

void BM_ComposeIcon(benchmark::State &state) {
    const MenuBarIcons icons = MenuBarIcons::load(resourceBundle());
    MenuBarFrame frame;
    frame.look.imageName = MenuBarIcons::countName(42);
    frame.look.ring = true;
    frame.badge = MenuBarBadge::warning;
    const int side = int(state.range(0));
    for (auto _ : state) {
        frame.ringAngle += 36;
        benchmark::DoNotOptimize(composeMenuBarIcon(frame, icons, side, 1, Qt::black));
    }
}
BENCHMARK(BM_ComposeIcon)->Arg(22)->Arg(44)->Unit(benchmark::kMicrosecond);

// The controller over a simulated item, with a notice that never fetches.
struct MenuBarRig {
    std::shared_ptr<Platform::SimulatedStatusItemFactory> items =
        std::make_shared<Platform::SimulatedStatusItemFactory>();
    Platform::ScopedService<Platform::StatusItemFactory> installItems{Platform::StatusItemFactory::slot(), items};
    Platform::ScopedService<TermsUpdateJuly2026> installTerms{
        TermsUpdateJuly2026::slot(),
        std::make_shared<TermsUpdateJuly2026>(QUrl(QStringLiteral("http://127.0.0.1:9/")))};
    DesktopMenuBarExtraController controller{{.checker = Checker::shared(),
                                              .monitor = AXMonitor::shared(),
                                              .account = AccountController::shared(),
                                              .updates = UpdateController::shared()}};
};

void BM_EqualStatusPublications(benchmark::State &state) {
    MenuBarRig rig;
    const auto checker = Checker::shared();
    Checker::ProposalCounts counts;
    counts.grammar = 3;
    const Checker::Status status = Checker::Status::proposals(counts, {});
    checker->status.set(status);
    const int composed = rig.items->last->imagesSet;
    for (auto _ : state)
        for (int publication = 0; publication < 10'000; ++publication)
            checker->status.set(status);
    if (rig.items->last->imagesSet != composed)
        state.SkipWithError("an equal status composed an image");
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_EqualStatusPublications)->Unit(benchmark::kMillisecond);

// Each publication runs the pipeline (a snapshot, the trust read) and is dropped there.
void BM_PauseDateOnlyPublications(benchmark::State &state) {
    MenuBarRig rig;
    const auto checker = Checker::shared();
    checker->checkingPauseState.set(CheckingPauseState::pausedIndefinitely());
    const int composed = rig.items->last->imagesSet;
    qint64 second = 1'800'000'000;
    for (auto _ : state)
        for (int publication = 0; publication < 10'000; ++publication)
            checker->checkingPauseState.set(CheckingPauseState::pausedUntil(QDateTime::fromSecsSinceEpoch(++second)));
    if (rig.items->last->imagesSet != composed)
        state.SkipWithError("a pause date alone composed an image");
    state.SetItemsProcessed(state.iterations() * 10'000);
}
BENCHMARK(BM_PauseDateOnlyPublications)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
