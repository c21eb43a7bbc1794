#include "LocalBackend/Checking/CheckingRules.h"

#include "LocalBackend/Checking/RulePatterns.h"
#include "LocalBackend/Checking/Utf8Text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <unordered_set>

namespace LocalBackend {

namespace {

icu::UnicodeString slice(const icu::UnicodeString &text, const TextRange &range) {
    return text.tempSubString(range.start, range.length);
}

CheckMatch match(const char *ruleId, const char *description, const char *issueType, const char *categoryId,
                 const char *categoryName, const char *message, const TextRange &range,
                 std::vector<std::string> replacements = {}) {
    CheckMatch found;
    found.ruleId = ruleId;
    found.ruleDescription = description;
    found.issueType = issueType;
    found.categoryId = categoryId;
    found.categoryName = categoryName;
    found.message = message;
    found.offset = range.start;
    found.length = range.length;
    found.replacements = std::move(replacements);
    return found;
}

// The text's words in lower case, so that a phrase's pattern runs only over text that holds
// its word.
std::unordered_set<std::string> loweredWords(const CheckedText &checked) {
    std::unordered_set<std::string> words;
    for (const TextRange &word : checked.words) {
        icu::UnicodeString lower = slice(checked.text, word);
        words.insert(utf8(lower.toLower()));
    }
    return words;
}

bool holdsAny(const std::unordered_set<std::string> &words, const std::vector<std::string> &wanted) {
    return std::any_of(wanted.begin(), wanted.end(), [&](const std::string &word) { return words.contains(word); });
}

TextRange matched(const icu::RegexMatcher &matcher, int32_t group = 0) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t start = matcher.start(group, status);
    return {start, matcher.end(group, status) - start};
}

void repeatedWords(const CheckedText &checked, std::vector<CheckMatch> &matches) {
    for (std::size_t index = 1; index < checked.words.size(); ++index) {
        const TextRange &first = checked.words[index - 1];
        const TextRange &second = checked.words[index];
        const icu::UnicodeString between = checked.text.tempSubString(first.end(), second.start - first.end());
        bool onlySpaces = !between.isEmpty();
        for (int32_t i = 0; i < between.length(); ++i)
            onlySpaces = onlySpaces && (between[i] == u' ' || between[i] == u'\t');
        if (!onlySpaces ||
            slice(checked.text, first).caseCompare(slice(checked.text, second), U_FOLD_CASE_DEFAULT) != 0 ||
            !u_isalpha(checked.text.char32At(first.start)))
            continue;
        matches.push_back(match("WORD_REPEAT_RULE", "Word repetition", "duplication", "GRAMMAR", "Grammar",
                                "Possible typo: you repeated a word.", {first.start, second.end() - first.start},
                                {utf8(slice(checked.text, first))}));
    }
}

void spacing(const CheckedText &checked, std::vector<CheckMatch> &matches) {
    static const RulePattern doubledSpaces{"(?<=\\S)  +(?=\\S)", 0, "  "};
    forEachMatch(doubledSpaces, checked.text, [&](const icu::RegexMatcher &found) {
        matches.push_back(match("WHITESPACE_RULE", "Whitespace repetition", "typographical", "TYPOGRAPHY", "Typography",
                                "Possible typo: you repeated a whitespace.", matched(found), {" "}));
    });
    // French sets a space before ; : ! and ?.
    static const auto afterWord = [](const std::string &spaced) {
        return RulePattern{"(?<=[\\p{L}\\p{N}])" + spaced, 0, spaced};
    };
    static const RulePattern spaceBeforeMarks = afterWord(" +([,.;:!?])(?=\\s|$)");
    static const RulePattern spaceBeforeStops = afterWord(" +([,.])(?=\\s|$)");
    forEachMatch(
        checked.language == "fr" ? spaceBeforeStops : spaceBeforeMarks, checked.text,
        [&](const icu::RegexMatcher &found) {
            UErrorCode status = U_ZERO_ERROR;
            matches.push_back(match("COMMA_PARENTHESIS_WHITESPACE", "Space before punctuation", "typographical",
                                    "TYPOGRAPHY", "Typography", "Don't put a space before the punctuation mark.",
                                    matched(found), {utf8(found.group(1, status))}));
        });
}

// Short forms that end in a full stop and are followed by lower case ("approx. five").
bool isAbbreviation(const icu::UnicodeString &word) {
    static const char16_t *const known[] = {u"approx", u"incl", u"excl", u"misc", u"dept", u"govt", u"corp", u"assn",
                                            u"appt",   u"resp", u"esp",  u"cont", u"sept", u"figs", u"nos",  u"vols",
                                            u"eqn",    u"eqns", u"refs", u"cca",  u"abbr", u"prof", u"ibid"};
    if (word.indexOf(u'.') >= 0)
        return true;  // "e.g", "U.S.A"
    return std::any_of(std::begin(known), std::end(known), [&](const char16_t *abbreviation) {
        return word.caseCompare(icu::UnicodeString(abbreviation), U_FOLD_CASE_DEFAULT) == 0;
    });
}

bool isClosingQuote(char16_t c) {
    return c == u'"' || c == u'\'' || c == u'\u201D' || c == u'\u2019' || c == u'\u00BB';
}

// Whether the word starts a line of a list or a heading: it begins a line that does not end
// a sentence, in text of more than one line.
bool startsListLine(const icu::UnicodeString &text, const TextRange &word) {
    // Back over blanks only, so a word inside a long line costs no walk to its line's start.
    int32_t lineStart = word.start;
    for (; lineStart > 0 && text[lineStart - 1] != u'\n'; --lineStart) {
        if (!u_isUWhiteSpace(text[lineStart - 1]))
            return false;
    }
    int32_t lineEnd = text.indexOf(u'\n', word.start);
    if (lineEnd < 0)
        lineEnd = text.length();
    if (lineStart == 0 && lineEnd == text.length())
        return false;
    int32_t last = lineEnd;
    while (last > lineStart && u_isUWhiteSpace(text[last - 1]))
        --last;
    const char16_t end = last > lineStart ? text[last - 1] : u'\0';
    return end != u'.' && end != u'!' && end != u'?';
}

// Whether the word at index opens a sentence: ICU's sentence start, or a word after ". ",
// "! " or "? " that ICU joins to the sentence before because it is in lower case. Not after
// a closing quote ("Stop!" he said), an abbreviation or a short word before a full stop
// ("e.g. this"), nor at the start of a list's line.
bool opensSentence(const CheckedText &checked, std::size_t index, std::size_t &sentence) {
    const TextRange &word = checked.words[index];
    while (sentence < checked.sentences.size() && checked.sentences[sentence].end() <= word.start)
        ++sentence;
    int32_t before = word.start;
    while (before > 0 && u_isUWhiteSpace(checked.text[before - 1]))
        --before;
    if (before > 0 && isClosingQuote(checked.text[before - 1]))
        return false;
    if (startsListLine(checked.text, word))
        return false;
    if (sentence < checked.sentences.size() && checked.sentences[sentence].start == word.start)
        return true;
    if (before == word.start || before == 0 || index == 0)
        return false;
    const char16_t mark = checked.text[before - 1];
    const TextRange &previous = checked.words[index - 1];
    if (mark == u'!' || mark == u'?')
        return true;
    return mark == u'.' && previous.end() == before - 1 && previous.length > 3 &&
           !isAbbreviation(slice(checked.text, previous));
}

void sentenceStarts(const CheckedText &checked, std::vector<CheckMatch> &matches) {
    std::size_t sentence = 0;
    for (std::size_t index = 0; index < checked.words.size(); ++index) {
        const TextRange &first = checked.words[index];
        if (!u_islower(checked.text.char32At(first.start)) || !opensSentence(checked, index, sentence))
            continue;
        // "iPhone" and the like are written so on purpose.
        const icu::UnicodeString text = slice(checked.text, first);
        bool mixedCase = false;
        for (int32_t i = 0; i < text.length(); ++i)
            mixedCase = mixedCase || u_isupper(text[i]);
        if (mixedCase)
            continue;
        const int32_t firstLength = U16_LENGTH(text.char32At(0));
        icu::UnicodeString head = text.tempSubString(0, firstLength);
        const icu::UnicodeString capitalised = head.toUpper() + text.tempSubString(firstLength);
        matches.push_back(match("UPPERCASE_SENTENCE_START", "Checks that a sentence starts with an uppercase letter",
                                "typographical", "CASING", "Capitalization",
                                "This sentence does not start with an uppercase letter.", first, {utf8(capitalised)}));
    }
}

void repeatedPunctuation(const CheckedText &checked, std::vector<CheckMatch> &matches) {
    static const RulePattern repeated{"([,;:!?])\\1+|(?<!\\.)\\.\\.(?!\\.)"};
    forEachMatch(repeated, checked.text, [&](const icu::RegexMatcher &found) {
        const TextRange range = matched(found);
        matches.push_back(match("PUNCTUATION_REPEAT", "Repeated punctuation", "typographical", "PUNCTUATION",
                                "Punctuation", "Possible typo: you repeated a punctuation mark.", range,
                                {utf8(checked.text.tempSubString(range.start, 1))}));
    });
}

void wordyPhrases(const CheckedText &checked, const std::unordered_set<std::string> &words,
                  std::vector<CheckMatch> &matches) {
    struct Wordy {
        const char *phrase;
        const char *shorter;
        std::vector<std::string> keyWord;  // the phrase's rarest word
    };
    static const Wordy phrases[] = {
        {"in order to", "to", {"order"}},
        {"due to the fact that", "because", {"fact"}},
        {"in spite of the fact that", "although", {"fact"}},
        {"at this point in time", "now", {"point"}},
        {"at the present time", "now", {"present"}},
        {"a large number of", "many", {"number"}},
        {"for the purpose of", "for", {"purpose"}},
        {"in the event that", "if", {"event"}},
    };
    for (const auto &[phrase, shorter, keyWord] : phrases) {
        if (!holdsAny(words, keyWord))
            continue;
        const std::string pattern = std::string("\\b") + phrase + "\\b";
        forEachMatch({pattern, UREGEX_CASE_INSENSITIVE}, checked.text, [&](const icu::RegexMatcher &found) {
            const TextRange range = matched(found);
            std::string replacement = shorter;
            if (u_isupper(checked.text.char32At(range.start)))
                replacement[0] = char(std::toupper(static_cast<unsigned char>(replacement[0])));
            CheckMatch wordy = match("WORDY_PHRASES", "Wordy phrases", "style", "STYLE", "Style",
                                     "This phrase is wordy. Consider a shorter one.", range, {replacement});
            wordy.premium = true;
            wordy.picky = true;  // wordy, not wrong
            matches.push_back(std::move(wordy));
        });
    }
}

// replacement with the first letter in the case of the text's first letter at range.
std::string inCaseOf(const icu::UnicodeString &text, const TextRange &range, std::string replacement) {
    if (!replacement.empty() && u_isupper(text.char32At(range.start)))
        replacement[0] = char(std::toupper(static_cast<unsigned char>(replacement[0])));
    return replacement;
}

CheckMatch grammarMatch(const char *ruleId, const char *description, const char *message, const TextRange &range,
                        std::string replacement) {
    return match(ruleId, description, "grammar", "GRAMMAR", "Grammar", message, range, {std::move(replacement)});
}

// Learner errors that a pattern finds without doubt: "more better", "a informations",
// "he don't", "I am agree".
void learnerErrors(const CheckedText &checked, const std::unordered_set<std::string> &words,
                   std::vector<CheckMatch> &matches) {
    const icu::UnicodeString &text = checked.text;
    UErrorCode status = U_ZERO_ERROR;
    // Phrases whose fix is their first group, in the phrase's case.
    struct Phrase {
        const char *pattern;
        const char *ruleId;
        const char *description;
        const char *message;
        std::vector<std::string> keyWords;  // the pattern finds nothing in text without one of them
    };
    static const std::vector<std::string> moreOrMost{"more", "most"};
    static const std::vector<std::string> uncountable{"information", "advice",  "furniture", "equipment",
                                                      "homework",    "luggage", "baggage"};
    static const std::vector<std::string> uncountablePlurals{"informations", "advices",  "furnitures", "equipments",
                                                             "homeworks",    "luggages", "baggages"};
    static const Phrase phrases[] = {
        // A superlative after "most", or a comparative after "more" that ends its phrase ("more
        // older people" and "more better-paid jobs" are right).
        {"\\b(?:more|most)\\s+(best|worst|biggest|smallest|tallest|easiest|cheapest|fastest|oldest|youngest|"
         "largest|longest|happiest|highest|strongest|greatest|nicest|simplest)\\b(?![-\\u2010])",
         "MORE_COMPARATIVE", "Comparative after more", "The comparative says \"more\" already.", moreOrMost},
        {"\\b(?:more|most)\\s+(better|worse|bigger|smaller|taller|shorter|easier|harder|cheaper|faster|slower|older|"
         "younger|larger|longer|happier|higher|lower|stronger|weaker|nicer|richer|greater|heavier|colder|warmer|"
         "hotter|safer|simpler|quicker|louder|busier)(?=\\s*[.,;:!?)]|\\s*$|\\s+(?:than|to|and|or|now|today|"
         "every|each|if|when|because|with|for|in|at|on)\\b)",
         "MORE_COMPARATIVE", "Comparative after more", "The comparative says \"more\" already.", moreOrMost},
        // Nouns that take no article and no plural, with "a" or a plural: not "an information desk".
        {"\\b(?:an?\\s+)?(information|advice|furniture|equipment|homework|luggage|baggage)s\\b", "UNCOUNTABLE_NOUN",
         "Uncountable noun", "This noun takes neither \"a\" nor a plural.", uncountablePlurals},
        {"\\ban?\\s+(information|advice|furniture|equipment|homework|luggage|baggage)(?=\\s*[.,;:!?)]|\\s*$|"
         "\\s+(?:about|on|for|from|of|in|to|that|which|is|was)\\b)",
         "UNCOUNTABLE_NOUN", "Uncountable noun", "This noun takes neither \"a\" nor a plural.", uncountable},
    };
    for (const Phrase &phrase : phrases) {
        if (!holdsAny(words, phrase.keyWords))
            continue;
        forEachMatch({phrase.pattern, UREGEX_CASE_INSENSITIVE}, text, [&](const icu::RegexMatcher &found) {
            const TextRange range = matched(found);
            matches.push_back(grammarMatch(phrase.ruleId, phrase.description, phrase.message, range,
                                           inCaseOf(text, range, utf8(found.group(1, status)))));
        });
    }
    // "do" and "does" that do not agree with a pronoun just before them.
    struct Agreement {
        const char *pattern;
        const char *verb;
        std::vector<std::string> keyWords;
    };
    static const Agreement agreements[] = {
        {"\\b(?:he|she|it)\\s+(do)(?:n(['\\u2019])t\\b|\\s+not\\b)", "does", {"do", "don't", "don\u2019t"}},
        {"\\b(?:I|you|we|they)\\s+(does)(?:n(['\\u2019])t\\b|\\s+not\\b)", "do", {"does", "doesn't", "doesn\u2019t"}},
    };
    for (const auto &[pattern, verb, keyWords] : agreements) {
        if (!holdsAny(words, keyWords))
            continue;
        forEachMatch({pattern, UREGEX_CASE_INSENSITIVE}, text, [&](const icu::RegexMatcher &found) {
            const int32_t start = found.start(1, status);
            const TextRange range{start, found.end(status) - start};
            std::string replacement = verb;
            if (found.start(2, status) >= 0)
                replacement += "n" + utf8(found.group(2, status)) + "t";
            else
                replacement += utf8(text.tempSubString(found.end(1, status), found.end(status) - found.end(1, status)));
            matches.push_back(grammarMatch("PRONOUN_DO_AGREEMENT", "Agreement of do with its pronoun",
                                           "The verb does not agree with its subject.", range, replacement));
        });
    }
    // "agree" is a verb: "I am agree" is "I agree", "I am not agree" is "I do not agree".
    if (!words.contains("agree"))
        return;
    forEachMatch({"\\b(am|is|are|was|were)\\s+(not\\s+)?agree\\b", UREGEX_CASE_INSENSITIVE}, text,
                 [&](const icu::RegexMatcher &found) {
                     const icu::UnicodeString be = found.group(1, status);
                     const bool is = be.caseCompare(u"is", U_FOLD_CASE_DEFAULT) == 0;
                     const bool past = be.caseCompare(u"was", U_FOLD_CASE_DEFAULT) == 0 ||
                                       be.caseCompare(u"were", U_FOLD_CASE_DEFAULT) == 0;
                     const char *agree = found.start(2, status) >= 0 ? (is     ? "does not agree"
                                                                        : past ? "did not agree"
                                                                               : "do not agree")
                                                                     : (is     ? "agrees"
                                                                        : past ? "agreed"
                                                                               : "agree");
                     const TextRange range = matched(found);
                     matches.push_back(grammarMatch("BE_AGREE", "Agree with a form of be",
                                                    "\"Agree\" is a verb and needs no form of \"be\".", range,
                                                    inCaseOf(text, range, agree)));
                 });
}

// A negative word after a negated "do" ("I didn't see nobody"): the second negative becomes
// "any-". Only after "do", so that "you can't do nothing" keeps its meaning.
void doubleNegatives(const CheckedText &checked, const std::unordered_set<std::string> &words,
                     std::vector<CheckMatch> &matches) {
    static const std::vector<std::string> negatives{"nobody", "nothing", "nowhere"};
    if (!holdsAny(words, negatives))
        return;
    UErrorCode status = U_ZERO_ERROR;
    forEachMatch({"\\b(?:do|does|did)(?:n['\\u2019]t|\\s+not)\\s+(?:\\p{L}+\\s+)?(nobody|nothing|nowhere)\\b",
                  UREGEX_CASE_INSENSITIVE},
                 checked.text, [&](const icu::RegexMatcher &found) {
                     const TextRange range = matched(found, 1);
                     // "no-" becomes "any-", in the word's own case.
                     const icu::UnicodeString negative = found.group(1, status);
                     const std::string rest = utf8(negative.tempSubString(2));
                     const std::string any = u_isupper(negative.char32At(0)) ? "Any" + rest : "any" + rest;
                     matches.push_back(grammarMatch("DOUBLE_NEGATIVE", "Double negative",
                                                    "The verb is negated already: use \"any-\" here.", range, any));
                 });
}

// "Everybody", "nobody" and the like take a verb in the singular ("Everybody has"), unless
// another verb before them carries the tense ("Does everybody have", "let everyone know").
void indefinitePronounAgreement(const CheckedText &checked, const std::unordered_set<std::string> &words,
                                std::vector<CheckMatch> &matches) {
    static const std::vector<std::string> pronouns{"everybody", "everyone", "nobody", "somebody", "someone"};
    if (!holdsAny(words, pronouns))
        return;
    static const std::pair<const char16_t *, const char *> singulars[] = {
        {u"have", "has"},      {u"are", "is"},
        {u"were", "was"},      {u"know", "knows"},
        {u"want", "wants"},    {u"need", "needs"},
        {u"like", "likes"},    {u"do", "does"},
        {u"don't", "doesn't"}, {u"don\u2019t", "doesn\u2019t"},
    };
    static const std::string agreement =
        "\\b(?:everybody|everyone|nobody|somebody|someone)\\s+(have|are|were|know|"
        "want|need|like|do|don['\\u2019]t)\\b";
    static const RulePattern plural{
        "(?<!\\b(?:do|does|did|will|would|can|could|should|must|may|might|let|lets|make|makes|made|help|"
        "helps|helped|have|has|had|see|saw|seen|watch|watched|hear|heard)\\s)" +
            agreement,
        UREGEX_CASE_INSENSITIVE, agreement};
    UErrorCode status = U_ZERO_ERROR;
    forEachMatch(plural, checked.text, [&](const icu::RegexMatcher &found) {
        const icu::UnicodeString verb = found.group(1, status);
        for (const auto &[plural, singular] : singulars) {
            if (verb.caseCompare(icu::UnicodeString(plural), U_FOLD_CASE_DEFAULT) != 0)
                continue;
            const TextRange range = matched(found, 1);
            matches.push_back(grammarMatch(
                "INDEFINITE_PRONOUN_AGREEMENT", "Agreement with everybody, nobody and the like",
                "This pronoun takes a verb in the singular.", range, inCaseOf(checked.text, range, singular)));
        }
    });
}

// A verb in the third person after a modal or a form of "do", which take its base form ("she can
// sings", "does he wants"). Not after a noun "can" or "will" ("the will says"), nor after "May"
// and "Will", which may be names.
void auxiliaryVerbForms(const CheckedText &checked, const std::unordered_set<std::string> &words,
                        std::vector<CheckMatch> &matches) {
    static const std::vector<std::pair<std::string, std::string>> verbs{
        {"goes", "go"},          {"does", "do"},       {"has", "have"},      {"likes", "like"},
        {"wants", "want"},       {"needs", "need"},    {"knows", "know"},    {"thinks", "think"},
        {"sings", "sing"},       {"works", "work"},    {"plays", "play"},    {"lives", "live"},
        {"comes", "come"},       {"makes", "make"},    {"takes", "take"},    {"says", "say"},
        {"gets", "get"},         {"speaks", "speak"},  {"writes", "write"},  {"reads", "read"},
        {"eats", "eat"},         {"drinks", "drink"},  {"sees", "see"},      {"gives", "give"},
        {"finds", "find"},       {"tells", "tell"},    {"feels", "feel"},    {"helps", "help"},
        {"swims", "swim"},       {"drives", "drive"},  {"buys", "buy"},      {"tries", "try"},
        {"studies", "study"},    {"watches", "watch"}, {"teaches", "teach"}, {"understands", "understand"},
        {"believes", "believe"}, {"looks", "look"},    {"seems", "seem"},
    };
    static const std::vector<std::string> keyWords = [] {
        std::vector<std::string> forms;
        for (const auto &[form, base] : verbs)
            forms.push_back(form);
        return forms;
    }();
    if (!holdsAny(words, keyWords))
        return;
    static const RulePattern pattern = [] {
        std::string forms;
        for (const auto &[form, base] : verbs)
            forms += (forms.empty() ? "" : "|") + form;
        // Every match starts with one of these words, the look-behind's as well.
        const std::string auxiliaries = "\\b(?:can|could|will|would|shall|should|may|might|must|won|do|did)";
        return RulePattern{
            "(?:(?<!\\b(?:the|a|an|his|her|my|your|our|their|its|this|that)\\s)\\b(?:can|could|(?-i:will)|"
            "would|shall|should|(?-i:may)|might|must|cannot|(?:can|won|wouldn|couldn|shouldn|mustn)['\\u2019]t)"
            "|\\b(?:do|does|did)(?:n['\\u2019]t|\\s+not)?(?:\\s+(?:he|she|it|I|you|we|they))?)\\s+(" +
                forms + ")\\b",
            UREGEX_CASE_INSENSITIVE, auxiliaries};
    }();
    UErrorCode status = U_ZERO_ERROR;
    forEachMatch(pattern, checked.text, [&](const icu::RegexMatcher &found) {
        const std::string verb = utf8(found.group(1, status).toLower());
        const auto form =
            std::find_if(verbs.begin(), verbs.end(), [&](const auto &entry) { return entry.first == verb; });
        if (form == verbs.end())
            return;
        const TextRange range = matched(found, 1);
        matches.push_back(grammarMatch("AUXILIARY_VERB_FORM", "Verb form after an auxiliary",
                                       "After this verb, use the base form.", range,
                                       inCaseOf(checked.text, range, form->second)));
    });
}

void longSentences(const CheckedText &checked, std::vector<CheckMatch> &matches) {
    std::size_t word = 0;
    for (const TextRange &sentence : checked.sentences) {
        std::size_t count = 0;
        for (; word < checked.words.size() && checked.words[word].start < sentence.end(); ++word)
            count += checked.words[word].start >= sentence.start ? 1 : 0;
        if (count <= longSentenceWords)
            continue;
        CheckMatch tooLong = match("TOO_LONG_SENTENCE", "Over-long sentence", "style", "STYLE", "Style",
                                   "This sentence is long. Consider splitting it.", sentence);
        tooLong.picky = true;
        matches.push_back(std::move(tooLong));
    }
}

}  // namespace

std::vector<CheckMatch> ruleMatches(const CheckedText &checked, const std::set<std::string> &disabledRules) {
    std::vector<CheckMatch> matches;
    repeatedWords(checked, matches);
    spacing(checked, matches);
    sentenceStarts(checked, matches);
    repeatedPunctuation(checked, matches);
    if (checked.language.starts_with("en")) {
        const std::unordered_set<std::string> words = loweredWords(checked);
        wordyPhrases(checked, words, matches);
        learnerErrors(checked, words, matches);
        doubleNegatives(checked, words, matches);
        indefinitePronounAgreement(checked, words, matches);
        auxiliaryVerbForms(checked, words, matches);
    }
    longSentences(checked, matches);
    std::erase_if(matches, [&](const CheckMatch &found) { return disabledRules.contains(found.ruleId); });
    return matches;
}

}  // namespace LocalBackend
