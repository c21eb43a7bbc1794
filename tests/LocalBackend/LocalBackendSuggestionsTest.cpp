#include "LocalBackend/Checking/FiledWords.h"
#include "LocalBackend/Checking/LanguageVariants.h"
#include "LocalBackend/Checking/LexiconImage.h"
#include "LocalBackend/Checking/SpellChecker.h"
#include "LocalBackend/Checking/SuggestionLexicon.h"
#include "LocalBackend/Checking/SuggestionRanking.h"
#include "LocalBackend/Checking/TextCheck.h"
#include "LocalBackend/Checking/TypingErrors.h"
#include "LocalBackend/Checking/WordFrequencies.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <random>
#include <set>

using namespace LocalBackend;

namespace {
const LanguageVariant &americanEnglish() { return *LanguageVariants::named("en-US"); }
}  // namespace

// Misspellings by ear and slips of the finger, the intended word first; a capital stays.
TEST(LocalBackendSuggestions, TheIntendedWordComesFirst) {
    const std::pair<const char *, const char *> cases[] = {
        // spelt by ear
        {"recieve", "receive"},
        {"seperate", "separate"},
        {"definately", "definitely"},
        {"occured", "occurred"},
        {"accomodate", "accommodate"},
        {"untill", "until"},
        {"beleive", "believe"},
        {"wierd", "weird"},
        {"neccessary", "necessary"},
        {"goverment", "government"},
        {"tommorow", "tomorrow"},
        {"fysics", "physics"},
        {"adress", "address"},
        {"jist", "just"},
        // slips of the finger
        {"teh", "the"},
        {"tset", "test"},
        {"Thsi", "This"},
        {"becuase", "because"},
        {"problen", "problem"},
        {"somethign", "something"},
        {"peopel", "people"},
        {"qustion", "question"},
        {"knwo", "know"},
        {"hwere", "where"},
        {"Langauge", "Language"},
        {"aboutthe", "about the"},
        {"dinnner", "dinner"},
        {"mkea", "make"},  // a letter two places late
        // a finger slipped on the first letter
        {"qar", "war"},
        {"dcare", "care"},
        {"gtoo", "too"},
        // the typo's own slip over a commoner word's: the commonest words are seldom mistyped
        {"eber", "beer"},
        {"laest", "least"},
        // k never sounds like s; a name is seldom typed without its capital ("Leo")
        {"wak", "walk"},
        {"lso", "also"},
        // the first vowel is heard clearly ("blow")
        {"bluw", "blue"},
    };
    const std::shared_ptr<SpellChecker> ranked = SpellChecker::forVariant(americanEnglish());
    for (const auto &[typed, intended] : cases) {
        const std::vector<std::string> first = ranked->suggestions(typed);
        ASSERT_FALSE(first.empty()) << typed;
        EXPECT_EQ(first.front(), intended) << typed;
        EXPECT_LE(first.size(), SpellChecker::maximumSuggestions);
        EXPECT_EQ(std::set<std::string>(first.begin(), first.end()).size(), first.size()) << typed;
    }
    // The same order from a fresh checker whose lexicon is built, not only from the cache (the
    // shared checker's is mapped from the build's image).
    const std::string dictionary = LanguageVariants::dictionaryFile(americanEnglish(), ".dic");
    const SpellChecker fresh(americanEnglish(),
                             SuggestionLexicon::ofDictionary(dictionary, *WordFrequencies::english()));
    EXPECT_EQ(fresh.suggestions("becuase"), ranked->suggestions("becuase"));
    // Elsewhere Hunspell's order stays, and an English checker without frequencies keeps it.
    const SpellChecker hunspellOrder(americanEnglish(), nullptr);
    EXPECT_FALSE(hunspellOrder.suggestions("tset").empty());
}

// Words of few letters, in capitals, with an apostrophe or a hyphen: suggestions in the case
// typed, or none, each once.
TEST(LocalBackendSuggestions, OddlyWrittenWordsGetSuggestionsInTheirCase) {
    struct Case {
        const char *typed;
        const char *expected;  // among the first five; nullptr: any or none
    };
    const Case cases[] = {
        {"q", nullptr},          {"x", nullptr},        {"fo", nullptr},    {"hte", "the"},
        {"RECIEVE", "RECEIVE"},  {"TEH", "THE"},        {"JOHNN", nullptr}, {"Jonh", "John"},
        {"dont", "don't"},       {"doesn't'", nullptr}, {"wo'nt", "won't"}, {"'tis'", nullptr},
        {"well-knwon", nullptr}, {"-", nullptr},        {"'", nullptr},     {"e-mial", nullptr},
    };
    const std::shared_ptr<SpellChecker> checker = SpellChecker::forVariant(americanEnglish());
    for (const Case &c : cases) {
        const std::vector<std::string> found = checker->suggestions(c.typed);
        EXPECT_LE(found.size(), SpellChecker::maximumSuggestions) << c.typed;
        EXPECT_EQ(std::set<std::string>(found.begin(), found.end()).size(), found.size()) << c.typed;
        EXPECT_TRUE(std::none_of(found.begin(), found.end(), [](const std::string &s) { return s.empty(); }))
            << c.typed;
        const bool lettered = std::any_of(c.typed, c.typed + std::strlen(c.typed),
                                          [](char l) { return (l >= 'a' && l <= 'z') || (l >= 'A' && l <= 'Z'); });
        EXPECT_TRUE(lettered || found.empty()) << c.typed;  // nothing to mend
        if (c.expected) {
            EXPECT_NE(std::find(found.begin(), found.end(), c.expected), found.end()) << c.typed;
        }
    }
}

// One of Hunspell's first three stays among those shown unless it is clearly less likely;
// spellings that differ in case only are one.
TEST(LocalBackendSuggestions, HunspellsFirstStayShownUnlessClearlyWorse) {
    using Pool = std::vector<ScoredSuggestion>;
    const auto names = [](std::initializer_list<const char *> list) {
        return std::vector<std::string>(list.begin(), list.end());
    };
    // d (Hunspell's) is within the margin of c: they change places.
    EXPECT_EQ(rankedSpellings(Pool{{"a", 0.0}, {"b", 0.5}, {"c", 1.0}, {"d", 1.5, true}, {"e", 2.0}}, 3),
              names({"a", "b", "d", "c", "e"}));
    // Clearly worse: it stays where its score puts it.
    EXPECT_EQ(rankedSpellings(Pool{{"a", 0.0}, {"b", 0.5}, {"c", 1.0}, {"d", 2.5, true}}, 3),
              names({"a", "b", "c", "d"}));
    // Two of them: each takes the place of a shown one that is not Hunspell's.
    EXPECT_EQ(rankedSpellings(Pool{{"a", 0.0}, {"b", 0.2}, {"c", 0.4}, {"d", 0.6, true}, {"e", 0.8, true}}, 3),
              names({"a", "d", "e", "b", "c"}));
    // Already shown, or nothing to give way: order by score.
    EXPECT_EQ(rankedSpellings(Pool{{"b", 0.5, true}, {"a", 0.0}}, 5), names({"a", "b"}));
    // The same word twice: the likelier kept, and Hunspell's mark with it.
    EXPECT_EQ(rankedSpellings(Pool{{"a", 0.0}, {"b", 0.1}, {"Cc", 0.3}, {"cc", 0.9, true}}, 2),
              names({"a", "Cc", "b"}));
}

// A lexicon mapped from its image finds what the one it was written from finds; an image of other
// source files, of changed contents or cut short is not used.
TEST(LocalBackendSuggestions, ALexiconImageFindsWhatItsLexiconFinds) {
    const SuggestionLexicon built({{"their", 900}, {"there", 800}, {"three", 300}, {"these", 500}, {"thesis", 20}});
    const QTemporaryDir folder;
    const std::string path = QFile::encodeName(folder.filePath(QStringLiteral("lexicon.image"))).toStdString();
    ASSERT_TRUE(LexiconImage::write(built, 7, path));
    const std::unique_ptr<SuggestionLexicon> mapped = LexiconImage::mapped(path, 7);
    ASSERT_NE(mapped, nullptr);
    for (const char *typed : {"thier", "tehre", "thees", "thesys", "xyz"}) {
        std::vector<std::string> expected, found;
        for (const SuggestionLexicon::Candidate &candidate : built.candidates(typed, 5))
            expected.push_back(candidate.spelling);
        for (const SuggestionLexicon::Candidate &candidate : mapped->candidates(typed, 5))
            found.push_back(candidate.spelling);
        EXPECT_EQ(found, expected) << typed;
    }
    EXPECT_EQ(mapped->count("there"), 800);
    EXPECT_EQ(mapped->wordCount(), built.wordCount());

    EXPECT_EQ(LexiconImage::mapped(path, 8), nullptr);
    QFile image(QFile::decodeName(QByteArray::fromStdString(path)));
    ASSERT_TRUE(image.open(QIODevice::ReadWrite));
    const QByteArray bytes = image.readAll();
    QByteArray changed = bytes;
    changed[changed.size() - 2] = char(changed[changed.size() - 2] ^ 1);
    image.seek(0);
    image.write(changed);
    image.flush();
    EXPECT_EQ(LexiconImage::mapped(path, 7), nullptr) << "changed";
    image.resize(bytes.size() - 4);
    image.close();
    EXPECT_EQ(LexiconImage::mapped(path, 7), nullptr) << "cut short";
    EXPECT_EQ(LexiconImage::mapped(path + ".none", 7), nullptr);
}

// Slips of the finger cost less than other changes, and a wrong first letter costs more unless
// a finger slipped there.
TEST(LocalBackendSuggestions, ErrorCostKnowsCommonSlips) {
    EXPECT_EQ(errorCost("test", "Test"), 0);
    EXPECT_LT(errorCost("tset", "test"), errorCost("tbst", "test"));                  // a swap before a far key
    EXPECT_LT(errorCost("trst", "test"), errorCost("tkst", "test"));                  // r is next to e, k is not
    EXPECT_LT(errorCost("adress", "address"), errorCost("adress", "dress"));          // a double typed single
    EXPECT_LT(errorCost("seperate", "separate"), errorCost("sepxrate", "separate"));  // vowels
    EXPECT_LT(errorCost("bedt", "best"), errorCost("pest", "best"));                  // the first letter holds
    EXPECT_EQ(errorCost("bedt", "best"), errorCost("vest", "best"));                  // but a finger slips there
    EXPECT_EQ(errorCost("vbest", "best"), errorCost("bewst", "best"));                // as anywhere
    EXPECT_EQ(errorCost("est", "best"), errorCost("bst", "best"));                    // or its key is missed
    EXPECT_LT(errorCost("besrt", "best"), errorCost("besdt", "best"));                // brushed on the way to t
    EXPECT_EQ(errorCost("hwere", "where"), errorCost("whree", "where"));              // but may be swapped
    EXPECT_GT(errorCost("bluw", "blow"), errorCost("bluw", "blue"));                  // the first vowel is clear
    EXPECT_LT(errorCost("seperate", "separate"), errorCost("bluw", "blow"));          // a weak one is not
    EXPECT_EQ(soundKey("fysics"), soundKey("physics"));
    EXPECT_EQ(soundKey("nite"), soundKey("knight"));
    EXPECT_NE(soundKey("cat"), soundKey("cut") + "s");
    EXPECT_EQ(soundKey("Привет"), "");
}

// A phrase counts as its rarest word, in the lexicon as in the frequency list.
TEST(LocalBackendSuggestions, APhraseCountsAsItsRarestWord) {
    const SuggestionLexicon lexicon({{"a", 100000}, {"lot", 300}, {"alt", 200}});
    EXPECT_EQ(lexicon.phraseCount("a lot"), 300);
    EXPECT_EQ(lexicon.phraseCount("A Lot"), 300);
    EXPECT_EQ(lexicon.phraseCount("a lit"), 0);
    EXPECT_EQ(WordFrequencies::load(QStringLiteral("/nonexistent/frequencies.json")), nullptr);
    const WordFrequencies frequencies({{QStringLiteral("a"), 900}, {QStringLiteral("lot"), 40}});
    EXPECT_EQ(frequencies.count(QStringLiteral("A lot")), 40);  // a phrase counts as its rarest word
    EXPECT_EQ(frequencies.count(QStringLiteral("allot")), 0);
}

// The index keeps only part of each hash: a key's own words come in the order of their numbers,
// among few others (which the lexicon checks against the key), and hashes that agree in their
// top bits share their words.
TEST(LocalBackendSuggestions, FiledWordsFindAKeysWordsAmongFewOthers) {
    std::mt19937_64 random(47);
    const auto randomHash = [&] { return random() >> (64 - FiledWords::hashBits); };
    std::map<std::uint64_t, std::vector<std::uint32_t>> filed;
    std::vector<std::uint64_t> filings;
    std::uint64_t hash = 0;
    for (std::uint32_t word = 0; word < 20000; ++word) {
        hash = word % 3 == 2 ? hash : randomHash();  // some keys hold two words
        filed[hash].push_back(word);
        filings.push_back(hash << FiledWords::wordBits | word);
    }
    const std::uint64_t near = randomHash() & ~std::uint64_t(1);
    filings.push_back(near << FiledWords::wordBits | 20000);
    filings.push_back((near | 1) << FiledWords::wordBits | 20001);
    filings.push_back(filings.front());  // the same filing twice counts once
    std::shuffle(filings.begin(), filings.end(), random);
    const FiledWords index(filings);
    ASSERT_EQ(index.size(), 20002u);

    const auto wordsUnder = [&](std::uint64_t hash) {
        std::vector<std::uint32_t> found;
        index.forEachFiledUnder(hash, [&](std::uint32_t word) {
            found.push_back(word);
            return true;
        });
        return found;
    };
    std::size_t others = 0;
    for (const auto &[hash, words] : filed) {
        std::vector<std::uint32_t> own = wordsUnder(hash);
        others += own.size();
        std::erase_if(own, [&](std::uint32_t word) { return !std::binary_search(words.begin(), words.end(), word); });
        others -= own.size();
        EXPECT_EQ(own, words) << hash;
    }
    EXPECT_LT(others, filed.size() / 25);
    EXPECT_EQ(wordsUnder(near), (std::vector<std::uint32_t>{20000, 20001}));
    EXPECT_EQ(wordsUnder(near | 1), (std::vector<std::uint32_t>{20000, 20001}));

    int calls = 0;
    index.forEachFiledUnder(near, [&](std::uint32_t) { return ++calls < 1; });
    EXPECT_EQ(calls, 1);
    FiledWords().forEachFiledUnder(near, [&](std::uint32_t) { return ++calls > 0; });
    EXPECT_EQ(calls, 1);
}

// Input no one means is checked whole, at its UTF-16 place, without suggestions from nowhere; a
// word in a script the dictionary is not written in is not its to judge.
TEST(LocalBackendSuggestions, BadInputIsCheckedWithoutSuggestions) {
    const auto check = [](const std::string &text, const char *language = "en-US") {
        CheckRequest request;
        request.language.language = language;
        request.text = icu::UnicodeString::fromUTF8(text);
        return checkText(request);
    };
    std::string longWord;
    while (longWord.size() < 200)
        longWord += "qwzrtx";
    longWord.resize(200);
    std::string line;
    while (line.size() < 10000)
        line += "mbvcxz";
    struct Case {
        std::string text;
        const char *language;
        std::optional<int> offset;  // of the one misspelling
        bool suggested;
    };
    const Case cases[] = {
        {"It is " + longWord + ".", "en-US", 6, false},
        {line, "en-US", 0, false},
        {"😀 Привет is not English, nor is 你好 or שָׁלוֹם.", "en-US", std::nullopt, false},
        {"Привет, mercii.", "fr", 8, true},
    };
    for (const Case &c : cases) {
        const std::optional<CheckResult> result = check(c.text, c.language);
        ASSERT_TRUE(result) << c.text.substr(0, 20);
        std::vector<CheckMatch> misspelt = result->matches;
        std::erase_if(misspelt, [](const CheckMatch &match) { return match.issueType != "misspelling"; });
        if (!c.offset) {
            EXPECT_TRUE(misspelt.empty()) << misspelt.front().offset;
            continue;
        }
        ASSERT_EQ(misspelt.size(), 1u) << c.text.substr(0, 20);
        EXPECT_EQ(misspelt[0].offset, *c.offset);
        EXPECT_EQ(misspelt[0].replacements.empty(), !c.suggested) << c.text.substr(0, 20);
    }
    EXPECT_FALSE(check("Ceci n'est pas un dictionnaire.", "tlh"));
}
