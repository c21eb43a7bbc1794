#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace Platform {

// Pasting into a window that the X display's synthesized keys do not reach (a native Wayland
// window): the text goes onto the compositor's clipboard, the paste key through its virtual
// keyboard, and the clipboard's contents come back afterwards. Keys go only into the window
// that was in front when the write started. Main thread.
class ClipboardPaste : public SharedService<ClipboardPaste> {
public:
    enum class Outcome {
        pasted,
        // Another window came to the front since: nothing was typed.
        focusMoved,
        // The clipboard or the virtual keyboard could not be had: nothing was typed.
        failed,
    };

    virtual ~ClipboardPaste() = default;

    // A desktop whose synthesized keys reach every window: it knows no such window.
    static std::shared_ptr<ClipboardPaste> makeStandIn();

    // The window in front, when the X display's keys do not reach it, for a later paste().
    virtual std::optional<std::int64_t> nativeWindowInFront() = 0;
    // Pastes the text into that window, if it is still in front.
    virtual Outcome paste(const QString &text, std::int64_t window) = 0;
};

}  // namespace Platform
