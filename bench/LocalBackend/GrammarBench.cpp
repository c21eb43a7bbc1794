#include "LocalBackend/Checking/TextCheck.h"
#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/Grammar/ScriptEngineOptions.h"
#include "Platform/Tasks/JSActor.h"
#include "Platform/Tasks/Sleep.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>
#include <QCoro/QCoroTask>

#include <pthread.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <future>
#include <string>
#include <utility>

using namespace LocalBackend;
using Platform::JSActor;

// What English grammar costs: the same 2,000-character check with and without Harper,
// Harper's set-up, and the memory the process holds once Harper is ready.

namespace {

constexpr std::chrono::minutes grammarLoadingLimit{5};

// About 2,000 characters of ordinary prose with a few grammar mistakes.
std::string englishText() {
    const std::string paragraph =
        "The committee met on Tuesday to review the budget for the coming year. He go to the meeting "
        "every week, and she is taller then her brother. After a long discussion, the members agreed to "
        "spend more on the library and less on the parking lot. Their is a problem with the the heating. ";
    std::string text;
    while (text.size() < 2000)
        text += paragraph;
    return text.substr(0, 2000);
}

// The process's resident memory in MiB, from /proc.
double residentMebibytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return 0;
}

// residentMebibytes() once it changes by less than half a MiB in a quarter of a second, at
// most ten seconds on: JavaScriptCore's allocator hands freed pages back a little after.
double settledResidentMebibytes() {
    double resident = residentMebibytes();
    for (int reading = 0; reading < 40; ++reading) {
        QCoro::waitFor(Platform::pauseFor(std::chrono::milliseconds(250)));
        const double previous = std::exchange(resident, residentMebibytes());
        if (std::abs(resident - previous) < 0.5)
            break;
    }
    return resident;
}

// The CPU clock of the JavaScript thread, where every lint runs: on a loaded machine its time
// tells more than the wall clock.
clockid_t actorCpuClock() {
    std::promise<clockid_t> clock;
    JSActor::shared()->post([&clock] {
        clockid_t id{};
        pthread_getcpuclockid(pthread_self(), &id);
        clock.set_value(id);
    });
    return clock.get_future().get();
}

double cpuMilliseconds(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return double(time.tv_sec) * 1e3 + double(time.tv_nsec) / 1e6;
}

std::shared_ptr<GrammarEngine> sharedEngine() {
    return GrammarEngine::shared(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
}

// Runs first, so the shared engine is the only Harper in the process.
void ResidentMemoryAfterHarperSetUp(benchmark::State &state) {
    CheckRequest request;
    request.language.language = "en-US";
    request.text = icu::UnicodeString::fromUTF8(englishText());
    checkText(request);  // Hunspell and ICU loaded before the first reading
    const double before = settledResidentMebibytes();
    const std::shared_ptr<GrammarEngine> engine = sharedEngine();
    if (engine->waitWhileLoading(grammarLoadingLimit) != GrammarState::ready) {
        state.SkipWithError("Harper did not load");
        return;
    }
    double after = settledResidentMebibytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(after);
    state.counters["without_harper_MiB"] = before;
    state.counters["with_harper_MiB"] = after;
}
BENCHMARK(ResidentMemoryAfterHarperSetUp)->Iterations(1);

std::shared_ptr<GrammarEngine> readyEngine(benchmark::State &state) {
    const std::shared_ptr<GrammarEngine> engine = sharedEngine();
    if (engine->waitWhileLoading(grammarLoadingLimit) != GrammarState::ready) {
        state.SkipWithError("Harper did not load");
        return nullptr;
    }
    return engine;
}

// Checks text, changed before each check by edit(text, iteration), and reports the JavaScript
// thread's CPU time per check.
template <typename Edit>
void checks(benchmark::State &state, std::string text, bool withGrammar, Edit edit) {
    CheckRequest request;
    request.language.language = "en-US";
    if (withGrammar && !(request.grammar = readyEngine(state)))
        return;
    request.text = icu::UnicodeString::fromUTF8(text);
    checkText(request);
    const clockid_t actorClock = actorCpuClock();
    const double actorStart = cpuMilliseconds(actorClock);
    int iteration = 0;
    for (auto _ : state) {
        edit(text, ++iteration);
        request.text = icu::UnicodeString::fromUTF8(text);
        benchmark::DoNotOptimize(checkText(request));
    }
    state.counters["lint_cpu_ms"] = (cpuMilliseconds(actorClock) - actorStart) / double(state.iterations());
}

// A text never checked before: every sentence ends with a number of its own ("… every week,
// and she is taller then her brother 1203."), so none is linted from what was kept of an earlier
// one, here or by Harper, which keeps what it found in each sentence it saw.
void freshText(std::string &text, int iteration) {
    text = englishText();
    int sentence = 0;
    for (std::size_t at = text.find(". "); at != std::string::npos;) {
        const std::string mark = " " + std::to_string(iteration * 100 + sentence++);
        text.insert(at, mark);
        at = text.find(". ", at + mark.size() + 2);
    }
    text.resize(2000);
}

void Check2000WithoutGrammar(benchmark::State &state) { checks(state, englishText(), false, freshText); }
BENCHMARK(Check2000WithoutGrammar)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// Back to back once warmed up: the first checks of a fresh Harper compile its lints' code and
// would otherwise make the whole figure (a single iteration of over half a second).
void Check2000WithGrammar(benchmark::State &state) { checks(state, englishText(), true, freshText); }
BENCHMARK(Check2000WithGrammar)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->MinTime(3);

// Typing in the middle of the same 2,000 characters: each check after a number in a sentence
// there counted up by one.
void Recheck2000AfterAKeystroke(benchmark::State &state) {
    std::string text = englishText();
    const std::size_t typing = text.find(". ", text.size() / 2);
    text.insert(typing, " 000000");
    checks(state, text, true, [typing](std::string &typed, int iteration) {
        const std::string number = std::to_string(iteration % 1000000);
        typed.replace(typing + 7 - number.size(), number.size(), number);
    });
}
BENCHMARK(Recheck2000AfterAKeystroke)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// From nothing to four ready linters: reading and compiling the binary, Harper's dictionary.
void HarperSetUp(benchmark::State &state) {
    for (auto _ : state) {
        const GrammarEngine engine(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
        if (engine.waitWhileLoading(grammarLoadingLimit) != GrammarState::ready)
            state.SkipWithError("Harper did not load");
    }
}
BENCHMARK(HarperSetUp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    setScriptEngineOptionsForGrammar();
    return runBenchmarks(argc, argv);
}
