#pragma once

// The marker text and the focus search over the accessibility bus: the AT-SPI back end's
// answers in the shape the pure algorithms ask for.
#include "Platform/Accessibility/AtSpi/AtSpiDesktop.h"
#include "Platform/Accessibility/AtSpi/AtSpiFocusSearch.h"
#include "Platform/Accessibility/AtSpi/AtSpiMarkerText.h"

namespace Platform {

class AtSpiDesktopTextTree final : public AtSpiTextTree {
public:
    explicit AtSpiDesktopTextTree(AtSpiDesktop &desktop) : m_desktop(desktop) {}
    std::optional<QString> leafText(const AXUIElement &element) override;
    std::vector<AXUIElement> children(const AXUIElement &element) override;

private:
    AtSpiDesktop &m_desktop;
};

class AtSpiDesktopSearchTree final : public AtSpiSearchTree {
public:
    AtSpiDesktopSearchTree(AtSpiDesktop &desktop, pid_t pid) : m_desktop(desktop), m_pid(pid) {}
    std::optional<States> states(const AXUIElement &element) override;
    std::vector<AXUIElement> children(const AXUIElement &element) override;
    std::optional<std::vector<AXUIElement>> matchFocused(const AXUIElement &root) override;

private:
    AtSpiDesktop &m_desktop;
    pid_t m_pid;
};

}  // namespace Platform
