#pragma once

#include <QByteArray>
#include <QObject>
#include <QPointF>
#include <QRect>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct wl_compositor;
struct wl_display;
struct wl_keyboard;
struct wl_output;
struct wl_pointer;
struct wl_registry;
struct wl_seat;
struct wl_shm;
struct wl_surface;
struct zwlr_data_control_manager_v1;
struct zwlr_layer_shell_v1;
struct zwp_virtual_keyboard_manager_v1;
struct zxdg_output_manager_v1;
struct zxdg_output_v1;
struct wl_cursor_theme;

// Handed through signals by pointer, never looked into.
Q_DECLARE_OPAQUE_POINTER(wl_surface *)

namespace Platform {

// One output of the compositor, in its logical (global) space.
struct WaylandOutput {
    wl_output *output = nullptr;
    uint32_t globalName = 0;
    QString name = {};
    QRect logical = {};
    int scale = 1;
};

// A connection of this program's own to the Wayland compositor, beside Qt's (Qt draws through
// XWayland, and Qt 6.4 hands out no Wayland objects of its own): the globals it offers, its
// outputs, its seat's pointer and keyboard map. Its events are read on the main thread's loop,
// and requests are flushed before the loop sleeps. Main thread.
class WaylandConnection : public QObject {
    Q_OBJECT
public:
    // Connects to the compositor of `display` (WAYLAND_DISPLAY's form: a name in the runtime
    // folder, or a path), and waits for its globals and outputs; null when none answers.
    static std::shared_ptr<WaylandConnection> open(const QString &display);
    ~WaylandConnection() override;

    wl_display *display() const { return m_display; }
    // Nothing of the compositor's is bound once it has failed (the socket closed, a protocol
    // error): every user stops drawing and asks nothing more.
    bool isAlive() const { return m_alive; }

    // The globals this program uses, null where the compositor offers none.
    wl_compositor *compositor() const { return m_compositor; }
    wl_shm *shm() const { return m_shm; }
    wl_seat *seat() const { return m_seat; }
    zwlr_layer_shell_v1 *layerShell() const { return m_layerShell; }
    zwlr_data_control_manager_v1 *dataControl() const { return m_dataControl; }
    zwp_virtual_keyboard_manager_v1 *virtualKeyboards() const { return m_virtualKeyboards; }

    const std::vector<WaylandOutput> &outputs() const { return m_outputs; }
    // The output whose logical rectangle holds the point, else the one nearest to it; null
    // without outputs.
    const WaylandOutput *outputAt(QPointF point) const;
    // The keyboard map of the seat's keyboard (xkb v1 text); empty until the compositor sent one.
    const QByteArray &keymap() const { return m_keymap; }

    // Shows the theme's arrow over the surface the pointer entered with that serial, as a
    // surface that takes the pointer must say what it shows.
    void showArrowCursor(uint32_t serial);

    // Sends what is queued and waits until the compositor has answered it.
    bool roundtrip();
    // Sends what is queued now.
    void flush();

Q_SIGNALS:
    void outputsChanged();
    // The pointer over one of this program's surfaces, at surface-local logical coordinates;
    // `serial` is the enter's, for the cursor. `time` is the compositor's, in milliseconds.
    void pointerEntered(wl_surface *surface, QPointF position, uint32_t serial);
    void pointerMoved(QPointF position, uint32_t time);
    void pointerButton(uint32_t button, bool pressed, uint32_t time);
    void pointerAxis(Qt::Orientation orientation, double value, uint32_t time);
    void pointerLeft(wl_surface *surface);
    void lost();

private:
    explicit WaylandConnection(wl_display *display);

    struct Listeners;
    void readEvents();
    void dispatchQueued();
    void check();
    void addOutput(uint32_t name, wl_output *output);
    void removeGlobal(uint32_t name);
    void seatCapabilities(uint32_t capabilities);
    WaylandOutput *outputOf(wl_output *output);
    WaylandOutput *outputOfXdg(zxdg_output_v1 *output);

    wl_display *m_display;
    bool m_alive = true;
    wl_registry *m_registry = nullptr;
    wl_compositor *m_compositor = nullptr;
    wl_shm *m_shm = nullptr;
    wl_seat *m_seat = nullptr;
    uint32_t m_seatName = 0;
    wl_pointer *m_pointer = nullptr;
    wl_keyboard *m_keyboard = nullptr;
    zwlr_layer_shell_v1 *m_layerShell = nullptr;
    zwlr_data_control_manager_v1 *m_dataControl = nullptr;
    zwp_virtual_keyboard_manager_v1 *m_virtualKeyboards = nullptr;
    zxdg_output_manager_v1 *m_xdgOutputs = nullptr;
    std::vector<WaylandOutput> m_outputs;
    std::vector<std::pair<zxdg_output_v1 *, wl_output *>> m_xdgOutputOf;
    QByteArray m_keymap;
    wl_cursor_theme *m_cursorTheme = nullptr;
    wl_surface *m_cursorSurface = nullptr;
};

}  // namespace Platform
