#pragma once

#include "Platform/Accessibility/AXUIElement.h"

#include <QString>

#include <cstdint>

namespace Orthova {

// The focused field's text as one read found it.
struct TextReading {
    QString text;
    // The element read: for the word processor its page's text area, not the focused element.
    Platform::AXUIElement element;
    // Where text starts in the element's whole accessibility text (UTF-16 units).
    int64_t baseOffset = 0;

    friend bool operator==(const TextReading &, const TextReading &) = default;
};

// A reading of the focused field: the seed taken when it gets the focus, or a later reading
// whose text differs from the last one published.
struct FocusedTextUpdate {
    enum class Kind {
        seed,
        reading
    };
    Kind kind = Kind::seed;
    TextReading reading;

    friend bool operator==(const FocusedTextUpdate &, const FocusedTextUpdate &) = default;
};

}  // namespace Orthova
