#pragma once

#include <QPointF>

#include <cstdint>

namespace Platform {

// A copy of one input event that went to another application, with the numbers the input
// monitor compares: event types, virtual key codes and modifier flags as the design names them.
struct GlobalEvent {
    enum Type : uint32_t {
        leftMouseDown = 1,
        leftMouseUp = 2,
        // The pointer moved with the left button up; where to, a monitor reads on its own.
        mouseMoved = 5,
        leftMouseDragged = 6,
        keyDown = 10,
        keyUp = 11,
        flagsChanged = 12,
        scrollWheel = 22,
    };
    // Virtual key codes.
    enum Key : uint16_t {
        returnKey = 36,
        deleteKey = 51,
        escapeKey = 53,
        leftArrow = 123,
        rightArrow = 124,
        downArrow = 125,
        upArrow = 126,
    };
    // The command modifier; on Linux the Control key reports it.
    static constexpr uint64_t commandFlag = 0x100000;
    static constexpr uint64_t shiftFlag = 0x20000;
    // The option modifier: the Alt key.
    static constexpr uint64_t optionFlag = 0x80000;

    uint32_t type = leftMouseDown;
    uint16_t keyCode = 0;
    uint64_t modifierFlags = 0;
    // Scroll movement; may be NaN.
    double scrollingDeltaX = 0;
    double scrollingDeltaY = 0;
    // Where the mouse was, in Qt's global coordinates.
    QPointF location;
    // Seconds since the system started.
    double timestamp = 0;

    // The mask bit of an event type.
    static constexpr uint64_t maskBit(uint32_t type) { return uint64_t(1) << type; }
};

}  // namespace Platform
