#include "Orthova_for_Desktop/Languages/SupportedLanguage.h"

#include "Platform/Utilities/RawValueCoding.h"

#include <QLocale>

#include <unicode/locid.h>
#include <unicode/unistr.h>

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
    const icu::Locale language(rawValue().toUtf8().constData());
    const icu::Locale current(QLocale().name().toUtf8().constData());
    icu::UnicodeString name;
    language.getDisplayName(current, name);
    const QString result = QString::fromUtf16(reinterpret_cast<const char16_t *>(name.getBuffer()), name.length());
    // ICU answers with the code itself when it knows no name.
    if (result.isEmpty() || result.compare(rawValue(), Qt::CaseInsensitive) == 0)
        return englishName();
    return result;
}

}  // namespace Orthova

template struct Platform::RawValueJsonCoding<Orthova::SupportedLanguage>;
