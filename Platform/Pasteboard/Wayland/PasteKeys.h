#pragma once

#include <cstdint>

namespace Platform {

// Something that presses keys into the window with the keyboard focus on a Wayland seat: a
// virtual keyboard of ours, or the desktop portal's remote desktop session. Main thread.
class PasteKeys {
public:
    virtual ~PasteKeys() = default;

    // Whether keys can be pressed now (the portal's may wait for the user's answer).
    virtual bool ready() const { return true; }
    // Presses and releases the key of that symbol with Control held (Control+V for a paste);
    // false where the key cannot be pressed.
    virtual bool pressWithControl(uint32_t keysym) = 0;
};

}  // namespace Platform
