#include "Platform/WindowList/GnomeShell/ShellWindowStacking.h"

namespace Platform {

ShellWindowStacking::ShellWindowStacking(std::shared_ptr<ShellExtensionWindows> shell) : m_shell(std::move(shell)) {
    connect(m_shell.get(), &ShellExtensionWindows::windowChanged, this, &WindowStacking::restacked);
    connect(m_shell.get(), &ShellExtensionWindows::focusChanged, this, &WindowStacking::restacked);
}

std::vector<StackedWindow> ShellWindowStacking::topmostFirst() {
    const std::optional<std::vector<ShellExtensionWindows::Window>> windows = m_shell->windows();
    if (!windows)
        return m_xwayland->topmostFirst();
    std::vector<StackedWindow> stacked;
    for (const ShellExtensionWindows::Window &window : *windows)
        stacked.push_back({window.pid, QRectF(window.frame)});
    return stacked;
}

}  // namespace Platform
