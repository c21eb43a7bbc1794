#pragma once

#include <unicode/unistr.h>

#include <string>

namespace LocalBackend {

// ICU text as the UTF-8 bytes the answers carry.
inline std::string utf8(const icu::UnicodeString &text) {
    std::string bytes;
    return text.toUTF8String(bytes);
}

}  // namespace LocalBackend
