#pragma once

#include "Platform/Accessibility/GnomeShell/ShellExtensionWindows.h"
#include "Platform/WindowList/WindowStacking.h"

#include <memory>

namespace Platform {

// GNOME Shell's stacking of its windows, native and XWayland's alike, as the program's
// extension lists them; restacked as a window comes, goes, moves or takes the focus. While the
// extension does not answer (not enabled before the next login), XWayland's order. Main thread.
class ShellWindowStacking final : public WindowStacking {
public:
    explicit ShellWindowStacking(std::shared_ptr<ShellExtensionWindows> shell);

    std::vector<StackedWindow> topmostFirst() override;

private:
    std::shared_ptr<ShellExtensionWindows> m_shell;
    std::shared_ptr<WindowStacking> m_xwayland = WindowStacking::makeStandIn();
};

}  // namespace Platform
