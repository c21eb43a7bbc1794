#pragma once

#include "Orthova_for_Desktop/Languages/SupportedLanguageVariant.h"

#include <QString>

#include <optional>

namespace Platform {
class Logger;
}

namespace Orthova {

// The checking language a language picker shows: the checker's, else the stored variant of
// the user's mother tongue, else "en-US" (logged on log as the fallback).
SupportedLanguageVariant selectedCheckingLanguage(const Platform::Logger &log);

// Makes variant the checking language of the focused text field: the checker's language at
// once, then, in a main-actor task, the engine's text field with that instance id (the given
// one, else the focused element's) and a recheck while checking is enabled. Without a focus
// or an instance id logs "🏁 <function> > no instance ID found" on log and changes nothing.
void changeFocusedFieldLanguage(SupportedLanguageVariant variant, std::optional<QString> textFieldInstanceID,
                                const Platform::Logger &log);

}  // namespace Orthova
