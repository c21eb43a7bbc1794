#pragma once

#include "OVCore/ParaphrasingLanguage.h"
#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <cstddef>

namespace OVCore {

// A rephrasing mode. Its raw value is what the engine's multi-sentence rephrasing receives;
// its case name is what the paraphrasing core receives.
class MultiSentenceParaphrasingMode : public Platform::RawValueEnumeration<MultiSentenceParaphrasingMode> {
public:
    enum Case {
        standard,
        fluency,
        formal,
        simple,
        creative,
        expand,
        shorten,
        academic,
        natural,
        undefined,
        custom,
    };
    static constexpr std::size_t caseCount = custom + 1;
    static constexpr const char *typeName = "MultiSentenceParaphrasingMode";

    constexpr MultiSentenceParaphrasingMode(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "PPHR_STANDARD", ..., "PPHR_SIMPLIFY" for simple, "undefined", "CUSTOM".
    static QStringView rawValueOf(Case value);
    // "standard", ..., "simple", "undefined", "custom".
    QString caseName() const;

    // The modes that may be requested for `language` under a plan; none for none.
    static QList<MultiSentenceParaphrasingMode> supportedModes(ParaphrasingLanguage language, bool isPremium);

    friend constexpr bool operator==(MultiSentenceParaphrasingMode, MultiSentenceParaphrasingMode) = default;

private:
    Case m_case;
};

}  // namespace OVCore

// Coded as its raw value; any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<OVCore::MultiSentenceParaphrasingMode>
    : Platform::RawValueJsonCoding<OVCore::MultiSentenceParaphrasingMode> {};
