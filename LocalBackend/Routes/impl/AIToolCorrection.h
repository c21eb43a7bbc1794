#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace LocalBackend {

class GrammarEngine;

// The local stand-in for a language model's grammar fix. The AI tools compose their prompt
// as the system prompt, the line "You MUST respond in <name>.", an empty line, the task, an
// empty line and the user's text; that text comes back with the corrections of a check
// (Corrections.h) in the first installed variant whose language ICU calls <name> in "en-US",
// else in the detected one, with English grammar when given. Nothing for a prompt without
// that line. UTF-8.
std::optional<std::string> locallyCorrectedText(const QString &prompt,
                                                const std::shared_ptr<const GrammarEngine> &grammar);

}  // namespace LocalBackend
