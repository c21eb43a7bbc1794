// Each sentence shown builds a new paraphrasing card, and every published value runs its
// state's status update: the card with ten rewrites (a text difference per row) made and laid
// out (aim: under 5 ms), and the update over 50 loaded rewrites (aim: under 50 µs).
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardState.h"
#include "Orthova_for_Desktop/Paraphrasing/ParaphrasingCardView.h"
#include "Orthova_for_Desktop/Seams/ParaphrasingController.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "bench/support/RunWidgetBenchmarks.h"

#include <QCoreApplication>
#include <QLayout>

using namespace Orthova;

namespace {

QList<ParaphrasingProposal> rewrites(int count) {
    QList<ParaphrasingProposal> list;
    const QList<ParaphrasingMode> modes{ParaphrasingMode::general(), ParaphrasingMode::formality(),
                                        ParaphrasingMode::simplicity()};
    for (int index = 0; index < count; ++index)
        list.append(
            {.mode = modes.at(index % modes.size()),
             .proposal = QStringLiteral("This sentence has been rewritten in way number %1 for the card.").arg(index),
             .text = QStringLiteral("This sentence was written in a way for the card."),
             .submissionId = std::nullopt});
    return list;
}

void BM_ParaphrasingCardWithTenRewrites(benchmark::State &state) {
    const auto controller = ParaphrasingController::makeStandIn();
    const Platform::ScopedService<ParaphrasingController> installed(ParaphrasingController::slot(), controller);
    controller->filterByMode.set(ParaphrasingMode::all());
    controller->proposals.set(ParaphrasingController::Proposals::loaded(rewrites(10)));
    for (auto _ : state) {
        {
            ParaphrasingCardView card(controller, std::make_unique<ParaphrasingCardState>(
                                                      std::make_shared<SentenceRange>(Platform::TextRange{0, 48})));
            card.ensurePolished();
            card.layout()->activate();
            card.resize(card.width(), card.heightForWidth(card.width()));
            card.layout()->activate();
            benchmark::DoNotOptimize(card.height());
            // The state's queued start (modes, load) and the teaser update.
            QCoreApplication::processEvents();
        }
        // The load set loading: the next card starts from the loaded rewrites again.
        controller->proposals.set(ParaphrasingController::Proposals::loaded(rewrites(10)));
    }
}
BENCHMARK(BM_ParaphrasingCardWithTenRewrites)->Unit(benchmark::kMicrosecond);

void BM_StatusUpdateOverFiftyRewrites(benchmark::State &state) {
    const auto controller = ParaphrasingController::makeStandIn();
    const Platform::ScopedService<ParaphrasingController> installed(ParaphrasingController::slot(), controller);
    ParaphrasingCardState cardState(std::make_shared<SentenceRange>(Platform::TextRange{0, 48}));
    const auto loaded = ParaphrasingController::Proposals::loaded(rewrites(50));
    const ParaphrasingMode filter = ParaphrasingMode::formality();
    int sinceDrain = 0;
    for (auto _ : state) {
        cardState.updateStatus(filter, loaded);
        // Each update queues a teaser update; they run now and then, as the event loop would.
        if (++sinceDrain == 256) {
            QCoreApplication::processEvents();
            sinceDrain = 0;
        }
    }
    benchmark::DoNotOptimize(cardState.status.value().shownProposals().size());
}
BENCHMARK(BM_StatusUpdateOverFiftyRewrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
