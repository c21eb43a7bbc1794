#pragma once

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>

struct wl_display;
struct wl_seat;
struct zwlr_virtual_pointer_manager_v1;
struct zwlr_virtual_pointer_v1;

namespace TestSupport {

// A user's pointer on a wlroots compositor (sway), through a virtual pointer of a Wayland
// client of its own: moves to points of the output layout and clicks there.
class WaylandPointer {
public:
    // On the compositor of WAYLAND_DISPLAY `display`, whose outputs span `layout`.
    WaylandPointer(const QString &display, QSize layout);
    ~WaylandPointer();
    WaylandPointer(const WaylandPointer &) = delete;
    WaylandPointer &operator=(const WaylandPointer &) = delete;

    bool isOpen() const { return m_pointer != nullptr; }
    void moveTo(QPoint point);
    void click(QPoint point);

private:
    void frameAndFlush();

    QSize m_layout;
    wl_display *m_display = nullptr;
    wl_seat *m_seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *m_manager = nullptr;
    zwlr_virtual_pointer_v1 *m_pointer = nullptr;
    unsigned m_time = 0;
};

// The compositor's outputs as grim grabs them (screencopy); a null image when it cannot.
QImage grabWaylandScreen(const QString &display);

}  // namespace TestSupport
