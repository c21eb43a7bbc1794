#include "OVCore/AllErrorsInterface.h"
#include "OVCore/TextFieldConfig.h"
#include "Platform/Json/Json.h"
#include "TNNetworking/JSONCoding.h"
#include "bench/support/RunBenchmarks.h"

using namespace OVCore;

namespace {
// An engine answer with `count` matches spread over the four lists, each with a rule, a
// category, a text difference and three replacements.
QByteArray engineAnswer(int count) {
    const auto match = [](int index) {
        return nlohmann::json{
            {"id", "match-" + std::to_string(index)},
            {"isParagraphLevelCheck", false},
            {"rule",
             {{"id", "EN_SPELL"},
              {"description", "Possible typo"},
              {"issueType", "misspelling"},
              {"importanceScore", 0.75},
              {"category", {{"id", "TYPOS"}, {"name", "Typos"}}},
              {"textDiffs", {{{"removed", true}, {"count", 1}, {"value", "teh"}}}},
              {"tags", {"picky"}}}},
            {"isCustomError", false},
            {"isSpellingError", true},
            {"isStyleError", false},
            {"isPunctuationError", false},
            {"isPicky", index % 2 == 1},
            {"contextForSureMatch", 0},
            {"language", {{"code", "en-US"}, {"name", "English (US)"}}},
            {"description", "Possible spelling mistake found."},
            {"shortDescription", "Spelling mistake"},
            {"start", index * 20},
            {"end", index * 20 + 3},
            {"length", 3},
            {"originalPhrase", "teh"},
            {"contextPhrase", "and teh cat sat"},
            {"longContextPhrase", "Yesterday and teh cat sat on the mat."},
            {"fixes", {{{"value", "the"}}, {{"value", "ten"}}, {{"value", "tea"}}}},
        };
    };
    nlohmann::json answer{{"errors", nlohmann::json::array()},
                          {"pickyErrors", nlohmann::json::array()},
                          {"premiumErrors", nlohmann::json::array()},
                          {"premiumPickyErrors", nlohmann::json::array()}};
    const char *lists[] = {"errors", "pickyErrors", "premiumErrors", "premiumPickyErrors"};
    for (int index = 0; index < count; ++index)
        answer[lists[index % 4]].push_back(match(index));
    return TNNetworking::encodeJSON(answer);
}

// The check path's decode: the engine's JSON text to matches.
void DecodeAllErrorsInterface(benchmark::State &state) {
    const QByteArray text = engineAnswer(int(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(TNNetworking::parseJSONDocument(text).get<AllErrorsInterface>());
    state.SetBytesProcessed(state.iterations() * text.size());
}
BENCHMARK(DecodeAllErrorsInterface)->Arg(2000)->Unit(benchmark::kMillisecond);

void EncodeTextFieldConfig(benchmark::State &state) {
    QStringList dictionary;
    for (int index = 0; index < state.range(0); ++index)
        dictionary << QStringLiteral("Wörterbuch%1").arg(index);
    const TextFieldConfig config(QStringLiteral("field-1"), TextFieldConfig::User{"a@example.org", "token"},
                                 std::nullopt, true, {QStringLiteral("en"), QStringLiteral("de")}, false,
                                 QStringLiteral("de"), {{QStringLiteral("en"), QStringLiteral("en-US")}},
                                 CheckLevel::picky, false, std::nullopt, dictionary, {QStringLiteral("RULE_1")}, true,
                                 false, true, QStringLiteral("Orthova"), QStringLiteral("1.0.0"), false,
                                 QMap<QString, bool>{{QStringLiteral("group"), true}});
    for (auto _ : state)
        benchmark::DoNotOptimize(TNNetworking::encodeJSON(config));
}
BENCHMARK(EncodeTextFieldConfig)->Arg(5000)->Unit(benchmark::kMicrosecond);
}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
