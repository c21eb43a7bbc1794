#include "TNNetworking/RequestCacheKeyGenerator.h"
#include "bench/support/RunBenchmarks.h"

#include <nlohmann/json.hpp>

using namespace TNNetworking;
using namespace Platform;

namespace {
// A request body like the checking calls send: text with quotes, line breaks and accents.
QByteArray jsonBody(std::size_t approximateSize) {
    nlohmann::json body{{"language", "en-US"}, {"platform", "desktop-active"}, {"sentences", nlohmann::json::array()}};
    const std::string sentence = "She said \"Grüße\" and left.\nThen\tshe came back, cafe\xcc\x81 in hand. ";
    std::size_t size = 0;
    for (int index = 0; size < approximateSize; ++index) {
        body["sentences"].push_back({{"id", index}, {"text", sentence}, {"score", 0.25 * index}});
        size += sentence.size() + 40;
    }
    const std::string text = body.dump();
    return QByteArray(text.data(), qsizetype(text.size()));
}

void KeyForJSONBody(benchmark::State &state) {
    URLRequest request(QUrl(QStringLiteral("https://api.example.com/api/utils/detect-language")));
    request.httpMethod = QStringLiteral("POST");
    request.setValue(QStringLiteral("application/json"), QStringLiteral("Content-Type"));
    request.setValue(QStringLiteral("desktop-active"), QStringLiteral("platform-type"));
    request.httpBody = jsonBody(std::size_t(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(RequestCacheKeyGenerator::key(request));
    state.SetBytesProcessed(state.iterations() * request.httpBody->size());
}
BENCHMARK(KeyForJSONBody)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);

void KeyForBinaryBody(benchmark::State &state) {
    URLRequest request(QUrl(QStringLiteral("https://api.example.com/upload")));
    request.httpMethod = QStringLiteral("POST");
    request.httpBody = QByteArray(state.range(0), '\xfe');
    for (auto _ : state)
        benchmark::DoNotOptimize(RequestCacheKeyGenerator::key(request));
    state.SetBytesProcessed(state.iterations() * request.httpBody->size());
}
BENCHMARK(KeyForBinaryBody)->Arg(1024)->Arg(100 * 1024)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
