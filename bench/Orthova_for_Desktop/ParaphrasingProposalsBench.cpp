// The rephrasings of one checked sentence, as the paraphrasing card waits for them: the checker
// through the engine script to LocalBackend on loopback, after one check of the field.
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/Checker/DesktopCheckerTasks.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "TNExperimentation/ExperimentationController.h"
#include "bench/support/CheckRoadServices.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/SimulatedTextArea.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Orthova;

namespace {

const QString writerApp = QStringLiteral("org.example.Writer");

void BM_ParaphrasingProposals(benchmark::State &state) {
    QTemporaryDir data;
    LocalBackend::LocalBackendServer server(
        {0, data.filePath(QStringLiteral("data")), nlohmann::json{{"grammar", {{"enabled", false}}}}});
    if (!server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    const SimulatedTextArea editor(702, writerApp,
                                   QStringLiteral("It's a tset. The weather was fine and we walked along the river."));
    const std::shared_ptr<Platform::VirtualTaskClock> &clock = editor.clock;
    const Platform::AXUIElement &field = editor.field;

    const CheckRoadServices services(server.baseURL());
    const std::shared_ptr<DesktopChecker> &checker = services.checker;
    services.monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{writerApp}, Platform::RunningApplication::empty()},
                                                 .id = QStringLiteral("field"),
                                                 .textFieldIdentifier = QStringLiteral("field"),
                                                 .element = field,
                                                 .supportsChecking = true,
                                                 .role = QStringLiteral("AXTextArea"),
                                                 .documentTitle = {},
                                                 .documentElement = {}});
    checker->start(Orthova::CheckerTasks::shared());
    using Case = Checker::Status::Case;
    while (checker->status.value().value != Case::sentenceSplittingDone && checker->status.value().value != Case::error)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    clock->advance(DesktopCheckerTasks::engineDelay);
    while (checker->status.value().value != Case::proposals && checker->status.value().value != Case::error)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (checker->sentenceRanges().value().isEmpty()) {
        state.SkipWithError("the check found no sentences");
        return;
    }
    const SentenceRange sentence = *checker->sentenceRanges().value().first();
    for (auto _ : state) {
        const QList<ParaphrasingProposal> proposals =
            QCoro::waitFor(checker->getParaphrasingProposals(sentence, writerApp, {}));
        if (proposals.size() != 2)
            state.SkipWithError("the sentence got no general and formal rewrite");
    }
}
BENCHMARK(BM_ParaphrasingProposals)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QCoreApplication application(argc, argv);
    TNExperimentation::ExperimentationController::slot().exchange(
        std::make_shared<TNExperimentation::ExperimentationController>(nullptr, standardUserDefaults()));
    return runBenchmarks(argc, argv);
}
