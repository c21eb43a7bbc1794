#include "AccessibilityExtensions/impl/AXRequests.h"

using namespace Platform;

namespace AccessibilityExtensions {

std::optional<AXAttributeValue> directRead(const AXUIElement &element, const QString &attribute) {
    AXResult<AXAttributeValue> answer = AXBackend::shared()->copyAttributeValue(element, attribute);
    if (answer.error != AXError::success)
        return std::nullopt;
    return std::move(answer.value);
}

AXResult<AXAttributeValue> parameterizedRequest(const AXUIElement &element, const QString &attribute,
                                                const AXAttributeValue &parameter) {
    return AXBackend::shared()->copyParameterizedAttributeValue(element, attribute, parameter);
}

namespace {
template <typename T, typename Get>
std::optional<T> unwrap(const AXAttributeValue &value, Get get, T zero) {
    const AXValue *wrapped = value.get<AXValue>();
    if (!wrapped)
        return std::nullopt;
    return get(*wrapped).value_or(zero);
}
}  // namespace

std::optional<QPointF> unwrapPoint(const AXAttributeValue &value) {
    return unwrap(
        value, [](const AXValue &wrapped) { return wrapped.point(); }, QPointF(0, 0));
}

std::optional<QSizeF> unwrapSize(const AXAttributeValue &value) {
    return unwrap(
        value, [](const AXValue &wrapped) { return wrapped.size(); }, QSizeF(0, 0));
}

std::optional<QRectF> unwrapRect(const AXAttributeValue &value) {
    return unwrap(
        value, [](const AXValue &wrapped) { return wrapped.rect(); }, QRectF(0, 0, 0, 0));
}

std::optional<TextRange> unwrapRange(const AXAttributeValue &value) {
    return unwrap(
        value, [](const AXValue &wrapped) { return wrapped.range(); }, TextRange{0, 0});
}

}  // namespace AccessibilityExtensions
