#pragma once

#include <QPointF>
#include <QPointer>
#include <QRectF>
#include <QWidget>

#include <QCoro/QCoroTask>

#include <memory>
#include <optional>

class QVariantAnimation;

namespace Orthova {

class AXMonitor;
class MailSmartReplyController;
class WidgetGeometryState;
class WidgetSnappingController;
class WidgetState;
class WidgetView;

// The floating panel that carries the widget's view beside the focused field. Never takes
// the focus; floats on every desktop. Tells a click from a drag itself: a left press inside
// its frame followed by a move is a drag, which it carries out by moving itself and ends with
// a drop on the targeted snap point. Main thread.
class WidgetWindow : public QWidget {
    Q_OBJECT

public:
    static constexpr int windowWidth = 88;
    static constexpr int windowHeight = 40;

    WidgetWindow(std::shared_ptr<WidgetState> state, std::shared_ptr<WidgetGeometryState> geometry,
                 WidgetSnappingController &snapping, std::shared_ptr<MailSmartReplyController> smartReply);
    ~WidgetWindow() override;

    WidgetView &view() const { return *m_view; }
    bool isMousePressed() const { return m_isMousePressed; }

    // Installs the application-wide mouse monitor once; a second call only logs.
    void startMouseMonitoring();
    // Shows the window without activating it, above the other floating windows.
    void orderFront();
    // Moves the window onto a frame of global space, sliding there when animated.
    void setFrame(const QRectF &globalFrame, bool animate);
    // The window's frame in global space.
    QRectF globalFrame() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void windowDidMove();
    QCoro::Task<void> finishMouseUp();
    void dragTo(QPointF globalPointer);
    void unregisterWindowID();

    std::shared_ptr<WidgetState> m_state;
    std::shared_ptr<WidgetGeometryState> m_geometry;
    WidgetSnappingController &m_snapping;
    WidgetView *m_view;
    QVariantAnimation *m_slide;
    bool m_isMonitoring = false;
    bool m_isMousePressed = false;
    // Where the pointer and the window were at the press, in Qt's global coordinates.
    std::optional<QPointF> m_pressPointer;
    QPoint m_pressPosition;
    std::optional<uint32_t> m_registeredWindowID;
    std::weak_ptr<AXMonitor> m_registeredMonitor;
};

}  // namespace Orthova
