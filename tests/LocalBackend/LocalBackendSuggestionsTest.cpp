#include "LocalBackend/Checking/LanguageVariants.h"
#include "LocalBackend/Checking/SpellChecker.h"
#include "LocalBackend/Checking/SuggestionRanking.h"

#include <gtest/gtest.h>

using namespace LocalBackend;

namespace {
const LanguageVariant &americanEnglish() { return *LanguageVariants::named("en-US"); }
}  // namespace

// Misspellings whose intended word Hunspell does not put first.
TEST(LocalBackendSuggestions, TheIntendedWordComesFirstWhereHunspellMissesIt) {
    const std::pair<const char *, const char *> cases[] = {
        {"tset", "test"}, {"Thsi", "This"}, {"adress", "address"}, {"jist", "just"}, {"wich", "with"},
    };
    const SpellChecker hunspellOrder(americanEnglish(), nullptr);
    const std::shared_ptr<SpellChecker> ranked = SpellChecker::forVariant(americanEnglish());
    for (const auto &[typed, intended] : cases) {
        const std::vector<std::string> plain = hunspellOrder.suggestions(typed);
        ASSERT_FALSE(plain.empty()) << typed;
        EXPECT_NE(plain.front(), intended) << typed << ": no longer a case that ranking improves";
        const std::vector<std::string> first = ranked->suggestions(typed);
        ASSERT_FALSE(first.empty()) << typed;
        EXPECT_EQ(first.front(), intended) << typed;
        EXPECT_LE(first.size(), SpellChecker::maximumSuggestions);
        // The same order from a fresh checker, not only from the cache.
        const SpellChecker fresh(americanEnglish(), WordFrequencies::english());
        EXPECT_EQ(fresh.suggestions(typed), first) << typed;
    }
}

TEST(LocalBackendSuggestions, TypingDistanceWeighsCommonSlips) {
    EXPECT_EQ(typingDistance(QStringLiteral("tset"), QStringLiteral("test")), 0.75);      // swap
    EXPECT_EQ(typingDistance(QStringLiteral("adress"), QStringLiteral("address")), 0.5);  // missed double
    EXPECT_EQ(typingDistance(QStringLiteral("adress"), QStringLiteral("dress")), 1.0);
    EXPECT_EQ(typingDistance(QStringLiteral("Thsi"), QStringLiteral("this")), 0.75);  // case ignored
    EXPECT_EQ(typingDistance(QStringLiteral("cat"), QStringLiteral("cot")), 1.0);
}

TEST(LocalBackendSuggestions, WithoutFrequenciesHunspellsOrderStays) {
    const std::vector<std::string> suggestions{"stet", "test", "set"};
    EXPECT_EQ(rankSuggestions("tset", suggestions, nullptr), suggestions);
    EXPECT_EQ(WordFrequencies::load(QStringLiteral("/nonexistent/frequencies.json")), nullptr);
    const WordFrequencies frequencies({{QStringLiteral("a"), 900}, {QStringLiteral("lot"), 40}});
    EXPECT_EQ(frequencies.count(QStringLiteral("A lot")), 40);  // a phrase counts as its rarest word
    EXPECT_EQ(frequencies.count(QStringLiteral("allot")), 0);
}
