#pragma once

#include "OVCore/CheckerRule.h"
#include "OVCore/CoreReplacementProposal.h"
#include "OVCore/LanguageInfo.h"
#include "OVCore/impl/WireCoding.h"
#include "Platform/Accessibility/TextRange.h"

#include <QList>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

namespace OVCore {

// One match the engine found: a span of the checked text (offsets in UTF-16 code units), the
// rule that fired, flags, the phrases around the span and the proposed replacements. The
// fields are in the order of the memberwise initializer.
struct TextError {
    QString id;
    bool isParagraphLevelCheck = false;
    CheckerRule rule;
    bool isCustomError = false;
    bool isSpellingError = false;
    bool isStyleError = false;
    bool isPunctuationError = false;
    bool isPicky = false;
    std::int64_t contextForSureMatch = 0;
    LanguageInfo language;
    // The message of the match; may be empty.
    QString description;
    // The title of the match; may be empty.
    QString shortDescription;
    std::int64_t start = 0;
    std::int64_t end = 0;
    std::int64_t length = 0;
    QString originalPhrase;
    QString contextPhrase;
    QString longContextPhrase;
    QList<CoreReplacementProposal> fixes;

    // The short description, else the category's name; nothing when both are empty.
    std::optional<QString> title() const;
    // The description, else the context phrase; nothing when both are empty.
    std::optional<QString> message() const;
    // {start, length}.
    Platform::TextRange range() const { return {start, length}; }
    // Whether the rule's issue type is "RECOMMENDATION" or "PHRASAL_RECOMMENDATION".
    bool isRecommendation() const;

    // The same span, text and replacement values (in order); nothing else takes part.
    friend bool operator==(const TextError &lhs, const TextError &rhs);

    // A multi-line text of the match for diagnostics, ending with its replacements' lines.
    QString dumpText(int indent) const;
};

// All 19 keys are required and written.
void to_json(nlohmann::json &json, const TextError &error);
void decode(const Platform::JsonReader &reader, TextError &error);

}  // namespace OVCore
