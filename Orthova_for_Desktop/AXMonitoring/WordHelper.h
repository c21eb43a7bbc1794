#pragma once

// Accessibility tests and actions that only the word processor ("com.microsoft.Word") needs:
// which parts of a document are on screen, whether pages changed around an edited one, whether
// our add-in sidebar is open, and closing the host's own spell-checker popover. Synchronous,
// for the main thread; a failed read counts as not found.

#include "ContentParser/TextPart.h"
#include "Platform/Accessibility/AXUIElement.h"

#include <QList>
#include <QRectF>

#include <optional>

namespace Orthova::WordHelper {

// The parts visible in the rectangle, in the order given.
QList<ContentParser::TextPart> visibleTextParts(const QList<ContentParser::TextPart> &parts, const QRectF &rect);
// Whether our add-in sidebar is open in the element's window.
bool isAddInActive(const std::optional<Platform::AXUIElement> &focusElement);
// Whether a page next to the index no longer holds the text it held when parsed, or the index
// is out of range. `mainParts` holds one main part per page, in page order.
bool checkForChangeInPages(qsizetype nextToIndex, const QList<ContentParser::TextPart> &mainParts);
// Closes the host's spell-checker popover if one is open.
void closeSpellcheckerPopup(const Platform::AXUIElement &focusElement);

}  // namespace Orthova::WordHelper
