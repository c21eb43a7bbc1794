#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace Orthova {

// A value of the user's mother-tongue setting. Its raw value is the code; Japanese is "jp".
// A missing or unknown stored value reads as none.
class SupportedLanguage : public Platform::RawValueEnumeration<SupportedLanguage> {
public:
    enum Case {
        none,
        ar,
        ca,
        zh,
        da,
        de,
        en,
        fr,
        gl,
        it,
        jp,
        nl,
        pl,
        pt,
        ru,
        es,
        sv,
        uk
    };
    static constexpr std::size_t caseCount = uk + 1;
    static constexpr const char *typeName = "SupportedLanguage";

    constexpr SupportedLanguage(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "none", "de", "jp", ...
    static QStringView rawValueOf(Case value);
    // "German", "Japanese", ...; empty for none.
    QString englishName() const;
    QString description() const { return englishName(); }
    // The language's name in the current locale ("Deutsch" under German); the English name
    // where the locale has none.
    QString localizedName() const;

    friend constexpr bool operator==(SupportedLanguage, SupportedLanguage) = default;

private:
    Case m_case;
};

}  // namespace Orthova

// Coded as its raw value; decoding any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<Orthova::SupportedLanguage> : Platform::RawValueJsonCoding<Orthova::SupportedLanguage> {
};
