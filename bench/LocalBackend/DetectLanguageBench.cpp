#include "LocalBackend/LanguageDetection.h"
#include "LocalBackend/Routes/RouteSupport.h"
#include "LocalBackend/Routes/ServiceRoutes.h"
#include "bench/support/RunBenchmarks.h"

#include <string>

using namespace LocalBackend;

// The checking controller's language detector sends one detection per sentence range, so
// this handler runs once per sentence while the user types; the figures are its cost per
// request without the network, for a short paragraph and a long text.

namespace {

const std::string sample =
    "Guten Morgen, wie geht es dir heute? Ich hoffe, du hattest ein schönes Wochenende mit deiner Familie. "
    "Wir sehen uns am Montag im Büro, dann besprechen wir die nächsten Schritte für das neue Projekt. ";

std::string textOf(std::size_t length) {
    std::string text;
    while (text.size() < length)
        text += sample;
    text.resize(length);
    // Never end inside a multi-byte character.
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80)
        text.pop_back();
    if (!text.empty() && static_cast<unsigned char>(text.back()) >= 0xC0)
        text.pop_back();
    return text;
}

void DetectLanguageHandler(benchmark::State &state) {
    RouteTable routes;
    registerServiceRoutes(routes, nlohmann::json::object(), nullptr);
    const RouteRequest request{"POST",
                               "/api/utils/detect-language",
                               {{"Content-Type", "application/json"}},
                               nlohmann::json{{"text", textOf(std::size_t(state.range(0)))}}.dump()};
    for (auto _ : state) {
        RouteReply reply = routes.handle(request);
        benchmark::DoNotOptimize(reply);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(DetectLanguageHandler)->Arg(200)->Arg(5000);

// CLD2 alone, to tell its share from the JSON and routing around it.
void DetectLanguageCode(benchmark::State &state) {
    const std::string text = textOf(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(detectLanguageCode(text));
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}
BENCHMARK(DetectLanguageCode)->Arg(200)->Arg(5000);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
