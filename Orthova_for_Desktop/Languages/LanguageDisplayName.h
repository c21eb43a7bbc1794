#pragma once

#include <QString>

#include <optional>

namespace Orthova {

// ICU's name of a language code in a locale ("de" in "en-US": "German"); nothing where ICU
// knows no name and answers with the code.
std::optional<QString> languageDisplayName(const QString &code, const QString &localeID);

}  // namespace Orthova
