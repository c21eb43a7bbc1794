// Costs of the engine bridge: one setText → check → getErrors round of 1,000 characters
// through the bundled engine script (the check route answered in memory, so the script and
// the bridge's coding are what is measured), and surrogate cleaning of 1 MB of match JSON.

#include "OVCore/OVCoreEnvironment.h"
#include "OVCore/TextField.h"
#include "Platform/Logging/Logger.h"
#include "Platform/Network/URLResponse.h"
#include "Platform/Tasks/JSActor.h"
#include "bench/support/RunBenchmarks.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace OVCore;
using namespace JavascriptRuntime;
using Platform::JSActor;

namespace {

// The check route's answer with ten misspellings spread over the text.
QByteArray checkAnswer() {
    std::string matches;
    for (int i = 0; i < 10; ++i) {
        if (i > 0)
            matches += ",";
        matches += R"({"ruleId":"HUNSPELL_RULE_EN_US","ruleDescription":"Spelling","issueType":"misspelling",)"
                   R"("categoryId":"TYPOS","categoryName":"Typos","premium":false,"picky":false,"message":"Typo",)"
                   R"("shortMessage":"","offset":)" +
                   std::to_string(i * 100) + R"(,"length":4,"replacements":["test","set","tests"],"urls":[]})";
    }
    return QByteArray::fromStdString(R"json({"language":{"code":"en-US","name":"English (US)"},)json"
                                     R"("sentences":[{"start":0,"length":1000}],"matches":[)" +
                                     matches + R"(],"traceID":"b"})");
}

// Answers every request at once with the check answer.
class InMemoryClient final : public HTTPClient {
public:
    QCoro::Task<Result> data(Platform::URLRequest request, Platform::CancellationToken) override {
        co_return Result{m_answer,
                         std::make_shared<Platform::HTTPURLResponse>(request.url, 200, Platform::HTTPHeaderFields{})};
    }

private:
    QByteArray m_answer = checkAnswer();
};

QCoro::Task<std::size_t> checkRound(TextField &field, const QString &text) {
    co_await JSActor::shared()->run([&] { field.setText(text); });
    co_await field.check();
    const AllErrorsInterface errors = co_await JSActor::shared()->run([&] { return field.getErrors(); });
    co_return std::size_t(errors.errors.size());
}

void BM_CheckRoundOf1000Characters(benchmark::State &state) {
    std::shared_ptr<OVCoreEnvironment> environment;
    QCoro::waitFor(JSActor::shared()->run(
        [&] { environment = std::make_shared<OVCoreEnvironment>(std::make_shared<InMemoryClient>(), false); }));
    TextFieldConfig config;
    config.instanceId = QStringLiteral("bench");
    config.checkLevel = QStringLiteral("normal");
    config.apiServerUrl = QStringLiteral("http://bench.invalid/v2/");
    const auto field = QCoro::waitFor(TextField::create(config, std::nullopt, environment));
    QString text;
    while (text.size() < 1000)
        text += QStringLiteral("This tset is a sentence of some length, writen for the bench. ");
    text.truncate(1000);
    int round = 0;
    for (auto _ : state) {
        // Each round checks new text, as typing does.
        text[999] = QChar(u'a' + (round++ % 26));
        benchmark::DoNotOptimize(QCoro::waitFor(checkRound(*field, text)));
    }
    QCoro::waitFor(JSActor::shared()->run([&] {
        field->destroy();
        environment.reset();
    }));
}
BENCHMARK(BM_CheckRoundOf1000Characters)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_SurrogateCleaningOf1MB(benchmark::State &state) {
    QByteArray json = "[";
    while (json.size() < 1024 * 1024)
        json += R"("plain text with an emoji \ud83d\ude00 and a lone half \ud83d, ",)";
    json += R"(""])";
    for (auto _ : state)
        benchmark::DoNotOptimize(TextField::removeUnicodeSurrogates(json));
    state.SetBytesProcessed(state.iterations() * json.size());
}
BENCHMARK(BM_SurrogateCleaningOf1MB)->Unit(benchmark::kMillisecond);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) {
    QCoreApplication application(argc, argv);
    // The cleaning logs what it removed on every round.
    Platform::Logging::setStandardErrorLevel(Platform::LogLevel::Error);
    return runBenchmarks(argc, argv);
}
