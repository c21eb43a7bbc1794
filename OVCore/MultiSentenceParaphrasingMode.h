#pragma once

#include "OVCore/ParaphrasingLanguage.h"
#include "Platform/Utilities/RawValueEnumeration.h"

#include <QList>
#include <QStringView>

#include <cstddef>

namespace OVCore {

// A mode of the engine's multi-sentence rephrasing; its raw value is what the engine receives.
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
