// A card is built on each hover over a new underline: the correction card for five
// replacements with text differences (three listed) and the recommendation card for a
// 40-word rewording, each made and laid out at the card window's width (aim: under 2 ms each).
// Then one paint of the card's window with a compositing manager (argument 1) and without one,
// where the shape is read from every paint (0).
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardActions.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardRegistration.h"
#include "Orthova_for_Desktop/ProposalCard/Card/CorrectionCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/DesktopProposalCardState.h"
#include "Orthova_for_Desktop/ProposalCard/Card/PremiumRecommendationCardView.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardContent.h"
#include "Orthova_for_Desktop/ProposalCard/Card/ProposalCardWindow.h"
#include "Orthova_for_Desktop/Proposals/CorrectionProposal.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/EditorAssistantController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "bench/support/RunWidgetBenchmarks.h"
#include "bench/support/TranslucentPaint.h"

#include <QLayout>
#include <QStringList>

#include <algorithm>

using namespace Orthova;

namespace {

// The rows act on stand-ins: the benchmarks build and paint cards, never click them.
CorrectionCardNeighbours unwiredNeighbours() {
    return {.helper = CorrectionHelper::makeStandIn(),
            .card = ProposalCardController::makeStandIn(),
            .assistant = EditorAssistantController::makeStandIn(),
            .monitor = AXMonitor::makeStandIn()};
}

// Made and laid out as the card window does, at most 240 wide.
void layOutCard(QWidget &card) {
    card.ensurePolished();
    card.layout()->activate();
    const int width = std::min(card.sizeHint().width(), 240);
    card.resize(width, card.heightForWidth(width));
    card.layout()->activate();
}

CorrectionProposal fiveReplacements() {
    CorrectionProposal proposal(QStringLiteral("M_1"));
    proposal.title = QStringLiteral("Possible agreement error");
    proposal.text = QStringLiteral("the dogs runs");
    for (const char *value : {"the dogs run", "the dog runs", "these dogs run", "the dogs ran", "the dog ran"})
        proposal.replacements.append(OVCore::CoreReplacementProposal(QString::fromUtf8(value)));
    for (const auto &[value, added] : {std::pair{"the", false}, {"dogs", false}, {"runs", false}, {"run", true}}) {
        OVCore::TextDiff difference;
        difference.value = QString::fromUtf8(value);
        difference.added = added;
        proposal.textDiffs.append(difference);
    }
    return proposal;
}

void BM_CorrectionCardWithFiveReplacementsAndDiffs(benchmark::State &state) {
    const CorrectionProposal proposal = fiveReplacements();
    const auto actions = std::make_shared<const CorrectionCardActions>(unwiredNeighbours());
    for (auto _ : state) {
        CorrectionCardView card(proposal, 3, actions);
        layOutCard(card);
        benchmark::DoNotOptimize(card.height());
    }
}
BENCHMARK(BM_CorrectionCardWithFiveReplacementsAndDiffs)->Unit(benchmark::kMicrosecond);

void BM_RecommendationCardWithAFortyWordRewording(benchmark::State &state) {
    QStringList words;
    for (int word = 0; word < 40; ++word)
        words.append(word % 3 == 0 ? QStringLiteral("rewritten%1").arg(word) : QStringLiteral("word%1").arg(word));
    QStringList flagged = words;
    for (int word = 0; word < 40; word += 3)
        flagged[word] = QStringLiteral("original%1").arg(word);
    CorrectionProposal proposal(QStringLiteral("R_1"));
    proposal.type = RuleType::recommendation;
    proposal.title = QStringLiteral("This passage can be said more clearly");
    proposal.text = flagged.join(QLatin1Char(' '));
    proposal.replacements = {OVCore::CoreReplacementProposal(words.join(QLatin1Char(' ')))};
    const auto actions = std::make_shared<const CorrectionCardActions>(unwiredNeighbours());
    for (auto _ : state) {
        PremiumRecommendationCardView card(proposal, 1, actions);
        layOutCard(card);
        benchmark::DoNotOptimize(card.height());
    }
}
BENCHMARK(BM_RecommendationCardWithAFortyWordRewording)->Unit(benchmark::kMicrosecond);

void BM_PaintCorrectionCardWindow(benchmark::State &state) {
    registerCorrectionCards(*ProposalCardContent::shared(),
                            std::make_shared<const CorrectionCardActions>(unwiredNeighbours()));
    DesktopProposalCardState cardState(Checker::makeStandIn());
    ProposalCardWindow window(cardState);
    cardState.activeProposal.set(ActiveProposal::correction(fiveReplacements()));
    // The card window's size once the card is placed at a match.
    window.resize(240, 260);
    window.layout()->activate();
    QImage image(window.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state)
        paintTranslucentWindow(window, image, state.range(0) == 0);
}
BENCHMARK(BM_PaintCorrectionCardWindow)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runWidgetBenchmarks(argc, argv); }
