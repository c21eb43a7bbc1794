#include "LocalBackend/Checking/RulePatterns.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

using namespace LocalBackend;

namespace {

// Each match's range and first group, as ICU's search over the whole text gives them.
using Found = std::vector<std::tuple<int32_t, int32_t, int32_t>>;

Found icuSearch(const RulePattern &rule, const icu::UnicodeString &text) {
    UErrorCode status = U_ZERO_ERROR;
    const std::unique_ptr<icu::RegexPattern> pattern(
        icu::RegexPattern::compile(icu::UnicodeString::fromUTF8(rule.pattern), rule.flags, status));
    EXPECT_TRUE(U_SUCCESS(status)) << rule.pattern;
    Found found;
    const std::unique_ptr<icu::RegexMatcher> matcher(pattern->matcher(text, status));
    while (matcher->find(status))
        found.emplace_back(matcher->start(status), matcher->end(status),
                           matcher->groupCount() > 0 ? matcher->start(1, status) : -1);
    return found;
}

Found ruleSearch(const RulePattern &rule, const icu::UnicodeString &text) {
    Found found;
    forEachMatch(rule, text, [&](const icu::RegexMatcher &matcher) {
        UErrorCode status = U_ZERO_ERROR;
        found.emplace_back(matcher.start(status), matcher.end(status),
                           matcher.groupCount() > 0 ? matcher.start(1, status) : -1);
    });
    return found;
}

}  // namespace

// Trying a pattern only where its starts are found finds what ICU's search of the whole text
// finds: the look-behind and word boundaries see the text before the place, a place that fails
// leaves the next one inside it to be tried, a match's end ends at the text's end.
TEST(LocalBackendRulePatternsTest, MatchesFromTheStartsAreThoseOfTheWholeSearch) {
    const uint32_t caseless = UREGEX_CASE_INSENSITIVE;
    struct Case {
        RulePattern rule;
        const char *text;
        std::size_t matches;
    };
    const Case cases[] = {
        {{"(?<=\\S)  +(?=\\S)", 0, "  "}, "a  b    c   . \t  d  ", 3},
        {{"(?<=[\\p{L}\\p{N}]) +([,.;:!?])(?=\\s|$)", 0, " +([,.;:!?])(?=\\s|$)"}, "one , two  .  3 ;x , 4 !", 4},
        // A start whose look-behind fails, then one within the failed place's reach.
        {{"(?<!\\b(?:let|do)\\s)\\b(?:everybody|nobody)\\s+(have|do)\\b", caseless,
          "\\b(?:everybody|nobody)\\s+(have|do)\\b"},
         "Let everybody have it. NOBODY have. do nobody do, Everybody Have; xnobody have",
         2},
        // A start the pattern does not match at, and one a word boundary before it rules out.
        {{"(?:(?<!\\b(?:the|a)\\s)\\b(?:can|(?-i:will))|\\b(?:do|did)(?:n't)?)\\s+(sings|goes)\\b", caseless,
          "\\b(?:can|will|do|did)"},
         "She can sings. the can sings. Will goes. will goes. didn't goes. undo goes. do\ngoes",
         4},
        {{"(?<=x)y*", 0, "y*"}, "xyyaxbxy", 3},
        {{"(?<=\\S)  +(?=\\S)", 0, "  "}, "", 0},
    };
    for (const Case &item : cases) {
        const icu::UnicodeString text = icu::UnicodeString::fromUTF8(item.text);
        const Found whole = icuSearch(item.rule, text);
        EXPECT_EQ(ruleSearch(item.rule, text), whole) << item.rule.pattern << " in " << item.text;
        EXPECT_EQ(whole.size(), item.matches) << item.rule.pattern << " in " << item.text;
    }
}

TEST(LocalBackendRulePatternsTest, APatternThatDoesNotCompileFindsNothing) {
    const icu::UnicodeString text = icu::UnicodeString::fromUTF8("a (b");
    for (const RulePattern &rule : {RulePattern{"(b", 0, {}}, RulePattern{"(?<=a) ", 0, "("}}) {
        bool called = false;
        forEachMatch(rule, text, [&](const icu::RegexMatcher &) { called = true; });
        EXPECT_FALSE(called) << rule.pattern;
    }
}
