#pragma once

#include <QCoro/QCoroTask>

#include <cstdint>

namespace Platform {

// Something that presses keys into the window with the keyboard focus on a Wayland seat: a
// virtual keyboard of ours, or the desktop portal's remote desktop session. Main thread.
class PasteKeys {
public:
    virtual ~PasteKeys() = default;

    // Whether keys can be pressed now (the portal's may wait for the user's answer).
    virtual bool ready() const { return true; }
    // Asks for keys that are granted on demand, unless asked already: true while the answer is
    // awaited (answered() tells it), false where nothing can be asked.
    virtual bool askFor() { return false; }
    // Whether the keys asked for were granted, once answered.
    virtual QCoro::Task<bool> answered() { co_return ready(); }
    // Gives up keys asked for, once no key is needed for a while.
    virtual void release() {}
    // Presses and releases the key of that symbol with Control held (Control+V for a paste);
    // false where the key cannot be pressed.
    virtual bool pressWithControl(uint32_t keysym) = 0;
};

}  // namespace Platform
