#pragma once

#include <QString>

#include <cstdint>

namespace Platform {

// A character range: location and length in UTF-16 code units of the element's text.
// The length may be negative (a selection made backwards).
struct TextRange {
    int64_t location = 0;
    int64_t length = 0;

    bool operator==(const TextRange &) const = default;
    // "{location, length}", the form diagnostics use.
    QString description() const;
};

}  // namespace Platform
