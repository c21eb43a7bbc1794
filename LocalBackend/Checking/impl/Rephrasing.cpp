#include "LocalBackend/Checking/impl/Rephrasing.h"

#include <QHash>
#include <QRegularExpression>
#include <QString>

#include <algorithm>

namespace LocalBackend {

std::optional<Rewrite> rewriteSentence(const icu::UnicodeString &sentence, const CheckResult &checked) {
    icu::UnicodeString text;
    int32_t copied = 0;
    int32_t changed = 0;
    for (const CheckMatch &match : checked.matches) {
        if (match.replacements.empty() || !match.certain || match.offset < copied)
            continue;
        text.append(sentence, copied, match.offset - copied);
        text.append(icu::UnicodeString::fromUTF8(match.replacements.front()));
        copied = match.offset + match.length;
        changed += match.length;
    }
    if (copied == 0)
        return std::nullopt;
    text.append(sentence, copied, sentence.length() - copied);
    const int similarity = sentence.isEmpty() ? 100 : int(100 - (100LL * changed) / sentence.length());
    return Rewrite{text, std::max(similarity, 0)};
}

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
}  // namespace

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

}  // namespace LocalBackend
