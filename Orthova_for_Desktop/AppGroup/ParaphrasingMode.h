#pragma once

#include "OVCore/ParaphrasingLanguage.h"
#include "Orthova_for_Desktop/Assets/ImageResource.h"
#include "Orthova_for_Desktop/Assets/ImageSymbols.h"
#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"
#include "Orthova_for_Desktop/Texts/LocalizedText.h"

#include <QHash>
#include <QHashFunctions>
#include <QList>
#include <QString>

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>

// Header-only: the settings store builds modes without linking the engine, so nothing here
// calls into the engine library (the language sets are bit flags of its case values).

namespace Orthova {

// One way of rewriting a sentence, with the languages it may be used in. Two modes are the
// same mode when their identifiers are equal, whatever their language sets.
struct ParaphrasingMode {
    using Language = OVCore::ParaphrasingLanguage;

    // In which languages the mode may be used: every language, or a set for every account
    // and a set for premium accounts (a language may stand in both).
    class SupportedLanguages {
    public:
        static SupportedLanguages all() { return {}; }
        static SupportedLanguages languages(std::initializer_list<Language::Case> nonPremium,
                                            std::initializer_list<Language::Case> premium) {
            SupportedLanguages result;
            result.m_isAll = false;
            result.m_nonPremium = flags(nonPremium);
            result.m_premium = flags(premium);
            return result;
        }

        bool isAll() const { return m_isAll; }
        bool inNonPremium(Language language) const { return !m_isAll && (m_nonPremium & bit(language.value())); }
        bool inPremium(Language language) const { return !m_isAll && (m_premium & bit(language.value())); }
        // Every language for all, else a language of either set.
        bool accepts(Language language) const { return m_isAll || inNonPremium(language) || inPremium(language); }
        // Only the premium set holds it.
        bool requiresPremium(Language language) const { return inPremium(language) && !inNonPremium(language); }

        bool operator==(const SupportedLanguages &) const = default;

    private:
        static constexpr std::uint64_t bit(Language::Case value) { return std::uint64_t(1) << unsigned(value); }
        static std::uint64_t flags(std::initializer_list<Language::Case> cases) {
            std::uint64_t result = 0;
            for (const Language::Case value : cases)
                result |= bit(value);
            return result;
        }
        static_assert(Language::caseCount <= 64);

        bool m_isAll = true;
        std::uint64_t m_nonPremium = 0;
        std::uint64_t m_premium = 0;
    };

    QString id;
    SupportedLanguages supportedLanguages = SupportedLanguages::all();

    // The ten shared modes.
    static ParaphrasingMode all() { return {QStringLiteral("all"), SupportedLanguages::all()}; }
    static ParaphrasingMode general() { return {QStringLiteral("general"), SupportedLanguages::all()}; }
    static ParaphrasingMode formality() { return {QStringLiteral("formality"), premiumSix()}; }
    static ParaphrasingMode simplicity() { return {QStringLiteral("simplicity"), premiumSix()}; }
    static ParaphrasingMode paraphrase() {
        return {QStringLiteral("paraphrase"), SupportedLanguages::languages({Language::en}, {Language::en})};
    }
    static ParaphrasingMode natural() { return {QStringLiteral("natural"), SupportedLanguages::all()}; }
    static ParaphrasingMode shortened() { return {QStringLiteral("shortened"), premiumSix()}; }
    static ParaphrasingMode creative() { return {QStringLiteral("creative"), premiumSix()}; }
    static ParaphrasingMode expanded() { return {QStringLiteral("expanded"), premiumSix()}; }
    static ParaphrasingMode academic() { return {QStringLiteral("academic"), premiumSix()}; }

    // The modes a user can pick, in this order: all, general, formality, simplicity.
    static const QList<ParaphrasingMode> &allCases() {
        static const QList<ParaphrasingMode> modes{all(), general(), formality(), simplicity()};
        return modes;
    }

    // The first of allCases with this identifier; nothing for any other text.
    static std::optional<ParaphrasingMode> fromRawValue(const QString &rawValue) {
        for (const ParaphrasingMode &mode : allCases())
            if (mode.id == rawValue)
                return mode;
        return std::nullopt;
    }

    // What the identifier alone decides; an identifier outside the ten takes the last row.
    QString title() const {
        const Row &row = rowOf(id);
        return row.title ? row.title() : QString();
    }
    ImageResource icon() const { return rowOf(id).icon(); }
    int sortOrder() const { return rowOf(id).sortOrder; }
    int strength() const { return rowOf(id).strength; }
    QString apiValue() const { return QString::fromLatin1(rowOf(id).apiValue); }

    friend bool operator==(const ParaphrasingMode &a, const ParaphrasingMode &b) { return a.id == b.id; }

private:
    struct Row {
        const char *id;
        const QString &(*title)();
        const ImageResource &(*icon)();
        int sortOrder;
        int strength;
        const char *apiValue;
    };

    static SupportedLanguages premiumSix() {
        return SupportedLanguages::languages(
            {}, {Language::en, Language::de, Language::nl, Language::fr, Language::es, Language::pt});
    }

    static const Row &rowOf(const QString &id) {
        static const std::array<Row, 11> rows{{
            {"all", &LocalizedText::ErrorCardRephrasingLabelAll, &Images::iconParaphrase, 0, -1, "UNDEFINED"},
            {"general", &LocalizedText::ErrorCardRephrasingLabelGeneral, &Images::pphrModeStandard, 10, 2, "STANDARD"},
            {"paraphrase", &LocalizedText::ErrorCardRephrasingLabelFluent, &Images::pphrModeFluency, 20, 0, "FLUENCY"},
            {"natural", &LocalizedText::ErrorCardRephrasingLabelNatural, &Images::pphrModeHumanizer, 21, 12, "NATURAL"},
            {"formality", &LocalizedText::ErrorCardRephrasingLabelFormal, &Images::pphrModeFormal, 30, 9, "FORMAL"},
            {"shortened", &LocalizedText::ErrorCardRephrasingLabelShort, &Images::pphrModeShorten, 40, 7, "SHORTEN"},
            {"simplicity", &LocalizedText::ErrorCardRephrasingLabelSimple, &Images::pphrModeSimple, 50, 10, "SIMPLE"},
            {"creative", &LocalizedText::ErrorCardRephrasingLabelCreative, &Images::pphrModeCreative, 60, 6,
             "CREATIVE"},
            {"expanded", &LocalizedText::ErrorCardRephrasingLabelExpanded, &Images::pphrModeExpand, 70, 8, "EXPANDED"},
            {"academic", &LocalizedText::ErrorCardRephrasingLabelAcademic, &Images::pphrModeAcademic, 80, 99,
             "ACADEMIC"},
            {"", nullptr, &Images::iconParaphrase, 99999, 2, "STANDARD"},
        }};
        for (std::size_t index = 0; index + 1 < rows.size(); ++index)
            if (id == QLatin1StringView(rows[index].id))
                return rows[index];
        return rows.back();
    }
};

inline std::size_t qHash(const ParaphrasingMode &mode, std::size_t seed = 0) noexcept { return qHash(mode.id, seed); }

// The paraphrasing language of a variant: the code's first "-" piece compared with the case
// names of eighteen languages ("ja-JP" gives none: Japanese is "jp" there).
inline std::optional<OVCore::ParaphrasingLanguage> paraphrasingLanguage(SupportedLanguageVariant variant) {
    using Language = OVCore::ParaphrasingLanguage;
    struct Entry {
        const char *name;
        Language::Case value;
    };
    static constexpr std::array<Entry, 18> languages{{
        {"none", Language::none},
        {"ar", Language::ar},
        {"ca", Language::ca},
        {"zh", Language::zh},
        {"da", Language::da},
        {"de", Language::de},
        {"en", Language::en},
        {"fr", Language::fr},
        {"gl", Language::gl},
        {"it", Language::it},
        {"jp", Language::jp},
        {"nl", Language::nl},
        {"pl", Language::pl},
        {"pt", Language::pt},
        {"ru", Language::ru},
        {"es", Language::es},
        {"sv", Language::sv},
        {"uk", Language::uk},
    }};
    const QStringList pieces = variant.rawValue().split(QLatin1Char('-'), Qt::SkipEmptyParts);
    const QString key = pieces.isEmpty() ? QString() : pieces.first();
    for (const Entry &entry : languages)
        if (key == QLatin1StringView(entry.name))
            return Language(entry.value);
    return std::nullopt;
}

// Whether a goes before b: by position in usage when both are there, a used mode before an
// unused one, else (or with an empty table) by sortOrder.
inline bool paraphrasingModeOrder(const ParaphrasingMode &a, const ParaphrasingMode &b,
                                  const QHash<ParaphrasingMode, int> &usage) {
    const auto first = usage.constFind(a);
    const auto second = usage.constFind(b);
    const bool hasFirst = first != usage.constEnd();
    const bool hasSecond = second != usage.constEnd();
    if (hasFirst && hasSecond)
        return *first < *second;
    if (hasFirst != hasSecond)
        return hasFirst;
    return a.sortOrder() < b.sortOrder();
}

// The modes to store after mode is chosen: nothing with fewer than visibleCount modes or for a
// mode already among the first visibleCount; one further back moves to the last visible place;
// one not among them leaves the order as it is.
inline std::optional<QList<ParaphrasingMode>> promotedParaphrasingModes(QList<ParaphrasingMode> modes,
                                                                        const ParaphrasingMode &mode,
                                                                        qsizetype visibleCount) {
    if (modes.size() < visibleCount)
        return std::nullopt;
    const qsizetype position = modes.indexOf(mode);
    if (position >= 0 && position < visibleCount)
        return std::nullopt;
    if (position >= visibleCount)
        modes.move(position, visibleCount - 1);
    return modes;
}

}  // namespace Orthova

template <>
struct std::hash<Orthova::ParaphrasingMode> {
    std::size_t operator()(const Orthova::ParaphrasingMode &mode) const noexcept { return qHash(mode); }
};
