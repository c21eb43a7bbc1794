#include "LocalBackend/Grammar/GrammarMatches.h"

#include "LocalBackend/Checking/Utf8Text.h"
#include "LocalBackend/impl/LocalBackendLog.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace LocalBackend {

namespace {

constexpr std::size_t maximumReplacements = 5;

struct Category {
    const char *issueType;
    const char *id;
    const char *name;
};

const Category grammar{"grammar", "GRAMMAR", "Grammar"};
const Category repetition{"duplication", "GRAMMAR", "Grammar"};
const Category punctuation{"typographical", "PUNCTUATION", "Punctuation"};
const Category casing{"typographical", "CASING", "Capitalization"};
const Category typography{"typographical", "TYPOGRAPHY", "Typography"};
const Category style{"style", "STYLE", "Style"};

// The kinds of Harper's suggestions for text that is not wrong: picky.
bool isHintKind(std::string_view kind) {
    return kind == "Style" || kind == "Readability" || kind == "Enhancement" || kind == "Redundancy" ||
           kind == "Regionalism";
}

// Rules of a hint's kind whose lints mark an error ("more better").
bool marksAnError(std::string_view rule) { return rule == "AdjectiveDoubleDegree"; }

// Rules of an error's kind whose lints mark none: typographic preferences ("--" for a dash),
// the list comma, the comma after a discourse marker, and those that flag correct text more
// often than errors on the learner and clean sets of tools/eval-checking (--rules): a
// preposition "missing" in "The news is good today", "want" in "Does he want some tea?".
bool marksNoError(std::string_view rule) {
    static constexpr std::string_view hints[] = {"CompoundNouns",       "Dashes",
                                                 "DiscourseMarkers",    "ExpandTimeShorthands",
                                                 "MissingPreposition",  "NominalWants",
                                                 "NumericRangeEnDash",  "OrthographicConsistency",
                                                 "OxfordComma",         "PhrasalVerbAsCompoundNoun",
                                                 "UseEllipsisCharacter"};
    return std::find(std::begin(hints), std::end(hints), rule) != std::end(hints);
}

// Nothing for the kinds the spell checker owns.
std::optional<Category> categoryOf(const std::string &kind, const std::string &rule) {
    if (kind == "Spelling")
        return std::nullopt;
    if (kind == "Repetition")
        return repetition;
    if (kind == "Punctuation")
        return punctuation;
    if (kind == "Capitalization")
        return casing;
    if (kind == "Formatting")
        return typography;
    if (isHintKind(kind))
        return marksAnError(rule) ? grammar : style;
    // Agreement, Grammar, WordChoice, Miscellaneous and the word-level kinds (Typo, Usage,
    // Eggcorn, Malapropism, BoundaryError, WordOrder, Nonstandard).
    return grammar;
}

// The words of a name written in camel case, split at each word: "WordChoice" -> "Word", "Choice".
std::vector<std::string> camelCaseWords(const std::string &name) {
    std::vector<std::string> words;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto at = [&](std::size_t index) { return static_cast<unsigned char>(name[index]); };
        const bool upper = std::isupper(at(i));
        const bool startsWord = i == 0 || (upper && (std::islower(at(i - 1)) || std::isdigit(at(i - 1)) ||
                                                     (i + 1 < name.size() && std::islower(at(i + 1)))));
        if (startsWord || words.empty())
            words.emplace_back();
        words.back() += name[i];
    }
    return words;
}

std::string upperSnake(const std::string &name) {
    std::string joined;
    for (const std::string &word : camelCaseWords(name)) {
        if (!joined.empty())
            joined += '_';
        for (const char c : word)
            joined += char(std::toupper(static_cast<unsigned char>(c)));
    }
    return joined;
}

// "Word choice"
std::string inWords(const std::string &name) {
    std::string text;
    for (const std::string &word : camelCaseWords(name)) {
        const bool acronym = word.size() > 1 && std::all_of(word.begin(), word.end(), [](char c) {
                                 return !std::islower(static_cast<unsigned char>(c));
                             });
        if (text.empty() || acronym) {
            text += text.empty() ? "" : " ";
            text += word;
        } else {
            text += ' ';
            text += char(std::tolower(static_cast<unsigned char>(word[0])));
            text += word.substr(1);
        }
    }
    return text;
}

bool coversOwnWord(const TextRange &span, const GrammarFilter &filter) {
    if (filter.dictionary.empty())
        return false;
    return std::any_of(filter.words.begin(), filter.words.end(), [&](const TextRange &word) {
        return word.start < span.end() && span.start < word.end() &&
               std::find(filter.dictionary.begin(), filter.dictionary.end(),
                         utf8(filter.text.tempSubString(word.start, word.length))) != filter.dictionary.end();
    });
}

}  // namespace

std::optional<HarperDialect> harperDialect(const std::string &variantCode) {
    if (variantCode == "en-US")
        return HarperDialect::american;
    if (variantCode == "en-GB")
        return HarperDialect::british;
    if (variantCode == "en-AU")
        return HarperDialect::australian;
    if (variantCode == "en-CA")
        return HarperDialect::canadian;
    return std::nullopt;
}

bool isLintPicky(const std::string &kind, const std::string &rule) {
    return marksNoError(rule) || (isHintKind(kind) && !marksAnError(rule));
}

std::string harperRuleId(const std::string &kind, const std::string &rule) {
    std::string id = "HARPER_" + upperSnake(kind);
    if (!rule.empty())
        id += "_" + upperSnake(rule);
    return id;
}

std::vector<CheckMatch> grammarMatches(const std::vector<GrammarLint> &lints, const GrammarFilter &filter) {
    std::vector<CheckMatch> matches;
    for (const GrammarLint &lint : lints) {
        const std::optional<Category> category = categoryOf(lint.kind, lint.rule);
        if (!category)
            continue;
        if (lint.start < 0 || lint.end <= lint.start || lint.end > filter.text.length()) {
            localBackendLogger(u"Grammar")
                .error("❌ grammarMatches(_:filter:) > dropped a lint of %{public}s spanning %lld..%lld in %d units",
                       QString::fromStdString(lint.rule), qint64(lint.start), qint64(lint.end), filter.text.length());
            continue;
        }
        const TextRange span{std::int32_t(lint.start), std::int32_t(lint.end - lint.start)};
        CheckMatch match;
        match.ruleId = harperRuleId(lint.kind, lint.rule);
        if (filter.disabledRules.contains(match.ruleId) || coversOwnWord(span, filter))
            continue;
        match.ruleDescription = lint.rule.empty() ? inWords(lint.kind) : inWords(lint.rule);
        match.issueType = category->issueType;
        match.categoryId = category->id;
        match.categoryName = category->name;
        match.picky = isLintPicky(lint.kind, lint.rule);
        match.message = lint.message;
        match.shortMessage = inWords(lint.kind);
        match.offset = span.start;
        match.length = span.length;
        match.replacements = distinctReplacements(lint.replacements, maximumReplacements);
        matches.push_back(std::move(match));
    }
    return matches;
}

}  // namespace LocalBackend
