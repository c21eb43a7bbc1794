#include "LocalBackend/Checking/impl/Rephrasing.h"

#include "LocalBackend/Checking/SpellChecker.h"
#include "LocalBackend/Checking/Utf8Text.h"
#include "LocalBackend/LanguageDetection.h"

#include <unicode/uchar.h>
#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace LocalBackend {

namespace {
// Contractions in lower case with a straight apostrophe, and what they stand for.
const QHash<QString, QString> &contractions() {
    static const QHash<QString, QString> table{
        {"it's", "it is"},       {"that's", "that is"},     {"there's", "there is"},     {"what's", "what is"},
        {"here's", "here is"},   {"he's", "he is"},         {"she's", "she is"},         {"let's", "let us"},
        {"i'm", "I am"},         {"you're", "you are"},     {"we're", "we are"},         {"they're", "they are"},
        {"i've", "I have"},      {"you've", "you have"},    {"we've", "we have"},        {"they've", "they have"},
        {"i'll", "I will"},      {"you'll", "you will"},    {"he'll", "he will"},        {"she'll", "she will"},
        {"we'll", "we will"},    {"they'll", "they will"},  {"it'll", "it will"},        {"i'd", "I would"},
        {"you'd", "you would"},  {"we'd", "we would"},      {"they'd", "they would"},    {"isn't", "is not"},
        {"aren't", "are not"},   {"wasn't", "was not"},     {"weren't", "were not"},     {"don't", "do not"},
        {"doesn't", "does not"}, {"didn't", "did not"},     {"can't", "cannot"},         {"couldn't", "could not"},
        {"won't", "will not"},   {"wouldn't", "would not"}, {"shouldn't", "should not"}, {"haven't", "have not"},
        {"hasn't", "has not"},   {"hadn't", "had not"},     {"mustn't", "must not"},
    };
    return table;
}

std::optional<icu::UnicodeString> withContractionsWrittenOut(const icu::UnicodeString &text) {
    static const QRegularExpression word(QStringLiteral("\\b[A-Za-z]+['\u2019][A-Za-z]+\\b"));
    const QString source = QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
    QString written;
    qsizetype copied = 0;
    for (const QRegularExpressionMatch &match : word.globalMatch(source)) {
        QString key = match.captured().toLower();
        key.replace(QChar(0x2019), QLatin1Char('\''));
        const auto expansion = contractions().constFind(key);
        if (expansion == contractions().constEnd())
            continue;
        QString replacement = *expansion;
        if (match.captured().front().isUpper())
            replacement.front() = replacement.front().toUpper();
        written += source.mid(copied, match.capturedStart() - copied) + replacement;
        copied = match.capturedEnd();
    }
    if (copied == 0)
        return std::nullopt;
    written += source.mid(copied);
    return icu::UnicodeString(reinterpret_cast<const UChar *>(written.utf16()), int32_t(written.size()));
}

// The language part of a variant or language code ("de" of "de-AT").
std::string languageOf(const std::string &code) { return code.substr(0, code.find('-')); }

// The checker's variant of a language ("de"); nullptr when none of it is installed.
const LanguageVariant *checkerVariantOf(const std::string &language) {
    LanguageRequest automatic;
    automatic.language = "auto";
    return chooseVariant(automatic, LanguageGuess{{language}, true});
}

// The installed variant of code, a variant ("en-GB") or a language ("en"); nullptr for "auto"
// or a language without an installed dictionary.
const LanguageVariant *requestedVariant(const std::string &code) {
    if (code.empty() || code == "auto")
        return nullptr;
    if (const LanguageVariant *variant = LanguageVariants::named(code))
        return LanguageVariants::isInstalled(*variant) ? variant : nullptr;
    return checkerVariantOf(languageOf(code));
}

// Whether variant's dictionary (or the user's) knows at least half of sentence's words; words
// with digits do not count.
bool knowsMostWords(const icu::UnicodeString &sentence, const LanguageVariant &variant,
                    const std::vector<std::string> &dictionary) {
    const std::shared_ptr<SpellChecker> speller = SpellChecker::forVariant(variant);
    int words = 0;
    int known = 0;
    for (const TextRange &range : wordRanges(sentence, variant.code)) {
        const icu::UnicodeString word = sentence.tempSubString(range.start, range.length);
        bool hasDigit = false;
        for (int32_t i = 0; i < word.length() && !hasDigit; i = word.moveIndex32(i, 1))
            hasDigit = u_isdigit(word.char32At(i));
        if (hasDigit)
            continue;
        const std::string spelled = utf8(word);
        ++words;
        if (std::find(dictionary.begin(), dictionary.end(), spelled) != dictionary.end() || speller->isCorrect(spelled))
            ++known;
    }
    return words > 0 && 2 * known >= words;
}

// The variant to rewrite sentence in: the language CLD2 tells for it, hinted with the requested
// one (the requested variant for that language); where the sentence is too short for CLD2 to
// tell, the requested variant when it knows most of the words. nullptr when the language stays
// unknown or has no installed dictionary.
const LanguageVariant *sentenceVariant(const icu::UnicodeString &sentence, const LanguageVariant *requested,
                                       const std::vector<std::string> &dictionary) {
    const LanguageGuess guess = guessLanguages(utf8(sentence), requested ? languageOf(requested->code) : std::string());
    if (!guess.reliable)
        return requested && knowsMostWords(sentence, *requested, dictionary) ? requested : nullptr;
    if (requested && languageOf(requested->code) == guess.codes.front())
        return requested;
    return checkerVariantOf(guess.codes.front());
}

struct SentenceRewrite {
    icu::UnicodeString text;
    int32_t changed = 0;  // UTF-16 units of the sentence that were replaced
};

// The checker's first replacement applied at each match of sentence that has one; nothing when
// none has.
std::optional<SentenceRewrite> correctedSentence(const icu::UnicodeString &sentence, const LanguageVariant &variant,
                                                 const std::vector<std::string> &dictionary) {
    CheckRequest check;
    check.text = sentence;
    check.language.language = variant.code;
    check.dictionary = dictionary;
    const std::optional<CheckResult> checked = checkText(check);
    if (!checked)
        return std::nullopt;
    SentenceRewrite rewrite;
    int32_t copied = 0;
    for (const CheckMatch &match : checked->matches) {
        if (match.replacements.empty() || !match.certain || match.offset < copied)
            continue;
        rewrite.text.append(sentence, copied, match.offset - copied);
        rewrite.text.append(icu::UnicodeString::fromUTF8(match.replacements.front()));
        copied = match.offset + match.length;
        rewrite.changed += match.length;
    }
    if (copied == 0)
        return std::nullopt;
    rewrite.text.append(sentence, copied, sentence.length() - copied);
    return rewrite;
}
}  // namespace

Rewrites rewriteInOwnLanguages(const RewriteRequest &request) {
    const icu::UnicodeString &text = request.text;
    const LanguageVariant *requested = requestedVariant(request.language);
    icu::UnicodeString corrected;
    icu::UnicodeString formal;
    bool anyCorrected = false;
    bool anyFormal = false;
    int32_t changed = 0;
    int32_t copied = 0;
    for (const TextRange &range : sentenceRanges(text, requested ? requested->code : "en-US")) {
        const icu::UnicodeString between = text.tempSubString(copied, range.start - copied);
        corrected.append(between);
        formal.append(between);
        copied = range.end();
        icu::UnicodeString sentence = text.tempSubString(range.start, range.length);
        const LanguageVariant *variant = sentenceVariant(sentence, requested, request.dictionary);
        if (!variant) {
            corrected.append(sentence);
            formal.append(sentence);
            continue;
        }
        if (std::optional<SentenceRewrite> rewrite = correctedSentence(sentence, *variant, request.dictionary)) {
            sentence = rewrite->text;
            changed += rewrite->changed;
            anyCorrected = true;
        }
        corrected.append(sentence);
        const std::optional<icu::UnicodeString> written =
            languageOf(variant->code) == "en" ? withContractionsWrittenOut(sentence) : std::nullopt;
        anyFormal = anyFormal || written.has_value();
        formal.append(written.value_or(sentence));
    }
    const icu::UnicodeString rest = text.tempSubString(copied);
    corrected.append(rest);
    formal.append(rest);

    Rewrites rewrites;
    if (anyCorrected) {
        const int similarity = text.isEmpty() ? 100 : int(100 - (100LL * changed) / text.length());
        rewrites.corrected = Rewrite{corrected, std::max(similarity, 0)};
    }
    if (anyFormal)
        rewrites.formal = formal;
    return rewrites;
}

}  // namespace LocalBackend
