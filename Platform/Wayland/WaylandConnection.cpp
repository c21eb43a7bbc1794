#include "Platform/Wayland/WaylandConnection.h"

#include "Platform/Logging/PlatformLog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QSocketNotifier>

#include <virtual-keyboard-unstable-v1-client-protocol.h>
#include <wayland-client.h>
#include <wayland-cursor.h>
#include <wlr-data-control-unstable-v1-client-protocol.h>
#include <xdg-output-unstable-v1-client-protocol.h>
#include "Platform/Wayland/impl/LayerShellProtocol.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace Platform {

namespace {
const Logger &waylandConnectionLog() { return platformLogger(u"WaylandConnection"); }

template <typename T>
T *bindGlobal(wl_registry *registry, uint32_t name, const wl_interface *interface, uint32_t offered, uint32_t wanted) {
    return static_cast<T *>(wl_registry_bind(registry, name, interface, std::min(offered, wanted)));
}

double squaredDistance(const QRect &rect, QPointF point) {
    const double dx = std::max({double(rect.left()) - point.x(), 0.0, point.x() - double(rect.right() + 1)});
    const double dy = std::max({double(rect.top()) - point.y(), 0.0, point.y() - double(rect.bottom() + 1)});
    return dx * dx + dy * dy;
}
}  // namespace

// The compositor's events, handed to the connection they were registered with.
struct WaylandConnection::Listeners {
    static WaylandConnection &of(void *data) { return *static_cast<WaylandConnection *>(data); }

    static void global(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version) {
        WaylandConnection &self = of(data);
        const QByteArray kind(interface);
        if (kind == wl_compositor_interface.name) {
            self.m_compositor = bindGlobal<wl_compositor>(registry, name, &wl_compositor_interface, version, 4);
        } else if (kind == wl_shm_interface.name) {
            self.m_shm = bindGlobal<wl_shm>(registry, name, &wl_shm_interface, version, 1);
        } else if (kind == wl_seat_interface.name && !self.m_seat) {
            self.m_seat = bindGlobal<wl_seat>(registry, name, &wl_seat_interface, version, 5);
            self.m_seatName = name;
            wl_seat_add_listener(self.m_seat, &seatListener, data);
        } else if (kind == wl_output_interface.name) {
            self.addOutput(name, bindGlobal<wl_output>(registry, name, &wl_output_interface, version, 3));
        } else if (kind == zwlr_layer_shell_v1_interface.name) {
            self.m_layerShell =
                bindGlobal<zwlr_layer_shell_v1>(registry, name, &zwlr_layer_shell_v1_interface, version, 3);
        } else if (kind == zwlr_data_control_manager_v1_interface.name) {
            self.m_dataControl = bindGlobal<zwlr_data_control_manager_v1>(
                registry, name, &zwlr_data_control_manager_v1_interface, version, 2);
        } else if (kind == zwp_virtual_keyboard_manager_v1_interface.name) {
            self.m_virtualKeyboards = bindGlobal<zwp_virtual_keyboard_manager_v1>(
                registry, name, &zwp_virtual_keyboard_manager_v1_interface, version, 1);
        } else if (kind == zxdg_output_manager_v1_interface.name) {
            self.m_xdgOutputs =
                bindGlobal<zxdg_output_manager_v1>(registry, name, &zxdg_output_manager_v1_interface, version, 3);
            for (WaylandOutput &output : self.m_outputs)
                self.addOutput(output.globalName, nullptr);
        }
    }
    static void globalRemove(void *data, wl_registry *, uint32_t name) { of(data).removeGlobal(name); }
    static constexpr wl_registry_listener registryListener{global, globalRemove};

    static void outputGeometry(void *data, wl_output *output, int32_t x, int32_t y, int32_t, int32_t, int32_t,
                               const char *, const char *, int32_t) {
        if (WaylandOutput *known = of(data).outputOf(output); known && !of(data).m_xdgOutputs)
            known->logical.moveTopLeft({x, y});
    }
    static void outputMode(void *data, wl_output *output, uint32_t flags, int32_t width, int32_t height, int32_t) {
        WaylandOutput *known = of(data).outputOf(output);
        if (known && (flags & WL_OUTPUT_MODE_CURRENT) && !of(data).m_xdgOutputs)
            known->logical.setSize(QSize(width / known->scale, height / known->scale));
    }
    static void outputDone(void *data, wl_output *) { Q_EMIT of(data).outputsChanged(); }
    static void outputScale(void *data, wl_output *output, int32_t factor) {
        if (WaylandOutput *known = of(data).outputOf(output))
            known->scale = std::max(1, factor);
    }
    static void outputName(void *, wl_output *, const char *) {}
    static void outputDescription(void *, wl_output *, const char *) {}
    static constexpr wl_output_listener outputListener{outputGeometry, outputMode, outputDone,
                                                       outputScale,    outputName, outputDescription};

    static void xdgPosition(void *data, zxdg_output_v1 *output, int32_t x, int32_t y) {
        if (WaylandOutput *known = of(data).outputOfXdg(output))
            known->logical.moveTopLeft({x, y});
    }
    static void xdgSize(void *data, zxdg_output_v1 *output, int32_t width, int32_t height) {
        if (WaylandOutput *known = of(data).outputOfXdg(output))
            known->logical.setSize({width, height});
    }
    static void xdgDone(void *, zxdg_output_v1 *) {}
    static void xdgName(void *data, zxdg_output_v1 *output, const char *name) {
        if (WaylandOutput *known = of(data).outputOfXdg(output))
            known->name = QString::fromUtf8(name);
    }
    static void xdgDescription(void *, zxdg_output_v1 *, const char *) {}
    static constexpr zxdg_output_v1_listener xdgOutputListener{xdgPosition, xdgSize, xdgDone, xdgName, xdgDescription};

    static void seatCapabilities(void *data, wl_seat *, uint32_t capabilities) {
        of(data).seatCapabilities(capabilities);
    }
    static void seatName(void *, wl_seat *, const char *) {}
    static constexpr wl_seat_listener seatListener{seatCapabilities, seatName};

    static QPointF point(wl_fixed_t x, wl_fixed_t y) { return {wl_fixed_to_double(x), wl_fixed_to_double(y)}; }
    static void pointerEnter(void *data, wl_pointer *, uint32_t serial, wl_surface *surface, wl_fixed_t x,
                             wl_fixed_t y) {
        Q_EMIT of(data).pointerEntered(surface, point(x, y), serial);
    }
    static void pointerLeave(void *data, wl_pointer *, uint32_t, wl_surface *surface) {
        Q_EMIT of(data).pointerLeft(surface);
    }
    static void pointerMotion(void *data, wl_pointer *, uint32_t time, wl_fixed_t x, wl_fixed_t y) {
        Q_EMIT of(data).pointerMoved(point(x, y), time);
    }
    static void pointerButton(void *data, wl_pointer *, uint32_t, uint32_t time, uint32_t button, uint32_t state) {
        Q_EMIT of(data).pointerButton(button, state == WL_POINTER_BUTTON_STATE_PRESSED, time);
    }
    static void pointerAxis(void *data, wl_pointer *, uint32_t time, uint32_t axis, wl_fixed_t value) {
        Q_EMIT of(data).pointerAxis(axis == WL_POINTER_AXIS_HORIZONTAL_SCROLL ? Qt::Horizontal : Qt::Vertical,
                                    wl_fixed_to_double(value), time);
    }
    static void pointerFrame(void *, wl_pointer *) {}
    static void pointerAxisSource(void *, wl_pointer *, uint32_t) {}
    static void pointerAxisStop(void *, wl_pointer *, uint32_t, uint32_t) {}
    static void pointerAxisDiscrete(void *, wl_pointer *, uint32_t, int32_t) {}
    static void pointerAxisValue120(void *, wl_pointer *, uint32_t, int32_t) {}
    static constexpr wl_pointer_listener pointerListener{
        pointerEnter, pointerLeave,      pointerMotion,   pointerButton,       pointerAxis,
        pointerFrame, pointerAxisSource, pointerAxisStop, pointerAxisDiscrete, pointerAxisValue120};

    static void keyboardKeymap(void *data, wl_keyboard *, uint32_t format, int32_t fd, uint32_t size) {
        if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
            void *mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (mapped != MAP_FAILED) {
                QByteArray text(static_cast<const char *>(mapped),
                                qsizetype(::strnlen(static_cast<const char *>(mapped), size)));
                ::munmap(mapped, size);
                of(data).m_keymap = text;
            }
        }
        ::close(fd);
    }
    static void keyboardEnter(void *, wl_keyboard *, uint32_t, wl_surface *, wl_array *) {}
    static void keyboardLeave(void *, wl_keyboard *, uint32_t, wl_surface *) {}
    static void keyboardKey(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void keyboardModifiers(void *, wl_keyboard *, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) {}
    static void keyboardRepeat(void *, wl_keyboard *, int32_t, int32_t) {}
    static constexpr wl_keyboard_listener keyboardListener{keyboardKeymap, keyboardEnter,     keyboardLeave,
                                                           keyboardKey,    keyboardModifiers, keyboardRepeat};
};

std::shared_ptr<WaylandConnection> WaylandConnection::open(const QString &display) {
    const QByteArray name = display.toLocal8Bit();
    wl_display *connected = wl_display_connect(name.isEmpty() ? nullptr : name.constData());
    if (!connected) {
        waylandConnectionLog().error("❌ %{public}s > no compositor answers on \"%{public}s\": %{public}s", "open()",
                                     display, std::strerror(errno));
        return nullptr;
    }
    std::shared_ptr<WaylandConnection> connection(new WaylandConnection(connected));
    // Once for the globals, once for what binding them sent (outputs, seat, keymap).
    if (!connection->roundtrip() || !connection->roundtrip())
        return nullptr;
    return connection;
}

WaylandConnection::WaylandConnection(wl_display *display) : m_display(display) {
    m_registry = wl_display_get_registry(m_display);
    wl_registry_add_listener(m_registry, &Listeners::registryListener, this);
    auto *notifier = new QSocketNotifier(wl_display_get_fd(m_display), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &WaylandConnection::readEvents);
    // Events another read left queued, and requests made since, go before the loop sleeps.
    if (QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance(thread()))
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, &WaylandConnection::dispatchQueued);
}

WaylandConnection::~WaylandConnection() {
    if (m_cursorTheme)
        wl_cursor_theme_destroy(m_cursorTheme);
    // The compositor frees its side when the socket closes; ours is the proxies' memory, which
    // the disconnect leaves. Freed here alone, so that nothing is sent on a connection that may
    // be gone.
    const auto release = [](auto *proxy) {
        if (proxy)
            wl_proxy_destroy(reinterpret_cast<wl_proxy *>(proxy));
    };
    for (const auto &[xdg, output] : m_xdgOutputOf)
        release(xdg);
    for (const WaylandOutput &output : m_outputs)
        release(output.output);
    release(m_cursorSurface);
    release(m_pointer);
    release(m_keyboard);
    release(m_seat);
    release(m_xdgOutputs);
    release(m_virtualKeyboards);
    release(m_dataControl);
    release(m_layerShell);
    release(m_shm);
    release(m_compositor);
    release(m_registry);
    wl_display_disconnect(m_display);
}

const WaylandOutput *WaylandConnection::outputAt(QPointF point) const {
    const WaylandOutput *nearest = nullptr;
    double best = 0;
    for (const WaylandOutput &output : m_outputs) {
        const double distance = squaredDistance(output.logical, point);
        if (!nearest || distance < best) {
            nearest = &output;
            best = distance;
        }
    }
    return nearest;
}

void WaylandConnection::showArrowCursor(uint32_t serial) {
    if (!m_alive || !m_pointer || !m_shm || !m_compositor)
        return;
    if (!m_cursorTheme)
        m_cursorTheme = wl_cursor_theme_load(nullptr, 24, m_shm);
    wl_cursor *cursor = m_cursorTheme ? wl_cursor_theme_get_cursor(m_cursorTheme, "left_ptr") : nullptr;
    if (!cursor || cursor->image_count == 0)
        return;
    wl_cursor_image *image = cursor->images[0];
    if (!m_cursorSurface)
        m_cursorSurface = wl_compositor_create_surface(m_compositor);
    wl_surface_attach(m_cursorSurface, wl_cursor_image_get_buffer(image), 0, 0);
    wl_surface_damage(m_cursorSurface, 0, 0, int32_t(image->width), int32_t(image->height));
    wl_surface_commit(m_cursorSurface);
    wl_pointer_set_cursor(m_pointer, serial, m_cursorSurface, int32_t(image->hotspot_x), int32_t(image->hotspot_y));
    flush();
}

bool WaylandConnection::roundtrip() {
    if (m_alive && wl_display_roundtrip(m_display) < 0)
        check();
    return m_alive;
}

void WaylandConnection::flush() {
    if (m_alive && wl_display_flush(m_display) < 0 && errno != EAGAIN)
        check();
}

void WaylandConnection::readEvents() {
    if (!m_alive)
        return;
    while (wl_display_prepare_read(m_display) != 0)
        wl_display_dispatch_pending(m_display);
    if (wl_display_read_events(m_display) < 0) {
        check();
        return;
    }
    if (wl_display_dispatch_pending(m_display) < 0)
        check();
}

void WaylandConnection::dispatchQueued() {
    if (!m_alive)
        return;
    if (wl_display_dispatch_pending(m_display) < 0) {
        check();
        return;
    }
    flush();
}

void WaylandConnection::check() {
    const int error = wl_display_get_error(m_display);
    if (!m_alive || (error == 0 && errno == EAGAIN))
        return;
    m_alive = false;
    waylandConnectionLog().error("❌ %{public}s > the compositor's connection failed: %{public}s", "check()",
                                 std::strerror(error ? error : errno));
    if (auto *notifier = findChild<QSocketNotifier *>())
        notifier->setEnabled(false);
    Q_EMIT lost();
}

void WaylandConnection::addOutput(uint32_t name, wl_output *output) {
    WaylandOutput *known = nullptr;
    if (output) {
        m_outputs.push_back({.output = output, .globalName = name});
        known = &m_outputs.back();
        wl_output_add_listener(output, &Listeners::outputListener, this);
    } else {
        const auto found = std::find_if(m_outputs.begin(), m_outputs.end(),
                                        [name](const WaylandOutput &each) { return each.globalName == name; });
        known = found == m_outputs.end() ? nullptr : &*found;
    }
    if (known && m_xdgOutputs) {
        zxdg_output_v1 *xdg = zxdg_output_manager_v1_get_xdg_output(m_xdgOutputs, known->output);
        zxdg_output_v1_add_listener(xdg, &Listeners::xdgOutputListener, this);
        m_xdgOutputOf.emplace_back(xdg, known->output);
    }
}

void WaylandConnection::removeGlobal(uint32_t name) {
    const auto found = std::find_if(m_outputs.begin(), m_outputs.end(),
                                    [name](const WaylandOutput &each) { return each.globalName == name; });
    if (found != m_outputs.end()) {
        std::erase_if(m_xdgOutputOf, [&](const auto &pair) {
            if (pair.second != found->output)
                return false;
            zxdg_output_v1_destroy(pair.first);
            return true;
        });
        wl_output_destroy(found->output);
        m_outputs.erase(found);
        Q_EMIT outputsChanged();
    } else if (name == m_seatName) {
        waylandConnectionLog().notice("%{public}s > the seat went", "removeGlobal()");
    }
}

void WaylandConnection::seatCapabilities(uint32_t capabilities) {
    const bool pointer = capabilities & WL_SEAT_CAPABILITY_POINTER;
    if (pointer && !m_pointer) {
        m_pointer = wl_seat_get_pointer(m_seat);
        wl_pointer_add_listener(m_pointer, &Listeners::pointerListener, this);
    } else if (!pointer && m_pointer) {
        wl_pointer_destroy(m_pointer);
        m_pointer = nullptr;
    }
    const bool keyboard = capabilities & WL_SEAT_CAPABILITY_KEYBOARD;
    if (keyboard && !m_keyboard) {
        m_keyboard = wl_seat_get_keyboard(m_seat);
        wl_keyboard_add_listener(m_keyboard, &Listeners::keyboardListener, this);
    } else if (!keyboard && m_keyboard) {
        wl_keyboard_destroy(m_keyboard);
        m_keyboard = nullptr;
    }
}

WaylandOutput *WaylandConnection::outputOf(wl_output *output) {
    const auto found = std::find_if(m_outputs.begin(), m_outputs.end(),
                                    [output](const WaylandOutput &each) { return each.output == output; });
    return found == m_outputs.end() ? nullptr : &*found;
}

WaylandOutput *WaylandConnection::outputOfXdg(zxdg_output_v1 *output) {
    const auto found = std::find_if(m_xdgOutputOf.begin(), m_xdgOutputOf.end(),
                                    [output](const auto &pair) { return pair.first == output; });
    return found == m_xdgOutputOf.end() ? nullptr : outputOf(found->second);
}

}  // namespace Platform

#include "moc_WaylandConnection.cpp"
