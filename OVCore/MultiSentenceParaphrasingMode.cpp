#include "OVCore/MultiSentenceParaphrasingMode.h"

#include "Platform/ValueCoding/RawValueCoding.h"

#include <array>

namespace OVCore {

namespace {
// In the order of the cases.
constexpr std::array<QStringView, MultiSentenceParaphrasingMode::caseCount> rawValues{
    u"PPHR_STANDARD", u"PPHR_FLUENCY",  u"PPHR_FORMAL",  u"PPHR_SIMPLIFY", u"PPHR_CREATIVE", u"PPHR_EXPAND",
    u"PPHR_SHORTEN",  u"PPHR_ACADEMIC", u"PPHR_NATURAL", u"undefined",     u"CUSTOM",
};
constexpr std::array<QStringView, MultiSentenceParaphrasingMode::caseCount> caseNames{
    u"standard", u"fluency",  u"formal",  u"simple",    u"creative", u"expand",
    u"shorten",  u"academic", u"natural", u"undefined", u"custom",
};
}  // namespace

QStringView MultiSentenceParaphrasingMode::rawValueOf(Case value) { return rawValues[value]; }

QString MultiSentenceParaphrasingMode::caseName() const { return caseNames[m_case].toString(); }

QList<MultiSentenceParaphrasingMode> MultiSentenceParaphrasingMode::supportedModes(ParaphrasingLanguage language,
                                                                                   bool isPremium) {
    using Language = ParaphrasingLanguage;
    switch (language.value()) {
    case Language::none:
        return {};
    case Language::en:
        return isPremium ? allCases() : QList<MultiSentenceParaphrasingMode>{standard, fluency, natural};
    case Language::de:
    case Language::fr:
    case Language::nl:
    case Language::pt:
    case Language::es:
        if (isPremium)
            return {expand, standard, formal, academic, simple, creative, shorten, custom, natural};
        break;
    default:
        break;
    }
    return {standard};
}

}  // namespace OVCore

template struct Platform::RawValueJsonCoding<OVCore::MultiSentenceParaphrasingMode>;
