#pragma once

#include "Platform/ValueCoding/RawValueEnumeration.h"

#include <QString>
#include <QStringView>

#include <array>
#include <cstddef>

namespace Orthova {

// A language that the checking engine translates into or from. Its raw value is the
// English name, its code what the translation service is sent. There is no JSON form:
// callers send the code or the name, as their requests need.
class TranslationLanguage : public Platform::RawValueEnumeration<TranslationLanguage> {
public:
    // In the order in which pickers list them and lookups walk them.
    enum Case {
        de,
        fr,
        es,
        en,
        pt,
        nl,
        af,
        ar,
        as,
        bn,
        bs,
        ceb,
        cs,
        da,
        el,
        fa,
        fi,
        gu,
        he,
        hi,
        hr,
        hu,
        id,
        it,
        ja,
        kn,
        ko,
        ml,
        mr,
        ms,
        ne,
        no,
        or_,
        pa,
        pl,
        ro,
        ru,
        sa,
        sl,
        sr,
        sv,
        ta,
        te,
        th,
        tl,
        tr,
        uk,
        ur,
        vi,
        zh,
    };
    static constexpr std::size_t caseCount = zh + 1;

    constexpr TranslationLanguage(Case value) : m_case(value) {}

    constexpr Case value() const { return m_case; }
    // "German", "French", ...
    static constexpr QStringView rawValueOf(Case value) { return entries()[value].rawValue; }
    // "de", "fr", ...
    QString code() const { return entries()[m_case].code.toString(); }
    // The raw value, for lists and pickers.
    QString identifier() const { return rawValue(); }

    friend constexpr bool operator==(TranslationLanguage, TranslationLanguage) = default;

private:
    struct Entry {
        QStringView code;
        QStringView rawValue;
    };
    static constexpr std::array<Entry, caseCount> entries() {
        return {{
            {u"de", u"German"},     {u"fr", u"French"},    {u"es", u"Spanish"},    {u"en", u"English"},
            {u"pt", u"Portuguese"}, {u"nl", u"Dutch"},     {u"af", u"Afrikaans"},  {u"ar", u"Arabic"},
            {u"as", u"Assamese"},   {u"bn", u"Bengali"},   {u"bs", u"Bosnian"},    {u"ceb", u"Cebuano"},
            {u"cs", u"Czech"},      {u"da", u"Danish"},    {u"el", u"Greek"},      {u"fa", u"Persian"},
            {u"fi", u"Finnish"},    {u"gu", u"Gujarati"},  {u"he", u"Hebrew"},     {u"hi", u"Hindi"},
            {u"hr", u"Croatian"},   {u"hu", u"Hungarian"}, {u"id", u"Indonesian"}, {u"it", u"Italian"},
            {u"ja", u"Japanese"},   {u"kn", u"Kannada"},   {u"ko", u"Korean"},     {u"ml", u"Malayalam"},
            {u"mr", u"Marathi"},    {u"ms", u"Malay"},     {u"ne", u"Nepali"},     {u"no", u"Norwegian"},
            {u"or", u"Odia"},       {u"pa", u"Punjabi"},   {u"pl", u"Polish"},     {u"ro", u"Romanian"},
            {u"ru", u"Russian"},    {u"sa", u"Sanskrit"},  {u"sl", u"Slovenian"},  {u"sr", u"Serbian"},
            {u"sv", u"Swedish"},    {u"ta", u"Tamil"},     {u"te", u"Telugu"},     {u"th", u"Thai"},
            {u"tl", u"Tagalog"},    {u"tr", u"Turkish"},   {u"uk", u"Ukrainian"},  {u"ur", u"Urdu"},
            {u"vi", u"Vietnamese"}, {u"zh", u"Chinese"},
        }};
    }

    Case m_case;
};

}  // namespace Orthova
