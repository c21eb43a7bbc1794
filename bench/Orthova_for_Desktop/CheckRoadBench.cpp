// One check as the user waits for it: a text change in a simulated host field to published
// proposals, through the parser, the engine script and LocalBackend on loopback. The 10 ms
// debounce and the 500 ms wait run on virtual time, so they are not in the figures.
#include "LocalBackend/LocalBackendServer.h"
#include "Orthova_for_Desktop/Checker/DesktopChecker.h"
#include "Orthova_for_Desktop/Checker/DesktopCheckerTasks.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "TNExperimentation/ExperimentationController.h"
#include "bench/support/CheckRoadServices.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/SimulatedTextArea.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <unistd.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <functional>

using namespace Orthova;

namespace {

const QString simulatedHostApp = QStringLiteral("org.example.Writer");

// English prose with a typo now and then, long enough for the language guess.
QString textOfLength(int length) {
    const QStringList sentences = {
        QStringLiteral("This is a tset of the checking road. "),
        QStringLiteral("The weather was fine and we walked along the river for an hour. "),
        QStringLiteral("Afterwards everyone went home and wrote a short report about the day. "),
        QStringLiteral("Nobody could remember where the keys had been left the night before. "),
    };
    QString text;
    for (qsizetype index = 0; text.size() < length; ++index)
        text += sentences.at(index % sentences.size());
    return text.left(length);
}

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

// The CPU the process's threads spent so far, by what runs on them: the main thread, the
// engine script (JavaScriptCore's actor, compiler and collector threads) and the network
// client; the rest (LocalBackend's server threads, also those that ended) is the process's
// remainder. Other threads than the main one are read from /proc, in clock ticks.
struct ThreadCPU {
    double process = 0;
    double main = 0;
    double script = 0;
    double network = 0;

    static ThreadCPU now() {
        ThreadCPU sums{cpuSeconds(CLOCK_PROCESS_CPUTIME_ID), cpuSeconds(CLOCK_THREAD_CPUTIME_ID)};
        const double tick = double(sysconf(_SC_CLK_TCK));
        for (const QFileInfo &task :
             QDir(QStringLiteral("/proc/self/task")).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile comm(task.filePath() + QStringLiteral("/comm")), stat(task.filePath() + QStringLiteral("/stat"));
            if (!comm.open(QIODevice::ReadOnly) || !stat.open(QIODevice::ReadOnly))
                continue;
            const QByteArray name = comm.readAll().trimmed();
            // The fields after the name in parentheses: utime and stime are the 12th and 13th.
            const QByteArray line = stat.readAll();
            const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
            if (fields.size() < 13)
                continue;
            const double seconds = (fields[11].toDouble() + fields[12].toDouble()) / tick;
            if (name == "JSActor" || name == "JITWorker" || name == "HeapHelper")
                sums.script += seconds;
            else if (name.startsWith("QNetworkAccess"))
                sums.network += seconds;
        }
        return sums;
    }
};

struct StepSums {
    std::chrono::nanoseconds turns{};
    std::chrono::nanoseconds readParseSplit{};
    std::chrono::nanoseconds engine{};

    void add(std::chrono::nanoseconds toChecking, std::chrono::nanoseconds toSplit, std::chrono::nanoseconds toDone) {
        turns += toChecking;
        readParseSplit += toSplit;
        engine += toDone;
    }
    static double milliseconds(std::chrono::nanoseconds sum) { return double(sum.count()) / 1e6; }
};

void BM_TextChangeToProposals(benchmark::State &state) {
    QTemporaryDir data;
    LocalBackend::LocalBackendServer server(
        {0, data.filePath(QStringLiteral("data")), nlohmann::json{{"grammar", {{"enabled", false}}}}});
    if (!server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    const SimulatedTextArea editor(701, simulatedHostApp, textOfLength(int(state.range(0))));
    const std::shared_ptr<Platform::VirtualTaskClock> &clock = editor.clock;
    const std::shared_ptr<Platform::SimulatedDesktop> &desktop = editor.desktop;
    const Platform::AXUIElement &field = editor.field;

    const CheckRoadServices services(server.baseURL());
    const std::shared_ptr<AXMonitor> &monitor = services.monitor;
    const std::shared_ptr<DesktopChecker> &checker = services.checker;
    monitor->focus.set(AXMonitor::Focus{.app = {AppInfo{simulatedHostApp}, Platform::RunningApplication::empty()},
                                        .id = QStringLiteral("field"),
                                        .textFieldIdentifier = QStringLiteral("field"),
                                        .element = field,
                                        .supportsChecking = true,
                                        .role = QStringLiteral("AXTextArea"),
                                        .documentTitle = {},
                                        .documentElement = {}});
    checker->start(Orthova::CheckerTasks::shared());

    using Case = Checker::Status::Case;
    // Sleeps until the next event, so that the CPU column is the main thread's own work.
    const auto waitFor = [&](const std::function<bool(Case)> &done) {
        while (!done(checker->status.value().value))
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    };
    // When the check reached each status, for the per-step counters.
    using StepClock = std::chrono::steady_clock;
    StepClock::time_point checkingAt;
    StepClock::time_point splitAt;
    QObject stepProbe;
    checker->status.subscribe(&stepProbe, [&](const Checker::Status &status) {
        if (status.value == Case::checking)
            checkingAt = StepClock::now();
        else if (status.value == Case::sentenceSplittingDone)
            splitAt = StepClock::now();
    });
    StepSums steps;
    // The waits pass on virtual time, so they cost nothing here; the engine's own timeouts
    // keep running on it, so time moves only while the check waits.
    const auto oneCheck = [&] {
        checker->status.set(Case::done);
        Q_EMIT monitor->textChanged();
        const StepClock::time_point debounced = StepClock::now();
        clock->advance(DesktopChecker::textChangeDelay);
        waitFor([](Case value) { return value == Case::sentenceSplittingDone || value == Case::error; });
        const StepClock::time_point engineStart = StepClock::now();
        clock->advance(DesktopCheckerTasks::engineDelay);
        waitFor([](Case value) { return value == Case::proposals || value == Case::error; });
        const StepClock::time_point done = StepClock::now();
        steps.add(checkingAt - debounced, splitAt - checkingAt, done - engineStart);
    };
    oneCheck();  // the focus's own check, and the engine's first load
    steps = {};
    const ThreadCPU cpuStart = ThreadCPU::now();
    const auto requestsBefore = desktop->requestCount();
    for (auto _ : state)
        oneCheck();
    const ThreadCPU cpuEnd = ThreadCPU::now();
    const double checks = double(state.iterations());
    // What one check asks the host: each would be a round trip to a real one.
    state.counters["AX_requests"] = benchmark::Counter(double(desktop->requestCount() - requestsBefore) / checks);
    // Every thread's: the main one, the engine's, the network's and LocalBackend's; then each
    // of them (the main thread reads, parses and splits the text and places the proposals).
    const auto perCheck = [checks](double seconds) { return benchmark::Counter(seconds * 1e3 / checks); };
    state.counters["process_CPU_ms"] = perCheck(cpuEnd.process - cpuStart.process);
    state.counters["main_CPU_ms"] = perCheck(cpuEnd.main - cpuStart.main);
    state.counters["script_CPU_ms"] = perCheck(cpuEnd.script - cpuStart.script);
    state.counters["network_CPU_ms"] = perCheck(cpuEnd.network - cpuStart.network);
    state.counters["server_CPU_ms"] = perCheck((cpuEnd.process - cpuStart.process) - (cpuEnd.main - cpuStart.main) -
                                               (cpuEnd.script - cpuStart.script) - (cpuEnd.network - cpuStart.network));
    // Wall time of the steps: the queued turns from the debounce to the check's start; reading,
    // parsing and splitting the text; the engine script, LocalBackend, decoding and placing
    // the proposals.
    state.counters["turns_ms"] = benchmark::Counter(steps.milliseconds(steps.turns) / checks);
    state.counters["read_parse_split_ms"] = benchmark::Counter(steps.milliseconds(steps.readParseSplit) / checks);
    state.counters["engine_server_proposals_ms"] = benchmark::Counter(steps.milliseconds(steps.engine) / checks);
    if (checker->status.value().value == Checker::Status::Case::error)
        state.SkipWithError("the check failed");
}
BENCHMARK(BM_TextChangeToProposals)->Arg(2000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toUtf8());
    QCoreApplication application(argc, argv);
    TNExperimentation::ExperimentationController::slot().exchange(
        std::make_shared<TNExperimentation::ExperimentationController>(nullptr, standardUserDefaults()));
    return runBenchmarks(argc, argv);
}
