// The simulated desktop's accessibility requests: bookkeeping, checks, and the entry points.
#include "Platform/Accessibility/Simulated/SimulatedDesktop.h"

#include "Platform/Accessibility/Simulated/impl/SimulatedElementReference.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedNode.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTextLayout.h"
#include "Platform/Accessibility/Simulated/impl/SimulatedTextMarkers.h"

#include <algorithm>

namespace Platform {

// --- Request bookkeeping --------------------------------------------------------------------

void SimulatedDesktop::countRequest(const AXUIElement &element, const QString &name) {
    if (const auto *reference = element.referenceAs<SimulatedElementReference>())
        ++m_requestCounts[{reference->node, name}];
}

AXError SimulatedDesktop::reach(const AXUIElement &element, const SimulatedNode *&found) {
    ++m_requestTotal;
    if (!m_trusted)
        return AXError::apiDisabled;
    const auto *reference = element.referenceAs<SimulatedElementReference>();
    if (reference && reference->node == m_systemWide) {
        found = nullptr;
        return AXError::success;
    }
    found = reference ? node(reference->node) : nullptr;
    return found ? AXError::success : AXError::invalidUIElement;
}

AXError SimulatedDesktop::admit(const AXUIElement &element, const QString &request, const SimulatedNode *&found) {
    countRequest(element, request);
    if (const AXError error = reach(element, found); error != AXError::success)
        return error;
    return injected(found ? found->id : m_systemWide, request).value_or(AXError::success);
}

AXError SimulatedDesktop::admitNode(const AXUIElement &element, const QString &request, AXError systemWideError,
                                    const SimulatedNode *&found, const AXAttributeValue *parameter) {
    countRequest(element, request);
    if (const AXError error = reach(element, found); error != AXError::success)
        return error;
    if (!found)
        return systemWideError;
    return injected(found->id, request, parameter).value_or(AXError::success);
}

// --- AXBackend ------------------------------------------------------------------------------

AXUIElement SimulatedDesktop::createSystemWide() { return simulatedElement(m_systemWide, 0); }

AXUIElement SimulatedDesktop::createApplication(pid_t pid) {
    Lock lock(m_mutex);
    const SimulatedApplication *running = application(pid);
    // Without a running process the handle leads nowhere, as the platform's does.
    return running ? handle(*node(running->root)) : simulatedElement(newSimulatedNodeNumber(), pid);
}

AXResult<AXAttributeValue> SimulatedDesktop::copyAttributeValue(const AXUIElement &element, const QString &attribute) {
    Lock lock(m_mutex);
    countRequest(element, attribute);
    const SimulatedNode *found = nullptr;
    if (const AXError error = reach(element, found); error != AXError::success)
        return {error, {}};
    return readAttribute(found, attribute);
}

AXResult<std::vector<AXAttributeValue>> SimulatedDesktop::copyMultipleAttributeValues(const AXUIElement &element,
                                                                                      const QStringList &attributes) {
    Lock lock(m_mutex);
    for (const QString &attribute : attributes)
        countRequest(element, attribute);
    const SimulatedNode *found = nullptr;
    if (const AXError error = reach(element, found); error != AXError::success)
        return {error, {}};
    std::vector<AXAttributeValue> values;
    values.reserve(std::size_t(attributes.size()));
    for (const QString &attribute : attributes) {
        AXResult<AXAttributeValue> answer = readAttribute(found, attribute);
        if (answer.error == AXError::success)
            values.push_back(std::move(answer.value));
        else
            values.emplace_back(AXErrorEntry{answer.error});
    }
    return {AXError::success, std::move(values)};
}

AXResult<AXAttributeValue> SimulatedDesktop::copyParameterizedAttributeValue(const AXUIElement &element,
                                                                             const QString &attribute,
                                                                             const AXAttributeValue &parameter) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error =
            admitNode(element, attribute, AXError::parameterizedAttributeUnsupported, found, &parameter);
        error != AXError::success)
        return {error, {}};
    return parameterizedAttribute(*found, attribute, parameter);
}

AXError SimulatedDesktop::setAttributeValue(const AXUIElement &element, const QString &attribute,
                                            const AXAttributeValue &newValue) {
    std::vector<Delivery> deliveries;
    AXError result;
    {
        Lock lock(m_mutex);
        countRequest(element, attribute);
        const SimulatedNode *found = nullptr;
        result = reach(element, found);
        if (result == AXError::success && !found)
            result = AXError::attributeUnsupported;
        if (result == AXError::success)
            result = injected(found->id, attribute).value_or(AXError::success);
        if (result == AXError::success)
            result = writeAttribute(*node(found->id), attribute, newValue, deliveries);
    }
    send(std::move(deliveries));
    return result;
}

AXError SimulatedDesktop::performAction(const AXUIElement &element, const QString &action) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admitNode(element, action, AXError::actionUnsupported, found); error != AXError::success)
        return error;
    return found->actions.contains(action) ? AXError::success : AXError::actionUnsupported;
}

AXError SimulatedDesktop::scrollToMakeVisible(const AXUIElement &element, TextRange range) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error =
            admitNode(element, QStringLiteral("scrollToMakeVisible"), AXError::actionUnsupported, found);
        error != AXError::success)
        return error;
    const std::shared_ptr<const SimulatedTextLayout> shown = layout(*found);
    const std::optional<QRectF> rect = shown ? shown->bounds(range) : std::nullopt;
    if (!rect)
        return AXError::illegalArgument;
    SimulatedNode &target = requireNode(element);
    const QRectF frame = *target.frame;
    double offset = target.scrollOffset;
    if (rect->bottom() > frame.bottom())
        offset += rect->bottom() - frame.bottom();
    else if (rect->top() < frame.top())
        offset -= frame.top() - rect->top();
    target.scrollOffset = std::max(0.0, offset);
    target.layout.reset();
    return AXError::success;
}

AXResult<pid_t> SimulatedDesktop::getPid(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admitNode(element, QStringLiteral("getPid"), AXError::noValue, found);
        error != AXError::success)
        return {error, 0};
    return {AXError::success, found->pid};
}

AXResult<uint32_t> SimulatedDesktop::getWindow(const AXUIElement &element) {
    Lock lock(m_mutex);
    const SimulatedNode *found = nullptr;
    if (const AXError error = admitNode(element, QStringLiteral("getWindow"), AXError::noValue, found);
        error != AXError::success)
        return {error, 0};
    const SimulatedNode *window = windowOf(*found);
    return window ? AXResult<uint32_t>{AXError::success, *window->windowNumber}
                  : AXResult<uint32_t>{AXError::noValue, 0};
}

bool SimulatedDesktop::isProcessTrusted() {
    Lock lock(m_mutex);
    return m_trusted;
}

void SimulatedDesktop::requestTrust() {
    Lock lock(m_mutex);
    ++m_trustRequests;
}

int SimulatedDesktop::trustRequestCount() const {
    Lock lock(m_mutex);
    return m_trustRequests;
}

AXTextMarkerRange SimulatedDesktop::createTextMarkerRange(const AXTextMarker &start, const AXTextMarker &end) {
    return packTextMarkerRange(start, end);
}

std::optional<AXTextMarker> SimulatedDesktop::copyStartMarker(const AXTextMarkerRange &range) {
    const auto markers = unpackTextMarkerRange(range);
    return markers ? std::optional(markers->first) : std::nullopt;
}

std::optional<AXTextMarker> SimulatedDesktop::copyEndMarker(const AXTextMarkerRange &range) {
    const auto markers = unpackTextMarkerRange(range);
    return markers ? std::optional(markers->second) : std::nullopt;
}

}  // namespace Platform
