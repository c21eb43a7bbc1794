#pragma once

#include "Orthova_for_Desktop/Seams/ToolDefinition.h"
#include "Orthova_for_Desktop/Utilities/OperatingSystem.h"
#include "Platform/LanguageModel/SystemLanguageModel.h"

#include <optional>

namespace Orthova {

// The fix-grammar tool's standing instructions.
extern const QString fixGrammarSystemPrompt;

// The fix-grammar tool on the on-device model and on the AI back end; each built on first use.
const ToolDefinition &fixGrammarOnDevice();
const ToolDefinition &fixGrammarCorrin();

// The fix-grammar tool the tools menu offers: on-device on macOS 26 or later with the model
// available, else the back end's; nothing when the chosen tool is unavailable.
std::optional<ToolDefinition> availableGrammarFixTool(const OperatingSystemFacts &facts = operatingSystem(),
                                                      const Platform::SystemLanguageModel::Availability &availability =
                                                          Platform::SystemLanguageModel::defaultModel().availability());

}  // namespace Orthova
