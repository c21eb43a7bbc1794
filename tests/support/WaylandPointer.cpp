#include "support/WaylandPointer.h"

#include <QProcess>
#include <QProcessEnvironment>

#include <linux/input-event-codes.h>
#include <wayland-client.h>
#include <wlr-virtual-pointer-unstable-v1-client-protocol.h>

#include <cstring>

namespace TestSupport {

namespace {
void waylandPointerGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t) {
    auto *self = static_cast<std::pair<wl_seat **, zwlr_virtual_pointer_manager_v1 **> *>(data);
    if (std::strcmp(interface, wl_seat_interface.name) == 0 && !*self->first)
        *self->first = static_cast<wl_seat *>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    else if (std::strcmp(interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        *self->second = static_cast<zwlr_virtual_pointer_manager_v1 *>(
            wl_registry_bind(registry, name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}
void waylandPointerGlobalRemove(void *, wl_registry *, uint32_t) {}
constexpr wl_registry_listener waylandPointerRegistry{waylandPointerGlobal, waylandPointerGlobalRemove};
}  // namespace

WaylandPointer::WaylandPointer(const QString &display, QSize layout) : m_layout(layout) {
    m_display = wl_display_connect(display.toLocal8Bit().constData());
    if (!m_display)
        return;
    wl_registry *registry = wl_display_get_registry(m_display);
    std::pair<wl_seat **, zwlr_virtual_pointer_manager_v1 **> globals{&m_seat, &m_manager};
    wl_registry_add_listener(registry, &waylandPointerRegistry, &globals);
    wl_display_roundtrip(m_display);
    wl_registry_destroy(registry);
    if (m_manager)
        m_pointer = zwlr_virtual_pointer_manager_v1_create_virtual_pointer(m_manager, m_seat);
    wl_display_roundtrip(m_display);
}

WaylandPointer::~WaylandPointer() {
    if (m_display)
        wl_display_disconnect(m_display);
}

void WaylandPointer::frameAndFlush() {
    zwlr_virtual_pointer_v1_frame(m_pointer);
    wl_display_roundtrip(m_display);
}

void WaylandPointer::moveTo(QPoint point) {
    if (!m_pointer)
        return;
    zwlr_virtual_pointer_v1_motion_absolute(m_pointer, m_time += 10, uint32_t(point.x()), uint32_t(point.y()),
                                            uint32_t(m_layout.width()), uint32_t(m_layout.height()));
    frameAndFlush();
}

void WaylandPointer::click(QPoint point) {
    if (!m_pointer)
        return;
    moveTo(point);
    zwlr_virtual_pointer_v1_button(m_pointer, m_time += 10, BTN_LEFT, WL_POINTER_BUTTON_STATE_PRESSED);
    frameAndFlush();
    zwlr_virtual_pointer_v1_button(m_pointer, m_time += 40, BTN_LEFT, WL_POINTER_BUTTON_STATE_RELEASED);
    frameAndFlush();
}

QImage grabWaylandScreen(const QString &display) {
    QProcess grim;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WAYLAND_DISPLAY"), display);
    grim.setProcessEnvironment(environment);
    grim.start(QStringLiteral("grim"), {QStringLiteral("-t"), QStringLiteral("ppm"), QStringLiteral("-")});
    if (!grim.waitForFinished(10000) || grim.exitCode() != 0)
        return {};
    return QImage::fromData(grim.readAllStandardOutput(), "PPM");
}

}  // namespace TestSupport
