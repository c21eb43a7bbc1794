#include "ContentParser/OutlookHelper/OutlookHelper.h"

#include "ContentParser/TextSearch_p.h"

#include <unicode/regex.h>

#include <array>

namespace ContentParser {

// "[\x00-\x7F]" is any ASCII character, here the line break between two header lines; "."
// stops at line breaks.
struct OutlookHelper::Patterns {
    IcuRegex signature{QStringLiteral("^--.*$"), UREGEX_MULTILINE};
    IcuRegex regexEN{
        QStringLiteral("From: .+[\\x00-\\x7F]Date: .+[\\x00-\\x7F]To: .+[\\x00-\\x7F]Subject: .+[\\x00-\\x7F]")};
    IcuRegex regexDE{
        QStringLiteral("Von: .+[\\x00-\\x7F]Datum: .+[\\x00-\\x7F]An: .+[\\x00-\\x7F]Betreff: .+[\\x00-\\x7F]")};
    IcuRegex regexFR{
        QStringLiteral(u"De : .+[\\x00-\\x7F]Date : .+[\\x00-\\x7F]À : .+[\\x00-\\x7F]Objet : .+[\\x00-\\x7F]")};
    IcuRegex regexES{
        QStringLiteral("De\\:.+[\\x00-\\x7F]Fecha\\:.+[\\x00-\\x7F]Para\\:.+[\\x00-\\x7F]Asunto\\:.+[\\x00-\\x7F]")};
    IcuRegex regexPT{
        QStringLiteral("De\\:.+[\\x00-\\x7F]Data\\:.+[\\x00-\\x7F]Para\\:.+[\\x00-\\x7F]Assunto\\:.+[\\x00-\\x7F]")};
    IcuRegex regexNL{
        QStringLiteral("Van\\:.+[\\x00-\\x7F]Datum\\:.+[\\x00-\\x7F]Aan\\:.+[\\x00-\\x7F]Onderwerp\\:.+[\\x00-\\x7F]")};
};

OutlookHelper::OutlookHelper() : m_patterns(std::make_unique<Patterns>()) {}
OutlookHelper::~OutlookHelper() = default;
OutlookHelper::OutlookHelper(OutlookHelper &&) noexcept = default;
OutlookHelper &OutlookHelper::operator=(OutlookHelper &&) noexcept = default;

QString OutlookHelper::replyBody(const QString &text) const {
    const std::array<const IcuRegex *, 7> inOrder{&m_patterns->regexEN,  &m_patterns->regexDE, &m_patterns->regexFR,
                                                  &m_patterns->regexES,  &m_patterns->regexPT, &m_patterns->regexNL,
                                                  &m_patterns->signature};
    for (const IcuRegex *pattern : inOrder)
        if (const std::optional<Platform::TextRange> match = pattern->firstMatch(text))
            return text.left(match->location);
    return text;
}

}  // namespace ContentParser
