#pragma once

#include "Orthova_for_Desktop/TextAccess/TextWriter.h"

#include <memory>

namespace Orthova {

// How a replacement reaches the selection where the X display's synthesized keys reach only
// some windows (a Wayland session that follows native applications): written over the
// element's selection through accessibility (AT-SPI's EditableText) first; where the
// application refuses that, pasted through the compositor's clipboard into the native window
// that was in front when the write started (nothing typed when another came to the front
// since), or typed into an XWayland window as on X11. Main actor.
class AccessibleTextWriter final : public TextWriter {
public:
    ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement) override;
    ReplacementResult pasteOverSelection(const Platform::AXUIElement &element, const QString &text) override;

private:
    // keys: how an XWayland window gets it.
    ReplacementResult write(const Platform::AXUIElement &element, const QString &text, bool paste);

    std::shared_ptr<TextWriter> m_keys = TextWriter::makeStandIn();
};

}  // namespace Orthova
