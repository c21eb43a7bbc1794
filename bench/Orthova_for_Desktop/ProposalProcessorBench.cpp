// Placing the engine's matches after a check: 1,000 matches over 300 host elements, each asked
// for its line rectangles on a simulated desktop, on the main thread.
#include "ContentParser/TextPart.h"
#include "Orthova_for_Desktop/Checker/ProposalProcessor.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/ServiceSlots/ServiceSlot.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

using namespace Orthova;
using ContentParser::TextPart;

namespace {

constexpr int partCount = 300;
constexpr int proposalMatchCount = 1000;
const QString partText = QStringLiteral("A paragraph of forty characters or so.");

void BM_CombineMatchesOverParts(benchmark::State &state) {
    const std::shared_ptr<Platform::SimulatedDesktop> desktop = Platform::SimulatedDesktop::create();
    const Platform::ScopedService<Platform::AXBackend> installed(Platform::AXBackend::slot(), desktop);
    Platform::SimulatedDesktop::ApplicationFacts facts;
    facts.pid = 700;
    facts.bundleIdentifier = QStringLiteral("org.example.Writer");
    const Platform::AXUIElement window =
        desktop->addWindow(desktop->launchApplication(facts), 1, QRectF(0, 0, 800, 9000));
    QList<TextPart> parts;
    int64_t location = 0;
    for (int index = 0; index < partCount; ++index) {
        const Platform::AXUIElement element = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setFrame(element, QRectF(0, index * 30, 400, 30));
        desktop->setText(element, partText);
        parts.append(TextPart(element, partText, std::nullopt, 0, location, QStringLiteral("AXTextArea"),
                              ContentParser::TextPartType::block, ContentParser::defaultTextPartSeparators()));
        location += parts.back().parsedRange().length;
    }
    QList<OVCore::TextError> matches;
    for (int index = 0; index < proposalMatchCount; ++index) {
        OVCore::TextError match;
        match.id = QStringLiteral("M%1").arg(index);
        match.start = index * location / proposalMatchCount;
        match.length = 6;
        match.rule.id = QStringLiteral("RULE");
        matches.append(match);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(ProposalProcessor::combine(matches, parts, false, facts.bundleIdentifier.value()));
}
BENCHMARK(BM_CombineMatchesOverParts)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
