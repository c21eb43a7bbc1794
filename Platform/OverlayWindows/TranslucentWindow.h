#pragma once

#include <QObject>
#include <QPointer>
#include <QRegion>

#include <optional>

class QWidget;
class QWindow;

namespace Platform {

// The one way a top-level window that paints with alpha looks right on every X11 desktop. With a
// compositing manager (an owner of _NET_WM_CM_S<n> when the window is shown) the desktop blends
// it and nothing more is done. Without one the clear pixels would show black, so the window is
// shaped to what it paints with at least half alpha (faint shadows fall out): to a render of its
// widgets when it is shown and when its paintable areas change, and after each of its paints to
// its backing store's pixels.
// The shape is set only when it changed; X11 cuts the window's input to it too. Views that draw
// a different form for the shaped window (an outline for a fill, an edge for a shadow) follow
// isShaped(). Attached to the window and owned by it. Main thread.
class TranslucentWindow final : public QObject {
    Q_OBJECT

public:
    // Makes the window translucent (Qt::WA_TranslucentBackground, so call it before the native
    // window exists) and follows it; the same helper when one is attached already.
    static TranslucentWindow &attach(QWidget &window);
    // The helper attached to the window; null when there is none.
    static TranslucentWindow *of(const QWidget &window);

    // Whether the window is shaped to what it paints: no compositing manager ran when it was last
    // shown. False before the first show.
    bool isShaped() const { return m_shaped; }
    // Where the window paints at all, in its logical coordinates (nothing: anywhere). Only these
    // areas are read, so a window as large as the screen pays for what it draws, not for its size.
    void setPaintableAreas(std::optional<QRegion> areas);
    // The shape last set, in logical coordinates; nothing while the window is not shaped.
    std::optional<QRegion> shape() const { return m_shape; }

Q_SIGNALS:
    // The window became shaped or blended, before the paint of its show.
    void shapedChanged(bool shaped);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit TranslucentWindow(QWidget &window);

    void prepareShow();
    void followNativeWindow();
    // Runs the paint the event asks for, then takes the shape from the backing store.
    void paintThenShape(QObject *receiver, QEvent *event);
    void shapeFromRender();
    void shapeFromBackingStore();
    void scheduleShape();
    void apply(const QRegion &shape);
    // The areas to read, in logical coordinates.
    QRegion readAreas() const;

    QWidget &m_window;
    QPointer<QWindow> m_followed;
    std::optional<QRegion> m_areas;
    std::optional<QRegion> m_shape;
    bool m_shaped = false;
    bool m_painting = false;
    bool m_shapeScheduled = false;
};

}  // namespace Platform
