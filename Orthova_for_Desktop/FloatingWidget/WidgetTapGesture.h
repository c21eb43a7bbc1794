#pragma once

#include "Platform/Tasks/TaskClock.h"

#include <QPointF>

#include <functional>
#include <memory>
#include <optional>

class QMouseEvent;
class QWidget;

namespace Orthova {

// Tells a widget button's taps from drags: a press and release of the left button with the
// pointer (in screen space, so also when the window moved under it) no further than the
// drag distance. With a double tap handler, a single tap waits the double-click interval on
// the task clock and is dropped when a second tap follows. Main thread.
class WidgetTapGesture {
public:
    // context: the widget whose events are handed in; the waits end with it.
    WidgetTapGesture(QWidget *context, std::function<void()> onTap, std::function<void()> onDoubleTap = nullptr);
    ~WidgetTapGesture();
    WidgetTapGesture(const WidgetTapGesture &) = delete;
    WidgetTapGesture &operator=(const WidgetTapGesture &) = delete;

    void press(const QMouseEvent &event);
    void doubleClick(const QMouseEvent &event);
    void release(const QMouseEvent &event);

    bool isSingleTapPending() const { return m_pendingTap.has_value(); }

private:
    void cancelPendingTap();

    QWidget *m_context;
    std::function<void()> m_onTap;
    std::function<void()> m_onDoubleTap;
    std::optional<QPointF> m_pressedAt;
    bool m_isSecondPress = false;
    std::optional<Platform::TimerId> m_pendingTap;
    std::shared_ptr<Platform::TaskClock> m_clock;
};

}  // namespace Orthova
