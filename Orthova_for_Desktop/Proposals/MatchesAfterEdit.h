#pragma once

#include "OVCore/TextError.h"
#include "Platform/Accessibility/TextRange.h"

#include <QList>

#include <cstdint>

namespace Orthova {

// The matches of a text that still stand after an edit put insertedLength UTF-16 units in place
// of the range `replaced` of it, at their places in the new text: one the edit touched
// (overlapped, or met at an end) goes, one after it moves by the length change, one before it
// stays. The engine's answer for the new text replaces them; until then no underline or card
// shows a word that is no longer there.
QList<OVCore::TextError> matchesAfterEdit(const QList<OVCore::TextError> &matches, Platform::TextRange replaced,
                                          std::int64_t insertedLength);

}  // namespace Orthova
