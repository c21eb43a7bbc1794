#include "LocalBackend/Checking/Checker.h"
#include "LocalBackend/Grammar/GrammarEngine.h"
#include "Platform/Tasks/JSActor.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <pthread.h>

#include <chrono>
#include <ctime>
#include <future>
#include <string>

using namespace LocalBackend;
using Platform::JSActor;

// What English grammar costs: the same 2,000-character check with and without Harper,
// Harper's set-up, and the memory the process holds once Harper is ready.

namespace {

constexpr std::chrono::minutes loadingLimit{5};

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
    const double before = residentMebibytes();
    const std::shared_ptr<GrammarEngine> engine = sharedEngine();
    if (engine->waitWhileLoading(loadingLimit) != GrammarState::ready) {
        state.SkipWithError("Harper did not load");
        return;
    }
    const double after = residentMebibytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(after);
    state.counters["without_harper_MiB"] = before;
    state.counters["with_harper_MiB"] = after;
}
BENCHMARK(ResidentMemoryAfterHarperSetUp)->Iterations(1);

void checks(benchmark::State &state, bool withGrammar) {
    CheckRequest request;
    request.language.language = "en-US";
    request.text = icu::UnicodeString::fromUTF8(englishText());
    if (withGrammar) {
        const std::shared_ptr<GrammarEngine> engine = sharedEngine();
        if (engine->waitWhileLoading(loadingLimit) != GrammarState::ready) {
            state.SkipWithError("Harper did not load");
            return;
        }
        request.grammar = engine;
    }
    checkText(request);
    const clockid_t actorClock = actorCpuClock();
    const double actorStart = cpuMilliseconds(actorClock);
    for (auto _ : state)
        benchmark::DoNotOptimize(checkText(request));
    state.counters["lint_cpu_ms"] = (cpuMilliseconds(actorClock) - actorStart) / double(state.iterations());
}

void Check2000WithoutGrammar(benchmark::State &state) { checks(state, false); }
BENCHMARK(Check2000WithoutGrammar)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void Check2000WithGrammar(benchmark::State &state) { checks(state, true); }
BENCHMARK(Check2000WithGrammar)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

// From nothing to four ready linters: reading and compiling the binary, Harper's dictionary.
void HarperSetUp(benchmark::State &state) {
    for (auto _ : state) {
        const GrammarEngine engine(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
        if (engine.waitWhileLoading(loadingLimit) != GrammarState::ready)
            state.SkipWithError("Harper did not load");
    }
}
BENCHMARK(HarperSetUp)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char **argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
