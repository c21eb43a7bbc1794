#pragma once

#include "Orthova_for_Desktop/Seams/PasteboardSnapshot.h"
#include "Platform/Accessibility/AXUIElement.h"
#include "Platform/Accessibility/TextRange.h"

#include <QString>

namespace Orthova {

// An edit of the focused field that inserted what the clipboard holds.
struct DetectedPaste {
    // Where the pasted text lies in the element's whole text (UTF-16 units).
    Platform::TextRange range;
    // What the field holds there after the paste (the field's text, not the clipboard's).
    QString text;
    // The element the reading came from.
    Platform::AXUIElement element;
    PasteboardSnapshot::Source source;
    // The number of the edit that brought the paste, sent on textEdited just before.
    int editSequence = 0;
};

}  // namespace Orthova
