#pragma once

#include "Orthova_for_Desktop/AICursor/impl/ContainerFrame.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QRectF>
#include <QString>

#include <cstdint>
#include <optional>

namespace Orthova {

// How many characters before the last the caret's backward walk reads at most: each is a
// synchronous call into the host, and a selection whose rectangles all fail would otherwise hold
// the main thread for the whole selection (half a second for a thousand characters).
inline constexpr int64_t caretWalkLimit = 16;

// Where the caret sits at the end of the range, read through the accessibility interface, in
// top-down screen coordinates; nothing when no plausible character rectangle can be read.
std::optional<QRectF> caretRect(const Platform::AXUIElement &element, Platform::TextRange range,
                                const QString &bundleID, const ContainerFrame &container);

// Whether the rectangle can be one character's: not taller than twice the first character,
// nor as wide as 45 % of a known container.
bool isPlausibleCaretRect(const QRectF &rect, const QRectF &firstCharacter, const ContainerFrame &container);

// A caret-sized box at the right end of the rectangle, bottom-aligned with it.
QRectF caretBox(const QRectF &rect, const QRectF &firstCharacter);

}  // namespace Orthova
