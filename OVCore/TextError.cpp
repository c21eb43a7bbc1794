#include "OVCore/TextError.h"

#include "OVCore/impl/Coding.h"
#include "OVCore/impl/DumpText.h"

#include <algorithm>

namespace OVCore {

using namespace detail;
using Platform::JsonReader;

std::optional<QString> TextError::title() const {
    if (!shortDescription.isEmpty())
        return shortDescription;
    if (rule.category && !rule.category->name.isEmpty())
        return rule.category->name;
    return std::nullopt;
}

std::optional<QString> TextError::message() const {
    if (!description.isEmpty())
        return description;
    if (!contextPhrase.isEmpty())
        return contextPhrase;
    return std::nullopt;
}

bool TextError::isRecommendation() const {
    return rule.issueType == u"RECOMMENDATION" || rule.issueType == u"PHRASAL_RECOMMENDATION";
}

bool operator==(const TextError &lhs, const TextError &rhs) {
    return lhs.id == rhs.id && lhs.start == rhs.start && lhs.length == rhs.length &&
           lhs.originalPhrase == rhs.originalPhrase &&
           std::equal(lhs.fixes.cbegin(), lhs.fixes.cend(), rhs.fixes.cbegin(), rhs.fixes.cend(),
                      [](const CoreReplacementProposal &left, const CoreReplacementProposal &right) {
                          return left.value == right.value;
                      });
}

QString TextError::dumpText(int indent) const {
    const QString prefix = indentation(indent);
    const auto line = [&](const char *label, const QString &value) {
        return prefix + QLatin1StringView(label) + value + u'\n';
    };
    QString text = line("ID: ", id);
    text += line("originalPhrase: ", originalPhrase);
    text += line("range: ", QStringLiteral("%1 to %2 -> %3").arg(start).arg(end).arg(range().description()));
    text += line("isPicky: ", dumped(isPicky));
    text += line("isSpellingError: ", dumped(isSpellingError));
    text += line("isPunctuationError: ", dumped(isPunctuationError));
    text += line("isStyleError: ", dumped(isStyleError));
    text += line("isCustomError: ", dumped(isCustomError));
    text += line("isParagraphLevelCheck: ", dumped(isParagraphLevelCheck));
    text += prefix + QStringLiteral("rule:\n") + rule.dumpText(indent + 1) + u'\n';
    text += line("contextForSureMatch: ", QString::number(contextForSureMatch));
    text += line("language: ", language.description());
    text += line("description: ", description);
    text += line("shortDescription: ", shortDescription);
    text += line("originalPhrase: ", originalPhrase);
    text += line("contextPhrase: ", contextPhrase);
    text += line("longContextPhrase: ", longContextPhrase);
    text += prefix + QStringLiteral("fixes: \n");
    QStringList fixLines;
    for (const CoreReplacementProposal &fix : fixes)
        fixLines << fix.dumpText(indent + 1);
    return text + fixLines.join(u'\n');
}

void to_json(nlohmann::json &json, const TextError &error) {
    json = {
        {"id", encoded(error.id)},
        {"isParagraphLevelCheck", error.isParagraphLevelCheck},
        {"rule", error.rule},
        {"isCustomError", error.isCustomError},
        {"isSpellingError", error.isSpellingError},
        {"isStyleError", error.isStyleError},
        {"isPunctuationError", error.isPunctuationError},
        {"isPicky", error.isPicky},
        {"contextForSureMatch", error.contextForSureMatch},
        {"language", error.language},
        {"description", encoded(error.description)},
        {"shortDescription", encoded(error.shortDescription)},
        {"start", error.start},
        {"end", error.end},
        {"length", error.length},
        {"originalPhrase", encoded(error.originalPhrase)},
        {"contextPhrase", encoded(error.contextPhrase)},
        {"longContextPhrase", encoded(error.longContextPhrase)},
        {"fixes", encoded(error.fixes)},
    };
}

void decode(const JsonReader &reader, TextError &error) {
    reader.object();
    error.id = member<QString>(reader, QStringLiteral("id"));
    error.isParagraphLevelCheck = member<bool>(reader, QStringLiteral("isParagraphLevelCheck"));
    error.rule = member<CheckerRule>(reader, QStringLiteral("rule"));
    error.isCustomError = member<bool>(reader, QStringLiteral("isCustomError"));
    error.isSpellingError = member<bool>(reader, QStringLiteral("isSpellingError"));
    error.isStyleError = member<bool>(reader, QStringLiteral("isStyleError"));
    error.isPunctuationError = member<bool>(reader, QStringLiteral("isPunctuationError"));
    error.isPicky = member<bool>(reader, QStringLiteral("isPicky"));
    error.contextForSureMatch = member<std::int64_t>(reader, QStringLiteral("contextForSureMatch"));
    error.language = member<LanguageInfo>(reader, QStringLiteral("language"));
    error.description = member<QString>(reader, QStringLiteral("description"));
    error.shortDescription = member<QString>(reader, QStringLiteral("shortDescription"));
    error.start = member<std::int64_t>(reader, QStringLiteral("start"));
    error.end = member<std::int64_t>(reader, QStringLiteral("end"));
    error.length = member<std::int64_t>(reader, QStringLiteral("length"));
    error.originalPhrase = member<QString>(reader, QStringLiteral("originalPhrase"));
    error.contextPhrase = member<QString>(reader, QStringLiteral("contextPhrase"));
    error.longContextPhrase = member<QString>(reader, QStringLiteral("longContextPhrase"));
    error.fixes = member<QList<CoreReplacementProposal>>(reader, QStringLiteral("fixes"));
}

}  // namespace OVCore
