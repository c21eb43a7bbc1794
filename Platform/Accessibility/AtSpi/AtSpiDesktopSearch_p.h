#pragma once

// The focus search over the accessibility bus: the AT-SPI back end's answers in the shape the
// pure search asks for.
#include "Platform/Accessibility/AtSpi/AtSpiFocusSearch.h"
#include "Platform/Accessibility/AtSpi/AtSpiReader_p.h"

namespace Platform {

class AtSpiDesktopSearchTree final : public AtSpiSearchTree {
public:
    explicit AtSpiDesktopSearchTree(AtSpiReader &reader) : m_reader(reader) {}
    std::optional<States> states(const AXUIElement &element) override;
    std::vector<AXUIElement> children(const AXUIElement &element) override;
    std::optional<std::vector<AXUIElement>> matchFocused(const AXUIElement &root) override;

private:
    AtSpiReader &m_reader;
};

// The application's focused element: the one it last announced while it still says it has
// the focus, else the one found in its active window (then recorded).
std::optional<AXUIElement> focusedElement(AtSpiReader &reader, AtspiAccessible *application);

}  // namespace Platform
