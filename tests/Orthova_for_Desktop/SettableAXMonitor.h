#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"

// A monitor whose focus the test sets: every request to follow the desktop does nothing.
class SettableAXMonitor : public Orthova::AXMonitor {
public:
    void updateFocus(const std::optional<Platform::AXUIElement> &, const std::optional<QString> &,
                     const std::optional<Platform::RunningApplication> &) override {}
    void resetFocusElement() override {}
    void triggerFocusChangeNotification() override {}
    QCoro::Task<void> updateActiveAppWhenFocusAvailable() override { co_return; }
    void handleClick() override {}
    void handleDragEnd() override {}
};

// A checkable focus on a text area of that application.
inline Orthova::AXMonitor::Focus focusOnTextArea(const Platform::AXUIElement &element, const QString &bundleID) {
    return Orthova::AXMonitor::Focus{.app = {Orthova::AppInfo{bundleID}, Platform::RunningApplication::empty()},
                                     .id = {},
                                     .textFieldIdentifier = {},
                                     .element = element,
                                     .supportsChecking = true,
                                     .role = QStringLiteral("AXTextArea"),
                                     .documentTitle = {},
                                     .documentElement = {},
                                     .isTable = false,
                                     .hasActivePlugin = false};
}
