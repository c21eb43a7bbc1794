#include "Orthova_for_Desktop/FloatingWidget/WidgetWindow.h"

#include "Orthova_for_Desktop/FloatingWidget/State/WidgetGeometryState.h"
#include "Orthova_for_Desktop/FloatingWidget/State/WidgetState.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetSnappingController.h"
#include "Orthova_for_Desktop/FloatingWidget/WidgetView.h"
#include "Orthova_for_Desktop/Seams/AXMonitor.h"
#include "Orthova_for_Desktop/Utilities/AppLog.h"
#include "Orthova_for_Desktop/Utilities/WidgetExtensions.h"
#include "Platform/OverlayWindows/FloatingWindow.h"
#include "Platform/OverlayWindows/TranslucentWindow.h"
#include "Platform/OverlayWindows/X11WindowStates.h"
#include "Platform/Screens/AccessibilitySpace.h"
#include "Platform/Screens/ScreenSource.h"
#include "Platform/Tasks/MainActor.h"
#include "Platform/Tasks/Sleep.h"
#include "ScreenOverlay/ScreenInfo.h"

#include <QApplication>
#include <QMouseEvent>
#include <QVariantAnimation>
#include <QWindow>

#include <chrono>

namespace Orthova {

namespace {
constexpr auto widgetMouseUpSettle = std::chrono::milliseconds(100);
constexpr int widgetSlideMilliseconds = 200;
}  // namespace

WidgetWindow::WidgetWindow(std::shared_ptr<WidgetState> state, std::shared_ptr<WidgetGeometryState> geometry,
                           WidgetSnappingController &snapping, std::shared_ptr<MailSmartReplyController> smartReply)
    : m_state(std::move(state)),
      m_geometry(std::move(geometry)),
      m_snapping(snapping),
      m_view(new WidgetView(m_state, m_geometry, std::move(smartReply), this)),
      m_slide(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("WidgetWindow"));
    // Translucent before the floating window makes the native window: it takes the alpha visual.
    Platform::TranslucentWindow::attach(*this);
    Platform::makeFloatingWindow(*this, false);
    setFixedSize(windowWidth, windowHeight);
    // The view fills the window; its row keeps an 8-point margin on every side.
    m_view->setGeometry(0, 0, windowWidth, windowHeight);
    winId();
    if (QWindow *window = windowHandle())
        Platform::showOnAllDesktops(*window);
    m_slide->setDuration(widgetSlideMilliseconds);
    m_slide->setEasingCurve(QEasingCurve::InOutQuad);
    connect(m_slide, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { move(value.toPointF().toPoint()); });
    // Starts centred on the primary screen, hidden.
    const QRect screen = Platform::ScreenSource::shared()->primaryGeometry();
    move(screen.center() - QPoint(windowWidth / 2, windowHeight / 2));
    windowDidMove();
    registerAsAccessibilityChildOfApp(this);
    startMouseMonitoring();
}

WidgetWindow::~WidgetWindow() { unregisterWindowID(); }

void WidgetWindow::unregisterWindowID() {
    // The monitor that was told, if it still lives (the window may outlast it at exit).
    if (const std::shared_ptr<AXMonitor> monitor = m_registeredMonitor.lock(); monitor && m_registeredWindowID)
        monitor->nonActivatingPanelWindowIDs.remove(*m_registeredWindowID);
    m_registeredWindowID.reset();
    m_registeredMonitor.reset();
}

void WidgetWindow::startMouseMonitoring() {
    const Platform::Logger &log = appLogger(u"WidgetWindow");
    if (m_isMonitoring) {
        log.debug("🛸 %s > already running", "startMouseMonitoring()");
        return;
    }
    log.info("🛸 %s > starting", "startMouseMonitoring()");
    qApp->installEventFilter(this);
    m_isMonitoring = true;
}

void WidgetWindow::orderFront() {
    show();
    raise();
}

QRectF WidgetWindow::globalFrame() const { return Platform::globalRectFromQt(QRectF(geometry())); }

void WidgetWindow::setFrame(const QRectF &globalFrame, bool animate) {
    const QPoint target = ScreenOverlay::qtRectFromGlobal(globalFrame).toAlignedRect().topLeft();
    m_slide->stop();
    if (!animate || !isVisible()) {
        move(target);
        return;
    }
    m_slide->setStartValue(QPointF(pos()));
    m_slide->setEndValue(QPointF(target));
    m_slide->start();
}

bool WidgetWindow::eventFilter(QObject *watched, QEvent *event) {
    // Every window of the program gets each mouse event once on its native window, before any
    // widget does; the event always goes on.
    if (!watched->isWindowType())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton && isVisible() &&
            geometry().contains(mouse->globalPosition().toPoint())) {
            m_isMousePressed = true;
            m_pressPointer = mouse->globalPosition();
            m_pressPosition = pos();
            m_slide->stop();
        }
        break;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (m_pressPointer && (mouse->buttons() & Qt::LeftButton))
            dragTo(mouse->globalPosition());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            m_pressPointer.reset();
            Platform::startOnMainActor([window = QPointer<WidgetWindow>(this)]() -> QCoro::Task<void> {
                if (window)
                    co_await window->finishMouseUp();
            });
        }
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void WidgetWindow::dragTo(QPointF globalPointer) {
    const QPointF offset = globalPointer - *m_pressPointer;
    // A jitter of the pointer during a click is no drag.
    if (!m_state->isDraggingWidgetWindow.value() && offset.manhattanLength() <= QApplication::startDragDistance())
        return;
    move(m_pressPosition + offset.toPoint());
}

void WidgetWindow::moveEvent(QMoveEvent *event) {
    QWidget::moveEvent(event);
    windowDidMove();
}

void WidgetWindow::windowDidMove() {
    setIfDifferent(m_geometry->widgetFrame, globalFrame());
    if (m_isMousePressed && !m_state->isDraggingWidgetWindow.value())
        m_state->isDraggingWidgetWindow.set(true);
    setIfDifferent(m_state->showSnappingPoints, m_state->isDraggingWidgetWindow.value());
}

QCoro::Task<void> WidgetWindow::finishMouseUp() {
    if (m_state->isDraggingWidgetWindow.value()) {
        m_snapping.snapToTarget();
        setIfDifferent(m_state->showSnappingPoints, false);
    }
    const QPointer<WidgetWindow> self(this);
    co_await Platform::pauseFor(widgetMouseUpSettle);
    if (!self)
        co_return;
    m_isMousePressed = false;
    setIfDifferent(m_state->isDraggingWidgetWindow, false);
}

void WidgetWindow::showEvent(QShowEvent *event) {
    QWidget::showEvent(event);
    const auto windowID = uint32_t(winId());
    if (windowID > 0) {
        unregisterWindowID();
        const std::shared_ptr<AXMonitor> monitor = AXMonitor::shared();
        monitor->nonActivatingPanelWindowIDs.insert(windowID);
        m_registeredWindowID = windowID;
        m_registeredMonitor = monitor;
    }
}

void WidgetWindow::hideEvent(QHideEvent *event) {
    QWidget::hideEvent(event);
    unregisterWindowID();
}

}  // namespace Orthova

#include "moc_WidgetWindow.cpp"
