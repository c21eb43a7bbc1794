#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QColor>
#include <QString>
#include <QStringView>

#include <cstddef>

namespace OVCore {
struct TextError;
}

namespace Orthova {

// The kind of a checking issue, with the accent colour its underline and card use.
class RuleType : public Platform::RawValueEnumeration<RuleType> {
public:
    enum Case {
        spelling,
        style,
        punctuation,
        grammar,
        picky,
        paraphrase,
        recommendation
    };
    static constexpr std::size_t caseCount = recommendation + 1;
    static constexpr const char *typeName = "RuleType";

    constexpr RuleType(Case value) : m_case(value) {}
    // The kind of an engine match; never picky or paraphrase.
    explicit RuleType(const OVCore::TextError &coreProposal);

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    // The asset catalogue's name of the accent colour, e.g. "color-accent1-default".
    QString colorName() const;
    // That colour in the current appearance.
    QColor color() const;

    friend constexpr bool operator==(RuleType, RuleType) = default;

private:
    Case m_case;
};

// Whether the card may offer to add the match's word to the user's dictionary: only for a
// spelling match that is not picky, and not while a local or other server checks.
bool canAddToDictionary(const OVCore::TextError &coreProposal);

}  // namespace Orthova

// Coded as its raw value; decoding any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<Orthova::RuleType> : Platform::RawValueJsonCoding<Orthova::RuleType> {};
