#pragma once

// What the AT-SPI back end's sources share: libatspi itself, the thrown form of a failed
// request, and the owner of the texts libatspi hands out (its objects: AtSpiRef).
#include "Platform/Accessibility/AXAttributeValue.h"
#include "Platform/Accessibility/AXError.h"
#include "Platform/Accessibility/AXValue.h"
#include "Platform/Accessibility/TextRange.h"

#include <atspi/atspi.h>

#include <QString>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

// How long a call to another program may take before it fails: atspi_timeout_ms, 250 ms unless
// configured. What a slow program may cost us is measured in it.
std::chrono::milliseconds atSpiRequestTimeout();

// A request that failed, on its way out to the AXBackend call that made it.
struct AtSpiFailure {
    AXError error;
};

inline AtSpiFailure unsupported() { return {AXError::attributeUnsupported}; }

// The range a parameterized attribute was asked for; none when the parameter is not a range.
inline std::optional<TextRange> rangeParameter(const AXAttributeValue &parameter) {
    const AXValue *wrapped = parameter.get<AXValue>();
    return wrapped ? wrapped->range() : std::nullopt;
}

// Whether range lies inside a text of length units.
inline bool lies(TextRange range, int64_t length) {
    return range.location >= 0 && range.length >= 0 && range.location <= length - range.length;
}

struct GFreeDeleter {
    void operator()(void *pointer) const { g_free(pointer); }
};
using GText = std::unique_ptr<gchar, GFreeDeleter>;

inline QString takeText(gchar *text) {
    const GText owned(text);
    return QString::fromUtf8(owned.get());
}

// The roles of the design's accessibility interface that an application root answers.
inline constexpr const char *applicationRootPath = "/org/a11y/atspi/accessible/root";

}  // namespace Platform
