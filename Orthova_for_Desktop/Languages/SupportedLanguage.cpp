#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"

#include "Orthova_for_Desktop/Languages/LanguageDisplayName.h"
#include "Platform/ValueCoding/RawValueCoding.h"

#include <QLocale>

#include <array>

namespace Orthova {

using namespace Platform;

namespace {
struct LanguageEntry {
    QStringView code;
    QStringView englishName;
};

constexpr std::array<LanguageEntry, SupportedLanguage::caseCount> languageEntries{{
    {u"none", u""},
    {u"ar", u"Arabic"},
    {u"ca", u"Catalan"},
    {u"zh", u"Chinese"},
    {u"da", u"Danish"},
    {u"de", u"German"},
    {u"en", u"English"},
    {u"fr", u"French"},
    {u"gl", u"Galician"},
    {u"it", u"Italian"},
    {u"jp", u"Japanese"},
    {u"nl", u"Dutch"},
    {u"pl", u"Polish"},
    {u"pt", u"Portuguese"},
    {u"ru", u"Russian"},
    {u"es", u"Spanish"},
    {u"sv", u"Swedish"},
    {u"uk", u"Ukrainian"},
}};
}  // namespace

QStringView SupportedLanguage::rawValueOf(Case value) { return languageEntries[value].code; }

QString SupportedLanguage::englishName() const { return languageEntries[m_case].englishName.toString(); }

QString SupportedLanguage::localizedName() const {
    return languageDisplayName(rawValue(), QLocale().name()).value_or(englishName());
}

}  // namespace Orthova

template struct Platform::RawValueJsonCoding<Orthova::SupportedLanguage>;
