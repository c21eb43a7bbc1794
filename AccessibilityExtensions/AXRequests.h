#pragma once

// Requests and unwrapping shared by the library's operations; not for callers of the library.

#include "Platform/Accessibility/AXBackend.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>

#include <optional>

namespace AccessibilityExtensions {

// One request whose failures are silent: the value, or nothing on any failing code.
std::optional<AXAttributeValue> directRead(const AXUIElement &element, const QString &attribute);
AXResult<AXAttributeValue> parameterizedRequest(const AXUIElement &element, const QString &attribute,
                                                const AXAttributeValue &parameter);

// A wrapped value of the asked type gives its value, a wrapped value of another type the
// zero value, and anything that is not wrapped nothing.
std::optional<QPointF> unwrapPoint(const AXAttributeValue &value);
std::optional<QSizeF> unwrapSize(const AXAttributeValue &value);
std::optional<QRectF> unwrapRect(const AXAttributeValue &value);
std::optional<CFRange> unwrapRange(const AXAttributeValue &value);

}  // namespace AccessibilityExtensions
