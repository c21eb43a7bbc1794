#pragma once

#include <QHashFunctions>
#include <QList>
#include <QString>
#include <QStringView>

#include <nlohmann/json_fwd.hpp>

#include <cstddef>
#include <functional>
#include <optional>

// A value of the user's mother-tongue setting. Its raw value is the code; Japanese is "jp".
// A missing or unknown stored value reads as none.
class SupportedLanguage {
public:
    enum Case { none, ar, ca, zh, da, de, en, fr, gl, it, jp, nl, pl, pt, ru, es, sv, uk };
    static constexpr std::size_t caseCount = uk + 1;

    constexpr SupportedLanguage(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "none", "de", "jp", ...
    QString rawValue() const;
    // "German", "Japanese", ...; empty for none.
    QString englishName() const;
    QString description() const { return englishName(); }
    // The language's name in the current locale ("Deutsch" under German); the English name
    // where the locale has none.
    QString localizedName() const;

    // Nothing unless rawValue is one of the codes exactly.
    static std::optional<SupportedLanguage> fromRawValue(QStringView rawValue);
    static const QList<SupportedLanguage> &allCases();

    friend constexpr bool operator==(SupportedLanguage, SupportedLanguage) = default;

private:
    Case m_case;
};

// Hashed by raw value.
inline std::size_t qHash(SupportedLanguage language, std::size_t seed = 0) noexcept {
    return qHash(language.rawValue(), seed);
}

template <>
struct std::hash<SupportedLanguage> {
    std::size_t operator()(SupportedLanguage language) const noexcept { return qHash(language); }
};

// Coded as its raw value; decoding any other text throws DecodingError (data corrupted).
template <>
struct nlohmann::adl_serializer<SupportedLanguage> {
    static SupportedLanguage from_json(const nlohmann::json &json);
    static void to_json(nlohmann::json &json, SupportedLanguage language);
};
