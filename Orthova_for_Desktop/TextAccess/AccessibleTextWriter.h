#pragma once

#include "Orthova_for_Desktop/TextAccess/TextWriter.h"
#include "Platform/Pasteboard/ClipboardPaste.h"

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
    // keys: how an XWayland window gets the text; clipboard: how a native window gets it
    // where accessibility refuses the write.
    AccessibleTextWriter(std::shared_ptr<TextWriter> keys, std::shared_ptr<Platform::ClipboardPaste> clipboard);

    ReplacementResult writeOverSelection(const Platform::AXUIElement &element, const QString &replacement) override;
    ReplacementResult pasteOverSelection(const Platform::AXUIElement &element, const QString &text) override;
    QCoro::Task<bool> keysAnswered() override;

private:
    ReplacementResult write(const Platform::AXUIElement &element, const QString &text, bool paste);

    const std::shared_ptr<TextWriter> m_keys;
    const std::shared_ptr<Platform::ClipboardPaste> m_clipboard;
};

}  // namespace Orthova
