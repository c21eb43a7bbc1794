#include "ContentParser/TextPart.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Seams/AccountController.h"
#include "Orthova_for_Desktop/Seams/Alerts.h"
#include "Orthova_for_Desktop/Seams/Checker.h"
#include "Orthova_for_Desktop/Seams/CheckerTasks.h"
#include "Orthova_for_Desktop/Seams/MatchNavigationHelper.h"
#include "Orthova_for_Desktop/Seams/OVCoreTextFields.h"
#include "Orthova_for_Desktop/Seams/ProposalCardController.h"
#include "Orthova_for_Desktop/Seams/ProposalCardState.h"
#include "Orthova_for_Desktop/TextAccess/AXTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/CorrectionHelper.h"
#include "Orthova_for_Desktop/TextAccess/DesktopKeyInputManager.h"
#include "Orthova_for_Desktop/TextAccess/ElectronTextReplacer.h"
#include "Orthova_for_Desktop/TextAccess/TextPartRanges.h"
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"
#include "Platform/KeyEvents/Simulated/SimulatedKeyEventPoster.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Tasks/VirtualTaskClock.h"
#include "bench/support/RunBenchmarks.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Platform;
using namespace Orthova;
using namespace std::chrono_literals;

namespace {

// A monitor whose focus the benchmark sets.
class FixedAXMonitor final : public AXMonitor {
public:
    void updateFocus(const std::optional<AXUIElement> &, const std::optional<QString> &,
                     const std::optional<RunningApplication> &) override {}
    void resetFocusElement() override {}
    void triggerFocusChangeNotification() override {}
    QCoro::Task<void> updateActiveAppWhenFocusAvailable() override { co_return; }
    void handleClick() override {}
    void handleDragEnd() override {}
};

// One application in front with a focused text area; keys reach it.
struct Host {
    Host() {
        SimulatedDesktop::ApplicationFacts facts;
        facts.pid = 900;
        facts.bundleIdentifier = QStringLiteral("org.example.Editor");
        const AXUIElement application = desktop->launchApplication(facts);
        const AXUIElement window = desktop->addWindow(application, 900, QRectF(0, 0, 800, 600));
        desktop->activate(900);
        field = desktop->addElement(window, QStringLiteral("AXTextArea"));
        desktop->setText(*field, QString());
        desktop->focusElement(*field);
        keys->setBlockingPause([](std::chrono::microseconds) {});
    }

    std::shared_ptr<SimulatedDesktop> desktop = SimulatedDesktop::create();
    ScopedService<AXBackend> installDesktop{AXBackend::slot(), desktop};
    std::shared_ptr<SimulatedKeyEventPoster> poster = std::make_shared<SimulatedKeyEventPoster>(desktop);
    ScopedService<KeyEventPoster> installPoster{KeyEventPoster::slot(), poster};
    std::shared_ptr<DesktopKeyInputManager> keys = std::make_shared<DesktopKeyInputManager>();
    ScopedService<KeyInputManager> installKeys{KeyInputManager::slot(), keys};
    std::optional<AXUIElement> field;
};

void BM_InsertWithKeyEvent140Characters(benchmark::State &state) {
    Host host;
    const QString text(140, QLatin1Char('k'));
    for (auto _ : state) {
        host.keys->insertWithKeyEvent(text);
        state.PauseTiming();
        host.desktop->changeValue(*host.field, QString());
        host.poster->clearPosted();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertWithKeyEvent140Characters)->Unit(benchmark::kMicrosecond);

void BM_NearestOccurrenceIn100KB(benchmark::State &state) {
    Host host;
    // 100 parts of 1,000 units; the searched word every 500 units.
    QList<ContentParser::TextPart> parts;
    const QString chunk = QString(493, QLatin1Char('a')) + QStringLiteral("needle!");
    for (int index = 0; index < 100; ++index) {
        parts.append(ContentParser::TextPart(*host.field, chunk + chunk, std::nullopt, index * 1000, index * 1000,
                                             QStringLiteral("AXTextArea"), ContentParser::TextPartType::inline_,
                                             ContentParser::defaultTextPartSeparators()));
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(nearestOccurrence(QStringLiteral("needle"), TextRange{50'000, 6}, parts));
}
BENCHMARK(BM_NearestOccurrenceIn100KB)->Unit(benchmark::kMicrosecond);

void BM_ApplyAllFixesOver100Proposals(benchmark::State &state) {
    Host host;
    const auto clock = std::make_shared<VirtualTaskClock>();
    ScopedService<TaskClock> installClock(TaskClock::slot(), clock);
    const auto monitor = std::make_shared<FixedAXMonitor>();
    ScopedService<AXMonitor> installMonitor(AXMonitor::slot(), monitor);
    const std::shared_ptr<Checker> checker = Checker::makeStandIn();
    ScopedService<Checker> installChecker(Checker::slot(), checker);
    monitor->focus.set(
        AXMonitor::Focus{.app = {AppInfo{QStringLiteral("org.example.Editor")}, *host.desktop->runningApplication(900)},
                         .id = {},
                         .textFieldIdentifier = {},
                         .element = host.field,
                         .supportsChecking = true,
                         .role = {},
                         .documentTitle = {},
                         .documentElement = {},
                         .isTable = false,
                         .hasActivePlugin = false});

    // "teh " a hundred times, each a proposal to write "the".
    const ContentParser::TextPart part(*host.field, QStringLiteral("teh ").repeated(100), std::nullopt, 0, 0,
                                       QStringLiteral("AXTextArea"), ContentParser::TextPartType::inline_,
                                       ContentParser::defaultTextPartSeparators());
    QList<CorrectionProposal> proposals;
    for (int index = 0; index < 100; ++index) {
        CorrectionProposal proposal(QString::number(index));
        proposal.text = QStringLiteral("teh");
        proposal.textPart = part;
        proposal.absoluteElementLocation = index * 4;
        proposal.totalElementLength = 3;
        proposal.parsedRange = TextRange{index * 4, 3};
        proposal.replacements = {OVCore::CoreReplacementProposal(QStringLiteral("the"))};
        proposals.append(proposal);
    }
    checker->applyPlacedProposals(proposals);

    // The real writers over the host's keys; the rest are stand-ins.
    const std::shared_ptr<TextWriter> writer = TextWriter::makeKeyEventWriter(host.keys);
    CorrectionHelper helper(CorrectionHelper::Neighbours{
        .electronTextReplacer = std::make_shared<ElectronTextReplacer>(host.keys, writer),
        .axTextReplacer = std::make_shared<AXTextReplacer>(writer, host.keys),
        .monitor = monitor,
        .checker = checker,
        .tasks = CheckerTasks::makeStandIn(),
        .cardState = ProposalCardState::makeStandIn(),
        .card = ProposalCardController::makeStandIn(),
        .keys = host.keys,
        .navigation = MatchNavigationHelper::makeStandIn(),
        .textFields = OVCoreTextFields::makeStandIn(),
        .account = AccountController::makeStandIn(),
        .alerts = Alerts::makeStandIn(),
    });
    for (auto _ : state) {
        state.PauseTiming();
        host.desktop->changeValue(*host.field, part.elementText());
        host.poster->clearPosted();
        state.ResumeTiming();
        bool done = false;
        // Named: the coroutine reads its captures through the closure after its first suspension.
        const auto applyAll = [&]() -> QCoro::Task<void> {
            co_await helper.applyAllFixes(std::nullopt);
            done = true;
        };
        auto run = applyAll();
        // The 16 ms pauses pass on the virtual clock.
        while (!done) {
            QCoreApplication::processEvents();
            clock->advance(16ms);
        }
    }
}
BENCHMARK(BM_ApplyAllFixesOver100Proposals)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QApplication app(argc, argv);
    // The stand-ins' "not built yet" lines and the writers' debug lines stay out of the output.
    Logging::setStandardErrorLevel(LogLevel::Fault);
    return runBenchmarks(argc, argv);
}
