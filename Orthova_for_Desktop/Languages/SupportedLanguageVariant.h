#pragma once

#include "Orthova_for_Desktop/Languages/TranslationLanguage.h"
#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QImage>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringView>

#include <cstddef>
#include <optional>

namespace Orthova {

// A language variant that the checker checks. The raw value is a BCP 47 style code ("de-AT",
// "ca-ES-valencia"); the case name is that code in lower case with "_" for "-". The first
// case of English, German, Portuguese and Catalan is that language's default.
class SupportedLanguageVariant : public Platform::RawValueEnumeration<SupportedLanguageVariant> {
public:
    enum Case {
        ar,
        ast_es,
        be_by,
        br_fr,
        ca_es,
        ca_es_valencia,
        da_dk,
        de_de,
        de_at,
        de_ch,
        el_gr,
        en_us,
        en_au,
        en_ca,
        en_gb,
        en_nz,
        en_za,
        eo,
        es,
        fa,
        fr,
        ga_ie,
        gl_es,
        it,
        ja_jp,
        km_kh,
        nl,
        no,
        pl_pl,
        pt_br,
        pt_pt,
        pt_ao,
        ro_ro,
        ru_ru,
        sk_sk,
        sl_si,
        sv,
        ta_in,
        tl_ph,
        uk_ua,
        zh_cn,
    };
    static constexpr std::size_t caseCount = zh_cn + 1;
    static constexpr const char *typeName = "SupportedLanguageVariant";

    constexpr SupportedLanguageVariant(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    static QStringView rawValueOf(Case value);

    // The name in the user's language, e.g. "German (Austria)".
    QString localizedName() const;
    QString description() const { return localizedName(); }
    // localizedName() up to its first " (": "German".
    QString languageName() const;
    // The code before the first "-": "ca" for ca-ES-valencia.
    QString languageCode() const;
    // The second part of the code, upper-cased: "ES" for ca-ES-valencia; empty for "eo".
    QString regionCode() const;
    // The first translation language with the same language code.
    std::optional<TranslationLanguage> translationLanguage() const;
    // The variant's flag (the "not_found" image where it has none) drawn at size; a null image
    // when no image can be drawn.
    QImage flagImage(const QSize &size) const;

    // Tolerant parsing: en_us, EN-us and en-US all give en_us. Logs and gives nothing when the
    // code, normalised, names no variant; a bare language such as "de" names none.
    static std::optional<SupportedLanguageVariant> fromVariantCode(const QString &variantCode);
    // The first variant whose code begins with the given one, ignoring case: "en" gives en_us.
    // Logs and gives nothing when none does.
    static std::optional<SupportedLanguageVariant> closestTo(const QString &code);

    // The language picker's nine groups; each variant is in exactly one.
    static const QList<QList<SupportedLanguageVariant>> &menuGroups();

    friend constexpr bool operator==(SupportedLanguageVariant, SupportedLanguageVariant) = default;

private:
    Case m_case;
};

}  // namespace Orthova

// Coded as its raw value; decoding any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<Orthova::SupportedLanguageVariant>
    : Platform::RawValueJsonCoding<Orthova::SupportedLanguageVariant> {};
