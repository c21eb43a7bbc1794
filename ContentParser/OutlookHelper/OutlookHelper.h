#pragma once

#include <QString>

#include <memory>

namespace ContentParser {

class IcuRegex;

// Finds where the user's own text ends in a mail reply: above the first quoted header block
// (sender, date, recipients, subject) in English, German, French, Spanish, Portuguese or
// Dutch, else above a "--" signature line. The patterns are compiled once, at construction;
// one helper serves one thread at a time.
class OutlookHelper {
public:
    OutlookHelper();
    ~OutlookHelper();
    OutlookHelper(OutlookHelper &&) noexcept;
    OutlookHelper &operator=(OutlookHelper &&) noexcept;

    // The text before the first match of the first pattern that matches anywhere, in the order
    // English, German, French, Spanish, Portuguese, Dutch, signature; the whole text when none does.
    QString replyBody(const QString &text) const;

private:
    struct Patterns;
    std::unique_ptr<Patterns> m_patterns;
};

}  // namespace ContentParser
