#pragma once

// For the parser tests: a backend that passes every request on to another and calls a hook
// before each attribute read, so a test can act in the middle of a synchronous parse.

#include "Platform/Accessibility/AXBackend.h"

#include <functional>
#include <memory>

class ReadHookBackend final : public Platform::AXBackend {
public:
    using Hook = std::function<void(const Platform::AXUIElement &element, const QString &attribute)>;

    ReadHookBackend(std::shared_ptr<Platform::AXBackend> inner, Hook hook)
        : m_inner(std::move(inner)), m_hook(std::move(hook)) {}

    Platform::AXUIElement createSystemWide() override { return m_inner->createSystemWide(); }
    Platform::AXUIElement createApplication(pid_t pid) override { return m_inner->createApplication(pid); }
    Platform::AXResult<Platform::AXAttributeValue> copyAttributeValue(const Platform::AXUIElement &element,
                                                                      const QString &attribute) override {
        m_hook(element, attribute);
        return m_inner->copyAttributeValue(element, attribute);
    }
    Platform::AXResult<std::vector<Platform::AXAttributeValue>> copyMultipleAttributeValues(
        const Platform::AXUIElement &element, const QStringList &attributes) override {
        for (const QString &attribute : attributes)
            m_hook(element, attribute);
        return m_inner->copyMultipleAttributeValues(element, attributes);
    }
    Platform::AXResult<Platform::AXAttributeValue> copyParameterizedAttributeValue(
        const Platform::AXUIElement &element, const QString &attribute,
        const Platform::AXAttributeValue &parameter) override {
        return m_inner->copyParameterizedAttributeValue(element, attribute, parameter);
    }
    Platform::AXError setAttributeValue(const Platform::AXUIElement &element, const QString &attribute,
                                        const Platform::AXAttributeValue &value) override {
        return m_inner->setAttributeValue(element, attribute, value);
    }
    Platform::AXError performAction(const Platform::AXUIElement &element, const QString &action) override {
        return m_inner->performAction(element, action);
    }
    Platform::AXResult<QStringList> copyAttributeNames(const Platform::AXUIElement &element) override {
        return m_inner->copyAttributeNames(element);
    }
    Platform::AXResult<QStringList> copyParameterizedAttributeNames(const Platform::AXUIElement &element) override {
        return m_inner->copyParameterizedAttributeNames(element);
    }
    Platform::AXResult<pid_t> getPid(const Platform::AXUIElement &element) override { return m_inner->getPid(element); }
    Platform::AXResult<uint32_t> getWindow(const Platform::AXUIElement &element) override {
        return m_inner->getWindow(element);
    }
    bool isProcessTrusted() override { return m_inner->isProcessTrusted(); }
    Platform::AXTextMarkerRange createTextMarkerRange(const Platform::AXTextMarker &start,
                                                      const Platform::AXTextMarker &end) override {
        return m_inner->createTextMarkerRange(start, end);
    }
    std::optional<Platform::AXTextMarker> copyStartMarker(const Platform::AXTextMarkerRange &range) override {
        return m_inner->copyStartMarker(range);
    }
    std::optional<Platform::AXTextMarker> copyEndMarker(const Platform::AXTextMarkerRange &range) override {
        return m_inner->copyEndMarker(range);
    }
    Platform::AXResult<Platform::AXObserverRef> createObserver(pid_t pid,
                                                               Platform::AXObserverCallback callback) override {
        return m_inner->createObserver(pid, std::move(callback));
    }

private:
    std::shared_ptr<Platform::AXBackend> m_inner;
    Hook m_hook;
};
