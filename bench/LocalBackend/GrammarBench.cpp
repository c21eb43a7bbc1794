#include "LocalBackend/Checking/Checker.h"
#include "LocalBackend/Grammar/GrammarEngine.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace LocalBackend;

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
    for (auto _ : state)
        benchmark::DoNotOptimize(checkText(request));
}

void Check2000WithoutGrammar(benchmark::State &state) { checks(state, false); }
BENCHMARK(Check2000WithoutGrammar)->Unit(benchmark::kMillisecond);

void Check2000WithGrammar(benchmark::State &state) { checks(state, true); }
BENCHMARK(Check2000WithGrammar)->Unit(benchmark::kMillisecond);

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
