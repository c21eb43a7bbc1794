#pragma once

#include "Orthova_for_Desktop/Seams/AXMonitor.h"

#include <optional>

namespace Orthova {

// Says once per activation why the application in front is not checked: it is never checked
// (browsers, terminals, password managers, our own programs) or not among the enabled
// applications. Without such a line a first run looks broken. Main actor.
class UncheckedAppNotice {
public:
    // Follows a new focus; a focus without an application, or of the application seen last,
    // says nothing. The next application starts a new activation.
    void follow(const std::optional<AXMonitor::Focus> &focus);

private:
    std::optional<QString> m_application;
};

}  // namespace Orthova
