#include "Orthova_for_Desktop/FloatingWidget/WidgetTapGesture.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

#include <chrono>

namespace Orthova {

WidgetTapGesture::WidgetTapGesture(QWidget *context, std::function<void()> onTap, std::function<void()> onDoubleTap)
    : m_context(context), m_onTap(std::move(onTap)), m_onDoubleTap(std::move(onDoubleTap)) {}

WidgetTapGesture::~WidgetTapGesture() { cancelPendingTap(); }

void WidgetTapGesture::press(const QMouseEvent &event) {
    if (event.button() != Qt::LeftButton)
        return;
    m_pressedAt = event.globalPosition();
    m_isSecondPress = false;
}

void WidgetTapGesture::doubleClick(const QMouseEvent &event) {
    press(event);
    // Qt reports the second press of a double click as its own event.
    m_isSecondPress = m_onDoubleTap != nullptr;
}

void WidgetTapGesture::release(const QMouseEvent &event) {
    if (event.button() != Qt::LeftButton || !m_pressedAt)
        return;
    const bool isTap = (event.globalPosition() - *m_pressedAt).manhattanLength() <= QApplication::startDragDistance();
    const bool isSecondPress = m_isSecondPress;
    m_pressedAt.reset();
    m_isSecondPress = false;
    if (!isTap) {
        cancelPendingTap();
        return;
    }
    if (!m_onDoubleTap) {
        m_onTap();
        return;
    }
    if (isSecondPress) {
        cancelPendingTap();
        m_onDoubleTap();
        return;
    }
    cancelPendingTap();
    m_clock = Platform::TaskClock::shared();
    m_pendingTap = m_clock->schedule(std::chrono::milliseconds(QApplication::doubleClickInterval()), m_context, [this] {
        m_pendingTap.reset();
        m_onTap();
    });
}

void WidgetTapGesture::cancelPendingTap() {
    // The clock that scheduled the tap: at exit the slot may be gone before the view.
    if (m_pendingTap)
        m_clock->cancel(*m_pendingTap);
    m_pendingTap.reset();
}

}  // namespace Orthova
