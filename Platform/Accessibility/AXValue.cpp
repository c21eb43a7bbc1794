#include "Platform/Accessibility/AXValue.h"

namespace Platform {

namespace {
template <typename T>
std::optional<T> alternative(const std::variant<QPointF, QSizeF, QRectF, TextRange> &value) {
    if (const T *wrapped = std::get_if<T>(&value))
        return *wrapped;
    return std::nullopt;
}
}  // namespace

AXValueType AXValue::type() const {
    switch (m_value.index()) {
    case 0:
        return AXValueType::cgPoint;
    case 1:
        return AXValueType::cgSize;
    case 2:
        return AXValueType::cgRect;
    default:
        return AXValueType::cfRange;
    }
}

std::optional<QPointF> AXValue::point() const { return alternative<QPointF>(m_value); }
std::optional<QSizeF> AXValue::size() const { return alternative<QSizeF>(m_value); }
std::optional<QRectF> AXValue::rect() const { return alternative<QRectF>(m_value); }
std::optional<TextRange> AXValue::range() const { return alternative<TextRange>(m_value); }

QString AXValue::description() const {
    if (const auto p = point())
        return QStringLiteral("x:%1 y:%2").arg(p->x()).arg(p->y());
    if (const auto s = size())
        return QStringLiteral("w:%1 h:%2").arg(s->width()).arg(s->height());
    if (const auto r = rect())
        return QStringLiteral("x:%1 y:%2 w:%3 h:%4").arg(r->x()).arg(r->y()).arg(r->width()).arg(r->height());
    return range()->description();
}

}  // namespace Platform
