#include "LocalBackend/Checking/TextCheck.h"

#include "LocalBackend/Checking/CheckingRules.h"
#include "LocalBackend/Checking/SpellChecker.h"
#include "LocalBackend/Checking/Utf8Text.h"
#include "LocalBackend/Grammar/GrammarEngine.h"
#include "LocalBackend/Grammar/GrammarMatches.h"

#include <unicode/locid.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include <algorithm>

namespace LocalBackend {

namespace {

// Stretches of text that spelling leaves alone: URLs and e-mail addresses.
std::vector<TextRange> addresses(const icu::UnicodeString &text) {
    std::vector<TextRange> skipped;
    int32_t index = 0;
    while (index < text.length()) {
        while (index < text.length() && u_isUWhiteSpace(text[index]))
            ++index;
        const int32_t start = index;
        while (index < text.length() && !u_isUWhiteSpace(text[index]))
            ++index;
        const icu::UnicodeString token = text.tempSubString(start, index - start);
        if (token.indexOf(u"://") >= 0 || token.startsWith(u"www.") || token.indexOf(u'@') >= 0)
            skipped.push_back({start, index - start});
    }
    return skipped;
}

bool isSpelledAsMeant(const icu::UnicodeString &word) {
    bool hasLower = false;
    for (int32_t i = 0; i < word.length(); i = word.moveIndex32(i, 1)) {
        const UChar32 c = word.char32At(i);
        if (u_isdigit(c))
            return true;  // numbers, and words with digits
        hasLower = hasLower || u_islower(c);
    }
    return !hasLower && word.length() > 1;  // all capitals: abbreviations
}

// The script of the word's first letter that belongs to one; common (digits, marks) for none.
UScriptCode scriptOf(const icu::UnicodeString &word) {
    for (int32_t i = 0; i < word.length(); i = word.moveIndex32(i, 1)) {
        UErrorCode status = U_ZERO_ERROR;
        const UScriptCode script = uscript_getScript(word.char32At(i), &status);
        if (U_SUCCESS(status) && script != USCRIPT_COMMON && script != USCRIPT_INHERITED)
            return script;
    }
    return USCRIPT_COMMON;
}

// The scripts the variant's language is written in.
std::vector<UScriptCode> scriptsOf(const LanguageVariant &variant) {
    UScriptCode scripts[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = uscript_getCode(variant.code.c_str(), scripts, 4, &status);
    return U_SUCCESS(status) ? std::vector<UScriptCode>(scripts, scripts + count) : std::vector<UScriptCode>{};
}

// Whether the word at start opens a sentence: nothing but spaces, quotes and brackets lie between
// it and the text's start, a line break or a sentence's end.
bool startsSentence(const icu::UnicodeString &text, int32_t start) {
    for (int32_t at = start - 1; at >= 0; --at) {
        const char16_t unit = text.charAt(at);
        if (unit == u'.' || unit == u'!' || unit == u'?' || unit == u'\n' || unit == u'\u2029')
            return true;
        if (!u_isspace(unit) && !u_hasBinaryProperty(unit, UCHAR_QUOTATION_MARK) && unit != u'(' && unit != u'[')
            return false;
    }
    return true;
}

std::vector<CheckMatch> spellingMatches(const CheckRequest &request, const std::vector<TextRange> &words,
                                        const LanguageVariant &variant) {
    const std::shared_ptr<SpellChecker> speller = SpellChecker::forVariant(variant);
    // A word in another script ("Привет" in English) is no word of the dictionary's to judge.
    const std::vector<UScriptCode> scripts = scriptsOf(variant);
    const auto inOtherScript = [&scripts](const icu::UnicodeString &word) {
        const UScriptCode script = scriptOf(word);
        return script != USCRIPT_COMMON && !scripts.empty() &&
               std::find(scripts.begin(), scripts.end(), script) == scripts.end();
    };
    const std::vector<TextRange> skipped = addresses(request.text);
    std::vector<CheckMatch> matches;
    for (const TextRange &range : words) {
        const bool inAddress = std::any_of(skipped.begin(), skipped.end(), [&](const TextRange &address) {
            return range.start >= address.start && range.end() <= address.end();
        });
        const icu::UnicodeString word = request.text.tempSubString(range.start, range.length);
        if (inAddress || isSpelledAsMeant(word) || inOtherScript(word))
            continue;
        const std::string spelled = utf8(word);
        if (std::find(request.dictionary.begin(), request.dictionary.end(), spelled) != request.dictionary.end() ||
            speller->isCorrect(spelled))
            continue;
        CheckMatch match;
        match.ruleId = variant.spellingRuleId;
        match.ruleDescription = "Possible spelling mistake";
        match.issueType = "misspelling";
        match.categoryId = "TYPOS";
        match.categoryName = "Possible Typo";
        match.message = "Possible spelling mistake found.";
        match.shortMessage = "Spelling mistake";
        match.offset = range.start;
        match.length = range.length;
        match.replacements = speller->suggestions(spelled);
        match.certain = !speller->mayBeMeant(spelled, startsSentence(request.text, range.start));
        matches.push_back(std::move(match));
    }
    return matches;
}

std::vector<CheckMatch> englishGrammar(const CheckRequest &request, const std::vector<TextRange> &words,
                                       const LanguageVariant &variant) {
    const std::optional<HarperDialect> dialect = harperDialect(variant.code);
    if (!request.grammar || !dialect)
        return {};
    const QString text(reinterpret_cast<const QChar *>(request.text.getBuffer()), request.text.length());
    const std::optional<std::vector<GrammarLint>> lints = request.grammar->lint(text, *dialect);
    if (!lints)
        return {};
    return grammarMatches(*lints, {request.text, words, request.dictionary, request.disabledRules});
}

// Removes the matches that cover the same range as one of kept, unless only the match shows at
// the normal level.
void dropSameRanges(std::vector<CheckMatch> &matches, const std::vector<CheckMatch> &kept) {
    std::erase_if(matches, [&](const CheckMatch &match) {
        return std::any_of(kept.begin(), kept.end(), [&](const CheckMatch &other) {
            return other.offset == match.offset && other.length == match.length && (match.picky || !other.picky);
        });
    });
}

// The text of the span from..to once match's first replacement is written over its range.
icu::UnicodeString changedSpan(const icu::UnicodeString &text, const CheckMatch &match, int32_t from, int32_t to) {
    icu::UnicodeString changed = text.tempSubString(from, match.offset - from);
    changed += icu::UnicodeString::fromUTF8(match.replacements.front());
    changed += text.tempSubString(match.offset + match.length, to - match.offset - match.length);
    return changed;
}

// Whether two overlapping matches make the same change by their first replacements (" ," with
// "," and the space alone with nothing): one card for it, not two.
bool makeSameChange(const icu::UnicodeString &text, const CheckMatch &left, const CheckMatch &right) {
    if (left.replacements.empty() || right.replacements.empty() || left.offset >= right.offset + right.length ||
        right.offset >= left.offset + left.length)
        return false;
    const int32_t from = std::min(left.offset, right.offset);
    const int32_t to = std::max(left.offset + left.length, right.offset + right.length);
    return changedSpan(text, left, from, to) == changedSpan(text, right, from, to);
}

// Removes the matches that make the same change as one of kept, unless only the match shows at
// the normal level.
void dropSameChanges(const icu::UnicodeString &text, std::vector<CheckMatch> &matches,
                     const std::vector<CheckMatch> &kept) {
    std::erase_if(matches, [&](const CheckMatch &match) {
        return std::any_of(kept.begin(), kept.end(), [&](const CheckMatch &other) {
            return (match.picky || !other.picky) && makeSameChange(text, match, other);
        });
    });
}

// The language's name in English ("Thai"), by ICU; the code itself where ICU has none.
std::string englishName(const std::string &code) {
    icu::UnicodeString name;
    icu::Locale(code.c_str()).getDisplayName(icu::Locale::getUS(), name);
    return name.isEmpty() ? code : utf8(name);
}

}  // namespace

std::optional<CheckResult> checkText(const CheckRequest &request) {
    CheckResult result;
    const LanguageGuess guess =
        request.language.language == "auto" ? guessLanguages(utf8(request.text)) : LanguageGuess{};
    const LanguageChoice choice = chooseLanguage(request.language, guess);
    if (!choice.variant && request.language.language != "auto")
        return std::nullopt;
    const std::string &code = choice.code;
    result.languageCode = code;
    result.languageName = choice.variant ? choice.variant->name : englishName(code);
    result.variant = choice.variant;
    result.sentences = sentenceRanges(request.text, code);
    if (!choice.variant)
        return result;
    const LanguageVariant &variant = *choice.variant;
    const std::vector<TextRange> words = wordRanges(request.text, code);
    if (!request.disabledRules.contains(variant.spellingRuleId))
        result.matches = spellingMatches(request, words, variant);
    std::vector<CheckMatch> ruled = ruleMatches({request.text, result.sentences, words, code}, request.disabledRules);
    std::vector<CheckMatch> grammar = englishGrammar(request, words, variant);
    // Spelling is the spell checker's; where Harper and our rules find the same range or make
    // the same change, Harper's stays (ours, when only ours is an error's).
    dropSameRanges(grammar, result.matches);
    dropSameRanges(ruled, grammar);
    dropSameChanges(request.text, ruled, grammar);
    std::move(ruled.begin(), ruled.end(), std::back_inserter(result.matches));
    std::move(grammar.begin(), grammar.end(), std::back_inserter(result.matches));
    std::sort(result.matches.begin(), result.matches.end(), answersBefore);
    return result;
}

}  // namespace LocalBackend
