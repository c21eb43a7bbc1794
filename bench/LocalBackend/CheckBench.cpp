// The cpp-httplib library is built with these; its types must match.
#define CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#include <httplib.h>

#include "LocalBackend/Checking/CheckingRules.h"
#include "LocalBackend/Checking/LanguageVariants.h"
#include "LocalBackend/Checking/LexiconImage.h"
#include "LocalBackend/Checking/SuggestionLexicon.h"
#include "LocalBackend/Checking/SuggestionRanking.h"
#include "LocalBackend/Checking/TextCheck.h"
#include "LocalBackend/Checking/WordFrequencies.h"
#include "LocalBackend/LocalBackendAssets.h"
#include "LocalBackend/LocalBackendServer.h"
#include "Platform/LocalBackendAccess/LocalBackendKeys.h"
#include "bench/support/RunBenchmarks.h"

#include <QTemporaryDir>

#include <algorithm>
#include <fstream>
#include <string>

using namespace LocalBackend;

// The engine sends the whole text of a field on each check, so a check's latency is what the
// user waits for underlines. Misspellings cost most (Hunspell's suggestions), so "first" texts
// carry misspellings never seen before and "repeated" ones hit the suggestion cache.

namespace {

const std::string sentence = "The committee will review the proposal and send its answer before the end of the month. ";

// Words of the dictionary, lower case, 5 to 10 letters, to misspell.
const std::vector<std::string> &words() {
    static const std::vector<std::string> list = [] {
        std::vector<std::string> found;
        std::ifstream dictionary(LanguageVariants::dictionaryFile(*LanguageVariants::named("en-US"), ".dic"));
        for (std::string line; std::getline(dictionary, line);) {
            const std::string word = line.substr(0, line.find('/'));
            if (word.size() >= 5 && word.size() <= 10 &&
                std::all_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }))
                found.push_back(word);
        }
        return found;
    }();
    return list;
}

// A misspelling unique to serial, as typed: two neighbouring letters swapped in a real word.
std::string misspelling(std::int64_t serial) {
    std::string word = words()[std::size_t(serial) % words().size()];
    std::swap(word[1], word[2]);
    return word;
}

// About `length` characters with a misspelling every `spacing` characters.
std::string textOf(std::size_t length, std::size_t spacing, std::int64_t &serial) {
    std::string text;
    std::size_t nextMisspelling = spacing;
    while (text.size() < length) {
        text += sentence;
        if (text.size() >= nextMisspelling) {
            text += misspelling(serial++) + " ";
            nextMisspelling += spacing;
        }
    }
    return text;
}

std::string checkBody(const std::string &text) { return nlohmann::json{{"text", text}, {"language", "en-US"}}.dump(); }

void postChecks(benchmark::State &state, bool repeated) {
    QTemporaryDir folder;
    // Spelling and our rules only; GrammarBench measures what Harper adds.
    LocalBackendServer server({0, folder.path(), {{"grammar", {{"enabled", false}}}}});
    if (!server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    httplib::Client client("127.0.0.1", server.port());
    static std::int64_t serial = 1;
    const std::string same = checkBody(textOf(2000, 200, serial));
    client.Post("/v2/check", same, "application/json");  // dictionaries loaded before timing
    for (auto _ : state) {
        state.PauseTiming();
        const std::string body = repeated ? same : checkBody(textOf(2000, 200, serial));
        state.ResumeTiming();
        const auto answer = client.Post("/v2/check", body, "application/json");
        if (!answer || answer->status != 200)
            state.SkipWithError("check failed");
    }
}

void PostCheck2000First(benchmark::State &state) { postChecks(state, false); }
BENCHMARK(PostCheck2000First)->Unit(benchmark::kMillisecond);

void PostCheck2000Repeated(benchmark::State &state) { postChecks(state, true); }
BENCHMARK(PostCheck2000Repeated)->Unit(benchmark::kMillisecond);

// What the secret costs a request: the health route on one kept-alive connection, without a
// secret (a server started by hand), and with one that the request carries in its header or in
// the cookie a page's key left.
void AccessGateHealth(benchmark::State &state, const char *carried) {
    QTemporaryDir folder;
    const std::string mode = carried;
    const QByteArray secret = mode == "open" ? QByteArray() : Platform::LocalBackendKeys::makeSecret();
    LocalBackendServer server({0, folder.path(), {{"grammar", {{"enabled", false}}}}, secret});
    if (!server.start()) {
        state.SkipWithError("LocalBackend did not start");
        return;
    }
    httplib::Client client("127.0.0.1", server.port());
    httplib::Headers headers;
    if (mode == "header")
        headers.emplace(Platform::LocalBackendKeys::header, secret.toStdString());
    if (mode == "cookie")
        headers.emplace("Cookie", (Platform::LocalBackendKeys::cookieName(server.port()) + '=' +
                                   Platform::LocalBackendKeys::cookieValue(secret))
                                      .toStdString());
    for (auto _ : state) {
        const auto answer = client.Get("/v2/health", headers);
        if (!answer || answer->status != 200)
            state.SkipWithError("the health route did not answer");
    }
}
BENCHMARK_CAPTURE(AccessGateHealth, Open, "open")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AccessGateHealth, SecretInHeader, "header")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(AccessGateHealth, PageCookie, "cookie")->Unit(benchmark::kMicrosecond);

// The checker alone on 10,000 characters with about 50 misspellings not seen before.
void Check10000With50Misspellings(benchmark::State &state) {
    static std::int64_t serial = 100000;
    CheckRequest request;
    request.language.language = "en-US";
    request.text = icu::UnicodeString::fromUTF8(textOf(10000, 200, serial));
    checkText(request);
    for (auto _ : state) {
        state.PauseTiming();
        request.text = icu::UnicodeString::fromUTF8(textOf(10000, 200, serial));
        state.ResumeTiming();
        benchmark::DoNotOptimize(checkText(request));
    }
}
BENCHMARK(Check10000With50Misspellings)->Unit(benchmark::kMillisecond);

// About 2,000 characters of input no one means, around unique: 0 a word of 200 letters in
// prose, 1 a line of 10,000 letters without a space, 2 words of Latin, Cyrillic, Greek and Han
// script mixed, 3 a sentence (sent in a language without a dictionary).
std::string badInput(std::int64_t kind, const std::string &unique) {
    std::string text;
    if (kind == 0) {
        text = sentence;
        while (text.size() < sentence.size() + 200)
            text += unique;
        text.resize(sentence.size() + 200);
        text += " ";
        while (text.size() < 2000)
            text += sentence;
    } else if (kind == 1) {
        while (text.size() < 10000)
            text += unique;
    } else if (kind == 2) {
        while (text.size() < 2000)
            text += unique + "ыйц Привет мирx λόγοςq 漢字テスト " + sentence;
    } else {
        text = sentence + unique;
    }
    return text;
}

// Bad input checked, each time unseen; "per2000" is the time per 2,000 characters.
void CheckBadInput(benchmark::State &state) {
    static std::int64_t serial = 500000;
    CheckRequest request;
    request.language.language = state.range(0) == 3 ? "tlh" : "en-US";
    request.text = icu::UnicodeString::fromUTF8(sentence);
    checkText(request);  // dictionaries loaded before timing
    std::size_t characters = 0;
    for (auto _ : state) {
        state.PauseTiming();
        request.text = icu::UnicodeString::fromUTF8(badInput(state.range(0), misspelling(serial++)));
        characters += std::size_t(request.text.length());
        state.ResumeTiming();
        benchmark::DoNotOptimize(checkText(request));
    }
    state.counters["per2000"] =
        benchmark::Counter(double(characters) / 2000, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(CheckBadInput)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// Our own rules alone over 2,000 characters of English prose that gives most of them nothing
// to find, as most text does.
void RuleMatches2000(benchmark::State &state) {
    std::string prose;
    while (prose.size() < 2000)
        prose += sentence;
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8(prose.substr(0, 2000));
    const std::vector<TextRange> sentences = sentenceRanges(text, "en-US");
    const std::vector<TextRange> words = wordRanges(text, "en-US");
    for (auto _ : state)
        benchmark::DoNotOptimize(ruleMatches({text, sentences, words, "en-US"}, {}));
}
BENCHMARK(RuleMatches2000)->Unit(benchmark::kMicrosecond);

// The English suggestion lexicon: its build time at start-up, its entries (bounded by
// SuggestionLexicon::maximumEntries) and memory.
void BuildEnglishLexicon(benchmark::State &state) {
    const std::shared_ptr<const WordFrequencies> frequencies = WordFrequencies::english();
    const std::string dictionary = LanguageVariants::dictionaryFile(*LanguageVariants::named("en-US"), ".dic");
    std::unique_ptr<SuggestionLexicon> lexicon;
    for (auto _ : state)
        lexicon = SuggestionLexicon::ofDictionary(dictionary, *frequencies);
    state.counters["words"] = double(lexicon->wordCount());
    state.counters["entries"] = double(lexicon->entryCount());
    state.counters["MB"] = double(lexicon->memoryBytes()) / 1e6;
}
BENCHMARK(BuildEnglishLexicon)->Unit(benchmark::kMillisecond)->Iterations(3);

// What the first English check spends on the lexicon when the build wrote its image: the source
// files' hash, the image's check and its mapping.
void MapEnglishLexiconImage(benchmark::State &state) {
    const std::string dictionary = LanguageVariants::dictionaryFile(*LanguageVariants::named("en-US"), ".dic");
    const std::string list = LocalBackendAssets::wordFrequencies().toStdString();
    const std::string image = LocalBackendAssets::englishLexiconImage().toStdString();
    for (auto _ : state) {
        const std::optional<std::uint64_t> source = LexiconImage::sourceHash(dictionary, list);
        if (!source || !LexiconImage::mapped(image, *source)) {
            state.SkipWithError("no image of this dictionary and list (build the EnglishLexiconImage target)");
            return;
        }
    }
}
BENCHMARK(MapEnglishLexiconImage)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCH_PROGRAM_MAIN(argc, argv) { return runBenchmarks(argc, argv); }
