#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/Routes/ServiceRoutes.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>

using namespace LocalBackend;

// Offline, the fix-grammar tool's answer is LocalBackend's check of the card's text with its
// corrections written in: the user waits for it with the card open. The text is the card's
// limit, 1,000 characters, with a few mistakes; the card's sentences have been checked before,
// so their misspellings' suggestions are cached, as they are here after the first round.

namespace {

constexpr std::chrono::minutes loadingLimit{5};

// 1,000 characters of English with a misspelling, a double space and a lower-case start.
std::string cardText() {
    const std::string paragraph =
        "the committee met on Tuesday to review the budget for the comming year. After a long  discussion, "
        "the members agreed to spend more on the library and less on the parking lot. ";
    std::string text;
    while (text.size() < 1000)
        text += paragraph;
    return text.substr(0, 1000);
}

// The prompt as the back-end tool composes it.
std::string fixGrammarBody() {
    const std::string prompt =
        "You are a writing assistant. Output only the revised text.\n"
        "You MUST respond in English.\n\n"
        "Rewrite the following text to correct all grammar, spelling, capitalization (sentence "
        "case), and punctuation errors.\n\n" +
        cardText();
    return nlohmann::json{{"prompt", prompt}, {"variables", {{"modelName", "gpt-4.1"}, {"temperature", 0.4}}}}.dump();
}

void fixGrammar(benchmark::State &state, bool withGrammar) {
    std::shared_ptr<const GrammarEngine> grammar;
    if (withGrammar) {
        grammar = GrammarEngine::shared(GrammarEngine::assetsIn(GrammarEngine::defaultHarperFolder()));
        if (grammar->waitWhileLoading(loadingLimit) != GrammarState::ready) {
            state.SkipWithError("Harper did not load");
            return;
        }
    }
    RouteTable routes;
    registerServiceRoutes(routes, nlohmann::json::object(), grammar);
    const RouteRequest request{
        "POST", "/api/corrin/apps-generic-ai-tool/complete", {{"Content-Type", "application/json"}}, fixGrammarBody()};
    routes.handle(request);  // dictionaries loaded, suggestions cached
    for (auto _ : state) {
        RouteReply reply = routes.handle(request);
        benchmark::DoNotOptimize(reply);
    }
}

void FixGrammar1000WithoutGrammar(benchmark::State &state) { fixGrammar(state, false); }
BENCHMARK(FixGrammar1000WithoutGrammar)->Unit(benchmark::kMillisecond);

void FixGrammar1000WithGrammar(benchmark::State &state) { fixGrammar(state, true); }
BENCHMARK(FixGrammar1000WithGrammar)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    return runBenchmarks(argc, argv);
}
