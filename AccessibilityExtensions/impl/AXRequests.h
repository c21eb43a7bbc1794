#pragma once

// Requests and unwrapping shared by the library's operations; not for callers of the library.

#include "Platform/Accessibility/AXBackend.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace AccessibilityExtensions {

// One request whose failures are silent: the value, or nothing on any failing code.
std::optional<Platform::AXAttributeValue> directRead(const Platform::AXUIElement &element, const QString &attribute);
Platform::AXResult<Platform::AXAttributeValue> parameterizedRequest(const Platform::AXUIElement &element,
                                                                    const QString &attribute,
                                                                    const Platform::AXAttributeValue &parameter);

// A wrapped value of the asked type gives its value, a wrapped value of another type the
// zero value, and anything that is not wrapped nothing.
std::optional<QPointF> unwrapPoint(const Platform::AXAttributeValue &value);
std::optional<QSizeF> unwrapSize(const Platform::AXAttributeValue &value);
std::optional<QRectF> unwrapRect(const Platform::AXAttributeValue &value);
std::optional<Platform::TextRange> unwrapRange(const Platform::AXAttributeValue &value);

}  // namespace AccessibilityExtensions
