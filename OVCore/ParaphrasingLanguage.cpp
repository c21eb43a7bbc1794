#include "OVCore/ParaphrasingLanguage.h"

#include "Platform/ValueCoding/RawValueCoding.h"

#include <array>

namespace OVCore {

namespace {
struct Entry {
    QStringView caseName;
    QStringView rawValue;
};

// In the order of the cases.
constexpr std::array<Entry, ParaphrasingLanguage::caseCount> entries{{
    {u"none", u""},         {u"de", u"German"},     {u"en", u"English"},   {u"fr", u"French"},    {u"nl", u"Dutch"},
    {u"pt", u"Portuguese"}, {u"es", u"Spanish"},    {u"zh", u"Chinese"},   {u"da", u"Danish"},    {u"it", u"Italian"},
    {u"jp", u"Japanese"},   {u"pl", u"Polish"},     {u"ru", u"Russian"},   {u"sv", u"Swedish"},   {u"uk", u"Ukrainian"},
    {u"ar", u"Arabic"},     {u"ca", u"Catalan"},    {u"gl", u"Galician"},  {u"af", u"Africaans"}, {u"hi", u"Hindi"},
    {u"id", u"Indonesian"}, {u"ms", u"Malay"},      {u"no", u"Norwegian"}, {u"ro", u"Romanian"},  {u"tl", u"Tagalog"},
    {u"tr", u"Turkish"},    {u"vi", u"Vietnamese"},
}};
}  // namespace

QStringView ParaphrasingLanguage::rawValueOf(Case value) { return entries[value].rawValue; }

QString ParaphrasingLanguage::caseName() const { return entries[m_case].caseName.toString(); }

}  // namespace OVCore

template struct Platform::RawValueJsonCoding<OVCore::ParaphrasingLanguage>;
