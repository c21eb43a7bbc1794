#include "Orthova_for_Desktop/Languages/LanguageDisplayName.h"

#include <unicode/locid.h>
#include <unicode/unistr.h>

namespace Orthova {

std::optional<QString> languageDisplayName(const QString &code, const QString &localeID) {
    const icu::Locale language(code.toUtf8().constData());
    const icu::Locale locale(localeID.toUtf8().constData());
    icu::UnicodeString name;
    language.getDisplayName(locale, name);
    const QString result = QString::fromUtf16(reinterpret_cast<const char16_t *>(name.getBuffer()), name.length());
    if (result.isEmpty() || result.compare(code, Qt::CaseInsensitive) == 0)
        return std::nullopt;
    return result;
}

}  // namespace Orthova
