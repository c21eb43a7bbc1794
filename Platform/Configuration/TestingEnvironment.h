#pragma once

#include <QString>

#include <optional>

namespace Platform {

// The Boolean in the environment variable "isTesting": a missing variable reads as "false";
// "true" and "false" give their value and any other text (also "1", "TRUE", "") gives nothing.
std::optional<bool> parseTestingEnvironment(const std::optional<QString> &value);

// parseTestingEnvironment of this process's environment, read once on first use.
const std::optional<bool> &isTestingEnvironment();

}  // namespace Platform
