#include "Platform/WindowList/GnomeShell/ShellWindowStacking.h"

namespace Platform {

ShellWindowStacking::ShellWindowStacking(std::shared_ptr<ShellExtensionWindows> shell) : m_shell(std::move(shell)) {
    connect(m_shell.get(), &ShellExtensionWindows::windowChanged, this, &WindowStacking::restacked);
    connect(m_shell.get(), &ShellExtensionWindows::focusChanged, this, &WindowStacking::restacked);
}

std::vector<StackedWindow> ShellWindowStacking::topmostFirst() {
    std::vector<StackedWindow> stacked;
    for (const ShellExtensionWindows::Window &window :
         m_shell->windows().value_or(std::vector<ShellExtensionWindows::Window>()))
        stacked.push_back({window.pid, QRectF(window.frame)});
    return stacked;
}

}  // namespace Platform
