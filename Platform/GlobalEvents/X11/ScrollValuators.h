#pragma once

#include <xcb/xcb.h>
#include <xcb/xinput.h>

#include <cstdint>
#include <optional>
#include <span>
#include <unordered_map>
#include <vector>

namespace Platform {

// One XI 2.1 scroll valuator of a device.
struct ScrollAxis {
    uint16_t number = 0;
    bool vertical = true;
    // Raw values of a relative valuator are changes, of an absolute one positions.
    bool relative = true;
    // The change of one wheel step; a change of its sign scrolls down or right.
    double increment = 1;
};

// One valuator a raw event carries.
struct RawValuator {
    uint16_t number = 0;
    double value = 0;
};

// Wheel steps as the buttons count them: up and left positive.
struct ScrollDelta {
    double x = 0;
    double y = 0;
    bool operator==(const ScrollDelta &) const = default;
};

// The scroll valuators of the slave devices, by device id, and the last position of each
// absolute one. Devices without any are not kept, so wheels that only press buttons cost nothing.
class ScrollValuators {
public:
    // Replaces every device's axes; absolute positions start again.
    void setAxes(const std::unordered_map<uint16_t, std::vector<ScrollAxis>> &axes);
    bool hasAxes(uint16_t device) const { return m_devices.contains(device); }
    // A raw motion's change of the device's scroll valuators divided by their increments; none
    // when it moves none of them.
    std::optional<ScrollDelta> delta(uint16_t device, std::span<const RawValuator> valuators);

private:
    struct Axis {
        ScrollAxis axis;
        std::optional<double> last;
    };
    std::unordered_map<uint16_t, std::vector<Axis>> m_devices;
};

// The scroll valuators of every device (XIQueryDevice); devices without any are left out.
std::unordered_map<uint16_t, std::vector<ScrollAxis>> queryScrollAxes(xcb_connection_t *connection);

// The valuators of a raw event, in axis order.
std::vector<RawValuator> rawValuators(const xcb_input_raw_button_press_event_t *event);

}  // namespace Platform
