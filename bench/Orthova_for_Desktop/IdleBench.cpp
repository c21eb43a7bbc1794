// What the shipped program costs while nothing happens: build/bin/orthova beside local-backend and
// the text host, first with the host's editor focused and nothing typed, then with a typo in it
// underlined, then with a sentence selected and held, then with a sentence just pasted, then with
// the host gone and no field focused. Each phase measures --idle-seconds (30 by default) after the
// program settled: CPU, wake-ups, memory, log lines a minute and the main loop's longest stall.
// Run it under scripts/with-desktop.
#include "Platform/KeyEvents/X11/X11KeyEventPoster.h"
#include "bench/support/ReadingHolds.h"
#include "bench/support/RunBenchmarks.h"
#include "bench/support/ShippedProgram.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

namespace {

double idleBenchSeconds = 30;
constexpr double idleBenchSettleSeconds = 15;

// One phase's figures of the program, and the back end's CPU beside them.
void countIdle(benchmark::State &state, ShippedProgram &run, const std::string &phase) {
    const auto programBefore = processFigures(run.programPid());
    const auto backendBefore = processFigures(run.backendPid());
    const QDateTime from = QDateTime::currentDateTimeUtc();
    ShippedProgram::idleFor(idleBenchSeconds);
    const ProgramLogStretch log = programLogBetween(from, QDateTime::currentDateTimeUtc());
    const auto programAfter = processFigures(run.programPid());
    const auto backendAfter = processFigures(run.backendPid());
    // A pid read after its process ended may already be another's.
    if (!run.programRuns() || !programBefore || !programAfter || !backendBefore || !backendAfter) {
        state.SkipWithError(("orthova or local-backend ended: " + run.programEnding().toStdString()).c_str());
        return;
    }
    const IdleFigures program = figuresOver(*programBefore, *programAfter, idleBenchSeconds);
    state.counters[phase + "_CPU_percent"] = program.cpuPercent;
    state.counters[phase + "_wakeups_per_s"] = program.wakeUpsPerSecond;
    state.counters[phase + "_RSS_MB"] = program.residentMB;
    state.counters[phase + "_log_lines_per_min"] = double(log.lines) * 60 / idleBenchSeconds;
    state.counters[phase + "_longest_stall_ms"] = double(log.longestStallMs.value_or(0));
    state.counters[phase + "_backend_CPU_percent"] =
        figuresOver(*backendBefore, *backendAfter, idleBenchSeconds).cpuPercent;
}

void BM_IdleProgram(benchmark::State &state) {
    for (auto _ : state) {
        ShippedProgram run;
        if (const auto failure = run.start(QStringLiteral("Ready. Nothing to fix here."))) {
            state.SkipWithError(failure->c_str());
            return;
        }
        ShippedProgram::idleFor(idleBenchSettleSeconds);
        countIdle(state, run, "focused");
        if (state.error_occurred())
            return;
        // An underline stays on the screen while the user reads.
        const qsizetype checks = run.checkRequests();
        run.host({{"command", "set-text"}, {"text", "Ready. This is a tset."}});
        if (!ShippedProgram::waitUntil([&] { return run.checkRequests() > checks; }, 20000)) {
            state.SkipWithError("the typo was not checked");
            return;
        }
        ShippedProgram::idleFor(idleBenchSettleSeconds);
        countIdle(state, run, "underlined");
        if (state.error_occurred())
            return;
        // The user reads a selected sentence, then one just pasted.
        if (const auto failure = holdSelection(run)) {
            state.SkipWithError(failure->c_str());
            return;
        }
        ShippedProgram::idleFor(idleBenchSettleSeconds);
        countIdle(state, run, "selection_held");
        if (state.error_occurred())
            return;
        const auto poster = Platform::X11KeyEventPoster::create();
        if (const auto failure = poster ? pasteAndHold(run, *poster) : std::optional<std::string>("no XTEST")) {
            state.SkipWithError(failure->c_str());
            return;
        }
        ShippedProgram::idleFor(idleBenchSettleSeconds);
        countIdle(state, run, "paste_held");
        if (state.error_occurred())
            return;
        run.quitHost();
        ShippedProgram::idleFor(3);
        countIdle(state, run, "unfocused");
        state.SetIterationTime(5 * idleBenchSeconds);
    }
}
BENCHMARK(BM_IdleProgram)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void takeSecondsArgument(int &argc, char **argv) {
    constexpr const char *prefix = "--idle-seconds=";
    int kept = 1;
    for (int index = 1; index < argc; ++index) {
        if (std::strncmp(argv[index], prefix, std::strlen(prefix)) == 0)
            idleBenchSeconds = std::max(1.0, std::atof(argv[index] + std::strlen(prefix)));
        else
            argv[kept++] = argv[index];
    }
    argc = kept;
}

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fputs("IdleBench: no X display; run it under scripts/with-desktop\n", stderr);
        return 1;
    }
    takeSecondsArgument(argc, argv);
    // The program logs its main loop's stalls, which each phase reports.
    qputenv("ORTHOVA_LOG_STALLS", "1");
    QGuiApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
