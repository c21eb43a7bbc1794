#include "LocalBackend/Grammar/GrammarMatches.h"

#include "LocalBackend/Checking/Utf8Text.h"
#include "LocalBackend/impl/LocalBackendLog.h"

#include <algorithm>
#include <cctype>

namespace LocalBackend {

namespace {

constexpr std::size_t maximumReplacements = 5;

struct Category {
    const char *issueType;
    const char *id;
    const char *name;
    bool picky;
};

const Category grammar{"grammar", "GRAMMAR", "Grammar", false};
const Category repetition{"duplication", "GRAMMAR", "Grammar", false};
const Category punctuation{"typographical", "PUNCTUATION", "Punctuation", false};
const Category casing{"typographical", "CASING", "Capitalization", false};
const Category typography{"typographical", "TYPOGRAPHY", "Typography", false};
const Category style{"style", "STYLE", "Style", true};

// Nothing for the kinds the spell checker owns.
std::optional<Category> categoryOf(const std::string &kind) {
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
    // Harper offers these as suggestions to improve text that is not wrong.
    if (kind == "Style" || kind == "Readability" || kind == "Enhancement" || kind == "Redundancy")
        return style;
    // Agreement, Grammar, WordChoice, Miscellaneous and the word-level kinds (Typo, Usage,
    // Eggcorn, Malapropism, BoundaryError, WordOrder, Nonstandard, Regionalism).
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

std::string harperRuleId(const std::string &kind, const std::string &rule) {
    std::string id = "HARPER_" + upperSnake(kind);
    if (!rule.empty())
        id += "_" + upperSnake(rule);
    return id;
}

std::vector<CheckMatch> grammarMatches(const std::vector<GrammarLint> &lints, const GrammarFilter &filter) {
    std::vector<CheckMatch> matches;
    for (const GrammarLint &lint : lints) {
        const std::optional<Category> category = categoryOf(lint.kind);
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
        match.picky = category->picky;
        match.message = lint.message;
        match.shortMessage = inWords(lint.kind);
        match.offset = span.start;
        match.length = span.length;
        match.replacements.assign(
            lint.replacements.begin(),
            lint.replacements.begin() + std::ptrdiff_t(std::min(lint.replacements.size(), maximumReplacements)));
        matches.push_back(std::move(match));
    }
    return matches;
}

}  // namespace LocalBackend
