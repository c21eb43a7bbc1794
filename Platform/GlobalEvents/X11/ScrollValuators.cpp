#include "Platform/GlobalEvents/X11/ScrollValuators.h"

#include <bit>
#include <cstdlib>
#include <memory>

namespace Platform {

namespace {
double toDouble(xcb_input_fp3232_t value) { return value.integral + value.frac / 4294967296.0; }
}  // namespace

void ScrollValuators::setAxes(const std::unordered_map<uint16_t, std::vector<ScrollAxis>> &axes) {
    m_devices.clear();
    for (const auto &[device, deviceAxes] : axes)
        for (const ScrollAxis &axis : deviceAxes)
            if (axis.increment != 0)
                m_devices[device].push_back({axis, std::nullopt});
}

std::optional<ScrollDelta> ScrollValuators::delta(uint16_t device, std::span<const RawValuator> valuators) {
    const auto found = m_devices.find(device);
    if (found == m_devices.end())
        return std::nullopt;
    std::optional<ScrollDelta> delta;
    for (const RawValuator &valuator : valuators) {
        for (Axis &axis : found->second) {
            if (axis.axis.number != valuator.number)
                continue;
            double change = valuator.value;
            if (!axis.axis.relative) {
                // The first position of an absolute valuator only sets where it starts.
                change = axis.last ? valuator.value - *axis.last : 0;
                axis.last = valuator.value;
            }
            if (change == 0)
                continue;
            if (!delta)
                delta.emplace();
            // Valuators grow downwards and to the right; buttons 4 and 6 (up, left) count +1.
            (axis.axis.vertical ? delta->y : delta->x) -= change / axis.axis.increment;
        }
    }
    return delta;
}

std::unordered_map<uint16_t, std::vector<ScrollAxis>> queryScrollAxes(xcb_connection_t *connection) {
    std::unordered_map<uint16_t, std::vector<ScrollAxis>> axes;
    const std::unique_ptr<xcb_input_xi_query_device_reply_t, decltype(&std::free)> reply(
        xcb_input_xi_query_device_reply(connection, xcb_input_xi_query_device(connection, XCB_INPUT_DEVICE_ALL),
                                        nullptr),
        &std::free);
    if (!reply)
        return axes;
    for (auto device = xcb_input_xi_query_device_infos_iterator(reply.get()); device.rem;
         xcb_input_xi_device_info_next(&device)) {
        std::vector<ScrollAxis> scroll;
        std::unordered_map<uint16_t, bool> relative;
        for (auto info = xcb_input_xi_device_info_classes_iterator(device.data); info.rem;
             xcb_input_device_class_next(&info)) {
            if (info.data->type == XCB_INPUT_DEVICE_CLASS_TYPE_VALUATOR) {
                const auto *valuator = reinterpret_cast<const xcb_input_valuator_class_t *>(info.data);
                relative[valuator->number] = valuator->mode == XCB_INPUT_VALUATOR_MODE_RELATIVE;
            } else if (info.data->type == XCB_INPUT_DEVICE_CLASS_TYPE_SCROLL) {
                const auto *axis = reinterpret_cast<const xcb_input_scroll_class_t *>(info.data);
                scroll.push_back({axis->number, axis->scroll_type == XCB_INPUT_SCROLL_TYPE_VERTICAL, true,
                                  toDouble(axis->increment)});
            }
        }
        for (ScrollAxis &axis : scroll)
            if (const auto mode = relative.find(axis.number); mode != relative.end())
                axis.relative = mode->second;
        if (!scroll.empty())
            axes.emplace(device.data->deviceid, std::move(scroll));
    }
    return axes;
}

std::vector<RawValuator> rawValuators(const xcb_input_raw_button_press_event_t *event) {
    std::vector<RawValuator> valuators;
    const uint32_t *mask = xcb_input_raw_button_press_valuator_mask(event);
    const xcb_input_fp3232_t *values = xcb_input_raw_button_press_axisvalues(event);
    const int valuesCount = xcb_input_raw_button_press_axisvalues_length(event);
    for (uint16_t word = 0; word < event->valuators_len; ++word)
        for (uint32_t bits = mask[word]; bits != 0; bits &= bits - 1) {
            if (int(valuators.size()) == valuesCount)
                return valuators;
            const auto number = uint16_t(word * 32 + std::countr_zero(bits));
            valuators.push_back({number, toDouble(values[valuators.size()])});
        }
    return valuators;
}

}  // namespace Platform
