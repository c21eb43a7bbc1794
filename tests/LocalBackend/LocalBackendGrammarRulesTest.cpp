#include "LocalBackend/Checking/TextCheck.h"

#include <gtest/gtest.h>

using namespace LocalBackend;

namespace {

// Our own rules' matches of ruleId in text (English, without Harper).
std::vector<CheckMatch> ruleMatchesOf(const std::string &text, const std::string &ruleId) {
    CheckRequest request;
    request.language.language = "en-US";
    request.text = icu::UnicodeString::fromUTF8(text);
    std::vector<CheckMatch> matches = checkText(request)->matches;
    std::erase_if(matches, [&](const CheckMatch &match) { return match.ruleId != ruleId; });
    return matches;
}

}  // namespace

// Each learner error at its UTF-16 place with the fix first, and a sentence like it left alone.
TEST(LocalBackendGrammarRules, LearnerErrorsAreCaughtAndLookAlikesLeftAlone) {
    struct Case {
        const char *text;
        const char *ruleId;
        int offset;
        int length;
        const char *fix;
    };
    const Case catches[] = {
        {"This book is more better than the film.", "MORE_COMPARATIVE", 13, 11, "better"},
        {"It is more easier to take the bus.", "MORE_COMPARATIVE", 6, 11, "easier"},
        {"Most cheapest hotels are far.", "MORE_COMPARATIVE", 0, 13, "Cheapest"},
        {"Can you give me a informations?", "UNCOUNTABLE_NOUN", 16, 14, "information"},
        {"I need an advice.", "UNCOUNTABLE_NOUN", 7, 9, "advice"},
        {"They bought new furnitures for the flat.", "UNCOUNTABLE_NOUN", 16, 10, "furniture"},
        {"He don't like coffee.", "PRONOUN_DO_AGREEMENT", 3, 5, "doesn't"},
        {"😀 She don’t know.", "PRONOUN_DO_AGREEMENT", 7, 5, "doesn’t"},
        {"It do not matter.", "PRONOUN_DO_AGREEMENT", 3, 6, "does not"},
        {"They doesn't care.", "PRONOUN_DO_AGREEMENT", 5, 7, "don't"},
        {"I am agree with you.", "BE_AGREE", 2, 8, "agree"},
        {"She is agree.", "BE_AGREE", 4, 8, "agrees"},
        {"I am not agree with him.", "BE_AGREE", 2, 12, "do not agree"},
        {"I didn't see nobody at the station.", "DOUBLE_NEGATIVE", 13, 6, "anybody"},
        {"He doesn’t know Nothing about cars.", "DOUBLE_NEGATIVE", 16, 7, "Anything"},
        {"Everybody have a ticket.", "INDEFINITE_PRONOUN_AGREEMENT", 10, 4, "has"},
        {"Nobody know the answer.", "INDEFINITE_PRONOUN_AGREEMENT", 7, 4, "knows"},
        {"She can sings very well.", "AUXILIARY_VERB_FORM", 8, 5, "sing"},
        {"He mustn’t works late.", "AUXILIARY_VERB_FORM", 11, 5, "work"},
        {"Does he wants some tea?", "AUXILIARY_VERB_FORM", 8, 5, "want"},
        {"She doesn't likes spiders.", "AUXILIARY_VERB_FORM", 12, 5, "like"},
        {"Did it says anything?", "AUXILIARY_VERB_FORM", 7, 4, "say"},
    };
    for (const Case &c : catches) {
        const std::vector<CheckMatch> found = ruleMatchesOf(c.text, c.ruleId);
        ASSERT_EQ(found.size(), 1u) << c.text;
        EXPECT_EQ(found[0].offset, c.offset) << c.text;
        EXPECT_EQ(found[0].length, c.length) << c.text;
        ASSERT_FALSE(found[0].replacements.empty()) << c.text;
        EXPECT_EQ(found[0].replacements.front(), c.fix) << c.text;
        EXPECT_EQ(found[0].categoryId, "GRAMMAR") << c.text;
    }
    const std::pair<const char *, const char *> clean[] = {
        {"More older people work now.", "MORE_COMPARATIVE"},
        {"We want more better-paid jobs.", "MORE_COMPARATIVE"},
        {"The more, the better.", "MORE_COMPARATIVE"},
        {"Ask at an information desk.", "UNCOUNTABLE_NOUN"},
        {"She gave me some advice about it.", "UNCOUNTABLE_NOUN"},
        {"The things that don't work are his.", "PRONOUN_DO_AGREEMENT"},
        {"Don't he and I look alike?", "PRONOUN_DO_AGREEMENT"},
        {"They don't care and he doesn't either.", "PRONOUN_DO_AGREEMENT"},
        {"Is it agreed? We are agreeing.", "BE_AGREE"},
        {"It is not agreeable.", "BE_AGREE"},
        {"You can't do nothing about it.", "DOUBLE_NEGATIVE"},
        {"Don't worry, nobody saw it.", "DOUBLE_NEGATIVE"},
        {"Does everybody have a ticket?", "INDEFINITE_PRONOUN_AGREEMENT"},
        {"Let everyone know the plan.", "INDEFINITE_PRONOUN_AGREEMENT"},
        {"Everybody has a ticket and nobody knows why.", "INDEFINITE_PRONOUN_AGREEMENT"},
        {"His will says that the house is hers.", "AUXILIARY_VERB_FORM"},
        {"The can holds water.", "AUXILIARY_VERB_FORM"},
        {"May has 31 days and Will has a car.", "AUXILIARY_VERB_FORM"},
        {"She does what she can, and he does too.", "AUXILIARY_VERB_FORM"},
        {"Does she know? He can sing.", "AUXILIARY_VERB_FORM"},
    };
    for (const auto &[text, ruleId] : clean)
        EXPECT_TRUE(ruleMatchesOf(text, ruleId).empty()) << text;
}

// Lower case after a sentence's end is marked; after a quote, an abbreviation or at a list's
// line it is written so on purpose.
TEST(LocalBackendGrammarRules, SentenceStartsSkipQuotesAbbreviationsAndLists) {
    const std::pair<const char *, int> marked[] = {
        {"It is fine. then it ends.", 12},
        {"Is it fine? yes it is.", 12},
        {"it starts in lower case.", 0},
        {"Shopping list:\nwe need milk.", 15},
    };
    for (const auto &[text, offset] : marked) {
        const std::vector<CheckMatch> found = ruleMatchesOf(text, "UPPERCASE_SENTENCE_START");
        ASSERT_EQ(found.size(), 1u) << text;
        EXPECT_EQ(found[0].offset, offset) << text;
    }
    const char *const left[] = {
        "\"Stop!\" he shouted.",
        "“Why?” she asked, and left.",
        "It costs approx. five euros.",
        "It held 3 vols. of poems and e.g. this one.",
        "Shopping list:\nmilk\neggs\n- bread",
        "1. introduction\n2. results",
    };
    for (const char *text : left)
        EXPECT_TRUE(ruleMatchesOf(text, "UPPERCASE_SENTENCE_START").empty()) << text;
}
