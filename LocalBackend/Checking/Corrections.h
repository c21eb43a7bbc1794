#pragma once

#include "LocalBackend/Checking/CheckMatch.h"

#include <unicode/unistr.h>

#include <vector>

namespace LocalBackend {

// The text with the checker's corrections written in: the first replacement of every match
// that has one, is certain and is neither premium nor picky, from the end of the text, skipping a match
// that overlaps one already applied. The matches are in the answer's order.
icu::UnicodeString withCorrectionsApplied(const icu::UnicodeString &text, const std::vector<CheckMatch> &matches);

}  // namespace LocalBackend
