#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <cstddef>

namespace OVCore {

// A language of the engine's rephrasing. Its raw value is the English name ("Africaans" for
// af, empty for none); its case name is the short code that other parts send or show ("jp"
// for Japanese).
class ParaphrasingLanguage : public Platform::RawValueEnumeration<ParaphrasingLanguage> {
public:
    enum Case {
        none,
        de,
        en,
        fr,
        nl,
        pt,
        es,
        zh,
        da,
        it,
        jp,
        pl,
        ru,
        sv,
        uk,
        ar,
        ca,
        gl,
        af,
        hi,
        id,
        ms,
        no,
        ro,
        tl,
        tr,
        vi,
    };
    static constexpr std::size_t caseCount = vi + 1;
    static constexpr const char *typeName = "ParaphrasingLanguage";

    constexpr ParaphrasingLanguage(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "", "German", "English", ...
    static QStringView rawValueOf(Case value);
    // "none", "de", "jp", ...
    QString caseName() const;

    friend constexpr bool operator==(ParaphrasingLanguage, ParaphrasingLanguage) = default;

private:
    Case m_case;
};

}  // namespace OVCore

// Coded as its raw value; any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<OVCore::ParaphrasingLanguage>
    : Platform::RawValueJsonCoding<OVCore::ParaphrasingLanguage> {};
