// The sidebar's writing list on the main thread: building it for 200 matches (aim: under
// 100 ms), and the redraw after a checker publish that changes one match (aim: under 10 ms).
#include "Orthova_for_Desktop/EditorAssistant/EditorAssistantState.h"
#include "Orthova_for_Desktop/EditorAssistant/EditorWritingAssistantView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QCoreApplication>

using namespace Orthova;

namespace {

const Checker::Status sidebarListBenchStatus = Checker::Status::proposals({.grammar = 200}, {});

CheckOutcome sidebarListBenchResult(int changed) {
    CheckOutcome result;
    for (int index = 0; index < 200; ++index) {
        OVCore::TextError match;
        match.id = QStringLiteral("m%1").arg(index);
        match.start = index * 20;
        match.length = 3;
        match.originalPhrase = QStringLiteral("teh");
        match.contextPhrase = QStringLiteral("A sentence with |teh| mistake number %1.").arg(index);
        match.shortDescription = QStringLiteral("Spelling mistake");
        match.fixes = {
            OVCore::CoreReplacementProposal(index == changed ? QStringLiteral("tea") : QStringLiteral("the")),
            OVCore::CoreReplacementProposal(QStringLiteral("ten"))};
        CorrectionProposal proposal(match.id);
        proposal.text = match.originalPhrase;
        proposal.absoluteElementLocation = match.start + (index == changed ? 1 : 0);
        proposal.totalElementLength = 3;
        result.coreProposals.append(match);
        result.correctionProposals.append(proposal);
    }
    return result;
}

struct SidebarListBenchServices {
    std::shared_ptr<Platform::VirtualTaskClock> clock = std::make_shared<Platform::VirtualTaskClock>();
    Platform::ScopedService<Platform::TaskClock> installClock{Platform::TaskClock::slot(), clock};
    std::shared_ptr<Checker> checker = Checker::makeStandIn();
    Platform::ScopedService<Checker> installChecker{Checker::slot(), checker};
};

void BM_BuildListOf200Matches(benchmark::State &state) {
    SidebarListBenchServices services;
    const CheckOutcome result = sidebarListBenchResult(-1);
    for (auto _ : state) {
        state.PauseTiming();
        services.checker->resetProposals();
        EditorAssistantState assistant{{.monitor = AXMonitor::shared(),
                                        .checker = Checker::shared(),
                                        .cardState = ProposalCardState::shared(),
                                        .card = ProposalCardController::shared(),
                                        .navigation = MatchNavigationHelper::shared()}};
        EditorWritingAssistantView view(assistant);
        view.resize(360, 800);
        state.ResumeTiming();
        services.checker->applyResult(result, sidebarListBenchStatus);
        benchmark::DoNotOptimize(view.cards().size());
    }
}
BENCHMARK(BM_BuildListOf200Matches)->Unit(benchmark::kMillisecond);

void BM_RedrawAfterOneMatchChanged(benchmark::State &state) {
    SidebarListBenchServices services;
    EditorAssistantState assistant{{.monitor = AXMonitor::shared(),
                                    .checker = Checker::shared(),
                                    .cardState = ProposalCardState::shared(),
                                    .card = ProposalCardController::shared(),
                                    .navigation = MatchNavigationHelper::shared()}};
    EditorWritingAssistantView view(assistant);
    view.resize(360, 800);
    const CheckOutcome first = sidebarListBenchResult(-1);
    const CheckOutcome second = sidebarListBenchResult(100);
    services.checker->applyResult(first, sidebarListBenchStatus);
    bool flip = false;
    for (auto _ : state) {
        services.checker->applyResult((flip = !flip) ? second : first, sidebarListBenchStatus);
        benchmark::DoNotOptimize(view.cards().size());
    }
}
BENCHMARK(BM_RedrawAfterOneMatchChanged)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
