#pragma once

#include "LocalBackend/Checking/WordFrequencies.h"

#include <QString>

#include <string>
#include <vector>

namespace LocalBackend {

// Hunspell's suggestions for typed, the likeliest first by suggestionScore, ties in
// Hunspell's order. Without frequencies, Hunspell's order is kept.
std::vector<std::string> rankSuggestions(const std::string &typed, const std::vector<std::string> &suggestions,
                                         const WordFrequencies *frequencies);

}  // namespace LocalBackend
