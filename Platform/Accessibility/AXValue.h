#pragma once

#include "Platform/Accessibility/TextRange.h"

#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>
#include <variant>

namespace Platform {

// The kinds of wrapped value, numbered as the platform numbers them.
enum class AXValueType {
    cgPoint = 1,
    cgSize = 2,
    cgRect = 3,
    cfRange = 4
};

// A point, size, rectangle or character range wrapped for transport as an attribute value.
// Geometry is in screen points, origin at the top left of the main screen, y growing downwards.
class AXValue {
public:
    explicit AXValue(QPointF point) : m_value(point) {}
    explicit AXValue(QSizeF size) : m_value(size) {}
    explicit AXValue(QRectF rect) : m_value(rect) {}
    explicit AXValue(TextRange range) : m_value(range) {}

    AXValueType type() const;

    // The wrapped value when it is of that type, nothing otherwise.
    std::optional<QPointF> point() const;
    std::optional<QSizeF> size() const;
    std::optional<QRectF> rect() const;
    std::optional<TextRange> range() const;

    bool operator==(const AXValue &other) const { return m_value == other.m_value; }
    QString description() const;

private:
    std::variant<QPointF, QSizeF, QRectF, TextRange> m_value;
};

}  // namespace Platform
