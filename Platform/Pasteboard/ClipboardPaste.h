#pragma once

#include "Platform/ServiceSlots/ServiceSlot.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <chrono>
#include <cstdint>
#include <functional>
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
        // The keys are being asked of the user first: nothing was typed yet (keysAnswered()).
        keysAsked,
    };

    virtual ~ClipboardPaste() = default;

    // A desktop whose synthesized keys reach every window: it knows no such window.
    static std::shared_ptr<ClipboardPaste> makeStandIn();

    // The window in front, when the X display's keys do not reach it, for a later paste().
    virtual std::optional<std::int64_t> nativeWindowInFront() = 0;
    // Pastes the text into that window, if it is still in front.
    virtual Outcome paste(const QString &text, std::int64_t window) = 0;
    // After keysAsked: whether the user granted the keys, once they answered and the window the
    // paste was for is in front again.
    virtual QCoro::Task<bool> keysAnswered() { co_return false; }

    // How long the window a paste was for may take to get the focus back from the portal's dialog.
    static constexpr std::chrono::milliseconds focusBackWait{3000};

protected:
    // Whether keys were granted, once answered(), and then the window they were asked for is in
    // front again (at most focusBackWait): the portal's dialog, which had the focus while the
    // user answered, gives it back a moment after it closed.
    static QCoro::Task<bool> grantedWithTheFocusBack(std::function<QCoro::Task<bool>()> answered,
                                                     std::optional<std::int64_t> window,
                                                     std::function<bool(std::int64_t)> inFront);
};

}  // namespace Platform
